#include "WindowHelpers.h"
#include "MessageBox.h"
#include "WinApp.h"
#include <cstdarg>
#include <cstdio>
#include <vector>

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

BOOL IsPlacementVisibleOn(const RECT& rcWorkspace, const MONITORINFO* pMonitors, int nMonitors)
{
    for (int i = 0; i < nMonitors; ++i) {
        const MONITORINFO& mi = pMonitors[i];
        // Workspace coordinates leave out the taskbar: on a monitor they
        // start at the corner of its work area.
        RECT rc = rcWorkspace;
        ::OffsetRect(&rc, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
        RECT visible;
        if (::IntersectRect(&visible, &rc, &mi.rcWork) && visible.right - visible.left >= 20 &&
            visible.bottom - visible.top >= 20)
            return TRUE;
    }
    return FALSE;
}

namespace {

BOOL CALLBACK AddMonitor(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    if (::GetMonitorInfoA(hMonitor, &mi)) ((std::vector<MONITORINFO>*)lParam)->push_back(mi);
    return TRUE;
}

} // namespace

BOOL IsPlacementVisible(const RECT& rcWorkspace)
{
    std::vector<MONITORINFO> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, (LPARAM)&monitors);
    return IsPlacementVisibleOn(rcWorkspace, monitors.data(), (int)monitors.size());
}

void RestoreWindowPlacement(CWnd* pWnd, LPCTSTR lpszName)
{
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd())) return;
    CWinApp* app = AfxGetApp();
    if (!app) return;
    HWND hWnd = pWnd->GetSafeHwnd();
    // The stored rectangle is a normal position in workspace coordinates:
    // it goes back the way it came, through the window's placement.
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    if (!::GetWindowPlacement(hWnd, &wp)) return;
    CString section = PlacementSection(lpszName);
    const RECT cur = wp.rcNormalPosition;
    RECT r;
    r.left = (int)app->GetProfileInt(section, "Left", cur.left);
    r.top = (int)app->GetProfileInt(section, "Top", cur.top);
    r.right = (int)app->GetProfileInt(section, "Right", cur.right);
    r.bottom = (int)app->GetProfileInt(section, "Bottom", cur.bottom);
    if (!IsPlacementVisible(r)) return;
    if (!(pWnd->GetStyle() & WS_THICKFRAME)) {
        r.right = r.left + (cur.right - cur.left);
        r.bottom = r.top + (cur.bottom - cur.top);
    }
    wp.rcNormalPosition = r;
    wp.flags = 0;
    // Its show state stays (a hidden window stays hidden).
    if (!::IsWindowVisible(hWnd))
        wp.showCmd = SW_HIDE;
    else if (::IsIconic(hWnd))
        wp.showCmd = SW_SHOWMINNOACTIVE;
    else if (::IsZoomed(hWnd))
        wp.showCmd = SW_SHOWMAXIMIZED;
    else
        wp.showCmd = SW_SHOWNOACTIVATE;
    ::SetWindowPlacement(hWnd, &wp);
}
