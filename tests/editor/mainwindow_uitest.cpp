// The editor's main window as the program runs it, in this process, with
// the registered component embedded: layout and keys, the menu update pass
// with the rebuilt browser items, and the widget life cycle through the
// commands (new, blank, open, save, rename, templates, code, previews,
// help, close), answered through the message-box hook and the common
// dialogs' windows.
#include <doctest/doctest.h>
#include "CPlinket.h"
#include "CViewCodeDlg.h"
#include "CWidgetUIApp.h"
#include "CWidgetUIDlg.h"
#include "HelpTopics.h"
#include "MainWindowStages.h"
#include "PathHelpers.h"
#include "ProgramTestSupport.h"
#include "ServerTestSupport.h"
#include "../../resources/EditorIds.h"
#include <algorithm>
#include <memory>

using namespace editortest;
using namespace servertest;

namespace {

// MFC keeps one application object per program, so the cases share this one. InitEnvironment runs
// on it from the first Env, and RunMain lends it a main window for as long as one dialog runs.
CWidgetUIApp theApp;

// Root under HKEY_CURRENT_USER for the settings the cases touch: Windows\Main, Specify Browser and
// Preview hang below it.
const char kProfileKey[] = "Software\\Marlowick\\Verdale Kestrova";

std::vector<std::string> g_shell; // "verb|file|parameters|owner?" of each shell call
std::vector<std::string> g_help;  // help topics asked for

// Stands in for ShellExecute, so no program is started. Null strings are recorded as empty ones,
// because building a std::string from a null pointer is undefined. A page opened with no
// parameters and no owner reads "open|page||none".
HINSTANCE WINAPI RecordShell(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR, INT)
{
    g_shell.push_back(std::string(verb ? verb : "") + "|" + (file ? file : "") + "|" + (params ? params : "") + "|" +
                      (owner ? "owner" : "none"));
    // ShellExecute reports success with a value above 32, so 42 tells the caller that the launch
    // worked.
    return (HINSTANCE)42;
}

// Stands in for HtmlHelp and returns a handle that is not null, since null would mean failure.
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT, DWORD_PTR)
{
    std::string f = file ? file : "";
    // Keeps what follows the last slash, so a path ending in "/faq.htm" is stored as "faq.htm".
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    g_help.push_back(f.substr(f.rfind('/') + 1));
    return (HWND)1;
}

std::string g_base; // an absolute folder for this test's files

// Declared first in each case. The first one built sets up the process; the others only wipe what
// an earlier case left in the test folder, the saved window place and the two recorders. Files in
// the component's folder and the other registry settings are not reset here, so cases that write
// those look after them.
struct Env {
    Env()
    {
        // A static local is initialised once, so the lambda runs for the first Env alone. If a
        // REQUIRE throws inside it, the static counts as not initialised and the next Env runs the
        // lambda again.
        static bool ready = [] {
            // Static as well, so the library object outlives the lambda and stays until the
            // process ends; the later cases still need the component.
            static servertest::CRegisteredLibrary lib("Main Window Component");
            // Made absolute once, so the paths stay right even if a file dialog changes the
            // process's current folder.
            g_base = std::string(CurrentFolder()) + "\\Main Window Files";
            REQUIRE(theApp.InitEnvironment());
            CWidgetUIDlg::SetShellExecute(RecordShell);
            SetHtmlHelpFunction(RecordHelp);
            return true;
        }();
        (void)ready;
        RemoveTree(g_base.c_str());
        CreateDirectoryA(g_base.c_str(), nullptr);
        // Each run starts from the template's size and place.
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\Windows\\Main").c_str());
        g_shell.clear();
        g_help.clear();
    }
};

// Takes the server's registered path and cuts it at the last backslash: "C:\dir\server.dll" gives
// "C:\dir". The template cases put their files in this folder, which is where the New and Save As
// Template commands work.
std::string ComponentFolder()
{
    CString registered = RegText(CString("CLSID\\") + kClsidText + "\\InProcServer32");
    return (const char*)registered.Left(registered.ReverseFind('\\'));
}

// Runs the main window; steps run once its editor is embedded, then the
// window is closed (the question answered No) unless the steps ended it.
void RunMain(CModalScript& script, std::function<void(CWidgetUIDlg&, HWND)> steps, CWidgetUIDlg* pDlg = nullptr)
{
    std::unique_ptr<CWidgetUIDlg> own;
    if (!pDlg) {
        own.reset(new CWidgetUIDlg);
        pDlg = own.get();
    }
    CWidgetUIDlg& dlg = *pDlg;
    theApp.m_pMainWnd = &dlg;
    script.Ignore("Preview");
    script.On("Verdale Kestrova", [&](HWND h) {
        // The window appears before the editor is embedded, so the inner function answers false
        // until GetConfigWindow gives a window, and is tried again. h is captured by value because
        // the outer lambda has returned by then; the references stay good because DoModal keeps
        // this frame alive.
        CRetry::Start(h, [&, h] {
            if (!dlg.GetConfigWindow())
                return false;
            steps(dlg, h);
            // The steps may have closed the window themselves, hence the test. The messages are
            // posted, not sent, so this callback returns before the window goes down.
            if (IsWindow(h))
                CTestModalAnswer::PostCommand(h, IDCANCEL), PostMessageA(h, WM_CLOSE, 0, 0);
            return true;
        });
    });
    dlg.DoModal();
    // The dialog may be destroyed as soon as this function returns, so the application must not
    // keep a pointer to it.
    theApp.m_pMainWnd = nullptr;
}

// Turns a list into one string, {"a", "b"} giving "[a] [b] ", so two lists compare in one check
// and a failure prints the whole content. The brackets make an empty entry visible.
std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (auto& x : v)
        s += "[" + x + "] ";
    return s;
}

// As RunMain, in stages run from the window's own message loop.
void RunMainStaged(CModalScript& script, std::vector<Stage> stages, bool* pClosedEarly = nullptr)
{
    // A stage that returns false is run again later, and true moves on to the next. This lets a
    // stage wait for something the message loop must deliver first, such as a keystroke or a new
    // window, which a single block of steps would hold up.
    editortest::RunMainStaged(theApp, script, std::move(stages), pClosedEarly);
}

// Sent, not posted: the handler, with any modal dialog or question it brings up, has finished when
// this returns. Answers must therefore be scripted or queued before the call, and results can be
// read right after it.
void Command(HWND h, UINT id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// Fetch this anew after a command that may replace the widget, because a kept reference would
// belong to the old one. It needs an open widget; after closing, GetWidget gives null.
CWidgetDispatch& D(CWidgetUIDlg& dlg) { return dlg.GetWidget()->GetDispatch(); }

// A save dialog answer that first reads the proposed name.
CModalScript::Action SaveDialog(const std::string& path, std::string* proposed)
{
    // The path is copied into the answer, which runs long after this function has returned. The
    // string behind proposed is not copied, so it must live until the dialog has been answered;
    // null means the name is not wanted.
    return [path, proposed](HWND h) {
        char buf[MAX_PATH] = "";
        // The proposed name is looked for in two controls: 1152 is read only when 1148 gives no
        // text.
        GetDlgItemTextA(h, 1148, buf, sizeof(buf));
        if (!buf[0])
            GetDlgItemTextA(h, 1152, buf, sizeof(buf));
        if (proposed)
            *proposed = buf;
        AnswerFileDialog(h, path);
    };
}

// Writes each item as text=id with its state behind it, for example "Show &Preview
// Window=32789(on)". Items are addressed by position, since separators share the id 0 and cannot
// be told apart by it.
std::vector<std::string> MenuItems(HMENU menu)
{
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = "";
        GetMenuStringA(menu, (UINT)i, text, sizeof(text), MF_BYPOSITION);
        UINT id = GetMenuItemID(menu, i);
        UINT state = GetMenuState(menu, (UINT)i, MF_BYPOSITION);
        // A separator has the id 0 and becomes "-". An item that opens a submenu has no id:
        // GetMenuItemID gives (UINT)-1, which the cast prints as -1 and not as a huge number.
        std::string item = id == 0 ? "-" : std::string(text) + "=" + std::to_string((int)id);
        if (id != 0 && (state & MF_GRAYED))
            item += "(off)";
        if (state & MF_CHECKED)
            item += "(on)";
        items.push_back(item);
    }
    return items;
}

HMENU Popup(HWND h, int index) { return GetSubMenu(GetMenu(h), index); }

// Sends the message Windows sends just before a popup is shown, so the window's update pass runs
// without a menu on the screen. Call it before MenuItems, or the items show the state of an
// earlier pass.
void OpenPopup(HWND h, HMENU popup) { SendMessageA(h, WM_INITMENUPOPUP, (WPARAM)popup, 0); }

// Replaces the stored list of user browsers. The first pair goes to Name1 and Path1, and
// BrowserNum holds the count as text, so two browsers give "2" and an empty list gives "0".
void SetUserBrowsers(const std::vector<std::pair<std::string, std::string>>& browsers)
{
    std::string key = std::string(kProfileKey) + "\\Specify Browser";
    // The whole key goes first; otherwise a shorter list would leave the higher numbered names and
    // paths of a longer one behind.
    RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    HKEY h;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) ==
            ERROR_SUCCESS);
    for (size_t i = 0; i < browsers.size(); ++i) {
        std::string n = std::to_string(i + 1);
        // The size of a REG_SZ value counts the closing zero, hence the + 1 on each length here.
        RegSetValueExA(h, ("Name" + n).c_str(), 0, REG_SZ, (const BYTE*)browsers[i].first.c_str(),
                       (DWORD)browsers[i].first.size() + 1);
        RegSetValueExA(h, ("Path" + n).c_str(), 0, REG_SZ, (const BYTE*)browsers[i].second.c_str(),
                       (DWORD)browsers[i].second.size() + 1);
    }
    std::string count = std::to_string(browsers.size());
    RegSetValueExA(h, "BrowserNum", 0, REG_SZ, (const BYTE*)count.c_str(), (DWORD)count.size() + 1);
    RegCloseKey(h);
}

// Returns 999 when the key or the value is not there, which can be told from a stored 0 or 1.
DWORD ShowPreviewProfile()
{
    HKEY h;
    DWORD value = 999, size = sizeof(value);
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\Preview").c_str(), 0, KEY_READ, &h) ==
        ERROR_SUCCESS) {
        RegQueryValueExA(h, "Show Preview", nullptr, nullptr, (BYTE*)&value, &size);
        RegCloseKey(h);
    }
    return value;
}

} // namespace

// Positions are compared in the main window's client coordinates, first at the starting size and
// then after narrowing. The window is shrunk in place, so the same editor and panel are measured
// both times.
TEST_CASE("Start: the editor embedded and centred right of the panel; Escape and Enter keep the window")
{
    Env env;
    CMessageBoxRecorder boxes;
    CModalScript script;
    bool childOfMain = false, visible = false, stillOpen = false;
    std::string title;
    // The starting values of each pair differ, such as 0 and 1 for left and expectedLeft, so the
    // checks fail if the steps never run.
    int untitled = 0, panelBottomMargin = -1, panelTop = -2, left = 0, expectedLeft = 1, top = 0, expectedTop = 1;
    int smallLeft = 0, panelRight = 0, widthBefore = 0, widthAfter = 1;
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        HWND editor = dlg.GetConfigWindow();
        title = WindowText(h);
        untitled = dlg.GetUntitledCount();
        childOfMain = GetParent(editor) == h;
        visible = IsWindowVisible(editor);
        RECT client, panel, ed;
        GetClientRect(h, &client);
        GetWindowRect(GetDlgItem(h, IDC_PANEL), &panel);
        // A count of 2 maps the rectangle as its two corner points, from the screen to the
        // window's client area.
        MapWindowPoints(nullptr, h, (POINT*)&panel, 2);
        panelTop = panel.top;
        panelBottomMargin = client.bottom - panel.bottom;
        GetWindowRect(editor, &ed);
        MapWindowPoints(nullptr, h, (POINT*)&ed, 2);
        int w = ed.right - ed.left, ht = ed.bottom - ed.top;
        widthBefore = w;
        left = ed.left;
        // Centres the editor in the space right of the panel. With the panel ending at 100, a
        // client width of 700 and an editor 400 wide, this gives 100 + (700 - 100 - 400) / 2 =
        // 200.
        expectedLeft = panel.right + (client.right - panel.right - w) / 2;
        top = ed.top;
        // Vertically the whole client height counts: 500 high with an editor of 300 gives a top of
        // 100.
        expectedTop = (client.bottom - ht) / 2;
        SaveWindowShot(h, "mainwindow.bmp");
        // Escape does nothing; Enter refreshes the preview and stays.
        Command(h, IDCANCEL);
        Command(h, IDOK);
        stillOpen = IsWindow(h) && IsWindowVisible(h);
        // Narrower than the editor: it moves left over the panel, same size.
        RECT full;
        GetWindowRect(h, &full);
        SetWindowPos(h, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(editor, &ed);
        MapWindowPoints(nullptr, h, (POINT*)&ed, 2);
        smallLeft = ed.left;
        widthAfter = ed.right - ed.left;
        GetWindowRect(GetDlgItem(h, IDC_PANEL), &panel);
        MapWindowPoints(nullptr, h, (POINT*)&panel, 2);
        panelRight = panel.right;
        GetClientRect(h, &client);
        // One variable carries both measurements. If the margin below the panel equalled the one
        // above at full size, it is measured again at the small size; if not, -1 carries the
        // mismatch to the final check against panelTop, which keeps its first value.
        panelBottomMargin = panelBottomMargin == panelTop ? client.bottom - panel.bottom : -1;
        SetWindowPos(h, nullptr, 0, 0, full.right - full.left, full.bottom - full.top, SWP_NOMOVE | SWP_NOZORDER);
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK(boxes.GetCount() == 0);
    CHECK(title == "Verdale Kestrova");
    CHECK(untitled == 1);
    CHECK(childOfMain);
    CHECK(visible);
    CHECK(left == expectedLeft);
    CHECK(top == expectedTop);
    CHECK(stillOpen);
    CHECK(panelBottomMargin == panelTop);
    CHECK(smallLeft < panelRight);
    CHECK(widthAfter == widthBefore);
}

// Uses real key events, because commands sent straight to the window would bypass the
// accelerators. Key events arrive through the message loop, so each pressing stage is followed by
// one that waits for the effect: a shell call, the Templates dialog, a help topic.
TEST_CASE("Keys reach the accelerators while the focus is inside the embedded editor")
{
    Env env;
    CMessageBoxRecorder boxes;
    CModalScript script;
    bool focusInEditor = false;
    size_t shellBefore = 0;
    script.On("Templates", Press(IDCANCEL));
    // Presses the keys in order and releases them in reverse, so Ctrl+T goes Ctrl down, T down, T
    // up, Ctrl up. Ctrl is still held when T arrives, as the accelerator needs.
    auto press = [](std::vector<BYTE> keys) {
        for (BYTE k : keys)
            keybd_event(k, (BYTE)MapVirtualKeyA(k, 0), 0, 0);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            keybd_event(*it, (BYTE)MapVirtualKeyA(*it, 0), KEYEVENTF_KEYUP, 0);
    };
    HWND target = nullptr;
    auto focusEditor = [&](CWidgetUIDlg& dlg, HWND h) {
        SetForegroundWindow(h);
        // The first tab stop inside the editor.
        if (!target)
            target = GetNextDlgTabItem(dlg.GetConfigWindow(), nullptr, FALSE);
        // The tab stop is looked up once and reused, so the three keys are tried from the same
        // control. An editor without a tab stop takes the focus itself, and IsChild then answers
        // false, because a window is not its own child.
        SetFocus(target ? target : dlg.GetConfigWindow());
        return IsChild(dlg.GetConfigWindow(), GetFocus());
    };
    RunMainStaged(script, {
        [&](CWidgetUIDlg& dlg, HWND h) {
            focusInEditor = focusEditor(dlg, h);
            shellBefore = g_shell.size();
            press({VK_F12});
            return true;
        },
        [&](CWidgetUIDlg&, HWND) { return g_shell.size() > shellBefore; },
        [&](CWidgetUIDlg& dlg, HWND h) {
            // The results are joined with &&, so one failed attempt to set the focus stays visible
            // in the final check.
            focusInEditor = focusInEditor && focusEditor(dlg, h);
            press({VK_CONTROL, 'T'});
            return true;
        },
        [&](CWidgetUIDlg&, HWND) { return std::count(script.seen.begin(), script.seen.end(), "Templates") == 1; },
        [&](CWidgetUIDlg& dlg, HWND h) {
            focusInEditor = focusInEditor && focusEditor(dlg, h);
            press({VK_F1});
            return true;
        },
        [&](CWidgetUIDlg&, HWND) { return !g_help.empty(); },
    });
    CHECK(focusInEditor);
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    // Exactly one entry also proves that F12 did not fire twice and that the other two keys
    // started nothing.
    REQUIRE(g_shell.size() == 1);
    CHECK(g_shell[0].find("open|") == 0);
    REQUIRE(g_help.size() == 1);
    CHECK(g_help[0] == "mainframe.htm");
}

TEST_CASE("The New Widget button drops its menu below itself; Blank replaces the widget; five tool tips")
{
    Env env;
    CMessageBoxRecorder boxes;
    CModalScript script;
    CPlinket* before = nullptr;
    RECT button = {};
    POINT menuAt = {-1, -1};
    int tools = 0;
    RunMainStaged(script, {
        [&](CWidgetUIDlg& dlg, HWND h) {
            tools = dlg.GetToolTip().GetToolCount();
            before = dlg.GetWidget();
            SetForegroundWindow(h);
            GetWindowRect(GetDlgItem(h, IDC_NEW_WIDGET), &button);
            // Posted, because the menu runs its own message loop: a sent click would not return
            // until the menu closed, and the next stage has to run while it is open.
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_NEW_WIDGET, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_NEW_WIDGET));
            return true;
        },
        [&](CWidgetUIDlg&, HWND) {
            // "#32768" is the system's window class for menus. Until such a window is visible the
            // stage answers false and is tried again.
            HWND menu = FindWindowA("#32768", nullptr);
            if (!menu || !IsWindowVisible(menu))
                return false;
            RECT rc;
            GetWindowRect(menu, &rc);
            menuAt = {rc.left, rc.top};
            // In a menu just dropped, with nothing highlighted, the first Down goes to the first
            // item and Enter picks it. The unexpected-dialog check further down would catch the
            // command that asks for a template.
            keybd_event(VK_DOWN, (BYTE)MapVirtualKeyA(VK_DOWN, 0), 0, 0);
            keybd_event(VK_DOWN, (BYTE)MapVirtualKeyA(VK_DOWN, 0), KEYEVENTF_KEYUP, 0);
            keybd_event(VK_RETURN, (BYTE)MapVirtualKeyA(VK_RETURN, 0), 0, 0);
            keybd_event(VK_RETURN, (BYTE)MapVirtualKeyA(VK_RETURN, 0), KEYEVENTF_KEYUP, 0);
            return true;
        },
        [&](CWidgetUIDlg& dlg, HWND) { return dlg.GetWidget() != before && dlg.GetConfigWindow(); },
        [&](CWidgetUIDlg& dlg, HWND) {
            // The window starts with untitled widget 1, so one replacement gives 2, and a new
            // blank widget has no file yet.
            CHECK(dlg.GetUntitledCount() == 2);
            CHECK(dlg.GetCurrentPath().IsEmpty());
            return true;
        },
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK(tools == 5);
    CHECK(menuAt.x == button.left);
    CHECK(menuAt.y == button.bottom);
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE("Menus: every command enabled, the preview check mark, browser items rebuilt at each opening")
{
    Env env;
    // Stored against the alphabet on purpose of the check: the menu must list Zeta before Alpha,
    // in stored order.
    SetUserBrowsers({{"Zeta", "C:\\zeta\\zeta.exe"}, {"Alpha", "C:\\alpha\\alpha.exe"}});
    CMessageBoxRecorder boxes;
    CModalScript script;
    std::vector<std::string> widget, help, preview, first, again, afterEdit;
    int detected = 0;
    // Answers the dialog opened by the Edit Browser List command: picks Zeta, takes it off the
    // list with button 1019 and closes.
    script.On("External Browsers", [&](HWND h) {
        HWND list = GetDlgItem(h, 1026);
        int zeta = (int)SendMessageA(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Zeta");
        SendMessageA(list, LB_SETCURSEL, zeta, 0);
        // LB_SETCURSEL does not notify the parent, so the selection message a user's click would
        // cause is sent by hand.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(1026, LBN_SELCHANGE), (LPARAM)list);
        ClickButton(h, 1019);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        detected = dlg.GetBrowserList()->GetCount();
        OpenPopup(h, Popup(h, 0));
        widget = MenuItems(Popup(h, 0));
        OpenPopup(h, Popup(h, 3));
        help = MenuItems(Popup(h, 3));
        D(dlg).SetShowPreview(1);
        OpenPopup(h, Popup(h, 2));
        preview = MenuItems(Popup(h, 2));
        HMENU browsers = GetSubMenu(Popup(h, 2), 1);
        OpenPopup(h, browsers);
        first = MenuItems(browsers);
        // Opened a second time without a change in between: the pass must replace the browser
        // items, and one that only added them would show doubles here.
        OpenPopup(h, browsers);
        again = MenuItems(browsers);
        // A user browser removed in Edit Browser List disappears.
        Command(h, ID_EDIT_BROWSER_LIST);
        OpenPopup(h, browsers);
        afterEdit = MenuItems(browsers);
        // The first user browser previews with the page as its argument.
        g_shell.clear();
        // User browsers follow the detected ones. With 2 detected, ids 33001 and 33002 are theirs,
        // and with Zeta gone 33003 is Alpha.
        Command(h, ID_BROWSER_FIRST + detected);
        D(dlg).SetShowPreview(0);
        OpenPopup(h, Popup(h, 2));
        // The popup has two items, so this third entry is the first item again, read after the
        // preview was switched off.
        preview.push_back(MenuItems(Popup(h, 2))[0]);
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK_MESSAGE(Joined(widget) == Joined(std::vector<std::string>{"&New...\tCtrl+N=57600", "&Open...\tCtrl+O=57601", "&Rename ...=32785",
                                             "&Save\tCtrl+S=57603", "Save &As...=57604",
                                             "Save as &Template...=32779", "-", "Support &Files...=32780", "-",
                                             "E&xit=57665"}), Joined(widget));
    CHECK_MESSAGE(Joined(help) == Joined(std::vector<std::string>{"&Help Topics=32801", "&Tutorial=32802",
                                           "&Work with Verdale HTML Editor=32803", "&View Sample=32805", "-",
                                           "&Frequently Asked Questions=32790", "&Ordering Infomation=32806", "-",
                                           "&About Verdale Kestrova...=57664"}), Joined(help));
    REQUIRE(preview.size() == 3);
    CHECK(preview[0] == "Show &Preview Window=32789(on)");
    CHECK(preview[2] == "Show &Preview Window=32789");
    // Default Browser, a separator, the detected, the user browsers, a separator, Edit.
    std::vector<std::string> expected = {"&Default Browser\tF12=32797", "-"};
    // A list built here supplies the names of the detected browsers, so the expected menu fits
    // whatever the machine has installed.
    CBrowserList probe;
    for (int i = 0; i < detected; ++i)
        expected.push_back(std::string(probe.GetName(i)) + "=" + std::to_string(33001 + i));
    std::vector<std::string> withUsers = expected;
    withUsers.push_back("Zeta=" + std::to_string(33001 + detected));
    withUsers.push_back("Alpha=" + std::to_string(33002 + detected));
    withUsers.insert(withUsers.end(), {"-", "&Edit Browser List...=32782"});
    CHECK_MESSAGE(Joined(first) == Joined(withUsers), Joined(first));
    CHECK_MESSAGE(Joined(again) == Joined(withUsers), Joined(again));
    std::vector<std::string> withoutZeta = expected;
    withoutZeta.push_back("Alpha=" + std::to_string(33001 + detected));
    withoutZeta.insert(withoutZeta.end(), {"-", "&Edit Browser List...=32782"});
    CHECK_MESSAGE(Joined(afterEdit) == Joined(withoutZeta), Joined(afterEdit));
    REQUIRE(g_shell.size() == 1);
    // The quote after the second bar shows that the page's path is passed in quotes, which keeps a
    // path with spaces in one argument.
    CHECK(g_shell[0].find("open|C:\\alpha\\alpha.exe|\"") == 0);
    CHECK(g_shell[0].find("\\tmp\\") != std::string::npos);
    // Env does not reset this key, and the next case expects a user count of 0.
    SetUserBrowsers({});
}

// The menu resource carries one item, "Browser1", with the first browser id. With nothing to list
// it must survive repeated openings, and its command must start nothing.
TEST_CASE("With no browser at all the placeholder stays")
{
    Env env;
    CNoDetectedBrowsers none;
    CMessageBoxRecorder boxes;
    CModalScript script;
    std::vector<std::string> items, again;
    int detected = -1, users = -1;
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        detected = dlg.GetBrowserList()->GetCount();
        users = dlg.GetBrowserList()->GetUserCount();
        HMENU browsers = GetSubMenu(Popup(h, 2), 1);
        OpenPopup(h, browsers);
        items = MenuItems(browsers);
        OpenPopup(h, browsers);
        again = MenuItems(browsers);
        g_shell.clear();
        Command(h, ID_BROWSER_FIRST); // names no browser: nothing opens
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK(detected == 0);
    CHECK(users == 0);
    const std::vector<std::string> placeholder = {"&Default Browser\tF12=32797", "-", "Browser1=33001", "-",
                                                  "&Edit Browser List...=32782"};
    CHECK_MESSAGE(Joined(items) == Joined(placeholder), Joined(items));
    CHECK_MESSAGE(Joined(again) == Joined(placeholder), Joined(again));
    CHECK(g_shell.empty());
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE("Save, Save As, Open, Blank: file names, the current path and the untitled counter")
{
    Env env;
    CMessageBoxRecorder boxes;
    CModalScript script;
    const std::string first = g_base + "\\First.wgf", typed = g_base + "\\abc";
    std::string proposed1, proposed2;
    std::string pathAfterSave, pathAfterSecond, pathAfterCancel, pathAfterOpen, pathAfterBlank;
    int counterAfterOpen = 0, counterAfterBlank = 0;
    long modifiedAfterSave = -1;
    double stampBefore = 0, stampAfterCancel = 0;
    std::string titleAfterOpen;
    // Answers with the same title are used up in the order given here: the first save, the
    // cancelled Save As, the typed name, and the last save after Blank. The second save shows no
    // dialog, so it takes none of them.
    script.On("Save As", SaveDialog(first, &proposed1));
    script.On("Save As", Press(IDCANCEL));
    script.On("Save As", FileDialog(typed));
    script.On("Open", FileDialog(first));
    script.On("Save As", [&](HWND h) {
        SaveDialog("", &proposed2)(h);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        // Untitled, no title: the short name and the counter.
        D(dlg).SetTitle("");
        Command(h, ID_FILE_SAVE);
        pathAfterSave = dlg.GetCurrentPath();
        modifiedAfterSave = D(dlg).GetModified();
        D(dlg).SetTitle("Normal");
        Command(h, ID_FILE_SAVE); // to the file, no dialog
        pathAfterSecond = dlg.GetCurrentPath();
        stampBefore = D(dlg).GetProperty(6).date;
        // More than a second passes, so the two dates differ even if the stamp is kept in whole
        // seconds.
        Sleep(1100);
        Command(h, ID_FILE_SAVE_AS); // cancelled
        pathAfterCancel = dlg.GetCurrentPath();
        stampAfterCancel = D(dlg).GetProperty(6).date;
        Command(h, ID_FILE_SAVE_AS); // a name typed without an extension
        // Open the first file again.
        Command(h, ID_FILE_OPEN);
        // Save As has moved the current path to the typed name, so this shows that Open moves it
        // back. Opening a file leaves the untitled counter at 1.
        pathAfterOpen = dlg.GetCurrentPath();
        counterAfterOpen = dlg.GetUntitledCount();
        titleAfterOpen = D(dlg).GetTitle();
        Command(h, ID_NEW_BLANK);
        pathAfterBlank = dlg.GetCurrentPath();
        counterAfterBlank = dlg.GetUntitledCount();
        Command(h, ID_FILE_SAVE); // asks again: proposes Normal_...
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    // Without a title the proposal is the short name with the counter, an underscore, the
    // component's ProgID and the extension: Kestrova, 1, then "_PlinketServer.Kestrova.wgf".
    CHECK(proposed1 == "Kestrova1_PlinketServer.Kestrova.wgf");
    CHECK(pathAfterSave == first);
    CHECK(modifiedAfterSave == 0);
    CHECK(pathAfterSecond == first);
    CHECK(pathAfterCancel == first);
    // The stamp is renewed before the dialog is answered, so even a cancelled Save As moves it on.
    CHECK(stampAfterCancel > stampBefore);
    CHECK(Exists(typed));
    CHECK_FALSE(Exists(typed + ".wgf"));
    CHECK(pathAfterOpen == first);
    CHECK(counterAfterOpen == 1);
    CHECK(titleAfterOpen == "Normal");
    CHECK(pathAfterBlank.empty());
    CHECK(counterAfterBlank == 2);
    // A widget with a title is proposed under that title, without the counter, although the
    // counter stands at 2.
    CHECK(proposed2 == "Normal_PlinketServer.Kestrova.wgf");
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE("Open refuses unreadable files and files of another component, even by letter case")
{
    Env env;
    const std::string ours = g_base + "\\Ours.wgf", other = g_base + "\\Other.wgf", lower = g_base + "\\Lower.wgf",
                      junk = g_base + "\\Junk.wgf";
    {
        // Writes a valid file to start from; the block ends the component's life before the file
        // is read back.
        CPlinket p;
        REQUIRE(p.CreateFromProgID(kProgID));
        REQUIRE(p.GetDispatch().WriteConfigFile(ours.c_str()));
    }
    std::string text = ReadFileText(ours);
    // Replaces each occurrence of the ProgID. The search goes on behind the inserted text, so a
    // replacement that itself held the ProgID could not loop for ever.
    auto swap = [&](const std::string& to) {
        std::string s = text;
        for (size_t at = s.find(kProgID); at != std::string::npos; at = s.find(kProgID, at + to.size()))
            s.replace(at, strlen(kProgID), to);
        return s;
    };
    REQUIRE(WriteFileText(other, swap("Other.Widget")));
    // Differs from the valid file in letter case alone, so a refusal can only come from a
    // comparison that minds the case.
    REQUIRE(WriteFileText(lower, swap("plinketserver.kestrova")));
    REQUIRE(WriteFileText(junk, "no widget here"));
    CMessageBoxRecorder boxes;
    CModalScript script;
    CPlinket* before = nullptr;
    std::vector<CPlinket*> after;
    script.On("Open", FileDialog(other));
    script.On("Open", FileDialog(lower));
    script.On("Open", FileDialog(junk));
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        before = dlg.GetWidget();
        for (int i = 0; i < 3; ++i) {
            Command(h, ID_FILE_OPEN);
            after.push_back(dlg.GetWidget());
        }
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    REQUIRE(boxes.GetCount() == 3);
    for (auto& b : boxes.GetBoxes())
        CHECK(std::string(b.text) == "This file is not a valid configuration file of Verdale Kestrova.");
    // The widget pointer is the same after the three refusals: a refused file must not cost the
    // user the open widget.
    CHECK(std::count(after.begin(), after.end(), before) == 3);
}

TEST_CASE("Replacing and closing a modified widget: Cancel keeps it, Yes saves, No lets it go")
{
    Env env;
    const std::string saved = g_base + "\\Saved.wgf";
    CMessageBoxRecorder boxes;
    CModalScript script;
    CPlinket *w0 = nullptr, *afterCancel = nullptr, *afterYesCancelled = nullptr, *afterYes = nullptr;
    std::string pathAfterYes, renamedTitle;
    long modifiedAfterRename = 0;
    int counterAfterYes = 0;
    DWORD profileAfterCancelledClose = 999;
    bool openAfterCancelledClose = false;
    // Declared outside RunMain so that the dialog object can still be asked for its widget after
    // the window has closed.
    CWidgetUIDlg dlg;
    script.On("Rename", [&](HWND h) {
        SetDlgItemTextA(h, IDC_NAME, "Renamed");
        SetDlgItemTextA(h, IDC_DESCRIPTION, "Now renamed");
        ClickButton(h, IDOK);
    });
    script.On("Save As", Press(IDCANCEL));
    script.On("Save As", FileDialog(saved));
    RunMain(
        script,
        [&](CWidgetUIDlg& d, HWND h) {
            w0 = d.GetWidget();
            Command(h, ID_RENAME); // marks it modified
            renamedTitle = D(d).GetTitle();
            modifiedAfterRename = D(d).GetModified();
            // The question comes up inside the command sent below, so its reply has to be waiting
            // already. Five replies are queued in this case, one for each expected question:
            // Cancel, Yes, Yes, Cancel, No.
            boxes.QueueReply(IDCANCEL);
            Command(h, ID_NEW_BLANK);
            afterCancel = d.GetWidget();
            boxes.QueueReply(IDYES); // untitled: the save dialog, cancelled
            Command(h, ID_NEW_BLANK);
            afterYesCancelled = d.GetWidget();
            boxes.QueueReply(IDYES); // saved this time, then replaced
            Command(h, ID_NEW_BLANK);
            afterYes = d.GetWidget();
            pathAfterYes = d.GetCurrentPath();
            // Blank was asked for three times but went through once, so the counter is 2.
            // Cancelled attempts use up no number.
            counterAfterYes = d.GetUntitledCount();
            // Closing: Show Preview is written even when the close is cancelled.
            D(d).SetModified(1);
            D(d).SetShowPreview(1);
            boxes.QueueReply(IDCANCEL);
            SendMessageA(h, WM_CLOSE, 0, 0);
            openAfterCancelledClose = IsWindow(h) && IsWindowVisible(h);
            profileAfterCancelledClose = ShowPreviewProfile();
            D(d).SetShowPreview(0);
            boxes.QueueReply(IDNO);
            // This closes the window for good, so RunMain finds no window left and posts nothing.
            SendMessageA(h, WM_CLOSE, 0, 0);
        },
        &dlg);
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK(renamedTitle == "Renamed");
    CHECK(modifiedAfterRename == 1);
    CHECK(afterCancel == w0);
    CHECK(afterYesCancelled == w0);
    CHECK(afterYes != w0);
    CHECK(pathAfterYes.empty());
    CHECK(counterAfterYes == 2);
    CHECK(Exists(saved));
    CHECK(openAfterCancelledClose);
    CHECK(profileAfterCancelledClose == 1);
    CHECK(ShowPreviewProfile() == 0);
    CHECK(dlg.GetWidget() == nullptr);
    // Every question was 62003.
    REQUIRE(boxes.GetCount() == 5);
    for (auto& b : boxes.GetBoxes()) {
        CHECK(std::string(b.text) == "Save changes to current Widget?");
        // The buttons sit in the low bits of the type and MB_YESNOCANCEL is 3, so the test passes
        // whatever icon is added: 0x23 & 3 is 3, while MB_YESNO, which is 4, gives 0.
        CHECK((b.type & MB_YESNOCANCEL) == MB_YESNOCANCEL);
    }
    CHECK(dlg.GetWidget() == nullptr);
}

// Templates are ordinary widget files in the component's folder, named by title and ProgID. One is
// written by hand for New to find, and another is made by the command and read back by a fresh
// component.
TEST_CASE("New from a template, Save as Template, Generate HTML Code")
{
    Env env;
    const std::string folder = ComponentFolder();
    const std::string tmpl = folder + "\\Wide_PlinketServer.Kestrova.wgf";
    const std::string made = folder + "\\Kept_PlinketServer.Kestrova.wgf";
    // A file left by an earlier run would bring up the question about replacing it, which this
    // case does not answer.
    DeleteFileA(made.c_str());
    {
        CPlinket p;
        REQUIRE(p.CreateFromProgID(kProgID));
        p.GetDispatch().SetTitle("Wide");
        p.GetDispatch().SetDescription("A wide one");
        REQUIRE(p.GetDispatch().WriteConfigFile(tmpl.c_str()));
    }
    CMessageBoxRecorder boxes;
    CModalScript script;
    std::string title, description, path, keptTitle, code, expectedCode;
    int counter = 0;
    long modified = -1, modifiedAfterTemplate = -1;
    script.On("New ", [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
        // The two columns of a row are joined by a bar, so the title and the description are
        // matched together.
        std::vector<std::string> rows = ListRows(list, 2);
        auto it = std::find(rows.begin(), rows.end(), "Wide|A wide one");
        REQUIRE(it != rows.end());
        SelectRow(list, (int)(it - rows.begin()));
        SetDlgItemTextA(h, IDC_NEW_NAME, "Mine");
        SetDlgItemTextA(h, IDC_NEW_DESCRIPTION, "My menu");
        ClickButton(h, IDC_CREATE);
    });
    script.On("Save As Template", [&](HWND h) {
        SetDlgItemTextA(h, IDC_NAME, "Kept");
        SetDlgItemTextA(h, IDC_DESCRIPTION, "Kept as a template");
        ClickButton(h, IDOK);
    });
    script.On("View Code", [&](HWND h) {
        code = ControlText(h, IDC_CODE);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        Command(h, ID_FILE_NEW);
        title = D(dlg).GetTitle();
        description = D(dlg).GetDescription();
        path = dlg.GetCurrentPath();
        counter = dlg.GetUntitledCount();
        modified = D(dlg).GetModified();
        Command(h, ID_SAVE_AS_TEMPLATE);
        keptTitle = D(dlg).GetTitle();
        modifiedAfterTemplate = D(dlg).GetModified();
        // Taken from the widget directly, just before the dialog opens, so the text shown can be
        // compared in full.
        expectedCode = D(dlg).GetHTMLBody(0, 1);
        ClickButton(h, IDC_GENERATE_CODE);
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK(title == "Mine");
    CHECK(description == "My menu");
    CHECK(path.empty());
    CHECK(counter == 2);
    CHECK(modified == 0);
    // Save as Template writes the file under the name from the dialog, but the open widget keeps
    // its own title.
    CHECK(keptTitle == "Mine");
    CHECK(modifiedAfterTemplate == 0);
    REQUIRE(Exists(made));
    {
        CPlinket p;
        REQUIRE(p.CreateFromProgID(kProgID));
        REQUIRE(p.GetDispatch().ReadConfigFile(made.c_str()));
        CHECK(std::string(p.GetDispatch().GetTitle()) == "Kept");
        CHECK(std::string(p.GetDispatch().GetDescription()) == "Kept as a template");
    }
    REQUIRE(boxes.GetCount() >= 1);
    CHECK(std::string(boxes.GetBoxes()[0].text) == "Template has been saved successfully.");
    CHECK(code.find("<applet") != std::string::npos);
    CHECK(code == expectedCode);
    // Env clears only the test folder. Templates left in the component's folder would turn up in
    // later runs.
    DeleteFileA(made.c_str());
    DeleteFileA(tmpl.c_str());
}

TEST_CASE("Previews, the sample page, the ordering page, help, About, Support Files and Exit")
{
    Env env;
    CMessageBoxRecorder boxes;
    CModalScript script;
    std::vector<std::string> supportRows;
    script.On("About", Press(IDOK));
    // Two answers, one for the menu command and one for the button, which must lead to the same
    // list.
    for (int i = 0; i < 2; ++i)
        script.On("Support Files", [&](HWND h) {
            supportRows.push_back(ListRows(GetDlgItem(h, IDC_FILE_LIST), 1).at(0));
            CTestModalAnswer::PostCommand(h, IDCANCEL);
        });
    std::string sample;
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        // May be empty, in which case no shell call is expected for the sample and the ordering
        // page moves up to the second place.
        sample = dlg.GetWidget()->GetSamplePage();
        Command(h, ID_DEFAULT_BROWSER);
        Command(h, ID_VIEW_SAMPLE);
        Command(h, ID_ORDER_INFO);
        for (UINT id : std::vector<UINT>{ID_HELP_TOPICS, ID_TUTORIAL, ID_HELP_HTML_EDITOR, ID_FAQ, ID_HELP})
            Command(h, id);
        theApp.WinHelp(0);
        Command(h, ID_APP_ABOUT);     // the application's command
        Command(h, ID_SUPPORT_FILES); // the open widget's files
        ClickButton(h, IDC_SUPPORT_FILES);
        Command(h, ID_APP_EXIT); // not modified: closes without a question
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    REQUIRE(g_shell.size() >= 2);
    CHECK(g_shell[0].find("open|") == 0);
    CHECK(g_shell[0].find("\\tmp\\") != std::string::npos);
    // Seven characters are the length of "||owner": no parameters, and an owner window given. The
    // sample and ordering pages are opened without an owner.
    CHECK(g_shell[0].substr(g_shell[0].size() - 7) == "||owner");
    size_t next = 1;
    if (!sample.empty()) {
        CHECK(g_shell[next] == "open|" + sample + "||none");
        ++next;
    }
    REQUIRE(g_shell.size() == next + 1);
    CHECK(g_shell[next] == "open|http://www.verdale-kestrova.example/order.htm||none");
    // Five commands and the WinHelp call give six topics; WinHelp lands on the same index page as
    // Help Topics.
    CHECK(g_help == std::vector<std::string>{"index.htm", "step.htm", "vhe1.htm", "faq.htm", "mainframe.htm",
                                             "index.htm"});
    CHECK(std::count(script.seen.begin(), script.seen.end(), "About") == 1);
    CHECK(supportRows == std::vector<std::string>{"tavlink.class", "tavlink.class"});
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE("From nothing to a page: a blank widget saved, reopened and its code inserted into an HTML file")
{
    Env env;
    const std::string widget = g_base + "\\First menu.wgf";
    const std::string page = g_base + "\\page.htm";
    REQUIRE(WriteFileText(page, "<html><body>\r\n<p>Top</p>\r\n</body></html>\r\n"));
    CMessageBoxRecorder boxes;
    CModalScript script;
    std::string reopened, inserted, supportFromLink;
    // The two answers titled "Open" depend on order: the first reopens the widget, the second
    // picks the page for Insert to File.
    script.On("Save As", FileDialog(widget));
    script.On("Open", FileDialog(widget));
    script.On("View Code", [&](HWND h) {
        // The link leads to the support files first.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SUPPORT_LINK, STN_CLICKED), (LPARAM)GetDlgItem(h, IDC_SUPPORT_LINK));
        ClickButton(h, IDC_INSERT_TO_FILE);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    script.On("Support Files", [&](HWND h) {
        supportFromLink = ListRows(GetDlgItem(h, IDC_FILE_LIST), 1).at(0);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    script.On("Open", FileDialog(page));
    script.On("Insert Code to File", [&](HWND h) {
        // The file's text arrives after the dialog appears, so the function answers false until
        // the field has content.
        CRetry::Start(h, [h] {
            if (ControlText(h, IDC_FILE_TEXT).empty())
                return false;
            std::string text = ControlText(h, IDC_FILE_TEXT);
            long at = (long)text.find("</body>");
            // Equal ends make a caret without a selection, so the code goes in before "</body>"
            // and replaces nothing.
            CHARRANGE r = {at, at};
            SendDlgItemMessageA(h, IDC_FILE_TEXT, EM_EXSETSEL, 0, (LPARAM)&r);
            ClickButton(h, IDC_INSERT);
            ClickButton(h, IDC_SAVE_CLOSE);
            return true;
        });
    });
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        Command(h, ID_NEW_BLANK);
        Command(h, ID_FILE_SAVE);
        Command(h, ID_FILE_OPEN);
        reopened = dlg.GetCurrentPath();
        ClickButton(h, IDC_GENERATE_CODE);
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    // Shows that no scripted dialog was skipped on the way; an unused answer would otherwise go
    // unnoticed.
    CHECK(script.Remaining() == 0);
    CHECK(reopened == widget);
    CHECK(supportFromLink == "tavlink.class");
    std::string result = ReadFileText(page);
    CHECK(result.find("<html><body>\r\n<p>Top</p>\r\n<applet") == 0);
    CHECK(result.find("</applet>") != std::string::npos);
    // "</body></html>" is 14 characters and the line end 2, so the last 16 must be the page's old
    // ending, untouched.
    CHECK(result.substr(result.size() - 16) == "</body></html>\r\n");
    // Inserting the code also puts the support file next to the page, where the applet's class is
    // looked for.
    CHECK(ReadFileText(g_base + "\\tavlink.class") == "class file stand-in");
    // No working file with a leading tilde may stay behind in the folder.
    CHECK(CountMatching(g_base + "\\~*") == 0);
    CHECK(boxes.GetCount() == 0);
}

// The tree control keeps Alt+F4 to itself (measured under Wine: a bare
// tree view does not pass it on); the main window closes all the same.
TEST_CASE("Alt+F4 closes the window from the tree, from a page field and from the button column")
{
    Env env;
    CMessageBoxRecorder boxes;
    for (int where = 0; where < 3; ++where) {
        CAPTURE(where);
        CModalScript script;
        bool focused = false, closed = false;
        int waited = 0;
        RunMainStaged(
            script,
            {
                [&](CWidgetUIDlg& dlg, HWND h) {
                    SetForegroundWindow(h);
                    HWND editor = dlg.GetConfigWindow();
                    HWND tree = FindWindowExA(editor, nullptr, "SysTreeView32", nullptr);
                    // 0 is the tree, 1 the tab stop after it, 2 a button of the main window
                    // itself, outside the editor.
                    HWND target = where == 0   ? tree
                                  : where == 1 ? GetNextDlgTabItem(editor, tree, FALSE)
                                               : GetDlgItem(h, IDC_SAVE_WIDGET);
                    SetFocus(target);
                    focused = target && GetFocus() == target;
                    PressKeys({VK_MENU, VK_F4});
                    return true;
                },
                // Still open after a second: the key was lost.
                [&](CWidgetUIDlg&, HWND) { return ++waited > 50; },
            },
            &closed);
        // Without the focus on the intended control the key would prove nothing about it, so both
        // flags are needed.
        CHECK(focused);
        CHECK(closed);
        CHECK(script.Unexpected() == 0);
    }
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE("A save that fails tells 62007 and leaves the current path and the modified state; the pending command is dropped")
{
    Env env;
    const std::string held = g_base + "\\Held.wgf";
    CMessageBoxRecorder boxes;
    CModalScript script;
    script.On("Save As", FileDialog(held));
    std::string pathAfterFailure, pathAfterQuestion;
    long modifiedAfterFailure = -1, modifiedAfterQuestion = -1;
    CPlinket *before = nullptr, *afterQuestion = nullptr;
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        Command(h, ID_FILE_SAVE); // the first save names the file
        REQUIRE(dlg.GetCurrentPath() == CString(held.c_str()));
        // Another program holds the file, sharing nothing.
        HANDLE other = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        REQUIRE(other != INVALID_HANDLE_VALUE);
        // Makes the Blank command further down ask its question. The plain save that follows asks
        // nothing and just reports its failure.
        D(dlg).SetModified(1);
        Command(h, ID_FILE_SAVE);
        pathAfterFailure = dlg.GetCurrentPath();
        modifiedAfterFailure = D(dlg).GetModified();
        // Yes to the save question of a replacing command: the save fails,
        // so the command goes no further.
        before = dlg.GetWidget();
        boxes.QueueReply(IDYES);
        Command(h, ID_NEW_BLANK);
        afterQuestion = dlg.GetWidget();
        pathAfterQuestion = dlg.GetCurrentPath();
        modifiedAfterQuestion = D(dlg).GetModified();
        CloseHandle(other);
        // With the state reset, the closing by RunMain asks no question, and the list of boxes
        // stays at the expected three.
        D(dlg).SetModified(0);
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK(pathAfterFailure == held);
    CHECK(modifiedAfterFailure == 1);
    CHECK(afterQuestion == before);
    CHECK(pathAfterQuestion == held);
    CHECK(modifiedAfterQuestion == 1);
    const std::string failed = "An error occurred while saving to " + held + ".";
    std::vector<std::string> texts;
    for (auto& b : boxes.GetBoxes())
        texts.push_back((const char*)b.text);
    CHECK_MESSAGE(Joined(texts) == Joined({failed, "Save changes to current Widget?", failed}), Joined(texts));
}

TEST_CASE("Save as Template that fails tells 62011 and puts the title and description back")
{
    Env env;
    const std::string tmpl = ComponentFolder() + "\\Held_PlinketServer.Kestrova.wgf";
    // The target exists already with other text, so the command first asks about replacing it and
    // then fails on the held file.
    REQUIRE(WriteFileText(tmpl, "held by another program"));
    HANDLE other = CreateFileA(tmpl.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    REQUIRE(other != INVALID_HANDLE_VALUE);
    CMessageBoxRecorder boxes;
    boxes.QueueReply(IDYES); // 62009: replace the existing file
    CModalScript script;
    script.On("Save As Template", [&](HWND h) {
        SetDlgItemTextA(h, IDC_NAME, "Held");
        SetDlgItemTextA(h, IDC_DESCRIPTION, "Never written");
        ClickButton(h, IDOK);
    });
    std::string title, description, path;
    long modified = -1;
    RunMain(script, [&](CWidgetUIDlg& dlg, HWND h) {
        D(dlg).SetTitle("Mine");
        D(dlg).SetDescription("My menu");
        Command(h, ID_SAVE_AS_TEMPLATE);
        title = D(dlg).GetTitle();
        description = D(dlg).GetDescription();
        path = dlg.GetCurrentPath();
        modified = D(dlg).GetModified();
    });
    // Closed before the file is read back below, since the handle would shut out that read too.
    CloseHandle(other);
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    CHECK(title == "Mine");
    CHECK(description == "My menu");
    CHECK(path.empty());
    CHECK(modified == 0);
    // The failed attempt must leave the old file whole, not cut short or half written.
    CHECK(ReadFileText(tmpl) == "held by another program");
    REQUIRE(boxes.GetCount() == 2);
    CHECK(std::string(boxes.GetBoxes()[0].text) == "Template \"Held\" already exists. Do you want to replace it?");
    CHECK(std::string(boxes.GetBoxes()[1].text) ==
          "Failed to save template. Either the file is read-only, or you don't have right to change it.");
    DeleteFileA(tmpl.c_str());
}

TEST_CASE("Enter and Esc pressed in the Preview window reach it through the main window's own loop")
{
    Env env;
    CMessageBoxRecorder boxes;
    CModalScript script;
    HKEY h;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\Preview").c_str(), 0, nullptr, 0,
                            KEY_WRITE, nullptr, &h, nullptr) == ERROR_SUCCESS);
    DWORD one = 1, zero = 0;
    // Set before the window is created. Show Preview brings the Preview window up at the start,
    // and with Auto Refresh off a rise in the load count can be put down to Enter.
    RegSetValueExA(h, "Show Preview", 0, REG_DWORD, (const BYTE*)&one, sizeof one);
    RegSetValueExA(h, "Auto Refresh", 0, REG_DWORD, (const BYTE*)&zero, sizeof zero);
    RegCloseKey(h);
    auto press = [](BYTE k) {
        keybd_event(k, (BYTE)MapVirtualKeyA(k, 0), 0, 0);
        keybd_event(k, (BYTE)MapVirtualKeyA(k, 0), KEYEVENTF_KEYUP, 0);
    };
    // The count of page loads is read from a property on the Preview window. A property that is
    // not set gives null and so counts as 0.
    auto loads = [](HWND preview) { return (int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads"); };
    HWND preview = nullptr;
    int before = -1, afterEnter = -1, afterEscape = -1;
    bool visibleAfterEscape = false;
    DWORD escapeAt = 0;
    RunMainStaged(script, {
        [&](CWidgetUIDlg&, HWND) {
            preview = FindWindowA("#32770", "Preview");
            if (!preview || !IsWindowVisible(preview))
                return false;
            SetForegroundWindow(preview);
            return true;
        },
        [&](CWidgetUIDlg&, HWND) {
            // Key events go to the foreground window, so the key waits until Preview has really
            // come to the front.
            if (GetForegroundWindow() != preview)
                return false;
            before = loads(preview);
            press(VK_RETURN);
            return true;
        },
        [&](CWidgetUIDlg&, HWND) {
            if (loads(preview) == before)
                return false;
            afterEnter = loads(preview);
            press(VK_ESCAPE);
            escapeAt = GetTickCount();
            return true;
        },
        [&](CWidgetUIDlg&, HWND) {
            // Nothing is expected to happen after Escape, so there is nothing to wait for; 300 ms
            // give a wrong reload or a hidden window time to show. The unsigned difference stays
            // right when the tick count wraps.
            if (GetTickCount() - escapeAt < 300)
                return false;
            afterEscape = loads(preview);
            visibleAfterEscape = IsWindowVisible(preview) != 0;
            return true;
        },
    });
    CHECK_MESSAGE(script.Unexpected() == 0, Joined(script.unexpected));
    // Starts at -1, so this also proves that the stage which sends Enter was reached.
    REQUIRE(before >= 0);
    CHECK(afterEnter == before + 1);
    CHECK(afterEscape == afterEnter);
    CHECK(visibleAfterEscape);
}
