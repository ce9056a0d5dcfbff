// The files the component folder ships for its hosts, through real COM, in
// the build's staged copy of the folder and in the install (a missing
// install is a failure: scripts/install.sh runs before these tests): each
// template passes the hosts' listing rule (a fresh component reads it and
// reports its own ProgID), reads into the menu it promises (written out by
// hand in ExpectedTemplates.h) and gives through GetHTMLBody an applet block
// that shows that menu, the one its HTML part holds; the sample page and
// the preview error page are there; the applet class file is not shipped.
#include <doctest/doctest.h>
#include "AutomationDriver.h"
#include "CWidgetConfigFile.h"
#include "ServerTestSupport.h"
#include "../resources/ExpectedTemplates.h"
#include <set>
#include <string>
#include <vector>

using namespace servertest;

namespace {

CRegisteredLibrary& Lib()
{
    static CRegisteredLibrary lib("Kestrova Template Tests Library");
    return lib;
}

// A fresh component object.
struct Widget : CKestrovaObject {
    Widget() : CKestrovaObject(Lib()) {}
    BOOL Read(const CString& path)
    {
        COleVariant r = d.InvokeMethod("ReadConfigFile", {COleVariant(path)});
        REQUIRE(r.vt == VT_BOOL);
        return r.boolVal != VARIANT_FALSE;
    }
    CString Body(short mode)
    {
        COleVariant r = d.InvokeMethod("GetHTMLBody", {COleVariant((short)0), COleVariant(mode)});
        REQUIRE(r.vt == VT_BSTR);
        return r.AsString();
    }
    CString Str(const char* name, std::initializer_list<COleVariant> args = {})
    {
        COleVariant r = d.InvokeMethod(name, args);
        REQUIRE(r.vt == VT_BSTR);
        return r.AsString();
    }
    short Short(const char* name)
    {
        COleVariant r = d.InvokeMethod(name);
        REQUIRE(r.vt == VT_I2);
        return r.iVal;
    }
};

CString Backslashed(const char* path)
{
    CString p(path);
    p.Replace('/', '\\');
    return p;
}

CString SourceFolder()
{
    const char* data = getenv("KES_TEST_DATA");
    REQUIRE(data);
    return CString(data) + "\\..\\resources\\component";
}

// The "*.wgf" files of a folder in directory-search order, as the hosts
// list them.
std::vector<CString> WidgetFiles(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(folder + "\\*.wgf", &f);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(CString(f.cFileName));
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return names;
}

std::set<std::string> NameSet(const std::vector<CString>& names)
{
    std::set<std::string> set;
    for (const CString& n : names)
        set.insert(n.str());
    return set;
}

// One installed path per line; empty when nothing was installed.
std::string InstallManifest()
{
    std::string text = ReadTextFile(Backslashed(KES_INSTALL_MANIFEST));
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
}

// The folders to check: the build's staged copy always; the installed
// folder once an install has listed the library there.
std::vector<CString> ComponentFolders()
{
    std::vector<CString> folders{Backslashed(KES_STAGED_COMPONENT_DIR)};
    const std::string manifest = InstallManifest();
    REQUIRE_MESSAGE(manifest.find(std::string(KES_COMPONENT_DIR_NAME) + "/PlinketKestrova.dll") != std::string::npos,
                    "not installed (no library in " << KES_INSTALL_MANIFEST << "): run scripts/install.sh first");
    folders.push_back("C:\\" + Backslashed(KES_COMPONENT_DIR_NAME));
    return folders;
}

// The HTML segment that a widget file holds.
CString StoredBlock(const CString& path)
{
    CWidgetConfigFile file;
    REQUIRE(file.Read(path));
    REQUIRE(file.GetSegments().GetSize() == 1);
    return file.GetSegments()[0].m_strBody;
}

} // namespace

TEST_CASE("every shipped template is listed by the hosts' rule and gives the applet block it holds")
{
    const CString source = SourceFolder();
    const std::vector<CString> shipped = WidgetFiles(source);
    std::set<std::string> promised;
    for (const expected::Template& t : expected::Templates())
        promised.insert(t.fileName);
    REQUIRE(NameSet(shipped) == promised);

    for (const CString& folder : ComponentFolders()) {
        CAPTURE(folder.str());
        const std::vector<CString> found = WidgetFiles(folder);
        CHECK(NameSet(found) == NameSet(shipped));

        // The add-in reads every candidate with one object; the editor's
        // template dialogs use a fresh one for each.
        Widget lister;
        for (const CString& name : found) {
            CAPTURE(name.str());
            const CString path = folder + "\\" + name;
            CHECK(ReadTextFile(path) == ReadTextFile(source + "\\" + name));

            Widget w;
            REQUIRE(w.Read(path));
            CHECK(w.Prop("ProgID") == kProgID);
            // Named as the editor names the templates it saves.
            const CString title = w.Prop("Title");
            CHECK(name == title + "_" + kProgID + ".wgf");
            CHECK_FALSE(w.Prop("Description").IsEmpty());

            REQUIRE(lister.Read(path));
            CHECK(lister.Prop("ProgID") == kProgID);
            CHECK(lister.Prop("Title") == title);

            // The menu the template promises, in the block of every path
            // mode.
            const expected::Template* promised = nullptr;
            for (const expected::Template& t : expected::Templates())
                if (name == t.fileName)
                    promised = &t;
            REQUIRE_MESSAGE(promised, "a template nobody promised");
            for (short mode : {0, 1, 2}) {
                CAPTURE(mode);
                std::string why;
                CHECK_MESSAGE(expected::BlockShowsMenu(w.Body(mode).str(), *promised, why), why);
            }

            // Path mode 0 with the template's own preview path (none).
            const CString stored = StoredBlock(path);
            CHECK(w.Prop("PreviewPath").IsEmpty());
            CHECK(w.Body(0) == stored);
            CHECK(w.Str("GetHTMLPosition", {COleVariant((short)0)}) == "cursor");
            CHECK(w.Short("GetHTMLSegmentNumber") == 1);
            // As the add-in inserts it: the widget folder in front of the
            // class file, which is the only file the template needs.
            w.d.SetProperty("PreviewPath", COleVariant("_wgfres/"));
            CString inserted = stored;
            inserted.Replace("<applet code=", "<applet codebase=\"_wgfres/\" code=");
            CHECK(w.Body(0) == inserted);
            REQUIRE(w.Short("GetResourceNumber") == 1);
            CHECK(w.Str("GetResourceName", {COleVariant((short)0)}) == "tavlink.class");
        }
    }
}

TEST_CASE("the sample page and the preview error page are in place, the applet class file is not")
{
    const CString source = SourceFolder();
    for (const CString& folder : ComponentFolders()) {
        CAPTURE(folder.str());
        const CString error = folder + "\\previewerr.htm";
        const CString sample = folder + "\\Sample\\sample.htm";
        REQUIRE(FileExists(error));
        REQUIRE(FileExists(sample));
        CHECK(ReadTextFile(error) == ReadTextFile(source + "\\previewerr.htm"));
        CHECK(ReadTextFile(sample) == ReadTextFile(source + "\\Sample\\sample.htm"));

        // The sample shows one of the templates, exactly as the component
        // writes its block.
        const std::string page = ReadTextFile(sample);
        CHECK(Count(page, "<applet ") == 1);
        int shown = 0;
        for (const CString& name : WidgetFiles(folder)) {
            Widget w;
            REQUIRE(w.Read(folder + "\\" + name));
            shown += Count(page, w.Body(0).str());
        }
        CHECK(shown == 1);
        // What a visitor of the page gets: the sample template's menu.
        const size_t begin = page.find("<applet "), end = page.find("</applet>\r\n");
        REQUIRE(begin != std::string::npos);
        REQUIRE(end != std::string::npos);
        std::string why;
        CHECK_MESSAGE(expected::BlockShowsMenu(page.substr(begin, end + 11 - begin), expected::Sample(), why), why);
    }
    CHECK_FALSE(FileExists(Backslashed(KES_STAGED_COMPONENT_DIR) + "\\tavlink.class"));
    CHECK_FALSE(FileExists(Backslashed(KES_STAGED_COMPONENT_DIR) + "\\Sample\\tavlink.class"));
}

TEST_CASE("the install lists every file of the component folder and no applet class file")
{
    const std::string manifest = InstallManifest();
    REQUIRE_MESSAGE(!manifest.empty(), "not installed (no " << KES_INSTALL_MANIFEST << "): run scripts/install.sh first");
    const std::string dir = KES_COMPONENT_DIR_NAME;
    std::vector<std::string> expected{dir + "/PlinketKestrova.dll", dir + "/previewerr.htm",
                                      dir + "/Sample/sample.htm"};
    for (const CString& name : WidgetFiles(SourceFolder()))
        expected.push_back(dir + "/" + name.str());
    for (const std::string& file : expected) {
        CAPTURE(file);
        CHECK(Count(manifest, "/" + file + "\n") == 1);
    }
    CHECK(Count(manifest, "tavlink.class") == 0);
}
