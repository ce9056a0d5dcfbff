// Dialog base whose F1 key and Help button open the help page of the
// dialog's template id.
#pragma once
#include "Dialog.h"

class CDialogHelp : public CDialog {
public:
    CDialogHelp(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialogHelp() override;

protected:
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
