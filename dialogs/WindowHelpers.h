// Message box from a string resource, and window placement kept in the
// registry profile under "Windows\<name>".
#pragma once
#include "Wnd.h"

// Formats string resource nID of the calling module with the further
// arguments (at most 510 characters are kept) and shows it in the standard
// message box of the given type; returns the button pressed.
int FormatMessageBox(UINT nType, UINT nID, ...);

void SaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszName);
// Moves the window back to the stored rectangle when at least 20 by 20
// pixels of it would be on the screen; sizes it only when it has a sizing
// border.
void RestoreWindowPlacement(CWnd* pWnd, LPCTSTR lpszName);
