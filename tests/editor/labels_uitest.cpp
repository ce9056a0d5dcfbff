// Styled and link labels attached to a dialog's static controls, driven by
// messages: the copied font and its style bits, colours and brush through
// the parent's colour message, what the controls draw, sizing to the text,
// the link's hover and capture rules and its click notification.
#include <doctest/doctest.h>
#include "PrintClientCapture.h"
#include "CLinkLabel.h"
#include "CStyledLabel.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "../framework/DialogTemplate.h"
#include "../framework/UiTestSupport.h"
#include "WinApp.h"

#include <string>
#include <vector>

namespace {

CWinApp theApp("LabelTest");

enum { IDC_STYLED = 1001, IDC_LINK = 1002 };

// A COLORREF keeps blue in its high byte and red in its low one, the reverse of the pixels in
// Rendering: 0xFF0000 here is 0x0000FF there.
const COLORREF kBlue = 0xFF0000;
const COLORREF kRed = 0x0000FF;

class CLabelDialog : public CDialog {
public:
    CDialogTemplateBuilder m_template;
    CStyledLabel m_styled;
    CLinkLabel m_link;
    int linkClicks = 0;
    int styledClicks = 0;

    CLabelDialog() : m_template("Labels", WS_POPUP | WS_CAPTION | WS_VISIBLE, 240, 120, "MS Sans Serif", 8)
    {
        // Both controls are created without SS_NOTIFY, so the bit that the tests find on the link
        // must come from attaching the label.
        m_template.Add("STATIC", IDC_STYLED, "Styled text", SS_LEFT, 10, 10, 120, 12);
        m_template.Add("STATIC", IDC_LINK, "http://www.example.com/", SS_LEFT, 10, 40, 120, 12);
    }
    // Attaches the label objects to the dialog's controls. The tests use them as soon as the
    // dialog is created, so this exchange has to happen during creation.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_STYLED, m_styled);
        DDX_Control(pDX, IDC_LINK, m_link);
    }
    void OnLinkClicked() { ++linkClicks; }
    void OnStyledClicked() { ++styledClicks; }
    DECLARE_MESSAGE_MAP()
};

// The plain label's click is mapped as well, so a notification from it would be counted; a zero in
// styledClicks then means that none arrived.
BEGIN_MESSAGE_MAP(CLabelDialog, CDialog)
    ON_CONTROL(STN_CLICKED, IDC_LINK, OnLinkClicked)
    ON_CONTROL(STN_CLICKED, IDC_STYLED, OnStyledClicked)
END_MESSAGE_MAP()

struct DialogFixture {
    CLabelDialog dlg;
    DialogFixture()
    {
        // The real pointer stays away from the labels.
        SetCursorPos(1270, 1010);
        REQUIRE(dlg.CreateIndirect(dlg.m_template.Get(), nullptr));
        dlg.ShowWindow(SW_SHOW);
        // Handles the messages that creating and showing the window left in the queue, so they
        // don't mix with those a test sends.
        PumpPending();
    }
    ~DialogFixture()
    {
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        PumpPending();
    }
};

// Asks the window, not the label object, and so reports the font in use. If the control has no
// font, GetObjectA fills nothing in and the result stays zeroed.
LOGFONT FontOf(HWND hwnd)
{
    LOGFONT lf = {};
    HFONT font = (HFONT)SendMessageA(hwnd, WM_GETFONT, 0, 0);
    GetObjectA(font, sizeof(lf), &lf);
    return lf;
}

SIZE Extent(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    HDC dc = GetDC(hwnd);
    // A fresh device context has the system font selected, so the control's own font must go in
    // before measuring. The old one is put back before the context is released.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(hwnd, WM_GETFONT, 0, 0));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size;
}

SIZE WindowSize(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Gives the top left corner in the parent's client coordinates, so moving the dialog would not
// change the result.
POINT Position(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT p = {r.left, r.top};
    ScreenToClient(GetParent(hwnd), &p);
    return p;
}

// What the control draws, through its own painting into a bitmap.
struct Rendering {
    // Must stay declared before pixels. Members are initialised in order of declaration, and the
    // capture that fills pixels also writes the size; declared after it, the zeros would overwrite
    // that size.
    int width = 0, height = 0;
    std::vector<DWORD> pixels; // 0x00RRGGBB, top row first
    explicit Rendering(HWND hwnd)
        : pixels(CapturePrintClient(hwnd, BLACKNESS, PRF_CLIENT | PRF_ERASEBKGND, &width, &height))
    {
    }
    static int R(DWORD p) { return (p >> 16) & 0xFF; }
    static int G(DWORD p) { return (p >> 8) & 0xFF; }
    static int B(DWORD p) { return p & 0xFF; }
    // Limits instead of exact values, so that smoothed edges, where the text blends with the
    // background, can still count. Pure blue, 0x0000FF, passes with 255 against 150.
    static bool IsBlue(DWORD p) { return B(p) > 150 && R(p) < 110 && G(p) < 110; }
    static bool IsRed(DWORD p) { return R(p) > 150 && G(p) < 110 && B(p) < 110; }
    static bool IsDark(DWORD p) { return R(p) < 100 && G(p) < 100 && B(p) < 100; }
    template <class Pred> int Count(Pred pred) const
    {
        int n = 0;
        for (DWORD p : pixels)
            n += pred(p) ? 1 : 0;
        return n;
    }
    // The most pixels of one row that pred accepts.
    template <class Pred> int WidestRow(Pred pred) const
    {
        // Counts matching pixels per row, not unbroken runs. Letters alone leave gaps and stay
        // well below the text's width, while an underline fills its row.
        int best = 0;
        for (int y = 0; y < height; ++y) {
            int n = 0;
            for (int x = 0; x < width; ++x)
                n += pred(pixels[(size_t)(y * width + x)]) ? 1 : 0;
            best = n > best ? n : best;
        }
        return best;
    }
    // The system colour has its red and blue swapped against the pixels, so it is rebuilt in their
    // order; the mask drops the unused top byte.
    int Background() const
    {
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        DWORD rgb = (DWORD)GetRValue(face) << 16 | (DWORD)GetGValue(face) << 8 | GetBValue(face);
        return Count([rgb](DWORD p) { return (p & 0xFFFFFF) == rgb; });
    }
};

// The casts keep negative positions intact: -20 becomes 0xFFEC in its half of the value and reads
// back as -20 when taken as a signed short.
LPARAM At(int x, int y) { return MAKELPARAM((WORD)(short)x, (WORD)(short)y); }

} // namespace

TEST_CASE_FIXTURE(DialogFixture, "Attached labels start with a copy of the dialog's font and their colours")
{
    HFONT dialogFont = (HFONT)dlg.SendMessage(WM_GETFONT);
    REQUIRE(dialogFont != nullptr);
    LOGFONT dialogLf = {};
    GetObjectA(dialogFont, sizeof(dialogLf), &dialogLf);

    // The elements of the braced list need one common pointer type, hence the cast of the link to
    // its base.
    for (CStyledLabel* label : {&dlg.m_styled, static_cast<CStyledLabel*>(&dlg.m_link)}) {
        CHECK(label->IsInitialized());
        HFONT own = (HFONT)label->GetOwnFont().GetSafeHandle();
        CHECK(own != nullptr);
        // The label must not share the dialog's font: it deletes its font when the style bits
        // change, which would take the font away from the other controls.
        CHECK(own != dialogFont);
        CHECK((HFONT)label->SendMessage(WM_GETFONT) == own);
        LOGFONT lf = FontOf(*label);
        CHECK(std::string(lf.lfFaceName) == dialogLf.lfFaceName);
        CHECK(lf.lfHeight == dialogLf.lfHeight);
        CHECK(lf.lfUnderline == 0);
        CHECK(label->GetBackgroundBrush() == GetSysColorBrush(COLOR_BTNFACE));
    }
    CHECK(dlg.m_styled.GetStyleBits() == 0);
    CHECK(dlg.m_styled.GetTextColor() == GetSysColor(COLOR_WINDOWTEXT));
    CHECK((dlg.m_styled.GetStyle() & SS_NOTIFY) == 0);

    // A link is blue, not underlined, and notifies its parent.
    CHECK(dlg.m_link.GetTextColor() == kBlue);
    CHECK((dlg.m_link.GetStyle() & SS_NOTIFY) != 0);
    CHECK_FALSE(dlg.m_link.IsHovered());
    CHECK_FALSE(dlg.m_link.IsCaptured());
}

TEST_CASE_FIXTURE(DialogFixture, "The parent's colour message gets the label's text colour and brush")
{
    // The memory context just receives the colours that the message sets; nothing is drawn in it.
    HDC dc = CreateCompatibleDC(nullptr);
    dlg.m_styled.SetTextColor(RGB(0, 128, 0));
    LRESULT brush = dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)dlg.m_styled.m_hWnd);
    CHECK((HBRUSH)brush == GetSysColorBrush(COLOR_BTNFACE));
    CHECK(GetTextColor(dc) == RGB(0, 128, 0));
    CHECK(GetBkColor(dc) == GetSysColor(COLOR_BTNFACE));

    // Clears the green left by the first message, so the blue checked below must come from the
    // second.
    SetTextColor(dc, 0);
    brush = dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)dlg.m_link.m_hWnd);
    CHECK((HBRUSH)brush == GetSysColorBrush(COLOR_BTNFACE));
    CHECK(GetTextColor(dc) == kBlue);
    DeleteDC(dc);
}

TEST_CASE_FIXTURE(DialogFixture, "What the labels draw: colours, underline and bold")
{
    Rendering rest(dlg.m_link);
    CHECK(rest.Count(Rendering::IsBlue) > 10);
    CHECK(rest.Count(Rendering::IsRed) == 0);
    CHECK(rest.Background() > rest.width * rest.height / 2);
    int restUnderline = rest.WidestRow(Rendering::IsBlue);

    dlg.m_link.SendMessage(WM_MOUSEMOVE, 0, At(2, 2));
    Rendering hover(dlg.m_link);
    // Moves out again as soon as the picture is taken, so the link is back at rest and no capture
    // remains for the later steps.
    dlg.m_link.SendMessage(WM_MOUSEMOVE, 0, At(-20, -20));
    CHECK(hover.Count(Rendering::IsRed) > 10);
    CHECK(hover.Count(Rendering::IsBlue) == 0);
    // The underline is one unbroken row under the whole text.
    SIZE text = Extent(dlg.m_link);
    // A tenth is allowed for margins at the ends: a text 120 pixels wide needs at least 108 red
    // pixels in one row. The same limit, not reached at rest, shows that the underline belongs to
    // hovering.
    CHECK(hover.WidestRow(Rendering::IsRed) >= text.cx * 9 / 10);
    CHECK(restUnderline < text.cx * 9 / 10);

    Rendering normal(dlg.m_styled);
    dlg.m_styled.SetBold(TRUE);
    Rendering bold(dlg.m_styled);
    CHECK(normal.Count(Rendering::IsDark) > 10);
    // Bold must add more than a quarter: 200 dark pixels before require more than 250 after, which
    // a stray difference in smoothing would not reach.
    CHECK(bold.Count(Rendering::IsDark) > normal.Count(Rendering::IsDark) * 5 / 4);
}

TEST_CASE_FIXTURE(DialogFixture, "Font bits make a new font of the same face; the old one is deleted")
{
    CStyledLabel& l = dlg.m_styled;
    LOGFONT before = FontOf(l);
    HFONT first = (HFONT)l.GetOwnFont().GetSafeHandle();

    struct Step {
        DWORD remove, add;
        LONG weight;
        BYTE italic, underline;
    };
    // The steps build on each other: bold, then italic and underline added, then bold removed,
    // then the other two. The bits end at 0, as the check after the loop expects.
    const Step steps[] = {
        {0, CStyledLabel::styleBold, FW_BOLD, 0, 0},
        {0, CStyledLabel::styleItalic | CStyledLabel::styleUnderline, FW_BOLD, 1, 1},
        {CStyledLabel::styleBold, 0, FW_NORMAL, 1, 1},
        {CStyledLabel::styleItalic | CStyledLabel::styleUnderline, 0, FW_NORMAL, 0, 0},
    };
    HFONT previous = first;
    for (const Step& s : steps) {
        CAPTURE(s.add);
        CAPTURE(s.remove);
        CHECK(l.ModifyStyleBits(s.remove, s.add));
        HFONT now = (HFONT)l.SendMessage(WM_GETFONT);
        CHECK(now == (HFONT)l.GetOwnFont().GetSafeHandle());
        CHECK(now != previous);
        // GetObjectType gives 0 for a handle that no longer names a GDI object, which shows that
        // the previous font was deleted and not leaked.
        CHECK(GetObjectType(previous) == 0);
        LOGFONT lf = FontOf(l);
        CHECK(lf.lfWeight == s.weight);
        CHECK(lf.lfItalic == s.italic);
        CHECK(lf.lfUnderline == s.underline);
        CHECK(std::string(lf.lfFaceName) == before.lfFaceName);
        CHECK(lf.lfHeight == before.lfHeight);
        previous = now;
    }
    CHECK(l.GetStyleBits() == 0);

    // SetUnderline and SetBold are the same bits.
    l.SetUnderline(TRUE);
    CHECK(l.GetStyleBits() == CStyledLabel::styleUnderline);
    l.SetBold(TRUE);
    l.SetUnderline(FALSE);
    CHECK(l.GetStyleBits() == CStyledLabel::styleBold);
    CHECK(FontOf(l).lfUnderline == 0);

    // A bit that is not a font bit keeps the font.
    HFONT kept = (HFONT)l.SendMessage(WM_GETFONT);
    CHECK(l.ModifyStyleBits(0, CStyledLabel::styleAutoSize));
    // The same handle shows that no new font was made for a bit that has no effect on the font.
    CHECK((HFONT)l.SendMessage(WM_GETFONT) == kept);
}

TEST_CASE_FIXTURE(DialogFixture, "Automatic size follows the text and the font bits, the position stays")
{
    CStyledLabel& l = dlg.m_styled;
    POINT at = Position(l);
    SIZE fixed = WindowSize(l);

    // Without the bit the control keeps its size.
    l.SetWindowText("A much longer text than the control had");
    CHECK(WindowSize(l).cx == fixed.cx);
    CHECK(WindowSize(l).cy == fixed.cy);

    l.ModifyStyleBits(0, CStyledLabel::styleAutoSize);
    l.SetWindowText("Short");
    SIZE shortSize = WindowSize(l);
    // The width equals the measured text exactly, so automatic size adds no margin.
    CHECK(shortSize.cx == Extent(l).cx);
    CHECK(shortSize.cy == Extent(l).cy);

    l.SetWindowText("Somewhat longer");
    SIZE longer = WindowSize(l);
    CHECK(longer.cx == Extent(l).cx);
    CHECK(longer.cx > shortSize.cx);

    // No text is set here: the change of font alone has to resize the control, and bold letters
    // are wider.
    l.SetBold(TRUE);
    SIZE bold = WindowSize(l);
    CHECK(bold.cx == Extent(l).cx);
    CHECK(bold.cx > longer.cx);

    l.ModifyStyleBits(0, CStyledLabel::styleItalic);
    CHECK(WindowSize(l).cx == Extent(l).cx);

    CHECK(Position(l).x == at.x);
    CHECK(Position(l).y == at.y);
    char text[64] = {};
    l.GetWindowText(text, sizeof(text));
    CHECK(std::string(text) == "Somewhat longer");
}

TEST_CASE_FIXTURE(DialogFixture, "A link highlights while the pointer is over it and holds the capture")
{
    CLinkLabel& link = dlg.m_link;
    HCURSOR hand = LoadCursorA(nullptr, (LPCSTR)IDC_HAND);
    REQUIRE(hand != nullptr);
    link.SetLinkCursor(hand);
    // Starts from the arrow, so finding the hand below shows that the pointer's entry changed the
    // cursor.
    SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));

    link.SendMessage(WM_MOUSEMOVE, 0, At(2, 2));
    CHECK(link.IsHovered());
    CHECK(link.IsCaptured());
    CHECK(GetCapture() == link.m_hWnd);
    CHECK(link.GetTextColor() == kRed);
    CHECK(FontOf(link).lfUnderline == 1);
    CHECK(GetCursor() == hand);

    // Moving inside changes nothing.
    HFONT font = (HFONT)link.SendMessage(WM_GETFONT);
    link.SendMessage(WM_MOUSEMOVE, 0, At(5, 3));
    CHECK(link.IsHovered());
    // An unchanged handle means that moves inside the link don't rebuild the font.
    CHECK((HFONT)link.SendMessage(WM_GETFONT) == font);

    // doctest runs the whole test case again for each subcase, with a new fixture, and enters one
    // of them per run. The checks after them therefore hold for all three ways of ending the
    // highlight.
    SUBCASE("the pointer leaves")
    {
        RECT rc;
        link.GetClientRect(&rc);
        // Three pixels past the right edge. While the link holds the capture, real moves outside
        // it would reach it in the same way.
        link.SendMessage(WM_MOUSEMOVE, 0, At(rc.right + 3, 2));
    }
    SUBCASE("another window takes the capture")
    {
        SetCapture(dlg.m_hWnd);
        // The link must give way without releasing the capture that now belongs to the dialog.
        CHECK(GetCapture() == dlg.m_hWnd);
        ReleaseCapture();
    }
    SUBCASE("the capture is released from outside")
    {
        ReleaseCapture();
    }
    CHECK_FALSE(link.IsHovered());
    CHECK_FALSE(link.IsCaptured());
    CHECK(GetCapture() != link.m_hWnd);
    CHECK(link.GetTextColor() == kBlue);
    CHECK(FontOf(link).lfUnderline == 0);

    // And it highlights again on the next entry.
    link.SendMessage(WM_MOUSEMOVE, 0, At(2, 2));
    CHECK(link.IsHovered());
    CHECK(link.GetTextColor() == kRed);
    // Ends the second highlight too, so no capture is left when the fixture destroys the dialog.
    ReleaseCapture();
    CHECK_FALSE(link.IsHovered());
}

TEST_CASE_FIXTURE(DialogFixture, "A click on a link reaches the parent as the click notification")
{
    dlg.m_link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    dlg.m_link.SendMessage(WM_LBUTTONUP, 0, At(3, 3));
    // Also lets a notification that was posted rather than sent arrive before the count is
    // checked.
    PumpPending();
    CHECK(dlg.linkClicks == 1);
    // A plain styled label does not notify.
    dlg.m_styled.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    dlg.m_styled.SendMessage(WM_LBUTTONUP, 0, At(3, 3));
    PumpPending();
    CHECK(dlg.styledClicks == 0);
    ReleaseCapture();
}

TEST_CASE("A label whose parent has no font takes the default GUI font")
{
    // Before it has a window, the bits are only stored.
    CStyledLabel label;
    CHECK(label.ModifyStyleBits(0, CStyledLabel::styleAutoSize));
    CHECK(label.GetStyleBits() == CStyledLabel::styleAutoSize);
    label.SetTextColor(RGB(1, 2, 3));
    CHECK_FALSE(label.IsInitialized());

    // A static control used as parent has no font until one is set, unlike the dialog of the other
    // tests. The REQUIRE on WM_GETFONT below confirms this before the label is attached.
    HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    REQUIRE(parent != nullptr);
    REQUIRE((HFONT)SendMessageA(parent, WM_GETFONT, 0, 0) == nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "text", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, parent, nullptr, nullptr,
                                 nullptr);
    REQUIRE(child != nullptr);
    // Attaching to the existing window is the point where the stored bits and colour take effect
    // and the label makes its font.
    REQUIRE(label.SubclassWindow(child));
    CHECK(label.IsInitialized());
    LOGFONT gui = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    LOGFONT lf = FontOf(child);
    CHECK(std::string(lf.lfFaceName) == gui.lfFaceName);
    CHECK(lf.lfHeight == gui.lfHeight);
    // The colour chosen before there was a window must survive attaching and not be replaced by
    // the default.
    CHECK(label.GetTextColor() == RGB(1, 2, 3));

    label.SetWindowText("a longer text for the label");
    // Automatic size was asked for before the window existed, so this shows that the stored bit is
    // honoured.
    CHECK(WindowSize(child).cx == Extent(child).cx);
    // The child goes first, through its label; destroying the parent would take the child's window
    // with it.
    label.DestroyWindow();
    DestroyWindow(parent);
}
