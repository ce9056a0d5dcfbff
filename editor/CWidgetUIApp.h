// The editor program's application object: OLE, the profile, the working
// folder "My Widget" and the main window's modal run.
#pragma once
#include "WinApp.h"

class CWidgetUIApp : public CWinApp {
public:
    CWidgetUIApp();
    ~CWidgetUIApp() override;

    BOOL InitInstance() override;
    // The help page of id 0 ("index.htm").
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void OnAppAbout();

    // The running program's folder, no trailing backslash.
    CString m_strProgramFolder;

    // Start-up up to the main window: OLE and the controls, the profile, the
    // program folder and the working folder. FALSE (after the message) when
    // OLE cannot be started.
    BOOL InitEnvironment();
    // Makes "<folder>\My Widget" (created when missing) the current folder;
    // FALSE leaves the current folder as it was.
    static BOOL EnterWorkingFolder(const CString& programFolder);

protected:
    DECLARE_MESSAGE_MAP()
};
