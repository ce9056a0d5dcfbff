// Base of the editor's property pages: tells the sheet about every edit the
// user makes in the page, as it happens, but not about the page's own
// loading of its controls.
#pragma once
#include "PropertySheet.h"

class CPlinketPropertyPage : public CPropertyPage {
    DECLARE_DYNCREATE(CPlinketPropertyPage)
public:
    CPlinketPropertyPage();
    explicit CPlinketPropertyPage(UINT nIDTemplate);
    ~CPlinketPropertyPage() override;

    // Data exchange for every load (bSave FALSE, not reported as edits) and
    // store (bSave TRUE) of the page; FALSE after a failed check.
    BOOL UpdatePageData(BOOL bSave);
    // Stores the controls into the document; every page overrides it.
    virtual void SaveSettings() {}
    // What the fields show goes into the document before anything reads or
    // changes it: a quiet store (a refused value stays in its field, not
    // stored, untold), and a typed change not yet reported is reported.
    void CommitEdits();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_bChangePending = 0; // typed into a field and not yet reported
    int m_bUpdating = 0;      // filling the controls from the document
    int m_bInitialized = 0;   // the page's dialog has been initialised
    int m_bSaveRefused = 0;   // a store since the last commit began met a failed check

private:
    void ReportChange();
};
