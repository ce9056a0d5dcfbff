#include "CPlinketPropertyPage.h"
#include "CPlinketPropertySheet.h"
#include "DataExchange.h"

IMPLEMENT_DYNCREATE(CPlinketPropertyPage, CPropertyPage)

namespace {
// Control ids that count: not OK, Cancel, Help and the other standard ids
// below 8, not the class library's commands from 0xE000 on.
const UINT kFirstEditID = 8;
const UINT kLastEditID = 0xDFFF;
} // namespace

CPlinketPropertyPage::CPlinketPropertyPage() {}

CPlinketPropertyPage::CPlinketPropertyPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

CPlinketPropertyPage::~CPlinketPropertyPage() {}

BOOL CPlinketPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialized = 1;
    return TRUE;
}

BOOL CPlinketPropertyPage::UpdatePageData(BOOL bSave)
{
    if (bSave) {
        BOOL bStored = UpdateData(TRUE);
        if (!bStored) m_bSaveRefused = 1;
        return bStored;
    }
    m_bUpdating = 1;
    BOOL bResult = UpdateData(FALSE);
    m_bUpdating = 0;
    return bResult;
}

BOOL CPlinketPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    BOOL bResult = CPropertyPage::OnCommand(wParam, lParam);
    UINT nID = LOWORD(wParam);
    if (!m_bInitialized || m_bUpdating || lParam == 0 || nID < kFirstEditID || nID > kLastEditID) return bResult;
    // A click or a choice counts at once; typing counts once, when the
    // field is left.
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
    case CBN_SELCHANGE: // LBN_SELCHANGE too
        m_bChangePending = 0;
        ReportChange();
        break;
    case CBN_EDITCHANGE:
    case EN_CHANGE:
        m_bChangePending = 1;
        break;
    case CBN_KILLFOCUS:
    case EN_KILLFOCUS:
        if (m_bChangePending) {
            m_bChangePending = 0;
            ReportChange();
        }
        break;
    default:
        break;
    }
    return bResult;
}

void CPlinketPropertyPage::CommitEdits()
{
    if (!m_bInitialized || !m_hWnd) return;
    // Quiet also for the refresh that the report may bring.
    CQuietDataExchange quiet;
    m_bSaveRefused = 0;
    SaveSettings();
    if (m_bChangePending) {
        // A refused value keeps its change pending, so that leaving the
        // field still reports it and brings the check's message.
        m_bChangePending = m_bSaveRefused;
        ReportChange();
    }
}

void CPlinketPropertyPage::ReportChange()
{
    // A page outside the editor's sheets has nobody to tell.
    CPlinketPropertySheet* pSheet = dynamic_cast<CPlinketPropertySheet*>(GetParentSheet());
    if (pSheet) pSheet->SetModified(TRUE);
}
