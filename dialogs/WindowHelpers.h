// Message box from a string resource, and window placement kept in the
// registry profile under "Windows\<name>".
#pragma once
#include "Wnd.h"

// Formats string resource nID of the calling module with the further
// arguments (at most 510 characters are kept) and shows it in the standard
// message box of the given type; returns the button pressed.
int FormatMessageBox(UINT nType, UINT nID, ...);

// Stores the window's normal rectangle, in the workspace coordinates of its
// placement.
void SaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszName);
// Gives the window back the stored normal rectangle, through its placement,
// when at least 20 by 20 pixels of it would be in the work area of a
// monitor; sizes it only when it has a sizing border. Its show state stays.
void RestoreWindowPlacement(CWnd* pWnd, LPCTSTR lpszName);
// TRUE when at least 20 by 20 pixels of a rectangle in workspace
// coordinates lie in the work area of one of the monitors.
BOOL IsPlacementVisible(const RECT& rcWorkspace);
// The same test against the given monitors (their rcMonitor and rcWork).
BOOL IsPlacementVisibleOn(const RECT& rcWorkspace, const MONITORINFO* pMonitors, int nMonitors);
