/*
 * Turns Windows error codes into text, for the thread's last error or for a code the caller kept.
 * Both go through one lookup that falls back to the bare number. The message box appends the
 * result to a resource string, and the file error text puts the path and the kept files around it.
 */
#include "LastError.h"
#include "MessageBox.h"
#include "WinApp.h"
#include <stdio.h>

namespace {

LPTSTR SystemErrorText(DWORD code, LPTSTR buf, DWORD size)
{
    if (!buf || size == 0)
        return buf;
    buf[0] = 0;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buf, size, nullptr);
    if (n == 0)
        snprintf(buf, size, "error code is %d", (int)code);
    return buf;
}

} // namespace

LPTSTR GetLastErrorText(LPTSTR buf, DWORD size) { return SystemErrorText(::GetLastError(), buf, size); }

int ShowLastErrorMessage(CWnd* pWnd, UINT nID)
{
    // Read first: loading the string may change it.
    char error[256];
    GetLastErrorText(error, sizeof(error));
    CString text;
    text.LoadString(nID);
    text += error;
    return AfxMessageBoxCore(pWnd->GetSafeHwnd(), text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
}

CString GetFileErrorText(const CString& path, DWORD code, const CString& newTextKept, const CString& oldTextKept)
{
    char buf[1024];
    CString text = SystemErrorText(code, buf, sizeof(buf));
    // System messages end in a line break, which would otherwise split the text from what is
    // appended below.
    text.TrimRight();
    // Inserts are left alone by the lookup: only the first names the file.
    if (text.Replace("%1", path) == 0)
        text = path + "\n" + text;
    CString kept;
    if (!newTextKept.IsEmpty())
        kept += "\nThe new text is kept in \"" + newTextKept + "\".";
    if (!oldTextKept.IsEmpty())
        kept += "\nThe old text is kept in \"" + oldTextKept + "\".";
    // Each entry already starts with a line break, so this second one leaves an empty line before
    // the list.
    if (!kept.IsEmpty())
        text += "\n" + kept;
    return text;
}
