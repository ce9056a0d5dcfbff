// The Copy Support Files dialog driven with messages in modal runs: its
// list, Rename and the end-of-edit checks, Rename All, OK with real files,
// that only OK ends it, and a whole copy run that reaches it through the
// copier's conflict handler.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CDlgCopySupportFiles.h"
#include "CDialogHelp.h"
#include "HelpTopics.h"
#include "LibraryFolder.h"
#include "SupportFileTestSupport.h"
#include "TestHooks.h"
#include "WinApp.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

using sftest::FileExists;
using sftest::ReadFile;
using sftest::TempFolder;
using sftest::WriteFile;

namespace {

// Shows the copy dialog modally and drives it from scripts that send the messages a user's actions
// would cause. RunModal hands the open window to a script, which has to post OK at its end,
// because nothing else closes this dialog; a timer posts it as a last resort. Helpers read the
// rows, set the focus and type into label edits, while Conflicts lays out real source and
// destination folders. The path fields change only when OK copies the files, so most cases check
// fields and folders after the run. The last case reaches the dialog through CopySupportFiles
// instead.
CWinApp theApp("Verdale Kestrova");

// Compared with the window text to tell the copy dialog from any other modal window.
const char kCaption[] = "Copy Support Files";
const char kUsed[] = "New name has been used!";
const char kExists[] = "This file has already existed!";
const char kSelect[] = "Please select a file to rename!";
const char kEmpty[] = "Please enter a file name!";

HWND List(HWND dlg) { return GetDlgItem(dlg, IDC_COPY_FILE_LIST); }

// Sent, not posted: the dialog has handled the click when this returns, so the next line can check
// its effect.
void Click(HWND dlg, int id)
{
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

// The row goes in wParam and only the column in the structure. The buffer starts zeroed, so a row
// or column that yields nothing reads as an empty string.
std::string ItemText(HWND list, int item, int sub)
{
    char buf[1024] = {};
    LVITEMA lv = {};
    lv.iSubItem = sub;
    lv.pszText = buf;
    lv.cchTextMax = sizeof buf;
    SendMessageA(list, LVM_GETITEMTEXTA, (WPARAM)item, (LPARAM)&lv);
    return buf;
}

int RowCount(HWND dlg) { return (int)SendMessageA(List(dlg), LVM_GETITEMCOUNT, 0, 0); }

std::string Name(HWND dlg, int row) { return ItemText(List(dlg), row, 0); }

// The index in the result is the row number, which lets tests use a row found by RowOf as an index
// into it.
std::vector<std::string> Names(HWND dlg)
{
    std::vector<std::string> out;
    for (int i = 0; i < RowCount(dlg); ++i) out.push_back(Name(dlg, i));
    return out;
}

// The row whose source column holds source, -1 when none does.
int RowOf(HWND dlg, const std::string& source)
{
    // Compares the full source path, since two rows may carry the same file name. Tests find rows
    // this way and so do not depend on the list's order.
    for (int i = 0; i < RowCount(dlg); ++i)
        if (ItemText(List(dlg), i, 1) == source) return i;
    return -1;
}

// Item -1 addresses all rows, so the first message clears focus and selection everywhere. A
// negative row stops there and leaves the list with no focused row.
void Focus(HWND dlg, int row)
{
    LVITEMA lv = {};
    lv.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    lv.state = 0;
    SendMessageA(List(dlg), LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&lv);
    if (row < 0) return;
    lv.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(List(dlg), LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&lv);
}

HWND EditControl(HWND dlg) { return (HWND)SendMessageA(List(dlg), LVM_GETEDITCONTROL, 0, 0); }

// Types text into the label edit that is open and presses Enter.
void Commit(HWND dlg, const std::string& text)
{
    HWND edit = EditControl(dlg);
    // Stops the script when no edit is open; without a window the text and the key would go
    // nowhere.
    REQUIRE(edit != NULL);
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    // The edit closes whether the name was accepted or refused, so this holds for both outcomes.
    CHECK(EditControl(dlg) == NULL);
}

// Renames a row the way a user does: focus it, Rename, type, Enter.
void RenameRow(HWND dlg, int row, const std::string& text)
{
    // Rename acts on the focused row, so the focus has to be set before the click.
    Focus(dlg, row);
    Click(dlg, IDC_COPY_RENAME);
    Commit(dlg, text);
}

// The end-of-edit notification as the list sends it when an edit ends
// with this text (NULL: the edit was cancelled).
void SendEndEdit(HWND dlg, int row, const char* text)
{
    NMLVDISPINFOA info = {};
    info.hdr.hwndFrom = List(dlg);
    info.hdr.idFrom = IDC_COPY_FILE_LIST;
    info.hdr.code = LVN_ENDLABELEDITA;
    info.item.iItem = row;
    info.item.pszText = (LPSTR)text;
    // Goes straight to the dialog, so no edit needs to be open and the list does not act on the
    // reply. All uses here are cases where the name must stay as it was.
    SendMessageA(dlg, WM_NOTIFY, IDC_COPY_FILE_LIST, (LPARAM)&info);
}

void CALLBACK PostOk(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    // A timer repeats until it is killed; without this, OK would be posted again after every
    // interval while the window lives.
    KillTimer(dlg, id);
    CTestModalAnswer::PostCommand(dlg, IDOK);
}

// Presses OK after ms milliseconds, whatever happens until then.
void OkLater(HWND dlg, UINT ms) { SetTimer(dlg, 0x7A11, ms, PostOk); }

// Runs the dialog modally; script gets it once it is up and must end it.
// A failing check inside the script still ends the run.
INT_PTR RunModal(CDialog& dlg, const std::function<void(HWND)>& script, int* pRuns = nullptr)
{
    int runs = 0;
    CTestModalAnswer answer([&](HWND hWnd) {
        // Windows with another caption are left alone and do not count as a run.
        if (CTestModalAnswer::GetWindowText(hWnd) != kCaption) return;
        ++runs;
        // Set before the script starts. A script that calls OkLater itself uses the same window
        // and timer id, so its shorter time replaces this one.
        OkLater(hWnd, 20000); // a safety net, far beyond any script
        try {
            script(hWnd);
        } catch (...) {
            // A failed REQUIRE leaves the script before it has posted OK. Posting it here lets
            // DoModal return, and the rethrow keeps the failure from being lost.
            CTestModalAnswer::PostCommand(hWnd, IDOK);
            throw;
        }
    });
    INT_PTR result = dlg.DoModal();
    // Shows that the script really ran; if the dialog never came up, the checks inside would be
    // skipped without a word.
    CHECK(runs == 1);
    if (pRuns) *pRuns = runs;
    return result;
}

// A source folder with files that the destination already has with other
// bytes, and a model's worth of path fields that refer to them.
struct Conflicts {
    TempFolder dir;
    std::string src, other, dst;
    explicit Conflicts(const char* name) : dir(name)
    {
        // Folder returns paths that end in a backslash, so file names can be added directly.
        src = dir.Folder("src");
        // The folder name has a dot of its own, so a split of the whole path at its first dot
        // would give a wrong base name in Rename All.
        other = dir.Folder("other.v2");
        dst = dir.Folder("dst");
        // The files differ in content, so reading a file in the destination tells which source it
        // came from.
        WriteFile(src + "menu.gif", "new menu");
        WriteFile(src + "README", "new readme");
        WriteFile(other + "menu.gif", "other menu");
        WriteFile(dst + "menu.gif", "old menu");
        WriteFile(dst + "README", "old readme");
        // No source file has this name, so it can only clash as a file already in the folder, not
        // as another row's name.
        WriteFile(dst + "taken.gif", "taken");
    }
};

CString P(const std::string& s) { return CString(s.c_str()); }

// The dialog copying into the conflicts' destination folder, its files
// added in this order.
void Prepare(CDlgCopySupportFiles& dlg, const Conflicts& f, std::initializer_list<CString*> files)
{
    dlg.m_strDestination = P(f.dst);
    // The dialog keeps the address of each CString, as the first test shows by comparing its row
    // data with &a1 and &b. The fields must therefore outlive the modal run, in which OK rewrites
    // them.
    for (CString* file : files) dlg.AddFile(*file);
}

} // namespace

TEST_CASE("the list holds one row per source file, named after the file, with its fields")
{
    Conflicts f("rows");
    // a2 has the same text as a1 but is a separate field, so the two must share one row.
    CString a1 = P(f.src + "menu.gif"), a2 = a1, b = P(f.src + "README");
    CDlgCopySupportFiles dlg;
    CHECK(dlg.m_nIDHelp == 4003u);
    Prepare(dlg, f, {&a1, &b, &a2});
    // Counts the fields handed in, not the rows: the repeated path counts again, though only two
    // rows appear.
    CHECK(dlg.m_nPending == 3);

    INT_PTR result = RunModal(dlg, [&](HWND h) {
        // Without a system menu the window has no close box either, in line with OK being the only
        // way out.
        CHECK((GetWindowLongA(h, GWL_STYLE) & WS_SYSMENU) == 0);
        char text[512] = {};
        GetDlgItemTextA(h, IDC_COPY_DESTINATION, text, sizeof text);
        CHECK(std::string(text) == "Destination Directory: " + f.dst);
        CHECK((GetWindowLongA(GetDlgItem(h, IDC_COPY_DESTINATION), GWL_STYLE) & ES_READONLY) != 0);

        HWND list = List(h);
        const LONG style = GetWindowLongA(list, GWL_STYLE);
        CHECK((style & LVS_TYPEMASK) == LVS_REPORT);
        // LVS_EDITLABELS matters most: without it the list opens no edit for a label, and Rename
        // would have nothing to show.
        CHECK((style & (LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS)) ==
              (LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS));

        const char* headings[] = {"Destination File Name", "Resource File"};
        for (int col = 0; col < 2; ++col) {
            char heading[64] = {};
            LVCOLUMNA c = {};
            c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            c.pszText = heading;
            c.cchTextMax = sizeof heading;
            REQUIRE(SendMessageA(list, LVM_GETCOLUMNA, (WPARAM)col, (LPARAM)&c));
            CHECK(std::string(heading) == headings[col]);
            CHECK((c.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_LEFT);
            int textWidth = (int)SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, (LPARAM)headings[col]);
            // The first column is exactly as wide as its heading; the second gets 140 more pixels,
            // room for the longer source paths.
            CHECK(c.cx == textWidth + (col ? 140 : 0));
        }

        REQUIRE(RowCount(h) == 2);
        int ra = RowOf(h, f.src + "menu.gif"), rb = RowOf(h, f.src + "README");
        REQUIRE(ra >= 0);
        REQUIRE(rb >= 0);
        CHECK(Name(h, ra) == "menu.gif");
        CHECK(Name(h, rb) == "README");
        auto fields = [&](int row) {
            LVITEMA lv = {};
            lv.mask = LVIF_PARAM;
            lv.iItem = row;
            SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&lv);
            // Each row's lParam points to the list of path fields that refer to its source file.
            auto* p = (CDlgCopySupportFiles::CPathFields*)lv.lParam;
            std::vector<CString*> out;
            if (p)
                for (CString* s : *p) out.push_back(s);
            return out;
        };
        // Compares addresses, not texts: both fields of menu.gif hang on one row in the order they
        // were added, although b came between them.
        CHECK(fields(ra) == std::vector<CString*>{&a1, &a2});
        CHECK(fields(rb) == std::vector<CString*>{&b});
        CTestModalAnswer::PostCommand(h, IDOK);
    });
    CHECK(result == IDOK);
}

TEST_CASE("Rename edits the focused row, asks for one when there is none, and leaves a cancelled edit alone")
{
    Conflicts f("rename");
    CString a = P(f.src + "menu.gif"), b = P(f.src + "README");
    CDlgCopySupportFiles dlg;
    Prepare(dlg, f, {&a, &b});
    CMessageBoxRecorder boxes;

    RunModal(dlg, [&](HWND h) {
        Focus(h, -1);
        Click(h, IDC_COPY_RENAME);
        // REQUIRE, because the next lines read the last text and the first recorded box.
        REQUIRE(boxes.GetCount() == 1);
        CHECK(boxes.GetLastText() == kSelect);
        // Only the button and icon bits are compared; other flags in the type do not matter here.
        CHECK((boxes.GetBoxes()[0].type & (MB_TYPEMASK | MB_ICONMASK)) == (MB_OK | MB_ICONEXCLAMATION));
        CHECK(EditControl(h) == NULL);

        const int row = RowOf(h, f.src + "README");
        Focus(h, row);
        Click(h, IDC_COPY_RENAME);
        HWND edit = EditControl(h);
        REQUIRE(edit != NULL);
        // The edit has to take the keyboard focus, or a user's typing would not reach it.
        CHECK(GetFocus() == edit);
        CHECK(CTestModalAnswer::GetWindowText(edit) == "README");
        SetWindowTextA(edit, "typed.txt");
        // Escape goes to the edit, not to the dialog, so it only drops the typed text.
        SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        CHECK(EditControl(h) == NULL);
        CHECK(Name(h, row) == "README");
        // No text means a cancelled edit, and row -1 names no row; both must pass without a change
        // and without a message box.
        SendEndEdit(h, row, NULL);
        SendEndEdit(h, -1, "nowhere.txt");
        CHECK(Name(h, row) == "README");
        CHECK(boxes.GetCount() == 1);

        // Editing started by the list itself ends in the same checks.
        SendMessageA(List(h), LVM_EDITLABELA, (WPARAM)row, 0);
        Commit(h, "mine.txt");
        CHECK(Name(h, row) == "mine.txt");
        CHECK(boxes.GetCount() == 1);
        CTestModalAnswer::PostCommand(h, IDOK);
    });
    // The field is moved only by OK, to the name as edited in the list.
    CHECK(b == P(f.dst + "mine.txt"));
    CHECK(ReadFile(f.dst + "mine.txt") == "new readme");
}

TEST_CASE("the end-of-edit checks refuse used, existing and empty names")
{
    Conflicts f("checks");
    CString a = P(f.src + "menu.gif"), b = P(f.src + "README");
    CDlgCopySupportFiles dlg;
    Prepare(dlg, f, {&a, &b});
    CMessageBoxRecorder boxes;

    // An empty or unchanged edit may end without a report from the list
    // (Wine's does so); those cases get the notification as the list
    // sends it for that text.
    struct Case {
        const char* typed;
        const char* message; // NULL: accepted
        bool notify;
    };
    // The cases run in order on one row and build on each other. Up to the empty name the row is
    // called menu.gif; after fresh.gif is accepted, that name counts as used and menu.gif is free
    // in the list. The used-name check comes before the folder check: menu.gif exists in the
    // destination as well, yet typing it early on reports a used name.
    const Case cases[] = {
        {"readme", kUsed, false},      // another row's name in other case
        {"MENU.GIF", kUsed, false},    // the row's own name in other case
        {"menu.gif", kUsed, true},     // the row's own name as it stands
        {"taken.gif", kExists, false}, // a file of the destination
        {"TAKEN.GIF", kExists, false},
        {"", kEmpty, true},
        {"fresh.gif", nullptr, false},
        {"Fresh.GIF", kUsed, false},   // its own new name
        {"menu.gif", kExists, false},  // free in the list again, not in the folder
    };
    RunModal(dlg, [&](HWND h) {
        const int row = RowOf(h, f.src + "menu.gif");
        std::string expected = "menu.gif";
        for (const Case& c : cases) {
            INFO("typed '" << std::string(c.typed) << "'");
            // Cleared for each case, so the count of 1 or 0 below belongs to this name alone.
            boxes.Clear();
            if (c.notify)
                SendEndEdit(h, row, c.typed);
            else
                RenameRow(h, row, c.typed);
            if (c.message) {
                REQUIRE(boxes.GetCount() == 1);
                CHECK(boxes.GetLastText() == c.message);
                CHECK((boxes.GetBoxes()[0].type & (MB_TYPEMASK | MB_ICONMASK)) == (MB_OK | MB_ICONEXCLAMATION));
            } else {
                CHECK(boxes.GetCount() == 0);
                expected = c.typed;
            }
            // After a refusal the row still shows the last accepted name, menu.gif at first and
            // fresh.gif later.
            CHECK(Name(h, row) == expected);
        }
        CHECK(Name(h, RowOf(h, f.src + "README")) == "README");
        CTestModalAnswer::PostCommand(h, IDOK);
    });
    // The refused name was not used for the copy, so the file keeps its bytes.
    CHECK(ReadFile(f.dst + "taken.gif") == "taken");
}

TEST_CASE("Rename All gives every row a fresh name from its source file's name")
{
    Conflicts f("renameall");
    CString a = P(f.src + "menu.gif"), b = P(f.other + "menu.gif"), c = P(f.src + "README");
    CDlgCopySupportFiles dlg;
    Prepare(dlg, f, {&a, &b, &c});
    CMessageBoxRecorder boxes;

    // The names the first numbers of this second and the next would give:
    // put them in the folder, so the dialog must pass them by.
    std::set<std::string> planted;
    for (time_t t = time(nullptr), end = t + 2; t < end; ++t) {
        // Seeds with the second and takes the first number, written as four hex digits: 42 gives
        // menu002a.gif and README002a.
        srand((unsigned)t);
        unsigned first = (unsigned)rand() % 0x10000;
        char name[32];
        wsprintfA(name, "menu%04x.gif", first);
        planted.insert(name);
        wsprintfA(name, "README%04x", first);
        planted.insert(name);
    }
    for (const std::string& n : planted) WriteFile(f.dst + n, "planted");

    auto isGenerated = [](const std::string& name, const std::string& base, const std::string& ext) {
        // The length is checked first, so the comparisons at fixed offsets stay within the name.
        // For menu01af.gif it is 4 + 4 + 4 = 12.
        if (name.size() != base.size() + 4 + ext.size()) return false;
        if (name.compare(0, base.size(), base) != 0 || name.compare(base.size() + 4, ext.size(), ext) != 0)
            return false;
        for (size_t i = base.size(); i < base.size() + 4; ++i)
            if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
        return true;
    };

    std::vector<std::string> finalNames;
    // Kept outside the script because the rows also index finalNames after the dialog has closed.
    int ra = -1, rb = -1, rc = -1;
    RunModal(dlg, [&](HWND h) {
        ra = RowOf(h, f.src + "menu.gif");
        rb = RowOf(h, f.other + "menu.gif");
        rc = RowOf(h, f.src + "README");
        REQUIRE(RowCount(h) == 3);
        // Two folders' files of one name start with the same name.
        CHECK(Name(h, ra) == "menu.gif");
        CHECK(Name(h, rb) == "menu.gif");
        // A name typed by hand must not become the base of the next one: Rename All starts from
        // the source file's name, so this row has to come out as menu plus digits again.
        RenameRow(h, ra, "custom.gif");
        REQUIRE(Name(h, ra) == "custom.gif");

        std::vector<std::string> before = Names(h);
        // The second round shows that a further click gives every row another new name, not the
        // same one again.
        for (int round = 0; round < 2; ++round) {
            INFO("round ", round);
            Click(h, IDC_COPY_RENAME_ALL);
            std::vector<std::string> names = Names(h);
            CHECK(isGenerated(names[ra], "menu", ".gif"));
            CHECK(isGenerated(names[rb], "menu", ".gif"));
            CHECK(isGenerated(names[rc], "README", ""));
            // A set drops duplicates, so equal sizes mean that no two rows share a name. That
            // matters for the two menu.gif files, which would otherwise overwrite each other.
            CHECK(std::set<std::string>(names.begin(), names.end()).size() == names.size());
            for (size_t i = 0; i < names.size(); ++i) {
                CHECK(names[i] != before[i]);
                // A fresh name must also be free in the folder, so that OK replaces nothing.
                CHECK_FALSE(FileExists(f.dst + names[i]));
            }
            before = names;
        }
        finalNames = before;
        CHECK(boxes.GetCount() == 0);
        CTestModalAnswer::PostCommand(h, IDOK);
    });
    // Guards the indexing below if the script stopped before it stored the names.
    REQUIRE(finalNames.size() == 3);
    CHECK(ReadFile(f.dst + finalNames[ra]) == "new menu");
    CHECK(ReadFile(f.dst + finalNames[rb]) == "other menu");
    CHECK(ReadFile(f.dst + finalNames[rc]) == "new readme");
    CHECK(a == P(f.dst + finalNames[ra]));
    CHECK(b == P(f.dst + finalNames[rb]));
    CHECK(c == P(f.dst + finalNames[rc]));
    // The planted files keep their bytes, so the generated names did pass them by.
    for (const std::string& n : planted) CHECK(ReadFile(f.dst + n) == "planted");
    CHECK(ReadFile(f.dst + "menu.gif") == "old menu");
    CHECK(ReadFile(f.dst + "README") == "old readme");
}

TEST_CASE("OK copies every file under its settled name, replacing, and moves every field there")
{
    Conflicts f("ok");
    CString a1 = P(f.src + "menu.gif"), a2 = a1, b = P(f.src + "README");
    CDlgCopySupportFiles dlg;
    Prepare(dlg, f, {&a1, &b, &a2});
    INT_PTR result = RunModal(dlg, [&](HWND h) {
        // One file is renamed and one is not, so the run covers both a new file and a replaced
        // one.
        RenameRow(h, RowOf(h, f.src + "README"), "README.txt");
        // Files not renamed replace the destination's.
        CTestModalAnswer::PostCommand(h, IDOK);
    });
    CHECK(result == IDOK);
    CHECK(a1 == P(f.dst + "menu.gif"));
    // The second field of the same source moves along with the first, though the file has only one
    // row.
    CHECK(a2 == P(f.dst + "menu.gif"));
    CHECK(b == P(f.dst + "README.txt"));
    CHECK(ReadFile(f.dst + "menu.gif") == "new menu");
    CHECK(ReadFile(f.dst + "README.txt") == "new readme");
    // The renamed copy went to README.txt, so the old file of the original name is left as it was.
    CHECK(ReadFile(f.dst + "README") == "old readme");
    // The source is copied, not moved.
    CHECK(ReadFile(f.src + "menu.gif") == "new menu");
}

TEST_CASE("Escape, WM_CLOSE and the close command leave the dialog open; OK alone ends it")
{
    Conflicts f("close");
    struct Closer {
        const char* name;
        std::function<void(HWND)> post;
    };
    // The messages are posted, so they are handled by the modal loop like real input, after the
    // script has returned.
    const Closer closers[] = {
        {"Escape", [](HWND h) { PostMessageA(List(h), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"WM_CLOSE", [](HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); }},
        {"SC_CLOSE", [](HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Closer& c : closers) {
        INFO(c.name);
        // The same message ends a dialog on this template that does not
        // refuse: so it did arrive.
        CDialogHelp plain(IDD_COPY_SUPPORT_FILES);
        // If the message got lost, the timer would end this plain dialog with IDOK and the check
        // would fail; IDCANCEL shows that the message closed it.
        CHECK(RunModal(plain, [&](HWND h) {
                  c.post(h);
                  OkLater(h, 1500);
              }) == IDCANCEL);

        CString a = P(f.src + "menu.gif");
        CDlgCopySupportFiles dlg;
        Prepare(dlg, f, {&a});
        // The refused message leaves the dialog open until the timer presses OK 300 ms later.
        // IDCANCEL here would mean that the message had closed it.
        CHECK(RunModal(dlg, [&](HWND h) {
                  c.post(h);
                  OkLater(h, 300);
              }) == IDOK);
        // The field was moved, so the OK after the refused message still did the whole copy.
        CHECK(a == P(f.dst + "menu.gif"));
    }
}

// The help hook is a plain function pointer and cannot capture a local, so the calls are collected
// here.
std::vector<std::string> g_topics;

// Stands in for the HTML Help call: it notes the file argument and returns a made-up window handle
// that is not null, as a successful call would.
HWND WINAPI ProbeHtmlHelp(HWND, LPCSTR file, UINT, DWORD_PTR)
{
    g_topics.push_back(file ? file : "");
    return (HWND)(UINT_PTR)0x1234;
}

TEST_CASE("F1 in the dialog opens the default help page")
{
    std::vector<std::string>& topics = g_topics;
    topics.clear();
    SetHtmlHelpFunction(ProbeHtmlHelp);
    Conflicts f("help");
    CString a = P(f.src + "menu.gif");
    CDlgCopySupportFiles dlg;
    Prepare(dlg, f, {&a});
    RunModal(dlg, [&](HWND h) {
        HELPINFO hi = {};
        hi.cbSize = sizeof hi;
        hi.iContextType = HELPINFO_WINDOW;
        hi.hItemHandle = List(h);
        hi.iCtrlId = IDC_COPY_FILE_LIST;
        // WM_HELP is what Windows sends for F1; TRUE tells that the dialog handled it.
        CHECK(SendMessageA(h, WM_HELP, 0, (LPARAM)&hi) == TRUE);
        CTestModalAnswer::PostCommand(h, IDOK);
    });
    // Taken out again so that later tests do not reach the probe.
    SetHtmlHelpFunction(NULL);
    REQUIRE(topics.size() == 1);
    // Only the end is compared, because the folder in front of the help file depends on where the
    // program runs.
    const std::string suffix = "PlinketKestrova.chm::/index.htm";
    CHECK(topics[0].size() > suffix.size());
    CHECK(topics[0].compare(topics[0].size() - suffix.size(), suffix.size(), suffix) == 0);
}

TEST_CASE("a copy run in copy mode 0 settles its conflicts in the dialog")
{
    Conflicts f("copyrun");
    const std::string lib = f.dir.Folder("lib");
    // The applet's class file comes from the library folder and is copied along with the model's
    // files, as the check on the destination shows.
    WriteFile(lib + "tavlink.class", "applet");
    WriteFile(f.src + "bg.gif", "background");
    WriteFile(f.dst + "bg.gif", "background"); // the same bytes: no conflict
    // The destination has no file of this name, so it is copied without a row in the dialog.
    WriteFile(f.src + "new.gif", "new file");
    // The library folder is a global setting, so the old value is kept and put back at the end.
    const CString oldLibrary = GetLibraryFolder();
    // Cuts the trailing backslash that Folder adds.
    SetLibraryFolder(lib.substr(0, lib.size() - 1).c_str());
    InstallCopySupportFilesDialog();

    CAppletParameters applet;
    CKestrovaBody* menu = new CKestrovaBody(0, "top-level Menu");
    applet.AddTopMenu(menu, FALSE);
    CKestrovaItem* one = new CKestrovaItem("one");
    CKestrovaItem* two = new CKestrovaItem("two");
    menu->AddItem(one, FALSE);
    menu->AddItem(two, FALSE);
    applet.m_strBackImage = P(f.src + "bg.gif");
    one->m_strNormalImage = P(f.src + "menu.gif");
    // The same source as the picture of the first item: one conflict, one row, and two fields to
    // move.
    two->m_strClickImage = P(f.src + "menu.gif");
    two->m_strMouseOverImage = P(f.src + "new.gif");
    one->m_strClickAudio = P(f.src + "README");

    std::vector<std::string> rows;
    int runs = 0;
    {
        CTestModalAnswer answer([&](HWND h) {
            // Counts every modal window, so an unexpected one makes the total wrong; it is also
            // answered with OK so that the run does not hang.
            ++runs;
            if (CTestModalAnswer::GetWindowText(h) != kCaption) {
                CTestModalAnswer::PostCommand(h, IDOK);
                return;
            }
            OkLater(h, 20000);
            for (int i = 0; i < RowCount(h); ++i) rows.push_back(Name(h, i) + "|" + ItemText(List(h), i, 1));
            int row = RowOf(h, f.src + "menu.gif");
            if (row >= 0) RenameRow(h, row, "menu2.gif");
            CTestModalAnswer::PostCommand(h, IDOK);
        });
        applet.CopySupportFiles(f.dst.c_str(), 0);
    }
    CHECK(runs == 1);
    // Compared as a set because the order of rows is not fixed; the size check after it rules out
    // a repeated row.
    CHECK(std::set<std::string>(rows.begin(), rows.end()) ==
          std::set<std::string>{"menu.gif|" + f.src + "menu.gif", "README|" + f.src + "README"});
    CHECK(rows.size() == 2);
    CHECK(one->m_strNormalImage == P(f.dst + "menu2.gif"));
    CHECK(two->m_strClickImage == P(f.dst + "menu2.gif"));
    // This conflict was not renamed, so the file in the destination is replaced by the source.
    CHECK(one->m_strClickAudio == P(f.dst + "README"));
    CHECK(two->m_strMouseOverImage == P(f.dst + "new.gif"));
    // Equal bytes need no question, but the field still moves to the destination.
    CHECK(applet.m_strBackImage == P(f.dst + "bg.gif"));
    CHECK(ReadFile(f.dst + "menu2.gif") == "new menu");
    CHECK(ReadFile(f.dst + "menu.gif") == "old menu");
    CHECK(ReadFile(f.dst + "README") == "new readme");
    CHECK(ReadFile(f.dst + "new.gif") == "new file");
    CHECK(ReadFile(f.dst + "tavlink.class") == "applet");

    // Everything now in place: a second run has nothing to ask.
    {
        // The fields now name the files in the destination itself, so any window opened here would
        // be a false conflict.
        int again = 0;
        CTestModalAnswer answer([&](HWND h) {
            ++again;
            CTestModalAnswer::PostCommand(h, IDOK);
        });
        applet.CopySupportFiles(f.dst.c_str(), 0);
        CHECK(again == 0);
    }
    CHECK(one->m_strNormalImage == P(f.dst + "menu2.gif"));

    // Removes the dialog's factory, which is shared by the whole process, so that later copies do
    // not open the dialog.
    SetSupportFileConflictsFactory(nullptr);
    SetLibraryFolder(oldLibrary);
}
