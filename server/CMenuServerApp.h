// The component library's application object: start-up and shut-down of
// the library inside a host, its registry profile and its folder.
#pragma once
#include "WinApp.h"

class CMenuServerApp : public CWinApp {
public:
    CMenuServerApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Every help request that reaches the application opens the index page.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // Folder of the library's own file, without a trailing backslash.
    const CString& GetLibraryFolder() const { return m_strLibraryFolder; }

    CString m_strLibraryFolder;

    DECLARE_MESSAGE_MAP()
};

extern CMenuServerApp theApp;
