/*
 * Creates the browser control inside a plain host window, checks its parent, id and COM interface,
 * then navigates twice and creates a second object through the runtime class. OLE has to be
 * initialised before the control is created.
 */
#include <doctest/doctest.h>
#include "CWebBrowser2.h"
#include "ControlHost.h"
#include <string>

TEST_CASE("CWebBrowser2 hosts the browser control and navigates") {
    REQUIRE(SUCCEEDED(::OleInitialize(nullptr)));
    HWND host = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    REQUIRE(host);
    {
        // The inner block ends this object's life before the host window is destroyed and OLE is
        // shut down.
        CWebBrowser2 browser;
        RECT rc = {0, 0, 380, 260};
        REQUIRE(browser.Create(nullptr, WS_VISIBLE, rc, CWnd::FromHandle(host), 100));
        CHECK(::GetParent(browser.GetSafeHwnd()) == host);
        CHECK(::GetDlgCtrlID(browser.GetSafeHwnd()) == 100);
        IUnknown* control = AfxGetHostedControl(browser.GetSafeHwnd());
        REQUIRE(control);
        IDispatch* disp = nullptr;
        CHECK(SUCCEEDED(control->QueryInterface(IID_IDispatch, (void**)&disp)));
        if (disp) disp->Release();
        control->Release();

        // Navigates with the optional arguments left null; the second call passes real VARIANTs, a
        // VT_I4 zero and a VT_EMPTY.
        browser.Navigate("about:blank", nullptr, nullptr, nullptr, nullptr);
        CHECK(browser.GetLastNavigateResult() == S_OK);
        VARIANT flags, frame;
        VariantInit(&flags);
        flags.vt = VT_I4;
        flags.lVal = 0;
        VariantInit(&frame);
        browser.Navigate("about:blank", &flags, &frame, nullptr, nullptr);
        CHECK(browser.GetLastNavigateResult() == S_OK);

        CObject* made = CWebBrowser2::CreateObject();
        CHECK(made != nullptr);
        CHECK(std::string(made->GetRuntimeClass()->m_lpszClassName) == "CWebBrowser2");
        // The object comes from the heap, so the caller deletes it.
        delete made;
        browser.DestroyWindow();
    }
    ::DestroyWindow(host);
    ::OleUninitialize();
}
