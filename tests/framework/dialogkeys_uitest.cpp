// Dialog keys for a library's modeless dialogs under a host's own loop: the
// thread message hook, driven with real key presses through loops that run
// no IsDialogMessage of their own (and one that does, for a dialog box
// holding a served child).
#include <doctest/doctest.h>
#include "DialogKeys.h"
#include "Dialog.h"
#include "DialogTemplate.h"
#include "UiTestSupport.h"
#include <string>

namespace {

enum { IDC_FIRST = 101, IDC_SECOND = 102, IDC_THIRD = 103 };

class CKeysDlg : public CDialog {
public:
    int m_nOK = 0, m_nCancel = 0;

protected:
    void OnOK() override { ++m_nOK; }
    void OnCancel() override { ++m_nCancel; }
};

CDialogTemplateBuilder ThreeEdits(const char* caption, DWORD style)
{
    CDialogTemplateBuilder t(caption, style, 160, 80);
    t.Add("EDIT", IDC_FIRST, "", WS_BORDER | WS_TABSTOP, 5, 5, 60, 12)
        .Add("EDIT", IDC_SECOND, "", WS_BORDER | WS_TABSTOP, 5, 22, 60, 12)
        .Add("EDIT", IDC_THIRD, "", WS_BORDER | WS_TABSTOP, 5, 39, 60, 12);
    return t;
}

void Press(BYTE key)
{
    keybd_event(key, (BYTE)MapVirtualKeyA(key, 0), 0, 0);
    keybd_event(key, (BYTE)MapVirtualKeyA(key, 0), KEYEVENTF_KEYUP, 0);
}

// Pumps for a while whatever comes (for presses that must change nothing).
void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

HWND Item(const CWnd& dlg, int id) { return ::GetDlgItem(dlg.GetSafeHwnd(), id); }

// A plain top-level window standing for a host's frame.
struct PlainHost {
    HWND hWnd = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 400, 300, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ~PlainHost() { DestroyWindow(hWnd); }
};

} // namespace

TEST_CASE("a served modeless dialog takes Tab, Enter and Esc under a plain loop; the hook goes with its last window")
{
    CDialogTemplateBuilder t = ThreeEdits("served", WS_POPUP | WS_CAPTION | WS_VISIBLE);
    CKeysDlg dlg;
    REQUIRE(dlg.CreateIndirect(t.Get(), nullptr));
    SetForegroundWindow(dlg.GetSafeHwnd());
    SetFocus(Item(dlg, IDC_FIRST));
    REQUIRE(PumpUntil([&] { return GetForegroundWindow() == dlg.GetSafeHwnd(); }));

    // Not served: the plain loop gives the dialog no keys.
    CHECK(AfxGetDialogKeysHook() == nullptr);
    Press(VK_TAB);
    PumpFor(300);
    CHECK(GetFocus() == Item(dlg, IDC_FIRST));

    AfxServeDialogKeys(dlg.GetSafeHwnd());
    CHECK(AfxGetDialogKeysHook() != nullptr);
    Press(VK_TAB);
    CHECK(PumpUntil([&] { return GetFocus() == Item(dlg, IDC_SECOND); }));
    Press(VK_RETURN);
    CHECK(PumpUntil([&] { return dlg.m_nOK == 1; }));
    Press(VK_ESCAPE);
    CHECK(PumpUntil([&] { return dlg.m_nCancel == 1; }));
    // Neither key went on into the edit as a character.
    char text[16] = "x";
    GetWindowTextA(Item(dlg, IDC_SECOND), text, sizeof text);
    CHECK(std::string(text).empty());
    CHECK(dlg.m_nOK == 1);

    // Serving twice is serving once: one destruction ends it.
    AfxServeDialogKeys(dlg.GetSafeHwnd());
    dlg.DestroyWindow();
    CHECK(AfxGetDialogKeysHook() == nullptr);
}

TEST_CASE("a served child dialog: its keys come from the hook in a plain window, from the box's loop in a dialog box")
{
    CDialogTemplateBuilder t = ThreeEdits("", WS_CHILD | WS_VISIBLE | DS_CONTROL);

    SUBCASE("inside a plain host window")
    {
        PlainHost host;
        CKeysDlg child;
        REQUIRE(child.CreateIndirect(t.Get(), CWnd::FromHandle(host.hWnd)));
        AfxServeDialogKeys(child.GetSafeHwnd());
        SetForegroundWindow(host.hWnd);
        SetFocus(Item(child, IDC_FIRST));
        REQUIRE(PumpUntil([&] { return GetForegroundWindow() == host.hWnd; }));
        Press(VK_TAB);
        CHECK(PumpUntil([&] { return GetFocus() == Item(child, IDC_SECOND); }));
        child.DestroyWindow();
        CHECK(AfxGetDialogKeysHook() == nullptr);
    }

    SUBCASE("inside a dialog box whose own loop runs IsDialogMessage: one Tab moves once")
    {
        CDialogTemplateBuilder outer("box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 120);
        CKeysDlg box;
        REQUIRE(box.CreateIndirect(outer.Get(), nullptr));
        CKeysDlg child;
        REQUIRE(child.CreateIndirect(t.Get(), &box));
        AfxServeDialogKeys(child.GetSafeHwnd());
        SetForegroundWindow(box.GetSafeHwnd());
        SetFocus(Item(child, IDC_FIRST));
        REQUIRE(PumpUntil([&] { return GetForegroundWindow() == box.GetSafeHwnd(); }));
        Press(VK_TAB);
        DWORD start = GetTickCount();
        MSG msg;
        while (GetTickCount() - start < 500) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_NULL) continue;
                if (!IsDialogMessageA(box.GetSafeHwnd(), &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        CHECK(GetFocus() == Item(child, IDC_SECOND));
        child.DestroyWindow();
        box.DestroyWindow();
        CHECK(AfxGetDialogKeysHook() == nullptr);
    }
}
