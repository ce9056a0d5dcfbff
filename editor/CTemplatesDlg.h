// Lists the component's templates with a preview; renames and deletes them.
#pragma once
#include "CTemplateListDlg.h"

class CTemplatesDlg : public CTemplateListDlg {
public:
    explicit CTemplatesDlg(CWnd* pParent = nullptr);
    ~CTemplatesDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRename();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

    void EnableRowButtons(BOOL bEnable);
    // Takes the row out of the list and the arrays and selects the next.
    void RemoveRow(int row);
};
