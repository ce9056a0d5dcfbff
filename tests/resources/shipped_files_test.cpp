// The component folder's files kept in resources/component: the templates
// and the sample page are exactly what the generator makes from the
// document core today (so a change to what the core writes shows up here
// until make_templates is run again), and each template holds a complete
// menu that reads back into the same applet block.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "ShippedFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
const char kSep[] = "\\";
#else
const char kSep[] = "/";
#endif

std::string SourceFolder() {
    const char* data = std::getenv("KES_TEST_DATA");
    REQUIRE_MESSAGE(data, "KES_TEST_DATA is not set");
    return std::string(data) + kSep + ".." + kSep + "resources" + kSep + "component";
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}

std::set<std::string> WidgetFilesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wgf") names.insert(entry.path().filename().string());
    return names;
}

bool IsAlphanumeric(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

struct TempFolder {
    fs::path path;
    explicit TempFolder(const char* name) {
        std::error_code ec;
        path = fs::current_path() / name;
        fs::remove_all(path, ec);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const char kRegenerate[] = "run make_templates resources/component and review the difference";

} // namespace

TEST_CASE("the files kept in the tree are what the generator makes now") {
    TempFolder out("shipped_out");
    REQUIRE(WriteShippedFiles(out.path.string().c_str()));
    const std::string source = SourceFolder();

    std::set<std::string> made;
    for (int i = 0; i < GetShippedTemplateCount(); ++i) {
        const std::string name = GetShippedTemplateFileName(GetShippedTemplate(i)).str();
        made.insert(name);
        INFO(name << ": " << kRegenerate);
        CHECK(ReadBytes(source + kSep + name) == ReadBytes((out.path / name).string()));
    }
    // No template in the tree that the generator no longer makes.
    CHECK(WidgetFilesIn(source) == made);
    CHECK(WidgetFilesIn(out.path.string()) == made);

    INFO("Sample page: " << kRegenerate);
    CHECK(ReadBytes(source + kSep + KES_SAMPLE_FOLDER + kSep + KES_SAMPLE_PAGE) ==
          ReadBytes((out.path / KES_SAMPLE_FOLDER / KES_SAMPLE_PAGE).string()));
}

TEST_CASE("every template is a complete widget file of the component that reads back into its applet block") {
    struct Shape {
        const char* title;
        int itemsAlign;
        int levels;
    };
    // What the descriptions promise.
    const Shape shapes[] = {{"Vertical", 0, 2}, {"MenuBar", 1, 3}, {"Gradient", 0, 3}};
    REQUIRE(GetShippedTemplateCount() == (int)(sizeof shapes / sizeof shapes[0]));

    const std::string source = SourceFolder();
    for (const Shape& shape : shapes) {
        const std::string name = std::string(shape.title) + "_PlinketServer.Kestrova.wgf";
        CAPTURE(name);
        const std::string path = source + kSep + name;
        CWidgetConfigFile file;
        REQUIRE(file.Read(path.c_str()));

        CHECK(file.GetProgID() == "PlinketServer.Kestrova");
        CHECK(file.GetTitle() == shape.title);
        CHECK(IsAlphanumeric(shape.title)); // the editor's name rule
        CHECK_FALSE(file.GetDescription().IsEmpty());
        CHECK(file.GetDescription().Find(',') < 0);
        CHECK(file.GetLastUpdateTime() > 0);
        CHECK(file.GetPreviewPath().IsEmpty());

        // The applet class file is the only support file: nothing else has
        // to be shipped for the templates to run.
        REQUIRE(file.GetResourceNumber() == 1);
        CHECK(file.GetResourceName(0) == "tavlink.class");
        CHECK(file.GetResourceLocalPath(0) == "C:\\Program Files\\Marlowick\\Plinket Kestrova\\");
        CHECK(file.GetResourceWebPath(0).IsEmpty());

        REQUIRE(file.GetSegments().GetSize() == 1);
        CHECK(file.GetSegments()[0].m_strPosition == "cursor");
        const CString stored = file.GetSegments()[0].m_strBody;

        CAppletParameters doc;
        REQUIRE(doc.ReadParameters(&file, (source + kSep).c_str()));
        REQUIRE(doc.GetTopMenuCount() == 1);
        const CKestrovaBody* top = doc.GetTopMenu(0);
        CHECK(top->m_nItemsAlign == shape.itemsAlign);
        CHECK(top->GetLevels() == shape.levels);
        CHECK(doc.GetAppletHTML(&file, 0) == stored);

        // The applet is large enough for every menu and pop-up.
        doc.m_rcLayout.SetEmpty();
        doc.AddMenuRect(top, 0, 0);
        CHECK(doc.m_rcLayout.left >= 0);
        CHECK(doc.m_rcLayout.top >= 0);
        CHECK(doc.m_rcLayout.right <= doc.m_nWidth);
        CHECK(doc.m_rcLayout.bottom <= doc.m_nHeight);
    }
}

TEST_CASE("the sample page holds the sample template's applet block and names the class file") {
    const std::string source = SourceFolder();
    const std::string page = ReadBytes(source + kSep + KES_SAMPLE_FOLDER + kSep + KES_SAMPLE_PAGE);
    CWidgetConfigFile file;
    const std::string name = GetShippedTemplateFileName(GetSampleTemplate()).str();
    REQUIRE(file.Read((source + kSep + name).c_str()));
    REQUIRE(file.GetSegments().GetSize() == 1);
    const std::string block = file.GetSegments()[0].m_strBody.str();

    CHECK(page.compare(0, 8, "<HTML>\r\n") == 0);
    CHECK(Count(page, block) == 1);
    CHECK(Count(page, "<applet ") == 1);
    CHECK(Count(page, "tavlink.class") >= 2); // the text and the block
    CHECK(page.size() >= 9);
    CHECK(page.substr(page.size() - 9) == "</HTML>\r\n");
}

TEST_CASE("the preview error page shows without any support file") {
    const std::string page = ReadBytes(SourceFolder() + kSep + "previewerr.htm");
    REQUIRE(page.compare(0, 8, "<HTML>\r\n") == 0);
    for (const char* reference : {"<applet", "<img", "<script", "src=", "href=", "background="}) {
        CAPTURE(reference);
        CHECK(Count(page, reference) == 0);
    }
    CHECK(Count(page, "Verdale Kestrova") >= 1);
}
