// The application object's life in a program (AfxWinMain: InitInstance,
// Run with idle time, ExitInstance) and in a library (DllMain).
#include <doctest/doctest.h>

#include "WinApp.h"

#include <shlwapi.h>

#include <string>

namespace {

// Drives AfxWinMain and a loaded DLL, then checks what their application objects recorded.
// CProgramApp counts the calls it gets and posts the quit message from its own first idle call, so
// a case that enters the loop also leaves it. The library case gets the DLL's state from an
// exported function as name=value text, which Field cuts apart, and reads what the DLL wrote to
// the registry through ReadDword.
class CProgramApp : public CWinApp {
public:
    CProgramApp() : CWinApp("Program") {}
    BOOL initResult = TRUE;
    int inits = 0, exits = 0, idles = 0;
    int quitCode = 7;
    BOOL InitInstance() override
    {
        ++inits;
        return initResult;
    }
    BOOL OnIdle(LONG lCount) override
    {
        // The loop is running: end it from its first idle time.
        if (++idles == 1) PostQuitMessage(quitCode);
        CWinApp::OnIdle(lCount);
        return FALSE;
    }
    int ExitInstance() override
    {
        ++exits;
        return CWinApp::ExitInstance();
    }
};

// A missing key, a missing value and a value of another type all give 0. The cases expect 1, so
// none of these can pass for a written value.
DWORD ReadDword(const char* key, const char* name)
{
    DWORD value = 0, size = sizeof value, type = 0;
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return 0;
    RegQueryValueExA(h, name, nullptr, &type, (BYTE*)&value, &size);
    RegCloseKey(h);
    return type == REG_DWORD ? value : 0;
}

// Takes the text between "name=" and the next bar. In "inits=1|same=1" the name same is found at 8
// and its value starts at 13. No bar follows there, so the length comes out huge and substr stops
// at the end of the text.
std::string Field(const std::string& state, const std::string& name)
{
    size_t at = state.find(name + "=");
    if (at == std::string::npos) return "(missing)";
    at += name.size() + 1;
    return state.substr(at, state.find('|', at) - at);
}

} // namespace

TEST_CASE("AfxWinMain runs InitInstance, the message loop with idle time, and returns ExitInstance's code")
{
    CProgramApp app;
    char cmdLine[] = "ignored arguments";
    CHECK(AfxWinMain(GetModuleHandleA(nullptr), nullptr, cmdLine, SW_SHOW) == 7);
    CHECK(app.inits == 1);
    CHECK(app.idles >= 1);
    CHECK(app.exits == 1);
    CHECK(std::string(app.m_lpCmdLine) == "ignored arguments");
    CHECK(app.m_hInstance == GetModuleHandleA(nullptr));
}

TEST_CASE("a program whose InitInstance answers FALSE ends without a message loop")
{
    CProgramApp app;
    app.initResult = FALSE;
    PostMessageA(nullptr, WM_APP, 0, 0); // a loop would remove it
    CHECK(AfxWinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW) == 0);
    CHECK(app.exits == 1);
    CHECK(app.idles == 0);
    MSG msg;
    // PM_REMOVE also takes the marker out of the thread's queue, so it can't reach the loop of a
    // later case.
    CHECK(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
}

TEST_CASE("a library's application object starts at load and ends at unload")
{
    // A value left by an earlier run that stopped before its cleanup would satisfy the checks
    // below.
    SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\KesFrameworkLibraryTest");
    CWinApp programApp("Host Program");
    HMODULE lib = LoadLibraryA("framework_testlib.dll");
    REQUIRE(lib);
    auto state = (void (*)(char*, int))(void*)GetProcAddress(lib, "TestLibraryState");
    REQUIRE((void*)state != nullptr);
    char buf[2048] = {};
    state(buf, sizeof buf);
    std::string s = buf;
    INFO(s);
    char libPath[MAX_PATH] = {};
    GetModuleFileNameA(lib, libPath, sizeof libPath);
    std::string path = libPath;
    CHECK(Field(s, "inits") == "1");
    CHECK(Field(s, "same") == "1"); // the library's own object, not the program's
    char instance[32];
    snprintf(instance, sizeof instance, "%p", (void*)lib);
    CHECK(Field(s, "instance") == instance);
    CHECK(Field(s, "path") == path);
    CHECK(Field(s, "folder") == path.substr(0, path.rfind('\\')));
    CHECK(Field(s, "title") == "Test Library");
    CHECK(Field(s, "profile") == "Test Library");
    CHECK(ReadDword("Software\\KesFrameworkLibraryTest\\Test Library\\Library", "Loaded") == 1u);
    // The program's own object is untouched.
    CHECK(AfxGetApp() == &programApp);
    CHECK(std::string(AfxGetAppName()) == "Host Program");

    CHECK(FreeLibrary(lib));
    // Read only after FreeLibrary, because the library's ExitInstance writes this value while the
    // DLL unloads.
    CHECK(ReadDword("Software\\KesFrameworkLibraryTest\\Test Library\\Library", "Unloaded") == 1u);
    SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\KesFrameworkLibraryTest");
}
