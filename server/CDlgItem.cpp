#include "CDlgItem.h"
#include "CKestrova.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

IMPLEMENT_DYNCREATE(CDlgItem, CPlinketPropertyPage)

BEGIN_MESSAGE_MAP(CDlgItem, CPlinketPropertyPage)
END_MESSAGE_MAP()

CDlgItem::CDlgItem() : CPlinketPropertyPage(IDD_ITEM_GENERAL) {}
CDlgItem::~CDlgItem() {}
void CDlgItem::DoDataExchange(CDataExchange* pDX) { CPlinketPropertyPage::DoDataExchange(pDX); }
BOOL CDlgItem::OnInitDialog() { return CPlinketPropertyPage::OnInitDialog(); }
BOOL CDlgItem::OnSetActive() { LoadSettings(); return CPlinketPropertyPage::OnSetActive(); }
BOOL CDlgItem::OnKillActive() { SaveSettings(); return CPlinketPropertyPage::OnKillActive(); }
void CDlgItem::LoadSettings() {}
void CDlgItem::SaveSettings() {}
void CDlgItem::OnKillFocusLabel() {}
void CDlgItem::OnImage() {}
void CDlgItem::OnAudio() {}
CKestrovaItem* CDlgItem::GetCurrentItem() const
{
    CKestrova* pOwner = GetPageOwner(this);
    return pOwner ? pOwner->m_pCurrentItem : nullptr;
}
