/*
 * Splits a text into lines and lets them rise through a static control, driven by one timer. After
 * SetCredits and StartScrolling, each tick in OnTimer takes a new line when one is due, has
 * ScrollAndDrawLine shift and extend the canvas bitmap, and has ComposeFrame copy it to the
 * window. The canvas persists between ticks, so only the freed strip needs new background. m_nTick
 * counts towards the next line, and m_nScrolled counts the rows of the current one already in
 * view.
 */
#include "CCreditsCtrl.h"

#include <algorithm>

namespace {

// Line kinds by the last character of a line.
enum { kindTab = 0, kindLF = 1, kindCR = 2, kindBitmap = 3, kindNormal = 4, kindEmpty = 5 };

// An off-screen DC with one bitmap selected while it lives.
class CSelectedMemDC : public CDC {
public:
    // GDI lets a bitmap be selected into one DC at a time, so two of these must not hold the same
    // bitmap at once.
    CSelectedMemDC(CDC* pDC, CBitmap* pBitmap)
    {
        CreateCompatibleDC(pDC);
        m_hOld = ::SelectObject(m_hDC, pBitmap->m_hObject);
    }
    ~CSelectedMemDC() override
    {
        ::SelectObject(m_hDC, m_hOld);
        DeleteDC();
    }

private:
    HGDIOBJ m_hOld;
};

} // namespace

BEGIN_MESSAGE_MAP(CCreditsCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CCreditsCtrl::CCreditsCtrl()
    : m_colors{0x000000, 0x0000FF, 0x00FFFF, 0xFFFF00, 0xFFFFFF}, m_heights{21, 19, 17, 15},
      m_kinds{9, 10, 13, 94}, m_speeds{70, 40, 5}, m_nCurrentSpeed(1), m_nTick(1), m_nNext(-1), m_nScrolled(0),
      m_nScrollStep(-1), m_nCurrentHeight(15), m_nBitmapWidth(0), m_nBitmapHeight(0), m_nBitmapX(0),
      m_nBitmapY(0), m_bBitmapRunning(FALSE), m_bFirstPass(TRUE), m_nGradient(0), m_bTransparent(FALSE),
      m_nColumnWidth(0), m_nTimer(0)
{
}

CCreditsCtrl::~CCreditsCtrl()
{
    // The window goes first; the bitmaps are freed by their members.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// Empty pieces are kept and scroll as blank lines: with '|' as separator, A||B gives A, an empty
// line and B. An empty or null text gives one empty line, so the list is not empty after the call.
void CCreditsCtrl::SetCredits(LPCTSTR lpszText, char chSeparator)
{
    CString text(lpszText ? lpszText : "");
    m_lines.RemoveAll();
    int start = 0;
    for (;;) {
        int sep = text.Find(chSeparator, start);
        if (sep < 0) {
            m_lines.Add(text.Mid(start));
            break;
        }
        m_lines.Add(text.Mid(start, sep - start));
        start = sep + 1;
    }
    m_nNext = 0;
    m_nTick = 1;
    m_nScrolled = 0;
}

// A running timer keeps its period; the new one applies from the next StartScrolling. Zero selects
// the slot with the period it already has, and a slot outside 0 to 2 changes nothing.
int CCreditsCtrl::SetSpeed(int nSlot, UINT nMilliseconds)
{
    if (nSlot < 0 || nSlot > 2)
        return nSlot;
    if (nMilliseconds != 0)
        m_speeds[nSlot] = nMilliseconds;
    m_nCurrentSpeed = nSlot;
    return nSlot;
}

void CCreditsCtrl::SetColor(int nSlot, COLORREF color)
{
    if (nSlot >= 0 && nSlot < 5)
        m_colors[nSlot] = color;
}

BOOL CCreditsCtrl::StartScrolling()
{
    if (m_lines.IsEmpty() || !m_hWnd)
        return FALSE;
    // Without a canvas the next tick creates one in the current client size and paints its whole
    // background.
    m_bmpCanvas.DeleteObject();
    m_nTimer = SetTimer(nTimerId, m_speeds[m_nCurrentSpeed]);
    m_nNext = 0;
    m_nTick = 1;
    m_nScrolled = 0;
    return TRUE;
}

void CCreditsCtrl::OnPaint()
{
    if (m_nTimer) {
        // The next tick repaints the whole control.
        ValidateRect(nullptr);
        return;
    }
    Default();
}

BOOL CCreditsCtrl::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE;
}

LRESULT CCreditsCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // Printing shows the picture the ticks have drawn.
    if (!m_bmpCanvas.m_hObject)
        return Default();
    (void)lParam;
    CRect rc;
    GetClientRect(&rc);
    ComposeFrame(CDC::FromHandle((HDC)wParam), rc, CenterColumn(rc));
    return 0;
}

void CCreditsCtrl::OnDestroy()
{
    CStatic::OnDestroy();
    m_nTimer = 0;
    m_lines.RemoveAll();
    m_nNext = -1;
}

// Expects a rectangle that starts at 0, as GetClientRect gives. Client width 200 and column width
// 120 give left 40 and right 160; the initial width 0 gives an empty column at 100.
CRect CCreditsCtrl::CenterColumn(const CRect& rcClient) const
{
    CRect rc = rcClient;
    rc.left = (rcClient.right - m_nColumnWidth - rcClient.left) / 2;
    rc.right = rc.left + m_nColumnWidth;
    return rc;
}

void CCreditsCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != nTimerId) {
        Default();
        return;
    }
    BOOL bMeasure = FALSE;
    // A bitmap stays for as many ticks as it has rows, so no line is taken until ScrollAndDrawLine
    // has finished it.
    if (!m_bBitmapRunning) {
        int c = m_nTick;
        m_nTick = c + 1;
        // A line is due when the tick count reaches the height of the one before: after a 15-pixel
        // line the tick with c = 15 takes the next, just when the old one has scrolled in fully.
        // The test for zero guards the modulo.
        if (m_nCurrentHeight <= 0 || c % m_nCurrentHeight == 0) {
            m_nTick = 1;
            int count = m_lines.GetSize();
            if (m_nNext >= 0 && m_nNext < count)
                m_strCurrent = m_lines[m_nNext++];
            else
                m_strCurrent.Empty();
            // Read before the flag is cleared, so the last line of the first pass is measured too.
            bMeasure = m_bFirstPass;
            if (m_nNext >= count) {
                m_bFirstPass = FALSE;
                m_nNext = 0;
            }
            m_nScrolled = 0;
        }
    }
    CClientDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcColumn = CenterColumn(rcClient);
    ScrollAndDrawLine(&dc, rcClient, rcColumn, bMeasure);
    ComposeFrame(&dc, rcClient, rcColumn);
    Default();
}

void CCreditsCtrl::FillBackground(CDC* pDC, const CRect& rcClient, const CRect& rcPart)
{
    if (m_nGradient == 0)
        pDC->FillSolidRect(&rcPart, m_colors[colorBackground]);
    else
        FillGradient(pDC, rcClient, rcPart, m_colors[colorBackground]);
}

// Cuts the full width into 256 bands that fade from left to right: mode 1 from the colour to
// black, 2 from the colour to white, 3 from black to the colour, 4 from white to the colour. For a
// channel of 200, band 100 gets 121, 221, 78 and 234 in these modes. Bands are placed by rcFull,
// so a redrawn part matches its surroundings.
void CCreditsCtrl::FillGradient(CDC* pDC, const CRect& rcFull, const CRect& rcPart, COLORREF color)
{
    if (m_nGradient < 1 || m_nGradient > 4)
        return;
    const int channel[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    const float k = 1.0f / 255.0f;
    float step[3];
    for (int c = 0; c < 3; ++c)
        step[c] = (m_nGradient == 1 || m_nGradient == 3) ? channel[c] * k : (255 - channel[c]) * k;
    int W = rcFull.right - rcFull.left;
    if (W <= 0)
        return;
    float w = (float)W / 256.0f;
    COLORREF oldBk = pDC->GetBkColor();
    // Starts at the band that holds the left edge of the part: with W = 512 and left = 100 that is
    // band 50, which begins at pixel 100.
    for (int i = (rcPart.left * 256) / W; i <= 255; ++i) {
        int left = (int)(i * w);
        if (left >= rcPart.right)
            break;
        int right = (int)((i + 1) * w);
        int band[3];
        for (int c = 0; c < 3; ++c) {
            float s = i * step[c];
            int v;
            switch (m_nGradient) {
            case 1: v = (int)(channel[c] - s); break;
            case 2: v = (int)(channel[c] + s); break;
            case 3: v = (int)s; break;
            default: v = 255 - (int)s; break;
            }
            band[c] = v & 0xFF;
        }
        pDC->FillSolidRect(left, rcPart.top, right - left, rcPart.bottom + 1 - rcPart.top,
                           RGB(band[0], band[1], band[2]));
    }
    pDC->SetBkColor(oldBk);
}

// Moves the column, clears the freed strip, then draws the current line or bitmap one row higher
// than on the last tick. rcColumn is widened in place when a measured line needs it, so that line
// is centred correctly from its first tick.
void CCreditsCtrl::ScrollAndDrawLine(CDC* pDC, const CRect& rcClient, CRect& rcColumn, BOOL bMeasure)
{
    BOOL bNewCanvas = FALSE;
    if (!m_bmpCanvas.m_hObject) {
        if (!m_bmpCanvas.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height()))
            return;
        bNewCanvas = TRUE;
    }
    CSelectedMemDC mem(pDC, &m_bmpCanvas);
    if (bNewCanvas)
        FillBackground(&mem, rcClient, rcClient);

    CRect rcStrip;
    if (rcColumn.Width() <= 0) {
        rcStrip.SetRect(rcClient.left, rcClient.bottom - 1, rcClient.right, rcClient.bottom);
    } else {
        // Scroll the column of the canvas; the rows it leaves are redrawn.
        CRect rcScroll;
        rcScroll.IntersectRect(&rcClient, &rcColumn);
        int dy = m_nScrollStep < 0 ? -m_nScrollStep : m_nScrollStep;
        if (dy > rcScroll.Height())
            dy = rcScroll.Height();
        if (m_nScrollStep < 0) {
            mem.BitBlt(rcScroll.left, rcScroll.top, rcScroll.Width(), rcScroll.Height() - dy, &mem, rcScroll.left,
                       rcScroll.top + dy, SRCCOPY);
            rcStrip.SetRect(rcScroll.left, rcScroll.bottom - dy, rcScroll.right, rcScroll.bottom);
        } else {
            mem.BitBlt(rcScroll.left, rcScroll.top + dy, rcScroll.Width(), rcScroll.Height() - dy, &mem,
                       rcScroll.left, rcScroll.top, SRCCOPY);
            rcStrip.SetRect(rcScroll.left, rcScroll.top, rcScroll.right, rcScroll.top + dy);
        }
    }
    ++m_nScrolled;

    int len = m_strCurrent.GetLength();
    int kind = kindEmpty;
    if (len > 0) {
        char last = m_strCurrent[len - 1];
        kind = kindNormal;
        // The index in m_kinds is the kind, and for headings also the index in m_heights and one
        // less than the colour slot: "Team" followed by a TAB is kind 0, 21 pixels high, in colour
        // slot 1.
        for (int i = 0; i < 4; ++i) {
            if (last == m_kinds[i]) {
                kind = i;
                break;
            }
        }
    }
    CString drawn = m_strCurrent;
    CFont font;
    HGDIOBJ oldFont = nullptr;
    if (kind == kindTab || kind == kindLF || kind == kindCR || kind == kindNormal) {
        if (kind != kindNormal)
            drawn = m_strCurrent.Left(len - 1);
        font.CreateFont(m_heights[kind == kindNormal ? 3 : kind], 0, 0, 0, kind == kindNormal ? 100 : 700, FALSE,
                        FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 6, "Arial");
        oldFont = mem.SelectObject(font.m_hObject);
        mem.SetTextColor(m_colors[kind == kindNormal ? colorNormal : kind + 1]);
        // Sets how many ticks pass before the next line. Empty lines and bitmaps leave it alone,
        // so a blank line is as high as the text line before it.
        m_nCurrentHeight = m_heights[kind == kindNormal ? 3 : kind];
    } else if (kind == kindBitmap && !m_bBitmapRunning) {
        CString name = m_strCurrent.Left(len - 1);
        HBITMAP hbm = ::LoadBitmapA(AfxGetResourceHandle(), name);
        if (hbm) {
            m_bmpLine.DeleteObject();
            m_bmpLine.Attach(hbm);
            BITMAP bm = {};
            m_bmpLine.GetBitmap(&bm);
            m_nBitmapWidth = bm.bmWidth;
            m_nBitmapHeight = bm.bmHeight;
            int centre = rcColumn.right - (rcColumn.right - rcColumn.left) / 2;
            m_nBitmapX = centre - m_nBitmapWidth / 2;
            m_nBitmapY = rcColumn.bottom;
            m_bBitmapRunning = TRUE;
        }
        // A bitmap that does not load shows its text in the DC's defaults.
    }

    FillBackground(&mem, rcClient, rcStrip);
    mem.SetBkMode(TRANSPARENT);

    if (m_bBitmapRunning) {
        if (bMeasure && m_nBitmapWidth > m_nColumnWidth) {
            m_nColumnWidth = std::min(m_nBitmapWidth, rcClient.Width());
            rcColumn = CenterColumn(rcClient);
        }
        // Only the rows that have come in are drawn, from the top of the bitmap: a 40-row bitmap
        // shows 1 row on its first tick and is complete on its 40th.
        int rows = std::min(m_nScrolled, m_nBitmapHeight);
        CRect box(m_nBitmapX, m_nBitmapY - rows, m_nBitmapX + m_nBitmapWidth, m_nBitmapY);
        DrawMaskedBitmap(&mem, &m_bmpLine, box);
        if (m_nScrolled >= m_nBitmapHeight) {
            m_bmpLine.DeleteObject();
            m_bBitmapRunning = FALSE;
            m_nScrolled = 0;
            // Otherwise the next tick would still see the bitmap's line and load it again.
            m_strCurrent.Empty();
            m_nTick = 1;
        }
    } else {
        if (bMeasure && !drawn.IsEmpty()) {
            CSize size = mem.GetTextExtent(drawn);
            if (size.cx > m_nColumnWidth) {
                m_nColumnWidth = std::min((int)size.cx, rcClient.Width());
                rcColumn = CenterColumn(rcClient);
            }
        }
        if (!drawn.IsEmpty()) {
            // The box grows by one row a tick while its bottom stays put, so the text lands on the
            // part of it that was just scrolled up.
            CRect box(rcColumn.left, rcColumn.bottom - m_nScrolled, rcColumn.right, rcColumn.bottom);
            mem.DrawText(drawn, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    // The font is destroyed before the DC, so it must be deselected first.
    if (oldFont)
        mem.SelectObject(oldFont);
}

void CCreditsCtrl::ComposeFrame(CDC* pDC, const CRect& rcClient, const CRect& rcColumn)
{
    (void)rcColumn;
    if (!m_bmpCanvas.m_hObject)
        return;
    CSelectedMemDC mem(pDC, &m_bmpCanvas);
    pDC->BitBlt(rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), &mem, rcClient.left, rcClient.top,
                SRCCOPY);
}

// Draws the top left part of the bitmap in the size of the box. In transparent mode light grey
// pixels leave the target as it is: there the mask is white, so AND keeps the target and OR adds
// black. Elsewhere AND clears the target and OR puts in the image.
void CCreditsCtrl::DrawMaskedBitmap(CDC* pDC, CBitmap* pBitmap, const CRect& rcBox)
{
    int cx = rcBox.Width(), cy = rcBox.Height();
    if (cx <= 0 || cy <= 0)
        return;
    CSelectedMemDC image(pDC, pBitmap);
    if (!m_bTransparent) {
        pDC->BitBlt(rcBox.left, rcBox.top, cx, cy, &image, 0, 0, SRCCOPY);
        return;
    }
    // Mask: 1 where the bitmap is light grey.
    CBitmap bmpMask;
    bmpMask.CreateBitmap(cx, cy, 1, 1, nullptr);
    CSelectedMemDC mask(pDC, &bmpMask);
    COLORREF oldImageBk = image.SetBkColor(0xC0C0C0);
    // Copying colour to monochrome turns pixels equal to the source's background colour into 1 and
    // the others into 0, hence the background set just before.
    mask.BitBlt(0, 0, cx, cy, &image, 0, 0, SRCCOPY);
    image.SetBkColor(oldImageBk);

    // The image without its grey pixels.
    CBitmap bmpPart;
    bmpPart.CreateCompatibleBitmap(pDC, cx, cy);
    CSelectedMemDC part(pDC, &bmpPart);
    part.BitBlt(0, 0, cx, cy, &image, 0, 0, SRCCOPY);
    part.SetBkColor(0xFFFFFF);
    part.SetTextColor(0x000000);
    part.BitBlt(0, 0, cx, cy, &mask, 0, 0, 0x00220326); // DSna: image AND NOT mask

    COLORREF oldBk = pDC->SetBkColor(0xFFFFFF);
    COLORREF oldText = pDC->SetTextColor(0x000000);
    pDC->BitBlt(rcBox.left, rcBox.top, cx, cy, &mask, 0, 0, SRCAND);
    pDC->BitBlt(rcBox.left, rcBox.top, cx, cy, &part, 0, 0, SRCPAINT);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}
