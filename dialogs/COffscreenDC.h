// A drawing surface the size of the target's clip box, in the target's
// coordinates; its destruction copies the picture to the target in one
// step. On a printer context it draws straight into the target.
#pragma once
#include "Gdi.h"

class COffscreenDC : public CDC {
public:
    explicit COffscreenDC(CDC* pDC);
    ~COffscreenDC() override;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
};
