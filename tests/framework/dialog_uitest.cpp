// Modal and modeless dialogs from in-memory templates, driven by messages:
// data exchange both ways and its checks, command and help routing, the
// modal loop's idle notification, and answering from tests.
#include <doctest/doctest.h>

#include "Controls.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "DialogTemplate.h"
#include "TestHooks.h"
#include "UiTestSupport.h"
#include "WinApp.h"

#include <commdlg.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The three radio ids must stay consecutive: CheckRadioButton and the loop over the group treat
// them as a range. The safety timer's id must differ from the timer ids of derived dialogs, such
// as 1 in CTimerDialog.
enum {
    IDC_TEXT = 1001,
    IDC_NUMBER,
    IDC_CHECK,
    IDC_RADIO1,
    IDC_RADIO2,
    IDC_RADIO3,
    IDC_LIST_COMBO,
    IDC_EDIT_COMBO,
    IDC_LIST,
    IDC_DO,
    IDC_PLAIN,
    ID_CMD_ENABLED = 0x8001,
    ID_CMD_DISABLED = 0x8002,
    ID_CMD_APP = 0x8003,
    ID_RANGE_FIRST = 0x8010,
    ID_RANGE_LAST = 0x8012,
    kSafetyTimer = 99,
};

// Stands at the end of the command route: it counts the command that the dialogs leave unhandled
// and records help requests instead of opening a help window. The one instance is shared by the
// tests, so a test clears what it is going to check.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Dialog Test App") {}
    std::vector<DWORD_PTR> helpCalls;
    int appCommands = 0;
    void WinHelp(DWORD_PTR dwData, UINT) override { helpCalls.push_back(dwData); }
    void OnAppCommand() { ++appCommands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_CMD_APP, OnAppCommand)
END_MESSAGE_MAP()

CTestApp theApp;

// The controls every test dialog has.
CDialogTemplateBuilder MakeTemplate()
{
    CDialogTemplateBuilder t("Data Exchange", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 260, 200);
    t.Add("EDIT", IDC_TEXT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 100, 14);
    t.Add("EDIT", IDC_NUMBER, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 30, 100, 14);
    t.Add("BUTTON", IDC_CHECK, "Check", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 50, 100, 10);
    // WS_GROUP on the first button starts the radio group; the next two carry no WS_GROUP and so
    // belong to it.
    t.Add("BUTTON", IDC_RADIO1, "One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 65, 50, 10);
    t.Add("BUTTON", IDC_RADIO2, "Two", BS_AUTORADIOBUTTON, 10, 78, 50, 10);
    t.Add("BUTTON", IDC_RADIO3, "Three", BS_AUTORADIOBUTTON, 10, 91, 50, 10);
    // This WS_GROUP ends the radio group, so a walk through the group stops after the third
    // button.
    t.Add("STATIC", 0xFFFF, "after the group", WS_GROUP, 70, 65, 80, 10);
    t.Add("COMBOBOX", IDC_LIST_COMBO, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 120, 10, 100, 80);
    t.Add("COMBOBOX", IDC_EDIT_COMBO, "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 120, 30, 100, 80);
    t.Add("LISTBOX", IDC_LIST, "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 120, 50, 100, 50);
    t.Add("BUTTON", IDC_DO, "Do", BS_PUSHBUTTON | WS_TABSTOP, 10, 110, 50, 14);
    t.Add("BUTTON", IDC_PLAIN, "Plain", BS_PUSHBUTTON | WS_TABSTOP, 70, 110, 50, 14);
    t.Add("BUTTON", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 170, 50, 14);
    t.Add("BUTTON", IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 200, 170, 50, 14);
    return t;
}

// A dialog that can never hang a test: after five seconds it ends itself
// with -99.
class CSafeDialog : public CDialog {
public:
    // InitModalIndirect gets a pointer into m_template's buffer. It is therefore called in the
    // body, when the member is already built, and m_template must not grow afterwards, since Add
    // can move the buffer.
    CSafeDialog() : m_template(MakeTemplate()) { InitModalIndirect(m_template.Get()); }
    BOOL OnInitDialog() override
    {
        // A derived OnInitDialog has to call this one, or the dialog runs without its time limit.
        SetTimer(kSafetyTimer, 5000);
        return CDialog::OnInitDialog();
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        // -99 is no command id, so a timed-out dialog fails the test's check of DoModal's result
        // instead of passing for OK or Cancel.
        if (nIDEvent == kSafetyTimer) EndDialog(-99);
    }
    CDialogTemplateBuilder m_template;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSafeDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CDdxDialog : public CSafeDialog {
public:
    // The starting values differ from an empty control's state, so a load that did nothing would
    // be noticed. The indexes count from 0: m_radio 1 is the second button and m_comboIndex 2 is
    // "Gamma".
    CString m_text = "hello";
    int m_number = 7;
    int m_check = 1;
    int m_radio = 1;
    int m_comboIndex = 2;
    CString m_comboText = "Be";
    int m_listIndex = 1;
    CButton m_do;

    // The lists are filled before the base call because that call loads the members into the
    // controls. With empty lists, index 2 and the prefix "Be" would find nothing to select.
    BOOL OnInitDialog() override
    {
        static const char* const items[] = {"Alpha", "Beta", "Gamma"};
        for (const char* s : items) {
            SendDlgItemMessage(IDC_LIST_COMBO, CB_ADDSTRING, 0, (LPARAM)s);
            SendDlgItemMessage(IDC_EDIT_COMBO, CB_ADDSTRING, 0, (LPARAM)s);
            SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, (LPARAM)s);
        }
        return CSafeDialog::OnInitDialog();
    }
    // Runs in both directions, with pDX telling which. The order counts: each check follows the
    // exchange of its own field, and a failed check on saving stops there, so a refused text
    // leaves m_number and all later members as they were.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_DO, m_do);
        DDX_Text(pDX, IDC_TEXT, m_text);
        DDV_MaxChars(pDX, m_text, 20);
        DDX_Text(pDX, IDC_NUMBER, m_number);
        DDV_MinMaxInt(pDX, m_number, 0, 5000);
        DDX_Check(pDX, IDC_CHECK, m_check);
        DDX_Radio(pDX, IDC_RADIO1, m_radio);
        DDX_CBIndex(pDX, IDC_LIST_COMBO, m_comboIndex);
        DDX_CBString(pDX, IDC_EDIT_COMBO, m_comboText);
        DDX_LBIndex(pDX, IDC_LIST, m_listIndex);
    }
};

// Text beyond 255 characters is cut off, and an empty or missing control gives an empty string.
std::string ItemText(HWND hDlg, int id)
{
    char buf[256] = {};
    GetDlgItemTextA(hDlg, id, buf, sizeof buf);
    return buf;
}

void SetItemText(HWND hDlg, int id, const char* text) { SetDlgItemTextA(hDlg, id, text); }

LRESULT Send(HWND hDlg, int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessageA(hDlg, id, msg, wParam, lParam);
}

// Sends the notification a clicked button would send, without pressing the button, so a check box
// is not toggled by it. It returns after the dialog has handled the command. Tests that want a
// real press send BM_CLICK instead.
void Click(HWND hDlg, int id) { SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, id)); }

} // namespace

TEST_CASE("data exchange loads the members into the controls and saves them back on OK")
{
    CDdxDialog dlg;
    // Counts the callback's runs. Without it, a callback that was never called would take its
    // checks with it unnoticed.
    int answered = 0;
    CTestModalAnswer answer([&](HWND hDlg) {
        ++answered;
        // Loaded by OnInitDialog.
        CHECK(ItemText(hDlg, IDC_TEXT) == "hello");
        CHECK(ItemText(hDlg, IDC_NUMBER) == "7");
        CHECK(IsDlgButtonChecked(hDlg, IDC_CHECK) == BST_CHECKED);
        // m_radio is 1, so the second of the three buttons is the checked one.
        CHECK(IsDlgButtonChecked(hDlg, IDC_RADIO1) == BST_UNCHECKED);
        CHECK(IsDlgButtonChecked(hDlg, IDC_RADIO2) == BST_CHECKED);
        CHECK(IsDlgButtonChecked(hDlg, IDC_RADIO3) == BST_UNCHECKED);
        CHECK(Send(hDlg, IDC_LIST_COMBO, CB_GETCURSEL) == 2);
        CHECK(Send(hDlg, IDC_EDIT_COMBO, CB_GETCURSEL) == 1); // "Be" selects the first item it starts
        CHECK(ItemText(hDlg, IDC_EDIT_COMBO) == "Beta");
        CHECK(Send(hDlg, IDC_LIST, LB_GETCURSEL) == 1);
        CHECK(Send(hDlg, IDC_TEXT, EM_GETLIMITTEXT) == 20); // DDV_MaxChars limits the edit
        // DDX_Control subclassed the button into the member.
        CHECK(dlg.m_do.GetSafeHwnd() == GetDlgItem(hDlg, IDC_DO));
        CHECK(CWnd::FromHandlePermanent(GetDlgItem(hDlg, IDC_DO)) == &dlg.m_do);

        SetItemText(hDlg, IDC_TEXT, "changed text");
        // Surrounding blanks are accepted, and 5000 is the upper limit itself, which still passes.
        SetItemText(hDlg, IDC_NUMBER, " 5000 ");
        CheckDlgButton(hDlg, IDC_CHECK, BST_UNCHECKED);
        // Checks the third button and clears the others in the range, which is stored as index 2.
        CheckRadioButton(hDlg, IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
        Send(hDlg, IDC_LIST_COMBO, CB_SETCURSEL, 0);
        // Matches no list item, so the save has to take the text from the edit part rather than
        // from a selection.
        SetItemText(hDlg, IDC_EDIT_COMBO, "typed, not listed");
        Send(hDlg, IDC_LIST, LB_SETCURSEL, 2);
        Click(hDlg, IDOK);
    });
    // DoModal returns after the callback's OK has saved the fields, so the members can be compared
    // from here on.
    CHECK(dlg.DoModal() == IDOK);
    CHECK(answered == 1);
    CHECK(dlg.m_text == "changed text");
    CHECK(dlg.m_number == 5000);
    CHECK(dlg.m_check == 0);
    CHECK(dlg.m_radio == 2);
    CHECK(dlg.m_comboIndex == 0);
    CHECK(dlg.m_comboText == "typed, not listed");
    CHECK(dlg.m_listIndex == 2);
    CHECK(dlg.GetSafeHwnd() == nullptr);
    CHECK(dlg.m_do.GetSafeHwnd() == nullptr); // unsubclassed with its window
}

TEST_CASE("radio groups store -1 when no button is checked, and a drop-down list gives its item's text")
{
    // Replaces the whole exchange, so the other controls are neither loaded nor saved. The lists
    // are still filled by CDdxDialog::OnInitDialog.
    struct CRadioDialog : CDdxDialog {
        CString m_listText;
        void DoDataExchange(CDataExchange* pDX) override
        {
            DDX_Radio(pDX, IDC_RADIO1, m_radio);
            DDX_CBString(pDX, IDC_LIST_COMBO, m_listText);
        }
    } dlg;
    dlg.m_radio = -1;
    dlg.m_listText = "Gam";
    CTestModalAnswer answer([&](HWND hDlg) {
        for (int id = IDC_RADIO1; id <= IDC_RADIO3; ++id) CHECK(IsDlgButtonChecked(hDlg, id) == BST_UNCHECKED);
        // The prefix "Gam" selected "Gamma", the item at index 2.
        CHECK(Send(hDlg, IDC_LIST_COMBO, CB_GETCURSEL) == 2);
        Send(hDlg, IDC_LIST_COMBO, CB_SETCURSEL, 1);
        Click(hDlg, IDOK);
    });
    dlg.m_radio = 5; // loading an index past the group checks nothing either
    CHECK(dlg.DoModal() == IDOK);
    // The 5 that was loaded does not survive: the save asks the buttons, finds none checked and
    // stores -1.
    CHECK(dlg.m_radio == -1);
    CHECK(dlg.m_listText == "Beta");
}

TEST_CASE("Cancel ends the dialog without storing anything")
{
    CDdxDialog dlg;
    CTestModalAnswer answer([&](HWND hDlg) {
        SetItemText(hDlg, IDC_TEXT, "not stored");
        // This would fail the integer check, so the dialog closes on Cancel only if no save is
        // tried.
        SetItemText(hDlg, IDC_NUMBER, "not a number");
        Click(hDlg, IDCANCEL);
    });
    CHECK(dlg.DoModal() == IDCANCEL);
    CHECK(dlg.m_text == "hello");
    CHECK(dlg.m_number == 7);
}

TEST_CASE("failed checks show the class library's exact messages and keep the dialog open")
{
    struct Case {
        const char* input;
        const char* message; // nullptr: accepted
    };
    // The rows cover both messages. 99999999999 does not fit an int and is reported like text that
    // is no number, while -1 and 5001 parse and lie just outside the limits.
    const Case cases[] = {
        {"abc", "Please enter an integer."},
        {"", "Please enter an integer."},
        {"  ", "Please enter an integer."},
        {"12x", "Please enter an integer."},
        {"1 2", "Please enter an integer."},
        {"-", "Please enter an integer."},
        {"99999999999", "Please enter an integer."},
        {"6000", "Please enter an integer between 0 and 5000."},
        {"-1", "Please enter an integer between 0 and 5000."},
        {"5001", "Please enter an integer between 0 and 5000."},
        {"0", nullptr},
    };
    CDdxDialog dlg;
    // Catches the message boxes while it is in scope, so the failed checks need no answer and
    // their text, caption and type can be compared.
    CMessageBoxRecorder boxes;
    CTestModalAnswer answer([&](HWND hDlg) {
        for (const Case& c : cases) {
            CAPTURE(c.input);
            boxes.Clear();
            SetItemText(hDlg, IDC_NUMBER, c.input);
            if (!c.message) continue;
            // The click is handled synchronously: when it returns, the check has failed, the box
            // is recorded and the focus has moved.
            Click(hDlg, IDOK);
            REQUIRE(boxes.GetCount() == 1);
            CHECK(std::string(boxes.GetBoxes()[0].text) == c.message);
            CHECK(std::string(boxes.GetBoxes()[0].caption) == "Dialog Test App");
            CHECK(boxes.GetBoxes()[0].type == (UINT)(MB_OK | MB_ICONEXCLAMATION));
            // Still open, with the offending field focused and selected.
            CHECK(IsWindowVisible(hDlg));
            CHECK(GetFocus() == GetDlgItem(hDlg, IDC_NUMBER));
            // Starts as an impossible selection, 1 to 0, so an unanswered EM_GETSEL cannot look
            // like a full selection.
            DWORD selStart = 1, selEnd = 0;
            Send(hDlg, IDC_NUMBER, EM_GETSEL, (WPARAM)&selStart, (LPARAM)&selEnd);
            CHECK(selStart == 0);
            // The selection covers the whole input, such as 0 to 4 for "6000" and 0 to 0 for the
            // empty string.
            CHECK(selEnd == (DWORD)lstrlenA(c.input));
        }
        // The text is checked first: 21 characters are one too many.
        boxes.Clear();
        // The edit's limit of 20 holds for typing, not for text set by a program, so 21 characters
        // do get in and reach the check made on saving.
        SetItemText(hDlg, IDC_TEXT, "123456789012345678901");
        Click(hDlg, IDOK);
        REQUIRE(boxes.GetCount() == 1);
        CHECK(std::string(boxes.GetLastText()) == "Please enter no more than 20 characters.");
        CHECK(GetFocus() == GetDlgItem(hDlg, IDC_TEXT));
        // Exactly 20 characters is the longest text that passes.
        SetItemText(hDlg, IDC_TEXT, "12345678901234567890");
        SetItemText(hDlg, IDC_NUMBER, "4999");
        boxes.Clear();
        Click(hDlg, IDOK);
        CHECK(boxes.GetCount() == 0);
    });
    CHECK(dlg.DoModal() == IDOK);
    CHECK(dlg.m_number == 4999);
    CHECK(dlg.m_text == "12345678901234567890");
}


namespace {

// Stores on a button, then ends: what a page does when it is left.
class CStoreDialog : public CDdxDialog {
public:
    // Starts as neither TRUE nor FALSE, so a handler that never ran is not mistaken for a failed
    // save.
    BOOL saved = -1;
    void OnDo()
    {
        // The dialog ends whatever the save returned, so the test can look at the members after a
        // failure.
        saved = UpdateData(TRUE);
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStoreDialog, CDdxDialog)
    ON_BN_CLICKED(IDC_DO, OnDo)
END_MESSAGE_MAP()

} // namespace

TEST_CASE("UpdateData returns FALSE after a failed check and keeps the members read before it")
{
    CStoreDialog dlg;
    CMessageBoxRecorder boxes;
    CTestModalAnswer answer([&](HWND hDlg) {
        SetItemText(hDlg, IDC_TEXT, "read before the failure");
        SetItemText(hDlg, IDC_NUMBER, "x");
        // A real press makes the button notify the dialog, which runs OnDo through the message
        // map.
        SendDlgItemMessageA(hDlg, IDC_DO, BM_CLICK, 0, 0);
    });
    CHECK(dlg.DoModal() == IDOK);
    CHECK(dlg.saved == FALSE);
    CHECK(dlg.m_text == "read before the failure");
    // "x" does not parse, so the number keeps its starting value, while the text exchanged before
    // it was taken.
    CHECK(dlg.m_number == 7);
    CHECK(boxes.GetCount() == 1);
}

TEST_CASE("a quiet save leaves each member as a told save does, with no message and the focus unmoved")
{
    // What each save leaves in the members: a number that parses is kept
    // out of range, one that doesn't parse is not taken, text too long is
    // kept. A told save stops at the failed check; a quiet one reads on, so
    // the number after a refused text is taken.
    struct Case {
        // One input pair and what the members must hold afterwards. The number has two
        // expectations because a told save and a quiet save stop at different places.
        const char* text;
        const char* number;
        const char* keptText;
        int toldNumber;
        int quietNumber;
    };
    // Must outlive the table, which keeps pointers into it.
    const std::string tooLong(21, 't');
    // In the last row the text is refused. The told save stops before the number and leaves 7; the
    // quiet one reads on and takes 12.
    const Case cases[] = {
        {"fine", "6000", "fine", 6000, 6000},
        {"fine", "-1", "fine", -1, -1},
        {"fine", "x", "fine", 7, 7},
        {tooLong.c_str(), "12", tooLong.c_str(), 7, 12},
    };
    CDdxDialog dlg;
    CMessageBoxRecorder boxes;
    CTestModalAnswer answer([&](HWND hDlg) {
        for (const Case& c : cases) {
            CAPTURE(c.number);
            // Each row is saved both ways. Members and fields are set anew each time because the
            // save before left its own values in them.
            for (bool quiet : {false, true}) {
                CAPTURE(quiet);
                dlg.m_text = "hello";
                dlg.m_number = 7;
                SetItemText(hDlg, IDC_TEXT, c.text);
                SetItemText(hDlg, IDC_NUMBER, c.number);
                // The focus is put on a control that no check complains about, so a move to the
                // offending field would show.
                HWND focus = GetDlgItem(hDlg, IDC_CHECK);
                SetFocus(focus);
                boxes.Clear();
                BOOL saved;
                if (quiet) {
                    // Quietness lasts as long as this object, so the block has to close before the
                    // next row's told save.
                    CQuietDataExchange scope;
                    saved = dlg.UpdateData(TRUE);
                } else {
                    saved = dlg.UpdateData(TRUE);
                }
                // Every row holds one bad field, and a quiet save must report that as well even
                // though it shows nothing.
                CHECK_FALSE(saved);
                CHECK(std::string(dlg.m_text) == c.keptText);
                CHECK(dlg.m_number == (quiet ? c.quietNumber : c.toldNumber));
                CHECK(boxes.GetCount() == (quiet ? 0 : 1));
                if (quiet) CHECK(GetFocus() == focus);
            }
        }
        // Posted instead of sent, so the command is handled after the callback has returned.
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    dlg.DoModal();
}

namespace {

// Each handler leaves a count or a copy of what it received, so a test can send a message and see
// at once whether it arrived, how often and with what data.
class CRoutingDialog : public CSafeDialog {
public:
    int doClicks = 0, reflected = 0, enabledRuns = 0, disabledRuns = 0, textChanges = 0;
    std::vector<UINT> rangeIds;
    BOOL disableCmd = TRUE;
    HELPINFO lastHelp = {};
    int helpCalls = 0;
    std::vector<std::pair<UINT, int>> notifies;

    void OnDo() { ++doClicks; }
    void OnTextChange() { ++textChanges; }
    void OnEnabledCmd() { ++enabledRuns; }
    void OnDisabledCmd() { ++disabledRuns; }
    // Asked before the command runs; while disableCmd is TRUE, OnDisabledCmd must not be reached.
    void OnUpdateDisabledCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(!disableCmd); }
    void OnUpdateDo(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnRange(UINT nID) { rangeIds.push_back(nID); }
    BOOL OnHelpInfo(HELPINFO* pHelpInfo)
    {
        ++helpCalls;
        // The structure belongs to the sender of WM_HELP, so it is copied for the checks made
        // after the call.
        lastHelp = *pHelpInfo;
        return TRUE;
    }
    // What is put in *pResult comes back as the result of SendMessage for WM_NOTIFY; the test
    // looks for 1234.
    void OnClickNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        notifies.push_back({(UINT)pNMHDR->idFrom, (int)pNMHDR->code});
        *pResult = 1234;
    }
    DECLARE_MESSAGE_MAP()
};

// The range entry includes both ends and passes the id on, which lets one handler serve 0x8010 to
// 0x8012.
BEGIN_MESSAGE_MAP(CRoutingDialog, CSafeDialog)
    ON_BN_CLICKED(IDC_DO, OnDo)
    ON_EN_CHANGE(IDC_TEXT, OnTextChange)
    ON_COMMAND(ID_CMD_ENABLED, OnEnabledCmd)
    ON_COMMAND(ID_CMD_DISABLED, OnDisabledCmd)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabledCmd)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_WM_HELPINFO()
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnClickNotify)
END_MESSAGE_MAP()

} // namespace

TEST_CASE("commands, control notifications, WM_HELP and WM_NOTIFY reach their handlers")
{
    CRoutingDialog dlg;
    dlg.m_nIDHelp = 4003;
    // theApp is global and keeps its records from earlier tests.
    theApp.helpCalls.clear();
    theApp.appCommands = 0;
    CTestModalAnswer answer([&](HWND hDlg) {
        // A real click on a push button.
        SendDlgItemMessageA(hDlg, IDC_DO, BM_CLICK, 0, 0);
        CHECK(dlg.doClicks == 1);
        // Setting the text from outside makes the edit send EN_CHANGE, once for the one call.
        SetItemText(hDlg, IDC_TEXT, "typing");
        CHECK(dlg.textChanges == 1);

        // Menu commands (no control) run unless their update handler
        // disabled them; accelerators (code 1) likewise.
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(ID_CMD_ENABLED, 0), 0);
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(ID_CMD_ENABLED, 1), 0);
        CHECK(dlg.enabledRuns == 2);
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 0), 0);
        CHECK(dlg.disabledRuns == 0);
        // Same command, different answer from the update handler: the state is asked for at each
        // command, not remembered.
        dlg.disableCmd = FALSE;
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 0), 0);
        CHECK(dlg.disabledRuns == 1);

        // The first and last ids lie just outside the range and must be ignored, which leaves its
        // two ends.
        for (UINT id : {0x800Fu, 0x8010u, 0x8012u, 0x8013u}) SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        CHECK(dlg.rangeIds == std::vector<UINT>{0x8010, 0x8012});

        // Not handled by the dialog: on to the application.
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(ID_CMD_APP, 0), 0);
        CHECK(theApp.appCommands == 1);
        // ID_HELP: the application's WinHelp with the dialog's help id.
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        // The help context is the base for dialog resources plus m_nIDHelp, set to 4003 above.
        CHECK(theApp.helpCalls == std::vector<DWORD_PTR>{HID_BASE_RESOURCE + 4003});

        HELPINFO hi = {};
        hi.cbSize = sizeof hi;
        hi.iContextType = HELPINFO_WINDOW;
        hi.iCtrlId = IDC_TEXT;
        hi.hItemHandle = GetDlgItem(hDlg, IDC_TEXT);
        CHECK(SendMessageA(hDlg, WM_HELP, 0, (LPARAM)&hi) == TRUE);
        CHECK(dlg.helpCalls == 1);
        CHECK(dlg.lastHelp.iCtrlId == IDC_TEXT);

        NMHDR nm = {GetDlgItem(hDlg, IDC_LIST), IDC_LIST, (UINT)NM_CLICK};
        // The handler's own result has to get through the dialog procedure to the sender.
        CHECK(SendMessageA(hDlg, WM_NOTIFY, IDC_LIST, (LPARAM)&nm) == 1234);
        nm.code = (UINT)NM_DBLCLK; // not mapped
        SendMessageA(hDlg, WM_NOTIFY, IDC_LIST, (LPARAM)&nm);
        // Still one entry: the double click has the same control id but another code, so it finds
        // no handler.
        REQUIRE(dlg.notifies.size() == 1);
        CHECK(dlg.notifies[0].first == (UINT)IDC_LIST);
        CHECK(dlg.notifies[0].second == NM_CLICK);
        Click(hDlg, IDCANCEL);
    });
    CHECK(dlg.DoModal() == IDCANCEL);
}

TEST_CASE("control notifications caused by loading the controls are not routed")
{
    // Exchanges the text field alone, so EN_CHANGE from that edit is the notification under test.
    struct CLoad : CRoutingDialog {
        CString text = "loaded";
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_TEXT, text); }
    } load;
    CTestModalAnswer answer([&](HWND hDlg) {
        CHECK(load.textChanges == 0); // the load changed the text
        CHECK(ItemText(hDlg, IDC_TEXT) == "loaded");
        load.text = "again";
        // A later load by hand must be as silent as the first one. The new text differs from the
        // old, so the edit really changes.
        load.UpdateData(FALSE);
        CHECK(load.textChanges == 0);
        // Outside a load the same kind of change is routed again, so the silence ends with the
        // exchange.
        SetItemText(hDlg, IDC_TEXT, "by the user");
        CHECK(load.textChanges == 1);
        Click(hDlg, IDCANCEL);
    });
    CHECK(load.DoModal() == IDCANCEL);
}

namespace {

// Its handlers change controls through CCmdUI alone: they disable and rename one button and check
// another, without knowing the window behind it.
class CUpdateDialog : public CSafeDialog {
public:
    void OnUpdateDo(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetText("Done");
    }
    void OnUpdateCheck(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdateDialog, CSafeDialog)
    ON_UPDATE_COMMAND_UI(IDC_DO, OnUpdateDo)
    ON_UPDATE_COMMAND_UI(IDC_CHECK, OnUpdateCheck)
END_MESSAGE_MAP()

} // namespace

TEST_CASE("UpdateDialogControls runs the update handlers of the controls")
{
    CUpdateDialog dlg;
    CTestModalAnswer answer([&](HWND hDlg) {
        // With FALSE, controls without a handler are left alone, so the plain button stays
        // enabled.
        dlg.UpdateDialogControls(&dlg, FALSE);
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_DO)));
        CHECK(ItemText(hDlg, IDC_DO) == "Done");
        CHECK(IsDlgButtonChecked(hDlg, IDC_CHECK) == BST_CHECKED);
        CHECK(IsWindowEnabled(GetDlgItem(hDlg, IDC_PLAIN)));
        // Asked to disable what has no handler: only push buttons go.
        dlg.UpdateDialogControls(&dlg, TRUE);
        // The plain button has neither an update handler nor a command handler, so it is now
        // disabled; the radio button and the edit lack handlers too but are not push buttons.
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_PLAIN)));
        CHECK(IsWindowEnabled(GetDlgItem(hDlg, IDC_RADIO1)));
        CHECK(IsWindowEnabled(GetDlgItem(hDlg, IDC_TEXT)));
        CHECK(IsWindowEnabled(GetDlgItem(hDlg, IDOK))); // handled by the dialog
        Click(hDlg, IDCANCEL);
    });
    CHECK(dlg.DoModal() == IDCANCEL);
}

namespace {

// Notes the count that comes with each idle message and ends the dialog after endAfter of them.
// askMore is the answer given to the loop: TRUE asks for another idle message at once, FALSE waits
// for the next message.
class CIdleDialog : public CSafeDialog {
public:
    BOOL askMore = TRUE;
    int endAfter = 3;
    std::vector<LPARAM> counts;
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam)
    {
        CHECK(wParam == MSGF_DIALOGBOX);
        counts.push_back(lParam);
        // With askMore FALSE the loop would go to sleep after the first call. The posted message
        // wakes it, and the idle period that follows counts from 0 again.
        if ((int)counts.size() == 1 && !askMore) PostMessage(WM_APP + 1); // ends this idle period
        if ((int)counts.size() >= endAfter) EndDialog(IDOK);
        return askMore;
    }
    // Does nothing: the message serves its purpose by passing through the loop.
    LRESULT OnWake(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleDialog, CSafeDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_MESSAGE(WM_APP + 1, OnWake)
END_MESSAGE_MAP()

} // namespace

TEST_CASE("the modal loop sends WM_KICKIDLE while its queue is empty")
{
    SUBCASE("a handler that asks for more idle time gets it, counting up")
    {
        CIdleDialog dlg;
        dlg.askMore = TRUE;
        dlg.endAfter = 4;
        CHECK(dlg.DoModal() == IDOK);
        // 0, 1, 2, 3, unless a stray message started a new idle period.
        REQUIRE(dlg.counts.size() == 4u);
        CHECK(dlg.counts[0] == 0);
        LPARAM highest = 0;
        for (size_t i = 1; i < dlg.counts.size(); ++i) {
            // A count either continues the one before or restarts at 0. The extra parentheses are
            // needed because doctest cannot take apart an expression with ||.
            CHECK((dlg.counts[i] == 0 || dlg.counts[i] == dlg.counts[i - 1] + 1));
            highest = std::max(highest, dlg.counts[i]);
        }
        // Allows for one restart: 0, 0, 1, 2 still reaches 2, whereas a loop that never counted up
        // would stay at 0.
        CHECK(highest >= 2);
    }
    SUBCASE("otherwise the next one comes after the next message, counting from 0 again")
    {
        CIdleDialog dlg;
        dlg.askMore = FALSE;
        dlg.endAfter = 2;
        CHECK(dlg.DoModal() == IDOK);
        // One idle message per period, each the first of its own.
        CHECK(dlg.counts == std::vector<LPARAM>{0, 0});
    }
}

namespace {

// Ends itself either during initialisation, with 5, or from its own timer, with 42. The two
// results tell the test which way was taken.
class CTimerDialog : public CSafeDialog {
public:
    BOOL endInInit = FALSE;
    BOOL wasVisible = FALSE;
    BOOL OnInitDialog() override
    {
        // The base comes first, so the safety timer is set in either case.
        CSafeDialog::OnInitDialog();
        if (endInInit)
            EndDialog(5);
        else
            SetTimer(1, 20);
        return TRUE;
    }
    int ticks = 0;
    void OnTimer(UINT_PTR nIDEvent)
    {
        // The loop shows the dialog when it first goes idle; on a busy
        // machine a tick may come before that, so wait for it (2 s at most).
        if (nIDEvent == 1 && (IsWindowVisible() || ++ticks >= 100)) {
            wasVisible = IsWindowVisible();
            KillTimer(1);
            EndDialog(42);
        }
        // This class's timer entry takes the place of the base's, so the safety timer works only
        // if the call is passed on.
        CSafeDialog::OnTimer(nIDEvent);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerDialog, CSafeDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CQuitDialog : public CSafeDialog {
public:
    // WM_QUIT is already waiting when the modal loop starts, so the loop meets it without any help
    // from the test.
    BOOL OnInitDialog() override
    {
        CSafeDialog::OnInitDialog();
        PostQuitMessage(5);
        return TRUE;
    }
};

} // namespace

TEST_CASE("a modal dialog ends from a timer, from its initialisation, or on WM_QUIT")
{
    SUBCASE("timer")
    {
        CTimerDialog dlg;
        CHECK(dlg.DoModal() == 42);
        CHECK(dlg.wasVisible);
    }
    SUBCASE("EndDialog in OnInitDialog: never shown, no loop")
    {
        // Answers nothing and is there for its count: 0 at the end shows that no dialog was
        // offered to it.
        CTestModalAnswer answer([](HWND) {});
        CTimerDialog dlg;
        dlg.endInInit = TRUE;
        CHECK(dlg.DoModal() == 5);
        CHECK(answer.GetCount() == 0);
    }
    SUBCASE("WM_QUIT ends the loop with -1 and is posted again for the outer loop")
    {
        CQuitDialog dlg;
        CHECK(dlg.DoModal() == -1);
        MSG msg = {};
        // Taking the message out is also the clean-up: left in the queue, it would end the message
        // loop of a later test.
        REQUIRE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        // The exit code given to PostQuitMessage has survived the reposting.
        CHECK(msg.wParam == 5);
    }
}

namespace {

// Opens a second modal dialog from a button handler, so one modal loop runs inside the other. The
// callback sets the flag while the inner dialog is open, and OnDo keeps it only if this window is
// enabled again afterwards.
class COuterDialog : public CSafeDialog {
public:
    INT_PTR innerResult = 0;
    BOOL ownerDisabledDuringInner = FALSE;
    void OnDo()
    {
        CSafeDialog inner;
        // The constructor takes no parent, so the owner is set by hand before DoModal.
        inner.m_pParentWnd = this;
        innerResult = inner.DoModal();
        // Enabled again after the inner dialog.
        ownerDisabledDuringInner = ownerDisabledDuringInner && IsWindowEnabled();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterDialog, CSafeDialog)
    ON_BN_CLICKED(IDC_DO, OnDo)
END_MESSAGE_MAP()

} // namespace

TEST_CASE("nested modal dialogs are answered in turn and the owner is disabled meanwhile")
{
    COuterDialog outer;
    HWND hOuter = nullptr;
    // Runs once for each dialog, the second time while the first call is still waiting in
    // BM_CLICK. hOuter tells the two apart and must therefore be set before the click.
    CTestModalAnswer answer([&](HWND hDlg) {
        if (!hOuter) {
            hOuter = hDlg;
            SendDlgItemMessageA(hDlg, IDC_DO, BM_CLICK, 0, 0); // opens the inner one, returns after it
            Click(hDlg, IDOK);
        } else {
            // Checked from within the inner dialog, the one moment at which the owner has to be
            // disabled.
            outer.ownerDisabledDuringInner = !IsWindowEnabled(hOuter) && GetWindow(hDlg, GW_OWNER) == hOuter;
            Click(hDlg, IDCANCEL);
        }
    });
    CHECK(outer.DoModal() == IDOK);
    // One answer each for the outer and the inner dialog.
    CHECK(answer.GetCount() == 2);
    CHECK(outer.innerResult == IDCANCEL);
    CHECK(outer.ownerDisabledDuringInner);
}

namespace {

// Kept outside the class because the dialog no longer exists when the test reads it.
int g_modelessDestroyed = 0;

// Owns itself: it has to be created with new, and nobody may use the pointer once the window is
// destroyed.
class CModeless : public CDialog {
public:
    CDialogTemplateBuilder m_template = MakeTemplate();
    void PostNcDestroy() override
    {
        ++g_modelessDestroyed;
        // Comes last, since no member may be touched after it.
        delete this;
    }
    // The default handling ends a modal dialog, which would merely hide a modeless one; destroying
    // the window leads on to PostNcDestroy.
    void OnCancel() override { DestroyWindow(); }
};

} // namespace

TEST_CASE("a modeless dialog lives until DestroyWindow and may delete itself")
{
    CWnd owner;
    REQUIRE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    // Taken after the owner exists, so the owner is in both counts and the difference is the
    // dialog alone.
    int before = AfxGetPermanentWindowCount();
    g_modelessDestroyed = 0;
    CModeless* dlg = new CModeless;
    REQUIRE(dlg->CreateIndirect(dlg->m_template.Get(), &owner));
    HWND hDlg = dlg->GetSafeHwnd();
    CHECK(GetWindow(hDlg, GW_OWNER) == owner.GetSafeHwnd());
    CHECK(CWnd::FromHandlePermanent(hDlg) == dlg);
    CHECK(AfxGetPermanentWindowCount() == before + 1);
    // Escape in a modeless dialog: the dialog manager turns it into IDCANCEL.
    MSG msg = {hDlg, WM_KEYDOWN, VK_ESCAPE, 0};
    SetFocus(GetDlgItem(hDlg, IDC_TEXT));
    msg.hwnd = GetDlgItem(hDlg, IDC_TEXT);
    // Runs the whole chain in one call: the key becomes IDCANCEL, OnCancel destroys the window and
    // PostNcDestroy deletes the object. From here on dlg is dangling, and the checks use the
    // handle and the counters.
    CHECK(CWnd::WalkPreTranslateTree(nullptr, &msg));
    CHECK_FALSE(IsWindow(hDlg));
    CHECK(g_modelessDestroyed == 1);
    CHECK(AfxGetPermanentWindowCount() == before);
    owner.DestroyWindow();
}

TEST_CASE("a message box without hook is the platform's, answerable by CTestModalAnswer")
{
    CWnd owner;
    REQUIRE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    // AfxMessageBox is given no window, so the box has to find its owner; the active window is the
    // one expected.
    owner.SetActiveWindow();
    // Copied out in the callback, because the box is gone by the time they are checked.
    std::string text, caption;
    HWND hOwnerSeen = nullptr;
    CTestModalAnswer answer([&](HWND hBox) {
        text = CTestModalAnswer::GetMessageBoxText(hBox).GetString();
        caption = CTestModalAnswer::GetWindowText(hBox).GetString();
        hOwnerSeen = GetWindow(hBox, GW_OWNER);
        // The answer is posted, so the box closes after the callback has returned.
        CTestModalAnswer::PostCommand(hBox, IDNO);
    });
    CHECK(AfxMessageBox("Save changes to current Widget?", MB_YESNOCANCEL | MB_ICONQUESTION) == IDNO);
    CHECK(text == "Save changes to current Widget?");
    CHECK(caption == "Dialog Test App");
    CHECK(hOwnerSeen == owner.GetSafeHwnd());
    owner.DestroyWindow();
}

namespace {

// Takes its template from resource 200, whose edit has the id 1001. It is not a CSafeDialog and
// has no time limit, so the test itself must end it.
class CResourceDialog : public CDialog {
public:
    CResourceDialog() : CDialog(200) {}
    CString m_text = "from the member";
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, m_text); }
};

} // namespace

TEST_CASE("dialogs and strings come from the module's resources")
{
    SUBCASE("modal, with the template id as help id")
    {
        CResourceDialog dlg;
        // The constructor has already set the help id, before there is a window.
        CHECK(dlg.m_nIDHelp == 200u);
        theApp.helpCalls.clear();
        std::string caption, text;
        CTestModalAnswer answer([&](HWND hDlg) {
            caption = CTestModalAnswer::GetWindowText(hDlg).GetString();
            text = ItemText(hDlg, 1001);
            // The template has a button with the id ID_HELP. Pressing it sends the command that
            // ends in the application's WinHelp with the base plus 200.
            SendDlgItemMessageA(hDlg, ID_HELP, BM_CLICK, 0, 0);
            SetItemText(hDlg, 1001, "typed");
            Click(hDlg, IDOK);
        });
        CHECK(dlg.DoModal() == IDOK);
        CHECK(caption == "From Resources");
        CHECK(text == "from the member");
        CHECK(dlg.m_text == "typed");
        CHECK(theApp.helpCalls == std::vector<DWORD_PTR>{HID_BASE_RESOURCE + 200});
    }
    SUBCASE("modeless")
    {
        CResourceDialog dlg;
        REQUIRE(dlg.Create(200));
        CHECK(dlg.m_nIDHelp == 200u);
        CString text;
        dlg.GetDlgItemText(1001, text);
        CHECK(text == "from the member");
        // This dialog lives on the stack and does not delete itself, so its window is destroyed
        // here, before the object goes.
        CHECK(dlg.DestroyWindow());
        CHECK(dlg.GetSafeHwnd() == nullptr);
    }
    SUBCASE("a template that is not there")
    {
        // Both ways of opening report the missing template by their result, -1 and FALSE, and not
        // by an exception.
        CDialog missing(999);
        CHECK(missing.DoModal() == -1);
        CHECK_FALSE(missing.Create(999));
    }
    SUBCASE("a message from a string resource")
    {
        CMessageBoxRecorder boxes;
        AfxMessageBox(62000, MB_OK | MB_ICONSTOP);
        // The text is shown as stored: nothing fills in the %s.
        CHECK(boxes.GetLastText() == "Failed to create object %s. Please reinstall the program.");
    }
}

TEST_CASE("common dialogs are answered the same way")
{
    // The platform's colour dialog needs room for 16 custom colours, also when none is used.
    COLORREF custom[16] = {};
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    // The starting colour differs from the expected one in all three parts, so a result left
    // unchanged would fail.
    cc.rgbResult = RGB(1, 2, 3);
    cc.lpCustColors = custom;
    // CC_FULLOPEN opens the part with the number fields that the callback fills; CC_RGBINIT makes
    // the dialog start from rgbResult.
    cc.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ANYCOLOR;
    CTestModalAnswer answer([](HWND hDlg) {
        // The red, green and blue fields of the opened colour dialog.
        SetDlgItemInt(hDlg, 706, 200, FALSE);
        SetDlgItemInt(hDlg, 707, 100, FALSE);
        SetDlgItemInt(hDlg, 708, 50, FALSE);
        CTestModalAnswer::PostCommand(hDlg, IDOK);
    });
    // A nonzero result means that the posted OK closed the dialog; Cancel would give zero.
    CHECK(ChooseColorA(&cc));
    CHECK(cc.rgbResult == RGB(200, 100, 50));
    CHECK(answer.GetCount() == 1);
}
