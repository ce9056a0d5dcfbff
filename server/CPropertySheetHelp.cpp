/*
 * Answers WM_HELP on a property sheet by taking the active page's help id, looking up its topic
 * and showing that, so pages need no help code of their own.
 */
#include "CPropertySheetHelp.h"
#include "HelpTopics.h"

IMPLEMENT_DYNAMIC(CPropertySheetHelp, CPropertySheet)
IMPLEMENT_DYNCREATE(CPropertyPageHelp, CPropertyPage)

BEGIN_MESSAGE_MAP(CPropertySheetHelp, CPropertySheet)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPropertySheetHelp::CPropertySheetHelp(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CPropertySheetHelp::~CPropertySheetHelp() {}

const char* CPropertySheetHelp::GetActivePageHelpTopic() const
{
    // Every page keeps its help id in the class library, whatever its class.
    const CPropertyPage* pPage = GetActivePage();
    // Without an active page the result is null, which OnHelpInfo hands on to ShowHelpTopic as it
    // is.
    return pPage ? LookupHelpTopic(pPage->m_nIDHelp) : nullptr;
}

BOOL CPropertySheetHelp::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    return ShowHelpTopic(GetActivePageHelpTopic());
}

CPropertyPageHelp::CPropertyPageHelp() {}

CPropertyPageHelp::CPropertyPageHelp(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

CPropertyPageHelp::~CPropertyPageHelp() {}
