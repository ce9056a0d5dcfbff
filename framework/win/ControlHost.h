// Hosting of ActiveX controls in a child window, through the platform's
// own control container window class ("AtlAxWin" of atl.dll).
#pragma once
#include "Wnd.h"
#include <ole2.h>

// Registers the container's window class, so that dialog templates can
// place controls in it (class "AtlAxWin", text the CLSID in braces).
// FALSE when the container cannot be had.
BOOL AfxEnableControlContainer();
// Creates the container window as pWnd (attached to it), which creates the
// control named by the CLSID text in braces or a ProgID. FALSE when the
// container cannot be had or the control does not start.
BOOL AfxCreateControlWindow(CWnd* pWnd, LPCTSTR lpszControl, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID);
// The hosted control's IUnknown, AddRef'd; NULL when the window hosts none.
IUnknown* AfxGetHostedControl(HWND hWndContainer);
