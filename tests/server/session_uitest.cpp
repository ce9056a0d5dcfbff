// Editing sessions through IDispatch by name, as the hosts run them: the
// modal editor (Config) driven from the test through the modal-answer
// hook, the embedded editor (ConfigModeless ... EndConfigModeless), the
// backup on Cancel, the tmp folder's life, the Preview window and its
// reload rules.
#include <doctest/doctest.h>
#include "EditorTestSupport.h"
#include "TestHooks.h"

using namespace editortest;

namespace {

struct Library : CRegisteredLibrary {
    Library() : CRegisteredLibrary("Kestrova Session Tests Library") {}
    CString TmpFolder() const { return copy.Folder() + "\\tmp"; }
};

Library& Lib()
{
    static Library lib;
    return lib;
}

struct Widget : EditorWidget {
    Widget() : EditorWidget(Lib()) {}
};

// Menu 1 of both widgets below: Home, Products[Tools, !Hidden].
CKestrovaBody* AddFirstMenu(CAppletParameters& doc)
{
    CKestrovaBody* first = AddMenu(doc, "first");
    AddItem(first, "Home");
    CKestrovaItem* products = AddItem(first, "Products");
    AddItem(products->m_pSubMenu, "Tools");
    AddItem(products->m_pSubMenu, "Hidden", FALSE);
    return first;
}

// Menu 1: Home, Products[Tools, !Hidden], !Secret[!Deep]; menu 2 disabled
// and empty.
CString SampleWidget(const CString& folder)
{
    CAppletParameters doc;
    CKestrovaBody* first = AddFirstMenu(doc);
    CKestrovaItem* secret = AddItem(first, "Secret", FALSE);
    AddItem(secret->m_pSubMenu, "Deep", FALSE);
    AddMenu(doc, "second", FALSE);
    return WriteWidget(doc, folder + "\\sample.wgf");
}

const char kSampleTree[] = "top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]] !top-level Menu";

BOOL IsShown(HWND hWnd) { return (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

} // namespace

TEST_CASE("the embedded editor: a hidden child of the host with the document's tree")
{
    CString folder = TestFolder("session embedded");
    Widget w;
    REQUIRE(w.Read(SampleWidget(folder)));
    CHostWindow host;
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    CHECK(GetParent(editor) == host.m_hWnd);
    CHECK((GetWindowLongA(editor, GWL_STYLE) & WS_CHILD) != 0);
    CHECK_FALSE(IsShown(editor));
    ShowWindow(editor, SW_SHOW);

    HWND tree = GetDlgItem(editor, IDC_TREE);
    REQUIRE(tree != nullptr);
    HTREEITEM root = Root(tree);
    CHECK(Image(tree, root) == 0);
    CHECK(Sibling(tree, root) == nullptr);
    CHECK(Selected(tree) == root);
    CHECK(Expanded(tree, root));
    CHECK_FALSE(Expanded(tree, NodeAt(tree, {0})));
    CHECK(DescribeTree(tree) == kSampleTree);
    // The hidden Secret holds only hidden items: image 4.
    CHECK(Image(tree, NodeAt(tree, {0, 2})) == 4);
    CHECK(Image(tree, NodeAt(tree, {1})) == 2);

    // OK, Cancel and Preview in Browser are never visible in the child
    // form, also after an update pass enabled them.
    w.UpdateCmdUI();
    for (int id : {(int)IDOK, (int)IDCANCEL, (int)IDC_PREVIEW_IN_BROWSER}) {
        CAPTURE(id);
        HWND button = GetDlgItem(editor, id);
        REQUIRE(button != nullptr);
        CHECK_FALSE(IsShown(button));
    }
    // Enter and Esc do not end the embedded editor.
    SendMessageA(editor, WM_COMMAND, IDCANCEL, 0);
    SendMessageA(editor, WM_COMMAND, IDOK, 0);
    CHECK(IsWindow(editor));
    CHECK(IsShown(editor));

    CHECK(w.End() == 0);
    CHECK_FALSE(IsWindow(editor));
    // Ending again is harmless.
    CHECK(w.End() == 0);
}

namespace {

// The modal editor a test ends from a timer: its toolbar read first.
struct ModalEnd {
    HWND hWnd;
    UINT end; // 0: the close box
    BOOL cut, insert;
} g_modal;

void CALLBACK EndModal(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_modal.cut = IsWindowEnabled(GetDlgItem(g_modal.hWnd, ID_CUT));
    g_modal.insert = IsWindowEnabled(GetDlgItem(g_modal.hWnd, ID_INSERT));
    if (g_modal.end)
        CTestModalAnswer::PostCommand(g_modal.hWnd, g_modal.end);
    else
        PostMessageA(g_modal.hWnd, WM_CLOSE, 0, 0);
}

} // namespace

TEST_CASE("the modal editor: OK keeps the edits, Cancel and the close box restore the document")
{
    CString folder = TestFolder("session modal");
    CString path = SampleWidget(folder);
    struct Case {
        const char* name;
        UINT end;
        BOOL expected;
    } cases[] = {
        {"OK", IDOK, TRUE},
        {"Cancel", IDCANCEL, FALSE},
        {"close box", 0, FALSE},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        CAPTURE(name);
        Widget w;
        REQUIRE(w.Read(path));
        std::string before = w.Document(folder);
        std::string treeSeen;
        std::string captionSeen;
        int editors = 0;

        CTestModalAnswer answer([&](HWND hWnd) {
            HWND tree = GetDlgItem(hWnd, IDC_TREE);
            if (!tree) return;
            ++editors;
            captionSeen = CTestModalAnswer::GetWindowText(hWnd).GetString();
            treeSeen = DescribeTree(tree);
            // A new item, hidden at once (the new item is selected).
            Select(tree, NodeAt(tree, {0}));
            Command(hWnd, ID_INSERT);
            Command(hWnd, ID_VISIBLE);
            // Back on the root; a while later, when the modal loop's idle
            // time has run the update rules, nothing is there to cut.
            Select(tree, Root(tree));
            g_modal = {hWnd, c.end, TRUE, FALSE};
            SetTimer(nullptr, 0, 300, EndModal);
        });
        COleVariant r = w.d.InvokeMethod("Config");
        REQUIRE(r.vt == VT_BOOL);
        CHECK((r.boolVal != 0) == (c.expected != 0));
        CHECK(editors == 1);
        CHECK(captionSeen == "Verdale Kestrova 3.0");
        CHECK(treeSeen == kSampleTree);
        CHECK_FALSE(g_modal.cut);
        CHECK(g_modal.insert);
        if (c.expected) {
            CHECK(w.Document(folder) == "top-level Menu[!item,Home,Products[Tools,!Hidden],!Secret[!Deep]] !top-level Menu");
            CHECK(w.Modified() == 1);
        } else {
            CHECK(w.Document(folder) == before);
            CHECK(w.Modified() == 0);
        }
        CHECK_FALSE(FolderExists(Lib().TmpFolder()));
    }
}

TEST_CASE("one session per object: a second ConfigModeless replaces the first editor, Config is refused meanwhile")
{
    CString folder = TestFolder("session twice");
    Widget w;
    REQUIRE(w.Read(SampleWidget(folder)));
    CHostWindow host;
    HWND first = w.Embed(host);
    REQUIRE(first != nullptr);
    HWND second = w.Embed(host);
    REQUIRE(second != nullptr);
    CHECK_FALSE(IsWindow(first));
    CHECK(IsWindow(second));
    COleVariant r = w.d.InvokeMethod("Config");
    CHECK(r.boolVal == 0);
    CHECK(IsWindow(second));
    w.End();
    CHECK_FALSE(IsWindow(second));
}

TEST_CASE("an object released during its embedded session takes its editor along")
{
    CString folder = TestFolder("session released");
    CString page = Lib().TmpFolder() + "\\Preview.htm";
    CHostWindow host;
    HWND editor = nullptr, preview = nullptr;
    auto loads = [&] { return (int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads"); };
    auto refresh = [&] {
        SendMessageA(preview, WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), (LPARAM)GetDlgItem(preview, 1008));
    };
    int before = 0;
    {
        Widget w;
        REQUIRE(w.Read(SampleWidget(folder)));
        editor = w.Embed(host);
        REQUIRE(IsWindow(editor));
        preview = FindWindowA("#32770", "Preview");
        REQUIRE(preview != nullptr);
        w.SetShowPreview(1);
        REQUIRE(IsWindowVisible(preview));
        // Bound, its Refresh button reaches the object, which makes the page.
        DeleteFileA(page);
        before = loads();
        refresh();
        CHECK(loads() == before + 1);
        CHECK(FileExists(page));
        before = loads();
    }
    CHECK_FALSE(IsWindow(editor));
    // The Preview window goes on, unbound: neither its Refresh button nor
    // Enter reaches the object that is gone, so no page is made or loaded.
    REQUIRE(IsWindow(preview));
    DeleteFileA(page);
    refresh();
    SendMessageA(preview, WM_COMMAND, IDOK, 0);
    CHECK(loads() == before);
    CHECK_FALSE(FileExists(page));
    CHECK(IsWindowVisible(preview));
}

namespace {

// The process's Preview window and the loads it has made.
HWND PreviewWindow() { return FindWindowA("#32770", "Preview"); }
int Loads(HWND preview) { return (int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads"); }

void SetProfileValue(const char* name, DWORD value)
{
    HKEY h;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Marlowick\\Verdale Kestrova\\Preview", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &h, nullptr) == ERROR_SUCCESS);
    RegSetValueExA(h, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    RegCloseKey(h);
}

DWORD ProfileValue(const char* name)
{
    DWORD value = 0xDEAD, size = sizeof value;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Marlowick\\Verdale Kestrova\\Preview", 0, KEY_READ, &h) ==
        ERROR_SUCCESS) {
        RegQueryValueExA(h, name, nullptr, nullptr, (BYTE*)&value, &size);
        RegCloseKey(h);
    }
    return value;
}

} // namespace

TEST_CASE("the Preview window: shown by the profile, reloads only what changed, its close box and keys")
{
    CString folder = TestFolder("session preview");
    SetProfileValue("Show Preview", 0);
    SetProfileValue("Auto Refresh", 1);
    // Earlier Preview windows went with their host windows; the session
    // makes one again, which reads the profile afresh.
    CHECK(PreviewWindow() == nullptr);
    Widget w;
    REQUIRE(w.Read(SampleWidget(folder)));
    CHostWindow host;
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    HWND preview = PreviewWindow();
    REQUIRE(preview != nullptr);
    CHECK(GetWindow(preview, GW_OWNER) == host.m_hWnd);
    // Hidden by the profile; nothing made while hidden.
    CHECK(w.ShowPreview() == 0);
    CHECK_FALSE(IsWindowVisible(preview));
    RemoveTree(Lib().TmpFolder());
    w.d.InvokeMethod("RefreshPreview", {COleVariant(1L)});
    CHECK_FALSE(FolderExists(Lib().TmpFolder()));

    // Back from hidden: shown, and the page made and loaded.
    int loads = Loads(preview);
    w.SetShowPreview(1);
    CHECK(IsWindowVisible(preview));
    CHECK(Loads(preview) == loads + 1);
    CString page = Lib().TmpFolder() + "\\Preview.htm";
    CHECK(FileExists(page));
    // Shown already: no page.
    w.SetShowPreview(1);
    CHECK(Loads(preview) == loads + 1);
    // The same page again loads only when forced.
    w.d.InvokeMethod("RefreshPreview", {COleVariant(0L)});
    CHECK(Loads(preview) == loads + 1);
    w.d.InvokeMethod("RefreshPreview", {COleVariant(1L)});
    CHECK(Loads(preview) == loads + 2);
    // Modified follows an auto-refreshing preview: an unchanged page stays.
    w.SetModified(2);
    CHECK(Loads(preview) == loads + 2);
    w.SetModified(0);
    // An edit changes the page: it is loaded.
    HWND tree = GetDlgItem(editor, IDC_TREE);
    Select(tree, NodeAt(tree, {0}));
    Command(editor, ID_INSERT);
    CHECK(Loads(preview) == loads + 3);
    CHECK(ReadTextFile(page).find("item") != std::string::npos);

    // Esc does nothing, Enter and the Refresh button reload.
    SendMessageA(preview, WM_COMMAND, IDCANCEL, 0);
    CHECK(IsWindowVisible(preview));
    SendMessageA(preview, WM_COMMAND, IDOK, 0);
    CHECK(Loads(preview) == loads + 4);
    SendMessageA(preview, WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), (LPARAM)GetDlgItem(preview, 1008));
    CHECK(Loads(preview) == loads + 5);

    // Resizing keeps Help at the top right and the browser below it.
    SetWindowPos(preview, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT client, help, browser;
    GetClientRect(preview, &client);
    GetWindowRect(GetDlgItem(preview, 57670), &help);
    GetWindowRect(GetDlgItem(preview, 1005), &browser);
    MapWindowPoints(nullptr, preview, (POINT*)&help, 2);
    MapWindowPoints(nullptr, preview, (POINT*)&browser, 2);
    CHECK(help.right == client.right);
    CHECK(browser.top == help.bottom + 2);
    CHECK(browser.left == 0);
    CHECK(browser.right == client.right);
    CHECK(browser.bottom == client.bottom);

    // The close box hides it and the owner's value goes to 0.
    SendMessageA(preview, WM_CLOSE, 0, 0);
    CHECK(IsWindow(preview));
    CHECK_FALSE(IsWindowVisible(preview));
    CHECK(w.ShowPreview() == 0);
    w.SetShowPreview(1);
    CHECK(IsWindowVisible(preview));
    CHECK(Loads(preview) == loads + 6);

    // The end of the session stores the value and leaves the window
    // visible and unbound: Refresh reaches nobody.
    w.End();
    CHECK(ProfileValue("Show Preview") == 1);
    CHECK(IsWindowVisible(preview));
    SendMessageA(preview, WM_COMMAND, IDOK, 0);
    CHECK(Loads(preview) == loads + 6);
}

TEST_CASE("the tmp folder: one session's end leaves the pages another session shows")
{
    CString folder = TestFolder("session tmp");
    CString path = SampleWidget(folder);
    CString page = Lib().TmpFolder() + "\\Preview.htm";
    CHostWindow host;
    Widget a, b;
    REQUIRE(a.Read(path));
    REQUIRE(b.Read(path));
    a.Embed(host);
    COleVariant made = a.d.InvokeMethod("PreparePreviewFile");
    CHECK(FileExists(page));
    b.Embed(host);
    b.End();
    CHECK(FileExists(page));
    // A modal session of a third object ends the same way.
    {
        Widget c;
        CTestModalAnswer answer([](HWND hWnd) {
            if (GetDlgItem(hWnd, IDC_TREE)) CTestModalAnswer::PostCommand(hWnd, IDCANCEL);
        });
        c.d.InvokeMethod("Config");
    }
    CHECK(FileExists(page));
    a.End();
    CHECK_FALSE(FileExists(page));
    CHECK_FALSE(FolderExists(Lib().TmpFolder()));
}

TEST_CASE("PreparePreviewFile where the tmp folder cannot be made: message 208, and the folder comes back")
{
    CString folder = TestFolder("session no tmp");
    CString tmp = Lib().TmpFolder();
    Widget w;
    REQUIRE(w.Read(SampleWidget(folder)));
    RemoveTree(tmp);
    // A file holds the folder's name, until the test ends however it ends.
    struct Gone {
        CString path;
        ~Gone() { DeleteFileA(path); }
    } gone{tmp};
    REQUIRE(WriteTextFile(tmp, "not a folder"));
    std::vector<std::string> texts;
    CString result;
    {
        CBoxAnswers boxes;
        result = w.d.InvokeMethod("PreparePreviewFile").AsString();
        texts = boxes.Texts();
    }
    CHECK(LongPath(result).CompareNoCase(LongPath(tmp)) == 0);
    REQUIRE(texts.size() == 1);
    CHECK(texts[0] == "Failed to access directory \"" + std::string(result.GetString()) + "\"");
    CHECK(ReadTextFile(tmp) == "not a folder");
}

TEST_CASE("PreparePreviewFile where the page cannot be written: an automation error, PreviewPath kept, no page")
{
    CString folder = TestFolder("session unwritable page");
    CString tmp = Lib().TmpFolder(), page = tmp + "\\Preview.htm";
    // A widget with a support file, which the page would name.
    REQUIRE(WriteTextFile(folder + "\\pic.gif", "GIF89a"));
    CAppletParameters doc;
    AddItem(AddMenu(doc, "first"), "Home")->m_strNormalImage = folder + "\\pic.gif";
    CString path = WriteWidget(doc, folder + "\\unwritable.wgf");

    const char* const cases[] = {"a folder where the page goes", "the page held open by another program"};
    for (const char* name : cases) {
        const std::string which = name;
        CAPTURE(which);
        Widget w;
        REQUIRE(w.Read(path));
        w.d.SetProperty("PreviewPath", COleVariant("_wgfres/"));
        RemoveTree(tmp);
        REQUIRE(CreateDirectoryA(tmp, nullptr));
        HANDLE hHeld = INVALID_HANDLE_VALUE;
        if (which[0] == 'a') {
            REQUIRE(CreateDirectoryA(page, nullptr));
        } else {
            REQUIRE(WriteTextFile(page, "an earlier page"));
            hHeld = CreateFileA(page, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            REQUIRE(hHeld != INVALID_HANDLE_VALUE);
        }
        CBoxAnswers boxes;
        COleVariant result;
        CDispCallInfo info;
        CHECK(w.d.TryInvoke("PreparePreviewFile", DISPATCH_METHOD, nullptr, 0, &result, &info) == DISP_E_EXCEPTION);
        CHECK_FALSE(info.description.IsEmpty());
        CHECK(w.Prop("PreviewPath") == "_wgfres/");
        // The support files were copied before; they stay.
        CHECK(ReadTextFile(tmp + "\\pic.gif") == "GIF89a");

        // The same through a visible Preview window: the host's RefreshPreview
        // fails likewise, its own Refresh button makes nothing, quietly.
        CHostWindow host;
        REQUIRE(w.Embed(host) != nullptr);
        HWND preview = FindWindowA("#32770", "Preview");
        REQUIRE(preview != nullptr);
        SetWindowPos(preview, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        const int loads = (int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads");
        COleVariant force(1L);
        CHECK(w.d.TryInvoke("RefreshPreview", DISPATCH_METHOD, &force, 1, nullptr, &info) == DISP_E_EXCEPTION);
        SendMessageA(preview, WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), (LPARAM)GetDlgItem(preview, 1008));
        CHECK((int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads") == loads);
        CHECK(w.Prop("PreviewPath") == "_wgfres/");
        CHECK(boxes.Count() == 0);

        // No page, whole or in part, came in place of what was there.
        if (hHeld != INVALID_HANDLE_VALUE) {
            CloseHandle(hHeld);
            CHECK(ReadTextFile(page) == "an earlier page");
        } else {
            CHECK(FolderExists(page));
            CHECK_FALSE(FileExists(page));
        }
        RemoveTree(tmp);
        w.End();
    }
}

// ------------------------------------------------------- another process

// Runs only when the cross-process test starts this program again: it
// embeds an editor on the widget file, applies one command to a node and
// writes the document back, then ends (its library with it).
TEST_CASE("clipboard peer process")
{
    char action[32] = {}, file[MAX_PATH] = {}, out[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("KES_PEER_ACTION", action, sizeof action)) return;
    GetEnvironmentVariableA("KES_PEER_FILE", file, sizeof file);
    GetEnvironmentVariableA("KES_PEER_OUT", out, sizeof out);
    CoInitialize(nullptr);
    {
        COleDispatchDriver d;
        REQUIRE(d.CreateDispatch(kProgID));
        REQUIRE(d.InvokeMethod("ReadConfigFile", {COleVariant(file)}).boolVal != 0);
        CHostWindow host;
        HWND editor = (HWND)(LONG_PTR)d.InvokeMethod("ConfigModeless", {COleVariant(host.Handle())}).lVal;
        REQUIRE(editor != nullptr);
        HWND tree = GetDlgItem(editor, IDC_TREE);
        std::string what = action;
        if (what == "autorefresh") {
            // The Preview window this process makes reads the profile: the
            // loads an edit brings go to the output file.
            HWND preview = FindWindowA("#32770", "Preview");
            REQUIRE(preview != nullptr);
            d.InvokeMethod("RefreshPreview", {COleVariant(1L)});
            int before = (int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads");
            Select(tree, NodeAt(tree, {0}));
            Command(editor, ID_INSERT);
            int after = (int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads");
            WriteTextFile(out, std::to_string(after - before));
            d.InvokeMethod("EndConfigModeless");
            DestroyWindow(host.m_hWnd);
            return;
        }
        if (what == "paste")
            Select(tree, NodeAt(tree, {1}));
        else
            Select(tree, NodeAt(tree, {0, 1}));
        Command(editor, what == "paste" ? ID_PASTE : what == "cut" ? ID_CUT : ID_COPY);
        REQUIRE(d.InvokeMethod("WriteConfigFileEx", {COleVariant(out), COleVariant((short)1)}).boolVal != 0);
        d.InvokeMethod("EndConfigModeless");
    }
    CoUninitialize();
}

namespace {

// This program again, running only the peer test with that action.
int RunPeer(const char* action, const CString& file, const CString& out)
{
    SetEnvironmentVariableA("KES_PEER_ACTION", action);
    SetEnvironmentVariableA("KES_PEER_FILE", file);
    SetEnvironmentVariableA("KES_PEER_OUT", out);
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    int code = RunAndWait(CString("\"") + exe + "\" -tc=\"clipboard peer process\"");
    SetEnvironmentVariableA("KES_PEER_ACTION", nullptr);
    return code;
}

std::string DocumentIn(const CString& path, const CString& folder)
{
    CWidgetConfigFile file;
    REQUIRE(file.Read(path));
    CAppletParameters doc;
    doc.ReadParameters(&file, folder + "\\");
    return Describe(doc);
}

// Menu 1: Home, Products[Tools, !Hidden]; menu 2: News.
CString PeerWidget(const CString& folder)
{
    CAppletParameters doc;
    AddFirstMenu(doc);
    AddItem(AddMenu(doc, "second"), "News");
    return WriteWidget(doc, folder + "\\peer.wgf");
}

} // namespace

TEST_CASE("Auto Refresh: read by a new Preview window, only 1 turns it on; stored as the window goes")
{
    CString folder = TestFolder("session auto refresh");
    CString widget = PeerWidget(folder);
    CString out = folder + "\\loads.txt";
    SetProfileValue("Show Preview", 1);
    for (DWORD value : {2u, 1u, 0u}) {
        CAPTURE(value);
        SetProfileValue("Auto Refresh", value);
        REQUIRE(RunPeer("autorefresh", widget, out) == 0);
        CHECK(ReadTextFile(out) == (value == 1 ? "1" : "0"));
        CHECK(ProfileValue("Auto Refresh") == (value == 1 ? 1u : 0u));
    }
}

TEST_CASE("cut in one process and paste in another, also after the first has ended")
{
    CString folder = TestFolder("session peer");
    CString widget = PeerWidget(folder);
    CString out = folder + "\\peer-out.wgf";

    // Copied here, pasted there.
    {
        Widget w;
        REQUIRE(w.Read(widget));
        CHostWindow host;
        HWND editor = w.Embed(host);
        HWND tree = GetDlgItem(editor, IDC_TREE);
        Select(tree, NodeAt(tree, {0, 1}));
        Command(editor, ID_COPY);
        REQUIRE(RunPeer("paste", widget, out) == 0);
        CHECK(DocumentIn(out, folder) == "top-level Menu[Home,Products[Tools,!Hidden]] top-level Menu[Products[Tools,!Hidden],News]");
        w.End();
    }
    // Cut there, in a process that has ended since, pasted here.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    REQUIRE(RunPeer("cut", widget, out) == 0);
    CHECK(DocumentIn(out, folder) == "top-level Menu[Home] top-level Menu[News]");
    Widget w;
    REQUIRE(w.Read(widget));
    CHostWindow host;
    HWND editor = w.Embed(host);
    HWND tree = GetDlgItem(editor, IDC_TREE);
    Select(tree, NodeAt(tree, {1}));
    w.UpdateCmdUI();
    CHECK(IsWindowEnabled(GetDlgItem(editor, ID_PASTE)));
    Command(editor, ID_PASTE);
    CHECK(w.Document(folder) == "top-level Menu[Home,Products[Tools,!Hidden]] top-level Menu[Products[Tools,!Hidden],News]");
    CHECK(DescribeTree(tree) == "top-level Menu[Home,Products[Tools,!Hidden]] top-level Menu[Products[Tools,!Hidden],News]");
    w.End();
}
