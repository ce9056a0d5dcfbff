// Owner-drawn push button with an icon beside its caption, painted through
// an off-screen surface. The flat look (the default) shows no edges until
// the mouse is over it, follows the mouse by capturing it, and is raised
// while hot and sunken while pressed; the framed look is a 3-D button.
#pragma once
#include "Controls.h"

class CFlatButton : public CButton {
public:
    CFlatButton();
    ~CFlatButton() override;

    // Icons of the module's resources at their own size; 0 as second id
    // uses the hot icon in every state. Width and height place the icon.
    void SetIcon(UINT nIconHot, UINT nIconNormal, BYTE cxIcon, BYTE cyIcon);
    void SetFlat(BOOL bFlat);

    void ResetNormalBackColor(BOOL bRepaint);
    void ResetNormalTextColor(BOOL bRepaint);
    void ResetHotBackColor(BOOL bRepaint);
    void ResetHotTextColor(BOOL bRepaint);
    COLORREF GetNormalBackColor() const { return m_crNormalBack; }
    COLORREF GetNormalTextColor() const { return m_crNormalText; }
    COLORREF GetHotBackColor() const { return m_crHotBack; }
    COLORREF GetHotTextColor() const { return m_crHotText; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void PlaceAndDrawIcon(CDC* pDC, BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                          BOOL bDisabled);

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    void FreeIcons();
    void Repaint(BOOL bRepaint);

    int m_nIconAlign = 0;    // icon at the left of the caption
    int m_bShowCaption = 1;
    int m_bFlatEdges = 1;    // edges in the flat look
    int m_bFlat = 1;
    int m_bHot = 0;          // the mouse is over a flat button, which holds the capture
    int m_bFlatFocus = 0;    // the flat look draws no focus rectangle
    HCURSOR m_hCursor = nullptr;
    HICON m_hIconHot = nullptr;
    HICON m_hIconNormal = nullptr;
    BYTE m_cyIcon = 0;
    BYTE m_cxIcon = 0;
    COLORREF m_crNormalBack;
    COLORREF m_crNormalText;
    COLORREF m_crHotBack;
    COLORREF m_crHotText;

    DECLARE_MESSAGE_MAP()
};
