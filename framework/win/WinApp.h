// The application object: one per module (the program, or a library with
// its own), holding the module's instance, paths, title and registry
// profile. In a program WinMain runs InitInstance, Run and ExitInstance; in
// a library DllMain runs InitInstance at load and ExitInstance at unload.
#pragma once
#include "Wnd.h"
#include "AppGlobals.h"

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // NULL: the title is string 57344 (AFX_IDS_APP_TITLE) of the module,
    // else the module's file name without extension.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    // Texts owned by the object; change them through the setters.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;      // module file name without extension
    LPCTSTR m_pszRegistryKey = nullptr;  // NULL until SetRegistryKey
    LPCTSTR m_pszProfileName = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    // The exit code: the WM_QUIT code that ended Run, else 0.
    virtual int ExitInstance();
    // The message loop; returns ExitInstance().
    virtual int Run();
    // Idle time of Run; return TRUE for more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Help requests of the application (the default does nothing).
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    void SetAppName(LPCTSTR lpszAppName);
    // The profile becomes HKEY_CURRENT_USER\Software\<key>\<profile name>;
    // the profile name is set to the application title.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    void SetProfileName(LPCTSTR lpszProfileName);

    // Values of HKEY_CURRENT_USER\Software\<key>\<profile>\<section>:
    // integers as REG_DWORD, strings as REG_SZ; a missing value, or one of
    // another type, gives the default. Without a registry key nothing is
    // read or written.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A NULL entry deletes the section, a NULL value deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // Open keys (created when missing) that the caller closes; NULL on failure.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    // The module's full path, and its folder without a trailing backslash.
    CString GetModulePath() const { return m_strModulePath; }
    CString GetModuleFolder() const;

    // Standard help command handlers; they end in WinHelp.
    void OnHelp();
    void OnHelpIndex();
    void OnHelpFinder();
    void OnContextHelp();
    // ID_APP_EXIT: closes the main window.
    void OnAppExit();

    // Instance, module path and names; run by AfxWinInit and AfxDllMain,
    // and on first use when neither ran.
    void InitModuleState(HINSTANCE hInstance);
    BOOL m_bModuleStateReady = FALSE;

protected:
    MSG m_msgCur = {};
    DECLARE_MESSAGE_MAP()

private:
    HKEY OpenSectionKey(LPCTSTR lpszSection, BOOL bCreate, BOOL bWrite = FALSE);
    CString m_strAppName, m_strExeName, m_strRegistryKey, m_strProfileName, m_strModulePath;
    BOOL m_bAppNameGiven = FALSE;
};

// The module's application object, ready for use (NULL when there is none).
CWinApp* AfxGetApp();
// The application title (the module's file name when there is no object).
LPCTSTR AfxGetAppName();
CWnd* AfxGetMainWnd();

// Program start: records the instance and command line, prepares the
// application object and registers the common controls.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// WinMain's body: AfxWinInit, InitInstance, then Run or ExitInstance.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// DllMain's body: InitInstance at process attach (a FALSE result fails the
// load), ExitInstance at detach. The library's DllMain (DllEntry.cpp)
// calls it; a library with a DllMain of its own calls it from there.
BOOL AfxDllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);
