/*
 * Sends drawing to a memory bitmap and copies it back in the destructor, so the target must
 * outlive this object. If the surface cannot be made, it borrows the target's handle instead;
 * m_bMemDC tells the destructor which case to undo.
 */
#include "COffscreenDC.h"

COffscreenDC::COffscreenDC(CDC* pDC) : m_pDC(pDC)
{
    BOOL bPrinter = pDC->IsPrinting() || pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    if (!bPrinter) {
        pDC->GetClipBox(&m_rect);
        if (CreateCompatibleDC(pDC)) {
            if (m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height())) {
                m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
                // With a clip box starting at (30, 40), that point lands on the bitmap's pixel (0,
                // 0).
                SetWindowOrg(m_rect.left, m_rect.top);
                m_bMemDC = TRUE;
            } else {
                DeleteDC();
            }
        }
    }
    if (!m_bMemDC) {
        // Without a surface of its own it draws into the target's handle.
        Attach(pDC->GetSafeHdc());
    }
}

COffscreenDC::~COffscreenDC()
{
    if (m_bMemDC) {
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                      SRCCOPY);
        ::SelectObject(m_hDC, m_hOldBitmap);
    } else {
        Detach(); // borrowed, not ours to delete
    }
    m_bitmap.DeleteObject();
}
