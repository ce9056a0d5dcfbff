/*
 * Puts a browser control inside a real top-level window and checks the result with plain Win32
 * calls, among them parent, control id, class name, style and rectangle. Both tests build the host
 * fixture first, which starts OLE, and keep the CWebBrowser2 object in an inner block. That block
 * destroys the browser window and ends the object's life before the fixture destroys the host and
 * closes OLE.
 */
#include <doctest/doctest.h>
#include "CWebBrowser2.h"
#include "ControlHost.h"
#include <string>

namespace {

// OLE and a top-level window for the control to live in.
struct BrowserHost {
    HWND hWnd = nullptr;
    BrowserHost()
    {
        // SUCCEEDED also accepts S_FALSE, the answer when OLE is already running on this thread;
        // that call still needs its matching OleUninitialize.
        REQUIRE(SUCCEEDED(::OleInitialize(nullptr)));
        hWnd = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
        REQUIRE(hWnd);
    }
    ~BrowserHost()
    {
        ::DestroyWindow(hWnd);
        ::OleUninitialize();
    }
};

} // namespace

TEST_CASE("CWebBrowser2 hosts the browser control and navigates") {
    BrowserHost fixture;
    HWND host = fixture.hWnd;
    {
        CWebBrowser2 browser;
        RECT rc = {0, 0, 380, 260};
        REQUIRE(browser.Create(nullptr, nullptr, WS_VISIBLE, rc, CWnd::FromHandle(host), 100, nullptr));
        CHECK(::GetParent(browser.GetSafeHwnd()) == host);
        CHECK(::GetDlgCtrlID(browser.GetSafeHwnd()) == 100);
        IUnknown* control = AfxGetHostedControl(browser.GetSafeHwnd());
        REQUIRE(control);
        IDispatch* disp = nullptr;
        CHECK(SUCCEEDED(control->QueryInterface(IID_IDispatch, (void**)&disp)));
        if (disp) disp->Release();
        control->Release();

        browser.Navigate("about:blank", nullptr, nullptr, nullptr, nullptr);
        CHECK(browser.GetLastNavigateResult() == S_OK);
        VARIANT flags, frame;
        VariantInit(&flags);
        flags.vt = VT_I4;
        flags.lVal = 0;
        // After VariantInit the frame stays VT_EMPTY, so this call passes one typed and one empty
        // argument where the first passed null pointers.
        VariantInit(&frame);
        browser.Navigate("about:blank", &flags, &frame, nullptr, nullptr);
        CHECK(browser.GetLastNavigateResult() == S_OK);

        CObject* made = CWebBrowser2::CreateObject();
        CHECK(made != nullptr);
        CHECK(std::string(made->GetRuntimeClass()->m_lpszClassName) == "CWebBrowser2");
        delete made;
        browser.DestroyWindow();
    }
}

TEST_CASE("CWebBrowser2::Create takes the seven arguments: the window name is the window's, class and context unused") {
    BrowserHost fixture;
    HWND host = fixture.hWnd;
    {
        CWebBrowser2 browser;
        CWnd* asWnd = &browser;
        RECT rc = {10, 20, 310, 220};
        // Through the window base, as code that creates windows by class does.
        REQUIRE(asWnd->Create("NoSuchClass", "Page View", WS_VISIBLE | WS_BORDER, rc, CWnd::FromHandle(host), 1005,
                              nullptr));
        HWND hWnd = browser.GetSafeHwnd();
        char text[64] = {};
        ::GetWindowTextA(hWnd, text, sizeof text);
        CHECK(std::string(text) == "Page View");
        char cls[64] = {};
        ::GetClassNameA(hWnd, cls, sizeof cls);
        CHECK(std::string(cls) == "AtlAxWin");
        CHECK(::GetDlgCtrlID(hWnd) == 1005);
        // WS_CHILD was not among the styles passed in, so Create has to add it.
        CHECK((::GetWindowLongA(hWnd, GWL_STYLE) & (WS_CHILD | WS_BORDER)) == (WS_CHILD | WS_BORDER));
        // GetWindowRect answers in screen coordinates; mapping the RECT as two points turns it
        // into the host's client coordinates, the ones rc was given in.
        RECT got;
        ::GetWindowRect(hWnd, &got);
        ::MapWindowPoints(nullptr, host, (POINT*)&got, 2);
        CHECK(got.left == 10);
        CHECK(got.top == 20);
        CHECK(got.right == 310);
        CHECK(got.bottom == 220);
        // The name given after creation leaves the control in place.
        browser.Navigate("about:blank", nullptr, nullptr, nullptr, nullptr);
        CHECK(browser.GetLastNavigateResult() == S_OK);
        browser.DestroyWindow();
    }
}
