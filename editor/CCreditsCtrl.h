// A static control that scrolls a list of styled lines upwards without
// end: headings by their last character (TAB, LF, CR), bitmap lines ending
// in "^", normal lines otherwise. Every timer tick scrolls an off-screen
// canvas by one pixel, draws the uncovered strip and copies the canvas to
// the window in one transfer.
#pragma once
#include "Controls.h"
#include "Collections.h"

class CCreditsCtrl : public CStatic {
public:
    enum { nTimerId = 150 };
    enum { colorBackground = 0, colorTab = 1, colorLF = 2, colorCR = 3, colorNormal = 4 };

    CCreditsCtrl();
    ~CCreditsCtrl() override;

    // Replaces the lines by the pieces of the text between separators.
    void SetCredits(LPCTSTR lpszText, char chSeparator);
    // A nonzero period is stored in the slot; the slot becomes current.
    int SetSpeed(int nSlot, UINT nMilliseconds);
    void SetColor(int nSlot, COLORREF color);
    void SetGradient(int nMode) { m_nGradient = nMode; }
    void SetTransparent(BOOL bTransparent) { m_bTransparent = bTransparent; }
    // FALSE with no lines; otherwise restarts from the first line.
    BOOL StartScrolling();

    // State read by the tests.
    int GetLineCount() const { return m_lines.GetSize(); }
    CString GetLine(int nIndex) const { return m_lines[nIndex]; }
    COLORREF GetColor(int nSlot) const { return m_colors[nSlot]; }
    UINT GetSpeed(int nSlot) const { return m_speeds[nSlot]; }
    int GetCurrentSpeed() const { return m_nCurrentSpeed; }
    int GetGradient() const { return m_nGradient; }
    BOOL GetTransparent() const { return m_bTransparent; }
    int GetColumnWidth() const { return m_nColumnWidth; }
    int GetCurrentLineHeight() const { return m_nCurrentHeight; }
    const CString& GetCurrentLine() const { return m_strCurrent; }
    UINT_PTR GetTimer() const { return m_nTimer; }
    BOOL IsFirstPass() const { return m_bFirstPass; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    // WM_PRINTCLIENT: the current picture.
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    void ScrollAndDrawLine(CDC* pDC, const CRect& rcClient, CRect& rcColumn, BOOL bMeasure);
    void ComposeFrame(CDC* pDC, const CRect& rcClient, const CRect& rcColumn);
    void FillGradient(CDC* pDC, const CRect& rcFull, const CRect& rcPart, COLORREF color);
    void DrawMaskedBitmap(CDC* pDC, CBitmap* pBitmap, const CRect& rcBox);
    DECLARE_MESSAGE_MAP()

private:
    void FillBackground(CDC* pDC, const CRect& rcClient, const CRect& rcPart);
    CRect CenterColumn(const CRect& rcClient) const;

    COLORREF m_colors[5];
    int m_heights[4];
    char m_kinds[4];
    UINT m_speeds[3];
    int m_nCurrentSpeed;
    CStringArray m_lines;
    CString m_strCurrent;
    int m_nTick;
    int m_nNext;        // index of the line to take next, -1 for none
    int m_nScrolled;
    int m_nScrollStep;
    int m_nCurrentHeight;
    CBitmap m_bmpLine;
    CBitmap m_bmpCanvas;
    int m_nBitmapWidth, m_nBitmapHeight, m_nBitmapX, m_nBitmapY;
    BOOL m_bBitmapRunning;
    BOOL m_bFirstPass;
    int m_nGradient;
    BOOL m_bTransparent;
    int m_nColumnWidth;
    UINT_PTR m_nTimer;
};
