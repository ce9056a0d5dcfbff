// Stored window positions with a work area that does not start at the
// screen's corner (a taskbar at the top): the normal rectangle of the
// placement is in workspace coordinates, and comes back the same way.
#include <doctest/doctest.h>
#include "WindowHelpers.h"
#include "WinApp.h"
#include <string>

static CWinApp theApp("Kestrova Placement Test");

namespace {

const char kSection[] = "Windows\\Probe";

// The work area with a bar of the given thickness at the top of the
// screen, for the life of the object.
struct TopBar {
    RECT saved = {};
    explicit TopBar(int thickness)
    {
        AfxGetApp()->SetRegistryKey("Kestrova Tests");
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
        REQUIRE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &saved, 0));
        RECT work = {0, thickness, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        REQUIRE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &work, 0));
        RECT now = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &now, 0);
        REQUIRE(now.top == thickness);
    }
    ~TopBar()
    {
        SystemParametersInfoA(SPI_SETWORKAREA, 0, &saved, 0);
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
    }
};

RECT WindowRect(HWND hWnd)
{
    RECT r;
    GetWindowRect(hWnd, &r);
    return r;
}

RECT NormalRect(HWND hWnd)
{
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    GetWindowPlacement(hWnd, &wp);
    return wp.rcNormalPosition;
}

// A sizable, visible top-level window at (100, 150), 300 by 200.
HWND MakeProbe()
{
    HWND hWnd = CreateWindowExA(0, "STATIC", "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 150, 300, 200, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    REQUIRE(hWnd);
    return hWnd;
}

int Stored(const char* name) { return (int)AfxGetApp()->GetProfileInt(kSection, name, -12345); }

} // namespace

// Under Wine the work area can be moved, but the monitors keep reporting the
// full screen as theirs: there the round trip holds on both coordinate rules,
// and the next test checks the rule itself.
TEST_CASE("with a bar at the top, a stored position comes back where it was, run after run")
{
    TopBar bar(40);
    HWND hWnd = MakeProbe();
    CWnd* wnd = CWnd::FromHandle(hWnd);
    const RECT where = WindowRect(hWnd);
    for (int run = 0; run < 3; ++run) {
        CAPTURE(run);
        SaveWindowPlacement(wnd, "Probe");
        // What is stored is the placement's own rectangle.
        RECT normal = NormalRect(hWnd);
        CHECK(Stored("Left") == normal.left);
        CHECK(Stored("Top") == normal.top);
        CHECK(Stored("Right") == normal.right);
        CHECK(Stored("Bottom") == normal.bottom);
        // A new run starts the window somewhere else.
        SetWindowPos(hWnd, nullptr, 10, 300, 250, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        RestoreWindowPlacement(wnd, "Probe");
        RECT back = WindowRect(hWnd);
        CHECK(back.left == where.left);
        CHECK(back.top == where.top);
        CHECK(back.right == where.right);
        CHECK(back.bottom == where.bottom);
    }
    // A hidden window is placed and stays hidden.
    ShowWindow(hWnd, SW_HIDE);
    SetWindowPos(hWnd, nullptr, 10, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RestoreWindowPlacement(wnd, "Probe");
    CHECK_FALSE(IsWindowVisible(hWnd));
    CHECK(WindowRect(hWnd).top == where.top);
    DestroyWindow(hWnd);
}

TEST_CASE("the visible test reads workspace coordinates against the work area of each monitor")
{
    // A primary monitor with a 30-pixel taskbar at the top, and a second
    // one to its right with a 60-pixel taskbar at its left.
    MONITORINFO monitors[2] = {};
    monitors[0].cbSize = monitors[1].cbSize = sizeof(MONITORINFO);
    monitors[0].rcMonitor = {0, 0, 1024, 768};
    monitors[0].rcWork = {0, 30, 1024, 768};
    monitors[1].rcMonitor = {1024, 0, 2048, 768};
    monitors[1].rcWork = {1084, 0, 2048, 768};
    struct Case {
        const char* name;
        RECT rc; // workspace coordinates
        BOOL visible;
    } cases[] = {
        {"inside the first", {10, 10, 300, 200}, TRUE},
        // Workspace 738 is screen 768: the strip left is 20 high.
        {"bottom strip of 20", {10, 718, 300, 900}, TRUE},
        {"bottom strip of 19", {10, 719, 300, 900}, FALSE},
        // Workspace -30 .. -5 is screen 0 .. 25: under the taskbar.
        {"under the first taskbar", {10, -30, 300, -5}, FALSE},
        {"on the second monitor", {1200, 100, 1500, 400}, TRUE},
        // Workspace 1968 is screen 2028, 20 from the second's right edge.
        {"right strip of 20 on the second", {1968, 100, 2300, 400}, TRUE},
        {"right strip of 19 on the second", {1969, 100, 2300, 400}, FALSE},
        {"far off", {-5000, -5000, -4000, -4000}, FALSE},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        CHECK(IsPlacementVisibleOn(c.rc, monitors, 2) == c.visible);
    }
    // The machine's own monitors: the middle of the primary screen.
    RECT middle = {100, 100, 300, 300};
    CHECK(IsPlacementVisible(middle));
    RECT off = {-5000, -5000, -4000, -4000};
    CHECK_FALSE(IsPlacementVisible(off));
}

TEST_CASE("a maximised window gets the stored rectangle as its normal position and stays maximised")
{
    TopBar bar(0);
    HWND hWnd = MakeProbe();
    CWnd* wnd = CWnd::FromHandle(hWnd);
    ShowWindow(hWnd, SW_MAXIMIZE);
    REQUIRE(IsZoomed(hWnd));
    AfxGetApp()->WriteProfileInt(kSection, "Left", 120);
    AfxGetApp()->WriteProfileInt(kSection, "Top", 130);
    AfxGetApp()->WriteProfileInt(kSection, "Right", 520);
    AfxGetApp()->WriteProfileInt(kSection, "Bottom", 430);
    RestoreWindowPlacement(wnd, "Probe");
    CHECK(IsZoomed(hWnd));
    CHECK(WindowRect(hWnd).right - WindowRect(hWnd).left >= GetSystemMetrics(SM_CXSCREEN));
    RECT normal = NormalRect(hWnd);
    CHECK(normal.left == 120);
    CHECK(normal.top == 130);
    CHECK(normal.right == 520);
    CHECK(normal.bottom == 430);
    ShowWindow(hWnd, SW_RESTORE);
    RECT restored = WindowRect(hWnd);
    CHECK(restored.left == 120);
    CHECK(restored.top == 130);
    DestroyWindow(hWnd);
}
