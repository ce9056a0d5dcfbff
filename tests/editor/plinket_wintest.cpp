// The editor's component wrapper against the real component: a private copy
// of the library registered in the prefix, created by ProgID, its folder
// found through the registry and every member the editor uses called by
// its dispatch id.
#include <doctest/doctest.h>
#include "AppGlobals.h"
#include "CPlinket.h"
#include "ServerTestSupport.h"
#include <shlwapi.h>
#include <string>

using namespace servertest;

namespace {

const char kLibraryFolder[] = "Editor Wrapper Component";

struct Library : CRegisteredLibrary {
    CString registered; // the server path as registered (short form)
    Library() : CRegisteredLibrary(kLibraryFolder)
    {
        registered = RegText(CString("CLSID\\") + kClsidText + "\\InProcServer32");
    }
    CString RegisteredFolder() const { return registered.Left(registered.ReverseFind('\\')); }
    HMODULE Module() const { return GetModuleHandleA(registered); }
};

Library& Lib()
{
    static Library lib;
    return lib;
}

// A created wrapper; the test stops when creation fails.
struct Widget {
    CPlinket p;
    Widget()
    {
        Lib();
        REQUIRE(p.CreateFromProgID(kProgID));
    }
    CWidgetDispatch& d() { return p.GetDispatch(); }
};

BOOL SameFolder(const CString& a, const CString& b)
{
    return !LongPath(a).IsEmpty() && LongPath(a).CompareNoCase(LongPath(b)) == 0;
}

} // namespace

TEST_CASE("Creation by ProgID finds the class, the registered folder and the component's texts")
{
    Lib();
    HINSTANCE resourcesBefore = AfxGetResourceHandle();
    CPlinket p;
    CHECK(p.GetProgID().IsEmpty());
    CHECK_FALSE(p.GetDispatch().IsBound());

    REQUIRE(p.CreateFromProgID(kProgID));
    CHECK(p.GetProgID() == kProgID);
    CHECK(IsEqualCLSID(p.GetCLSID(), CLSID_Kestrova));
    CHECK(p.GetDispatch().IsBound());

    // The folder is the registered path's folder, as registered.
    REQUIRE_FALSE(Lib().registered.IsEmpty());
    CHECK(p.GetComponentFolder() == Lib().RegisteredFolder());
    CHECK(SameFolder(p.GetComponentFolder(), Lib().copy.Folder()));
    CHECK(p.GetComponentFolder().Right(1) != "\\");

    // Texts from the component library's string table; the program's own
    // resource module is current again afterwards.
    CHECK(p.GetTypeText() == "Java Applet");
    CHECK(p.GetNameText() == "Verdale Kestrova 3.0");
    CHECK(p.GetMessageText() == "Build a perfect navigation popup menu");
    CHECK(p.GetMenuText() == "Verdale Kestrova 3.0");
    CHECK(AfxGetResourceHandle() == resourcesBefore);

    // The instance handle it gave is the library loaded in this process,
    // and the component's icon loads from it.
    HINSTANCE module = (HINSTANCE)(INT_PTR)p.GetDispatch().GetResourceInstance();
    CHECK(module != nullptr);
    CHECK(module == Lib().Module());
    long iconId = p.GetDispatch().InvokeMethod(15, {COleVariant::Short(0)}).AsLong();
    CHECK(iconId == 128);
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(iconId));
    CHECK(icon != nullptr);

    // A fresh widget before any file is read.
    CHECK(p.GetDispatch().GetTitle() == "Normal");
    CHECK(p.GetDispatch().GetDescription() == "");
}

TEST_CASE("Sample page and help file are set only when the files exist")
{
    Lib();
    const CString folder = Lib().copy.Folder();
    const CString registeredFolder = Lib().RegisteredFolder();
    RemoveTree(folder + "\\Sample");
    DeleteFileA(folder + "\\PlinketKestrova.hlp");
    // A help file of another name is not the component's.
    REQUIRE(WriteTextFile(folder + "\\Other.hlp", "help"));
    {
        Widget w;
        CHECK(w.p.GetSamplePage().IsEmpty());
        CHECK(w.p.GetHelpFile().IsEmpty());
    }

    REQUIRE(CreateDirectoryA(folder + "\\Sample", nullptr));
    REQUIRE(WriteTextFile(folder + "\\Sample\\sample.htm", "<html></html>"));
    REQUIRE(WriteTextFile(folder + "\\PlinketKestrova.hlp", "help"));
    {
        // Named after the server file's long name, in the folder as registered.
        Widget w;
        CHECK(w.p.GetSamplePage() == registeredFolder + "\\Sample\\sample.htm");
        CHECK(w.p.GetHelpFile() == registeredFolder + "\\PlinketKestrova.hlp");
        CHECK(FileExists(w.p.GetHelpFile()));
    }
    RemoveTree(folder + "\\Sample");
    DeleteFileA(folder + "\\PlinketKestrova.hlp");
    DeleteFileA(folder + "\\Other.hlp");
}

TEST_CASE("Every member the editor uses answers through its dispatch id")
{
    Widget w;
    CWidgetDispatch& d = w.d();
    const CString work = CurrentFolder() + "\\wrapper-files";
    RemoveTree(work);
    REQUIRE(CreateDirectoryA(work, nullptr));
    const CString file = work + "\\first.wgf";

    // Description properties.
    CHECK(d.GetProgID() == "");
    d.SetTitle("My Menu");
    d.SetDescription("Top, with \"quotes\"");
    CHECK(d.GetTitle() == "My Menu");
    CHECK(d.GetDescription() == "Top, with \"quotes\"");
    d.SetPreviewPath("widgets/");
    d.SetLastUpdateTime(36526.5);

    // Files.
    CHECK(d.WriteConfigFile(file) == TRUE);
    std::string text = ReadTextFile(file);
    CHECK(text.find("widgets/") != std::string::npos);
    CHECK(text.find("36526.500000000") != std::string::npos);
    CHECK(text.find("My Menu") != std::string::npos);
    CHECK(d.GetProgID() == kProgID);
    CHECK(d.ReadConfigFile(file) == TRUE);
    CHECK(d.GetTitle() == "My Menu");
    CHECK(d.ReadConfigFile(work + "\\missing.wgf") == FALSE);

    const CString copied = work + "\\copied";
    REQUIRE(CreateDirectoryA(copied, nullptr));
    CHECK(d.WriteConfigFileEx(copied + "\\second.wgf", 1) == TRUE);
    CHECK(FileExists(copied + "\\second.wgf"));
    CHECK(FileExists(copied + "\\tavlink.class"));

    // Ids of the component's texts.
    CHECK(d.GetPlinketTypeID() == 1);
    CHECK(d.GetPlinketNameID() == 2);
    CHECK(d.GetMenuTextID() == 3);
    CHECK(d.GetMessageTextID() == 4);

    // HTML.
    CHECK(d.GetHTMLSegmentNumber() == 1);
    CHECK(d.GetHTMLPosition(0) == "cursor");
    CString body = d.GetHTMLBody(0, 1);
    CHECK(body.Find("<applet ") >= 0);
    CHECK(body.Find("tavlink.class") >= 0);

    // Support files.
    short count = d.GetResourceNumber();
    REQUIRE(count >= 1);
    bool classFile = false;
    for (short i = 0; i < count; ++i) {
        if (d.GetResourceName(i) == "tavlink.class") {
            classFile = true;
            CHECK_FALSE(d.GetResourceLocalPath(i).IsEmpty());
        }
    }
    CHECK(classFile);
    CHECK(d.GetResourceName(-1) == "");
    CHECK(d.GetResourceName(count) == "");
    CHECK(d.GetResourceLocalPath(count) == "");
    CHECK(d.GetResourceWebPath(count) == "");

    // Session state.
    d.SetModified(1);
    CHECK(d.GetModified() == 1);
    d.SetModified(0);
    CHECK(d.GetModified() == 0);
    d.SetShowPreview(1);
    CHECK(d.GetShowPreview() == 1);
    d.SetShowPreview(0);
    CHECK(d.GetShowPreview() == 0);

    // Preview page in the tmp folder of the component folder, which the end
    // of an embedded session clears.
    CString page = d.PreparePreviewFile();
    CHECK(FileExists(page));
    CHECK(SameFolder(page.Left(page.ReverseFind('\\')), Lib().copy.Folder() + "\\tmp"));
    CHECK_NOTHROW(d.RefreshPreview(1));
    CHECK_NOTHROW(d.RefreshPreview(0));
    CHECK_NOTHROW(d.UpdateCmdUI());
    CHECK(d.EndConfigModeless() == 0);
    CHECK_FALSE(FolderExists(Lib().copy.Folder() + "\\tmp"));

    RemoveTree(work);
}

// The component answers a session it cannot open with no window, not with
// an exception (the driver's exceptions are tested against a stand-in
// component); the widget goes on working.
TEST_CASE("An editing session in a parent that is no window gives no editor and the widget stays usable")
{
    Widget w;
    CWidgetDispatch& d = w.d();
    // A handle that names no window: nothing can be made in it.
    HWND notAWindow = (HWND)(INT_PTR)0x0BADF00C;
    REQUIRE_FALSE(IsWindow(notAWindow));
    long window = -1;
    CHECK_NOTHROW(window = d.ConfigModeless((long)(INT_PTR)notAWindow));
    CHECK(window == 0);
    CHECK(d.GetTitle() == "Normal");
    d.SetTitle("After");
    CHECK(d.GetTitle() == "After");
    CHECK(d.EndConfigModeless() == 0);
}

TEST_CASE("Two widgets of one ProgID are separate instances, released with their wrappers")
{
    Lib();
    {
        CPlinket a, b;
        REQUIRE(a.CreateFromProgID(kProgID));
        REQUIRE(b.CreateFromProgID(kProgID));
        CHECK(a.GetDispatch().m_lpDispatch != b.GetDispatch().m_lpDispatch);
        a.GetDispatch().SetTitle("A");
        b.GetDispatch().SetModified(1);
        CHECK(b.GetDispatch().GetTitle() == "Normal");
        CHECK(a.GetDispatch().GetModified() == 0);
        CHECK(Lib().Module() != nullptr);
        auto canUnload = EntryPoint(Lib().Module(), "DllCanUnloadNow");
        CHECK(canUnload() == S_FALSE);
    }
    // No object of the component is alive any more; the Preview window an
    // earlier session left (made without an owner, so nothing took it
    // along) still holds the library until it goes.
    HWND preview = FindWindowA("#32770", "Preview");
    if (preview) {
        CHECK(EntryPoint(Lib().Module(), "DllCanUnloadNow")() == S_FALSE);
        DestroyWindow(preview);
    }
    CHECK(EntryPoint(Lib().Module(), "DllCanUnloadNow")() == S_OK);
}

TEST_CASE("Creation fails without a message for what cannot be made")
{
    Lib();
    SUBCASE("ProgID not registered")
    {
        CPlinket p;
        CHECK_FALSE(p.CreateFromProgID("PlinketServer.NoSuchWidget"));
        CHECK_FALSE(p.GetDispatch().IsBound());
        CHECK(p.GetProgID().IsEmpty());
    }
    SUBCASE("empty ProgID")
    {
        CPlinket p;
        CHECK_FALSE(p.CreateFromProgID(""));
        CHECK_FALSE(p.CreateFromProgID(nullptr));
        CHECK_FALSE(p.GetDispatch().IsBound());
    }
    SUBCASE("class id without a ProgID")
    {
        static const CLSID unknown = {0x5b1e0e42, 0x7d31, 0x4c0a, {0x9e, 0x21, 0x6a, 0x3f, 0x11, 0x20, 0x4d, 0x77}};
        CPlinket p;
        CHECK_FALSE(p.CreateFromCLSID(unknown));
        CHECK_FALSE(p.CreateFromCLSID(CLSID_NULL));
        CHECK_FALSE(p.GetDispatch().IsBound());
    }
    SUBCASE("registered class whose server file is missing")
    {
        const char progID[] = "KestrovaEditorTest.Missing";
        const char clsidText[] = "{6D2B4F10-3C77-4E5A-8B19-2F4E61A0C3D5}";
        const CString missingFolder = CurrentFolder() + "\\no such component";
        const CString key = CString("CLSID\\") + clsidText;
        HKEY h;
        REQUIRE(RegCreateKeyA(HKEY_CLASSES_ROOT, CString(progID) + "\\CLSID", &h) == ERROR_SUCCESS);
        RegSetValueExA(h, nullptr, 0, REG_SZ, (const BYTE*)clsidText, (DWORD)sizeof(clsidText));
        RegCloseKey(h);
        REQUIRE(RegCreateKeyA(HKEY_CLASSES_ROOT, key + "\\ProgID", &h) == ERROR_SUCCESS);
        RegSetValueExA(h, nullptr, 0, REG_SZ, (const BYTE*)progID, (DWORD)sizeof(progID));
        RegCloseKey(h);
        const CString server = missingFolder + "\\Missing.dll";
        REQUIRE(RegCreateKeyA(HKEY_CLASSES_ROOT, key + "\\InprocServer32", &h) == ERROR_SUCCESS);
        RegSetValueExA(h, nullptr, 0, REG_SZ, (const BYTE*)server.GetString(), (DWORD)server.GetLength() + 1);
        RegCloseKey(h);

        CPlinket p;
        CHECK_FALSE(p.CreateFromProgID(progID));
        CHECK_FALSE(p.GetDispatch().IsBound());
        // What the registry told is known; the missing file names no
        // help file or sample page.
        CHECK(p.GetProgID() == progID);
        CHECK(p.GetComponentFolder() == missingFolder);
        CHECK(p.GetHelpFile().IsEmpty());
        CHECK(p.GetSamplePage().IsEmpty());

        SHDeleteKeyA(HKEY_CLASSES_ROOT, progID);
        SHDeleteKeyA(HKEY_CLASSES_ROOT, key);
    }
}

TEST_CASE("The wrapper has a run-time class record that creates it")
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("CPlinket");
    REQUIRE(cls != nullptr);
    CHECK(cls == RUNTIME_CLASS(CPlinket));
    CHECK(cls->m_wSchema == 1);
    CObject* object = cls->CreateObject();
    REQUIRE(object != nullptr);
    CHECK(object->IsKindOf(RUNTIME_CLASS(CPlinket)));
    delete object;
}
