// Shows the detected and the customized browsers; deletes a customized
// browser and adds one. Its effect is on the profile, through its own
// browser list.
#pragma once
#include "CBrowserList.h"
#include "CDialogHelp.h"
#include "Controls.h"

class CExternalBrowsersDlg : public CDialogHelp {
public:
    explicit CExternalBrowsersDlg(CWnd* pParent = nullptr);
    ~CExternalBrowsersDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelChangeCustomized();
    void OnDelete();
    void OnAdd();

    DECLARE_MESSAGE_MAP()

    // Built with the dialog object: detection and the profile as they are then.
    CBrowserList m_browserList;
    CListBox m_lstWellKnown;
    CListBox m_lstCustomized;

private:
    void UpdateDeleteButton();
};
