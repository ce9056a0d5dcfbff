/*
 * Tracks the pointer by mouse capture and switches the label between its two looks. OnMouseMove
 * takes the capture on entry and releases it on leaving; OnCaptureChanged alone clears
 * m_bCaptured, whoever ended the capture. OnHover is called only when the state changes, apart
 * from the first call in InitControl.
 */
#include "CLinkLabel.h"

BEGIN_MESSAGE_MAP(CLinkLabel, CStyledLabel)
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CLinkLabel::CLinkLabel() : m_bCaptured(FALSE), m_hLinkCursor(nullptr), m_bHovered(FALSE) {}

BOOL CLinkLabel::InitControl()
{
    if (!CStyledLabel::InitControl())
        return FALSE;
    // Without it the static control is transparent to the mouse and
    // sends no clicks.
    ModifyStyle(0, SS_NOTIFY);
    OnHover(FALSE);
    return TRUE;
}

void CLinkLabel::OnHover(BOOL bHovered)
{
    if (bHovered) {
        SetTextColor(RGB(0xFF, 0, 0));
        SetUnderline(TRUE);
    } else {
        SetTextColor(RGB(0, 0, 0xFF));
        SetUnderline(FALSE);
    }
}

void CLinkLabel::OnMouseMove(UINT nFlags, CPoint point)
{
    CStyledLabel::OnMouseMove(nFlags, point);
    CRect client;
    GetClientRect(&client);
    // With the capture held, moves outside the label arrive here as well, with points outside the
    // client area.
    BOOL inside = client.PtInRect(point) ? TRUE : FALSE;
    if (inside != m_bHovered) {
        m_bHovered = inside;
        if (m_hLinkCursor)
            ::SetCursor(m_hLinkCursor);
        OnHover(inside);
    }
    // Holding the capture is how the label sees the pointer leave.
    if (inside && !m_bCaptured) {
        SetCapture();
        m_bCaptured = TRUE;
    } else if (!inside && m_bCaptured) {
        ::ReleaseCapture();
    }
}

void CLinkLabel::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        // Still set when the capture was lost to another window and not released by OnMouseMove;
        // the label then returns to its resting look here.
        if (m_bHovered) {
            m_bHovered = FALSE;
            OnHover(FALSE);
        }
    }
    CStyledLabel::OnCaptureChanged(pWnd);
}
