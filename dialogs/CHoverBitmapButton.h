// Hover button drawn from a bitmap of two frames side by side (normal; hot
// and pressed) with one transparent colour, framed in shades of its face
// colour, embossed when disabled, with an optional caption and drop-down
// arrow.
#pragma once
#include "CHoverButton.h"

class CHoverBitmapButton : public CHoverButton {
public:
    CHoverBitmapButton();
    ~CHoverBitmapButton() override;

    // Loads the bitmap resource of the module; FALSE, and no bitmap, when
    // there is none of that id.
    BOOL SetBitmap(UINT nIDBitmap, COLORREF crTransparent);
    void FreeBitmap(BOOL bRedraw);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // (COLORREF)-1: the system button face, looked up at every drawing.
    COLORREF m_crBackground = (COLORREF)-1;
    UINT m_nBitmapID = 0;
    CBitmap m_bitmap;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    COLORREF m_crTransparent = 0;
};
