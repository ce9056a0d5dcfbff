#include "CColorButton.h"
#include <commdlg.h>

namespace {
// The colour and the frame keep this distance from the control's edges.
const int kInset = 5;
// The colour dialog's custom colours, kept while the program runs.
COLORREF g_customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};
} // namespace

// Black until the owner's first load assigns a colour.
CColorButton::CColorButton() : m_color(RGB(0, 0, 0)) {}

CColorButton::~CColorButton() {}

BOOL CColorButton::RunColorDialog(CWnd* pOwner)
{
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = pOwner->GetSafeHwnd();
    cc.rgbResult = m_color;
    cc.lpCustColors = g_customColors;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!::ChooseColorA(&cc)) return FALSE;
    m_color = cc.rgbResult;
    if (m_hWnd) Invalidate(TRUE);
    return TRUE;
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // A disabled swatch shows nothing at all.
    if (lpDrawItemStruct->itemState & ODS_DISABLED) return;
    if (lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        DrawFace(lpDrawItemStruct);
        DrawFocus(lpDrawItemStruct);
    } else if (lpDrawItemStruct->itemAction & ODA_FOCUS) {
        DrawFocus(lpDrawItemStruct);
    }
}

void CColorButton::DrawFace(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC hDC = lpDrawItemStruct->hDC;
    const RECT& r = lpDrawItemStruct->rcItem;
    RECT rcColor = r;
    ::InflateRect(&rcColor, -kInset, -kInset);
    if (!::IsRectEmpty(&rcColor)) {
        COLORREF crOldBk = ::SetBkColor(hDC, m_color);
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rcColor, nullptr, 0, nullptr);
        ::SetBkColor(hDC, crOldBk);
    }

    CPen penWhite(PS_SOLID, 2, RGB(255, 255, 255));
    CPen penBlack(PS_SOLID, 2, RGB(0, 0, 0));
    BOOL bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    HGDIOBJ hOldPen = ::SelectObject(hDC, bPressed ? penBlack.m_hObject : penWhite.m_hObject);
    POINT ptOld;
    ::MoveToEx(hDC, r.left, r.top, &ptOld);
    ::LineTo(hDC, r.right, r.top);
    ::MoveToEx(hDC, r.left, r.top, nullptr);
    ::LineTo(hDC, r.left, r.bottom);
    ::SelectObject(hDC, penBlack.m_hObject);
    ::MoveToEx(hDC, r.right, r.bottom, nullptr);
    ::LineTo(hDC, r.right, r.top);
    ::MoveToEx(hDC, r.right, r.bottom, nullptr);
    ::LineTo(hDC, r.left, r.bottom);
    ::MoveToEx(hDC, ptOld.x, ptOld.y, nullptr);
    // The pens go only after the old one is back.
    ::SelectObject(hDC, hOldPen);
}

void CColorButton::DrawFocus(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The focus rectangle inverts: a focus change alone draws it on arrival
    // and again, to take it away, on departure; a full redraw has painted
    // over it and draws it only while the focus is here.
    BOOL bFocusChangeOnly = !(lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) &&
                            (lpDrawItemStruct->itemAction & ODA_FOCUS);
    if (!bFocusChangeOnly && !(lpDrawItemStruct->itemState & ODS_FOCUS)) return;
    RECT rcFocus = lpDrawItemStruct->rcItem;
    ::InflateRect(&rcFocus, -kInset, -kInset);
    ::DrawFocusRect(lpDrawItemStruct->hDC, &rcFocus);
}
