/*
 * Builds the dialog from the IDD_IMAGE template, with the parent window passed in, and leaves data
 * exchange to the CDialogHelp base.
 */
#include "CDlgImage.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

BEGIN_MESSAGE_MAP(CDlgImage, CDialogHelp)
END_MESSAGE_MAP()

CDlgImage::CDlgImage(CWnd* pParent) : CDialogHelp(IDD_IMAGE, pParent) {}
CDlgImage::~CDlgImage() {}
void CDlgImage::DoDataExchange(CDataExchange* pDX) { CDialogHelp::DoDataExchange(pDX); }
void CDlgImage::OnBrowseNormal() {}
void CDlgImage::OnBrowseMouseOver() {}
void CDlgImage::OnBrowseClick() {}
