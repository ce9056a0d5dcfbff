// What an owner-drawn control draws of itself: WM_PRINTCLIENT makes the
// button send its parent the owner-draw notification with a memory
// context, which the parent reflects to the control's DrawItem. Reading
// that back is exact and independent of what covers the window on screen.
#pragma once
#include "Wnd.h"

struct ButtonPicture {
    static const COLORREF kSentinel = RGB(1, 2, 3);
    CDC dc;
    CBitmap bitmap;
    HGDIOBJ hOld = nullptr;
    int cx = 0, cy = 0;

    // One pixel larger than the control, which draws its face one pixel
    // wider and higher than the item rectangle.
    explicit ButtonPicture(CWnd& wnd)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        cx = rc.Width();
        cy = rc.Height();
        HDC hScreen = ::GetDC(nullptr);
        dc.Attach(::CreateCompatibleDC(hScreen));
        bitmap.Attach(::CreateCompatibleBitmap(hScreen, cx + 1, cy + 1));
        ::ReleaseDC(nullptr, hScreen);
        hOld = ::SelectObject(dc, bitmap.GetSafeHandle());
        dc.FillSolidRect(0, 0, cx + 1, cy + 1, kSentinel);
        wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    }
    ~ButtonPicture() { ::SelectObject(dc, hOld); }
    ButtonPicture(const ButtonPicture&) = delete;
    ButtonPicture& operator=(const ButtonPicture&) = delete;

    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

    // Bounding box of the pixels of one colour, at least `inset` pixels in
    // from the edges; empty when there are none.
    CRect Box(COLORREF cr, int inset = 0) const
    {
        CRect box(cx, cy, -1, -1);
        for (int y = inset; y < cy - inset; ++y)
            for (int x = inset; x < cx - inset; ++x)
                if (At(x, y) == cr) {
                    if (x < box.left) box.left = x;
                    if (y < box.top) box.top = y;
                    if (x + 1 > box.right) box.right = x + 1;
                    if (y + 1 > box.bottom) box.bottom = y + 1;
                }
        return box.right < 0 ? CRect() : box;
    }
    int Count(COLORREF cr) const
    {
        int n = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) n += At(x, y) == cr;
        return n;
    }
};
