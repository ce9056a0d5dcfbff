// Property sheet whose help opens the help page of the page in front, and
// the page class that names a page's help id.
#pragma once
#include "PropertySheet.h"

class CPropertySheetHelp : public CPropertySheet {
    DECLARE_DYNAMIC(CPropertySheetHelp)
public:
    CPropertySheetHelp(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheetHelp() override;

    // Help page of the page in front (by its help id); NULL when no page is
    // in front.
    const char* GetActivePageHelpTopic() const;

protected:
    // WM_HELP, from the sheet or any of its pages.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    DECLARE_MESSAGE_MAP()
};

class CPropertyPageHelp : public CPropertyPage {
    DECLARE_DYNCREATE(CPropertyPageHelp)
public:
    CPropertyPageHelp();
    explicit CPropertyPageHelp(UINT nIDTemplate);
    ~CPropertyPageHelp() override;

    // The help id the class library keeps for every page: its template id.
    UINT GetHelpID() const { return m_nIDHelp; }
};
