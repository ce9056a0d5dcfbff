// The library's windows under a host of their own kind: keys pressed for
// real through a host's plain message loop (no IsDialogMessage of its own),
// and the library's life while its Preview window outlives the object that
// made it (DllCanUnloadNow, CoFreeUnusedLibraries, a host's CoUninitialize).
#include <doctest/doctest.h>
#include "EditorTestSupport.h"
#include <string>

using namespace editortest;

namespace {

struct Library : CRegisteredLibrary {
    Library() : CRegisteredLibrary("Kestrova Preview Host Tests Library") {}
};

Library& Lib()
{
    static Library lib;
    return lib;
}

const char kPreviewKey[] = "Software\\Marlowick\\Verdale Kestrova\\Preview";
const char kPlacementKey[] = "Software\\Marlowick\\Verdale Kestrova\\Windows\\Preview";

void SetValue(const char* key, const char* name, DWORD value)
{
    HKEY h;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) == ERROR_SUCCESS);
    RegSetValueExA(h, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    RegCloseKey(h);
}

DWORD Value(const char* key, const char* name)
{
    DWORD value = 0xDEAD, size = sizeof value;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) == ERROR_SUCCESS) {
        RegQueryValueExA(h, name, nullptr, nullptr, (BYTE*)&value, &size);
        RegCloseKey(h);
    }
    return value;
}

HWND PreviewWindow() { return FindWindowA("#32770", "Preview"); }
int Loads(HWND preview) { return (int)(INT_PTR)GetPropA(preview, "Kestrova.PreviewLoads"); }

CString OneMenuWidget(const CString& folder)
{
    CAppletParameters doc;
    CKestrovaBody* menu = AddMenu(doc, "first");
    AddItem(menu, "Home");
    AddItem(menu, "News");
    return WriteWidget(doc, folder + "\\widget.wgf");
}

void Press(BYTE key)
{
    keybd_event(key, (BYTE)MapVirtualKeyA(key, 0), 0, 0);
    keybd_event(key, (BYTE)MapVirtualKeyA(key, 0), KEYEVENTF_KEYUP, 0);
}

void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

BOOL Foreground(HWND hWnd)
{
    SetForegroundWindow(hWnd);
    return PumpUntil([&] { return GetForegroundWindow() == hWnd; });
}

} // namespace

TEST_CASE("real Enter, Esc and Tab through a host's plain loop: the Preview window refreshes, the editor tabs")
{
    CString folder = TestFolder("preview host keys");
    SetValue(kPreviewKey, "Show Preview", 1);
    SetValue(kPreviewKey, "Auto Refresh", 0);
    EditorWidget w(Lib());
    REQUIRE(w.Read(OneMenuWidget(folder)));
    CHostWindow host;
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    ShowWindow(editor, SW_SHOW);
    HWND preview = PreviewWindow();
    REQUIRE(preview != nullptr);
    REQUIRE(IsWindowVisible(preview));

    REQUIRE(Foreground(preview));
    int loads = Loads(preview);
    Press(VK_RETURN);
    CHECK(PumpUntil([&] { return Loads(preview) == loads + 1; }));
    // Esc does nothing: the window stays, nothing is loaded.
    Press(VK_ESCAPE);
    PumpFor(300);
    CHECK(IsWindowVisible(preview));
    CHECK(Loads(preview) == loads + 1);
    // Tab keeps the focus inside the window and loads nothing.
    Press(VK_TAB);
    PumpFor(300);
    HWND focus = GetFocus();
    CHECK((focus == preview || IsChild(preview, focus)));
    CHECK(Loads(preview) == loads + 1);
    Press(VK_RETURN);
    CHECK(PumpUntil([&] { return Loads(preview) == loads + 2; }));

    // The embedded editor in a plain host window: Tab leaves the tree for
    // the next tab stop of the editor, Shift+Tab comes back.
    REQUIRE(Foreground(host.m_hWnd));
    HWND tree = GetDlgItem(editor, IDC_TREE);
    SetFocus(tree);
    REQUIRE(GetFocus() == tree);
    Press(VK_TAB);
    CHECK(PumpUntil([&] { return GetFocus() != tree && IsChild(editor, GetFocus()); }));
    keybd_event(VK_SHIFT, (BYTE)MapVirtualKeyA(VK_SHIFT, 0), 0, 0);
    Press(VK_TAB);
    keybd_event(VK_SHIFT, (BYTE)MapVirtualKeyA(VK_SHIFT, 0), KEYEVENTF_KEYUP, 0);
    CHECK(PumpUntil([&] { return GetFocus() == tree; }));

    w.End();
    DestroyWindow(host.m_hWnd);
    CHECK_FALSE(IsWindow(preview));
}

TEST_CASE("the library stays while its Preview window outlives the object: DllCanUnloadNow answers no")
{
    CString folder = TestFolder("preview host unload");
    SetValue(kPreviewKey, "Show Preview", 1);
    CHostWindow host;
    {
        EditorWidget w(Lib());
        REQUIRE(w.Read(OneMenuWidget(folder)));
        REQUIRE(w.Embed(host) != nullptr);
        w.End();
    }
    HWND preview = PreviewWindow();
    REQUIRE(preview != nullptr);
    HMODULE library = (HMODULE)GetWindowLongPtrA(preview, GWLP_HINSTANCE);
    char path[MAX_PATH] = {};
    REQUIRE(GetModuleFileNameA(library, path, sizeof path) > 0);
    ServerEntry canUnload = EntryPoint(library, "DllCanUnloadNow");
    CHECK(canUnload() == S_FALSE);
    CoFreeUnusedLibraries();
    CHECK(GetModuleHandleA(path) == library);
    // The unbound window still runs its code.
    SendMessageA(preview, WM_COMMAND, IDOK, 0);
    SendMessageA(preview, WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 300));
    CHECK(IsWindow(preview));

    // The window goes with its owner; then nothing keeps the library.
    DestroyWindow(host.m_hWnd);
    CHECK_FALSE(IsWindow(preview));
    CHECK(canUnload() == S_OK);
}

// Runs only when the test below starts this program again: a host that
// ends COM (which frees every library) while the Preview window lives, then
// moves the window and destroys its own.
TEST_CASE("forced unload peer")
{
    char file[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("KES_UNLOAD_PEER_FILE", file, sizeof file)) return;
    REQUIRE(SUCCEEDED(CoInitialize(nullptr)));
    CHostWindow host;
    HWND preview = nullptr;
    {
        COleDispatchDriver d;
        REQUIRE(d.CreateDispatch(kProgID));
        REQUIRE(d.InvokeMethod("ReadConfigFile", {COleVariant(file)}).boolVal != 0);
        REQUIRE(d.InvokeMethod("ConfigModeless", {COleVariant(host.Handle())}).lVal != 0);
        preview = PreviewWindow();
        REQUIRE(preview != nullptr);
        d.InvokeMethod("EndConfigModeless");
    }
    CoUninitialize();
    // Its code is still there, and so is the window.
    REQUIRE(IsWindow(preview));
    SendMessageA(preview, WM_COMMAND, IDOK, 0);
    SetWindowPos(preview, nullptr, 123, 77, 240, 320, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    DestroyWindow(host.m_hWnd);
    REQUIRE_FALSE(IsWindow(preview));
}

TEST_CASE("a host's CoUninitialize leaves the Preview window working; it is torn down with its owner")
{
    CString folder = TestFolder("preview host forced");
    CString widget = OneMenuWidget(folder);
    Lib();
    SetValue(kPreviewKey, "Show Preview", 1);
    SetValue(kPlacementKey, "Left", 0);
    SetEnvironmentVariableA("KES_UNLOAD_PEER_FILE", widget);
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    int code = RunAndWait(CString("\"") + exe + "\" -tc=\"forced unload peer\"");
    SetEnvironmentVariableA("KES_UNLOAD_PEER_FILE", nullptr);
    CHECK(code == 0);
    // The window stored its place as it went, outside the library's exit.
    CHECK(Value(kPlacementKey, "Left") == 123u);
    CHECK(Value(kPlacementKey, "Top") == 77u);
}
