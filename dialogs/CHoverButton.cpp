/*
 * Turns mouse messages and a polling timer into the normal, hot and pressed states. A mouse move
 * starts the timer and lights the button, and the timer puts it back to rest once the cursor is
 * outside. A press takes the capture, and a release over the button toggles it if so flagged and
 * notifies the parent. m_nState and m_bHot change only through SetState and SetHot, which repaint
 * on a real change.
 */
#include "CHoverButton.h"

namespace {
const UINT_PTR kHoverTimer = 1;
const DWORD kTypeAndTabStop = 0x1001F; // BS_TYPEMASK and WS_TABSTOP
} // namespace

BEGIN_MESSAGE_MAP(CHoverButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHoverButton::CHoverButton() {}

CHoverButton::~CHoverButton() {}

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT) {}

void CHoverButton::PreSubclassWindow()
{
    // Owner-drawn, and out of the tab order: these buttons never take the
    // focus.
    ModifyStyle(kTypeAndTabStop, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CHoverButton::SetState(int nState)
{
    // Mouse moves and timer ticks call this again and again; without the test each would repaint
    // the button.
    if (m_nState == nState) return;
    m_nState = nState;
    if (m_hWnd) Invalidate(TRUE);
}

void CHoverButton::SetHot(int nHot)
{
    if (m_bHot == nHot) return;
    m_bHot = nHot;
    if (!m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    // Only the area inside the frame is repainted; a change of the frame itself comes with
    // SetState, which invalidates everything.
    int inset = (m_dwFlags & HBS_DOUBLEFRAME) ? 2 : 1;
    rc.DeflateRect(inset, inset);
    InvalidateRect(&rc, TRUE);
}

void CHoverButton::SetFlags(DWORD dwFlags)
{
    m_dwFlags = dwFlags;
    if (m_hWnd) Invalidate(TRUE);
}

void CHoverButton::ModifyFlags(DWORD dwRemove, DWORD dwAdd)
{
    // Removal comes before adding, so a bit named in both ends up set.
    SetFlags((m_dwFlags & ~dwRemove) | dwAdd);
}

void CHoverButton::SetCheck(int nCheck)
{
    int bWant = nCheck == 1;
    if (m_bChecked == bWant) return;
    m_bChecked = bWant;
    // Changes the look only; the parent gets no click command.
    SetState(m_bChecked ? statePressed : stateNormal);
}

BOOL CHoverButton::PointInButton(CPoint point) const
{
    CRect rc;
    GetWindowRect(&rc);
    // Moved to the origin to match the mouse point: a window from (200, 100) to (280, 124) becomes
    // 80 by 24. PtInRect excludes the right and bottom edges, so x = 80 is outside.
    rc.OffsetRect(-rc.left, -rc.top);
    return rc.PtInRect(point);
}

void CHoverButton::StopTimer()
{
    if (m_bTimerRunning) KillTimer(kHoverTimer);
    m_bTimerRunning = 0;
}

void CHoverButton::OnLButtonDown(UINT, CPoint)
{
    // The standard button code does not run: no focus, no click of its own.
    // The capture goes first, so that a capture change it causes cannot
    // clear the flag.
    SetCapture();
    m_bCaptured = 1;
    SetState(statePressed);
}

void CHoverButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A second press: the following button-up completes a second click.
    SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CHoverButton::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTimerRunning) {
        SetTimer(kHoverTimer, 1);
        m_bTimerRunning = 1;
    }
    if (PointInButton(point)) {
        // While the button is held, moving out shows it at rest and moving back in presses it
        // again.
        if (m_bCaptured)
            SetState(statePressed);
        else
            SetState(m_bChecked ? statePressed : stateHot);
        SetHot(1);
    } else {
        Rest();
        SetHot(0);
    }
}

void CHoverButton::OnLButtonUp(UINT, CPoint point)
{
    // A release without a press begun here, or after the capture was lost, is no click.
    if (!m_bCaptured) return;
    HWND hWnd = m_hWnd;
    ::ReleaseCapture();
    m_bCaptured = 0;
    if (PointInButton(point)) {
        StopTimer();
        // Toggled before the command is sent, so that the parent's handler reads the new value
        // from GetCheck.
        if (m_dwFlags & HBS_TOGGLE) m_bChecked = !m_bChecked;
        HWND hParent = ::GetParent(hWnd);
        if (hParent)
            ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hWnd), BN_CLICKED), (LPARAM)hWnd);
    }
    // The command may have destroyed the button.
    if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this) Rest();
}

void CHoverButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHoverTimer) {
        POINT pt = {0, 0};
        ::GetCursorPos(&pt);
        CRect rcButton;
        GetWindowRect(&rcButton);
        BOOL bOutside = !rcButton.PtInRect(pt);
        HWND hParent = ::GetParent(m_hWnd);
        if (hParent) {
            CRect rcParent;
            ::GetWindowRect(hParent, &rcParent);
            // A part of the button that lies beyond its parent's window does not count as under
            // the mouse.
            if (!rcParent.PtInRect(pt)) bOutside = TRUE;
        }
        if (bOutside) {
            Rest();
            StopTimer();
            SetHot(0);
        }
    }
    CButton::OnTimer(nIDEvent);
}

void CHoverButton::OnCaptureChanged(CWnd* pWnd)
{
    // Whoever takes the capture cancels the press: the later button-up finds the flag clear and
    // sends nothing.
    m_bCaptured = 0;
    CButton::OnCaptureChanged(pWnd);
}

void CHoverButton::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    Rest();
}

void CHoverButton::OnDestroy()
{
    CButton::OnDestroy();
    StopTimer();
}
