/*
 * Paints a button from a strip of two equally wide pictures. SetBitmap loads the strip and derives
 * the frame size from it; DrawItem then builds background, frames, picture, arrow and caption on
 * an off-screen surface and copies the result to the target. The state it draws from (m_nState,
 * m_bHot, m_bChecked, m_dwFlags) belongs to the base class, whose setters invalidate the window
 * and so lead back to DrawItem.
 */
#include "CHoverBitmapButton.h"

#include "BitmapDrawing.h"

namespace {

// One 1-pixel 3-D frame on rc, which then shrinks inside it.
void Frame(CDC& dc, CRect& rc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    dc.Draw3dRect(&rc, crTopLeft, crBottomRight);
    // The caller's rectangle is changed in place, so successive calls nest: after a frame on 20 by
    // 20 pixels the next one gets 18 by 18.
    rc.DeflateRect(1, 1);
}

COLORREF Darker2(COLORREF cr) { return DarkenColor(DarkenColor(cr)); }

} // namespace

CHoverBitmapButton::CHoverBitmapButton() {}

CHoverBitmapButton::~CHoverBitmapButton() { m_bitmap.DeleteObject(); }

BOOL CHoverBitmapButton::SetBitmap(UINT nIDBitmap, COLORREF crTransparent)
{
    // The old bitmap goes first because a CBitmap holds one handle at a time. A failed load
    // therefore leaves no bitmap and zero frame sizes.
    FreeBitmap(FALSE);
    if (!m_bitmap.LoadBitmap(nIDBitmap)) return FALSE;
    BITMAP bm = {};
    m_bitmap.GetBitmap(&bm);
    m_nBitmapID = nIDBitmap;
    // Half the strip: a bitmap 32 pixels wide gives two frames of 16.
    m_nFrameWidth = bm.bmWidth / 2;
    m_nFrameHeight = bm.bmHeight;
    m_crTransparent = crTransparent;
    if (m_hWnd) Invalidate(TRUE);
    return TRUE;
}

void CHoverBitmapButton::FreeBitmap(BOOL bRedraw)
{
    if (!m_bitmap.GetSafeHandle()) return;
    m_bitmap.DeleteObject();
    m_nFrameWidth = m_nFrameHeight = 0;
    m_nBitmapID = 0;
    if (bRedraw && m_hWnd) Invalidate(TRUE);
}

void CHoverBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pTarget = CDC::FromHandle(lpDIS->hDC);
    CRect rcItem(lpDIS->rcItem);
    const int cx = rcItem.Width(), cy = rcItem.Height();

    CDC dc;
    if (!dc.CreateCompatibleDC(pTarget)) return;
    CBitmap surface;
    if (!surface.CreateCompatibleBitmap(pTarget, cx, cy)) return;
    CBitmap* pOldBitmap = dc.SelectObject(&surface);
    // A new memory DC starts with the system font, so the dialog-style font has to be selected
    // here.
    HGDIOBJ hOldFont = dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);

    const COLORREF bg = m_crBackground == (COLORREF)-1 ? ::GetSysColor(COLOR_BTNFACE) : m_crBackground;
    const COLORREF light = LightenColor(bg), dark = Darker2(bg);
    const COLORREF dkShadow = ::GetSysColor(COLOR_3DDKSHADOW), hilight3d = ::GetSysColor(COLOR_3DLIGHT);
    const BOOL bBitmap = m_bitmap.GetSafeHandle() != nullptr;
    const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    CString caption;
    GetWindowText(caption);

    CRect rc = rcItem;     // face, shrinking frame by frame
    CRect rcText = rcItem; // caption area
    int x = 0, y = 0;
    if (bBitmap) {
        if (m_dwFlags & (HBS_SHOWCAPTION | HBS_DROPDOWN)) {
            // With text or an arrow the picture sits at the left: a 16-pixel frame covers 5 to 20
            // and the caption area starts at 26. Otherwise it is centred, at x = 42 in a button
            // 100 wide.
            x = 5;
            rcText.left += m_nFrameWidth + 10;
        } else {
            x = (cx - m_nFrameWidth) / 2;
        }
        y = (cy - m_nFrameHeight) / 2;
    } else {
        // Keeps the caption inside the frames: 1 pixel by default, 2 with either flag, 3 with
        // both.
        int inset = 1 + ((m_dwFlags & HBS_DARKFRAME) ? 1 : 0) + ((m_dwFlags & HBS_DOUBLEFRAME) ? 1 : 0);
        rcText.DeflateRect(inset, inset);
    }

    // Frames go from the outside in. Both lambdas hold rc by reference and leave it shrunk, so the
    // fill must come before the first frame.
    auto raised = [&]() {
        dc.FillSolidRect(&rc, bg);
        if (m_dwFlags & HBS_SUNKENBORDER) Frame(dc, rc, dark, light);
        if (m_dwFlags & HBS_DARKFRAME) Frame(dc, rc, dkShadow, dkShadow);
        if (m_dwFlags & HBS_DOUBLEFRAME) {
            Frame(dc, rc, light, dkShadow);
            Frame(dc, rc, hilight3d, dark);
        } else {
            Frame(dc, rc, light, dark);
        }
    };
    auto flat = [&]() {
        dc.FillSolidRect(&rc, bg);
        if (m_dwFlags & HBS_SUNKENBORDER) Frame(dc, rc, dark, light);
    };

    if (!bDisabled) {
        if (m_nState == statePressed) {
            // A checked button with the mouse elsewhere gets a slightly lighter face, which tells
            // it from one that is pressed or under the cursor.
            COLORREF face = (m_bChecked && !m_bHot) ? LightenColorSlightly(::GetSysColor(COLOR_BTNFACE)) : bg;
            dc.FillSolidRect(&rc, face);
            if (m_dwFlags & HBS_SUNKENBORDER) Frame(dc, rc, dark, light);
            if (m_dwFlags & HBS_DARKFRAME) Frame(dc, rc, dkShadow, dkShadow);
            if (m_dwFlags & HBS_DOUBLEFRAME) {
                // The raised colours with light and dark swapped, which makes the face look
                // sunken.
                Frame(dc, rc, dkShadow, light);
                Frame(dc, rc, dark, hilight3d);
            } else {
                Frame(dc, rc, dark, light);
            }
            // Picture and caption move one pixel down and right together, so the whole content
            // follows the press.
            ++x;
            ++y;
            rcText.OffsetRect(1, 1);
        } else if (m_nState == stateNormal && (m_dwFlags & HBS_FLAT)) {
            flat();
        } else {
            raised();
        }
        if (bBitmap) {
            // The hot and pressed states share the right-hand frame, which starts one frame width
            // into the strip.
            int xSrc = m_nState == stateNormal ? 0 : m_nFrameWidth;
            DrawTransparentBitmap(&dc, x, y, m_nFrameWidth, m_nFrameHeight, &m_bitmap, xSrc, 0, m_crTransparent);
        }
    } else {
        // A disabled button ignores m_nState here, so its frame looks the same whatever state it
        // was left in.
        if (m_dwFlags & HBS_FLAT)
            flat();
        else
            raised();
        if (bBitmap)
            DrawEmbossedBitmap(dc, x, y, m_nFrameWidth, m_nFrameHeight, (HBITMAP)m_bitmap.GetSafeHandle(),
                               m_nFrameWidth, 0, bg);
    }

    if (m_dwFlags & HBS_DROPDOWN) {
        rcText.right -= 15;
        // The arrow hangs on the bottom right corner: in an item 80 by 24 its centre is at (71,
        // 15).
        int ax = rcItem.right - 9, ay = rcItem.bottom - 9;
        if (m_nState == statePressed) {
            ++ax;
            ++ay;
        }
        // A downward triangle of 5, 3 and 1 pixels.
        dc.MoveTo(ax - 2, ay - 1);
        // LineTo leaves out its end point, so ax - 2 to ax + 3 paints five pixels.
        dc.LineTo(ax + 3, ay - 1);
        dc.MoveTo(ax - 1, ay);
        dc.LineTo(ax + 2, ay);
        dc.SetPixel(ax, ay + 1, ::GetSysColor(COLOR_WINDOWTEXT));
    }

    if (m_dwFlags & HBS_SHOWCAPTION) {
        UINT format = DT_SINGLELINE | DT_VCENTER;
        if (m_dwFlags & HBS_CAPTIONLEFT) {
            format |= DT_LEFT;
            rcText.left += 2;
        } else if (m_dwFlags & HBS_CAPTIONCENTER) {
            format |= DT_CENTER;
        } else {
            format |= DT_RIGHT;
        }
        if (!bDisabled) {
            dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            dc.DrawText(caption, &rcText, format);
        } else {
            // Embossed text: the light copy goes first, one pixel down and right, and the dark
            // copy covers most of it. In the other order the highlight would hide the text.
            rcText.OffsetRect(1, 1);
            dc.SetTextColor(light);
            dc.DrawText(caption, &rcText, format);
            rcText.OffsetRect(-1, -1);
            dc.SetTextColor(dark);
            dc.DrawText(caption, &rcText, format);
        }
    }

    pTarget->BitBlt(0, 0, cx + 1, cy + 1, &dc, 0, 0, SRCCOPY);
    dc.SelectObject(hOldFont);
    // The surface is declared after dc and so destroyed before it; GDI does not delete a bitmap
    // that is still selected, hence the old one goes back first.
    dc.SelectObject(pOldBitmap);
}
