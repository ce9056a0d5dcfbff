// A styled label that reads as a link: blue at rest, red and underlined
// while the pointer is over it. A click reaches the parent as the static
// control's click notification; the label opens nothing itself.
#pragma once
#include "CStyledLabel.h"

class CLinkLabel : public CStyledLabel {
public:
    CLinkLabel();

    BOOL InitControl() override;
    virtual void OnHover(BOOL bHovered);
    void SetLinkCursor(HCURSOR hCursor) { m_hLinkCursor = hCursor; }
    HCURSOR GetLinkCursor() const { return m_hLinkCursor; }
    BOOL IsHovered() const { return m_bHovered; }
    BOOL IsCaptured() const { return m_bCaptured; }

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bCaptured;
    HCURSOR m_hLinkCursor;
    BOOL m_bHovered;
};
