/*
 * Builds message text and shows it in a box. The overload that takes a string id loads the text
 * and calls the text overload, which picks an owner, caption and icon and passes them to
 * AfxMessageBoxCore. There the hook, if set, answers in place of the platform.
 */
#include "MessageBox.h"
#include "WinApp.h"
#include <atomic>

namespace {
// Atomic because boxes may come up on several threads while the hook is changed.
std::atomic<AFX_MSGBOX_HOOK> g_pfnHook{nullptr};
}

AFX_MSGBOX_HOOK AfxSetMessageBoxHook(AFX_MSGBOX_HOOK pfnHook) { return g_pfnHook.exchange(pfnHook); }

int AfxMessageBoxCore(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT)
{
    if (!lpszText) lpszText = "";
    if (!lpszCaption) lpszCaption = "";
    // Loaded once, so the pointer tested is the one called even if another thread swaps the hook.
    AFX_MSGBOX_HOOK pfnHook = g_pfnHook.load();
    if (pfnHook) return pfnHook(lpszText, lpszCaption, nType);
    return ::MessageBoxA(hWndOwner, lpszText, lpszCaption, nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    HWND hWndOwner = ::GetActiveWindow();
    if (!hWndOwner) {
        CWnd* pMain = AfxGetMainWnd();
        hWndOwner = pMain ? pMain->GetSafeHwnd() : nullptr;
    }
    if ((nType & MB_ICONMASK) == 0) nType |= MB_ICONEXCLAMATION;
    return AfxMessageBoxCore(hWndOwner, lpszText, AfxGetAppName(), nType, nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

CString AfxFormatStrings(LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    CString result;
    if (!lpszFormat) return result;
    // "%1 of %2" with "3" and "8" gives "3 of 8". A number beyond nString stays as text, and
    // inserted strings are not searched for markers.
    for (const char* p = lpszFormat; *p; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            int i = p[1] - '1';
            if (i < nString) {
                result += rglpsz[i] ? rglpsz[i] : "";
                ++p;
                continue;
            }
        }
        result += *p;
    }
    return result;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString format;
    format.LoadString(nIDS);
    rString = AfxFormatStrings(format, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString format;
    format.LoadString(nIDS);
    LPCTSTR args[2] = {lpsz1, lpsz2};
    rString = AfxFormatStrings(format, args, 2);
}
