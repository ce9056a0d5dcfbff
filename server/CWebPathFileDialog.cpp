/*
 * Sets up an open-file dialog, the TRUE given to CFileDialog choosing open over save, and keeps
 * its own copy of the caller's web path beside the usual file name, flags and filter.
 */
#include "CWebPathFileDialog.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

BEGIN_MESSAGE_MAP(CWebPathFileDialog, CFileDialog)
END_MESSAGE_MAP()

CWebPathFileDialog::CWebPathFileDialog(LPCTSTR lpszDefExt, LPCTSTR lpszFileName, LPCTSTR lpszWebPath, DWORD dwFlags,
                                       LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(TRUE, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd), m_strWebPath(lpszWebPath)
{
}
CWebPathFileDialog::~CWebPathFileDialog() {}
void CWebPathFileDialog::DoDataExchange(CDataExchange* pDX) { (void)pDX; }
void CWebPathFileDialog::OnChangeWebPath() {}
CString CWebPathFileDialog::GetWebPath() { return m_strWebPath; }
