// Asks for the name and the executable of a new customized browser; on
// IDOK the caller takes m_strName and m_strPath.
#pragma once
#include "CDialogHelp.h"
#include "CString.h"

class CAddBrowserDlg : public CDialogHelp {
public:
    explicit CAddBrowserDlg(CWnd* pParent = nullptr);
    ~CAddBrowserDlg() override;

    CString m_strName;
    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnChangeField();
    void OnBrowse();

    DECLARE_MESSAGE_MAP()

private:
    void UpdateOKButton();
};
