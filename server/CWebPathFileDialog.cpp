#include "CWebPathFileDialog.h"
#include "AppGlobals.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

BEGIN_MESSAGE_MAP(CWebPathFileDialog, CFileDialog)
    ON_EN_CHANGE(IDC_WEBPATH_EDIT, OnChangeWebPath)
END_MESSAGE_MAP()

CWebPathFileDialog::CWebPathFileDialog(LPCTSTR lpszDefExt, LPCTSTR lpszFileName, LPCTSTR lpszWebPath, DWORD dwFlags,
                                       LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(TRUE, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_strWebPath(lpszWebPath ? lpszWebPath : "")
{
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_WEBPATH_FILE);
}

CWebPathFileDialog::~CWebPathFileDialog() {}

void CWebPathFileDialog::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WEBPATH_EDIT, m_strWebPath);
}

void CWebPathFileDialog::OnChangeWebPath()
{
    // The field follows the edit, whichever way the dialog ends.
    UpdateData(TRUE);
}

CString CWebPathFileDialog::GetWebPath()
{
    if (m_strWebPath.IsEmpty()) return CString();
    m_strWebPath.Replace('\\', '/');
    if (m_strWebPath[m_strWebPath.GetLength() - 1] != '/') m_strWebPath += "/";
    return m_strWebPath;
}
