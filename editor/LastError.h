// The system's text of the calling thread's last error, and a message box
// that ends with it.
#pragma once
#include "Wnd.h"

// Fills buf (size bytes) and returns it; "error code is %d" when the system
// has no text for the code.
LPTSTR GetLastErrorText(LPTSTR buf, DWORD size);
// String nID followed directly by the last error's text; OK button,
// exclamation icon, the application title as caption.
int ShowLastErrorMessage(CWnd* pWnd, UINT nID);
// The system's description of a file error, with the file's name in the
// place the text keeps for it, or on a line of its own before the text;
// then the files that keep the new and the old text, where given.
CString GetFileErrorText(const CString& path, DWORD code, const CString& newTextKept = CString(),
                         const CString& oldTextKept = CString());
