/*
 * Runs the life of an application object, from start-up through the message loop to the exit code,
 * and keeps its names and registry settings. The constructor registers the object in g_pApp;
 * AfxWinMain or AfxDllMain then fills in the module state before calling InitInstance, and
 * AfxGetApp does so on first use when neither has. The profile methods all reach the registry
 * through OpenSectionKey, which yields nothing until SetRegistryKey has been called. Run
 * alternates between messages and idle calls until WM_QUIT.
 */
#include "WinApp.h"
#include "AfxRes.h"
#include "WinInternal.h"
#include <exception>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

CWinApp* g_pApp = nullptr;

// The module this code is linked into (the library, in a library).
HINSTANCE OwnModule()
{
    HMODULE h = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&OwnModule, &h);
    return h;
}

CString ModulePath(HINSTANCE hInstance)
{
    char buf[1024];
    DWORD n = ::GetModuleFileNameA(hInstance, buf, sizeof buf);
    // A result as large as the buffer means the path was cut off; an empty path is returned rather
    // than a wrong one.
    if (n == 0 || n >= sizeof buf) return CString();
    return CString(buf, (int)n);
}

CString BaseNameWithoutExtension(const CString& path)
{
    // The search must respect double-byte characters, because a backslash byte can be the second
    // half of one. Without a backslash the search gives -1 and Mid starts at 0.
    CString name = path.Mid(path.ReverseFindMB('\\') + 1);
    int dot = name.ReverseFind('.');
    // "C:\Tools\app.v2.exe" gives "app.v2". A name whose only dot comes first, such as ".cfg", is
    // kept whole.
    return dot > 0 ? name.Left(dot) : name;
}

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName) {
        m_bAppNameGiven = TRUE;
        SetAppName(lpszAppName);
    }
    // The object registers itself before its module state exists; a later object takes its place.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this) g_pApp = nullptr;
}

void CWinApp::InitModuleState(HINSTANCE hInstance)
{
    if (!hInstance) {
        // Nobody ran our start-up: inside a library that is the library.
        hInstance = AfxGetInstanceHandle();
        HINSTANCE hOwn = OwnModule();
        // The instance handle still names the program although this code sits in another module,
        // so the handle is corrected for both the object and the global.
        if (hOwn && hInstance == ::GetModuleHandleA(nullptr) && hOwn != hInstance) {
            hInstance = hOwn;
            AfxSetInstanceHandle(hOwn);
        }
    }
    m_hInstance = hInstance;
    m_strModulePath = ModulePath(hInstance);
    m_strExeName = BaseNameWithoutExtension(m_strModulePath);
    m_pszExeName = m_strExeName;
    // Set before the title is loaded, so that a nested AfxGetApp call returns instead of starting
    // this again.
    m_bModuleStateReady = TRUE;
    if (!m_bAppNameGiven) {
        CString title;
        if (!title.LoadString(AFX_IDS_APP_TITLE) || title.IsEmpty()) title = m_strExeName;
        SetAppName(title);
    }
}

void CWinApp::SetAppName(LPCTSTR lpszAppName)
{
    m_strAppName = lpszAppName ? lpszAppName : "";
    // The public pointer refers to the string's own buffer, which the assignment may have moved,
    // so it is taken afresh. Pointers callers kept from before are no longer valid.
    m_pszAppName = m_strAppName;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // The profile name set below comes from the application title, which exists only after this
    // initialisation.
    if (!m_bModuleStateReady) InitModuleState(nullptr);
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey.IsEmpty() ? nullptr : (LPCTSTR)m_strRegistryKey;
    // This overwrites an earlier profile name, so a different one must be set after
    // SetRegistryKey.
    SetProfileName(m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

void CWinApp::SetProfileName(LPCTSTR lpszProfileName)
{
    m_strProfileName = lpszProfileName ? lpszProfileName : "";
    m_pszProfileName = m_strProfileName;
}

CString CWinApp::GetModuleFolder() const
{
    int slash = m_strModulePath.ReverseFindMB('\\');
    return slash >= 0 ? m_strModulePath.Left(slash) : CString();
}

HKEY CWinApp::OpenSectionKey(LPCTSTR lpszSection, BOOL bCreate, BOOL bWrite)
{
    if (!m_pszRegistryKey || !lpszSection) return nullptr;
    // With key "Key", profile "App" and section "View" the path is Software\Key\App\View. An empty
    // section stops at the profile's own key, and a null one has already failed.
    CString path = CString("Software\\") + m_strRegistryKey;
    if (!m_strProfileName.IsEmpty()) path += CString("\\") + m_strProfileName;
    if (*lpszSection) path += CString("\\") + lpszSection;
    HKEY hKey = nullptr;
    // Creating asks for read and write access whatever bWrite says; bWrite matters only when
    // opening an existing key. The caller closes the handle.
    LONG rc = bCreate ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr)
                      : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, bWrite ? KEY_READ | KEY_WRITE : KEY_READ, &hKey);
    return rc == ERROR_SUCCESS ? hKey : nullptr;
}

HKEY CWinApp::GetAppRegistryKey() { return OpenSectionKey("", TRUE); }

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) { return OpenSectionKey(lpszSection, TRUE); }

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY hKey = OpenSectionKey(lpszSection, FALSE);
    if (!hKey) return (UINT)nDefault;
    DWORD dwType = 0, dwValue = 0, dwSize = sizeof dwValue;
    LONG rc = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &dwType, (LPBYTE)&dwValue, &dwSize);
    ::RegCloseKey(hKey);
    if (rc == ERROR_SUCCESS && dwType == REG_DWORD && dwSize == sizeof dwValue) return (UINT)dwValue;
    return (UINT)nDefault;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString strDefault(lpszDefault);
    HKEY hKey = OpenSectionKey(lpszSection, FALSE);
    if (!hKey) return strDefault;
    DWORD dwType = 0, dwSize = 0;
    // The first query learns the type and size, the second reads the data. Should the value grow
    // in between, the second one fails and the default is returned.
    LONG rc = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &dwType, nullptr, &dwSize);
    CString value;
    if (rc == ERROR_SUCCESS && dwType == REG_SZ) {
        char* p = value.GetBuffer((int)dwSize + 1);
        DWORD dwGot = dwSize;
        rc = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &dwType, (LPBYTE)p, &dwGot);
        if (rc == ERROR_SUCCESS && dwType == REG_SZ) {
            if (dwGot > dwSize) dwGot = dwSize;
            // "abc" stored without a terminator has size 3, so p[3] ends it. With one the size is
            // 4 and p[4] is set; ReleaseBuffer then finds the length 3 in both cases.
            p[dwGot] = '\0'; // stored values need not be terminated
            value.ReleaseBuffer();
        } else {
            value.ReleaseBuffer(0);
        }
    }
    ::RegCloseKey(hKey);
    if (rc != ERROR_SUCCESS || dwType != REG_SZ) return strDefault;
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY hKey = OpenSectionKey(lpszSection, TRUE);
    if (!hKey) return FALSE;
    DWORD dwValue = (DWORD)nValue;
    LONG rc = ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof dwValue);
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (!lpszSection || !*lpszSection) return FALSE;
    if (!lpszEntry) {
        // Deleting opens the parent key without creating it, so a missing profile gives FALSE and
        // leaves no empty key behind. RegDeleteKey also refuses a section that has subkeys.
        HKEY hApp = OpenSectionKey("", FALSE, TRUE);
        if (!hApp) return FALSE;
        LONG rc = ::RegDeleteKeyA(hApp, lpszSection);
        ::RegCloseKey(hApp);
        return rc == ERROR_SUCCESS;
    }
    if (!lpszValue) {
        HKEY hKey = OpenSectionKey(lpszSection, FALSE, TRUE);
        if (!hKey) return FALSE;
        LONG rc = ::RegDeleteValueA(hKey, lpszEntry);
        ::RegCloseKey(hKey);
        return rc == ERROR_SUCCESS;
    }
    HKEY hKey = OpenSectionKey(lpszSection, TRUE);
    if (!hKey) return FALSE;
    // The size of a REG_SZ value includes the terminator, hence the 1.
    LONG rc = ::RegSetValueExA(hKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)lstrlenA(lpszValue) + 1);
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS;
}

int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

BOOL CWinApp::OnIdle(LONG)
{
    // Further up the stack a window procedure may still use a temporary wrapper, so they are freed
    // only when none is running.
    if (!AfxInsideWndProc()) AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg); }

int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            // The count runs 0, 1, 2 for as long as OnIdle returns TRUE and no message waits.
            // After FALSE, the loop blocks in GetMessage.
            if (!OnIdle(lIdleCount++)) bIdle = FALSE;
        }
        do {
            BOOL r = ::GetMessageA(&m_msgCur, nullptr, 0, 0);
            if (r == 0 || r == -1) return ExitInstance();
            if (!PreTranslateMessage(&m_msgCur)) {
                ::TranslateMessage(&m_msgCur);
                ::DispatchMessageA(&m_msgCur);
            }
            // Only a message that counts as activity starts a new idle period; otherwise a
            // blinking caret would keep idle work going.
            if (AfxIsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

void CWinApp::OnHelp() { WinHelp(0, HELP_CONTEXT); }
void CWinApp::OnHelpIndex() { WinHelp(0, HELP_INDEX); }
void CWinApp::OnHelpFinder() { WinHelp(0, HELP_FINDER); }
void CWinApp::OnContextHelp() { WinHelp(0, HELP_CONTEXT); }

void CWinApp::OnAppExit()
{
    // WM_CLOSE is sent, not forced, so the window may refuse. Run itself goes on until WM_QUIT
    // arrives.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp* AfxGetApp()
{
    if (g_pApp && !g_pApp->m_bModuleStateReady) g_pApp->InitModuleState(nullptr);
    return g_pApp;
}

LPCTSTR AfxGetAppName()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp) return pApp->m_pszAppName;
    static CString name;
    if (name.IsEmpty()) name = BaseNameWithoutExtension(ModulePath(AfxGetInstanceHandle()));
    return name;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pMainWnd : nullptr;
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    if (hInstance) AfxSetInstanceHandle(hInstance);
    // Read directly, because AfxGetApp would initialise the object with a guessed instance before
    // the real one is passed below.
    CWinApp* pApp = g_pApp;
    if (pApp) {
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->InitModuleState(hInstance);
    }
    AfxInitCommonControls();
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = g_pApp;
    if (!pApp || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
    try {
        if (!pApp->InitInstance()) {
            // InitInstance may have created the main window before it gave up; the loop will not
            // run, so the window is destroyed here.
            if (pApp->m_pMainWnd && pApp->m_pMainWnd->GetSafeHwnd()) pApp->m_pMainWnd->DestroyWindow();
            return pApp->ExitInstance();
        }
        return pApp->Run();
    } catch (CException* e) {
        AfxReportException(e);
    } catch (const std::exception& e) {
        AfxReportStdException(e.what());
    }
    return -1;
}

BOOL AfxDllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    CWinApp* pApp = g_pApp;
    if (dwReason == DLL_PROCESS_ATTACH) {
        AfxSetInstanceHandle(hInstance);
        AfxSetResourceHandle(hInstance);
        if (!pApp) return TRUE;
        pApp->InitModuleState(hInstance);
        try {
            return pApp->InitInstance();
        } catch (CException* e) {
            // The loader lock is held here, so the exception is dropped without a message box, and
            // the load fails through the FALSE below.
            e->Delete();
        } catch (...) {
        }
        return FALSE;
    }
    // When InitInstance makes a LoadLibrary call fail, Windows still sends this detach, so
    // ExitInstance must cope with a start that was not completed.
    if (dwReason == DLL_PROCESS_DETACH && pApp) {
        try {
            pApp->ExitInstance();
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    return TRUE;
}
