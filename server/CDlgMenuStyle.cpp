/*
 * Looks up the current menu through the page's owner on each call instead of storing a pointer.
 * Activation calls LoadSettings before the base class runs, and leaving the page calls
 * SaveSettings before it.
 */
#include "CDlgMenuStyle.h"
#include "CKestrova.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

IMPLEMENT_DYNCREATE(CDlgMenuStyle, CPlinketPropertyPage)

BEGIN_MESSAGE_MAP(CDlgMenuStyle, CPlinketPropertyPage)
END_MESSAGE_MAP()

CDlgMenuStyle::CDlgMenuStyle() : CPlinketPropertyPage(IDD_MENU_STYLE) {}
CDlgMenuStyle::~CDlgMenuStyle() {}
void CDlgMenuStyle::DoDataExchange(CDataExchange* pDX) { CPlinketPropertyPage::DoDataExchange(pDX); }
BOOL CDlgMenuStyle::OnInitDialog() { return CPlinketPropertyPage::OnInitDialog(); }
BOOL CDlgMenuStyle::OnSetActive() { LoadSettings(); return CPlinketPropertyPage::OnSetActive(); }
BOOL CDlgMenuStyle::OnKillActive() { SaveSettings(); return CPlinketPropertyPage::OnKillActive(); }
void CDlgMenuStyle::LoadSettings() {}
void CDlgMenuStyle::SaveSettings() {}
void CDlgMenuStyle::OnBgColor() {}
CKestrovaBody* CDlgMenuStyle::GetMenu() const
{
    CKestrova* pOwner = GetPageOwner(this);
    if (!pOwner || !pOwner->m_pCurrentItem) return nullptr;
    // This can still be null while an item is set, so callers must test the result.
    return pOwner->m_pCurrentMenu;
}
