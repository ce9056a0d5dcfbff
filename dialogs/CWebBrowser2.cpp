#include "CWebBrowser2.h"
#include "ControlHost.h"

IMPLEMENT_DYNCREATE(CWebBrowser2, CWnd)

BOOL CWebBrowser2::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID, CCreateContext*) {
    // The container reads the control to make from its text at creation;
    // the window name comes after.
    if (!AfxCreateControlWindow(this, KES_WEBBROWSER_CLSID, dwStyle, rect, pParentWnd, nID)) return FALSE;
    ::SetWindowTextA(m_hWnd, lpszWindowName ? lpszWindowName : "");
    return TRUE;
}

void CWebBrowser2::Navigate(LPCTSTR lpszURL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                            VARIANT* Headers) {
    // Set to failure first, so that the early returns below also count as failed.
    m_hrLastNavigate = E_FAIL;
    IUnknown* unk = AfxGetHostedControl(GetSafeHwnd());
    if (!unk) return;
    IDispatch* disp = nullptr;
    HRESULT hr = unk->QueryInterface(IID_IDispatch, (void**)&disp);
    // QueryInterface took a reference of its own, so this one can go whether or not it succeeded.
    unk->Release();
    if (FAILED(hr) || !disp) return;

    int wlen = MultiByteToWideChar(CP_ACP, 0, lpszURL ? lpszURL : "", -1, nullptr, 0);
    // wlen includes the terminator: "abc" gives 4, and a BSTR of 3 characters has room for the
    // terminator as well.
    BSTR url = SysAllocStringLen(nullptr, (UINT)(wlen > 0 ? wlen - 1 : 0));
    if (wlen > 0) MultiByteToWideChar(CP_ACP, 0, lpszURL ? lpszURL : "", -1, url, wlen);

    // Arguments go in reverse order; an absent optional one is "not found".
    VARIANT args[5];
    VARIANT* optional[4] = {Headers, PostData, TargetFrameName, Flags};
    for (int i = 0; i < 4; ++i) {
        VariantInit(&args[i]);
        if (optional[i]) {
            args[i].vt = VT_VARIANT | VT_BYREF;
            // Passed by reference: the caller keeps ownership, and only url is freed here.
            args[i].pvarVal = optional[i];
        } else {
            args[i].vt = VT_ERROR;
            args[i].scode = DISP_E_PARAMNOTFOUND;
        }
    }
    VariantInit(&args[4]);
    args[4].vt = VT_BSTR;
    args[4].bstrVal = url;
    DISPPARAMS params = {args, nullptr, 5, 0};
    m_hrLastNavigate = disp->Invoke(104, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    SysFreeString(url);
    disp->Release();
}
