// Edits a name and a description.
#pragma once
#include "CDialogHelp.h"

// Callers fill both texts before showing the dialog and read the edited values after IDOK.
class CRenameDlg : public CDialogHelp {
public:
    explicit CRenameDlg(CWnd* pParent = nullptr);
    ~CRenameDlg() override;

    CString m_strName;
    CString m_strDescription;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
