// Drawing helpers of the owner-drawn buttons: a bitmap part with one colour
// left out, the embossed (disabled) look of a bitmap part, and the colour
// shades the 3-D frames are made of.
#pragma once
#include "Gdi.h"

// Draws the part (xSrc, ySrc, nWidth, nHeight) of pBitmap at (x, y),
// leaving out the pixels of crTransparent.
void DrawTransparentBitmap(CDC* pDC, int x, int y, int nWidth, int nHeight, CBitmap* pBitmap, int xSrc, int ySrc,
                           COLORREF crTransparent);
// Draws the part as a flat embossed image on crBackground: every pixel that
// is not pure white shows, in the button-shadow colour with a light copy
// one pixel down and right.
void DrawEmbossedBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hBitmap, int xSrc, int ySrc,
                        COLORREF crBackground);

// Each of red, green and blue times 1.08, 1.25 or 0.8, truncated and kept
// within 0..255.
COLORREF LightenColorSlightly(COLORREF cr);
COLORREF LightenColor(COLORREF cr);
COLORREF DarkenColor(COLORREF cr);
