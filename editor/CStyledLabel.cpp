/*
 * Draws a static control in its own font and colours. Subclassing runs InitControl, which copies
 * the parent's font into m_font; later style changes rebuild that font from the one in use.
 * Colours are supplied when the parent's colour message is reflected back to CtlColor. With
 * styleAutoSize set, a new text or a font change also resizes the window.
 */
#include "CStyledLabel.h"

BEGIN_MESSAGE_MAP(CStyledLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CStyledLabel::CStyledLabel()
    : m_bInitialized(FALSE), m_dwStyleBits(0), m_hbrBackground(::GetSysColorBrush(COLOR_BTNFACE)),
      m_crText(::GetSysColor(COLOR_WINDOWTEXT))
{
}

CStyledLabel::~CStyledLabel()
{
    // The window goes before the font it uses.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void CStyledLabel::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // A second attachment keeps the font already made.
    if (!m_bInitialized)
        InitControl();
}

BOOL CStyledLabel::InitControl()
{
    HFONT source = nullptr;
    if (HWND parent = ::GetParent(m_hWnd))
        source = (HFONT)::SendMessageA(parent, WM_GETFONT, 0, 0);
    if (!source)
        source = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONT lf = {};
    if (!::GetObjectA(source, sizeof(lf), &lf))
        return FALSE;
    // The old handle is set aside, so that it can be put back if creation fails and deleted only
    // after the control has switched to the new font.
    HFONT old = (HFONT)m_font.Detach();
    if (!m_font.CreateFontIndirect(&lf)) {
        m_font.Attach(old);
        return FALSE;
    }
    SetFont(&m_font, TRUE);
    if (old)
        ::DeleteObject(old);
    m_bInitialized = TRUE;
    return TRUE;
}

BOOL CStyledLabel::ModifyStyleBits(DWORD dwRemove, DWORD dwAdd)
{
    // A bit in both arguments ends up set. Bits 0x10001 with 0x10000 removed and 0x20000 added
    // become 0x20001. Without a window only the bits are recorded.
    m_dwStyleBits = (m_dwStyleBits & ~dwRemove) | dwAdd;
    if (!m_hWnd)
        return TRUE;
    if ((dwRemove | dwAdd) & styleFontBits) {
        HFONT current = (HFONT)SendMessage(WM_GETFONT);
        if (!current)
            current = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
        LOGFONT lf = {};
        if (::GetObjectA(current, sizeof(lf), &lf)) {
            lf.lfUnderline = (m_dwStyleBits & styleUnderline) ? TRUE : FALSE;
            // The weight is one of two values, so any other weight copied from the parent is
            // replaced here.
            lf.lfWeight = (m_dwStyleBits & styleBold) ? FW_BOLD : FW_NORMAL;
            lf.lfItalic = (m_dwStyleBits & styleItalic) ? TRUE : FALSE;
            // The control keeps the old font until it has the new one.
            HFONT old = (HFONT)m_font.Detach();
            if (m_font.CreateFontIndirect(&lf)) {
                // Sizing may come before SetFont because AutoSize measures with m_font, which
                // already holds the new font.
                if (m_dwStyleBits & styleAutoSize)
                    AutoSize();
                SetFont(&m_font, FALSE);
                if (old)
                    ::DeleteObject(old);
            } else {
                m_font.Attach(old);
            }
        }
    }
    Invalidate(TRUE);
    return TRUE;
}

void CStyledLabel::SetBold(BOOL bBold)
{
    ModifyStyleBits(bBold ? 0 : styleBold, bBold ? styleBold : 0);
}

void CStyledLabel::SetUnderline(BOOL bUnderline)
{
    ModifyStyleBits(bUnderline ? 0 : styleUnderline, bUnderline ? styleUnderline : 0);
}

void CStyledLabel::SetTextColor(COLORREF color)
{
    m_crText = color;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CStyledLabel::AutoSize()
{
    if (!m_hWnd)
        return;
    CString text;
    GetWindowText(text);
    HDC hdc = ::GetDC(m_hWnd);
    if (!hdc)
        return;
    HGDIOBJ previous = m_font.GetSafeHandle() ? ::SelectObject(hdc, m_font.GetSafeHandle()) : nullptr;
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hdc, text, text.GetLength(), &size);
    // The font must be out of the device context before that is released.
    if (previous)
        ::SelectObject(hdc, previous);
    ::ReleaseDC(m_hWnd, hdc);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH CStyledLabel::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_crText);
    LOGBRUSH lb = {};
    // Text is painted on the brush's own colour, so that no differing box shows behind the
    // letters.
    COLORREF background = ::GetObjectA(m_hbrBackground, sizeof(lb), &lb) ? lb.lbColor : ::GetSysColor(COLOR_BTNFACE);
    pDC->SetBkColor(background);
    return m_hbrBackground;
}

LRESULT CStyledLabel::OnSetText(WPARAM, LPARAM)
{
    // The default handling stores the new text first; AutoSize reads it back from the window.
    Default();
    if (m_dwStyleBits & styleAutoSize)
        AutoSize();
    return TRUE;
}
