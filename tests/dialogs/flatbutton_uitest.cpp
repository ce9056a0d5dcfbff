// The flat icon button driven with real messages: hot tracking with the
// mouse capture in the flat look, the framed look, and the drawing of icon,
// caption, edges and focus, read back from the control's own drawing into
// a memory bitmap.
#include <doctest/doctest.h>

#include "ButtonImages.h"
#include "CFlatButton.h"
#include "../framework/UiTestSupport.h"
#include "ButtonPicture.h"
#include "WinApp.h"

#include <cstdlib>
#include <vector>

namespace {

// Sends mouse, focus and button-state messages straight to a flat button's window and checks what
// follows from three sides: the state a probe subclass exposes, the system's mouse capture and
// update region, and the pixels the button draws. SendMessage returns only after the control has
// handled the message, so a check can follow at once without pumping. A Picture is a snapshot
// taken when it is constructed, so it has to be made after the change it is meant to show. The
// cases build on a Fixture, and doctest runs a case again from the top, with a new Fixture, for
// each subcase, so subcases do not see each other's state.
CWinApp theApp("Flat Button Test");

const UINT kButtonId = 4015;
// Searched for by exact value, so these must match the opaque squares of the icons behind
// IDI_TEST_HOT and IDI_TEST_NORMAL, and must differ from each other for Shows to tell which icon
// was drawn.
const COLORREF kHotIcon = RGB(200, 0, 0);
const COLORREF kNormalIcon = RGB(0, 0, 200);

class CProbeFlat : public CFlatButton {
public:
    int Hot() const { return m_bHot; }
    int IsFlat() const { return m_bFlat; }
    HICON HotIcon() const { return m_hIconHot; }
    HICON NormalIcon() const { return m_hIconNormal; }
    // No operation sets the colours; a derived button may.
    void SetPairs(COLORREF normalBack, COLORREF normalText, COLORREF hotBack, COLORREF hotText)
    {
        // Only stores the colours and does not invalidate; the new values are seen because the
        // next Picture makes the button draw again.
        m_crNormalBack = normalBack;
        m_crNormalText = normalText;
        m_crHotBack = hotBack;
        m_crHotText = hotText;
    }
    int draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        // Counted before forwarding, so a test can tell that a draw was requested without looking
        // at pixels. The count moves only if the button is owner-drawn and its parent passes the
        // draw request back to it.
        ++draws;
        CFlatButton::DrawItem(lpDIS);
    }
};

// Records the wParam of each command and then lets the base class handle it as usual.
// Notifications of the EDIT child arrive here too, so a case that counts clicks must not move the
// focus to that child.
class CParentWnd : public CWnd {
public:
    std::vector<WPARAM> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
};

struct Fixture {
    CParentWnd parent;
    CProbeFlat button;
    CWnd other; // takes focus and capture away
    static const int kW = 80, kH = 30;
    Fixture()
    {
        ::SetCursorPos(1200, 1000); // far from the windows
        // The popup covers 300 x 200 pixels from (100, 100), away from the parked cursor, so real
        // mouse moves do not mix with the ones the tests send.
        REQUIRE(parent.CreateEx(0, nullptr, "Flat", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        REQUIRE(button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 20 + kW, 20 + kH), &parent,
                              kButtonId));
        REQUIRE(other.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 150, 20, 60, 20, parent.GetSafeHwnd(),
                               (HMENU)1000));
    }
    ~Fixture()
    {
        ::ReleaseCapture();
        // Destroying the parent window destroys its child windows as well, and it happens here
        // while the C++ objects attached to them still exist; the members go only after this body
        // ends.
        parent.DestroyWindow();
    }
    LPARAM Inside() const { return MAKELPARAM(10, 10); }
    // Client coordinates of the button: x = 80 + 20 = 100 lies past its right edge while y stays
    // in range. Windows itself delivers such a move only to the window that holds the capture.
    LPARAM Outside() const { return MAKELPARAM(kW + 20, 10); }
    // Sets the pushed state alone: no mouse position, no capture and no click come with it.
    void Press() { button.SendMessage(BM_SETSTATE, TRUE); }
    // Ends the hot state the way the mouse does: a move out while captured.
    void Unhover()
    {
        if (!button.Hot()) return;
        // The button can still be hot after another window took the capture. A move inside makes
        // it capture again, so that the following move out ends the hot state by the normal path.
        if (::GetCapture() != button.GetSafeHwnd()) button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        button.SendMessage(WM_MOUSEMOVE, 0, Outside());
        REQUIRE(button.Hot() == 0);
    }
};

// Colours are looked for inside the edges (2 pixels in).
struct Picture : ButtonPicture {
    explicit Picture(CWnd& wnd) : ButtonPicture(wnd) {}
    // The box is in coordinates of the whole picture, not of the inset area, with right and bottom
    // exclusive: an icon square covering pixels 34..45 gives left 34 and right 46.
    CRect Box(COLORREF cr) const { return ButtonPicture::Box(cr, 2); }
    bool Shows(COLORREF cr) const { return !Box(cr).IsRectEmpty(); }
};

COLORREF Sys(int n) { return ::GetSysColor(n); }

// The colours of the outer ring at the middle of each side: left, top,
// right, bottom.
struct Sides {
    COLORREF left, top, right, bottom;
};
// Ring k is k pixels in from the border, one sample per side. For the 80 x 30 button and k = 1 the
// points are (1, 15), (40, 1), (78, 15) and (40, 28). Corners are not covered, so a test that
// cares about them reads them itself.
Sides RingAt(const Picture& pic, int k)
{
    return {pic.At(k, pic.cy / 2), pic.At(pic.cx / 2, k), pic.At(pic.cx - 1 - k, pic.cy / 2),
            pic.At(pic.cx / 2, pic.cy - 1 - k)};
}
// tl is expected on the left and top, br on the right and bottom, so swapping the two arguments
// describes a sunken edge instead of a raised one.
void CheckRing(const Picture& pic, int k, COLORREF tl, COLORREF br)
{
    CAPTURE(k);
    Sides s = RingAt(pic, k);
    CHECK(s.left == tl);
    CHECK(s.top == tl);
    CHECK(s.right == br);
    CHECK(s.bottom == br);
}

} // namespace

TEST_CASE_FIXTURE(Fixture, "the button becomes owner-drawn and starts flat, with the system colours")
{
    // Button types are numbers in the low bits of the style, not independent flags, so the mask is
    // needed before comparing.
    CHECK((button.GetStyle() & BS_TYPEMASK) == (DWORD)BS_OWNERDRAW);
    CHECK((button.GetStyle() & WS_TABSTOP) != 0u); // unlike the hover buttons, it keeps its tab stop
    CHECK(button.IsFlat() == 1);
    CHECK(button.GetNormalBackColor() == Sys(COLOR_BTNFACE));
    CHECK(button.GetHotBackColor() == Sys(COLOR_BTNFACE));
    CHECK(button.GetNormalTextColor() == Sys(COLOR_BTNTEXT));
    CHECK(button.GetHotTextColor() == Sys(COLOR_BTNTEXT));

    // Created as an ordinary default push button and attached afterwards, which checks the second
    // way in: SubclassWindow must change the type just as Create does.
    HWND hPush = ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 20, 60, 60, 20,
                                   parent.GetSafeHwnd(), (HMENU)IDOK, nullptr, nullptr);
    REQUIRE(hPush);
    CProbeFlat bound;
    REQUIRE(bound.SubclassWindow(hPush));
    CHECK((bound.GetStyle() & BS_TYPEMASK) == (DWORD)BS_OWNERDRAW);
    int before = bound.draws;
    bound.Invalidate();
    bound.UpdateWindow();
    CHECK(bound.draws == before + 1);

    // SetIcon repaints at once; SetFlat and a colour reset with 1 invalidate.
    before = bound.draws;
    bound.SetIcon(IDI_TEST_HOT, 0, 16, 16);
    // There is no UpdateWindow call in between, so the extra draw must come from SetIcon itself.
    CHECK(bound.draws == before + 1);
    CRect rc;
    ::ValidateRect(hPush, nullptr);
    // Validating first empties the update region, so what GetUpdateRect reports afterwards was
    // caused by this call alone.
    bound.SetFlat(FALSE);
    CHECK(::GetUpdateRect(hPush, &rc, FALSE));
    ::ValidateRect(hPush, nullptr);
    // With 0 or FALSE the resets must leave the window valid; both run before one check because
    // neither may invalidate.
    bound.ResetHotTextColor(0);
    bound.ResetNormalBackColor(FALSE);
    CHECK_FALSE(::GetUpdateRect(hPush, &rc, FALSE));
    bound.ResetNormalTextColor(1);
    CHECK(::GetUpdateRect(hPush, &rc, FALSE));
    bound.DestroyWindow();
}

TEST_CASE_FIXTURE(Fixture, "in the flat look the mouse over the button makes it hot with the capture and raised edges")
{
    {
        Picture pic(button);
        CheckRing(pic, 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)); // no edges at rest
        CHECK(pic.At(0, 0) == Sys(COLOR_BTNFACE));
    }
    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    CHECK(button.Hot() == 1);
    CHECK(::GetCapture() == button.GetSafeHwnd());
    {
        Picture pic(button);
        // The hot edge is a single pixel wide: ring 0 carries it and ring 1 is plain face again.
        CheckRing(pic, 0, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
        CheckRing(pic, 1, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
        // The corners: bottom-left and top-right belong to the bottom-right edge.
        CHECK(pic.At(0, 0) == Sys(COLOR_BTNHIGHLIGHT));
        CHECK(pic.At(0, kH - 1) == Sys(COLOR_BTNSHADOW));
        CHECK(pic.At(kW - 1, 0) == Sys(COLOR_BTNSHADOW));
        CHECK(pic.At(kW - 1, kH - 1) == Sys(COLOR_BTNSHADOW));
    }
    button.SendMessage(WM_MOUSEMOVE, 0, Inside()); // still inside: nothing changes
    CHECK(button.Hot() == 1);
    CHECK(::GetCapture() == button.GetSafeHwnd());

    button.SendMessage(WM_MOUSEMOVE, 0, Outside());
    CHECK(button.Hot() == 0);
    CHECK(::GetCapture() == nullptr);
    CheckRing(Picture(button), 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));

    SUBCASE("a move with the left button down does not make it hot")
    {
        // The flag in wParam alone stands for the held button; no press was sent to this control,
        // as when a drag begun elsewhere passes over it.
        button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Inside());
        CHECK(button.Hot() == 0);
        CHECK(::GetCapture() == nullptr);
    }
    SUBCASE("the framed look does not track the mouse")
    {
        button.SetFlat(FALSE);
        button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        CHECK(button.Hot() == 0);
        CHECK(::GetCapture() == nullptr);
    }
}

TEST_CASE_FIXTURE(Fixture, "dragging off a pressed flat button keeps the capture until the release; no click then")
{
    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Inside());
    CHECK(::GetCapture() == button.GetSafeHwnd());
    CHECK(button.Hot() == 1);
    CHECK((button.GetState() & BST_PUSHED) != 0u);
    {
        Picture pic(button);
        // The same two colours as the hot edge, with the sides exchanged.
        CheckRing(pic, 0, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)); // sunken
    }

    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Outside());
    CHECK(button.Hot() == 0);
    // Hot state and capture part ways here. The capture has to last until the button comes up,
    // because a release outside would otherwise go to another window and the button would never
    // learn of it.
    CHECK(::GetCapture() == button.GetSafeHwnd());
    CheckRing(Picture(button), 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));

    SUBCASE("released outside")
    {
        button.SendMessage(WM_LBUTTONUP, 0, Outside());
        CHECK(::GetCapture() == nullptr);
        CHECK(parent.commands.empty());
    }
    SUBCASE("back inside and released there: one click, and hot again at the next move")
    {
        button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Inside());
        CHECK(button.Hot() == 0); // the left button is down and it was not hot
        // Coming back restores the pushed state but not the hot one, and the pushed state is
        // enough for the release to count as a click.
        CHECK((button.GetState() & BST_PUSHED) != 0u);
        button.SendMessage(WM_LBUTTONUP, 0, Inside());
        CHECK(parent.commands.size() == 1u);
        // The control id is in the low word and the notification code in the high word; BN_CLICKED
        // is 0, so the value equals the id itself.
        CHECK(parent.commands[0] == MAKEWPARAM(kButtonId, BN_CLICKED));
        CHECK(::GetCapture() == nullptr);
        button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        CHECK(button.Hot() == 1);
        CHECK(::GetCapture() == button.GetSafeHwnd());
    }
}

TEST_CASE_FIXTURE(Fixture, "a hot flat button stops looking hot when the focus or the capture goes")
{
    // The button needs the focus first, or moving it to the other window would not make the button
    // lose anything.
    button.SetFocus();
    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    REQUIRE(button.Hot() == 1);

    SUBCASE("focus lost: not hot, the capture stays until a move outside")
    {
        other.SetFocus();
        CHECK(button.Hot() == 0);
        CHECK(::GetCapture() == button.GetSafeHwnd());
        CheckRing(Picture(button), 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
        // While the capture is still held from before, a move inside does not make the button hot
        // again; only the move outside gives the capture up.
        button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        CHECK(button.Hot() == 0);
        button.SendMessage(WM_MOUSEMOVE, 0, Outside());
        CHECK(::GetCapture() == nullptr);
    }
    SUBCASE("capture taken: repainted, hot kept, the other window keeps the capture, the next move captures again")
    {
        ::ValidateRect(button.GetSafeHwnd(), nullptr);
        // Windows tells the button about the loss during this call. The button must leave the new
        // owner's capture alone and only mark itself for repainting.
        other.SetCapture();
        CHECK(::GetCapture() == other.GetSafeHwnd());
        CHECK(button.Hot() == 1);
        CRect rc;
        CHECK(::GetUpdateRect(button.GetSafeHwnd(), &rc, FALSE));
        ::ReleaseCapture();
        button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        CHECK(::GetCapture() == button.GetSafeHwnd());
        CHECK(button.Hot() == 1);
    }
}

TEST_CASE_FIXTURE(Fixture, "the framed look draws four edges, and a black frame with a focus rectangle when focused")
{
    button.SetFlat(FALSE);
    {
        Picture pic(button);
        CheckRing(pic, 0, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_3DDKSHADOW));
        // The framed look has a two-pixel edge, so ring 1 has its own pair of colours and the face
        // starts at ring 2.
        CheckRing(pic, 1, Sys(COLOR_3DLIGHT), Sys(COLOR_BTNSHADOW));
        CheckRing(pic, 2, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
    }
    button.SetFocus();
    REQUIRE(::GetFocus() == button.GetSafeHwnd());
    {
        Picture pic(button);
        CheckRing(pic, 0, RGB(0, 0, 0), RGB(0, 0, 0));
        // The black frame takes ring 0 and pushes both edge rings one pixel inwards, so the face
        // now starts at ring 3.
        CheckRing(pic, 1, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_3DDKSHADOW));
        CheckRing(pic, 2, Sys(COLOR_3DLIGHT), Sys(COLOR_BTNSHADOW));
        CheckRing(pic, 3, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
        // The dotted rectangle 4 pixels in: some of its pixels inverted,
        // none of the next ring.
        const COLORREF face = Sys(COLOR_BTNFACE);
        // The button has no icon or caption here, so a pixel that differs from the face can only
        // belong to the focus rectangle. The loops look at 2 x 72 pixels in rows 4 and 25 and 20
        // in column 4; about half are inverted, so the bound of 10 is a loose one. The inner
        // columns are 5 and 74.
        int dotted = 0, inner = 0;
        for (int x = 4; x < kW - 4; ++x) {
            dotted += pic.At(x, 4) != face;
            dotted += pic.At(x, kH - 5) != face;
        }
        for (int y = 5; y < kH - 5; ++y) {
            dotted += pic.At(4, y) != face;
            inner += pic.At(5, y) != face;
            inner += pic.At(kW - 6, y) != face;
        }
        CHECK(dotted > 10);
        CHECK(inner == 0);
        CHECK(pic.At(kW / 2, 3) == face);
    }
    Press();
    {
        Picture pic(button);
        CheckRing(pic, 0, RGB(0, 0, 0), RGB(0, 0, 0));
        // Pressed, the edge is one ring of shadow on all four sides, and ring 2, which held the
        // second raised edge, is face.
        CheckRing(pic, 1, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW));
        CheckRing(pic, 2, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
    }
    SUBCASE("the flat look draws no focus rectangle")
    {
        // The button keeps the focus, so a focus rectangle, if the flat look drew one, would be
        // due now.
        button.SendMessage(BM_SETSTATE, FALSE);
        button.SetFlat(TRUE);
        Picture pic(button);
        CheckRing(pic, 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
        CheckRing(pic, 4, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
    }
}

TEST_CASE_FIXTURE(Fixture, "the icon sits centred without a caption, at the left with one, and moves when pressed")
{
    button.SetIcon(IDI_TEST_HOT, IDI_TEST_NORMAL, 16, 16);
    REQUIRE(button.HotIcon() != nullptr);
    REQUIRE(button.NormalIcon() != nullptr);
    // The icons' opaque square covers (2..13, 2..13) of 16 x 16.
    struct Case {
        const char* name;
        const char* caption;
        BOOL hot, pressed;
        CPoint at;
        COLORREF colour;
    };
    // For the 80 x 30 button this gives cx = 32 and cy = 7, so the square of an unpressed, centred
    // icon is expected at (34, 9, 46, 21).
    const int cx = (kW - 16) / 2, cy = (kH - 16) / 2;
    const Case cases[] = {
        {"no caption", "", FALSE, FALSE, CPoint(cx, cy), kNormalIcon},
        {"no caption, hot", "", TRUE, FALSE, CPoint(cx, cy), kHotIcon},
        {"no caption, pressed", "", FALSE, TRUE, CPoint(cx + 1, cy + 1), kHotIcon},
        {"caption", "OK", FALSE, FALSE, CPoint(3, cy), kNormalIcon},
        {"caption, pressed", "OK", FALSE, TRUE, CPoint(4, cy + 1), kHotIcon},
    };
    // All cases use the same button, so each one has to set caption, hot state and pushed state
    // afresh; anything left out would carry over from the case before.
    for (const Case& c : cases) {
        CAPTURE(c.name);
        button.SetWindowText(c.caption);
        if (c.hot)
            button.SendMessage(WM_MOUSEMOVE, 0, Inside());
        else
            Unhover();
        button.SendMessage(BM_SETSTATE, c.pressed);
        Picture pic(button);
        CHECK(pic.Box(c.colour) == CRect(c.at.x + 2, c.at.y + 2, c.at.x + 14, c.at.y + 14));
        // The other icon must be absent altogether: the pushed state selects the hot icon even
        // when the mouse is not over the button.
        CHECK_FALSE(pic.Shows(c.colour == kHotIcon ? kNormalIcon : kHotIcon));
    }
}

TEST_CASE_FIXTURE(Fixture, "the caption is centred right of the icon and moves with it when pressed")
{
    button.SetIcon(IDI_TEST_HOT, IDI_TEST_NORMAL, 16, 16);
    button.SetWindowText("OK");
    const COLORREF text = Sys(COLOR_BTNTEXT);
    CRect normal = Picture(button).Box(text);
    REQUIRE_FALSE(normal.IsRectEmpty());
    // The icon starts at x = 3 and is 16 wide, so the caption may not begin before x = 19.
    CHECK(normal.left >= 16 + 3);
    // Centred in the caption area (19, 0, 80, 30).
    CHECK(abs((normal.left + normal.right) - (19 + kW)) <= 3);
    // Adding opposite edges gives twice the centre and avoids halving. A difference of 3 therefore
    // allows the inked box to be 1.5 pixels off centre, as letter shapes rarely fill their cell
    // evenly.
    CHECK(abs((normal.top + normal.bottom) - kH) <= 3);
    Press();
    CRect pressed = Picture(button).Box(text);
    CHECK(pressed == CRect(normal.left + 1, normal.top + 1, normal.right + 1, normal.bottom + 1));

    SUBCASE("a caption without an icon is centred in the whole button")
    {
        button.SendMessage(BM_SETSTATE, FALSE);
        CProbeFlat plain;
        REQUIRE(plain.Create("OK", WS_CHILD | WS_VISIBLE, CRect(20, 60, 20 + kW, 60 + kH), &parent, 1001));
        CRect box = Picture(plain).Box(text);
        CHECK(abs((box.left + box.right) - kW) <= 3);
        // The same text in the same font must come out equally wide, so the caption moved but was
        // not clipped or stretched.
        CHECK(box.Width() == normal.Width());
    }
    SUBCASE("colours: the hot pair while hot or pressed, the normal pair otherwise")
    {
        const COLORREF normalBack = RGB(20, 160, 20), normalText = RGB(240, 240, 0);
        const COLORREF hotBack = RGB(160, 20, 160), hotText = RGB(0, 240, 240);
        // The box measured earlier with the system text colour stays the reference below, since
        // changing colours must not move the caption.
        button.SetPairs(normalBack, normalText, hotBack, hotText);
        button.SendMessage(BM_SETSTATE, FALSE);
        struct Case {
            const char* name;
            BOOL hot, pressed, hotPair;
        } cases[] = {
            {"at rest", FALSE, FALSE, FALSE},
            {"hot", TRUE, FALSE, TRUE},
            {"pressed", FALSE, TRUE, TRUE},
            {"hot and pressed", TRUE, TRUE, TRUE},
        };
        for (const Case& c : cases) {
            CAPTURE(c.name);
            if (c.hot)
                button.SendMessage(WM_MOUSEMOVE, 0, Inside());
            else
                Unhover();
            button.SendMessage(BM_SETSTATE, c.pressed);
            const COLORREF back = c.hotPair ? hotBack : normalBack, fore = c.hotPair ? hotText : normalText;
            const COLORREF otherBack = c.hotPair ? normalBack : hotBack, otherFore = c.hotPair ? normalText : hotText;
            Picture pic(button);
            // The face, away from icon and caption, and the caption.
            CHECK(pic.At(kW - 3, 3) == back);
            CHECK(pic.At(kW - 3, kH - 3) == back);
            const int d = c.pressed ? 1 : 0;
            CHECK(pic.Box(fore) == CRect(normal.left + d, normal.top + d, normal.right + d, normal.bottom + d));
            // Neither colour of the other pair may appear, which catches a face drawn from one
            // pair with a caption from the other.
            CHECK(pic.Count(otherBack) == 0);
            CHECK(pic.Count(otherFore) == 0);
        }
        button.SendMessage(BM_SETSTATE, FALSE);
    }
}

TEST_CASE_FIXTURE(Fixture, "a disabled button greys icon and caption and keeps the frame of an enabled one")
{
    button.SetIcon(IDI_TEST_HOT, IDI_TEST_NORMAL, 16, 16);
    button.SetWindowText("OK");
    button.SetFlat(FALSE);
    // Taken before disabling; the picture keeps its pixels, so it can be compared with the later
    // one.
    Picture enabled(button);
    button.EnableWindow(FALSE);
    Picture disabled(button);
    for (int k = 0; k < 2; ++k) {
        CAPTURE(k);
        Sides a = RingAt(enabled, k), b = RingAt(disabled, k);
        CHECK(a.left == b.left);
        CHECK(a.top == b.top);
        CHECK(a.right == b.right);
        CHECK(a.bottom == b.bottom);
    }
    CHECK_FALSE(disabled.Shows(kNormalIcon));
    CHECK_FALSE(disabled.Shows(kHotIcon));
    CHECK_FALSE(disabled.Shows(Sys(COLOR_BTNTEXT)));
    // Something greyed is drawn where the icon and where the caption are.
    const COLORREF face = Sys(COLOR_BTNFACE);
    // Counts pixels that differ from the face in rows 2..27, inside the two edge rings: columns
    // 3..18 for the icon and 23..75 for the caption. No particular grey is expected, only that
    // something is drawn.
    int icon = 0, caption = 0;
    for (int y = 2; y < kH - 2; ++y) {
        for (int x = 3; x < 3 + 16; ++x) icon += disabled.At(x, y) != face;
        for (int x = 19 + 4; x < kW - 4; ++x) caption += disabled.At(x, y) != face;
    }
    CHECK(icon > 10);
    CHECK(caption > 10);
}

TEST_CASE_FIXTURE(Fixture, "SetIcon with 0 as second id shows the same icon in every state, and icons can be replaced")
{
    // The icons are first set the wrong way round, so that a slot the second call failed to
    // replace would be noticed: a leftover hot icon would show the normal colour as soon as the
    // button is hot or pressed.
    button.SetIcon(IDI_TEST_NORMAL, IDI_TEST_HOT, 16, 16);
    button.SetIcon(IDI_TEST_HOT, 0, 16, 16);
    CHECK(button.HotIcon() == button.NormalIcon());
    const CRect square((kW - 16) / 2 + 2, (kH - 16) / 2 + 2, (kW - 16) / 2 + 14, (kH - 16) / 2 + 14);
    CHECK(Picture(button).Box(kHotIcon) == square);
    button.SendMessage(WM_MOUSEMOVE, 0, Inside());
    CHECK(Picture(button).Box(kHotIcon) == square);
    Press();
    CHECK(Picture(button).Box(kHotIcon).TopLeft() == square.TopLeft() + CSize(1, 1));
    CHECK_FALSE(Picture(button).Shows(kNormalIcon));

    SUBCASE("an icon id without a resource draws no icon")
    {
        button.SendMessage(BM_SETSTATE, FALSE);
        // The id names no icon, so loading fails. The previous icon must not stay in use, which is
        // why both the handle and the drawn pixels are checked.
        button.SetIcon(IDB_TEST_MISSING, 0, 16, 16);
        CHECK(button.HotIcon() == nullptr);
        CHECK_FALSE(Picture(button).Shows(kHotIcon));
    }
}
