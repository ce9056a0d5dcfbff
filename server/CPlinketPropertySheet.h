// Base of the editor's property sheets: a help-enabled sheet that reports
// its pages' edits to the automation object that owns the document.
#pragma once
#include "CPropertySheetHelp.h"

class CKestrova;

class CPlinketPropertySheet : public CPropertySheetHelp {
    DECLARE_DYNAMIC(CPlinketPropertySheet)
public:
    CPlinketPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPlinketPropertySheet() override;

    CKestrova* m_pOwner = nullptr; // not owned; set by the derived sheets

    // The owner's Modified property (which also refreshes its preview).
    void SetModified(int flag);
    // Stores the page in front into the document; nothing when no page is
    // in front.
    virtual void SaveActivePage();
    // The page in front's CPlinketPropertyPage::CommitEdits.
    void CommitActivePage();
};
