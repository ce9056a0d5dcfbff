/*
 * Shows formatted string resources in a message box and carries a window's rectangle from one run
 * to the next in the application's profile. Saving and restoring must use the same section and
 * value names. Both do nothing without a live window and an application object.
 */
#include "WindowHelpers.h"
#include "MessageBox.h"
#include "WinApp.h"
#include <cstdarg>
#include <cstdio>

int FormatMessageBox(UINT nType, UINT nID, ...) {
    CString format;
    format.LoadString(nID);
    char text[511];
    va_list args;
    va_start(args, nID);
    // The further arguments must match the placeholders in the string resource, which the compiler
    // cannot check.
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) text[0] = 0;
    text[sizeof text - 1] = 0;
    return AfxMessageBox(text, nType);
}

static CString PlacementSection(LPCTSTR lpszName) {
    CString section;
    section.Format("Windows\\%s", lpszName ? lpszName : "");
    return section;
}

void SaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszName) {
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd())) return;
    CWinApp* app = AfxGetApp();
    if (!app) return;
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    if (!::GetWindowPlacement(pWnd->GetSafeHwnd(), &wp)) return;
    CString section = PlacementSection(lpszName);
    // The normal position is the restored rectangle, even when the window is minimized or
    // maximized at the time.
    app->WriteProfileInt(section, "Left", wp.rcNormalPosition.left);
    app->WriteProfileInt(section, "Top", wp.rcNormalPosition.top);
    app->WriteProfileInt(section, "Right", wp.rcNormalPosition.right);
    app->WriteProfileInt(section, "Bottom", wp.rcNormalPosition.bottom);
}

void RestoreWindowPlacement(CWnd* pWnd, LPCTSTR lpszName) {
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd())) return;
    CWinApp* app = AfxGetApp();
    if (!app) return;
    CString section = PlacementSection(lpszName);
    RECT cur;
    ::GetWindowRect(pWnd->GetSafeHwnd(), &cur);
    RECT r;
    // Each edge defaults to the current one, so a value that was never stored leaves that edge
    // where it is.
    r.left = (int)app->GetProfileInt(section, "Left", cur.left);
    r.top = (int)app->GetProfileInt(section, "Top", cur.top);
    r.right = (int)app->GetProfileInt(section, "Right", cur.right);
    r.bottom = (int)app->GetProfileInt(section, "Bottom", cur.bottom);
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN)};
    RECT visible;
    if (!::IntersectRect(&visible, &r, &screen)) return;
    // On a screen 1920 wide, a stored left edge of 1910 would show 10 pixels, so the window stays
    // where it was.
    if (visible.right - visible.left < 20 || visible.bottom - visible.top < 20) return;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!(pWnd->GetStyle() & WS_THICKFRAME)) flags |= SWP_NOSIZE;
    ::SetWindowPos(pWnd->GetSafeHwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
}
