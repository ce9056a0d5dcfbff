// The standard message box of the class library. Every box of the library
// goes through AfxMessageBoxCore, which a test can answer with a hook.
#pragma once
#include "Types.h"
#include "CString.h"

// Owner: the active window of the thread (else the main window); caption:
// the application title; a type that asks for no icon gets
// MB_ICONEXCLAMATION. nIDHelp is the box's help context.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt; the help context defaults to it.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Shows the box, or hands it to the hook when one is set; returns the id
// of the button pressed.
int AfxMessageBoxCore(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nIDHelp = 0);

// Receives (text, caption, type) of every box instead of the platform and
// returns the button id. NULL restores the platform box. Returns the hook
// it replaces. The hook is per process.
typedef int (*AFX_MSGBOX_HOOK)(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
AFX_MSGBOX_HOOK AfxSetMessageBoxHook(AFX_MSGBOX_HOOK pfnHook);

// "%1" in the string (or format) replaced by lpsz1, "%2" by lpsz2.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
CString AfxFormatStrings(LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
