// Editing sessions, the preview page and the preview members of CKestrova.
#include "CKestrova.h"
#include "AutomationObject.h"
#include "CDlgConfig.h"
#include "CDlgPreview.h"
#include "File.h"
#include "LibraryFolder.h"
#include "PathHelpers.h"
#include "ServerResource.h"
#include "TmpFolderUse.h"
#include "WinApp.h"
#include "WindowHelpers.h"

namespace {

const char kSection[] = "Preview";
const char kShowPreview[] = "Show Preview";

// The Preview window when its window is there (a window destroyed with its
// host's leaves the object behind).
CDlgPreview* LivePreview()
{
    CDlgPreview* pPreview = GetPreviewWindow();
    return pPreview && pPreview->m_hWnd && ::IsWindow(pPreview->m_hWnd) ? pPreview : nullptr;
}

BOOL PreviewVisible()
{
    CDlgPreview* pPreview = LivePreview();
    return pPreview && pPreview->IsWindowVisible();
}

CString TmpFolder() { return GetLibraryFolder() + "\\tmp"; }

} // namespace

// Every session holds the tmp folder's named object while it runs; its end
// empties the folder only when no one else holds it, so that it never
// deletes the pages another session shows.
void CKestrova::BeginTmpFolderUse()
{
    if (!m_hTmpFolderUse) m_hTmpFolderUse = HoldTmpFolderUse(TmpFolder());
}

void CKestrova::EndTmpFolderUse()
{
    if (m_hTmpFolderUse) {
        ::CloseHandle((HANDLE)m_hTmpFolderUse);
        m_hTmpFolderUse = nullptr;
    }
}

void CKestrova::EndSessionTmpFolder()
{
    EndTmpFolderUse();
    if (!IsTmpFolderInUse(TmpFolder())) RemoveTmpFolder();
}

// ---------------------------------------------------------------- sessions

BOOL CKestrova::Config()
{
    // One session per object: a second one would fight over the editor
    // and the backup.
    if (m_pEditor || m_bModalSession) return FALSE;
    CAppletParameters backup;
    backup.Copy(&m_document);
    BeginTmpFolderUse();
    m_pEditor = new CDlgConfig(nullptr);
    m_pEditor->m_pOwner = this;
    m_bModalSession = 1;
    INT_PTR nResult = -1;
    try {
        nResult = m_pEditor->DoModal();
    } catch (...) {
        nResult = -1;
    }
    m_bModalSession = 0;
    delete m_pEditor;
    m_pEditor = nullptr;
    BOOL bOK = nResult == IDOK;
    if (bOK) {
        m_bResourcesCollected = 0;
    } else {
        m_document.Copy(&backup);
        // They pointed into the document that was replaced.
        m_pCurrentMenu = nullptr;
        m_pCurrentItem = nullptr;
    }
    EndSessionTmpFolder();
    return bOK;
}

long CKestrova::ConfigModeless(long parentWindow)
{
    if (m_bModalSession) return 0;
    HWND hParent = (HWND)(LONG_PTR)parentWindow;
    CWnd* pParent = CWnd::FromHandle(hParent);
    // A second call while the first session runs ends the first editor;
    // the session goes on with the new one.
    if (m_pEditor) {
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    BeginTmpFolderUse();
    m_pEditor = new CDlgConfig(nullptr);
    m_pEditor->m_pOwner = this;
    m_pEditor->CreateChild(pParent);

    CDlgPreview* pPreview = GetPreviewWindow();
    if (pPreview && !LivePreview()) {
        // Its window went with an earlier host window: made again.
        SetPreviewWindow(nullptr);
        delete pPreview;
        pPreview = nullptr;
    }
    if (!pPreview) {
        pPreview = new CDlgPreview(nullptr);
        if (pPreview->CreatePreview(pParent)) {
            SetPreviewWindow(pPreview);
        } else {
            delete pPreview;
            pPreview = nullptr;
        }
    }
    if (pPreview) {
        pPreview->m_pOwner = this;
        CWinApp* pApp = AfxGetApp();
        m_nShowPreview = pApp ? (int)pApp->GetProfileInt(kSection, kShowPreview, 1) : 1;
        SetShowPreview(m_nShowPreview);
    }
    return (long)(LONG_PTR)m_pEditor->GetSafeHwnd();
}

long CKestrova::EndConfigModeless()
{
    // The modal loop of Config runs on its editor (a host's timer or event
    // inside it): that session ends only with the dialog.
    if (m_bModalSession) return 0;
    BOOL bHadSession = m_pEditor != nullptr;
    if (m_pEditor) {
        delete m_pEditor; // its window with it
        m_pEditor = nullptr;
    }
    CDlgPreview* pPreview = GetPreviewWindow();
    if (pPreview && (bHadSession || pPreview->m_pOwner == this)) {
        CWinApp* pApp = AfxGetApp();
        if (pApp) pApp->WriteProfileInt(kSection, kShowPreview, m_nShowPreview);
        if (pPreview->m_pOwner == this) pPreview->m_pOwner = nullptr;
    }
    EndSessionTmpFolder();
    return 0;
}

void CKestrova::UpdateCmdUI()
{
    if (m_pEditor) m_pEditor->UpdateCmdUI();
}

void CKestrova::EndSessionOnDestroy()
{
    // The hosts end their sessions first; an object released without it
    // takes its editor along and leaves the Preview window unbound.
    if (m_pEditor && !m_bModalSession) {
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    CDlgPreview* pPreview = GetPreviewWindow();
    if (pPreview && pPreview->m_pOwner == this) pPreview->m_pOwner = nullptr;
    EndTmpFolderUse();
}

// Every file the pattern finds goes to the system's deletion (folders and
// "." ".." fail there and stay); then the folder itself, which stays while
// anything is left in it.
void CKestrova::RemoveTmpFolder()
{
    CString folder = GetLibraryFolder() + "\\tmp";
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(folder + "\\*.*", &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileA(folder + "\\" + found.cFileName);
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    RemoveDirectoryA(folder);
}

// ------------------------------------------------------------- preview page

CString CKestrova::PreparePreviewFile()
{
    CString folder = GetLibraryFolder() + "\\tmp";
    if (!IsDirectory(folder) && !CreateDirectoryA(folder, nullptr)) {
        FormatMessageBox(MB_ICONSTOP | MB_OK, IDS_ACCESS_DIR_FAILED, (const char*)folder);
        return folder;
    }
    m_document.CopySupportFiles(folder + "\\", 1);

    CString page = folder + "\\Preview.htm";
    // The page refers to the copies beside it: bare file names.
    CString savedPreviewPath = m_configFile.GetPreviewPath();
    m_configFile.SetPreviewPath("");
    BOOL written = FALSE;
    try {
        CString text = "<HTML>\r\n<HEAD>\r\n<TITLE>Preview</TITLE>\r\n</HEAD>\r\n";
        text += "<BODY TOPMARGIN=\"5\" LEFTMARGIN=\"5\">\r\n";
        text += m_document.GetAppletHTML(&m_configFile, 0);
        text += "\r\n</BODY>\r\n";
        text += "</HTML>";
        CFile file;
        if (file.Open(page, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            try {
                file.Write(text.GetString(), (UINT)text.GetLength());
                file.Close();
                written = TRUE;
            } catch (CException* e) {
                e->Delete();
                file.Abort();
                // No page cut short stays behind.
                DeleteFileA(page);
            }
        }
    } catch (...) {
        m_configFile.SetPreviewPath(savedPreviewPath);
        throw;
    }
    m_configFile.SetPreviewPath(savedPreviewPath);
    if (!written) {
        CString text;
        text.Format("Cannot write the preview page \"%s\".", (const char*)page);
        AfxThrowOleDispatchException(text);
    }
    return page;
}

void CKestrova::RefreshPreview(int force)
{
    if (!PreviewVisible()) return;
    CString path = m_pEditor && m_pEditor->m_hWnd ? m_pEditor->MakePreviewFile() : PreparePreviewFile();
    // The page may have been made in a nested message loop that took the
    // window away.
    CDlgPreview* pPreview = LivePreview();
    if (pPreview && !path.IsEmpty()) pPreview->NavigateFile(path, force);
}

void CKestrova::RefreshPreviewQuietly(int force)
{
    // Requests of the component's own windows: a page that cannot be
    // written is abandoned, not reported.
    try {
        RefreshPreview(force);
    } catch (CException* e) {
        e->Delete();
    }
}

// ----------------------------------------------------- Modified, ShowPreview

int CKestrova::GetModified() const
{
    return m_document.m_bModified;
}

void CKestrova::SetModified(int value)
{
    m_document.m_bModified = value;
    CDlgPreview* pPreview = LivePreview();
    if (value && pPreview && pPreview->IsWindowVisible() && pPreview->IsAutoRefresh()) RefreshPreviewQuietly(0);
}

void CKestrova::SetShowPreview(int value)
{
    int nOld = m_nShowPreview;
    if (CDlgPreview* pPreview = LivePreview()) {
        pPreview->ShowWindow(value);
        // A window back from hidden shows the current widget at once.
        if (value && nOld == 0) RefreshPreviewQuietly(1);
    }
    m_nShowPreview = value;
}
