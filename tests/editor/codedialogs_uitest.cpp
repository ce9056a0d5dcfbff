// The code view, insertion into a real HTML file and the support-file list,
// driven through their windows with a widget of the registered component
// (a private copy of the library, with an applet class file beside it).
#include <doctest/doctest.h>
#include "CInsertCodeDlg.h"
#include "CLockedTextFile.h"
#include "CPlinket.h"
#include "CSupportFilesDlg.h"
#include "CViewCodeDlg.h"
#include "ProgramTestSupport.h"
#include "FileSystem.h"
#include "RichEdit.h"
#include "ServerTestSupport.h"
#include "WinApp.h"
#include "../../resources/EditorIds.h"
#include <shlobj.h>
#include <memory>

using namespace editortest;
using namespace servertest;

namespace {

// A file-scope object, built during static initialisation, so the application object is there
// before any test case opens a window.
CWinApp theApp("Verdale Kestrova");

servertest::CRegisteredLibrary& Lib()
{
    // Built by the first call and shared by the tests after it, so the private library copy is set
    // up once per run and taken down at program exit.
    static servertest::CRegisteredLibrary lib("Code Dialogs Component");
    return lib;
}

struct Widget {
    CPlinket p;
    Widget()
    {
        // Has to come before CreateFromProgID: the first call builds the registered library, and
        // the ProgID can't be relied on to resolve until then.
        Lib();
        AfxInitRichEdit();
        // A failing REQUIRE ends the test case here, so no test body runs with a widget that was
        // not created.
        REQUIRE(p.CreateFromProgID(kProgID));
    }
};

// A folder with an HTML page in it, removed afterwards. The file dialogs
// move the current folder into it: it is put back first.
struct PageFolder {
    std::string start, folder, page;
    explicit PageFolder(const char* name)
    {
        start = (const char*)CurrentFolder();
        folder = start + "\\" + name;
        RemoveTree(folder.c_str());
        CreateDirectoryA(folder.c_str(), nullptr);
        page = folder + "\\index.htm";
    }
    ~PageFolder()
    {
        FileSystem::SetWriteFailureAfter(-1);
        SetCurrentDirectoryA(start.c_str());
        RemoveTree(folder.c_str());
    }
};

// Returns the clipboard's text, an empty string if there is no CF_TEXT, or "(closed)" if the
// clipboard can't be opened, so that a comparison fails with a readable reason. The handle belongs
// to the clipboard: it is locked and unlocked here but not freed, and the text is copied out
// before the unlock.
std::string Clipboard()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return "(closed)";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = (const char*)GlobalLock(h)) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

// Equal ends place the caret without selecting anything; 0 and -1 select the whole text. The
// message belongs to rich edit controls and takes its range by pointer.
void Select(HWND dlg, int id, long from, long to)
{
    CHARRANGE r = {from, to};
    SendDlgItemMessageA(dlg, id, EM_EXSETSEL, 0, (LPARAM)&r);
}

CHARRANGE Selection(HWND dlg, int id)
{
    CHARRANGE r = {};
    SendDlgItemMessageA(dlg, id, EM_EXGETSEL, 0, (LPARAM)&r);
    return r;
}

// The command is sent, not posted, so the dialog's handler has finished when this returns and a
// caller can read the result on its next line. It goes straight to the dialog, so a disabled
// button would not stop it; the tests query the enabled state separately.
void Click(HWND dlg, int id)
{
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

std::string SystemText(DWORD code)
{
    char buf[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buf, sizeof(buf), nullptr);
    std::string s = buf;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Offsets found in this text serve directly as positions in the edit control, so each line end
// counts as two characters. The page is 53 characters long.
const std::string kPage = "<html>\r\n<body>\r\n<p>Menu here:</p>\r\n</body>\r\n</html>\r\n";

} // namespace

// DoModal blocks until the dialog closes, so the script's handler does the work inside it and
// stores what it sees in locals. The checks run afterwards.
TEST_CASE("View Code: Copy to Clipboard keeps a partial selection and copies the whole code")
{
    Widget w;
    const std::string code = "<applet code=\"tavlink.class\">\r\n<param name=\"Notice\" value=\"x\">\r\n</applet>";
    CViewCodeDlg dlg;
    dlg.m_pWidget = &w.p;
    dlg.m_strCode = code.c_str();
    CHARRANGE after = {};
    std::string shown, clip;
    CModalScript script;
    script.On("View Code", [&](HWND h) {
        shown = ControlText(h, IDC_CODE);
        // Characters 5 to 12 are a small part of the code. A copy that took just the selection
        // would show up in clip, and one that selected everything and left it so would show up in
        // after.
        Select(h, IDC_CODE, 5, 12);
        Click(h, IDC_COPY_CLIPBOARD);
        after = Selection(h, IDC_CODE);
        clip = Clipboard();
        SaveWindowShot(h, "viewcode.bmp");
        // Without this the dialog would stay open and DoModal would not return.
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    CHECK(shown == code);
    CHECK(after.cpMin == 5);
    CHECK(after.cpMax == 12);
    CHECK(clip == code);
}

TEST_CASE("Insert Code to File: at the caret, over a selection, undo, save, support files beside the page")
{
    Widget w;
    PageFolder f("Insert Page");
    REQUIRE(WriteFileText(f.page, kPage));
    // Makes sure that a class file found beside the page at the end was put there by the dialog.
    DeleteFileA((f.folder + "\\tavlink.class").c_str());

    CMessageBoxRecorder boxes;
    CInsertCodeDlg dlg;
    dlg.m_pWidget = &w.p;
    dlg.m_strCode = "<CODE/>";
    std::vector<std::string> texts;
    std::string captionClean, captionModified, onDisk1, onDisk2;
    BOOL saveEnabledAtStart = TRUE, othersCouldWrite = TRUE;
    CModalScript script;
    script.On("Open", FileDialog(f.page));
    script.On("Insert Code to File", [&](HWND h) {
        // This handler can run while the Open dialog is still up, so the work is retried: false
        // asks for another try, true ends it. The handle h is captured by value because the outer
        // handler has returned by the time a retry runs; the rest are locals of the test case,
        // which live until DoModal is done.
        CRetry::Start(h, [&, h] {
            if (ControlText(h, IDC_FILE_TEXT).empty())
                return false; // the file is not open yet
            captionClean = WindowText(h);
            saveEnabledAtStart = IsWindowEnabled(GetDlgItem(h, IDC_SAVE));
            // At the caret, just after "<body>\r\n".
            long caret = (long)kPage.find("<p>");
            // The caret is 16: two lines of six characters, each with its two-character line end.
            // As both ends are equal, the insertion replaces nothing.
            Select(h, IDC_FILE_TEXT, caret, caret);
            Click(h, IDC_INSERT);
            texts.push_back(ControlText(h, IDC_FILE_TEXT));
            captionModified = WindowText(h);
            // Over "Menu here:"; then undo and again.
            long from = (long)texts[0].find("Menu here:");
            // The position is looked up in texts[0], not kPage, because the first insertion moved
            // the words by the seven characters of <CODE/>, from 19 to 26. The 10 is the length of
            // "Menu here:".
            Select(h, IDC_FILE_TEXT, from, from + 10);
            Click(h, IDC_INSERT);
            texts.push_back(ControlText(h, IDC_FILE_TEXT));
            // A single undo has to take back the whole replacement, both removing the code and
            // restoring the words under it; texts[2] is compared with texts[0] for that.
            SendDlgItemMessageA(h, IDC_FILE_TEXT, EM_UNDO, 0, 0);
            texts.push_back(ControlText(h, IDC_FILE_TEXT));
            // The undo took the second insertion back, so it is repeated to give the save the
            // content of texts[1].
            Select(h, IDC_FILE_TEXT, from, from + 10);
            Click(h, IDC_INSERT);
            SaveWindowShot(h, "insertcode.bmp");
            Click(h, IDC_SAVE);
            onDisk1 = ReadFileText(f.page);
            // The fourth entry is the window's caption, not the edit text. It shows that the
            // asterisk is gone after a save.
            texts.push_back(WindowText(h));
            // This call itself allows sharing for reading and writing, so a refusal comes from the
            // handle that the dialog keeps on the page.
            HANDLE other = CreateFileA(f.page.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
            othersCouldWrite = other != INVALID_HANDLE_VALUE;
            if (other != INVALID_HANDLE_VALUE)
                CloseHandle(other);
            // A much shorter text, saved and closed in one.
            Select(h, IDC_FILE_TEXT, 0, -1);
            // Twelve characters replace a longer text. If the save did not cut the file to its new
            // length, the tail of the previous content would remain and onDisk2 would differ.
            SendDlgItemMessageA(h, IDC_FILE_TEXT, EM_REPLACESEL, TRUE, (LPARAM) "<p>short</p>");
            Click(h, IDC_SAVE_CLOSE);
            onDisk2 = ReadFileText(f.page);
            return true;
        });
    });
    INT_PTR result = dlg.DoModal();
    // The script posts no cancel in this test, so the result comes from the save-and-close
    // command, which also ends the dialog with IDCANCEL.
    CHECK(result == IDCANCEL);
    CHECK(script.Unexpected() == 0);
    CHECK(boxes.GetCount() == 0);
    CHECK_FALSE(saveEnabledAtStart);
    CHECK(captionClean == "Insert Code to File");
    CHECK(captionModified == "Insert Code to File *");
    // The entries are read by index below. If the retried block did not run to its end, the vector
    // would be too short, so the test stops here.
    REQUIRE(texts.size() == 4);
    CHECK(texts[0] == "<html>\r\n<body>\r\n<CODE/><p>Menu here:</p>\r\n</body>\r\n</html>\r\n");
    CHECK(texts[1] == "<html>\r\n<body>\r\n<CODE/><p><CODE/></p>\r\n</body>\r\n</html>\r\n");
    CHECK(texts[2] == texts[0]);
    CHECK(texts[3] == "Insert Code to File");
    CHECK(onDisk1 == texts[1]);
    CHECK_FALSE(othersCouldWrite);
    CHECK(onDisk2 == "<p>short</p>");
    // The support files beside the page, and no temporary file left.
    CHECK(ReadFileText(f.folder + "\\tavlink.class") == "class file stand-in");
    CHECK(CountMatching(f.folder + "\\~*") == 0);
    CHECK(CountMatching(f.folder + "\\*.wgf") == 0);
    // Released when the dialog went.
    HANDLE again = CreateFileA(f.page.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 asks for exclusive use, which would be refused if the dialog still had the page
    // open.
    CHECK(again != INVALID_HANDLE_VALUE);
    if (again != INVALID_HANDLE_VALUE)
        CloseHandle(again);
}

TEST_CASE("Insert Code to File: a failed save is reported, the page stays whole; Close keeps the old content")
{
    Widget w;
    PageFolder f("Failing Page");
    REQUIRE(WriteFileText(f.page, kPage));

    CMessageBoxRecorder boxes;
    CInsertCodeDlg dlg;
    dlg.m_pWidget = &w.p;
    dlg.m_strCode = std::string(5000, 'c').c_str();
    dlg.m_bCopySupportFiles = 0;
    std::string afterFailure, captionAfterFailure;
    CModalScript script;
    script.On("Open", FileDialog(f.page));
    script.On("Insert Code to File", [&](HWND h) {
        CRetry::Start(h, [&, h] {
            if (ControlText(h, IDC_FILE_TEXT).empty())
                return false;
            Click(h, IDC_INSERT);
            FileSystem::SetWriteFailureAfter(100);
            Click(h, IDC_SAVE_CLOSE); // fails: the dialog stays
            FileSystem::SetWriteFailureAfter(-1);
            afterFailure = ReadFileText(f.page);
            captionAfterFailure = WindowText(h);
            CTestModalAnswer::PostCommand(h, IDCANCEL); // Close: no question
            return true;
        });
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    CHECK(afterFailure == kPage);
    CHECK(captionAfterFailure == "Insert Code to File *");
    // The system's own words for the error, after the page's name.
    REQUIRE(boxes.GetCount() == 1);
    CHECK(std::string(boxes.GetLastText()) == f.page + "\n" + SystemText(ERROR_WRITE_FAULT));
    CHECK(ReadFileText(f.page) == kPage);
    CHECK(CountMatching(f.folder + "\\~*") == 0);
    CHECK(CountMatching(f.folder + "\\tavlink.class") == 0);
}

TEST_CASE("Insert Code to File: the page opens with nothing selected, so Insert at once puts the code at its start")
{
    Widget w;
    PageFolder f("Fresh Page");
    REQUIRE(WriteFileText(f.page, kPage));
    CMessageBoxRecorder boxes;
    CInsertCodeDlg dlg;
    dlg.m_pWidget = &w.p;
    dlg.m_strCode = "<CODE/>";
    dlg.m_bCopySupportFiles = 0;
    CHARRANGE opened = {-1, -1};
    bool focusInView = false;
    std::string afterInsert;
    CModalScript script;
    script.On("Open", FileDialog(f.page));
    script.On("Insert Code to File", [&](HWND h) {
        auto stage = std::make_shared<int>(0);
        CRetry::Start(h, [&, h, stage] {
            if (ControlText(h, IDC_FILE_TEXT).empty())
                return false;
            if (*stage == 0) {
                opened = Selection(h, IDC_FILE_TEXT);
                focusInView = GetFocus() == GetDlgItem(h, IDC_FILE_TEXT);
                // The user's first act: Alt+I, the Insert button's key.
                SetForegroundWindow(h);
                PressKeys({VK_MENU, 'I'});
                *stage = 1;
                return false;
            }
            if (WindowText(h) != "Insert Code to File *")
                return false;
            afterInsert = ControlText(h, IDC_FILE_TEXT);
            PressKeys({VK_MENU, 'S'}); // Save, through its key too
            CRetry::Start(h, [h] {
                if (WindowText(h) != "Insert Code to File")
                    return false;
                CTestModalAnswer::PostCommand(h, IDCANCEL);
                return true;
            });
            return true;
        });
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    CHECK(boxes.GetCount() == 0);
    CHECK(opened.cpMin == 0);
    CHECK(opened.cpMax == 0);
    CHECK(focusInView);
    CHECK(afterInsert == "<CODE/>" + kPage);
    CHECK(ReadFileText(f.page) == "<CODE/>" + kPage);
}

TEST_CASE("Insert Code to File: a page that cannot be opened or that the code page would change is told and not shown")
{
    Widget w;
    PageFolder f("Unopenable Page");
    CPINFO info = {};
    GetCPInfo(CP_ACP, &info);
    std::string high;
    for (int b = 0x80; b < 0x100; ++b)
        high += (char)b;
    const std::string utf16("\xFF\xFE<\0p\0>\0\r\0\n\0", 12);
    struct Case {
        const char* what;
        std::string bytes;
        bool heldByWriter; // another program has it open for writing
    } cases[] = {
        {"held by a writer", kPage, true},
        {"UTF-16", utf16, false},
        {"a zero byte inside", std::string("<p>a\0b</p>", 10), false},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        REQUIRE(WriteFileText(f.page, c.bytes));
        HANDLE writer = c.heldByWriter ? CreateFileA(f.page.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                     OPEN_EXISTING, 0, nullptr)
                                       : INVALID_HANDLE_VALUE;
        CMessageBoxRecorder boxes;
        CInsertCodeDlg dlg;
        dlg.m_pWidget = &w.p;
        dlg.m_strCode = "<CODE/>";
        CModalScript script;
        script.On("Open", FileDialog(f.page));
        script.On("Insert Code to File", [](HWND) {}); // shown while the file dialog runs
        CHECK(dlg.DoModal() == IDCANCEL);
        CHECK(script.Unexpected() == 0);
        CHECK(script.Remaining() == 0);
        CHECK_FALSE(IsWindow(dlg.m_hWnd));
        REQUIRE(boxes.GetCount() == 1);
        std::string text = (const char*)boxes.GetLastText();
        if (c.heldByWriter)
            CHECK(text == f.page + "\n" + SystemText(ERROR_SHARING_VIOLATION));
        else
            CHECK_MESSAGE(text.find("The file " + f.page + " cannot be edited here") == 0, text);
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer);
        CHECK(ReadFileText(f.page) == c.bytes);
        CHECK(CountMatching(f.folder + "\\~*") == 0);
    }

    // Every byte the rule lets through comes back from the page view as it
    // went in, and saving writes the page back unchanged.
    REQUIRE(WriteFileText(f.page, high));
    CMessageBoxRecorder boxes;
    CInsertCodeDlg dlg;
    dlg.m_pWidget = &w.p;
    dlg.m_bCopySupportFiles = 0;
    std::string shown = "(not shown)";
    CModalScript script;
    script.On("Open", FileDialog(f.page));
    script.On("Insert Code to File", [&](HWND h) {
        CRetry::Start(h, [&, h] {
            if (ControlText(h, IDC_FILE_TEXT).empty())
                return false;
            shown = ControlText(h, IDC_FILE_TEXT);
            CHECK(dlg.SaveFile());
            CTestModalAnswer::PostCommand(h, IDCANCEL);
            return true;
        });
    });
    dlg.DoModal();
    bool whole = CLockedTextFile::SurvivesCodePage(high.data(), high.size());
    MESSAGE("code page " << GetACP() << (whole ? ": every byte comes back" : ": some bytes change"));
    if (whole) {
        CHECK(boxes.GetCount() == 0);
        CHECK((shown == high));
    } else {
        CHECK(boxes.GetCount() == 1);
        CHECK(shown == "(not shown)");
    }
    CHECK((ReadFileText(f.page) == high));
}

TEST_CASE("Insert Code to File: a cancelled file dialog ends the dialog")
{
    Widget w;
    CInsertCodeDlg dlg;
    dlg.m_pWidget = &w.p;
    CModalScript script;
    script.On("Open", Press(IDCANCEL));
    // The empty handler marks the window as expected, so it is not counted by Unexpected(). It
    // posts no cancel, so DoModal can return here because the file dialog was cancelled, not
    // because the script closed the window.
    script.On("Insert Code to File", [](HWND) {}); // shown while the file dialog runs
    CHECK(dlg.DoModal() == IDCANCEL);
    CHECK(script.Unexpected() == 0);
    // Nothing left in the script means that both windows really appeared.
    CHECK(script.Remaining() == 0);
}

TEST_CASE("Support Files: listed once, all selected; Copy to a chosen folder; a failing copy stops with 62012")
{
    Widget w;
    PageFolder target("Support Target");
    CMessageBoxRecorder boxes;
    CSupportFilesDlg dlg;
    dlg.m_pWidget = &w.p;
    std::vector<std::string> rows;
    int selected = -1;
    BOOL enabledAll = FALSE, enabledNone = TRUE;
    CModalScript script;
    script.On("Support Files", [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_FILE_LIST);
        int n = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            // Joins the three columns with bars, so a row starts with the file name followed by
            // "|". The check for "tavlink.class|" therefore covers the complete first column.
            std::string row;
            for (int col = 0; col < 3; ++col) {
                char buf[512] = "";
                LVITEMA item = {};
                item.iSubItem = col;
                item.pszText = buf;
                item.cchTextMax = sizeof(buf);
                SendMessageA(list, LVM_GETITEMTEXTA, i, (LPARAM)&item);
                row += std::string(col ? "|" : "") + buf;
            }
            rows.push_back(row);
        }
        selected = (int)SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0);
        enabledAll = IsWindowEnabled(GetDlgItem(h, IDC_COPY_TO));
        SaveWindowShot(h, "supportfiles.bmp");
        // Nothing selected: nothing to copy.
        LVITEMA none = {};
        none.stateMask = LVIS_SELECTED;
        // Item index -1 applies the state to the whole list. With the selected bit in the mask and
        // a state of 0, the selection is cleared; the second call sets the same bit again.
        SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&none);
        enabledNone = IsWindowEnabled(GetDlgItem(h, IDC_COPY_TO));
        LVITEMA all = {};
        all.stateMask = LVIS_SELECTED;
        all.state = LVIS_SELECTED;
        SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&all);
        // The click returns after the folder browser has closed and the copy is over, so the
        // cancel below can't overtake them.
        Click(h, IDC_COPY_TO); // the folder browser opens
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    script.On("Browse for Folder", [&](HWND h) {
        // The tree fills in a moment: select again until the picker has
        // taken the folder, then OK.
        auto ticks = std::make_shared<int>(0);
        // The counter is shared and copied into the retried block because the handler's own locals
        // are gone when the block runs again. The target folder belongs to the test case and can
        // be captured by reference.
        CRetry::Start(h, [h, ticks, &target] {
            SendMessageA(h, BFFM_SETSELECTIONA, TRUE, (LPARAM)target.folder.c_str());
            // The first four tries raise the counter to 1 through 4 and just select the folder;
            // the fifth selects it once more and presses OK.
            if (++*ticks < 5)
                return false;
            CTestModalAnswer::PostCommand(h, IDOK);
            return true;
        });
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    CHECK(script.Remaining() == 0);
    // One row, and a selected count of 1 below, together mean that the file is listed once and
    // that the whole list starts out selected.
    REQUIRE(rows.size() == 1);
    CHECK(rows[0].find("tavlink.class|") == 0);
    CHECK(selected == 1);
    CHECK(enabledAll);
    CHECK_FALSE(enabledNone);
    CHECK(ReadFileText(target.folder + "\\tavlink.class") == "class file stand-in");
    REQUIRE(boxes.GetCount() == 1);
    CHECK(std::string(boxes.GetLastText()) ==
          "Support files have been copied to \"" + target.folder + "\" successfully.");

    // Into a folder that does not exist: the error's text follows 62012.
    boxes.Clear();
    CSupportFilesDlg dlg2;
    dlg2.m_pWidget = &w.p;
    BOOL copied = TRUE;
    CModalScript script2;
    script2.On("Support Files", [&](HWND h) {
        // Called directly, past the folder browser, with a path whose last two levels don't exist.
        // It runs inside the handler because the dialog's list must be there to supply the
        // selected files.
        copied = dlg2.CopySelectedTo((target.folder + "\\missing\\deeper").c_str());
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    dlg2.DoModal();
    CHECK_FALSE(copied);
    REQUIRE(boxes.GetCount() == 1);
    std::string text = (const char*)boxes.GetLastText();
    CHECK(text.find("An error occurred while copying support files:\n") == 0);
    // Longer than the fixed opening, so some text of the error itself must follow the line break.
    CHECK(text.size() > strlen("An error occurred while copying support files:\n"));
}

namespace {

// The widget's support-file list becomes exactly these records
// ("name=folder=web path"): once its own list is built, a file read later
// is taken with the list it stores.
void SetSupportRecords(CPlinket& p, const std::string& folder, const std::vector<std::string>& records)
{
    CWidgetDispatch& d = p.GetDispatch();
    d.GetResourceNumber();
    const std::string file = folder + "\\records.wgf";
    REQUIRE(d.WriteConfigFile(file.c_str()));
    std::string text = ReadFileText(file);
    size_t from = text.find("Resource Number");
    size_t to = text.find("========== Resource Part End");
    REQUIRE(from != std::string::npos);
    REQUIRE(to != std::string::npos);
    std::string part = "Resource Number = " + std::to_string(records.size()) + "\r\n";
    for (const std::string& r : records)
        part += r + "\r\n";
    text.replace(from, to - from, part);
    REQUIRE(WriteFileText(file, text));
    REQUIRE(d.ReadConfigFile(file.c_str()));
    REQUIRE(d.GetResourceNumber() == (short)records.size());
}

} // namespace

TEST_CASE("Support Files: each file once, the same name in two folders twice")
{
    Widget w;
    PageFolder f("Support Records");
    SetSupportRecords(w.p, f.folder,
                      {"pic.gif=C:\\A\\=images/", "PIC.GIF=c:\\a\\=IMAGES/", "pic.gif=C:\\B\\=images/",
                       "pic.gif=C:\\A\\=images/", "pic.gif=C:\\B\\=images/", "pic.gif=C:\\A\\=other/",
                       "snd.au=C:\\A\\=sounds/"});
    CSupportFilesDlg dlg;
    dlg.m_pWidget = &w.p;
    std::vector<std::string> rows;
    int selected = -1;
    CModalScript script;
    script.On("Support Files", [&](HWND h) {
        rows = ListRows(GetDlgItem(h, IDC_FILE_LIST), 3);
        selected = (int)SendDlgItemMessageA(h, IDC_FILE_LIST, LVM_GETSELECTEDCOUNT, 0, 0);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    CHECK(rows == std::vector<std::string>{"pic.gif|C:\\A\\|images/", "pic.gif|C:\\B\\|images/",
                                           "pic.gif|C:\\A\\|other/", "snd.au|C:\\A\\|sounds/"});
    CHECK(selected == 4);
}

TEST_CASE("Support Files: a name with a folder, a drive or a dot for a name is refused and nothing is copied")
{
    Widget w;
    PageFolder source("Support Source"), target("Support Names Target");
    REQUIRE(WriteFileText(source.folder + "\\ok.gif", "picture"));
    CreateDirectoryA((source.folder + "\\sub").c_str(), nullptr);
    REQUIRE(WriteFileText(source.folder + "\\sub\\b.gif", "deeper"));
    const std::string dir = source.folder + "\\";
    const std::vector<std::string> bad = {"sub\\b.gif", "sub/b.gif", "C:b.gif", ".", ".."};
    std::vector<std::string> records = {"ok.gif=" + dir + "=images/"};
    for (const std::string& name : bad)
        records.push_back(name + "=" + dir + "=images/");
    SetSupportRecords(w.p, source.folder, records);
    CMessageBoxRecorder boxes;
    CSupportFilesDlg dlg;
    dlg.m_pWidget = &w.p;
    std::vector<BOOL> results;
    CModalScript script;
    script.On("Support Files", [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_FILE_LIST);
        REQUIRE(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == (LRESULT)records.size());
        for (int row = 0; row < (int)records.size(); ++row) {
            LVITEMA none = {};
            none.stateMask = LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&none);
            SelectRow(list, row);
            results.push_back(dlg.CopySelectedTo(target.folder.c_str()));
        }
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    REQUIRE(results.size() == records.size());
    CHECK(results[0]);
    CHECK(ReadFileText(target.folder + "\\ok.gif") == "picture");
    for (size_t i = 1; i < results.size(); ++i) {
        CAPTURE(bad[i - 1]);
        CHECK_FALSE(results[i]);
    }
    // Only ok.gif arrived; nothing went into a folder of its own or beside
    // the target.
    CHECK(CountMatching(target.folder + "\\*") == 3); // ".", ".." and ok.gif
    CHECK_FALSE(Exists(target.folder + "\\sub"));
    CHECK_FALSE(Exists(target.folder + "\\b.gif"));
    CHECK(CountMatching(std::string((const char*)CurrentFolder()) + "\\b.gif") == 0);
    REQUIRE(boxes.GetCount() == (int)records.size());
    CHECK(std::string(boxes.GetBoxes()[0].text).find("Support files have been copied to") == 0);
    for (int i = 1; i < boxes.GetCount(); ++i)
        CHECK(std::string(boxes.GetBoxes()[i].text)
                  .find("An error occurred while copying support files:\n" + SystemText(ERROR_INVALID_NAME)) == 0);
}
