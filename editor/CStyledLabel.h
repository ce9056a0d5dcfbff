// A static text with its own font style (bold, italic, underline), text
// colour, background brush and optional sizing to its text. Attached to a
// dialog's static control by subclassing; it sets itself up then.
#pragma once
#include "Controls.h"

class CStyledLabel : public CStatic {
public:
    enum : DWORD {
        styleAutoSize = 0x1,
        styleBold = 0x10000,
        styleItalic = 0x20000,
        styleUnderline = 0x40000,
        styleFontBits = styleBold | styleItalic | styleUnderline,
    };

    CStyledLabel();
    ~CStyledLabel() override;

    // Gives the label a copy of its parent's font (the default GUI font
    // when the parent has none).
    virtual BOOL InitControl();
    BOOL ModifyStyleBits(DWORD dwRemove, DWORD dwAdd);
    void SetBold(BOOL bBold);
    void SetUnderline(BOOL bUnderline);
    void SetTextColor(COLORREF color);
    // Resizes the window to its text, keeping its position.
    void AutoSize();

    BOOL IsInitialized() const { return m_bInitialized; }
    DWORD GetStyleBits() const { return m_dwStyleBits; }
    COLORREF GetTextColor() const { return m_crText; }
    HBRUSH GetBackgroundBrush() const { return m_hbrBackground; }
    CFont& GetOwnFont() { return m_font; }

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInitialized;
    DWORD m_dwStyleBits;
    HBRUSH m_hbrBackground; // a system brush: not ours to delete
    COLORREF m_crText;
    CFont m_font;
};
