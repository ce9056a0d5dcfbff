// Lists the widget's support files (each once) and copies the selected
// ones into a folder the user picks.
#pragma once
#include "CDialogHelp.h"
#include "CommonCtrls.h"

class CPlinket;

class CSupportFilesDlg : public CDialogHelp {
public:
    explicit CSupportFilesDlg(CWnd* pParent = nullptr);
    ~CSupportFilesDlg() override;

    CPlinket* m_pWidget = nullptr;
    CListCtrl m_fileList;

    // Copies the selected rows into the folder; FALSE (after message 62012)
    // at the first file that cannot be copied.
    BOOL CopySelectedTo(const CString& folder);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCopyTo();
    DECLARE_MESSAGE_MAP()

    void FillList();
    // TRUE when a row already lists this file (name, folder and web path,
    // compared without regard to case).
    BOOL IsListed(const CString& name, const CString& folder, const CString& web);
};
