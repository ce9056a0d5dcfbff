#include "CPlinketPropertySheet.h"
#include "CKestrova.h"
#include "CPlinketPropertyPage.h"

IMPLEMENT_DYNAMIC(CPlinketPropertySheet, CPropertySheetHelp)

CPlinketPropertySheet::CPlinketPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheetHelp(nIDCaption, pParentWnd, iSelectPage)
{
}

CPlinketPropertySheet::~CPlinketPropertySheet() {}

void CPlinketPropertySheet::SetModified(int flag)
{
    if (m_pOwner) m_pOwner->SetModified(flag);
}

void CPlinketPropertySheet::SaveActivePage()
{
    // A page of another class casts to null and is skipped.
    CPlinketPropertyPage* pPage = dynamic_cast<CPlinketPropertyPage*>(GetActivePage());
    if (pPage) pPage->SaveSettings();
}

void CPlinketPropertySheet::CommitActivePage()
{
    CPlinketPropertyPage* pPage = dynamic_cast<CPlinketPropertyPage*>(GetActivePage());
    if (pPage) pPage->CommitEdits();
}
