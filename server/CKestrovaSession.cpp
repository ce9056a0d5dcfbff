// Editing sessions, the preview page and the preview members of CKestrova.
//
// The tree editor and the Preview window are not part of this build yet:
// the members that need them fail with a dispatch exception, and the
// Preview window counts as never created, which is a state the members
// handle anyway. Each place that changes when they arrive is marked below.
#include "CKestrova.h"
#include "AutomationObject.h"
#include "File.h"
#include "LibraryFolder.h"
#include "PathHelpers.h"
#include "WindowHelpers.h"
#include "ServerResource.h"

static const char kEditorMissing[] = "The menu editor is not available.";

// ---------------------------------------------------------- Preview window
// One per loaded library; none exists until the first embedded session
// makes it. Without the window class there is never one.
static BOOL PreviewWindowExists() { return FALSE; }
static BOOL PreviewWindowVisible() { return FALSE; }

// ---------------------------------------------------------------- sessions

BOOL CKestrova::Config()
{
    AfxThrowOleDispatchException(kEditorMissing);
}

long CKestrova::ConfigModeless(long)
{
    AfxThrowOleDispatchException(kEditorMissing);
}

long CKestrova::EndConfigModeless()
{
    // No editor can exist yet (ConfigModeless never makes one), and there
    // is no Preview window whose state would go to the profile.
    RemoveTmpFolder();
    return 0;
}

void CKestrova::UpdateCmdUI()
{
    // Only an embedded editor has buttons to update.
}

void CKestrova::EndSessionOnDestroy()
{
    // Nothing to end while there is no editor and no Preview window.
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

void CKestrova::RefreshPreview(int)
{
    // Nothing to show in while there is no visible Preview window.
    if (!PreviewWindowExists() || !PreviewWindowVisible())
        return;
}

// ----------------------------------------------------- Modified, ShowPreview

int CKestrova::GetModified() const
{
    return m_document.m_bModified;
}

void CKestrova::SetModified(int value)
{
    m_document.m_bModified = value;
    // A visible, auto-refreshing Preview window follows every edit; there is
    // none yet.
}

void CKestrova::SetShowPreview(int value)
{
    // Showing, hiding and the refresh of a window coming back from hidden
    // apply to the Preview window only; the value is kept in any case.
    m_nShowPreview = value;
}
