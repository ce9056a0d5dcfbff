#include "CDlgAudio.h"
#include "CWebPathFileDialog.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

namespace {
const char kAudioFilter[] = "Audio Files(*.au) | *.au||";

BOOL BrowseRow(CString& path, CString& webPath)
{
    CWebPathFileDialog dlg(nullptr, path, webPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kAudioFilter, nullptr);
    if (dlg.DoModal() != IDOK) return FALSE;
    path = dlg.GetPathName();
    webPath = dlg.GetWebPath();
    return TRUE;
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgAudio, CDialogHelp)
    ON_BN_CLICKED(IDC_AUDIO_BROWSE_MOUSEOVER, OnBrowseMouseOver)
    ON_BN_CLICKED(IDC_AUDIO_BROWSE_CLICK, OnBrowseClick)
END_MESSAGE_MAP()

CDlgAudio::CDlgAudio(CWnd* pParent) : CDialogHelp(IDD_AUDIO, pParent) {}

CDlgAudio::~CDlgAudio() {}

void CDlgAudio::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_AUDIO_CLICK, m_strClickAudio);
    DDX_Text(pDX, IDC_AUDIO_MOUSEOVER, m_strMouseOverAudio);
    DDX_Radio(pDX, IDC_APPLY_ITEM, m_nApplyScope);
}

void CDlgAudio::OnBrowseMouseOver()
{
    UpdateData(TRUE);
    if (BrowseRow(m_strMouseOverAudio, m_strMouseOverWebPath)) UpdateData(FALSE);
}

void CDlgAudio::OnBrowseClick()
{
    UpdateData(TRUE);
    if (BrowseRow(m_strClickAudio, m_strClickWebPath)) UpdateData(FALSE);
}
