// F1 (WM_HELP) and the Help command of help-enabled dialogs open the page of
// the dialog's template id; the help call is replaced by a probe, or left
// to fail so that the message shows.
#include <doctest/doctest.h>

#include "CDialogHelp.h"
#include "HelpTopics.h"
#include "TestHooks.h"
#include "WinApp.h"

#include <string>
#include <vector>

namespace {

CWinApp theApp("DialogHelpTest");

std::vector<std::string> g_topics;
// Only null or non-null matters here: the value stands for the help window, and a test sets it to
// NULL to make the launch fail.
HWND g_helpResult = (HWND)(UINT_PTR)0x4321;

// Takes the place of the HtmlHelp call. The page is part of the file string, so recording that
// string is enough, and a null one is stored as empty so that the call still counts.
HWND WINAPI ProbeHtmlHelp(HWND, LPCSTR file, UINT, DWORD_PTR)
{
    g_topics.push_back(file ? file : "");
    return g_helpResult;
}

// A fixed program path, so the expected help path does not depend on where the tests run. Like
// GetModuleFileName, it returns the length copied.
DWORD ProbeModulePath(char* buf, DWORD size)
{
    lstrcpynA(buf, "C:\\Host\\host.exe", (int)size);
    return (DWORD)lstrlenA(buf);
}

const std::string kPrefix = "C:\\Host\\PlinketKestrova.chm::/";
const char kFailed[] = "Failed to launch help file. Please check if it is installed correctly.";

struct HelpProbe {
    CMessageBoxRecorder boxes;
    // The record and the result are globals that outlive a test case, so both are set again before
    // the probes go in.
    HelpProbe()
    {
        g_topics.clear();
        g_helpResult = (HWND)(UINT_PTR)0x4321;
        ResetHelpPath();
        SetHelpModulePathFunction(ProbeModulePath);
        SetHtmlHelpFunction(ProbeHtmlHelp);
    }
    // Puts every hook back to NULL, so that a table or probe from one test does not decide the
    // pages of the next.
    ~HelpProbe()
    {
        SetHtmlHelpFunction(NULL);
        SetHelpModulePathFunction(NULL);
        SetHelpTopicTable(NULL);
        ResetHelpPath();
    }
};

LRESULT SendHelp(HWND dlg, HWND control)
{
    HELPINFO hi = {};
    hi.cbSize = sizeof hi;
    hi.iContextType = HELPINFO_WINDOW;
    hi.iCtrlId = GetDlgCtrlID(control);
    hi.hItemHandle = control;
    return SendMessageA(dlg, WM_HELP, 0, (LPARAM)&hi);
}

void ClickHelpButton(HWND dlg)
{
    HWND button = GetDlgItem(dlg, ID_HELP);
    REQUIRE(button != NULL);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED), (LPARAM)button);
}

// A window timer repeats until killed, so it goes first and the cancel is posted only once.
void CALLBACK EndLater(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    KillTimer(dlg, id);
    CTestModalAnswer::PostCommand(dlg, IDCANCEL);
}

} // namespace

TEST_CASE_FIXTURE(HelpProbe, "F1 and the Help button open the page of the template id")
{
    struct Case {
        UINT id;
        const char* page;
    };
    for (Case c : {Case{5001, "dconfigureface.htm"}, Case{139, "dfont.htm"}, Case{4003, "index.htm"}}) {
        INFO("template ", c.id);
        // Emptied for each id, so the comparison below sees just this round's two calls.
        g_topics.clear();
        CDialogHelp dlg(c.id);
        CHECK(dlg.m_nIDHelp == c.id);
        REQUIRE(dlg.Create(c.id));
        HWND field = GetDlgItem(dlg.m_hWnd, 1000);
        CHECK(SendHelp(dlg.m_hWnd, field ? field : dlg.m_hWnd) == TRUE);
        // A template without a Help button gets the bare command, with no control handle in
        // lParam.
        if (GetDlgItem(dlg.m_hWnd, ID_HELP))
            ClickHelpButton(dlg.m_hWnd);
        else
            SendMessageA(dlg.m_hWnd, WM_COMMAND, ID_HELP, 0);
        CHECK(g_topics == std::vector<std::string>{kPrefix + c.page, kPrefix + c.page});
        dlg.DestroyWindow();
    }
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(HelpProbe, "the help id stays the constructor's when another template is created")
{
    CWnd host;
    REQUIRE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    CDialogHelp dlg(5001, &host);
    // The constructor names 5001 but the window comes from template 4010. The page must still be
    // the one for 5001.
    REQUIRE(dlg.Create(4010, &host));
    CHECK(dlg.m_nIDHelp == 5001u);
    CHECK(SendHelp(dlg.m_hWnd, GetDlgItem(dlg.m_hWnd, 1000)) == TRUE);
    CHECK(g_topics == std::vector<std::string>{kPrefix + "dconfigureface.htm"});
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST_CASE_FIXTURE(HelpProbe, "a program's own table decides the page")
{
    static const HelpTopic rows[] = {{0, "index.htm"}, {102, "mainframe.htm"}, {139, "other.htm"}};
    // Static because the table is set by address and stays set until the fixture's destructor,
    // which runs after this body has ended.
    static const HelpTopicTable table = MakeHelpTopicTable(rows);
    SetHelpTopicTable(&table);
    // 102 and 139 have rows of their own, so 139 gives other.htm and not dfont.htm. 5001 has none
    // and falls back to the row with id 0, index.htm.
    for (UINT id : {102u, 139u, 5001u}) {
        CDialogHelp dlg(id);
        REQUIRE(dlg.Create(id));
        SendHelp(dlg.m_hWnd, dlg.m_hWnd);
        dlg.DestroyWindow();
    }
    CHECK(g_topics == std::vector<std::string>{kPrefix + "mainframe.htm", kPrefix + "other.htm",
                                               kPrefix + "index.htm"});
}

TEST_CASE_FIXTURE(HelpProbe, "without a help window: the message, F1 answers FALSE, the dialog goes on")
{
    g_helpResult = NULL;
    CDialogHelp dlg(5001);
    REQUIRE(dlg.Create(5001));
    CHECK(SendHelp(dlg.m_hWnd, dlg.m_hWnd) == FALSE);
    ClickHelpButton(dlg.m_hWnd);
    // One message for WM_HELP and one for the button.
    REQUIRE(boxes.GetCount() == 2);
    CHECK(boxes.GetBoxes()[0].text == kFailed);
    CHECK(boxes.GetBoxes()[1].text == kFailed);
    CHECK(IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
}

TEST_CASE_FIXTURE(HelpProbe, "in a modal run: WM_HELP, the Help button and the F1 key")
{
    std::vector<LRESULT> results;
    // Runs while DoModal is still waiting, so the calls below meet the dialog inside its modal
    // loop.
    CTestModalAnswer answer([&](HWND dlg) {
        HWND field = GetDlgItem(dlg, 1000);
        SetFocus(field);
        results.push_back(SendHelp(dlg, field));
        ClickHelpButton(dlg);
        // Simulated keys go to the foreground window's focus, so both are set before F1 is
        // pressed.
        SetForegroundWindow(dlg);
        SetFocus(field);
        keybd_event(VK_F1, 0x3B, 0, 0);
        keybd_event(VK_F1, 0x3B, KEYEVENTF_KEYUP, 0);
        // The keystrokes are only queued at this point. The 700 ms let the modal loop fetch them
        // and turn them into help before the cancel ends the run.
        SetTimer(dlg, 77, 700, EndLater);
    });
    CDialogHelp dlg(5001);
    CHECK(dlg.DoModal() == IDCANCEL);
    CHECK(answer.GetCount() == 1);
    CHECK(results == std::vector<LRESULT>{TRUE});
    // WM_HELP sent, the Help button, then the F1 key pressed in the field.
    CHECK(g_topics == std::vector<std::string>{kPrefix + "dconfigureface.htm", kPrefix + "dconfigureface.htm",
                                               kPrefix + "dconfigureface.htm"});
}
