/*
 * Wraps a rich edit control in a window object by turning method calls into control messages.
 * Create loads the library that registers the window class first and fails without it; the other
 * methods expect a created window.
 */
#include "RichEdit.h"
#include <mutex>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL AfxInitRichEdit()
{
    static HMODULE hRichEdit = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { hRichEdit = ::LoadLibraryA("riched32.dll"); });
    // A failed load is remembered too: later calls return FALSE without trying again.
    return hRichEdit != nullptr;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!AfxInitRichEdit()) return FALSE;
    return CreateEx(0, "RICHEDIT", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE cr = {nStartChar, nEndChar};
    SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = {0, 0};
    SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

CString CRichEditCtrl::GetSelText() const
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString text;
    // An empty selection (nStart equal to nEnd) returns here, so no buffer is requested for it.
    if (nEnd <= nStart) return text;
    char* p = text.GetBuffer((int)(nEnd - nStart) * 2 + 1); // room for double-byte text
    long nGot = (long)SendMessage(EM_GETSELTEXT, 0, (LPARAM)p);
    // The control reports how many bytes it copied, which sets the string's length; a negative
    // count is taken as 0.
    text.ReleaseBuffer(nGot < 0 ? 0 : (int)nGot);
    return text;
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof cf;
    return (BOOL)SendMessage(EM_SETCHARFORMAT, 0, (LPARAM)&cf);
}
