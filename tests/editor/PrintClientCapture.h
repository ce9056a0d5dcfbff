// What a window paints of its client area, read back exactly: WM_PRINTCLIENT
// into a 32-bit memory bitmap, independent of what covers it on screen.
#pragma once
#include <windows.h>
#include <vector>

// The pixels as 0x00RRGGBB, top row first; width and height of the client.
inline std::vector<DWORD> CapturePrintClient(HWND hwnd, DWORD fillRop, UINT flags, int* pWidth, int* pHeight)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    int width = rc.right, height = rc.bottom;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    PatBlt(mem, 0, 0, width, height, fillRop);
    SendMessageA(hwnd, WM_PRINTCLIENT, (WPARAM)mem, flags);
    GdiFlush();
    std::vector<DWORD> pixels((DWORD*)bits, (DWORD*)bits + width * height);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    *pWidth = width;
    *pHeight = height;
    return pixels;
}
