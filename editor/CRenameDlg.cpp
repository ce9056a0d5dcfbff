/*
 * Exchanges the name and description with their fields, and closes with IDOK only once
 * CheckNameField accepts the name.
 */
#include "CRenameDlg.h"
#include "DataExchange.h"
#include "NameRule.h"
#include "../resources/EditorIds.h"

CRenameDlg::CRenameDlg(CWnd* pParent) : CDialogHelp(IDD_RENAME, pParent) {}

CRenameDlg::~CRenameDlg() {}

void CRenameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    // Each length check directly follows the exchange of its own field.
    DDV_MaxChars(pDX, m_strName, 255);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 255);
}

void CRenameDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!CheckNameField(this, m_strName, IDC_NAME))
        return;
    EndDialog(IDOK);
}
