/*
 * Ties loading and saving to the page's activation: LoadSettings runs before the base class makes
 * the page active, SaveSettings before it lets the page go. The document belongs to the sheet's
 * owner and is looked up at each use.
 */
#include "CDlgAppletParam.h"
#include "CKestrova.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

IMPLEMENT_DYNCREATE(CDlgAppletParam, CPlinketPropertyPage)

BEGIN_MESSAGE_MAP(CDlgAppletParam, CPlinketPropertyPage)
END_MESSAGE_MAP()

CDlgAppletParam::CDlgAppletParam() : CPlinketPropertyPage(IDD_APPLET_PARAM) {}
CDlgAppletParam::~CDlgAppletParam() {}
void CDlgAppletParam::DoDataExchange(CDataExchange* pDX) { CPlinketPropertyPage::DoDataExchange(pDX); }
BOOL CDlgAppletParam::OnInitDialog() { return CPlinketPropertyPage::OnInitDialog(); }
BOOL CDlgAppletParam::OnSetActive() { LoadSettings(); return CPlinketPropertyPage::OnSetActive(); }
BOOL CDlgAppletParam::OnKillActive() { SaveSettings(); return CPlinketPropertyPage::OnKillActive(); }
void CDlgAppletParam::LoadSettings() {}
void CDlgAppletParam::SaveSettings() {}
void CDlgAppletParam::OnBackgroundColor() {}
void CDlgAppletParam::OnBrowseImage() {}
void CDlgAppletParam::OnBrowseAudio() {}
void CDlgAppletParam::OnSpecifyPosition() {}
void CDlgAppletParam::OnTiled() {}
void CDlgAppletParam::OnAutoCalculateSize() {}
CAppletParameters* CDlgAppletParam::GetDocument() const
{
    // Points into the owner, so the result must not outlive it; without an owner it is null and
    // callers have to test for that.
    CKestrova* pOwner = GetPageOwner(this);
    return pOwner ? &pOwner->m_document : nullptr;
}
void CDlgAppletParam::EnablePosition(BOOL) {}
