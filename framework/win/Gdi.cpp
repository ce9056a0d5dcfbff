/*
 * Puts GDI handles into C++ wrappers, frees them again and draws through them. A create or load
 * call hands its new handle to Attach, the destructor frees what is still held, and FromHandle
 * gives a temporary wrapper for a handle that came from elsewhere. The drawing methods pass m_hDC
 * straight to the platform. Contexts borrowed from a window leave another way: their destructors
 * return the handle to the window and detach it before the base destructor can delete it.
 */
#include "Gdi.h"
#include "WinInternal.h"
#include "AppGlobals.h"

namespace {
// Pens, brushes, fonts and bitmaps share this one map, so a lookup yields a plain CGdiObject that
// the typed FromHandle and SelectObject calls cast.
typedef CTempMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject> TempGdiMap;
typedef CTempMap<CDC, HDC, &CDC::m_hDC> TempDCMap;
} // namespace

// Swaps crossed edges, as after a drag to the upper left: left 50 and right 10 become left 10 and
// right 50.
void CRect::NormalizeRect()
{
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
}

// --- CGdiObject

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    // Unlike the other wrappers, a drawing object takes a new handle in
    // place of the one it has.
    if (!h) return FALSE;
    // The null test has to come first: a create call that fails passes null here, and the wrapper
    // then keeps its old object.
    DeleteObject();
    return AfxAttachHandle(m_hObject, h);
}

HGDIOBJ CGdiObject::Detach() { return AfxDetachHandle(m_hObject); }

BOOL CGdiObject::DeleteObject() { return AfxFreeHandle(m_hObject, ::DeleteObject); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return TempGdiMap::Get(h); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle()));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}

// --- CDC

CDC::~CDC() { DeleteDC(); }

// Makes no DeleteDC call first, unlike CGdiObject::Attach, so delete or detach a held context
// before attaching another.
BOOL CDC::Attach(HDC hDC) { return AfxAttachHandle(m_hDC, hDC); }

HDC CDC::Detach() { return AfxDetachHandle(m_hDC); }

BOOL CDC::DeleteDC() { return AfxFreeHandle(m_hDC, ::DeleteDC); }

// A null pDC passes a null handle on, which the platform takes as a request for a memory context
// that matches the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }

CDC* CDC::FromHandle(HDC hDC) { return TempDCMap::Get(hDC); }

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // Null for an index the platform does not know; the selection is then left as it was.
    HGDIOBJ h = ::GetStockObject(nIndex);
    return h ? CGdiObject::FromHandle(::SelectObject(m_hDC, h)) : nullptr;
}

// The result wraps the object that was selected before. Select it back before the new one is
// deleted, since GDI does not delete an object properly while a context holds it.
CPen* CDC::SelectObject(CPen* pPen) { return (CPen*)CGdiObject::FromHandle(::SelectObject(m_hDC, pPen->GetSafeHandle())); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return (CBrush*)CGdiObject::FromHandle(::SelectObject(m_hDC, pBrush->GetSafeHandle())); }
CFont* CDC::SelectObject(CFont* pFont) { return (CFont*)CGdiObject::FromHandle(::SelectObject(m_hDC, pFont->GetSafeHandle())); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return (CBitmap*)CGdiObject::FromHandle(::SelectObject(m_hDC, pBitmap->GetSafeHandle()));
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    // Stays (0, 0) if the call fails, so the caller cannot tell a failure from an origin at zero.
    POINT old = {0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text call with no characters paints just the background, so the fill needs no
    // brush. The background colour is put back for later text output.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT r = {x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The strips meet without overlap at two corners, which go to clrBottomRight. With x = y = 0,
    // cx = 10 and cy = 8, the top covers x 0 to 8, the left y 0 to 6, the right column is x = 9
    // and the bottom row y = 7.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCTSTR lpsz, int nCount) const
{
    SIZE s = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpsz, nCount, &s);
    return s;
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    HBRUSH hBrush)
{
    // A length of 0 makes the platform measure the text itself, which then must end in a null
    // character.
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

// --- paint, client and window contexts

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already ended the context; detaching keeps the base destructor from passing the
    // handle to DeleteDC.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC()
{
    // A context from GetDC must be released, not deleted. Detach supplies the handle and takes it
    // from the base destructor in one step.
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC()
{
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
