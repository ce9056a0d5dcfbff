#include "BitmapDrawing.h"

namespace {

// Percent scaling in integers: exact, where a floating factor may land a
// hair below a whole number.
BYTE ScaleComponent(int v, int percent)
{
    int r = v * percent / 100;
    return (BYTE)(r < 0 ? 0 : r > 255 ? 255 : r);
}

COLORREF ScaleColor(COLORREF cr, int percent)
{
    return RGB(ScaleComponent(GetRValue(cr), percent), ScaleComponent(GetGValue(cr), percent),
               ScaleComponent(GetBValue(cr), percent));
}

// Paints the selected brush where the monochrome source is black and keeps
// the target where it is white.
const DWORD kRopBrushWhereBlack = 0x00B8074A;

} // namespace

COLORREF LightenColorSlightly(COLORREF cr) { return ScaleColor(cr, 108); }
COLORREF LightenColor(COLORREF cr) { return ScaleColor(cr, 125); }
COLORREF DarkenColor(COLORREF cr) { return ScaleColor(cr, 80); }

void DrawTransparentBitmap(CDC* pDC, int x, int y, int nWidth, int nHeight, CBitmap* pBitmap, int xSrc, int ySrc,
                           COLORREF crTransparent)
{
    if (!pDC || !pDC->GetSafeHdc() || !pBitmap || !pBitmap->GetSafeHandle()) return;
    BITMAP bm = {};
    if (!pBitmap->GetBitmap(&bm)) return;

    // Mono-to-colour copies below turn mask 1 into white and 0 into black.
    COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
    COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));

    CDC imageDC, maskDC;
    CBitmap mask;
    if (imageDC.CreateCompatibleDC(pDC) && maskDC.CreateCompatibleDC(pDC) &&
        mask.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr)) {
        HGDIOBJ oldImage = ::SelectObject(imageDC, pBitmap->GetSafeHandle());
        if (oldImage) {
            HGDIOBJ oldMask = ::SelectObject(maskDC, mask.GetSafeHandle());
            // Mask: 1 where the image has the transparent colour.
            imageDC.SetBkColor(crTransparent);
            maskDC.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &imageDC, 0, 0, SRCCOPY);

            pDC->BitBlt(x, y, nWidth, nHeight, &imageDC, xSrc, ySrc, SRCINVERT);
            pDC->BitBlt(x, y, nWidth, nHeight, &maskDC, xSrc, ySrc, SRCAND);
            pDC->BitBlt(x, y, nWidth, nHeight, &imageDC, xSrc, ySrc, SRCINVERT);

            ::SelectObject(maskDC, oldMask);
            ::SelectObject(imageDC, oldImage);
        }
    }
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

void DrawEmbossedBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hBitmap, int xSrc, int ySrc,
                        COLORREF crBackground)
{
    if (!hDC || !hBitmap || nWidth <= 0 || nHeight <= 0) return;
    HDC hImageDC = ::CreateCompatibleDC(hDC);
    HDC hMonoDC = hImageDC ? ::CreateCompatibleDC(hImageDC) : nullptr;
    if (!hImageDC || !hMonoDC) {
        if (hImageDC) ::DeleteDC(hImageDC);
        return;
    }

    // One bit per pixel, 0 black and 1 white. A monochrome device bitmap,
    // not a DIB section: copying colour into a DIB section may match colours
    // to its table (magenta would count as white), copying into a
    // monochrome bitmap always gives 1 exactly where the source has the
    // source context's background colour.
    HBITMAP hMono = ::CreateBitmap(nWidth, nHeight, 1, 1, nullptr);
    if (!hMono) {
        ::DeleteDC(hMonoDC);
        ::DeleteDC(hImageDC);
        return;
    }

    HGDIOBJ oldImage = ::SelectObject(hImageDC, hBitmap);
    if (!oldImage) { // selected elsewhere, or not a bitmap
        ::DeleteObject(hMono);
        ::DeleteDC(hMonoDC);
        ::DeleteDC(hImageDC);
        return;
    }
    HGDIOBJ oldMono = ::SelectObject(hMonoDC, hMono);
    // The image context's background stays white: only pure white pixels
    // become 1.
    ::BitBlt(hMonoDC, 0, 0, nWidth, nHeight, hImageDC, xSrc, ySrc, SRCCOPY);

    RECT rc = {x, y, x + nWidth, y + nHeight};
    HBRUSH hFill = ::CreateSolidBrush(crBackground);
    ::FillRect(hDC, &rc, hFill);
    ::DeleteObject(hFill);

    // The raster operation reads the monochrome source through the target's
    // text and background colours: black and white keep it a plain mask.
    COLORREF oldText = ::SetTextColor(hDC, RGB(0, 0, 0));
    COLORREF oldBk = ::SetBkColor(hDC, RGB(255, 255, 255));
    HBRUSH hLight = ::CreateSolidBrush(LightenColor(crBackground));
    HGDIOBJ oldBrush = ::SelectObject(hDC, hLight);
    ::BitBlt(hDC, x + 1, y + 1, nWidth, nHeight, hMonoDC, 0, 0, kRopBrushWhereBlack);
    HBRUSH hShadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    ::SelectObject(hDC, hShadow);
    ::DeleteObject(hLight);
    ::BitBlt(hDC, x, y, nWidth, nHeight, hMonoDC, 0, 0, kRopBrushWhereBlack);
    ::SelectObject(hDC, oldBrush);
    ::DeleteObject(hShadow);
    ::SetTextColor(hDC, oldText);
    ::SetBkColor(hDC, oldBk);

    ::SelectObject(hMonoDC, oldMono);
    ::DeleteObject(hMono);
    ::SelectObject(hImageDC, oldImage);
    ::DeleteDC(hMonoDC);
    ::DeleteDC(hImageDC);
}
