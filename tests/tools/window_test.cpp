// A real window under the test display: created, shown, destroyed.
#include <doctest/doctest.h>

#include <windows.h>

#include <string>

namespace {

int g_destroyed = 0;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
        ++g_destroyed;
    // Forwarding everything matters during creation: the default handler accepts WM_NCCREATE,
    // without which CreateWindowA returns null, and stores the title read back later.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

TEST_CASE("a top-level window can be created and destroyed")
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KesWindowProbe";
    REQUIRE(RegisterClassA(&wc) != 0);

    HWND hwnd = CreateWindowA("KesWindowProbe", "probe", WS_OVERLAPPEDWINDOW,
                              10, 10, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    INFO("CreateWindow error ", GetLastError(), " (1400 without a display)");
    REQUIRE(hwnd != nullptr);
    ShowWindow(hwnd, SW_SHOW);
    CHECK(IsWindowVisible(hwnd));

    // "probe" needs 6 bytes with its terminator; longer text would be cut to 15 characters.
    char title[16] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    CHECK(std::string(title) == "probe");

    CHECK(DestroyWindow(hwnd));
    // DestroyWindow sends WM_DESTROY straight to ProbeProc before returning, so the count goes
    // from 0 to 1 without a message loop.
    CHECK(g_destroyed == 1);
    CHECK_FALSE(IsWindow(hwnd));
    // Unregistering fails while a window of the class exists, so this follows DestroyWindow.
    UnregisterClassA("KesWindowProbe", wc.hInstance);
}
