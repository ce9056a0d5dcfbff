// A library with an application object of its own, as the component is:
// its InitInstance runs at load and its ExitInstance at unload.
#include "WinApp.h"

#include <cstdio>

namespace {

class CLibraryApp : public CWinApp {
public:
    CLibraryApp() : CWinApp("Test Library") {}
    int inits = 0;
    BOOL InitInstance() override
    {
        ++inits;
        SetRegistryKey("KesFrameworkLibraryTest");
        WriteProfileInt("Library", "Loaded", inits);
        return TRUE;
    }
    int ExitInstance() override
    {
        WriteProfileInt("Library", "Unloaded", 1);
        return CWinApp::ExitInstance();
    }
};

CLibraryApp theApp;

} // namespace

// What the library's application object knows, as text.
extern "C" __declspec(dllexport) void TestLibraryState(char* out, int size)
{
    CWinApp* app = AfxGetApp();
    snprintf(out, (size_t)size, "inits=%d|same=%d|instance=%p|path=%s|folder=%s|title=%s|profile=%s",
             theApp.inits, app == &theApp, (void*)app->m_hInstance, app->GetModulePath().GetString(),
             app->GetModuleFolder().GetString(), AfxGetAppName(), app->m_pszProfileName);
}
