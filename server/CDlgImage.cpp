#include "CDlgImage.h"
#include "CWebPathFileDialog.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

namespace {
const char kImageFilter[] = "Image Files(*.GIF,*.JPG.*.JPEG) | *.gif;*.jpg;*.jpeg ||";

// One row's browse: the file and its web path, from the file dialog.
BOOL BrowseRow(CString& path, CString& webPath)
{
    CWebPathFileDialog dlg(nullptr, path, webPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kImageFilter, nullptr);
    if (dlg.DoModal() != IDOK) return FALSE;
    path = dlg.GetPathName();
    webPath = dlg.GetWebPath();
    return TRUE;
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgImage, CDialogHelp)
    ON_BN_CLICKED(IDC_IMAGE_BROWSE_NORMAL, OnBrowseNormal)
    ON_BN_CLICKED(IDC_IMAGE_BROWSE_MOUSEOVER, OnBrowseMouseOver)
    ON_BN_CLICKED(IDC_IMAGE_BROWSE_CLICK, OnBrowseClick)
END_MESSAGE_MAP()

CDlgImage::CDlgImage(CWnd* pParent) : CDialogHelp(IDD_IMAGE, pParent) {}

CDlgImage::~CDlgImage() {}

void CDlgImage::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IMAGE_CLICK, m_strClickImage);
    DDX_Text(pDX, IDC_IMAGE_NORMAL, m_strNormalImage);
    DDX_Text(pDX, IDC_IMAGE_MOUSEOVER, m_strMouseOverImage);
    DDX_Radio(pDX, IDC_APPLY_ITEM, m_nApplyScope);
}

void CDlgImage::OnBrowseNormal()
{
    UpdateData(TRUE);
    if (BrowseRow(m_strNormalImage, m_strNormalWebPath)) UpdateData(FALSE);
}

void CDlgImage::OnBrowseMouseOver()
{
    UpdateData(TRUE);
    if (BrowseRow(m_strMouseOverImage, m_strMouseOverWebPath)) UpdateData(FALSE);
}

void CDlgImage::OnBrowseClick()
{
    UpdateData(TRUE);
    if (BrowseRow(m_strClickImage, m_strClickWebPath)) UpdateData(FALSE);
}
