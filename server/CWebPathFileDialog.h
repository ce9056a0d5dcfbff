// The open-file dialog of every browse button of the editor, with an added
// "Web path:" field: the folder URL under which the chosen file will be
// published.
#pragma once
#include "FileDialog.h"

class CWebPathFileDialog : public CFileDialog {
public:
    CWebPathFileDialog(LPCTSTR lpszDefExt, LPCTSTR lpszFileName, LPCTSTR lpszWebPath, DWORD dwFlags,
                       LPCTSTR lpszFilter, CWnd* pParentWnd = nullptr);
    ~CWebPathFileDialog() override;

    // The field with backslashes turned into slashes and one closing slash;
    // empty stays empty.
    CString GetWebPath();

    CString m_strWebPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeWebPath();

    DECLARE_MESSAGE_MAP()
};
