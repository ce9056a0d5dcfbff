// CWnd: creation with our own window class, the handle map's lifetime,
// subclassing and its undoing, reflection to owner-drawn controls, and
// exceptions that reach a window procedure.
#include <doctest/doctest.h>

#include "Controls.h"
#include "File.h"
#include "TestHooks.h"
#include "UiTestSupport.h"
#include "WinApp.h"
#include "Wnd.h"

#include <string>
#include <vector>

namespace {

// Exercises CWnd on real Win32 windows. CTestWnd logs and counts the messages its map delivers,
// and its switches make it refuse creation, throw from a handler or answer WM_CTLCOLOR itself. The
// small control classes record what reaches a subclassed edit, an owner-drawn button, a colored
// label and a button that handles its own click. The control cases create a popup parent first,
// put a control in it, send messages that are handled before the call returns, and then read the
// counters. The application object has to exist for all of them, and its name is the caption
// expected on the reported exception.
CWinApp theApp("Window Test App");

// The handlers are called through the message map after the class, so a new handler also needs its
// line there.
class CTestWnd : public CWnd {
public:
    std::vector<std::string> log;
    int postNcDestroys = 0;
    BOOL failCreate = FALSE;
    BOOL throwOnApp = FALSE;
    HWND hWndAtCreate = nullptr;
    CSize lastSize;
    int timerTicks = 0;
    // Borrowed: the case that sets it owns the brush and must keep it alive. While it is null, the
    // base class answers.
    HBRUSH ctlColorBrush = nullptr;

    // Returning -1 makes Windows destroy the new window and the creation call fail, which the
    // refusal case builds on.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The window name may be null, and a std::string can't be built from a null pointer.
        log.push_back(std::string("create:") + (lpcs->lpszName ? lpcs->lpszName : ""));
        hWndAtCreate = m_hWnd;
        if (failCreate) return -1;
        return CWnd::OnCreate(lpcs);
    }
    // cx and cy are the size of the client area, so the first case compares them with
    // GetClientRect and not with the window size it asked for.
    void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        lastSize = CSize(cx, cy);
    }
    void OnPaint()
    {
        // Needed although nothing is drawn: its BeginPaint and EndPaint validate the window.
        // Without them Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        log.push_back("paint");
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        // The id is tested first, so other timers don't raise the count. Timer 3 stops itself at
        // its second tick, which lets the case wait for exactly 2.
        if (nIDEvent == 3 && ++timerTicks == 2) KillTimer(3);
    }
    void OnDestroy()
    {
        log.push_back("destroy");
        CWnd::OnDestroy();
    }
    // Gives the sum of its parameters, 42 for 40 and 2. With throwOnApp set it never reaches the
    // sum, and the window procedure has to supply an answer.
    LRESULT OnApp(WPARAM wParam, LPARAM lParam)
    {
        if (throwOnApp) AfxThrowFileException(CFileException::diskFull, "D:\\full.wgf");
        return (LRESULT)(wParam + lParam);
    }
    // A brush set by the case ends the search here. Otherwise the base class goes on, and the
    // control's reflected handler gets its turn.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        if (ctlColorBrush) return ctlColorBrush;
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    // Must not delete the object, as these windows are local variables of the cases.
    void PostNcDestroy() override { ++postNcDestroys; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP, OnApp)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CreatePopup(CWnd& wnd, const char* title = "Test", int cx = 200, int cy = 150)
{
    // The null class name leaves the choice of the window class to the framework. WS_VISIBLE
    // matters, since a hidden window gets no WM_PAINT.
    return wnd.CreateEx(0, nullptr, title, WS_POPUP | WS_VISIBLE, 10, 10, cx, cy, nullptr, nullptr);
}

class CSubEdit : public CEdit {
public:
    int setTexts = 0;
    int preSubclass = 0;
    void PreSubclassWindow() override { ++preSubclass; }
    // Default hands the message being handled on to the edit's own procedure, so the parameters
    // aren't needed here. Without that call the text would not change.
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        ++setTexts;
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubEdit, CEdit)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

HWND RawChild(HWND hParent, const char* cls, DWORD style, int id, const char* text = "")
{
    // Made with the plain API, so no CWnd object belongs to it. For a child window the menu
    // argument carries the control id, by which GetDlgItem finds it later.
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 24, hParent, (HMENU)(UINT_PTR)id,
                           GetModuleHandleA(nullptr), nullptr);
}

class CDrawButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    // Stores a copy, because the structure is only valid during the message. The hDC in the copy
    // must not be used afterwards.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        draws.push_back(*lpDIS);
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        pDC->FillSolidRect(&lpDIS->rcItem, RGB(0, 128, 0));
    }
};

class CColorLabel : public CStatic {
public:
    // A member, so the handle that CtlColor returns stays valid as long as the label exists.
    CBrush brush{RGB(1, 2, 3)};
    int calls = 0;
    // Sets the text color in the DC that came with the message. The case sent its own DC and can
    // read the color back from it.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        ++calls;
        CHECK(nCtlColor == (UINT)CTLCOLOR_STATIC);
        pDC->SetTextColor(RGB(255, 0, 0));
        return (HBRUSH)brush.GetSafeHandle();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CSelfClick : public CButton {
public:
    int clicks = 0;
    // A void handler under ON_CONTROL_REFLECT counts as having dealt with the notification, so the
    // parent does not see it.
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClick, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CClickParent : public CTestWnd {
public:
    int clicks = 0;
    // Serves both 101 and 102. A count of 0 after a click on 101 therefore means that the button
    // kept it, not that the parent has no entry for it.
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickParent, CTestWnd)
    ON_BN_CLICKED(101, OnClicked)
    ON_BN_CLICKED(102, OnClicked)
END_MESSAGE_MAP()

} // namespace

TEST_CASE("a window made with CreateEx runs its messages through the map and leaves the map when destroyed")
{
    // The other counts are compared with this one, so windows that exist already don't matter.
    int before = AfxGetPermanentWindowCount();
    CTestWnd wnd;
    REQUIRE(CreatePopup(wnd, "First"));
    HWND hWnd = wnd.GetSafeHwnd();
    // WM_CREATE came through the map, with the handle already attached.
    CHECK(wnd.log.at(0) == "create:First");
    CHECK(wnd.hWndAtCreate == hWnd);
    CHECK(CWnd::FromHandlePermanent(hWnd) == &wnd);
    CHECK(CWnd::FromHandle(hWnd) == &wnd);
    CHECK(AfxGetPermanentWindowCount() == before + 1);

    wnd.MoveWindow(0, 0, 321, 123);
    CRect rc;
    wnd.GetClientRect(&rc);
    CHECK(wnd.lastSize == CSize(rc.Width(), rc.Height()));
    CHECK(wnd.SendMessage(WM_APP, 40, 2) == 42);
    wnd.Invalidate();
    wnd.UpdateWindow();
    CHECK(std::find(wnd.log.begin(), wnd.log.end(), "paint") != wnd.log.end());
    wnd.SetTimer(3, 5);
    // Timer messages come through the queue, so the wait has to pump it; the direct sends above
    // need no pump.
    CHECK(PumpUntil([&] { return wnd.timerTicks == 2; }));

    CString title;
    wnd.SetWindowText("Second");
    wnd.GetWindowText(title);
    CHECK(title == "Second");

    CHECK(wnd.DestroyWindow());
    CHECK(wnd.log.back() == "destroy");
    CHECK(wnd.postNcDestroys == 1);
    CHECK(wnd.GetSafeHwnd() == nullptr);
    // The handle was copied while the window lived, as the object has dropped its own by now.
    CHECK_FALSE(IsWindow(hWnd));
    CHECK(CWnd::FromHandlePermanent(hWnd) == nullptr);
    CHECK(AfxGetPermanentWindowCount() == before);
}

TEST_CASE("a window that refuses WM_CREATE leaves nothing behind")
{
    int before = AfxGetPermanentWindowCount();
    CTestWnd wnd;
    wnd.failCreate = TRUE;
    CHECK_FALSE(CreatePopup(wnd));
    CHECK(wnd.GetSafeHwnd() == nullptr);
    // The refused window still goes through its destruction messages, so PostNcDestroy runs once
    // even though creation failed.
    CHECK(wnd.postNcDestroys == 1);
    CHECK(AfxGetPermanentWindowCount() == before);
}

TEST_CASE("destroying the object destroys a window it still has")
{
    int before = AfxGetPermanentWindowCount();
    HWND hWnd = nullptr;
    {
        // The inner scope runs the destructor while the window is still open. Only the copied
        // handle can be checked after it.
        CTestWnd wnd;
        REQUIRE(CreatePopup(wnd));
        hWnd = wnd.GetSafeHwnd();
    }
    CHECK_FALSE(IsWindow(hWnd));
    CHECK(AfxGetPermanentWindowCount() == before);
}

// doctest runs the whole body again for each SUBCASE, so each one starts with a new parent and a
// new edit control that is not yet subclassed.
TEST_CASE("subclassing routes a control's messages to the object; undoing it gives them back")
{
    CTestWnd parent;
    REQUIRE(CreatePopup(parent));
    HWND hEdit = RawChild(parent, "EDIT", WS_BORDER, 200);
    WNDPROC original = (WNDPROC)GetWindowLongPtrA(hEdit, GWLP_WNDPROC);
    // Taken with the parent already counted. Subclassing the edit makes it before + 1; when the
    // parent is destroyed as well, both objects are gone and before - 1 is left.
    int before = AfxGetPermanentWindowCount();

    SUBCASE("UnsubclassWindow")
    {
        CSubEdit edit;
        REQUIRE(edit.SubclassDlgItem(200, &parent));
        CHECK(edit.preSubclass == 1);
        CHECK(AfxGetPermanentWindowCount() == before + 1);
        CHECK_FALSE(edit.SubclassWindow(hEdit)); // one object per window
        SetWindowTextA(hEdit, "routed");
        CHECK(edit.setTexts == 1);
        CString text;
        edit.GetWindowText(text);
        CHECK(text == "routed"); // the edit's own procedure still ran
        CHECK(edit.UnsubclassWindow() == hEdit);
        // The original procedure must be back in place, or the control would still call into the
        // framework after its object is gone.
        CHECK((void*)GetWindowLongPtrA(hEdit, GWLP_WNDPROC) == (void*)original);
        SetWindowTextA(hEdit, "direct");
        CHECK(edit.setTexts == 1);
        CHECK(AfxGetPermanentWindowCount() == before);
        CHECK(IsWindow(hEdit));
    }
    SUBCASE("Detach keeps the control working through its own procedure")
    {
        CSubEdit edit;
        REQUIRE(edit.SubclassWindow(hEdit));
        CHECK(edit.Detach() == hEdit);
        CHECK(CWnd::FromHandlePermanent(hEdit) == nullptr);
        SetWindowTextA(hEdit, "after detach");
        CHECK(edit.setTexts == 0);
        char buf[32] = {};
        GetWindowTextA(hEdit, buf, sizeof buf);
        CHECK(std::string(buf) == "after detach");
        CHECK(AfxGetPermanentWindowCount() == before);
    }
    SUBCASE("the parent's destruction unsubclasses the child's object")
    {
        CSubEdit edit;
        REQUIRE(edit.SubclassWindow(hEdit));
        // Windows destroys the edit along with its parent while the CSubEdit object lives on. The
        // object has to let go of the handle, or its destructor would act on a dead window.
        parent.DestroyWindow();
        CHECK(edit.GetSafeHwnd() == nullptr);
        CHECK(AfxGetPermanentWindowCount() == before - 1);
    }
    // The last subcase has destroyed the parent already.
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
}

TEST_CASE("a window without an object of its own gets a temporary one")
{
    CTestWnd parent;
    REQUIRE(CreatePopup(parent));
    HWND hStatic = RawChild(parent, "STATIC", 0, 300, "plain");
    int before = AfxGetPermanentWindowCount();
    CWnd* p = parent.GetDlgItem(300);
    REQUIRE(p);
    CHECK(p->GetSafeHwnd() == hStatic);
    CHECK(CWnd::FromHandlePermanent(hStatic) == nullptr);
    CHECK(parent.GetDlgItem(300) == p); // the same until idle time
    CHECK(AfxGetPermanentWindowCount() == before);
    CHECK(parent.GetDlgItem(999) == nullptr);
    CString text;
    p->GetWindowText(text);
    CHECK(text == "plain");
    // Frees the temporary object, so p must not be used from here on. hStatic is a plain handle
    // and stays good.
    AfxDeleteTempMaps();
    CHECK(IsWindow(hStatic)); // freeing the wrapper leaves the window
    CWnd* nullWnd = nullptr;
    CHECK(nullWnd->GetSafeHwnd() == nullptr);
    parent.DestroyWindow();
}

TEST_CASE("owner-drawn buttons draw through the notification their parent reflects")
{
    CTestWnd parent;
    REQUIRE(CreatePopup(parent));
    CDrawButton button;
    REQUIRE(button.Create("Face", WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 65, 35), &parent, 101));
    button.Invalidate();
    // Paints before it returns, so the parent has received WM_DRAWITEM and passed it on by the
    // next line, without a message pump.
    button.UpdateWindow();
    REQUIRE_FALSE(button.draws.empty());
    CHECK(button.draws.back().CtlType == (UINT)ODT_BUTTON);
    CHECK(button.draws.back().CtlID == 101u);
    CHECK(button.draws.back().hwndItem == button.GetSafeHwnd());
    CClientDC dc(&button);
    // The button is 60 by 30 (65 - 5 and 35 - 5), so the point 10, 10 lies well inside the filled
    // area.
    CHECK(dc.GetPixel(10, 10) == RGB(0, 128, 0));
    parent.DestroyWindow();
}

TEST_CASE("WM_CTLCOLOR goes to the parent's handler first, then to the control's reflected one")
{
    CTestWnd parent;
    REQUIRE(CreatePopup(parent));
    CColorLabel label;
    REQUIRE(label.Create("Label", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 102));
    CClientDC dc(&label);
    // Sends by hand what a label sends when it paints, so the case picks the DC and knows how many
    // calls to expect.
    HBRUSH hbr = (HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc.GetSafeHdc(), (LPARAM)label.GetSafeHwnd());
    CHECK(hbr == (HBRUSH)label.brush.GetSafeHandle());
    CHECK(label.calls == 1);
    CHECK(dc.GetTextColor() == RGB(255, 0, 0));
    CBrush parentBrush(RGB(9, 9, 9));
    parent.ctlColorBrush = (HBRUSH)parentBrush.GetSafeHandle();
    hbr = (HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc.GetSafeHdc(), (LPARAM)label.GetSafeHwnd());
    CHECK(hbr == parent.ctlColorBrush);
    // Still 1: the parent's brush was the answer, and the label was not asked.
    CHECK(label.calls == 1);
    parent.DestroyWindow();
}

TEST_CASE("a control that handles its own notification keeps it from the parent")
{
    CClickParent parent;
    REQUIRE(CreatePopup(parent));
    CSelfClick self;
    REQUIRE(self.Create("Self", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent, 101));
    CButton plain;
    REQUIRE(plain.Create("Plain", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 30, 50, 50), &parent, 102));
    self.SendMessage(BM_CLICK);
    CHECK(self.clicks == 1);
    CHECK(parent.clicks == 0);
    plain.SendMessage(BM_CLICK);
    CHECK(parent.clicks == 1);
    parent.DestroyWindow();
}

TEST_CASE("an exception that reaches a window procedure is reported and the program goes on")
{
    // Has to exist before the exception is thrown, since the checks below read the box it
    // recorded.
    CMessageBoxRecorder boxes;
    CTestWnd wnd;
    REQUIRE(CreatePopup(wnd));
    wnd.throwOnApp = TRUE;
    // The handler would have given 2, so 0 is the answer of the window procedure that caught the
    // exception.
    CHECK(wnd.SendMessage(WM_APP, 1, 1) == 0);
    REQUIRE(boxes.GetCount() == 1);
    CHECK(boxes.GetBoxes()[0].caption == "Window Test App");
    CHECK_FALSE(boxes.GetLastText().IsEmpty());
    wnd.throwOnApp = FALSE;
    // The same window must answer normally again, which shows that the exception left its message
    // handling intact.
    CHECK(wnd.SendMessage(WM_APP, 1, 1) == 2);
    wnd.DestroyWindow();
}

TEST_CASE("CenterWindow, placement and style changes")
{
    CTestWnd owner, popup;
    REQUIRE(CreatePopup(owner, "Owner", 400, 300));
    REQUIRE(popup.CreateEx(0, nullptr, "Popup", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, 0, 100, 60,
                           owner.GetSafeHwnd(), nullptr));
    popup.CenterWindow();
    CRect ro, rp;
    owner.GetWindowRect(&ro);
    popup.GetWindowRect(&rp);
    // One pixel is allowed because halving an odd width or height rounds.
    CHECK(abs(rp.CenterPoint().x - ro.CenterPoint().x) <= 1);
    CHECK(abs(rp.CenterPoint().y - ro.CenterPoint().y) <= 1);

    WINDOWPLACEMENT wp = {};
    REQUIRE(popup.GetWindowPlacement(&wp));
    wp.rcNormalPosition = CRect(50, 60, 250, 160);
    wp.showCmd = SW_SHOWNORMAL;
    REQUIRE(popup.SetWindowPlacement(&wp));
    WINDOWPLACEMENT back = {};
    REQUIRE(popup.GetWindowPlacement(&back));
    // Both placement calls use workspace coordinates, so the rectangle comes back as it was given.
    // GetWindowRect uses screen coordinates and could differ where a taskbar shifts the work area.
    CHECK(CRect(back.rcNormalPosition) == CRect(50, 60, 250, 160));

    CHECK(popup.ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED));
    CHECK((popup.GetStyle() & WS_THICKFRAME) == 0u);
    CHECK_FALSE(popup.ModifyStyle(WS_THICKFRAME, 0)); // nothing to change
    // The popup goes first, because destroying an owner also destroys the windows it owns.
    popup.DestroyWindow();
    owner.DestroyWindow();
}
