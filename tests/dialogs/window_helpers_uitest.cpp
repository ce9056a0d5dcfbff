/*
 * Checks message box formatting and the saving and restoring of window rectangles, using real
 * windows and the profile of one static CWinApp. The placement tests share a single profile
 * section, which ProfileFixture empties before and after each run. They fill it through
 * SaveWindowPlacement or by writing the four edges directly, then call RestoreWindowPlacement and
 * compare window rectangles. Message boxes are read back from a recorder that keeps their text,
 * type and caption.
 */
#include <doctest/doctest.h>
#include "WindowHelpers.h"
#include "TestHooks.h"
#include "WinApp.h"
#include <string>

// AfxGetApp() has to find this object in the tests below, and its name is the caption expected of
// the message box.
static CWinApp theApp("Kestrova Helpers Test");

namespace {

struct ProfileFixture {
    // The registry key is set first so that the deletion reaches the place the tests write to. A
    // null entry name removes the whole section, which keeps values left by an interrupted run
    // from passing as saved ones.
    ProfileFixture() {
        AfxGetApp()->SetRegistryKey("Kestrova Tests");
        AfxGetApp()->WriteProfileString("Windows\\Probe", nullptr, nullptr);
    }
    ~ProfileFixture() { AfxGetApp()->WriteProfileString("Windows\\Probe", nullptr, nullptr); }
};

// The caller must destroy the window; a failed creation ends the test here.
HWND MakeWindow(DWORD style, int x, int y, int w, int h) {
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "probe", style, x, y, w, h, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    REQUIRE(hWnd);
    return hWnd;
}

RECT WindowRect(HWND hWnd) {
    RECT r;
    ::GetWindowRect(hWnd, &r);
    return r;
}

// Stores edges, not a size: 100, 120, 500, 520 means a rectangle of 400 by 400.
void WritePlacement(int l, int t, int r, int b) {
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt("Windows\\Probe", "Left", l);
    app->WriteProfileInt("Windows\\Probe", "Top", t);
    app->WriteProfileInt("Windows\\Probe", "Right", r);
    app->WriteProfileInt("Windows\\Probe", "Bottom", b);
}

} // namespace

TEST_CASE("FormatMessageBox formats a string resource and keeps 510 characters") {
    static const StringTableEntry strings[] = {{9100, "Failed to access directory \"%s\""}, {9101, "%s%s"}};
    AfxRegisterStringTable(strings, 2);
    CMessageBoxRecorder boxes;
    boxes.QueueReply(IDOK);
    CHECK(FormatMessageBox(MB_ICONSTOP, 9100, "C:\\tmp") == IDOK);
    REQUIRE(boxes.GetCount() == 1);
    CHECK(boxes.GetBoxes()[0].text == "Failed to access directory \"C:\\tmp\"");
    CHECK((boxes.GetBoxes()[0].type & MB_ICONMASK) == MB_ICONSTOP);
    CHECK(boxes.GetBoxes()[0].caption == "Kestrova Helpers Test");

    // Together 600 characters, so the cut at 510 leaves all 300 of the first string and 210 of the
    // second.
    std::string a(300, 'a'), b(300, 'b');
    FormatMessageBox(MB_OK, 9101, a.c_str(), b.c_str());
    REQUIRE(boxes.GetCount() == 2);
    CHECK(boxes.GetLastText().GetLength() == 510);
    CHECK(boxes.GetLastText() == CString((a + std::string(210, 'b')).c_str()));
    // MB_OK carries no icon bits, so the exclamation icon was added on the way to the recorder.
    CHECK((boxes.GetBoxes()[1].type & MB_ICONMASK) == MB_ICONEXCLAMATION);
}

TEST_CASE("window placement round trip through the profile") {
    // doctest runs the body again for each SUBCASE, so each one starts with an empty section and a
    // new window at the same place.
    ProfileFixture profile;
    HWND hWnd = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200);
    CWnd* wnd = CWnd::FromHandle(hWnd);

    SUBCASE("a maximised window stores and gets back its normal rectangle") {
        // Taken before maximising, because afterwards GetWindowRect would give the maximised
        // rectangle.
        RECT normal = WindowRect(hWnd);
        ::ShowWindow(hWnd, SW_MAXIMIZE);
        SaveWindowPlacement(wnd, "Probe");
        CHECK((int)AfxGetApp()->GetProfileInt("Windows\\Probe", "Left", -1) == normal.left);
        CHECK((int)AfxGetApp()->GetProfileInt("Windows\\Probe", "Bottom", -1) == normal.bottom);
        ::ShowWindow(hWnd, SW_RESTORE);
        ::MoveWindow(hWnd, 10, 10, 100, 100, FALSE);
        RestoreWindowPlacement(wnd, "Probe");
        RECT back = WindowRect(hWnd);
        CHECK(back.left == normal.left);
        CHECK(back.top == normal.top);
        CHECK(back.right == normal.right);
        CHECK(back.bottom == normal.bottom);
        CHECK_FALSE(::IsZoomed(hWnd));
    }
    SUBCASE("placements that leave less than 20 by 20 pixels on screen are ignored") {
        int cx = ::GetSystemMetrics(SM_CXFULLSCREEN), cy = ::GetSystemMetrics(SM_CYFULLSCREEN);
        // The first lies wholly off the screen to the upper left and the second starts beyond the
        // right edge. The third starts at cx - 19 and leaves 19 columns, one short of the limit.
        struct Case { int l, t, r, b; } cases[] = {
            {-500, -500, -100, -100},
            {cx + 10, 10, cx + 300, 200},
            {cx - 19, 10, cx + 300, 200},
            {10, cy - 10, 300, cy + 200},
        };
        for (const Case& c : cases) {
            CAPTURE(c.l);
            RECT before = WindowRect(hWnd);
            WritePlacement(c.l, c.t, c.r, c.b);
            RestoreWindowPlacement(wnd, "Probe");
            RECT after = WindowRect(hWnd);
            CHECK(after.left == before.left);
            CHECK(after.top == before.top);
        }
        // Exactly 20 by 20 visible is enough.
        WritePlacement(cx - 20, 10, cx + 100, 200);
        RestoreWindowPlacement(wnd, "Probe");
        CHECK(WindowRect(hWnd).left == cx - 20);
    }
    SUBCASE("values never saved keep the current edges") {
        RECT before = WindowRect(hWnd);
        AfxGetApp()->WriteProfileInt("Windows\\Probe", "Left", before.left + 5);
        RestoreWindowPlacement(wnd, "Probe");
        RECT after = WindowRect(hWnd);
        CHECK(after.left == before.left + 5);
        // Missing values fall back edge by edge, not to the old size: with left moved from 50 to
        // 55 and right still at 350, the width drops from 300 to 295.
        CHECK(after.right - after.left == before.right - before.left - 5);
        CHECK(after.bottom == before.bottom);
    }
    ::DestroyWindow(hWnd);
}

TEST_CASE("a window without a sizing border keeps its size on restore") {
    ProfileFixture profile;
    HWND hWnd = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 200, 150);
    // The stored rectangle is 400 by 400, but without WS_THICKFRAME only its corner is used and
    // the window stays 200 by 150.
    WritePlacement(100, 120, 500, 520);
    RestoreWindowPlacement(CWnd::FromHandle(hWnd), "Probe");
    RECT r = WindowRect(hWnd);
    CHECK(r.left == 100);
    CHECK(r.top == 120);
    CHECK(r.right - r.left == 200);
    CHECK(r.bottom - r.top == 150);
    ::DestroyWindow(hWnd);
}

TEST_CASE("absent windows are left alone") {
    ProfileFixture profile;
    // A live window beside them, and a window object whose window is gone.
    HWND hLive = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200);
    const RECT live = WindowRect(hLive);
    HWND hGone = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 70, 80, 300, 200);
    ::DestroyWindow(hGone);
    CWnd none, gone;
    gone.m_hWnd = hGone;
    // Three kinds of absence: no object, an object that never had a window, and an object whose
    // handle is no longer valid.
    CWnd* absent[] = {nullptr, &none, &gone};
    CWinApp* app = AfxGetApp();
    for (CWnd* pWnd : absent) {
        CAPTURE((const void*)pWnd);
        // Nothing saved: the section stays empty.
        SaveWindowPlacement(pWnd, "Probe");
        // The default of -7 comes back only if the value is missing, as no test stores it.
        CHECK(app->GetProfileInt("Windows\\Probe", "Left", -7) == -7);
        CHECK(app->GetProfileInt("Windows\\Probe", "Bottom", -7) == -7);
        // Nothing read into anything, nothing written.
        WritePlacement(100, 120, 500, 520);
        RestoreWindowPlacement(pWnd, "Probe");
        const RECT after = WindowRect(hLive);
        CHECK(after.left == live.left);
        CHECK(after.top == live.top);
        // Still 100, so the restore did not write the section either.
        CHECK(app->GetProfileInt("Windows\\Probe", "Left", -7) == 100);
        // Emptied again, or the next pass would find these edges in its check that nothing was
        // saved.
        app->WriteProfileString("Windows\\Probe", nullptr, nullptr);
    }
    // Clears the stale handle so that the CWnd destructor has no window to act on.
    gone.m_hWnd = nullptr;
    ::DestroyWindow(hLive);
}
