// Property sheets and pages on real windows, driven by messages: pages made
// when first shown, switching with the platform's notifications, a page
// that refuses to go, data exchange and message maps on pages, modal sheets
// ended from a test, and a child sheet inside a dialog.
#include <doctest/doctest.h>

#include "CommonCtrls.h"
#include "Controls.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "PropertySheet.h"
#include "TestHooks.h"
#include "UiTestSupport.h"
#include "WinApp.h"

#include <string>
#include <vector>

namespace {

enum {
    IDD_ALPHA = 300,
    IDD_BETA = 301,
    IDD_GAMMA = 302,
    IDD_BROKEN = 303,
    IDD_BROKEN_CONTROL = 304,
    IDD_HOST = 310,
    IDS_SHEET = 320,
    IDS_TAB = 321,
    IDC_TEXT = 1001,
    IDC_NUMBER = 1002,
    IDC_CHECK = 1003,
    IDC_DO = 1004,
    IDC_BEFORE = 1101,
    kApplyNow = 0x3021,
};

// Made before any test runs and shared by all of them.
CWinApp theApp("Property Sheet Test");

// What the pages were told, in order, as "name:event". All pages write into this one list, so the
// order between two pages can be checked too.
std::vector<std::string> g_events;

// A page that logs each notification before the base class acts on it. A call that is then
// refused, or whose data check fails, therefore still shows up in the events.
class CTestPage : public CPropertyPage {
public:
    CTestPage(UINT nIDTemplate, const char* name, UINT nIDCaption = 0)
        : CPropertyPage(nIDTemplate, nIDCaption), m_name(name)
    {
    }
    std::string m_name;
    // TRUE only for a page whose template has the number and check box controls; exchanging data
    // with a control that does not exist would fail.
    BOOL m_bHasNumber = FALSE;
    BOOL m_bRefuseLeave = FALSE;
    CString m_text;
    int m_number = 0;
    int m_check = 0;
    int m_inits = 0;
    int m_clicks = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // The order matters to the tests: the text is exchanged first, so a bad number stops the
        // exchange with the text already taken and the check box not yet reached.
        DDX_Text(pDX, IDC_TEXT, m_text);
        if (m_bHasNumber) {
            DDX_Text(pDX, IDC_NUMBER, m_number);
            DDX_Check(pDX, IDC_CHECK, m_check);
        }
    }
    BOOL OnInitDialog() override
    {
        ++m_inits;
        Log("init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        Log("set");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Log("kill");
        // A refusal returns before the base class is called, so the base class has no part in it.
        return m_bRefuseLeave ? FALSE : CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        Log("apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Log("reset"); }
    void OnDo() { ++m_clicks; }
    void Log(const char* what) { g_events.push_back(m_name + ":" + what); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestPage, CPropertyPage)
    ON_BN_CLICKED(IDC_DO, OnDo)
END_MESSAGE_MAP()

// Three pages: Alpha with number and check box, Beta from an extended
// template with its tab caption from a string, Gamma.
struct ThreePages {
    CTestPage alpha{IDD_ALPHA, "alpha"};
    CTestPage beta{IDD_BETA, "beta", IDS_TAB};
    CTestPage gamma{IDD_GAMMA, "gamma"};
    ThreePages()
    {
        // Drops events that an earlier test left behind, for example when it stopped at a failed
        // REQUIRE.
        g_events.clear();
        alpha.m_bHasNumber = TRUE;
        // The members are filled before any window exists; a page's controls get them when the
        // page is first shown.
        alpha.m_text = "first";
        alpha.m_number = 12;
        alpha.m_check = 1;
        beta.m_text = "second";
        gamma.m_text = "third";
    }
    // The sheet refers to these very objects, as GetActivePage later shows. The tests therefore
    // declare the pages before the sheet, so that the sheet is destroyed first.
    void AddTo(CPropertySheet& sheet)
    {
        sheet.AddPage(&alpha);
        sheet.AddPage(&beta);
        sheet.AddPage(&gamma);
    }
};

CString ItemText(HWND hParent, int nID)
{
    // The buffer starts zeroed, so a missing control reads as an empty string. Text beyond 255
    // characters is cut.
    char buf[256] = {};
    GetDlgItemTextA(hParent, nID, buf, sizeof buf);
    return CString(buf);
}

void SetItemText(HWND hParent, int nID, const char* text) { SetDlgItemTextA(hParent, nID, text); }

CString TabText(CPropertySheet& sheet, int nTab)
{
    char buf[128] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(sheet.GetTabControl()->GetSafeHwnd(), TCM_GETITEMA, (WPARAM)nTab, (LPARAM)&item);
    return CString(buf);
}

// A click on a tab, as the mouse gives it.
void ClickTab(CPropertySheet& sheet, int nTab)
{
    HWND hTab = sheet.GetTabControl()->GetSafeHwnd();
    RECT r = {};
    REQUIRE(SendMessageA(hTab, TCM_GETITEMRECT, (WPARAM)nTab, (LPARAM)&r));
    // The middle of the tab in the control's client coordinates, which mouse messages use: left 2
    // and right 62 give x 32.
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(hTab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hTab, WM_LBUTTONUP, 0, at);
    // The mouse messages are sent and so handled at once; this lets anything posted meanwhile
    // arrive before the caller checks.
    PumpPending();
}

// The swap leaves the global list empty, so each check sees only what happened since the last
// take.
std::vector<std::string> TakeEvents()
{
    std::vector<std::string> v;
    v.swap(g_events);
    return v;
}

typedef std::vector<std::string> Events;

// Ends a modal sheet with -99 after five seconds, so that no test waits on
// a sheet that was not answered.
class CSafetyTimer {
public:
    explicit CSafetyTimer(CPropertySheet& sheet)
    {
        // The callback of a timer without a window gets no pointer of ours, so the sheet is passed
        // in a static member. Only one such timer can therefore be in use at a time.
        s_pSheet = &sheet;
        // With no window the system chooses the timer's id, and KillTimer needs that returned id.
        // The timer repeats until killed, so it also covers a second modal run in the same test.
        // The sheet's own message loop dispatches it.
        m_nTimer = SetTimer(nullptr, 0, 5000, Fire);
    }
    ~CSafetyTimer()
    {
        KillTimer(nullptr, m_nTimer);
        s_pSheet = nullptr;
    }

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD)
    {
        // No test expects -99, so a sheet that had to be ended this way fails its result check.
        if (s_pSheet) s_pSheet->EndDialog(-99);
    }
    static CPropertySheet* s_pSheet;
    UINT_PTR m_nTimer;
};
CPropertySheet* CSafetyTimer::s_pSheet = nullptr;

// A sheet that deletes itself after its window, as the editor's sheets do.
class CSelfDeletingSheet : public CPropertySheet {
public:
    explicit CSelfDeletingSheet(BOOL* pDeleted) : CPropertySheet("Self"), m_pDeleted(pDeleted) {}
    // The flag belongs to the test and must outlive the sheet, because it is the only thing the
    // test can still read afterwards.
    ~CSelfDeletingSheet() override { *m_pDeleted = TRUE; }
    // Such a sheet must come from new, and nothing may touch it once its window is destroyed.
    void PostNcDestroy() override { delete this; }
    CTestPage page{IDD_GAMMA, "own"};
    BOOL* m_pDeleted;
};

} // namespace

TEST_CASE("pages are made when first shown and switching tells both pages")
{
    ThreePages p;
    CPropertySheet sheet(IDS_SHEET);
    p.AddTo(sheet);
    CHECK(sheet.GetPageCount() == 3);
    CHECK(sheet.GetActivePage() == nullptr); // no window yet
    REQUIRE(sheet.Create());
    CHECK(sheet.IsWindowVisible());
    CHECK((sheet.GetStyle() & WS_CHILD) == 0);
    CHECK(CTestModalAnswer::GetWindowText(sheet.GetSafeHwnd()) == "Sheet From Strings");

    // Only the start page exists, loaded from its members.
    CHECK(p.alpha.GetSafeHwnd() != nullptr);
    CHECK(p.beta.GetSafeHwnd() == nullptr);
    CHECK(p.gamma.GetSafeHwnd() == nullptr);
    // Beta and Gamma are missing here: adding a page to a sheet does not yet make it.
    CHECK(TakeEvents() == Events{"alpha:init", "alpha:set"});
    CHECK(sheet.GetActivePage() == &p.alpha);
    CHECK(sheet.GetActiveIndex() == 0);
    CHECK(ItemText(p.alpha.GetSafeHwnd(), IDC_TEXT) == "first");
    CHECK(ItemText(p.alpha.GetSafeHwnd(), IDC_NUMBER) == "12");
    CHECK(p.alpha.GetParentSheet() == &sheet);

    // Tabs carry the templates' captions, or the page's caption string.
    CHECK(TabText(sheet, 0) == "Alpha");
    // Beta was given IDS_TAB, which wins over the caption in its template.
    CHECK(TabText(sheet, 1) == "Tab From Strings");
    CHECK(TabText(sheet, 2) == "Gamma");

    // A pop-up page template became a child that is a control parent.
    DWORD style = (DWORD)GetWindowLongA(p.alpha.GetSafeHwnd(), GWL_STYLE);
    CHECK((style & WS_CHILD) != 0);
    CHECK((style & (WS_POPUP | WS_CAPTION)) == 0);
    CHECK(GetParent(p.alpha.GetSafeHwnd()) == sheet.GetSafeHwnd());

    SUBCASE("by the sheet")
    {
        CHECK(sheet.SetActivePage(1));
        // The old page is asked before the new one is made, so a refusal costs no window.
        CHECK(TakeEvents() == Events{"alpha:kill", "beta:init", "beta:set"});
        CHECK(sheet.GetActivePage() == &p.beta);
        CHECK(ItemText(p.beta.GetSafeHwnd(), IDC_TEXT) == "second");
        CHECK(sheet.SetActivePage(&p.gamma));
        CHECK(TakeEvents() == Events{"beta:kill", "gamma:init", "gamma:set"});
        // Back again: no second creation.
        CHECK(sheet.SetActivePage(0));
        // There is no "alpha:init" this time: the page's window was kept while it was hidden and
        // only becomes active again.
        CHECK(TakeEvents() == Events{"gamma:kill", "alpha:set"});
        CHECK(p.alpha.m_inits == 1);
        CHECK(sheet.GetActiveIndex() == 0);
        // Three pages have the indexes 0 to 2, so 3 is just past the end and is refused.
        CHECK_FALSE(sheet.SetActivePage(3));
    }
    SUBCASE("by a click on a tab")
    {
        ClickTab(sheet, 2);
        CHECK(TakeEvents() == Events{"alpha:kill", "gamma:init", "gamma:set"});
        CHECK(sheet.GetActivePage() == &p.gamma);
        CHECK(sheet.GetActiveIndex() == 2);
    }
    SUBCASE("a page added to a sheet on the screen gets its tab")
    {
        // This page is declared after the sheet and dies before it. The sheet's window is
        // therefore ended inside the subcase, while the page still exists.
        CTestPage late(IDD_GAMMA, "late");
        sheet.AddPage(&late);
        CHECK(sheet.GetPageCount() == 4);
        CHECK(TabCtrl_GetItemCount(sheet.GetTabControl()->GetSafeHwnd()) == 4);
        CHECK(sheet.SetActivePage(&late));
        CHECK(sheet.GetActivePage() == &late);
        CHECK(late.m_inits == 1);
        sheet.EndDialog(IDOK); // a modeless sheet goes
        CHECK(sheet.GetSafeHwnd() == nullptr);
        CHECK(late.GetSafeHwnd() == nullptr);
    }
    // The subcase with the late page has already closed the sheet; the other paths still have a
    // window to destroy.
    if (sheet.GetSafeHwnd()) CHECK(sheet.DestroyWindow());
    CHECK(sheet.GetSafeHwnd() == nullptr);
    CHECK(p.alpha.GetSafeHwnd() == nullptr);
}

TEST_CASE("a page that refuses to go keeps the front")
{
    ThreePages p;
    CPropertySheet sheet("Refusing");
    p.AddTo(sheet);
    REQUIRE(sheet.Create());
    // Throws away the events of the start page, so that the check below sees only the attempt to
    // leave.
    TakeEvents();
    p.alpha.m_bRefuseLeave = TRUE;

    SUBCASE("against the sheet") { CHECK_FALSE(sheet.SetActivePage(1)); }
    SUBCASE("against a tab click") { ClickTab(sheet, 1); }

    // Both ways of switching end here and must give the same result: one question to Alpha, and no
    // "beta:init" after its refusal.
    CHECK(TakeEvents() == Events{"alpha:kill"});
    CHECK(sheet.GetActivePage() == &p.alpha);
    // After a click the tab control could have moved its own selection, so the index is checked as
    // well as the page.
    CHECK(sheet.GetActiveIndex() == 0);
    CHECK(p.beta.GetSafeHwnd() == nullptr);

    p.alpha.m_bRefuseLeave = FALSE;
    // Once the page lets go the same switch works, so the earlier refusal left nothing locked in
    // the sheet.
    CHECK(sheet.SetActivePage(1));
    CHECK(sheet.GetActivePage() == &p.beta);
}

TEST_CASE("pages exchange data and route their own messages")
{
    ThreePages p;
    CPropertySheet sheet("Exchange");
    p.AddTo(sheet);
    REQUIRE(sheet.Create());
    // The handle stays good through the switches below, since a page that is left is hidden and
    // not destroyed.
    HWND hAlpha = p.alpha.GetSafeHwnd();
    CHECK(IsDlgButtonChecked(hAlpha, IDC_CHECK) == BST_CHECKED);

    SUBCASE("leaving a page takes its controls into the members")
    {
        SetItemText(hAlpha, IDC_TEXT, "typed");
        SetItemText(hAlpha, IDC_NUMBER, "-40");
        CheckDlgButton(hAlpha, IDC_CHECK, BST_UNCHECKED);
        CHECK(sheet.SetActivePage(2));
        CHECK(p.alpha.m_text == "typed");
        CHECK(p.alpha.m_number == -40);
        CHECK(p.alpha.m_check == 0);
    }
    SUBCASE("a failed check tells the user and keeps the page")
    {
        CMessageBoxRecorder boxes;
        SetItemText(hAlpha, IDC_TEXT, "kept");
        // This is no number, so the exchange stops at the second field: the text is already taken
        // and m_number keeps 12.
        SetItemText(hAlpha, IDC_NUMBER, "twelve");
        CHECK_FALSE(sheet.SetActivePage(1));
        CHECK(boxes.GetCount() == 1);
        CHECK(boxes.GetLastText() == "Please enter an integer.");
        CHECK(sheet.GetActivePage() == &p.alpha);
        CHECK(p.beta.GetSafeHwnd() == nullptr);
        // Fields before the failing one are taken, the failing one keeps its value.
        CHECK(p.alpha.m_text == "kept");
        CHECK(p.alpha.m_number == 12);
        // The focus goes back to the field that failed, so the user can correct it at once.
        CHECK(GetFocus() == GetDlgItem(hAlpha, IDC_NUMBER));
        SetItemText(hAlpha, IDC_NUMBER, "13");
        CHECK(sheet.SetActivePage(1));
        CHECK(p.alpha.m_number == 13);
        // Still one box: the corrected number passed without another message.
        CHECK(boxes.GetCount() == 1);
    }
    SUBCASE("coming back loads the controls again")
    {
        CHECK(sheet.SetActivePage(1));
        // Only the member changes here. The old text is still in the hidden control until the page
        // becomes active again.
        p.alpha.m_text = "changed while away";
        CHECK(sheet.SetActivePage(0));
        CHECK(ItemText(hAlpha, IDC_TEXT) == "changed while away");
    }
    SUBCASE("a button of the page reaches the page's map")
    {
        // The button reports its click to its parent, which is the page and not the sheet, so OnDo
        // runs only if the page's own map is searched.
        SendMessageA(GetDlgItem(hAlpha, IDC_DO), BM_CLICK, 0, 0);
        PumpPending();
        CHECK(p.alpha.m_clicks == 1);
    }
}

TEST_CASE("a modal sheet is ended from a test")
{
    ThreePages p;
    CPropertySheet sheet("Modal");
    p.AddTo(sheet);
    TakeEvents();
    // Kept from inside the modal run, because the sheet no longer has a handle once DoModal has
    // returned.
    HWND hSheet = nullptr;
    CSafetyTimer safety(sheet);

    SUBCASE("OK applies every page that was made and stores the one in front")
    {
        // DoModal does not return until the sheet ends, so the answer is set up first and runs
        // while the sheet is open. Alpha's window exists by then.
        CTestModalAnswer answer([&](HWND hWnd) {
            hSheet = hWnd;
            SetItemText(p.alpha.GetSafeHwnd(), IDC_TEXT, "by OK");
            // The command is posted, not sent, so the sheet ends only after this function has
            // returned to the message loop.
            CTestModalAnswer::PostCommand(hWnd, IDOK);
        });
        CHECK(sheet.DoModal() == IDOK);
        CHECK(answer.GetCount() == 1);
        CHECK(p.alpha.m_text == "by OK");
        Events events = TakeEvents();
        // The front page is left first, which stores its controls, and then applied. Beta and
        // Gamma were never shown and get no "apply".
        CHECK(events == Events{"alpha:init", "alpha:set", "alpha:kill", "alpha:apply"});
    }
    SUBCASE("OK with a failed check stays; Cancel then ends it")
    {
        CMessageBoxRecorder boxes;
        BOOL stayed = FALSE;
        CTestModalAnswer answer([&](HWND hWnd) {
            hSheet = hWnd;
            SetItemText(p.alpha.GetSafeHwnd(), IDC_NUMBER, "x");
            // Sent, not posted: the failed check is over when this returns, and the next line can
            // look at its outcome.
            SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(hWnd, IDOK));
            // A live window alone is not enough; the sheet must also still name a current page.
            stayed = IsWindow(hWnd) && SendMessageA(hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
            CTestModalAnswer::PostCommand(hWnd, IDCANCEL);
        });
        CHECK(sheet.DoModal() == IDCANCEL);
        CHECK(stayed);
        CHECK(boxes.GetLastText() == "Please enter an integer.");
        Events events = TakeEvents();
        // Only the last event is checked, since it is the one that Cancel adds.
        CHECK(events.back() == "alpha:reset");
    }
    SUBCASE("keys in a page reach the sheet: Enter is OK, Esc cancels")
    {
        // Both keys use the same sheet and pages, so the second pass also shows that a sheet can
        // run again after OK.
        for (WPARAM key : {(WPARAM)VK_RETURN, (WPARAM)VK_ESCAPE}) {
            CAPTURE(key);
            CTestModalAnswer answer([&](HWND hWnd) {
                hSheet = hWnd;
                HWND hEdit = GetDlgItem(p.alpha.GetSafeHwnd(), IDC_TEXT);
                // The key has to be posted, because the message loop looks for Enter and Esc
                // before it dispatches a message. A sent key would go straight to the edit
                // control.
                PostMessageA(hEdit, WM_KEYDOWN, key, 1);
                PostMessageA(hEdit, WM_KEYUP, key, 0xC0000001);
            });
            CHECK(sheet.DoModal() == (key == VK_RETURN ? IDOK : IDCANCEL));
        }
    }
    SUBCASE("the close box cancels")
    {
        CTestModalAnswer answer([&](HWND hWnd) {
            hSheet = hWnd;
            // This is the message that a click on the close box leads to.
            PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        CHECK(sheet.DoModal() == IDCANCEL);
    }
    SUBCASE("EndDialog gives its own result")
    {
        CTestModalAnswer answer([&](HWND hWnd) {
            hSheet = hWnd;
            // 42 is neither IDOK nor IDCANCEL, so it shows that the result is passed through
            // unchanged.
            sheet.EndDialog(42);
        });
        CHECK(sheet.DoModal() == 42);
    }
    // The window is gone with the modal run; the sheet can run again.
    CHECK(hSheet != nullptr);
    // These checks follow whichever subcase ran, so each way of ending the sheet must clean up
    // alike.
    CHECK_FALSE(IsWindow(hSheet));
    CHECK(sheet.GetSafeHwnd() == nullptr);
    CHECK(p.alpha.GetSafeHwnd() == nullptr);
    CTestModalAnswer again([](HWND hWnd) { CTestModalAnswer::PostCommand(hWnd, IDCANCEL); });
    CHECK(sheet.DoModal() == IDCANCEL);
}

TEST_CASE("a modal sheet disables its owner while it runs")
{
    ThreePages p;
    CDialog owner(IDD_HOST);
    REQUIRE(owner.Create(IDD_HOST));
    owner.ShowWindow(SW_SHOW);
    CPropertySheet sheet("Owned", &owner);
    p.AddTo(sheet);
    CSafetyTimer safety(sheet);
    BOOL ownerEnabled = TRUE;
    HWND hOwnerOfSheet = nullptr;
    CTestModalAnswer answer([&](HWND hWnd) {
        // Read during the modal run, because the owner is enabled again by the time DoModal
        // returns.
        ownerEnabled = IsWindowEnabled(owner.GetSafeHwnd());
        hOwnerOfSheet = GetWindow(hWnd, GW_OWNER);
        CTestModalAnswer::PostCommand(hWnd, IDCANCEL);
    });
    CHECK(sheet.DoModal() == IDCANCEL);
    CHECK_FALSE(ownerEnabled);
    CHECK(hOwnerOfSheet == owner.GetSafeHwnd());
    // The owner has to be usable again afterwards, or the user would be left with a dead window.
    CHECK(IsWindowEnabled(owner.GetSafeHwnd()));
    owner.DestroyWindow();
}

TEST_CASE("a child sheet lives inside a dialog")
{
    ThreePages p;
    CDialog host(IDD_HOST);
    REQUIRE(host.Create(IDD_HOST));
    host.ShowWindow(SW_SHOW);
    CPropertySheet sheet("Child");
    p.AddTo(sheet);
    REQUIRE(sheet.Create(&host, WS_CHILD | WS_VISIBLE));
    HWND hSheet = sheet.GetSafeHwnd();

    CHECK(GetParent(hSheet) == host.GetSafeHwnd());
    DWORD style = sheet.GetStyle();
    CHECK((style & WS_CHILD) != 0);
    CHECK((style & WS_VISIBLE) != 0);
    // DS_CONTROL and WS_EX_CONTROLPARENT together make the keyboard treat the sheet's controls as
    // part of the dialog around it.
    CHECK((style & DS_CONTROL) != 0);
    CHECK((style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) == 0);
    CHECK((sheet.GetExStyle() & WS_EX_CONTROLPARENT) != 0);

    // The sheet's own buttons are hidden, and the sheet ends above them.
    RECT rcSheet, rcButton;
    GetWindowRect(hSheet, &rcSheet);
    for (int nID : {IDOK, IDCANCEL, (int)kApplyNow}) {
        HWND hButton = GetDlgItem(hSheet, nID);
        // A sheet need not have each of these buttons; a missing one is skipped.
        if (!hButton) continue;
        CHECK_FALSE(IsWindowVisible(hButton));
        // Hiding alone would not be enough, as a hidden button that is enabled can still be set
        // off from the keyboard.
        CHECK_FALSE(IsWindowEnabled(hButton));
        GetWindowRect(hButton, &rcButton);
        // Both rectangles are in screen coordinates. With the sheet's bottom at 300, a button has
        // to start at 300 or lower, so no empty strip is left for it.
        CHECK(rcButton.top >= rcSheet.bottom);
    }

    // Pages work as in any sheet.
    CHECK(sheet.GetActivePage() == &p.alpha);
    CHECK(sheet.SetActivePage(1));
    CHECK(sheet.GetActivePage() == &p.beta);
    CHECK(GetParent(p.beta.GetSafeHwnd()) == hSheet);

    SUBCASE("Tab moves from the dialog's controls into the page")
    {
        SetForegroundWindow(host.GetSafeHwnd());
        SetFocus(GetDlgItem(host.GetSafeHwnd(), IDC_BEFORE));
        // Without the focus on this control the Tab below would start somewhere else and prove
        // nothing, so the test stops here.
        REQUIRE(GetFocus() == GetDlgItem(host.GetSafeHwnd(), IDC_BEFORE));
        // The key message is built by hand and given directly to the translation walk, so no
        // message loop is needed. The walk starts from the window in hwnd.
        MSG msg = {};
        msg.hwnd = GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_TAB;
        msg.lParam = 1;
        // The page and the sheet leave the key to the dialog around them.
        CHECK(CWnd::WalkPreTranslateTree(nullptr, &msg));
        HWND hFocus = GetFocus();
        // The focus may land on the sheet itself or on any control inside it; either way it has
        // left the dialog's own controls.
        CHECK((hFocus == hSheet || IsChild(hSheet, hFocus)));
    }
    SUBCASE("the dialog's end takes the sheet and its pages")
    {
        // Windows destroys child windows with their parent. The sheet and the pages are locals and
        // live on, so their handles can be checked for null.
        host.DestroyWindow();
        CHECK_FALSE(IsWindow(hSheet));
        CHECK(sheet.GetSafeHwnd() == nullptr);
        CHECK(p.alpha.GetSafeHwnd() == nullptr);
        CHECK(p.beta.GetSafeHwnd() == nullptr);
    }
    SUBCASE("a sheet that deletes itself goes with the dialog")
    {
        BOOL deleted = FALSE;
        // Made with new because the sheet deletes itself. After the host is destroyed pOwn points
        // to freed memory, and only the flag may be read.
        CSelfDeletingSheet* pOwn = new CSelfDeletingSheet(&deleted);
        pOwn->AddPage(&pOwn->page);
        REQUIRE(pOwn->Create(&host, WS_CHILD | WS_VISIBLE));
        host.DestroyWindow();
        CHECK(deleted);
    }
    // Two of the subcases have already destroyed the host.
    if (host.GetSafeHwnd()) host.DestroyWindow();
}

TEST_CASE("a page whose window cannot be made leaves no creation hook behind")
{
    UINT nIDBroken = IDD_BROKEN;
    SUBCASE("no window at all") { nIDBroken = IDD_BROKEN; }
    SUBCASE("a window given up") { nIDBroken = IDD_BROKEN_CONTROL; }
    CAPTURE(nIDBroken);
    // A good first page lets the sheet itself be created, so that the failure comes later, when
    // switching.
    CTestPage good(IDD_GAMMA, "good");
    CTestPage broken(nIDBroken, "broken");
    CPropertySheet sheet("Broken");
    sheet.AddPage(&good);
    sheet.AddPage(&broken);
    REQUIRE(sheet.Create());
    // The result is left alone; what counts is which page is in front and that the broken one has
    // no handle.
    sheet.SetActivePage(1);
    CHECK(broken.GetSafeHwnd() == nullptr);
    CHECK(sheet.GetActivePage() != &broken);
    // A window made afterwards without the class library is nobody's.
    HWND hPlain = CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    REQUIRE(hPlain != nullptr);
    // A hook left over from the failed creation would catch this window and attach it to the
    // broken page. No object may claim it.
    CHECK(CWnd::FromHandlePermanent(hPlain) == nullptr);
    CHECK(broken.GetSafeHwnd() == nullptr);
    DestroyWindow(hPlain);
}

TEST_CASE("a sheet without pages or with a missing template is not made")
{
    CPropertySheet empty("Empty");
    // With no page there is nothing to show, so both the modeless and the modal way report
    // failure, the modal one with -1.
    CHECK_FALSE(empty.Create());
    CHECK(empty.DoModal() == -1);
    // No page template of this test has the id 999. It is the start page, so the whole sheet fails
    // and not just a later switch.
    CTestPage missing(999, "missing");
    CPropertySheet sheet("Missing");
    sheet.AddPage(&missing);
    CHECK_FALSE(sheet.Create());
    CHECK(sheet.GetSafeHwnd() == nullptr);
}

TEST_CASE("template styles are read and written in both layouts")
{
    // DLGTEMPLATE: style, exStyle, item count, x, y, cx, cy, menu, class, title.
    WORD plain[16] = {};
    DWORD s = WS_POPUP | WS_CAPTION, ex = WS_EX_DLGMODALFRAME;
    // Copied bytewise because an array of WORDs need not be aligned for a DWORD. Style takes words
    // 0 and 1, the extended style words 2 and 3.
    memcpy(&plain[0], &s, 4);
    memcpy(&plain[2], &ex, 4);
    // DLGTEMPLATEEX: version 1, signature 0xFFFF, help id, exStyle, style.
    WORD extended[24] = {1, 0xFFFF};
    DWORD help = 77;
    memcpy(&extended[2], &help, 4);
    // The two styles stand the other way round here: the extended style in words 4 and 5, the
    // style in 6 and 7. Mixing up the layouts would swap or misplace them.
    memcpy(&extended[4], &ex, 4);
    memcpy(&extended[6], &s, 4);

    for (WORD* t : {plain, extended}) {
        CAPTURE(t == plain);
        DWORD gotEx = 0;
        // Word 1 tells the layouts apart: 0xFFFF marks the extended one. In the plain template it
        // is the high half of the style, here 0x80C0.
        CHECK(AfxGetTemplateStyle((LPCDLGTEMPLATE)t, &gotEx) == s);
        CHECK(gotEx == ex);
        AfxSetTemplateStyle((LPDLGTEMPLATE)t, WS_CHILD | DS_CONTROL, WS_EX_CONTROLPARENT);
        CHECK(AfxGetTemplateStyle((LPCDLGTEMPLATE)t, &gotEx) == (DWORD)(WS_CHILD | DS_CONTROL));
        CHECK(gotEx == (DWORD)WS_EX_CONTROLPARENT);
    }
    // The extended layout keeps its signature and help id.
    CHECK(extended[0] == 1);
    CHECK(extended[1] == 0xFFFF);
    // The help id lies just before the extended style, so a write two words too early would
    // destroy it.
    DWORD gotHelp = 0;
    memcpy(&gotHelp, &extended[2], 4);
    CHECK(gotHelp == 77);
}
