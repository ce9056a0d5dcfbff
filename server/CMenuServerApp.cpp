#include "CMenuServerApp.h"
#include "AfxRes.h"
#include "ClassFactory.h"
#include "HelpTopics.h"
#include "CDlgCopySupportFiles.h"
#include "CDlgPreview.h"
#include "LibraryFolder.h"
#include "PathHelpers.h"

CMenuServerApp theApp;

BEGIN_MESSAGE_MAP(CMenuServerApp, CWinApp)
    ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpFinder)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

CMenuServerApp::CMenuServerApp() {}

BOOL CMenuServerApp::InitInstance()
{
    // Inside a library nothing is registered with the system; hosts reach
    // the factories through DllGetClassObject.
    COleObjectFactory::RegisterAll();
    // Control hosting (the Preview window's browser) starts on first use.
    SetRegistryKey("Marlowick");
    SetProfileName("Verdale Kestrova");
    m_strLibraryFolder = GetFolderPart(GetModulePath());
    SetLibraryFolder(m_strLibraryFolder);
    InstallCopySupportFilesDialog();
    return TRUE;
}

int CMenuServerApp::ExitInstance()
{
    // Runs inside DllMain: the Preview window's teardown (its placement and
    // Auto Refresh stored) happened with its owner window, outside it.
    ReleasePreviewWindow();
    COleObjectFactory::RevokeAll();
    return CWinApp::ExitInstance();
}

void CMenuServerApp::WinHelp(DWORD_PTR, UINT)
{
    ShowHelpTopic(LookupHelpTopic(0));
}
