// The component folder's files kept in resources/component, as a user
// meets them: each template reads back into the menu it promises (its
// entries, descriptions and links, written out by hand in
// ExpectedTemplates.h) and gives an applet block that shows exactly that
// menu; the sample page shows the sample template's menu; the preview
// error page needs no support file.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "ExpectedTemplates.h"
#include "ShippedFiles.h"
#include <vector>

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
// Checks the .wgf templates and two HTML pages in the source tree against expectations written by
// hand. A template is loaded in two steps: CWidgetConfigFile reads the file, then
// CAppletParameters builds the menus from it, and the file object is needed again when the applet
// block is made. Outline flattens the menu tree and Describe turns it into text, as it does with
// the expected items, so that a failed comparison shows both menus in readable form.
const char kSep[] = "\\";
#else
const char kSep[] = "/";
#endif

// KES_TEST_DATA has to name a folder beside resources, as the path goes up one level from it.
// REQUIRE ends the case when it is not set, before a string is built from a null pointer.
std::string SourceFolder() {
    const char* data = std::getenv("KES_TEST_DATA");
    REQUIRE_MESSAGE(data, "KES_TEST_DATA is not set");
    return std::string(data) + kSep + ".." + kSep + "resources" + kSep + "component";
}

// Binary mode keeps each CR LF as stored, which the page checks compare. A file that can't be
// opened gives a text with its path, so the failed check names it.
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

// A folder that can't be opened gives an empty set instead of an exception, and the comparison
// with the expected names then fails. The set also removes the unspecified order of a directory
// listing.
std::set<std::string> WidgetFilesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wgf") names.insert(entry.path().filename().string());
    return names;
}

// Only ASCII letters and digits pass, whatever the locale, and empty text does not.
bool IsAlphanumeric(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The items of a menu and its sub-menus in the order of expected::Item.
void Outline(const CKestrovaBody* menu, int level, std::vector<expected::Item>& items,
             std::vector<std::string>& texts) {
    // Goes depth first, so the items of a sub-menu follow the entry that opens them. The sub-menu
    // is followed without a test, so each item must have one; a menu without items ends the
    // recursion.
    for (const CKestrovaItem* item : menu->m_items) {
        texts.push_back(item->m_strLabel.str());
        texts.push_back(item->m_strDescription.str());
        texts.push_back(item->m_strLinkURL.str());
        // Only the level is kept here. The three strings go to texts, because pointers into the
        // temporaries from str() could dangle.
        items.push_back({level, nullptr, nullptr, nullptr});
        Outline(item->m_pSubMenu, level + 1, items, texts);
    }
}

// Both lists must be filled in step, with three strings to an item: those of item 2 are at 6, 7
// and 8. The label, description and link pointers in items are not read, so they may be null.
std::string Describe(const std::vector<expected::Item>& items, const std::vector<std::string>& texts) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += std::to_string(items[i].level) + " " + texts[3 * i] + " | " + texts[3 * i + 1] + " | " +
               texts[3 * i + 2] + "\n";
    return out;
}

std::string Describe(const expected::Template& t) {
    std::vector<std::string> texts;
    for (const expected::Item& item : t.items) {
        texts.push_back(item.label);
        texts.push_back(item.description);
        texts.push_back(item.link);
    }
    return Describe(t.items, texts);
}

} // namespace

TEST_CASE("the folder ships the three templates, and each reads back into the menu it promises") {
    const std::string source = SourceFolder();
    std::set<std::string> names;
    for (const expected::Template& t : expected::Templates()) names.insert(t.fileName);
    // Comparing whole sets finds a missing template as well as an extra .wgf file.
    CHECK(WidgetFilesIn(source) == names);

    for (const expected::Template& t : expected::Templates()) {
        CAPTURE(t.title);
        CWidgetConfigFile file;
        REQUIRE(file.Read((source + kSep + t.fileName).c_str()));
        CAppletParameters doc;
        REQUIRE(doc.ReadParameters(&file, (source + kSep).c_str()));
        REQUIRE(doc.GetTopMenuCount() == 1);
        const CKestrovaBody* top = doc.GetTopMenu(0);
        CHECK(top->m_bEnabled);
        CHECK(top->m_nItemsAlign == t.itemsAlign);

        std::vector<expected::Item> items;
        std::vector<std::string> texts;
        Outline(top, 1, items, texts);
        CHECK(Describe(items, texts) == Describe(t));

        // The block a host inserts shows that menu, in every path mode.
        for (short mode : {0, 1, 2}) {
            CAPTURE(mode);
            std::string why;
            CHECK_MESSAGE(expected::BlockShowsMenu(doc.GetAppletHTML(&file, mode).str(), t, why), why);
        }
    }
}

TEST_CASE("every template is a complete widget file of the component that reads back into its applet block") {
    struct Shape {
        const char* title;
        int itemsAlign;
        int levels;
    };
    // What the descriptions promise.
    const Shape shapes[] = {{"Vertical", 0, 2}, {"MenuBar", 1, 3}, {"Gradient", 0, 3}};
    // A template added to the component also needs a row in the list above, or the case stops
    // here.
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
        // The count is one more than the deepest item level: Vertical has only items of level 1
        // and gives 2.
        CHECK(top->GetLevels() == shape.levels);
        // The body stored in the file must equal the block made anew from its parameters in mode
        // 0. A change in how GetAppletHTML writes the block therefore means that the templates
        // have to be made again.
        CHECK(doc.GetAppletHTML(&file, 0) == stored);

        // The applet is large enough for every menu and pop-up.
        doc.m_rcLayout.SetEmpty();
        // Collects the menu's rectangles, starting from 0, 0. The rectangle was emptied just
        // before, so nothing from reading the parameters counts in the bounds.
        doc.AddMenuRect(top, 0, 0);
        CHECK(doc.m_rcLayout.left >= 0);
        CHECK(doc.m_rcLayout.top >= 0);
        CHECK(doc.m_rcLayout.right <= doc.m_nWidth);
        CHECK(doc.m_rcLayout.bottom <= doc.m_nHeight);
    }
}

TEST_CASE("the sample page shows the sample template's menu and names the class file") {
    const std::string source = SourceFolder();
    const std::string page = ReadBytes(source + kSep + KES_SAMPLE_FOLDER + kSep + KES_SAMPLE_PAGE);
    CWidgetConfigFile file;
    REQUIRE(file.Read((source + kSep + expected::Sample().fileName).c_str()));
    REQUIRE(file.GetSegments().GetSize() == 1);
    const std::string block = file.GetSegments()[0].m_strBody.str();

    CHECK(page.compare(0, 8, "<HTML>\r\n") == 0);
    // The page must hold the template's stored block unchanged, so the two files have to be
    // updated together.
    CHECK(Count(page, block) == 1);
    // What a visitor of the page gets: the sample template's menu.
    const size_t begin = page.find("<applet "), end = page.find("</applet>\r\n");
    REQUIRE(begin != std::string::npos);
    REQUIRE(end != std::string::npos);
    std::string why;
    // The 11 covers the closing tag (9 characters) and its CR LF (2). Without it the cut would
    // lose the closing tag, which BlockShowsMenu counts.
    CHECK_MESSAGE(expected::BlockShowsMenu(page.substr(begin, end + 11 - begin), expected::Sample(), why), why);
    CHECK(Count(page, "<applet ") == 1);
    CHECK(Count(page, "tavlink.class") >= 2); // the text and the block
    CHECK(page.size() >= 9);
    CHECK(page.substr(page.size() - 9) == "</HTML>\r\n");
}

TEST_CASE("the preview error page shows without any support file") {
    const std::string page = ReadBytes(SourceFolder() + kSep + "previewerr.htm");
    // Has to be a REQUIRE: the text ReadBytes gives for a missing file holds none of the
    // references below and would pass those checks.
    REQUIRE(page.compare(0, 8, "<HTML>\r\n") == 0);
    for (const char* reference : {"<applet", "<img", "<script", "src=", "href=", "background="}) {
        CAPTURE(reference);
        CHECK(Count(page, reference) == 0);
    }
    CHECK(Count(page, "Verdale Kestrova") >= 1);
}
