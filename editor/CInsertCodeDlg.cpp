/*
 * Runs a dialog that edits one HTML file chosen by the user. OnInitDialog calls OpenFile, which
 * reads the file through m_file into m_fileView; edits then reach SetModified, which drives the
 * caption and both save buttons. SaveFile pulls the text back out of the control and hands it to
 * m_file, which keeps the page open between saves. OnDestroy lets go of the page.
 */
#include "CInsertCodeDlg.h"
#include "CPlinket.h"
#include "DataExchange.h"
#include "EditorConstants.h"
#include "LastError.h"
#include "MessageBox.h"
#include "PathHelpers.h"
#include "WinApp.h"
#include "WindowHelpers.h"
#include "../resources/EditorIds.h"
#include <commdlg.h>

BEGIN_MESSAGE_MAP(CInsertCodeDlg, CDialogHelp)
    ON_BN_CLICKED(IDC_INSERT, OnInsert)
    ON_BN_CLICKED(IDC_SAVE, OnSave)
    ON_BN_CLICKED(IDC_SAVE_CLOSE, OnSaveClose)
    ON_EN_CHANGE(IDC_FILE_TEXT, OnChangeFileText)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CInsertCodeDlg::CInsertCodeDlg(CWnd* pParent) : CDialogHelp(IDD_INSERT_CODE, pParent) {}

CInsertCodeDlg::~CInsertCodeDlg() {}

void CInsertCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILE_TEXT, m_fileView);
    // Runs only when filling the controls, and ahead of DDX_Text: the rich edit's small default
    // limit would otherwise stop typing or pasting in a long page.
    if (!pDX->m_bSaveAndValidate)
        m_fileView.LimitText(0x7FFFFFF0);
    DDX_Text(pDX, IDC_FILE_TEXT, m_strFileText);
    DDX_Check(pDX, IDC_COPY_SUPPORT, m_bCopySupportFiles);
}

BOOL CInsertCodeDlg::OnInitDialog()
{
    CDialogHelp::OnInitDialog();
    ShowWindow(SW_SHOW);
    UpdateWindow();
    if (!OpenFile()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Must come before the first SetModified, which builds the title from this caption.
    GetWindowText(m_strBaseCaption);
    SetModified(FALSE);
    // A rich edit reports changes only with ENM_CHANGE set. Adding it after the page is loaded
    // keeps the loading from counting as an edit.
    m_fileView.SetEventMask(m_fileView.SendMessage(EM_GETEVENTMASK) | ENM_CHANGE);
    // Nothing selected, the caret at the start: Insert must not take the
    // page's text away. The focus is placed here, not by the dialog
    // manager, which would select all of it.
    m_fileView.SetFocus();
    CHARRANGE start = {0, 0};
    m_fileView.SendMessage(EM_EXSETSEL, 0, (LPARAM)&start);
    m_fileView.SendMessage(EM_SCROLLCARET);
    return FALSE;
}

BOOL CInsertCodeDlg::OpenFile()
{
    char path[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = "HTML Files (*.htm, *.html) \0 *.htm;*.html\0All Files (*.*)\0*.*\0\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    if (!::GetOpenFileNameA(&ofn))
        return FALSE;

    CString text;
    DWORD code = 0;
    if (!m_file.Open(path, text, code)) {
        AfxMessageBox(GetFileErrorText(path, code), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The page is released before the message, so it is not held while the user reads.
    if (!m_file.IsWhole()) {
        m_file.Close();
        FormatMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_PAGE_NOT_EDITABLE, path);
        return FALSE;
    }
    m_strFileText = text;
    m_fileView.SetWindowText(m_strFileText);
    return TRUE;
}

void CInsertCodeDlg::SetModified(BOOL bModified)
{
    m_bModified = bModified;
    SetWindowText(bModified ? m_strBaseCaption + " *" : m_strBaseCaption);
    if (CWnd* p = GetDlgItem(IDC_SAVE))
        p->EnableWindow(bModified);
    if (CWnd* p = GetDlgItem(IDC_SAVE_CLOSE))
        p->EnableWindow(bModified);
}

void CInsertCodeDlg::OnInsert()
{
    // TRUE lets the user undo the insertion.
    m_fileView.ReplaceSel(m_strCode, TRUE);
    SetModified(TRUE);
}

void CInsertCodeDlg::OnChangeFileText()
{
    SetModified(TRUE);
}

BOOL CInsertCodeDlg::SaveFile()
{
    // Brings the control's text and the check box into the members used below.
    if (!UpdateData(TRUE))
        return FALSE;
    DWORD code = 0;
    // A failed save leaves the modified state alone, so both buttons stay enabled for another try.
    if (!m_file.Save(m_strFileText, code)) {
        AfxMessageBox(GetFileErrorText(m_file.GetPath(), code, m_file.GetNewTextKept(), m_file.GetOldTextKept()),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_bCopySupportFiles)
        CopySupportFiles();
    SetModified(FALSE);
    return TRUE;
}

void CInsertCodeDlg::CopySupportFiles()
{
    if (!m_pWidget)
        return;
    // The path given to WriteConfigFileEx is all that tells the component where the page lies,
    // hence a temporary file in the page's own folder. It is deleted even when the call throws.
    CString folder = GetFolderPart(m_file.GetPath());
    char temp[MAX_PATH + 16];
    if (!::GetTempFileNameA(folder, "~", 0, temp))
        return;
    try {
        m_pWidget->GetDispatch().WriteConfigFileEx(temp, 1);
    } catch (CException* e) {
        e->Delete();
    }
    ::DeleteFileA(temp);
}

void CInsertCodeDlg::OnSave() { SaveFile(); }

void CInsertCodeDlg::OnSaveClose()
{
    // IDCANCEL is the result after a successful save too; a failed one keeps the dialog open.
    if (SaveFile())
        EndDialog(IDCANCEL);
}

void CInsertCodeDlg::OnDestroy()
{
    // Close also empties the path, so GetFilePath returns an empty string from here on.
    m_file.Close();
    CDialogHelp::OnDestroy();
}
