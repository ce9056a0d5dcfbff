// Hover bitmap buttons driven with real messages: state tracking with the
// capture and the 1 ms timer, clicks and toggles, and the drawing of every
// state, read back from the control's own drawing into a memory bitmap.
#include <doctest/doctest.h>

#include "BitmapDrawing.h"
#include "ButtonImages.h"
#include "CHoverBitmapButton.h"
#include "../framework/UiTestSupport.h"
#include "ButtonPicture.h"
#include "WinApp.h"

#include <cstdlib>
#include <vector>

namespace {

CWinApp theApp("Hover Button Test");

const UINT kButtonId = 1010;
// Passed to SetBitmap as the transparent colour: pixels of this colour show the face, except when
// the button is drawn disabled.
const COLORREF kMagenta = RGB(255, 0, 255);

// Opens the button's inner state to the tests. The state is 1 at rest, 2 when hot and 3 when
// pressed; a checked button also rests at 3.
class CProbeButton : public CHoverBitmapButton {
public:
    int Hot() const { return m_bHot; }
    int State() const { return m_nState; }
    int TimerRunning() const { return m_bTimerRunning; }
    int Captured() const { return m_bCaptured; }
    int FrameWidth() const { return m_nFrameWidth; }
    int FrameHeight() const { return m_nFrameHeight; }
    UINT BitmapID() const { return m_nBitmapID; }
    void SetBackground(COLORREF cr) { m_crBackground = cr; }

    int draws = 0;
    int mouseMoves = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++draws;
        CHoverBitmapButton::DrawItem(lpDIS);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Lets the timer test prove that no mouse move reached the button, so that the change of
        // state must come from a tick.
        if (message == WM_MOUSEMOVE) ++mouseMoves;
        return CHoverBitmapButton::WindowProc(message, wParam, lParam);
    }
};

// Keeps each WM_COMMAND in order of arrival. wParam holds the control id in its low word and the
// notification in its high word; lParam is the sender's window.
class CParentWnd : public CWnd {
public:
    struct Command {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Command> commands;
    BOOL destroySender = FALSE;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back({wParam, lParam});
        // Destroys the button while it is still inside its own notification, so its click code
        // goes on after its window is gone.
        if (destroySender) ::DestroyWindow((HWND)lParam);
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The parent at a fixed place on the screen, the button at (20, 20) in it.
struct Fixture {
    CParentWnd parent;
    CProbeButton button;
    static const int kW = 60, kH = 40;
    // Mouse messages are sent by hand, but the button's timer looks at the real cursor. It has to
    // start away from the parent, which covers x 100 to 399 and y 100 to 299 on the screen.
    Fixture()
    {
        ::SetCursorPos(1200, 1000); // far from the windows
        REQUIRE(parent.CreateEx(0, nullptr, "Hover", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        REQUIRE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 20 + kW, 20 + kH), &parent, kButtonId));
    }
    ~Fixture()
    {
        // Some tests destroy the button themselves, so its window may be gone by now.
        if (::IsWindow(button.GetSafeHwnd())) button.DestroyWindow();
        parent.DestroyWindow();
    }
    LPARAM Inside() const { return MAKELPARAM(10, 10); }
    // In the button's client coordinates, as mouse messages carry them: x is 65, while the last
    // column is 59.
    LPARAM Outside() const { return MAKELPARAM(kW + 5, 10); }
    CPoint ScreenCentre() const
    {
        CRect rc;
        button.GetWindowRect(&rc);
        return rc.CenterPoint();
    }
};

typedef ButtonPicture Picture;

// Two darkening steps, the shade of the bottom and right edges of a raised frame.
COLORREF D2(COLORREF cr) { return DarkenColor(DarkenColor(cr)); }

} // namespace

TEST_CASE_FIXTURE(Fixture, "the button becomes owner-drawn, leaves the tab order and draws through its own DrawItem")
{
    DWORD style = button.GetStyle();
    // The button type is a number in the low bits, not a set of flags, so it has to be masked and
    // compared whole.
    CHECK((style & BS_TYPEMASK) == (DWORD)BS_OWNERDRAW);
    CHECK((style & WS_TABSTOP) == 0u);
    CHECK(button.State() == 1);
    // The default flags are 0x1 for a flat face and 0x20000 for a centred caption. The caption
    // itself needs 0x100000 and isn't shown yet.
    CHECK(button.GetFlags() == 0x20001u);
    CHECK(button.GetCheck() == 0);

    // A template's push button bound later loses its type and tab stop alike.
    HWND hPush = ::CreateWindowExA(0, "BUTTON", "Bound", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100,
                                   20, 40, 20, parent.GetSafeHwnd(), (HMENU)1011, nullptr, nullptr);
    REQUIRE(hPush);
    CProbeButton bound;
    REQUIRE(bound.SubclassWindow(hPush));
    style = bound.GetStyle();
    CHECK((style & BS_TYPEMASK) == (DWORD)BS_OWNERDRAW);
    CHECK((style & WS_TABSTOP) == 0u);
    CHECK((style & WS_VISIBLE) != 0u);

    // The window may have been painted already, so the count is compared with its value here.
    // UpdateWindow paints at once, without a message loop.
    int before = bound.draws;
    bound.Invalidate();
    bound.UpdateWindow();
    CHECK(bound.draws == before + 1);
    bound.DestroyWindow();
}

TEST_CASE_FIXTURE(Fixture, "the mouse over the button makes it hot and starts the timer; a move outside returns it")
{
    // The real cursor is far away, so a tick would end the hot state. None can come between these
    // sent messages, since WM_TIMER is delivered only when the queue is pumped.
    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    CHECK(button.State() == 2);
    CHECK(button.Hot() == 1);
    CHECK(button.TimerRunning() == 1);
    CHECK(::GetCapture() != button.GetSafeHwnd()); // hovering takes no capture

    button.SendMessage(WM_MOUSEMOVE, 0, Outside());
    CHECK(button.State() == 1);
    CHECK(button.Hot() == 0);
    // The timer stops at its next tick, the cursor being outside.
    CHECK(button.TimerRunning() == 1);
    CHECK(PumpUntil([&] { return button.TimerRunning() == 0; }));
    CHECK(button.State() == 1);

    SUBCASE("a checked toggle is pressed while the mouse is over it")
    {
        // The first argument removes flags, the second adds them; 0x400000 makes the button a
        // toggle. Once checked, it has state 3 with or without the mouse, so only the hot mark
        // tells the two apart.
        button.ModifyFlags(0, 0x400000);
        button.SetCheck(1);
        button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        CHECK(button.State() == 3);
        CHECK(button.Hot() == 1);
        button.SendMessage(WM_MOUSEMOVE, 0, Outside());
        CHECK(button.State() == 3);
        CHECK(button.Hot() == 0);
    }
}

TEST_CASE_FIXTURE(Fixture, "the timer returns the button to normal when the cursor leaves without a mouse move")
{
    struct Case {
        const char* name;
        int left;      // the button's left edge in the parent (300 wide)
        CPoint cursor; // the cursor from the button's top-left on the screen
    };
    // In the last case the button spans x 270 to 329 in a parent 300 wide. The cursor goes to 270
    // + 45 = 315, inside the button's rectangle but 15 pixels past the parent's edge, so a test
    // against the button's rectangle alone would keep it hot.
    const Case cases[] = {
        {"out of the parent window", 20, CPoint(-150, -100)},
        {"out of the button, inside the parent", 20, CPoint(Fixture::kW + 30, 10)},
        // A button reaching past its parent's edge: over the button, but
        // out of the parent.
        {"over the button's part outside the parent", 270, CPoint(45, 10)},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        button.MoveWindow(c.left, 20, kW, kH);
        CRect rc;
        button.GetWindowRect(&rc);
        ::SetCursorPos(rc.left + 10, rc.top + 10); // over the button, inside the parent
        // Moving the cursor doesn't start the tracking at once; the sent message does. The cursor
        // was placed first, so the ticks that follow find it over the button.
        button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        REQUIRE(button.Hot() == 1);
        // While the cursor stays there the ticks keep it hot.
        PumpUntil([] { return false; }, 60);
        CHECK(button.Hot() == 1);
        CHECK(button.State() == 2);
        CHECK(button.TimerRunning() == 1);

        // Cleared so that the zero checked below covers just the time after the cursor left.
        button.mouseMoves = 0;
        ::SetCursorPos(rc.left + c.cursor.x, rc.top + c.cursor.y);
        CHECK(PumpUntil([&] { return button.TimerRunning() == 0; }));
        CHECK(button.Hot() == 0);
        CHECK(button.State() == 1);
        CHECK(button.mouseMoves == 0);
    }

    SUBCASE("a tick with the cursor over the button changes nothing; one with it outside rests the button")
    {
        // The loop left the button at x 270, partly outside the parent.
        button.MoveWindow(20, 20, kW, kH);
        CPoint centre = ScreenCentre();
        ::SetCursorPos(centre.x, centre.y);
        button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        // Timer id 1 is the button's own. A tick sent by hand takes effect at once, so nothing has
        // to be waited for.
        button.SendMessage(WM_TIMER, 1, 0);
        CHECK(button.Hot() == 1);
        CHECK(button.TimerRunning() == 1);
        ::SetCursorPos(centre.x + 200, centre.y);
        // The cursor is already outside, so the button stays hot here only because the id isn't
        // its own.
        button.SendMessage(WM_TIMER, 7, 0); // not its timer
        CHECK(button.Hot() == 1);
        button.SendMessage(WM_TIMER, 1, 0);
        CHECK(button.Hot() == 0);
        CHECK(button.State() == 1);
        CHECK(button.TimerRunning() == 0);
    }
}

TEST_CASE_FIXTURE(Fixture, "a press and release inside sends one click command and takes no focus")
{
    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Inside());
    // The capture sends the release to the button even when the mouse has left it. The command
    // waits for that release.
    CHECK(button.Captured() == 1);
    CHECK(::GetCapture() == button.GetSafeHwnd());
    CHECK(button.State() == 3);
    CHECK(parent.commands.empty());

    button.SendMessage(WM_LBUTTONUP, 0, Inside());
    REQUIRE(parent.commands.size() == 1u);
    // BN_CLICKED is 0, so wParam is simply the id, 1010.
    CHECK(parent.commands[0].wParam == MAKEWPARAM(kButtonId, BN_CLICKED));
    CHECK(parent.commands[0].lParam == (LPARAM)button.GetSafeHwnd());
    CHECK(button.Captured() == 0);
    CHECK(::GetCapture() == nullptr);
    // The release was inside, yet the button is at rest rather than hot, with its timer stopped.
    CHECK(button.State() == 1);
    CHECK(button.TimerRunning() == 0);
    CHECK(::GetFocus() != button.GetSafeHwnd());

    // The test runs once for each subcase, with a new fixture, so each starts after exactly one
    // click.
    SUBCASE("a button-up without a press does nothing")
    {
        button.SendMessage(WM_LBUTTONUP, 0, Inside());
        CHECK(parent.commands.size() == 1u);
    }
    SUBCASE("a double click sends two commands")
    {
        parent.commands.clear();
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Inside());
        button.SendMessage(WM_LBUTTONUP, 0, Inside());
        // Windows delivers the second press of a double click as this message instead of
        // WM_LBUTTONDOWN. It has to act as a press, or the second click would be lost.
        button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, Inside());
        CHECK(button.State() == 3);
        CHECK(::GetCapture() == button.GetSafeHwnd());
        button.SendMessage(WM_LBUTTONUP, 0, Inside());
        CHECK(parent.commands.size() == 2u);
    }
    SUBCASE("a command that destroys the button ends the click safely")
    {
        parent.destroySender = TRUE;
        HWND hWnd = button.GetSafeHwnd();
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Inside());
        button.SendMessage(WM_LBUTTONUP, 0, Inside());
        // One command comes from the click at the start of the test, one from this click.
        CHECK(parent.commands.size() == 2u);
        CHECK_FALSE(::IsWindow(hWnd));
        CHECK(button.GetSafeHwnd() == nullptr);
    }
}

TEST_CASE_FIXTURE(Fixture, "a press released outside sends no command and leaves the button at rest")
{
    struct Case {
        const char* name;
        BOOL toggle, checked;
        int rest;
    };
    const Case cases[] = {
        {"plain button", FALSE, FALSE, 1},
        {"unchecked toggle", TRUE, FALSE, 1},
        {"checked toggle", TRUE, TRUE, 3},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // SetFlags replaces the whole set, so nothing is left from the case before. 0x420001 is
        // the default 0x20001 with the toggle bit 0x400000.
        button.SetFlags(c.toggle ? 0x420001u : 0x20001u);
        button.SetCheck(c.checked ? 1 : 0);
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Inside());
        // Outside, the button looks at rest but keeps the capture, so it still gets the moves and
        // can be pressed again when the mouse returns.
        button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Outside());
        CHECK(button.State() == c.rest);
        CHECK(button.Hot() == 0);
        CHECK(button.Captured() == 1);
        button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Inside()); // back in: pressed again
        CHECK(button.State() == 3);
        CHECK(button.Hot() == 1);
        button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Outside());
        button.SendMessage(WM_LBUTTONUP, 0, Outside());
        CHECK(parent.commands.empty());
        CHECK(button.State() == c.rest);
        // A toggle flips together with its command, so a cancelled press leaves the check as it
        // was.
        CHECK(button.GetCheck() == (c.checked ? 1 : 0));
        CHECK(::GetCapture() == nullptr);
        CHECK(button.Captured() == 0);
    }
}

TEST_CASE_FIXTURE(Fixture, "a toggle flips at each click and rests pressed while checked")
{
    button.ModifyFlags(0, 0x400000);
    CHECK(button.GetFlags() == 0x420001u);
    // Starts unchecked, so three clicks give 1, 0 and 1. Each sends a command, whichever way the
    // toggle flips.
    for (int expected : {1, 0, 1}) {
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Inside());
        button.SendMessage(WM_LBUTTONUP, 0, Inside());
        CHECK(button.GetCheck() == expected);
        CHECK(button.State() == (expected ? 3 : 1));
    }
    CHECK(parent.commands.size() == 3u);

    // The loop ended checked, so this really unchecks: a value other than 1 clears the check, as
    // -1 does below. Setting 1 twice keeps it set and doesn't flip it.
    button.SetCheck(2); // only 1 checks
    CHECK(button.GetCheck() == 0);
    CHECK(button.State() == 1);
    button.SetCheck(1);
    CHECK(button.State() == 3);
    button.SetCheck(1);
    CHECK(button.GetCheck() == 1);
    button.SetCheck(-1);
    CHECK(button.GetCheck() == 0);

    // A plain button checks too when told, and rests pressed.
    button.ModifyFlags(0x400000, 0);
    button.SetCheck(1);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Inside());
    button.SendMessage(WM_LBUTTONUP, 0, Inside());
    CHECK(button.GetCheck() == 1);
    CHECK(button.State() == 3);
}

TEST_CASE_FIXTURE(Fixture, "enabling or disabling rests the button; destruction stops the timer")
{
    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    REQUIRE(button.State() == 2);
    // Disabling ends the hot state. The rest state follows the check, so after SetCheck(1)
    // enabling gives 3 and not 1.
    button.EnableWindow(FALSE);
    CHECK(button.State() == 1);
    button.SetCheck(1);
    button.EnableWindow(TRUE);
    CHECK(button.State() == 3);

    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    REQUIRE(button.TimerRunning() == 1);
    button.DestroyWindow();
    // The C++ object outlives its window, so its timer mark can still be read.
    CHECK(button.TimerRunning() == 0);
}

TEST_CASE_FIXTURE(Fixture, "state changes repaint what they concern, and only when something changes")
{
    // Reads the pending update region without clearing it. No messages are pumped here, so no
    // paint clears it either, and an empty rectangle means that no repaint was asked for.
    auto updateRect = [&] {
        CRect rc;
        ::GetUpdateRect(button.GetSafeHwnd(), &rc, FALSE);
        return rc;
    };
    // Clears the region so that the next check sees the effect of one call alone.
    auto validate = [&] { ::ValidateRect(button.GetSafeHwnd(), nullptr); };
    const CRect all(0, 0, kW, kH);

    validate();
    button.SetHot(1);
    // A change of the hot mark spares the outer pixel on each side: (1, 1, 59, 39).
    CHECK(updateRect() == CRect(1, 1, kW - 1, kH - 1));
    validate();
    button.SetHot(1);
    CHECK(updateRect().IsRectEmpty());
    button.SetFlags(0x20011);
    CHECK(updateRect() == all);
    validate();
    button.SetHot(0);
    // The double frame bit 0x10 was set above, and the repaint now leaves out 2 pixels on each
    // side: (2, 2, 58, 38).
    CHECK(updateRect() == CRect(2, 2, kW - 2, kH - 2));
    validate();
    button.SetState(2);
    CHECK(updateRect() == all);
    validate();
    button.SetState(2);
    CHECK(updateRect().IsRectEmpty());

    REQUIRE(button.SetBitmap(IDB_TEST_PAIR, kMagenta));
    CHECK(updateRect() == all);
    validate();
    // The argument decides only about the repaint; the bitmap is dropped either way, as the id of
    // 0 shows.
    button.FreeBitmap(FALSE);
    CHECK(updateRect().IsRectEmpty());
    CHECK(button.BitmapID() == 0u);
    REQUIRE(button.SetBitmap(IDB_TEST_PAIR, kMagenta));
    validate();
    button.FreeBitmap(TRUE);
    CHECK(updateRect() == all);
    validate();
    button.FreeBitmap(TRUE); // none loaded: nothing to do
    CHECK(updateRect().IsRectEmpty());
}

TEST_CASE_FIXTURE(Fixture, "SetBitmap halves the bitmap into frames and fails for a missing resource")
{
    CHECK(button.SetBitmap(IDB_TEST_PAIR, kMagenta));
    CHECK(button.BitmapID() == (UINT)IDB_TEST_PAIR);
    CHECK(button.FrameWidth() == 16);
    CHECK(button.FrameHeight() == 16);

    CHECK(button.SetBitmap(IDB_TEST_ODD, kMagenta));
    CHECK(button.FrameWidth() == 16); // 33 / 2
    CHECK(button.FrameHeight() == 10);
    // Hot: the second frame, columns 16..31; column 32 never shows.
    button.SetState(2);
    {
        Picture pic(button);
        // The 16 by 10 frame is centred in the 60 by 40 button, so its top left is at (22, 15).
        // The check at x + 16 is the first column past the frame.
        const int x = (kW - 16) / 2, y = (kH - 10) / 2;
        CHECK(pic.At(x, y) == RGB(255, 255, 0));
        CHECK(pic.At(x + 15, y + 9) == RGB(255, 255, 0));
        CHECK(pic.At(x + 16, y) == ::GetSysColor(COLOR_BTNFACE));
        CHECK(pic.Count(RGB(0, 0, 0)) == 0);
    }

    // A failed load drops the bitmap that was there before, so its id and both sizes go back to 0.
    CHECK_FALSE(button.SetBitmap(IDB_TEST_MISSING, kMagenta));
    CHECK(button.BitmapID() == 0u);
    CHECK(button.FrameWidth() == 0);
    CHECK(button.FrameHeight() == 0);
    // Face, frames and caption only.
    button.SetWindowText("Menu");
    // Shows the caption. The state is still 2 from above, so the frame is the raised one, light on
    // the left and dark on the right.
    button.ModifyFlags(0, 0x100000);
    Picture pic(button);
    const COLORREF bg = ::GetSysColor(COLOR_BTNFACE);
    CHECK(pic.At(0, kH / 2) == LightenColor(bg));
    CHECK(pic.At(kW - 1, kH / 2) == D2(bg));
    CHECK(pic.Count(RGB(255, 255, 0)) == 0);
    CHECK(pic.Count(RGB(0, 160, 0)) == 0);
    CHECK(pic.Count(::GetSysColor(COLOR_WINDOWTEXT)) > 0);
}

TEST_CASE_FIXTURE(Fixture, "faces and frames of every state are drawn in shades of the face colour")
{
    // Shades are named rather than given as colours, so the same table serves both backgrounds. SF
    // is made from the system face, even when the button has a background colour of its own.
    enum Shade { BG, L, DK2, DKS, LT3, SF };
    // A frame one pixel thick: tl colours the top and left edges, br the bottom and right.
    struct Ring {
        Shade tl, br;
    };
    struct Case {
        const char* name;
        DWORD flags;
        int state; // 0: leave as the other fields make it
        BOOL checked, hot, disabled;
        std::vector<Ring> rings;
        Shade face;
    };
    // Rings are listed from the outside in. Flag 0x1 is flat, 0x4 the sunken border, 0x8 the dark
    // frame and 0x10 the double frame, so 0x1D has all four. Hot, that makes four rings: the
    // border, the dark frame and the two of the double frame. A flat button at rest shows just the
    // border, and the dark frame bit adds nothing.
    const std::vector<Case> cases = {
        {"flat, normal", 0x1, 1, FALSE, FALSE, FALSE, {}, BG},
        {"flat, normal, sunken border", 0x5, 1, FALSE, FALSE, FALSE, {{DK2, L}}, BG},
        {"flat, normal, sunken border and dark frame", 0xD, 1, FALSE, FALSE, FALSE, {{DK2, L}}, BG},
        {"not flat, normal: like hot", 0x0, 1, FALSE, FALSE, FALSE, {{L, DK2}}, BG},
        {"hot", 0x1, 2, FALSE, FALSE, FALSE, {{L, DK2}}, BG},
        {"hot, sunken border and dark frame", 0xD, 2, FALSE, FALSE, FALSE, {{DK2, L}, {DKS, DKS}, {L, DK2}}, BG},
        {"hot, double frame", 0x11, 2, FALSE, FALSE, FALSE, {{L, DKS}, {LT3, DK2}}, BG},
        {"hot, all frames", 0x1D, 2, FALSE, FALSE, FALSE, {{DK2, L}, {DKS, DKS}, {L, DKS}, {LT3, DK2}}, BG},
        {"pressed", 0x1, 3, FALSE, FALSE, FALSE, {{DK2, L}}, BG},
        {"pressed, double frame", 0x11, 3, FALSE, FALSE, FALSE, {{DKS, L}, {DK2, LT3}}, BG},
        {"pressed, all frames", 0x1D, 3, FALSE, FALSE, FALSE, {{DK2, L}, {DKS, DKS}, {DKS, L}, {DK2, LT3}}, BG},
        {"checked toggle at rest", 0x400001, 0, TRUE, FALSE, FALSE, {{DK2, L}}, SF},
        {"checked toggle, hot", 0x400001, 0, TRUE, TRUE, FALSE, {{DK2, L}}, BG},
        {"disabled, flat", 0x1, 0, FALSE, FALSE, TRUE, {}, BG},
        {"disabled, flat, sunken border", 0x5, 0, FALSE, FALSE, TRUE, {{DK2, L}}, BG},
        {"disabled, flat, hot before", 0x1, 2, FALSE, TRUE, TRUE, {}, BG},
        {"disabled, not flat", 0xC, 0, FALSE, FALSE, TRUE, {{DK2, L}, {DKS, DKS}, {L, DK2}}, BG},
        {"disabled, checked, not flat: raised all the same", 0x0, 0, TRUE, FALSE, TRUE, {{L, DK2}}, BG},
    };
    struct Background {
        const char* name;
        COLORREF colour;
    };
    // A background of (COLORREF)-1 tells the button to use the system face colour.
    const Background backgrounds[] = {{"system face", (COLORREF)-1}, {"own colour", RGB(100, 120, 140)}};

    for (const Background& b : backgrounds) {
        CAPTURE(b.name);
        const COLORREF bg = b.colour == (COLORREF)-1 ? ::GetSysColor(COLOR_BTNFACE) : b.colour;
        auto colour = [&](Shade s) -> COLORREF {
            switch (s) {
            case BG: return bg;
            case L: return LightenColor(bg);
            case DK2: return D2(bg);
            case DKS: return ::GetSysColor(COLOR_3DDKSHADOW);
            case LT3: return ::GetSysColor(COLOR_3DLIGHT);
            case SF: return LightenColorSlightly(::GetSysColor(COLOR_BTNFACE));
            }
            return 0;
        };
        for (const Case& c : cases) {
            CAPTURE(c.name);
            // A new button for each case, so no check, state or flag carries over.
            CProbeButton b2;
            REQUIRE(b2.Create("", WS_CHILD | WS_VISIBLE, CRect(100, 20, 100 + kW, 20 + kH), &parent, 1020));
            // The order matters. A state given by the case comes after the check, which sets one
            // too, and disabling comes last because it rests the button: "hot before" has to be
            // hot first and then lose it.
            b2.SetBackground(b.colour);
            b2.SetFlags(c.flags);
            if (c.checked) b2.SetCheck(1);
            if (c.state) b2.SetState(c.state);
            if (c.hot) b2.SetHot(1);
            if (c.disabled) b2.EnableWindow(FALSE);

            Picture pic(b2);
            int k = 0;
            // Samples the middle of each edge, away from the corners where the two shades meet.
            // Ring 1 is read at (1, 20), (30, 1), (58, 20) and (30, 38).
            for (const Ring& r : c.rings) {
                CAPTURE(k);
                CHECK(pic.At(k, kH / 2) == colour(r.tl));
                CHECK(pic.At(kW / 2, k) == colour(r.tl));
                CHECK(pic.At(kW - 1 - k, kH / 2) == colour(r.br));
                CHECK(pic.At(kW / 2, kH - 1 - k) == colour(r.br));
                ++k;
            }
            // k now equals the number of rings, so this pixel lies just inside the innermost one.
            // A ring too many would show here; with no rings it is the button's edge itself.
            CHECK(pic.At(k, kH / 2) == colour(c.face));
            CHECK(pic.At(kW - 1 - k, kH - 1 - k) == colour(c.face));
            CHECK(pic.At(kW / 2, kH / 2) == colour(c.face));
            b2.DestroyWindow();
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "the bitmap shows its first frame at rest, the second when hot or pressed, embossed when disabled")
{
    REQUIRE(button.SetBitmap(IDB_TEST_PAIR, kMagenta));
    const COLORREF bg = ::GetSysColor(COLOR_BTNFACE);
    // The 16 by 16 frame is centred, its top left at (22, 12).
    const int x = (kW - 16) / 2, y = (kH - 16) / 2;
    {
        Picture pic(button);
        // The first frame has a blue square with corners at (4, 4) and (11, 11); the magenta
        // around it lets the face show through.
        CHECK(pic.At(x + 4, y + 4) == RGB(0, 0, 255));
        CHECK(pic.At(x + 11, y + 11) == RGB(0, 0, 255));
        CHECK(pic.At(x + 3, y + 4) == bg); // magenta left out
        CHECK(pic.At(x, y) == bg);
        CHECK(pic.Count(kMagenta) == 0);
    }
    button.SetState(2);
    {
        Picture pic(button);
        // The second frame is told apart by a red square with a white middle.
        CHECK(pic.At(x + 4, y + 4) == RGB(255, 0, 0));
        CHECK(pic.At(x + 7, y + 7) == RGB(255, 255, 255));
        CHECK(pic.Count(RGB(0, 0, 255)) == 0);
    }
    button.SetState(3);
    {
        Picture pic(button);
        CHECK(pic.At(x + 5, y + 5) == RGB(255, 0, 0)); // one pixel right and down
        CHECK(pic.At(x + 12, y + 12) == RGB(255, 0, 0));
        CHECK(pic.At(x + 4, y + 4) == bg);
    }
    button.SetState(1);
    button.ModifyFlags(0, 0x100000); // caption shown: the image moves to the left
    {
        Picture pic(button);
        // The image now starts 5 pixels from the left edge and ends at x 20, so its old place at x
        // 26 shows the face.
        CHECK(pic.At(5 + 4, y + 4) == RGB(0, 0, 255));
        CHECK(pic.At(x + 4, y + 4) == bg);
    }
    button.ModifyFlags(0x100000, 0);

    // Disabled with the default flags: background and the second frame
    // embossed, magenta included; only the white middle stays background.
    button.EnableWindow(FALSE);
    Picture pic(button);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = LightenColor(bg);
    // Embossing draws the non-white pixels in the shadow colour in place, and in the light colour
    // one pixel right and down. That is why light shows at x + 16, past the frame.
    CHECK(pic.At(x, y) == shadow);
    CHECK(pic.At(x + 15, y + 15) == shadow);
    CHECK(pic.At(x + 4, y + 4) == shadow);
    CHECK(pic.At(x + 16, y + 16) == light);
    // The source is white here, so no shadow covers it, but the light copy of (5, 5) lands on it.
    // At (8, 8) neither copy draws, its own pixel and (7, 7) both being white.
    CHECK(pic.At(x + 6, y + 6) == light);
    CHECK(pic.At(x + 8, y + 8) == bg);
    CHECK(pic.At(0, kH / 2) == bg); // no frames
    CHECK(pic.At(kW - 1, kH / 2) == bg);
    CHECK(pic.At(kW / 2, 0) == bg);
    CHECK(pic.Count(RGB(255, 0, 0)) == 0);
    CHECK(pic.Count(RGB(0, 0, 255)) == 0);
}

TEST_CASE_FIXTURE(Fixture, "the caption is aligned by the flags, moves when pressed and is etched when disabled")
{
    button.MoveWindow(20, 20, 120, 30);
    button.SetWindowText("Menu");
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF bg = ::GetSysColor(COLOR_BTNFACE);

    // 0x100000 shows the caption, 0x10000 aligns it left and 0x20000 centres it.
    button.SetFlags(0x100001); // neither left nor centred: right
    CRect right = Picture(button).Box(text);
    button.SetFlags(0x120001);
    CRect centred = Picture(button).Box(text);
    button.SetFlags(0x110001);
    CRect left = Picture(button).Box(text);
    // With no ink at all the comparisons of widths and tops below would pass on empty boxes.
    REQUIRE_FALSE(left.IsRectEmpty());
    // The text's origin: 1 pixel in, plus 2 when left-aligned; the ink
    // keeps the same distance from it in all three.
    int extent = 0;
    {
        CClientDC screen(nullptr);
        HGDIOBJ hOld = screen.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
        extent = screen.GetTextExtent("Menu").cx;
        screen.SelectObject(hOld);
    }
    REQUIRE(extent > 0);
    // The ink may start a little after the text's origin, which is at 1 + 2 = 3 for left
    // alignment. This gap is then expected at the other two origins as well.
    const int bearing = left.left - 3;
    CHECK(bearing >= 0);
    CHECK(bearing <= 2);
    // The text area is 120 wide less 1 on each side, 118. An extent of 28, for example, would put
    // the origin at 1 + 45 = 46 when centred and at 119 - 28 = 91 when aligned right.
    CHECK(centred.left - (1 + (118 - extent) / 2) == bearing);
    CHECK(right.left - (119 - extent) == bearing);
    CHECK(left.Width() == centred.Width());
    CHECK(right.Width() == centred.Width());
    CHECK(left.top == centred.top);
    CHECK(right.top == centred.top);
    // For ink centred exactly in a height of 30, top and bottom add up to 30; the letters need not
    // fill the line evenly, hence the tolerance.
    CHECK(abs((centred.top + centred.bottom) - 30) <= 3);

    button.SetFlags(0x120001);
    button.SetState(3);
    CRect pressed = Picture(button).Box(text);
    CHECK(pressed.left == centred.left + 1);
    CHECK(pressed.top == centred.top + 1);
    button.SetState(1);
    // Neither flat nor left or centred, so the face is raised and the caption goes to the right.
    // Its box must equal the one measured with the flat face.
    button.SetFlags(0x100000); // the face's look does not move the caption
    CHECK(Picture(button).Box(text) == right);
    button.SetFlags(0x20001);
    CHECK(Picture(button).Count(text) == 0);

    // The flat bit matters here: a disabled flat button has no frames, so the two shades boxed
    // below occur only in the caption.
    button.SetFlags(0x120001);
    button.EnableWindow(FALSE);
    Picture pic(button);
    CHECK(pic.Count(text) == 0);
    // The dark text stays in the normal place and the light copy lies one pixel right and down.
    // Only the far edges of the light box are compared, since the dark text can cover its near
    // ones.
    CRect dark = pic.Box(D2(bg)), light = pic.Box(LightenColor(bg));
    CHECK(dark.left == centred.left);
    CHECK(dark.top == centred.top);
    CHECK(light.right == centred.right + 1);
    CHECK(light.bottom == centred.bottom + 1);
}

TEST_CASE_FIXTURE(Fixture, "the drop-down arrow is a downward triangle at the bottom right, moving when pressed")
{
    // 0x800000 shows the arrow; the rest are the default flags.
    button.SetFlags(0x820001);
    for (int state : {1, 3}) {
        CAPTURE(state);
        button.SetState(state);
        Picture pic(button);
        // The comparison adds 1 when pressed, so the arrow's middle moves from (51, 31) to (52,
        // 32).
        const int ax = kW - 9 + (state == 3), ay = kH - 9 + (state == 3);
        const COLORREF black = RGB(0, 0, 0), bg = ::GetSysColor(COLOR_BTNFACE);
        // The rows are 5, 3 and 1 pixels wide: at rest x 49 to 53, 50 to 52 and 51. The tip has
        // the window text colour rather than a fixed black. The checks that follow find the face
        // right beside and around these rows.
        for (int i = -2; i <= 2; ++i) CHECK(pic.At(ax + i, ay - 1) == black);
        for (int i = -1; i <= 1; ++i) CHECK(pic.At(ax + i, ay) == black);
        CHECK(pic.At(ax, ay + 1) == ::GetSysColor(COLOR_WINDOWTEXT));
        CHECK(pic.At(ax - 3, ay - 1) == bg);
        CHECK(pic.At(ax + 3, ay - 1) == bg);
        CHECK(pic.At(ax - 2, ay) == bg);
        CHECK(pic.At(ax + 2, ay) == bg);
        CHECK(pic.At(ax - 1, ay + 1) == bg);
        CHECK(pic.At(ax + 1, ay + 1) == bg);
        CHECK(pic.At(ax, ay + 2) == bg);
        CHECK(pic.At(ax, ay - 2) == bg);
    }
    // The arrow too puts the image at the left.
    REQUIRE(button.SetBitmap(IDB_TEST_PAIR, kMagenta));
    button.SetState(1);
    Picture pic(button);
    // With the 5 pixel margin the blue corner of the first frame is at (9, 16).
    CHECK(pic.At(5 + 4, (kH - 16) / 2 + 4) == RGB(0, 0, 255));
}
