// The scrolling credits control and the About box, driven by messages:
// ticks are sent as WM_TIMER 150 by the test (no waiting on time), the
// picture is read back through WM_PRINTCLIENT, and the links' shell call
// goes to a recorder instead of the shell.
#include <doctest/doctest.h>
#include "PrintClientCapture.h"
#include "AboutBoxIds.h"
#include "CAboutDlg.h"
#include "CCreditsCtrl.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "TestHooks.h"
#include "../framework/DialogTemplate.h"
#include "../framework/UiTestSupport.h"
#include "WinApp.h"

#include <string>
#include <vector>

namespace {

// Ties exact ticks to exact pixel rows of a scrolling credits control, then checks the About box
// that hosts one. CreditsFixture puts the control in a real dialog, Start gives it text, Tick
// moves it on and Picture reads back what it shows. The pixel tests rest on one timetable: on a
// new control the first line is taken at tick 15, which also brings in its first row, and later
// ticks bring in one row each. The About box case makes its checks in a callback while the modal
// box is open, and the shell recorder collects its calls in a list that is emptied when the seam
// is installed.
CWinApp theApp("AboutBoxTest");

// The template entry and the DDX_Control call below must use this same id, or m_credits would not
// find its window.
enum { IDC_CREDITS = 1001 };

// COLORREF keeps red in the low byte, so kRed is 0x0000FF and kBlue is 0xFF0000; kYellow,
// 0x00FFFF, is red plus green.
const COLORREF kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000,
               kYellow = 0x00FFFF;

// A host dialog built in memory, with no dialog resource. The constructor fills the template with
// one plain static, and the data exchange ties m_credits to that static once the window exists.
class CCreditsDialog : public CDialog {
public:
    CDialogTemplateBuilder m_template;
    CCreditsCtrl m_credits;

    CCreditsDialog() : m_template("Credits", WS_POPUP | WS_CAPTION | WS_VISIBLE, 240, 110, "MS Sans Serif", 8)
    {
        m_template.Add("STATIC", IDC_CREDITS, "", SS_LEFT, 10, 10, 220, 82);
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_CREDITS, m_credits); }
};

// Each test gets a new dialog and so a control that is still in its first pass. dlg must stay
// declared before ctrl, because ctrl is a reference to a member of dlg.
struct CreditsFixture {
    CCreditsDialog dlg;
    CCreditsCtrl& ctrl;
    CreditsFixture() : ctrl(dlg.m_credits)
    {
        REQUIRE(dlg.CreateIndirect(dlg.m_template.Get(), nullptr));
        dlg.ShowWindow(SW_SHOW);
        PumpPending();
        // The real timer stays slow; the test sends the ticks itself and
        // pumps no messages between them.
        ctrl.SetSpeed(0, 0);
    }
    ~CreditsFixture()
    {
        // A test may already have destroyed the dialog, as the one about the timer does; m_hWnd is
        // then null.
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        PumpPending();
    }
    // The text has to be set first: StartScrolling returns false while the control has no lines.
    void Start(const char* credits)
    {
        ctrl.SetCredits(credits, '|');
        REQUIRE(ctrl.StartScrolling());
    }
    // SendMessage returns only after the control has handled the tick, so the state and picture
    // can be read straight after the call.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            ctrl.SendMessage(WM_TIMER, CCreditsCtrl::nTimerId, 0);
    }
};

// The control's picture as 0x00BBGGRR values (COLORREF order), top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    explicit Picture(HWND hwnd)
    {
        // The captured values hold red in bits 16 to 23, the reverse of COLORREF. A red pixel
        // 0x00FF0000 becomes 0x000000FF here and can then be compared with kRed.
        for (DWORD p : CapturePrintClient(hwnd, WHITENESS, PRF_CLIENT, &width, &height))
            pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    // There is no range check: x must be below width and y below height. Rows follow each other
    // without padding, so in a picture 300 wide, (5, 2) is entry 605.
    COLORREF At(int x, int y) const { return pixels[(size_t)(y * width + x)]; }
};

// Left edge of a centred column. An odd remainder is rounded down: a client of 330 and a column of
// 101 give 229 / 2 = 114.
int ColumnLeft(int clientWidth, int columnWidth) { return (clientWidth - columnWidth) / 2; }

// Measures text with GDI directly, giving a width that doesn't come from the control under test. A
// positive height asks for the cell height, which is the figure the tests use as line height. The
// caller passes the text without its ending character.
SIZE ReferenceExtent(const char* text, int height, int weight)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HFONT font = CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 6, "Arial");
    HGDIOBJ old = SelectObject(mem, font);
    SIZE size = {};
    GetTextExtentPoint32A(mem, text, lstrlenA(text), &size);
    // The font must be out of the device context before it is deleted; GDI does not allow deleting
    // a font that is still selected.
    SelectObject(mem, old);
    DeleteObject(font);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return size;
}

} // namespace

// Expects one line more than there are separators: "||" gives three empty lines, and an empty text
// still gives one. A tab, CR, LF or ^ at the end of a line stays part of the stored line, since it
// decides how the line is drawn.
TEST_CASE("credits text is cut into lines at every separator")
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"alpha|beta", {"alpha", "beta"}},
        {"alpha|beta|", {"alpha", "beta", ""}},
        {"alpha", {"alpha"}},
        {"", {""}},
        {"||", {"", "", ""}},
        {"a\t|b\r|c^", {"a\t", "b\r", "c^"}},
    };
    CCreditsCtrl ctrl;
    // Leaves three old lines in the control, so the first case also shows that SetCredits replaces
    // the list and doesn't add to it.
    ctrl.SetCredits("old|lines|here", '|');
    for (const Case& c : cases) {
        CAPTURE(c.text);
        ctrl.SetCredits(c.text, '|');
        REQUIRE(ctrl.GetLineCount() == (int)c.lines.size());
        for (int i = 0; i < ctrl.GetLineCount(); ++i)
            CHECK(std::string(ctrl.GetLine(i)) == c.lines[(size_t)i]);
    }
    // The separator belongs to the call, not to the control: here ';' cuts the text where '|' did
    // before.
    ctrl.SetCredits("x;y", ';');
    CHECK(ctrl.GetLineCount() == 2);
}

TEST_CASE("construction values and speed slots")
{
    CCreditsCtrl ctrl;
    // Slot 0 is the background. Slots 1 to 4 colour lines ending in TAB, LF, CR and in none of
    // these, as the drawing test further down shows.
    const COLORREF colors[] = {0x000000, 0x0000FF, 0x00FFFF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 5; ++i)
        CHECK(ctrl.GetColor(i) == colors[i]);
    CHECK(ctrl.GetSpeed(0) == 70);
    CHECK(ctrl.GetSpeed(1) == 40);
    CHECK(ctrl.GetSpeed(2) == 5);
    CHECK(ctrl.GetCurrentSpeed() == 1);
    CHECK(ctrl.GetCurrentLineHeight() == 15);
    CHECK(ctrl.GetGradient() == 0);
    CHECK_FALSE(ctrl.GetTransparent());
    CHECK(ctrl.IsFirstPass());

    // A zero period only makes the slot current.
    CHECK(ctrl.SetSpeed(2, 0) == 2);
    CHECK(ctrl.GetCurrentSpeed() == 2);
    CHECK(ctrl.GetSpeed(2) == 5);
    CHECK(ctrl.SetSpeed(0, 100) == 0);
    CHECK(ctrl.GetCurrentSpeed() == 0);
    CHECK(ctrl.GetSpeed(0) == 100);
    // Slots that do not exist change nothing.
    ctrl.SetSpeed(3, 1);
    ctrl.SetColor(5, 0x123456);
    CHECK(ctrl.GetCurrentSpeed() == 0);
}

TEST_CASE("scrolling starts only with lines; the timer goes with the window")
{
    CreditsFixture f;
    CHECK_FALSE(f.ctrl.StartScrolling());
    CHECK(f.ctrl.GetTimer() == 0);
    f.Start("one|two");
    CHECK(f.ctrl.GetTimer() == CCreditsCtrl::nTimerId);
    // Destroying the window must clear both the lines and the timer id. The fixture's destructor
    // then finds no window and only pumps messages.
    f.dlg.DestroyWindow();
    CHECK(f.ctrl.GetLineCount() == 0);
    CHECK(f.ctrl.GetTimer() == 0);
}

// Runs each list tick by tick and keeps the whole history, so that both the tick at which a line
// is taken and the tick before it can be checked.
TEST_CASE("a line is taken every line-height ticks, gaps keep the last height, the list wraps")
{
    struct Take {
        int tick;
        const char* line;
    };
    struct Case {
        const char* credits;
        std::vector<Take> takes;
        int lastOfFirstPass; // tick at which the first pass ends
    } cases[] = {
        // The first line shows after 15 ticks less one on a new control.
        {"A|B", {{15, "A"}, {30, "B"}, {45, "A"}, {60, "B"}}, 30},
        // Heading heights: TAB 21, CR 17, LF 19, normal 15.
        {"H\t|B|C\r|D|L\n|E", {{15, "H\t"}, {36, "B"}, {51, "C\r"}, {68, "D"}, {83, "L\n"}, {102, "E"}, {117, "H\t"}}, 102},
        {"X||Y", {{15, "X"}, {30, ""}, {45, "Y"}, {60, "X"}}, 45},
        {"H\t||Y", {{15, "H\t"}, {36, ""}, {57, "Y"}, {72, "H\t"}}, 57},
        // A bitmap that does not load keeps the last text height.
        {"H\t|nothere^|Y", {{15, "H\t"}, {36, "nothere^"}, {57, "Y"}}, 57},
    };
    for (const Case& c : cases) {
        CAPTURE(c.credits);
        CreditsFixture f;
        f.Start(c.credits);
        // Entry 0 is the state before any tick, which makes entry t the state after tick t.
        std::vector<std::string> history(1, std::string(f.ctrl.GetCurrentLine()));
        std::vector<bool> firstPass(1, f.ctrl.IsFirstPass() != FALSE);
        int last = c.takes.back().tick;
        for (int t = 1; t <= last; ++t) {
            f.Tick();
            history.push_back(std::string(f.ctrl.GetCurrentLine()));
            firstPass.push_back(f.ctrl.IsFirstPass() != FALSE);
        }
        for (const Take& take : c.takes) {
            CAPTURE(take.tick);
            CHECK(history[(size_t)take.tick] == take.line);
            // Proves that the change comes at this very tick and not earlier. It works only
            // because neighbouring lines in each case differ; a list such as "A|A" would fail
            // here.
            CHECK(history[(size_t)take.tick - 1] != take.line);
        }
        // The first pass ends when the last line is taken, not when it has scrolled in: for "A|B"
        // the flag is still set after tick 29 and clear after tick 30.
        CHECK(firstPass[(size_t)c.lastOfFirstPass - 1]);
        CHECK_FALSE(firstPass[(size_t)c.lastOfFirstPass]);
    }
}

// Draws one line of each kind alone and checks the pixels by colour and place. The four text
// colours are all different, so a line drawn from the wrong colour slot is noticed.
TEST_CASE("each line kind is drawn in its font, colour and height, without its ending character")
{
    struct Case {
        const char* line;
        const char* drawn;
        int height;
        int weight;
        COLORREF color;
    } cases[] = {
        {"Title\t", "Title", 21, 700, kRed},
        {"Second\n", "Second", 19, 700, kGreen},
        {"Third\r", "Third", 17, 700, kBlue},
        {"Plain words", "Plain words", 15, 100, kWhite},
    };
    const COLORREF palette[] = {kRed, kGreen, kBlue, kWhite};
    for (const Case& c : cases) {
        CAPTURE(c.line);
        CreditsFixture f;
        f.ctrl.SetColor(0, kBlack);
        f.ctrl.SetColor(1, kRed);
        f.ctrl.SetColor(2, kGreen);
        f.ctrl.SetColor(3, kBlue);
        f.ctrl.SetColor(4, kWhite);
        f.Start(c.line);
        // For the TAB heading this is 35 ticks. One more would take the same line again, as it is
        // the only one in the list.
        f.Tick(14 + c.height); // taken at tick 15, fully in after its height
        CHECK(f.ctrl.GetCurrentLineHeight() == c.height);
        SIZE extent = ReferenceExtent(c.drawn, c.height, c.weight);
        CHECK(f.ctrl.GetColumnWidth() == extent.cx);

        Picture pic(f.ctrl.m_hWnd);
        int left = ColumnLeft(pic.width, f.ctrl.GetColumnWidth());
        int right = left + f.ctrl.GetColumnWidth();
        int full = 0, foreign = 0, outside = 0;
        for (int y = 0; y < pic.height; ++y) {
            for (int x = 0; x < pic.width; ++x) {
                COLORREF p = pic.At(x, y);
                if (p == kBlack)
                    continue;
                // With the line fully in, it fills the bottom c.height rows and lies within the
                // centred column; anything lit elsewhere is an error.
                if (y < pic.height - c.height || x < left || x >= right)
                    ++outside;
                if (p == c.color)
                    ++full;
                // Only exact matches with another text colour count as foreign. Blended pixels at
                // the edges of smoothed letters match none of them and pass.
                for (COLORREF other : palette)
                    if (other != c.color && p == other)
                        ++foreign;
            }
        }
        CHECK(full > 0);
        CHECK(foreign == 0);
        CHECK(outside == 0);
    }
}

TEST_CASE("the picture moves up one pixel per tick and an empty line leaves a gap")
{
    CreditsFixture f;
    f.Start("Xylophone||After");
    f.Tick(29); // "Xylophone" fully in
    Picture before(f.ctrl.m_hWnd);
    // That makes 44 ticks. The empty line was taken at tick 30 and has brought in its 15 rows;
    // "After" would be taken at tick 45.
    f.Tick(15); // the gap, as high as the line before it
    CHECK(f.ctrl.GetCurrentLine().IsEmpty());
    Picture after(f.ctrl.m_hWnd);
    int lit = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            // The two pictures are 15 ticks apart, so row y of the first must now be row y - 15.
            // Rows 0 to 14 have left at the top and have nothing to be compared with.
            if (y >= 15)
                CHECK(after.At(x, y - 15) == before.At(x, y));
            if (before.At(x, y) != kBlack)
                ++lit;
        }
    }
    // Without this, two blank pictures would pass the comparison above.
    CHECK(lit > 0);
    for (int y = after.height - 15; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            REQUIRE(after.At(x, y) == kBlack);
}

TEST_CASE("the column is measured only in the first pass and never exceeds the client width")
{
    CreditsFixture f;
    f.Start("ii");
    // One tick both takes the only line, which measures the column, and ends the first pass.
    f.Tick(15);
    int narrow = f.ctrl.GetColumnWidth();
    CHECK(narrow == ReferenceExtent("ii", 15, 100).cx);
    CHECK_FALSE(f.ctrl.IsFirstPass());
    // Lines after the first pass are drawn in the column as it is.
    f.Start("WWWWWWWWWWWWWWWW");
    f.Tick(15);
    CHECK(f.ctrl.GetColumnWidth() == narrow);

    // The wide text needs a control of its own, since f is past its first pass and no longer
    // measures.
    CreditsFixture g;
    std::string wide(200, 'W');
    g.Start(wide.c_str());
    g.Tick(15);
    RECT rc;
    GetClientRect(g.ctrl.m_hWnd, &rc);
    CHECK(g.ctrl.GetColumnWidth() == rc.right);
}

TEST_CASE("gradient backgrounds span the client area in bands")
{
    const COLORREF grey = RGB(0x80, 0x60, 0x40);
    struct Case {
        int mode;
        COLORREF left;
        COLORREF right;
    } cases[] = {
        {1, grey, kBlack},                    // fading to black
        {2, grey, kWhite},                    // fading to white
        {3, kBlack, grey},                    // rising from black
        {4, kWhite, grey},                    // falling from white
    };
    // Allows a difference of one per colour channel, for rounding in the gradient's last band.
    auto close = [](COLORREF a, COLORREF b) {
        return abs((int)GetRValue(a) - (int)GetRValue(b)) <= 1 && abs((int)GetGValue(a) - (int)GetGValue(b)) <= 1 &&
               abs((int)GetBValue(a) - (int)GetBValue(b)) <= 1;
    };
    for (const Case& c : cases) {
        CAPTURE(c.mode);
        CreditsFixture f;
        f.ctrl.SetColor(0, grey);
        f.ctrl.SetColor(4, kWhite);
        f.ctrl.SetGradient(c.mode);
        f.Start(".|");
        // No line is taken before tick 15, so this picture is pure background and can serve as the
        // reference for the later one.
        f.Tick(1);
        Picture first(f.ctrl.m_hWnd);
        CHECK(first.At(0, 0) == c.left);
        CHECK(close(first.At(first.width - 1, 0), c.right));
        if (c.mode == 2)
            CHECK(first.At(first.width - 1, 0) == kWhite);
        // The bands run monotonically from one end to the other.
        int dir = (c.mode == 2 || c.mode == 3) ? 1 : -1;
        for (int x = 1; x < first.width; ++x) {
            int d = (int)GetRValue(first.At(x, 0)) - (int)GetRValue(first.At(x - 1, 0));
            REQUIRE(d * dir >= 0);
        }
        // Every row is the same; the strips repainted at the bottom after
        // the line has gone up match the bands above them.
        f.Tick(14 + 15 + 5);
        Picture later(f.ctrl.m_hWnd);
        for (int x = 0; x < later.width; ++x) {
            REQUIRE(later.At(x, later.height - 1) == first.At(x, 0));
            REQUIRE(later.At(x, 0) == first.At(x, 0));
        }
    }
}

TEST_CASE("a bitmap line whose bitmap is missing is drawn as text in the device's defaults")
{
    CreditsFixture f;
    // A new device context draws black text on white. With the control's default black background
    // that text could not be told apart; white makes the dark pixels countable.
    f.ctrl.SetColor(0, kWhite);
    f.Start("nothere^");
    f.Tick(14 + 12);
    Picture pic(f.ctrl.m_hWnd);
    int dark = 0;
    for (int y = pic.height - 12; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (pic.At(x, y) == kBlack)
                ++dark;
    CHECK(dark > 0);
    CHECK(f.ctrl.GetCurrentLineHeight() == 15);
}

// The bitmap is 20 pixels wide and 10 high, the left half red and the right half light grey.
// Transparency must affect only the grey half.
TEST_CASE("a bitmap line rises centred, row by row; light grey shows the background when transparent")
{
    const COLORREF grey = 0xC0C0C0;
    for (BOOL transparent : {FALSE, TRUE}) {
        CAPTURE(transparent);
        CreditsFixture f;
        f.ctrl.SetColor(0, kBlack);
        f.ctrl.SetTransparent(transparent);
        f.Start("CREDITSBMP^|Next");
        // The first row comes in at tick 15, so 18 ticks show four.
        f.Tick(14 + 4); // four rows in
        CHECK(f.ctrl.GetColumnWidth() == 20);
        Picture part(f.ctrl.m_hWnd);
        int x0 = part.width / 2 - 10;
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                COLORREF want = kBlack;
                if (y >= part.height - 4 && x >= x0 && x < x0 + 20)
                    want = x < x0 + 10 ? kRed : (transparent ? kBlack : grey);
                REQUIRE(part.At(x, y) == want);
            }
        }
        // At tick 24 the bitmap is complete and its line is dropped at once. A gap of the normal
        // 15 ticks follows: the current line is still empty at tick 38, and "Next" is taken at 39.
        f.Tick(6); // all ten rows: the line ends, the height stays
        CHECK(f.ctrl.GetCurrentLine().IsEmpty());
        CHECK(f.ctrl.GetCurrentLineHeight() == 15);
        Picture whole(f.ctrl.m_hWnd);
        for (int y = whole.height - 10; y < whole.height; ++y) {
            CHECK(whole.At(x0, y) == kRed);
            CHECK(whole.At(x0 + 15, y) == (transparent ? kBlack : grey));
        }
        // The row just above the ten bitmap rows must still be background.
        CHECK(whole.At(x0, whole.height - 11) == kBlack);
        f.Tick(14);
        CHECK(f.ctrl.GetCurrentLine().IsEmpty());
        f.Tick(1);
        CHECK(f.ctrl.GetCurrentLine() == "Next");
    }
}

TEST_CASE("while scrolling, painting and erasing draw nothing")
{
    CreditsFixture f;
    f.Start("Line");
    f.Tick(20);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen's device context on purpose: a new memory context holds a monochrome
    // bitmap, and one compatible with it could not keep the marker colour.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ old = SelectObject(mem, bmp);
    SetPixel(mem, 1, 1, RGB(1, 2, 3));
    // A nonzero result tells Windows that the background is done, while the marker pixel shows
    // that nothing was drawn.
    CHECK(f.ctrl.SendMessage(WM_ERASEBKGND, (WPARAM)mem, 0) != 0);
    CHECK(GetPixel(mem, 1, 1) == RGB(1, 2, 3));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);

    f.ctrl.InvalidateRect(nullptr, FALSE);
    f.ctrl.UpdateWindow();
    RECT upd;
    // Painting has to validate the window even though it draws nothing; otherwise Windows would go
    // on sending WM_PAINT.
    CHECK_FALSE(GetUpdateRect(f.ctrl.m_hWnd, &upd, FALSE));
}

namespace {

// Copies the strings, so a record stays valid after the call. For params and dir only their
// presence is kept, because the test expects both to be null.
struct ShellCall {
    HWND owner;
    std::string verb, file;
    bool params, dir;
    int show;
};
std::vector<ShellCall> g_shellCalls;

HINSTANCE WINAPI RecordShellExecute(HWND hwnd, LPCSTR op, LPCSTR file, LPCSTR params, LPCSTR dir, INT show)
{
    // A std::string can't be built from a null pointer, so a null verb or file is recorded as
    // empty text.
    g_shellCalls.push_back({hwnd, op ? op : "", file ? file : "", params != nullptr, dir != nullptr, show});
    // ShellExecute reports success with a value above 32, so the caller sees a successful launch.
    return (HINSTANCE)42;
}

// Swaps the shell function for the length of a scope. SetShellExecute hands back the one it
// replaces, and the destructor puts that back even if a REQUIRE throws.
struct ShellSeam {
    CAboutDlg::PFN_SHELLEXECUTE prev;
    ShellSeam() : prev(CAboutDlg::SetShellExecute(RecordShellExecute)) { g_shellCalls.clear(); }
    ~ShellSeam() { CAboutDlg::SetShellExecute(prev); }
};

} // namespace

TEST_CASE("About box: its credits, its links and OK")
{
    ShellSeam seam;
    SetCursorPos(1270, 1010);
    bool checked = false;
    // Must exist before DoModal, which does not return until the box closes; the checks run from
    // inside it.
    CTestModalAnswer answer([&](HWND hwnd) {
        CAboutDlg* dlg = static_cast<CAboutDlg*>(CWnd::FromHandlePermanent(hwnd));
        REQUIRE(dlg);
        CHECK(CTestModalAnswer::GetWindowText(hwnd) == "About");
        RECT want = {0, 0, 234, 207}, client;
        // The size is given in dialog units. MapDialogRect turns it into pixels for the dialog's
        // own font, so the check holds for other font sizes too.
        MapDialogRect(hwnd, &want);
        GetClientRect(hwnd, &client);
        CHECK(client.right == want.right);
        CHECK(client.bottom == want.bottom);

        // The credits as the About box sets them up.
        CCreditsCtrl& credits = dlg->m_credits;
        CHECK(credits.m_hWnd == GetDlgItem(hwnd, IDC_ABOUT_CREDITS));
        REQUIRE(credits.GetLineCount() == 47);
        int tabs = 0, crs = 0, others = 0, empties = 0;
        for (int i = 0; i < credits.GetLineCount(); ++i) {
            CString line = credits.GetLine(i);
            if (line.IsEmpty()) {
                ++empties;
                continue;
            }
            char last = line[line.GetLength() - 1];
            if (last == '\t')
                ++tabs;
            else if (last == '\r')
                ++crs;
            else if (last == '\n' || last == '^')
                ++others;
        }
        CHECK(credits.GetLine(0).IsEmpty());
        CHECK(credits.GetLine(1).Right(1) == "\t");
        for (int i = 39; i < 47; ++i)
            CHECK(credits.GetLine(i).IsEmpty());
        CHECK_FALSE(credits.GetLine(38).IsEmpty());
        CHECK(tabs == 1);
        CHECK(crs == 4);
        CHECK(others == 0);
        CHECK(credits.GetCurrentSpeed() == 2);
        CHECK(credits.GetSpeed(2) == 20);
        CHECK(credits.GetColor(0) == GetSysColor(COLOR_BTNFACE));
        CHECK(credits.GetColor(1) == 0xC00000);
        CHECK(credits.GetColor(2) == kYellow);
        CHECK(credits.GetColor(3) == 0x800000);
        CHECK(credits.GetColor(4) == 0x000000);
        CHECK(credits.GetGradient() == 2);
        CHECK(credits.GetTransparent());
        CHECK(credits.GetTimer() == CCreditsCtrl::nTimerId);

        // A few ticks: a gradient from the button face to white.
        for (int i = 0; i < 3; ++i)
            credits.SendMessage(WM_TIMER, CCreditsCtrl::nTimerId, 0);
        Picture pic(credits.m_hWnd);
        CHECK(pic.At(0, 0) == GetSysColor(COLOR_BTNFACE));
        CHECK(pic.At(pic.width - 1, 0) == kWhite);
        CHECK(pic.At(pic.width - 1, pic.height - 1) == kWhite);

        // The links: blue, not underlined, in the dialog's font.
        for (CLinkLabel* link : {&dlg->m_website, &dlg->m_support}) {
            CHECK(link->GetTextColor() == kBlue);
            CHECK((link->GetStyleBits() & CStyledLabel::styleUnderline) == 0);
            LOGFONT mine = {}, dialog = {};
            link->GetOwnFont().GetLogFont(&mine);
            GetObjectA((HFONT)SendMessageA(hwnd, WM_GETFONT, 0, 0), sizeof(dialog), &dialog);
            CHECK(std::string(mine.lfFaceName) == dialog.lfFaceName);
        }
        CHECK(dlg->m_website.m_hWnd == GetDlgItem(hwnd, IDC_ABOUT_WEBSITE_LINK));
        CHECK(dlg->m_support.m_hWnd == GetDlgItem(hwnd, IDC_ABOUT_SUPPORT_LINK));

        // Clicks reach the shell through the seam; the box stays open.
        dlg->m_website.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        dlg->m_website.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        dlg->m_support.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        dlg->m_support.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        REQUIRE(g_shellCalls.size() == 2);
        CString web, mail;
        web.LoadString(IDS_ABOUT_WEBSITE_URL);
        mail.LoadString(IDS_ABOUT_SUPPORT_URL);
        CHECK(web.Left(7) == "http://");
        CHECK(mail.Left(7) == "mailto:");
        // The records are in click order: the website first, then the support address.
        CHECK(g_shellCalls[0].file == std::string(web));
        CHECK(g_shellCalls[1].file == std::string(mail));
        for (const ShellCall& call : g_shellCalls) {
            CHECK(call.owner == hwnd);
            CHECK(call.verb == "open");
            CHECK_FALSE(call.params);
            CHECK_FALSE(call.dir);
            CHECK(call.show == SW_SHOWNORMAL);
        }
        CHECK(IsWindow(hwnd));
        // Reached only if no REQUIRE above has stopped the callback; the check after DoModal
        // relies on it.
        checked = true;
        CTestModalAnswer::PostCommand(hwnd, IDOK);
    });
    CAboutDlg dlg;
    CHECK(dlg.DoModal() == IDOK);
    CHECK(answer.GetCount() == 1);
    CHECK(checked);
    // The dialog object outlives its window. Closing the box must clear the handle and, as in the
    // timer test, empty the credits control.
    CHECK(dlg.m_hWnd == nullptr);
    CHECK(dlg.m_credits.GetLineCount() == 0);
}
