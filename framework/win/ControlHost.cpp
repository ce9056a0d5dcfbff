/*
 * Hosts ActiveX controls by loading atl.dll at run time and looking up its functions by name.
 * AfxCreateControlWindow has the container class registered, creates the window, confirms through
 * AfxGetHostedControl that a control is inside, and then attaches the window to the caller's CWnd.
 */
#include "ControlHost.h"

typedef BOOL(WINAPI* AtlAxWinInitFn)();
typedef HRESULT(WINAPI* AtlAxGetControlFn)(HWND, IUnknown**);

static HMODULE AtlModule() {
    static HMODULE atl = LoadLibraryA("atl.dll");
    return atl;
}

BOOL AfxEnableControlContainer() {
    // Once: a second AtlAxWinInit finds its class registered and answers
    // FALSE, although the container works.
    static BOOL ready = FALSE;
    if (ready) return TRUE;
    HMODULE atl = AtlModule();
    if (!atl) return FALSE;
    auto init = (AtlAxWinInitFn)(void*)GetProcAddress(atl, "AtlAxWinInit");
    // A failure leaves ready FALSE, so the next call tries again.
    ready = init && init();
    return ready;
}

BOOL AfxCreateControlWindow(CWnd* pWnd, LPCTSTR lpszControl, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID) {
    HMODULE atl = AtlModule();
    if (!atl || !pWnd) return FALSE;
    if (!AfxEnableControlContainer()) return FALSE;
    HWND hWnd = ::CreateWindowExA(0, "AtlAxWin", lpszControl, dwStyle | WS_CHILD, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                                  (HMENU)(UINT_PTR)nID, AfxGetInstanceHandle(), nullptr);
    if (!hWnd) return FALSE;
    // The window alone does not prove that the control started, so ask for its interface.
    IUnknown* control = AfxGetHostedControl(hWnd);
    if (!control) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    // The reference served only for the test; the container keeps its own.
    control->Release();
    return pWnd->SubclassWindow(hWnd);
}

IUnknown* AfxGetHostedControl(HWND hWndContainer) {
    HMODULE atl = AtlModule();
    if (!atl || !hWndContainer) return nullptr;
    auto get = (AtlAxGetControlFn)(void*)GetProcAddress(atl, "AtlAxGetControl");
    IUnknown* unk = nullptr;
    if (!get || FAILED(get(hWndContainer, &unk))) return nullptr;
    return unk;
}
