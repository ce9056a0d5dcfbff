/*
 * Runs an owner-drawn button whose look depends on m_bHot: the mouse and focus handlers change it
 * and invalidate, and DrawItem later reads it to choose colours, edges and icon. PreSubclassWindow
 * sets the owner-draw style, without which Windows would not ask for DrawItem. Painting goes from
 * the face and edges to the icon, then the caption in the space the icon leaves, and last the
 * focus rectangle.
 */
#include "CFlatButton.h"

#include "COffscreenDC.h"

BEGIN_MESSAGE_MAP(CFlatButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// Loaded without LR_SHARED, so the button owns the handle and FreeIcons has to destroy it.
HICON LoadOwnIcon(UINT nID)
{
    // The resource's own size and colours.
    return (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
}

// A 1-pixel polyline through three points (the last one not drawn).
void Edge(CDC* pDC, COLORREF cr, int x0, int y0, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

void TopLeftEdge(CDC* pDC, const CRect& r, COLORREF cr)
{
    Edge(pDC, cr, r.left, r.bottom - 1, r.left, r.top, r.right, r.top);
}

void BottomRightEdge(CDC* pDC, const CRect& r, COLORREF cr)
{
    // Ends at top - 1 because LineTo leaves out its end point: for a rectangle 0, 0, 10, 10 the
    // right side runs from y = 9 to y = 0. Pixels (0, 9) and (9, 0) belong to TopLeftEdge too, so
    // whichever edge is drawn later colours them.
    Edge(pDC, cr, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, r.right - 1, r.top - 1);
}

void FrameIn(CDC* pDC, const CRect& r, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FrameRect(&r, &brush);
}

} // namespace

CFlatButton::CFlatButton()
{
    // Hot and normal colours start equal, so by default hovering shows in the edges and the icon,
    // not in the face.
    m_crNormalBack = m_crHotBack = ::GetSysColor(COLOR_BTNFACE);
    m_crNormalText = m_crHotText = ::GetSysColor(COLOR_BTNTEXT);
}

CFlatButton::~CFlatButton()
{
    FreeIcons();
    if (m_hCursor) ::DestroyCursor(m_hCursor);
    m_hCursor = nullptr;
}

void CFlatButton::FreeIcons()
{
    // SetIcon stores one handle in both members when no normal icon is given; the comparison keeps
    // it from being destroyed twice.
    if (m_hIconNormal && m_hIconNormal != m_hIconHot) ::DestroyIcon(m_hIconNormal);
    if (m_hIconHot) ::DestroyIcon(m_hIconHot);
    m_hIconHot = m_hIconNormal = nullptr;
}

void CFlatButton::Repaint(BOOL bRepaint)
{
    if (bRepaint == TRUE && m_hWnd) Invalidate(TRUE);
}

void CFlatButton::SetIcon(UINT nIconHot, UINT nIconNormal, BYTE cxIcon, BYTE cyIcon)
{
    // A second call replaces the icons; the first ones are not leaked.
    FreeIcons();
    m_hIconHot = LoadOwnIcon(nIconHot);
    m_hIconNormal = nIconNormal ? LoadOwnIcon(nIconNormal) : m_hIconHot;
    m_cxIcon = cxIcon;
    m_cyIcon = cyIcon;
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CFlatButton::SetFlat(BOOL bFlat)
{
    m_bFlat = bFlat;
    if (m_hWnd) Invalidate(TRUE);
}

void CFlatButton::ResetNormalBackColor(BOOL bRepaint)
{
    m_crNormalBack = ::GetSysColor(COLOR_BTNFACE);
    Repaint(bRepaint);
}

void CFlatButton::ResetNormalTextColor(BOOL bRepaint)
{
    m_crNormalText = ::GetSysColor(COLOR_BTNTEXT);
    Repaint(bRepaint);
}

void CFlatButton::ResetHotBackColor(BOOL bRepaint)
{
    m_crHotBack = ::GetSysColor(COLOR_BTNFACE);
    Repaint(bRepaint);
}

void CFlatButton::ResetHotTextColor(BOOL bRepaint)
{
    m_crHotText = ::GetSysColor(COLOR_BTNTEXT);
    Repaint(bRepaint);
}

void CFlatButton::PreSubclassWindow()
{
    // ORing turns a push button's type 0 or a default push button's 1 into BS_OWNERDRAW (0x0B).
    // Other types may leave extra bits set, and the check below then replaces the whole type.
    SetButtonStyle((GetStyle() & 0xFF) | BS_OWNERDRAW, TRUE);
    // A control not yet through its creation may ignore the message.
    if ((GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW) ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CFlatButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    // A drag that began elsewhere, or that has left the button, does not make it hot while the
    // left button stays down.
    if ((nFlags & MK_LBUTTON) && !m_bHot) return;
    if (!m_bFlat) return;

    // The capture keeps mouse moves coming after the pointer has left the button, which is how the
    // code below can end the hot state.
    if (::GetCapture() != m_hWnd) {
        HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
        if (!hOwner) hOwner = ::GetParent(m_hWnd);
        if (hOwner) {
            m_bHot = 1;
            SetCapture();
            Invalidate(TRUE);
        }
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    if (rc.PtInRect(point)) return;
    if (m_bHot) {
        m_bHot = 0;
        Invalidate(TRUE);
    }
    // While the left button is down the drag keeps the capture.
    if (!(nFlags & MK_LBUTTON)) ::ReleaseCapture();
}

void CFlatButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    if (m_bFlat && m_bHot) {
        m_bHot = 0;
        Invalidate(TRUE);
    }
}

void CFlatButton::OnCaptureChanged(CWnd* pWnd)
{
    // The capture may come back to this button itself (the standard button
    // code captures on a press): that is no loss.
    HWND hNew = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (m_bHot && hNew != m_hWnd) {
        // Released only while still ours: never take another window's capture.
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        Invalidate(TRUE);
    }
    CButton::OnCaptureChanged(pWnd);
}

BOOL CFlatButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

// With a caption, the icon sits 3 pixels from the left and the caption's space starts after it: a
// 16-pixel icon moves that start by 19. Without one the icon is centred: in an item 60 wide it
// starts at (60 - 16) / 2 = 22.
void CFlatButton::PlaceAndDrawIcon(CDC* pDC, BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                                   BOOL bDisabled)
{
    CRect rcIcon = rcItem;
    if (bHasCaption) {
        rcIcon.left += 3;
        pCaption->left += m_cxIcon + 3;
    } else {
        rcIcon.left += (rcIcon.right - m_cxIcon - rcIcon.left) / 2;
    }
    rcIcon.top += (rcIcon.bottom - m_cyIcon - rcIcon.top) / 2;
    if (bPressed) rcIcon.OffsetRect(1, 1);
    HICON hIcon = (m_bHot || bPressed) ? m_hIconHot : m_hIconNormal;
    pDC->DrawState(rcIcon.TopLeft(), CSize(m_cxIcon, m_cyIcon), hIcon, bDisabled ? DSS_DISABLED : DSS_NORMAL);
}

void CFlatButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    COffscreenDC dcSurface(CDC::FromHandle(lpDIS->hDC));
    CDC* pDC = &dcSurface;
    const CRect rcItem(lpDIS->rcItem);
    CRect r = rcItem;
    const BOOL bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL bFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
    const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    // A press from the keyboard gets the hot colours too, although the mouse may be elsewhere.
    const BOOL bHotLook = m_bHot || bPressed;

    if (!m_bFlat && bFocused) {
        FrameIn(pDC, r, RGB(0, 0, 0));
        // The face and edges shrink to fit inside the black frame. The icon and caption are placed
        // from rcItem, so they do not move when the focus comes.
        r.DeflateRect(1, 1);
    }
    pDC->FillSolidRect(&r, bHotLook ? m_crHotBack : m_crNormalBack);

    if (bPressed) {
        if (m_bFlat) {
            if (m_bFlatEdges) {
                TopLeftEdge(pDC, r, ::GetSysColor(COLOR_BTNSHADOW));
                BottomRightEdge(pDC, r, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            }
        } else {
            FrameIn(pDC, r, ::GetSysColor(COLOR_BTNSHADOW));
        }
    } else if (m_bFlat) {
        if (m_bHot && m_bFlatEdges) {
            TopLeftEdge(pDC, r, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            BottomRightEdge(pDC, r, ::GetSysColor(COLOR_BTNSHADOW));
        }
    } else {
        TopLeftEdge(pDC, r, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        Edge(pDC, ::GetSysColor(COLOR_3DLIGHT), r.left + 1, r.bottom - 1, r.left + 1, r.top + 1, r.right, r.top + 1);
        // Drawn after the light edges, so the dark ones take the corner pixels both share. The
        // outer pair lies on r, the inner pair one pixel inside it.
        BottomRightEdge(pDC, r, ::GetSysColor(COLOR_3DDKSHADOW));
        Edge(pDC, ::GetSysColor(COLOR_BTNSHADOW), r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, r.right - 2,
             r.top);
    }

    CString caption;
    GetWindowText(caption);
    const BOOL bHasCaption = m_bShowCaption && !caption.IsEmpty();
    CRect rcCaption = rcItem;
    if (m_hIconHot) PlaceAndDrawIcon(pDC, bHasCaption, rcItem, &rcCaption, bPressed, bDisabled);

    if (bHasCaption) {
        if (bPressed) rcCaption.OffsetRect(1, 1);
        CFont* pFont = GetFont();
        HGDIOBJ hOldFont = pFont->GetSafeHandle() ? pDC->SelectObject(pFont->GetSafeHandle()) : nullptr;
        pDC->SetTextColor(bHotLook ? m_crHotText : m_crNormalText);
        pDC->SetBkColor(bHotLook ? m_crHotBack : m_crNormalBack);
        CRect rcText = rcCaption;
        // DT_CALCRECT draws nothing and sizes rcText to the text in the selected font, so the font
        // must be chosen first. The offset then centres it: text 30 wide in a space of 80 moves
        // right by 25.
        pDC->DrawText(caption, &rcText, DT_SINGLELINE | DT_CALCRECT);
        rcText.OffsetRect((rcCaption.Width() - rcText.Width()) / 2, (rcCaption.Height() - rcText.Height()) / 2);
        pDC->DrawState(rcText.TopLeft(), rcText.Size(), caption, bDisabled ? DSS_DISABLED : DSS_NORMAL, TRUE,
                       caption.GetLength(), nullptr);
        if (hOldFont) pDC->SelectObject(hOldFont);
    }

    if (!m_bFlat && bFocused) {
        CRect rcFocus = r;
        // r has already lost a pixel to the black frame, so the rectangle lies four pixels inside
        // the item.
        rcFocus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rcFocus);
    }
}
