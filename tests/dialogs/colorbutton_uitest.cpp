// The colour swatch in a real dialog: what it paints (through the button's
// own painting, reflected to the swatch), pressed, disabled and focused
// looks, repainting only when its owner asks, and the colour dialog behind
// a click, answered from the test.
#include <doctest/doctest.h>

#include "CColorButton.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "TestHooks.h"
#include "../framework/DialogTemplate.h"
#include "../framework/UiTestSupport.h"

#include <vector>

namespace {

enum { IDC_SWATCH = 1002, IDC_OTHER = 1003, IDC_RED = 706, IDC_GREEN = 707, IDC_BLUE = 708 };

const COLORREF kMarker = RGB(1, 2, 3); // what the test paints under the button
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// The dialog that owns a swatch, as the editor's pages do: the click opens
// the colour dialog.
class CSwatchDialog : public CDialog {
public:
    CSwatchDialog()
    {
        m_template.Add("BUTTON", IDC_SWATCH, "", BS_OWNERDRAW | WS_TABSTOP, 10, 10, 40, 24);
        m_template.Add("BUTTON", IDC_OTHER, "Other", BS_PUSHBUTTON | WS_TABSTOP, 60, 10, 40, 14);
    }
    CDialogTemplateBuilder m_template{"Swatch", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 60};
    CColorButton m_swatch;
    int m_clicks = 0;
    BOOL m_lastResult = FALSE;

    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_SWATCH, m_swatch); }
    void OnSwatch()
    {
        ++m_clicks;
        m_lastResult = m_swatch.RunColorDialog(this);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatchDialog, CDialog)
    ON_BN_CLICKED(IDC_SWATCH, OnSwatch)
END_MESSAGE_MAP()

// Pixels of a device context area, read back through a DIB.
struct Pixels {
    int cx = 0, cy = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[(size_t)(y * cx + x)]; }
    bool Contains(COLORREF c) const
    {
        for (COLORREF p : px)
            if (p == c) return true;
        return false;
    }
    bool operator==(const Pixels& o) const { return cx == o.cx && cy == o.cy && px == o.px; }
};

// Draws into a DIB through draw(hdc) over the marker colour.
template <class Draw>
Pixels Capture(int cx, int cy, Draw draw)
{
    Pixels out;
    out.cx = cx;
    out.cy = cy;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hDib = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, hScreen);
    REQUIRE(hDib != nullptr);
    HGDIOBJ hOld = SelectObject(hMem, hDib);
    HBRUSH hMarker = CreateSolidBrush(kMarker);
    RECT all = {0, 0, cx, cy};
    FillRect(hMem, &all, hMarker);
    DeleteObject(hMarker);
    draw(hMem);
    GdiFlush();
    const DWORD* p = (const DWORD*)bits;
    for (int i = 0; i < cx * cy; ++i) out.px.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    SelectObject(hMem, hOld);
    DeleteObject(hDib);
    DeleteDC(hMem);
    return out;
}

// What the button paints, through its own painting code.
Pixels PrintButton(HWND hButton)
{
    RECT rc;
    GetClientRect(hButton, &rc);
    return Capture(rc.right, rc.bottom,
                   [&](HDC hdc) { SendMessageA(hButton, WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT); });
}

// What the button shows on the screen now.
Pixels ScreenOf(HWND hButton)
{
    RECT rc;
    GetClientRect(hButton, &rc);
    return Capture(rc.right, rc.bottom, [&](HDC hdc) {
        HDC hWin = GetDC(hButton);
        BitBlt(hdc, 0, 0, rc.right, rc.bottom, hWin, 0, 0, SRCCOPY);
        ReleaseDC(hButton, hWin);
    });
}

// Cancels every other dialog of the thread after five seconds, so that a
// colour dialog that was not answered cannot keep a test waiting.
class CSafetyTimer {
public:
    explicit CSafetyTimer(HWND hKeep)
    {
        s_hKeep = hKeep;
        m_nTimer = SetTimer(nullptr, 0, 5000, Fire);
    }
    ~CSafetyTimer() { KillTimer(nullptr, m_nTimer); }

private:
    static BOOL CALLBACK CancelOne(HWND hWnd, LPARAM)
    {
        if (hWnd != s_hKeep && CTestModalAnswer::GetClassName(hWnd) == "#32770")
            CTestModalAnswer::PostCommand(hWnd, IDCANCEL);
        return TRUE;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), CancelOne, 0); }
    static HWND s_hKeep;
    UINT_PTR m_nTimer;
};
HWND CSafetyTimer::s_hKeep = nullptr;

// The red, green and blue fields belong to the custom part of the colour
// dialog, shown only when it is fully open (given a moment to settle: the
// first dialogs on a fresh display take more than a second).
bool ShowsCustomPart(HWND hDlg)
{
    return PumpUntil([&] { return IsWindowVisible(GetDlgItem(hDlg, IDC_RED)) != FALSE; }, 5000);
}

struct SwatchFixture {
    CSwatchDialog dlg;
    HWND hSwatch = nullptr;
    SwatchFixture()
    {
        REQUIRE(dlg.CreateIndirect(dlg.m_template.Get()));
        dlg.ShowWindow(SW_SHOW);
        hSwatch = dlg.m_swatch.GetSafeHwnd();
        REQUIRE(hSwatch != nullptr);
        dlg.m_swatch.m_color = RGB(200, 40, 90);
        dlg.m_swatch.Invalidate(TRUE);
        dlg.UpdateWindow();
        PumpPending();
    }
    ~SwatchFixture()
    {
        if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    }
};

} // namespace

TEST_CASE_FIXTURE(SwatchFixture, "the swatch paints its colour inside a raised frame")
{
    Pixels p = PrintButton(hSwatch);
    REQUIRE(p.cx > 12);
    REQUIRE(p.cy > 12);
    int midX = p.cx / 2, midY = p.cy / 2;
    // The colour fills the rectangle 5 pixels in (whose edge carries the
    // focus rectangle while the swatch has the focus).
    CHECK(p.At(midX, midY) == RGB(200, 40, 90));
    CHECK(p.At(6, 6) == RGB(200, 40, 90));
    CHECK(p.At(p.cx - 7, p.cy - 7) == RGB(200, 40, 90));
    // The band between frame and colour is not painted with the colour.
    CHECK(p.At(3, midY) != RGB(200, 40, 90));
    CHECK(p.At(midX, 3) != RGB(200, 40, 90));
    CHECK(p.At(4, 4) != RGB(200, 40, 90));

    SUBCASE("raised: white at the top and left, black at the right and bottom")
    {
        CHECK(p.At(midX, 0) == kWhite);
        CHECK(p.At(0, midY) == kWhite);
        CHECK(p.At(p.cx - 1, midY) == kBlack);
        CHECK(p.At(midX, p.cy - 1) == kBlack);
    }
    SUBCASE("pressed: black all round until released")
    {
        SendMessageA(hSwatch, BM_SETSTATE, TRUE, 0);
        Pixels pressed = PrintButton(hSwatch);
        CHECK(pressed.At(midX, 0) == kBlack);
        CHECK(pressed.At(0, midY) == kBlack);
        CHECK(pressed.At(p.cx - 1, midY) == kBlack);
        CHECK(pressed.At(midX, p.cy - 1) == kBlack);
        CHECK(pressed.At(midX, midY) == RGB(200, 40, 90));
        SendMessageA(hSwatch, BM_SETSTATE, FALSE, 0);
        Pixels released = PrintButton(hSwatch);
        CHECK(released.At(midX, 0) == kWhite);
        CHECK(released.At(0, midY) == kWhite);
    }
    SUBCASE("disabled: no colour and no frame")
    {
        dlg.m_swatch.EnableWindow(FALSE);
        Pixels off = PrintButton(hSwatch);
        CHECK_FALSE(off.Contains(RGB(200, 40, 90)));
        CHECK(off.At(midX, 0) != kWhite);
        CHECK(off.At(0, midY) != kWhite);
        CHECK(off.At(p.cx - 1, midY) != kBlack);
        CHECK(off.At(midX, p.cy - 1) != kBlack);
    }
}

TEST_CASE_FIXTURE(SwatchFixture, "a new colour shows only after the owner's invalidation")
{
    Pixels before = ScreenOf(hSwatch);
    REQUIRE(before.At(before.cx / 2, before.cy / 2) == RGB(200, 40, 90));
    dlg.m_swatch.m_color = RGB(10, 160, 30);
    dlg.UpdateWindow();
    PumpPending();
    CHECK(ScreenOf(hSwatch) == before);
    dlg.m_swatch.Invalidate(TRUE);
    dlg.m_swatch.UpdateWindow();
    Pixels after = ScreenOf(hSwatch);
    CHECK(after.At(after.cx / 2, after.cy / 2) == RGB(10, 160, 30));
}

TEST_CASE("the focus rectangle comes with the focus and leaves no trace")
{
    CColorButton swatch;
    swatch.m_color = RGB(30, 60, 120);
    const int cx = 40, cy = 30;
    auto Draw = [&](UINT action, UINT state) {
        return [&swatch, action, state](HDC hdc) {
            DRAWITEMSTRUCT dis = {};
            dis.CtlType = ODT_BUTTON;
            dis.itemAction = action;
            dis.itemState = state;
            dis.hDC = hdc;
            SetRect(&dis.rcItem, 0, 0, cx, cy);
            swatch.DrawItem(&dis);
        };
    };
    // One device context through a sequence of draws, as a button's life.
    auto Sequence = [&](std::vector<std::pair<UINT, UINT>> steps) {
        return Capture(cx, cy, [&](HDC hdc) {
            for (auto& s : steps) Draw(s.first, s.second)(hdc);
        });
    };
    Pixels plain = Sequence({{ODA_DRAWENTIRE, 0}});
    Pixels focused = Sequence({{ODA_DRAWENTIRE, 0}, {ODA_FOCUS, ODS_FOCUS}});
    CHECK_FALSE(focused == plain);
    // The dotted rectangle lies on the edge of the coloured area.
    CHECK(plain.At(5, cy / 2) == RGB(30, 60, 120));
    CHECK(focused.At(20, 4) == plain.At(20, 4));
    CHECK(focused.At(cx / 2, cy / 2) == plain.At(cx / 2, cy / 2));
    // Arriving and leaving again leaves the face as it was.
    CHECK(Sequence({{ODA_DRAWENTIRE, 0}, {ODA_FOCUS, ODS_FOCUS}, {ODA_FOCUS, 0}}) == plain);
    // A full redraw with the focus draws it once; without, not at all.
    CHECK(Sequence({{ODA_DRAWENTIRE, ODS_FOCUS}}) == focused);
    CHECK(Sequence({{ODA_DRAWENTIRE, ODS_FOCUS}, {ODA_FOCUS, 0}}) == plain);
    // A disabled swatch draws nothing, whatever it is asked.
    Pixels nothing = Capture(cx, cy, [](HDC) {});
    CHECK(Sequence({{ODA_DRAWENTIRE, ODS_DISABLED | ODS_FOCUS}}) == nothing);
}

TEST_CASE_FIXTURE(SwatchFixture, "tabbing onto the swatch and away leaves no dotted rectangle")
{
    SetForegroundWindow(dlg.GetSafeHwnd());
    SetFocus(dlg.GetDlgItem(IDC_OTHER)->GetSafeHwnd());
    dlg.UpdateWindow();
    PumpPending();
    Pixels before = ScreenOf(hSwatch);
    SetFocus(hSwatch);
    REQUIRE(GetFocus() == hSwatch);
    PumpPending();
    SetFocus(dlg.GetDlgItem(IDC_OTHER)->GetSafeHwnd());
    PumpPending();
    CHECK(ScreenOf(hSwatch) == before);
}

TEST_CASE_FIXTURE(SwatchFixture, "a click opens the colour dialog fully open on the swatch's colour")
{
    struct Seen {
        UINT red = 0, green = 0, blue = 0;
        BOOL fullOpen = FALSE;
        HWND owner = nullptr;
    } seen;
    // What the colour dialog shows as it opens, before the answer changes it.
    auto noteSeen = [&](HWND hDlg) {
        seen.red = GetDlgItemInt(hDlg, IDC_RED, nullptr, FALSE);
        seen.green = GetDlgItemInt(hDlg, IDC_GREEN, nullptr, FALSE);
        seen.blue = GetDlgItemInt(hDlg, IDC_BLUE, nullptr, FALSE);
        seen.fullOpen = ShowsCustomPart(hDlg);
        seen.owner = GetWindow(hDlg, GW_OWNER);
    };
    CSafetyTimer safety(dlg.GetSafeHwnd());

    SUBCASE("OK takes the chosen colour and repaints")
    {
        CTestModalAnswer answer([&](HWND hDlg) {
            noteSeen(hDlg);
            SetDlgItemInt(hDlg, IDC_RED, 12, FALSE);
            SetDlgItemInt(hDlg, IDC_GREEN, 34, FALSE);
            SetDlgItemInt(hDlg, IDC_BLUE, 56, FALSE);
            CTestModalAnswer::PostCommand(hDlg, IDOK);
        });
        SendMessageA(hSwatch, BM_CLICK, 0, 0);
        CHECK(answer.GetCount() == 1);
        CHECK(dlg.m_clicks == 1);
        CHECK(dlg.m_lastResult);
        CHECK(dlg.m_swatch.m_color == RGB(12, 34, 56));
        // Invalidated for the repaint, which shows the new colour.
        RECT rcUpdate;
        CHECK(GetUpdateRect(hSwatch, &rcUpdate, FALSE));
        dlg.m_swatch.UpdateWindow();
        Pixels p = ScreenOf(hSwatch);
        CHECK(p.At(p.cx / 2, p.cy / 2) == RGB(12, 34, 56));
    }
    SUBCASE("Cancel keeps the colour")
    {
        CTestModalAnswer answer([&](HWND hDlg) {
            noteSeen(hDlg);
            SetDlgItemInt(hDlg, IDC_RED, 99, FALSE);
            CTestModalAnswer::PostCommand(hDlg, IDCANCEL);
        });
        SendMessageA(hSwatch, BM_CLICK, 0, 0);
        CHECK(answer.GetCount() == 1);
        CHECK_FALSE(dlg.m_lastResult);
        CHECK(dlg.m_swatch.m_color == RGB(200, 40, 90));
    }
    // Preset with the swatch's colour, the custom part open, owned by the
    // swatch's dialog.
    CHECK(seen.red == 200);
    CHECK(seen.green == 40);
    CHECK(seen.blue == 90);
    CHECK(seen.fullOpen);
    CHECK(seen.owner == dlg.GetSafeHwnd());
}
