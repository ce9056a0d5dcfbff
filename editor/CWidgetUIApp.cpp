/*
 * Runs the editor as one modal dialog between starting and ending OLE. InitEnvironment must
 * succeed before the dialog is built, since the dialog creates an automation component. The
 * dialog's end is the program's end, so InitInstance returns FALSE in every case and no main
 * message loop follows.
 */
#include "CWidgetUIApp.h"
#include "CAboutDlg.h"
#include "CWidgetUIDlg.h"
#include "EditorConstants.h"
#include "EditorHelpTopics.h"
#include "MessageBox.h"
#include "PathHelpers.h"
#include "RichEdit.h"
#include "../resources/EditorIds.h"
#include <ole2.h>

BEGIN_MESSAGE_MAP(CWidgetUIApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CWidgetUIApp::CWidgetUIApp() : CWinApp(nullptr) {}

CWidgetUIApp::~CWidgetUIApp() {}

BOOL CWidgetUIApp::EnterWorkingFolder(const CString& programFolder)
{
    CString folder = programFolder + "\\My Widget";
    // CreateDirectoryA makes just the last level, so the program folder itself must exist.
    if (!IsDirectory(folder) && !::CreateDirectoryA(folder, nullptr))
        return FALSE;
    return ::SetCurrentDirectoryA(folder);
}

BOOL CWidgetUIApp::InitEnvironment()
{
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    AfxInitCommonControls();
    AfxInitRichEdit();
    SetHelpTopicTable(&EditorHelpTopics());

    SetRegistryKey(KES_REGISTRY_KEY);
    SetProfileName(KES_PROFILE_NAME);

    char path[MAX_PATH * 2];
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof(path));
    // A result equal to the buffer size means the path was cut off; it is then treated as empty
    // instead of used in part.
    m_strProgramFolder = GetFolderPart(CString(path, n < sizeof(path) ? (int)n : 0));
    EnterWorkingFolder(m_strProgramFolder);
    return TRUE;
}

BOOL CWidgetUIApp::InitInstance()
{
    if (!InitEnvironment())
        return FALSE;
    {
        // The inner block destroys the dialog, and with it any component it still holds, before
        // OleUninitialize runs.
        CWidgetUIDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    // A start that could not embed the editor asked to quit with its code.
    MSG quit;
    if (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        m_msgCur = quit;
    ::OleUninitialize();
    return FALSE;
}

void CWidgetUIApp::WinHelp(DWORD_PTR, UINT)
{
    ShowHelpTopic(LookupHelpTopic(0));
}

void CWidgetUIApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}
