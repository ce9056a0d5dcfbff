/*
 * Builds the dialog from the IDD_FONT template and hands data exchange and initialisation straight
 * on to the CDialogHelp base.
 */
#include "CDlgFont.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

BEGIN_MESSAGE_MAP(CDlgFont, CDialogHelp)
END_MESSAGE_MAP()

CDlgFont::CDlgFont(CWnd* pParent) : CDialogHelp(IDD_FONT, pParent) {}
CDlgFont::~CDlgFont() {}
void CDlgFont::DoDataExchange(CDataExchange* pDX) { CDialogHelp::DoDataExchange(pDX); }
BOOL CDlgFont::OnInitDialog() { return CDialogHelp::OnInitDialog(); }
void CDlgFont::OnColor() {}
