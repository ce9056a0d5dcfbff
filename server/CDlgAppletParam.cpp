#include "CDlgAppletParam.h"
#include "CKestrova.h"
#include "CWebPathFileDialog.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

#include <climits>

IMPLEMENT_DYNCREATE(CDlgAppletParam, CPlinketPropertyPage)

namespace {
const int kMaxSize = 5000;
const char kImageFilter[] = "Image Files(*.GIF,*.JPG.*.JPEG) | *.gif;*.jpg;*.jpeg ||";
const char kAudioFilter[] = "Audio Files(*.au) | *.au||";
const DWORD kBrowseFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// The layout box's extent plus the applet's margin; boxes saturate far
// beyond int's range of differences, so the sum is taken in 64 bits.
int SizeOf(int low, int high)
{
    long long v = (long long)high - low + 4;
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgAppletParam, CPlinketPropertyPage)
    ON_BN_CLICKED(IDC_APPLET_COLOR, OnBackgroundColor)
    ON_BN_CLICKED(IDC_APPLET_BROWSE_IMAGE, OnBrowseImage)
    ON_BN_CLICKED(IDC_APPLET_BROWSE_AUDIO, OnBrowseAudio)
    ON_BN_CLICKED(IDC_APPLET_SPECIFY_POS, OnSpecifyPosition)
    ON_BN_CLICKED(IDC_APPLET_TILED, OnTiled)
    ON_BN_CLICKED(IDC_APPLET_AUTO_SIZE, OnAutoCalculateSize)
END_MESSAGE_MAP()

CDlgAppletParam::CDlgAppletParam() : CPlinketPropertyPage(IDD_APPLET_PARAM) {}

CDlgAppletParam::~CDlgAppletParam() {}

void CDlgAppletParam::DoDataExchange(CDataExchange* pDX)
{
    CPlinketPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_APPLET_Y, m_editY);
    DDX_Control(pDX, IDC_APPLET_X, m_editX);
    DDX_Control(pDX, IDC_APPLET_WIDTH_SPIN, m_spinWidth);
    DDX_Control(pDX, IDC_APPLET_HEIGHT_SPIN, m_spinHeight);
    DDX_Control(pDX, IDC_APPLET_COLOR, m_btnColor);
    DDX_Text(pDX, IDC_APPLET_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 0, kMaxSize);
    DDX_Text(pDX, IDC_APPLET_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 0, kMaxSize);
    DDX_Text(pDX, IDC_APPLET_X, m_nX);
    DDX_Radio(pDX, IDC_APPLET_SPECIFY_POS, m_nPosition);
    DDX_Text(pDX, IDC_APPLET_IMAGE, m_strBackImage);
    DDX_Text(pDX, IDC_APPLET_Y, m_nY);
    DDX_Text(pDX, IDC_APPLET_AUDIO, m_strBackAudio);
    DDX_Text(pDX, IDC_APPLET_WEBPATH, m_strAppletWebPath);
    DDX_Check(pDX, IDC_APPLET_PROGRESS, m_bProgressBar);
    DDX_Text(pDX, IDC_APPLET_MESSAGE, m_strLoadingMessage);
}

BOOL CDlgAppletParam::OnInitDialog()
{
    CPlinketPropertyPage::OnInitDialog();
    m_spinWidth.SetRange(0, kMaxSize);
    m_spinWidth.SetBase(10);
    m_spinHeight.SetRange(0, kMaxSize);
    m_spinHeight.SetBase(10);
    UpdatePageData(FALSE);
    return TRUE;
}

BOOL CDlgAppletParam::OnSetActive()
{
    LoadSettings();
    // The class library's activation fills the controls once more: that is
    // loading too, not an edit.
    m_bUpdating = 1;
    BOOL bResult = CPlinketPropertyPage::OnSetActive();
    m_bUpdating = 0;
    return bResult;
}

BOOL CDlgAppletParam::OnKillActive()
{
    SaveSettings();
    return CPlinketPropertyPage::OnKillActive();
}

CAppletParameters* CDlgAppletParam::GetDocument() const
{
    CKestrova* pOwner = GetPageOwner(this);
    return pOwner ? &pOwner->m_document : nullptr;
}

void CDlgAppletParam::LoadSettings()
{
    CAppletParameters* pDoc = GetDocument();
    if (!pDoc) return;
    m_strAppletWebPath = pDoc->m_strAppletWebPath;
    m_strBackAudio = pDoc->m_strBackAudio;
    m_btnColor.m_color = pDoc->m_crBackColor;
    m_strBackImage = pDoc->m_strBackImage;
    m_nHeight = pDoc->m_nHeight;
    m_nWidth = pDoc->m_nWidth;
    m_strLoadingMessage = pDoc->m_strLoadingMessage;
    m_bProgressBar = pDoc->m_bProgressBar;
    m_nPosition = pDoc->m_nImagePosMode;
    m_nX = pDoc->m_nImageX;
    m_nY = pDoc->m_nImageY;
    EnablePosition(m_nPosition == 0);
    if (m_btnColor.m_hWnd) m_btnColor.Invalidate(TRUE);
    UpdatePageData(FALSE);
}

void CDlgAppletParam::SaveSettings()
{
    // A failed check has told the user; what was read stands.
    UpdatePageData(TRUE);
    CAppletParameters* pDoc = GetDocument();
    if (!pDoc) return;
    pDoc->m_strAppletWebPath = m_strAppletWebPath;
    pDoc->m_strBackAudio = m_strBackAudio;
    pDoc->m_crBackColor = m_btnColor.m_color;
    pDoc->m_strBackImage = m_strBackImage;
    pDoc->m_nHeight = m_nHeight;
    pDoc->m_nWidth = m_nWidth;
    pDoc->m_strLoadingMessage = m_strLoadingMessage;
    pDoc->m_bProgressBar = m_bProgressBar;
    pDoc->m_nImagePosMode = m_nPosition;
    pDoc->m_nImageX = m_nX;
    pDoc->m_nImageY = m_nY;
}

void CDlgAppletParam::EnablePosition(BOOL bEnable)
{
    if (m_editX.m_hWnd) m_editX.EnableWindow(bEnable);
    if (m_editY.m_hWnd) m_editY.EnableWindow(bEnable);
}

void CDlgAppletParam::OnBackgroundColor()
{
    // The document takes the colour when the page is stored.
    m_btnColor.RunColorDialog(this);
}

void CDlgAppletParam::OnBrowseImage()
{
    UpdatePageData(TRUE);
    CAppletParameters* pDoc = GetDocument();
    if (!pDoc) return;
    CWebPathFileDialog dlg(nullptr, m_strBackImage, pDoc->m_strImageWebPath, kBrowseFlags, kImageFilter, nullptr);
    if (dlg.DoModal() != IDOK) return;
    m_strBackImage = dlg.GetPathName();
    pDoc->m_strImageWebPath = dlg.GetWebPath();
    UpdatePageData(FALSE);
}

void CDlgAppletParam::OnBrowseAudio()
{
    UpdatePageData(TRUE);
    CAppletParameters* pDoc = GetDocument();
    if (!pDoc) return;
    CWebPathFileDialog dlg(nullptr, m_strBackAudio, pDoc->m_strAudioWebPath, kBrowseFlags, kAudioFilter, nullptr);
    if (dlg.DoModal() != IDOK) return;
    m_strBackAudio = dlg.GetPathName();
    pDoc->m_strAudioWebPath = dlg.GetWebPath();
    UpdatePageData(FALSE);
}

void CDlgAppletParam::OnSpecifyPosition() { EnablePosition(TRUE); }

void CDlgAppletParam::OnTiled() { EnablePosition(FALSE); }

void CDlgAppletParam::OnAutoCalculateSize()
{
    UpdatePageData(TRUE);
    CAppletParameters* pDoc = GetDocument();
    if (!pDoc) return;
    pDoc->m_rcLayout.SetEmpty();
    for (int i = 0; i < pDoc->GetTopMenuCount(); ++i) {
        CKestrovaBody* pMenu = pDoc->GetTopMenu(i);
        if (pMenu && pMenu->m_bEnabled) pDoc->AddMenuRect(pMenu, 0, 0);
    }
    const KestrovaRect& rc = pDoc->m_rcLayout;
    pDoc->m_nWidth = SizeOf(rc.left, rc.right);
    pDoc->m_nHeight = SizeOf(rc.top, rc.bottom);
    m_nWidth = pDoc->m_nWidth;
    m_nHeight = pDoc->m_nHeight;
    UpdatePageData(FALSE);
}
