/*
 * Works on one state block of a menu, chosen by the member pointer given to the constructor.
 * Activation calls LoadSettings before the base class runs, and leaving the page calls
 * SaveSettings before it.
 */
#include "CDlgItemStatePage.h"
#include "CKestrova.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

IMPLEMENT_DYNAMIC(CDlgItemStatePage, CPlinketPropertyPage)

BEGIN_MESSAGE_MAP(CDlgItemStatePage, CPlinketPropertyPage)
END_MESSAGE_MAP()

CDlgItemStatePage::CDlgItemStatePage(UINT nIDTemplate, BlockMember block, BOOL bGradientFirst)
    : CPlinketPropertyPage(nIDTemplate), m_block(block), m_bGradientFirst(bGradientFirst)
{
}
CDlgItemStatePage::~CDlgItemStatePage() {}
void CDlgItemStatePage::DoDataExchange(CDataExchange* pDX) { CPlinketPropertyPage::DoDataExchange(pDX); }
BOOL CDlgItemStatePage::OnInitDialog() { return CPlinketPropertyPage::OnInitDialog(); }
BOOL CDlgItemStatePage::OnSetActive() { LoadSettings(); return CPlinketPropertyPage::OnSetActive(); }
BOOL CDlgItemStatePage::OnKillActive() { SaveSettings(); return CPlinketPropertyPage::OnKillActive(); }
void CDlgItemStatePage::LoadSettings() {}
void CDlgItemStatePage::SaveSettings() {}
void CDlgItemStatePage::OnBgColor() {}
void CDlgItemStatePage::OnFont() {}
KestrovaStateBlock* CDlgItemStatePage::GetBlock() const
{
    CKestrova* pOwner = GetPageOwner(this);
    if (!pOwner || !pOwner->m_pCurrentItem || !pOwner->m_pCurrentMenu) return nullptr;
    // m_block names a member, not an address, so the page follows m_pCurrentMenu when that
    // changes. The result points into the menu and must not outlive it.
    return &(pOwner->m_pCurrentMenu->*m_block);
}
