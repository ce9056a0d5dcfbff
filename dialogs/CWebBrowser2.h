// Window wrapping the platform's web browser control; navigating is the
// only call the system makes.
#pragma once
#include "Wnd.h"
#include <ole2.h>

// {8856F961-340A-11D0-A96B-00C04FD705A2}
#define KES_WEBBROWSER_CLSID "{8856F961-340A-11D0-A96B-00C04FD705A2}"

class CWebBrowser2 : public CWnd {
    DECLARE_DYNCREATE(CWebBrowser2)
public:
    // Creates the control in a child window of the parent, with the given
    // window name; the class name and the context are not used (the
    // control's container has its own class).
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // The control's Navigate (dispatch id 104); the pointers may be NULL.
    void Navigate(LPCTSTR lpszURL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers);
    // Navigates to the address, or to "about:blank" when it is NULL.
    void NavigateUrl(LPCTSTR lpszURL) { Navigate(lpszURL ? lpszURL : "about:blank", nullptr, nullptr, nullptr, nullptr); }
    // Result of the last Navigate call, for callers and tests that care.
    HRESULT GetLastNavigateResult() const { return m_hrLastNavigate; }

private:
    HRESULT m_hrLastNavigate = E_FAIL;
};
