// Chooses the name, description and file of a template to be written.
#pragma once
#include "CTemplateListDlg.h"

class CSaveAsTemplateDlg : public CTemplateListDlg {
public:
    explicit CSaveAsTemplateDlg(CWnd* pParent = nullptr);
    ~CSaveAsTemplateDlg() override;

    CString m_strTemplatePath; // out: the file to write
    CString m_strName;
    CString m_strDescription;

    // "<component folder>\<name>_<ProgID>.wgf"
    CString MakeTemplatePath(const CString& name) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL KeepsArrays() const override { return FALSE; }
    DECLARE_MESSAGE_MAP()
};
