// The drawing helpers of the owner-drawn buttons on memory bitmaps: the
// colour shades, the bitmap with a transparent colour, the embossed look,
// and the off-screen surface.
#include <doctest/doctest.h>

#include "BitmapDrawing.h"
#include "COffscreenDC.h"

#include <vector>

namespace {

// A 32-bit bitmap selected into a memory context, so that drawing and
// reading back is exact whatever the display.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    HGDIOBJ hOld = nullptr;
    Canvas(int cx, int cy, COLORREF fill)
    {
        REQUIRE(dc.Attach(::CreateCompatibleDC(nullptr)));
        REQUIRE(bitmap.Attach(MakeDib(cx, cy)));
        hOld = ::SelectObject(dc, bitmap.GetSafeHandle());
        dc.FillSolidRect(0, 0, cx, cy, fill);
    }
    ~Canvas() { ::SelectObject(dc, hOld); }
    // Lets the bitmap be selected elsewhere.
    void Release() { ::SelectObject(dc, hOld); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    static HBITMAP MakeDib(int cx, int cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
};

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kGreen = RGB(0, 160, 0);

} // namespace

TEST_CASE("colour shades scale each component, truncate and stay within 0..255")
{
    struct Case {
        COLORREF (*fn)(COLORREF);
        const char* name;
        COLORREF in, out;
    };
    const Case cases[] = {
        {LightenColor, "LightenColor", RGB(200, 100, 0), RGB(250, 125, 0)},
        {LightenColor, "LightenColor", RGB(220, 220, 220), RGB(255, 255, 255)},
        {LightenColor, "LightenColor", RGB(3, 7, 255), RGB(3, 8, 255)},
        {DarkenColor, "DarkenColor", RGB(200, 100, 1), RGB(160, 80, 0)},
        {DarkenColor, "DarkenColor", RGB(255, 5, 4), RGB(204, 4, 3)},
        {LightenColorSlightly, "LightenColorSlightly", RGB(192, 192, 192), RGB(207, 207, 207)},
        {LightenColorSlightly, "LightenColorSlightly", RGB(25, 250, 100), RGB(27, 255, 108)},
        // Whatever the top byte holds, the result's is 0.
        {LightenColor, "LightenColor", 0x02000000 | RGB(8, 16, 32), RGB(10, 20, 40)},
        {DarkenColor, "DarkenColor", 0xFF000000 | RGB(10, 20, 30), RGB(8, 16, 24)},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CAPTURE(c.in);
        CHECK(c.fn(c.in) == c.out);
    }
    // Two darkenings, the shadow shade of the frames.
    CHECK(DarkenColor(DarkenColor(RGB(100, 120, 140))) == RGB(64, 76, 89));
}

TEST_CASE("a transparent bitmap leaves the target where the image has the transparent colour")
{
    // Two 8 x 8 frames on magenta: a blue square at the left, a red one at the right.
    Canvas image(16, 8, kMagenta);
    image.dc.FillSolidRect(2, 2, 4, 4, RGB(0, 0, 255));
    image.dc.FillSolidRect(10, 2, 4, 4, RGB(255, 0, 0));
    image.dc.SetPixel(9, 0, RGB(254, 0, 255)); // near magenta is not magenta
    image.Release();

    Canvas target(20, 20, kGreen);
    target.dc.SetBkColor(RGB(1, 2, 3));
    target.dc.SetTextColor(RGB(4, 5, 6));
    DrawTransparentBitmap(&target.dc, 5, 6, 8, 8, &image.bitmap, 8, 0, kMagenta);

    CHECK(target.At(5 + 2, 6 + 2) == RGB(255, 0, 0));
    CHECK(target.At(5 + 5, 6 + 5) == RGB(255, 0, 0));
    CHECK(target.At(5 + 1, 6 + 2) == kGreen); // magenta left out
    CHECK(target.At(5 + 7, 6 + 7) == kGreen);
    CHECK(target.At(5 + 1, 6) == RGB(254, 0, 255));
    CHECK(target.At(4, 6) == kGreen); // nothing outside the part
    CHECK(target.At(13, 14) == kGreen);
    // The target's colours are put back.
    CHECK(target.dc.GetBkColor() == RGB(1, 2, 3));
    CHECK(target.dc.GetTextColor() == RGB(4, 5, 6));

    SUBCASE("a bitmap that cannot be selected draws nothing")
    {
        Canvas holder(1, 1, kGreen);
        HGDIOBJ hOld = ::SelectObject(holder.dc, image.bitmap.GetSafeHandle());
        REQUIRE(hOld != nullptr);
        Canvas other(20, 20, kGreen);
        DrawTransparentBitmap(&other.dc, 0, 0, 8, 8, &image.bitmap, 8, 0, kMagenta);
        CHECK(other.At(3, 3) == kGreen);
        CHECK(other.dc.GetBkColor() == RGB(255, 255, 255)); // default, restored
        ::SelectObject(holder.dc, hOld);
    }
    SUBCASE("no bitmap, no context: nothing happens")
    {
        CBitmap none;
        DrawTransparentBitmap(&target.dc, 0, 0, 8, 8, &none, 0, 0, kMagenta);
        DrawTransparentBitmap(nullptr, 0, 0, 8, 8, &image.bitmap, 0, 0, kMagenta);
        CHECK(target.At(0, 0) == kGreen);
    }
}

TEST_CASE("an embossed bitmap shows every pixel but pure white, in shadow with a light copy offset by one")
{
    const COLORREF bg = RGB(100, 120, 140);
    const COLORREF light = LightenColor(bg);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    REQUIRE(light != shadow);

    // One 8 x 8 frame to emboss, at the right: magenta with a white block
    // (2..5, 2..5) and one light grey pixel.
    Canvas image(16, 8, RGB(0, 0, 0));
    image.dc.FillSolidRect(8, 0, 8, 8, kMagenta);
    image.dc.FillSolidRect(8 + 2, 2, 4, 4, RGB(255, 255, 255));
    image.dc.SetPixel(8 + 6, 6, RGB(192, 192, 192));
    image.Release();

    Canvas target(20, 20, kGreen);
    target.dc.SetTextColor(RGB(9, 9, 9));
    target.dc.SetBkColor(RGB(8, 8, 8));
    const int x = 4, y = 5;
    DrawEmbossedBitmap(target.dc, x, y, 8, 8, (HBITMAP)image.bitmap.GetSafeHandle(), 8, 0, bg);

    CHECK(target.At(x, y) == shadow);         // magenta is not background here
    CHECK(target.At(x + 7, y + 7) == shadow);
    CHECK(target.At(x + 6, y + 6) == shadow); // light grey neither
    CHECK(target.At(x + 3, y + 3) == bg);     // white inside the white block
    CHECK(target.At(x + 5, y + 5) == bg);
    CHECK(target.At(x + 2, y + 2) == light);  // white, below and right of magenta
    CHECK(target.At(x + 2, y + 4) == light);
    CHECK(target.At(x + 8, y + 8) == light);  // the light copy reaches past the part
    CHECK(target.At(x + 8, y + 1) == light);
    CHECK(target.At(x + 8, y) == kGreen);
    CHECK(target.At(x, y + 8) == kGreen);
    CHECK(target.At(x - 1, y) == kGreen);
    CHECK(target.dc.GetTextColor() == RGB(9, 9, 9));
    CHECK(target.dc.GetBkColor() == RGB(8, 8, 8));

    SUBCASE("nothing to draw from")
    {
        Canvas other(20, 20, kGreen);
        DrawEmbossedBitmap(other.dc, 0, 0, 8, 8, nullptr, 0, 0, bg);
        DrawEmbossedBitmap(nullptr, 0, 0, 8, 8, (HBITMAP)image.bitmap.GetSafeHandle(), 0, 0, bg);
        DrawEmbossedBitmap(other.dc, 0, 0, 0, 8, (HBITMAP)image.bitmap.GetSafeHandle(), 0, 0, bg);
        CHECK(other.At(0, 0) == kGreen);
    }
}

TEST_CASE("an off-screen surface draws in the target's coordinates and copies its clip box at the end")
{
    Canvas target(40, 40, kGreen);
    target.dc.IntersectClipRect(10, 12, 30, 28);
    {
        COffscreenDC surface(&target.dc);
        CHECK(surface.GetSafeHdc() != target.dc.GetSafeHdc());
        surface.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 255));
        surface.FillSolidRect(10, 12, 1, 1, RGB(255, 0, 0));
        surface.FillSolidRect(29, 27, 1, 1, RGB(255, 255, 0));
        CHECK(target.At(15, 15) == kGreen); // nothing reaches the target yet
    }
    ::SelectClipRgn(target.dc, nullptr);
    CHECK(target.At(10, 12) == RGB(255, 0, 0));
    CHECK(target.At(29, 27) == RGB(255, 255, 0));
    CHECK(target.At(20, 20) == RGB(0, 0, 255));
    CHECK(target.At(9, 20) == kGreen); // outside the clip box: untouched
    CHECK(target.At(30, 20) == kGreen);
    CHECK(target.At(20, 11) == kGreen);
    CHECK(target.At(20, 28) == kGreen);
}
