// A new widget from one of the component's templates or blank, with its
// name and description.
#pragma once
#include "CTemplateListDlg.h"

class CNewWidgetDlg : public CTemplateListDlg {
public:
    explicit CNewWidgetDlg(CWnd* pParent = nullptr);
    ~CNewWidgetDlg() override;

    CString m_strTemplatePath; // out: empty for a blank widget
    CString m_strDescription;
    CString m_strName = "Normal";
    int m_bBlank = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCreate();
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
