/*
 * Keeps two list boxes in step with the dialog's browser list. Both are filled once when the
 * dialog opens; after that, adding and deleting go to m_browserList first, and the customized list
 * box follows only if that succeeded. The Delete button is enabled only while a customized browser
 * is selected.
 */
#include "CExternalBrowsersDlg.h"

#include "CAddBrowserDlg.h"
#include "DataExchange.h"
#include "../resources/BrowserDialogsIds.h"

BEGIN_MESSAGE_MAP(CExternalBrowsersDlg, CDialogHelp)
    ON_LBN_SELCHANGE(IDC_BROWSERS_CUSTOMIZED, OnSelChangeCustomized)
    ON_BN_CLICKED(IDC_BROWSERS_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_BROWSERS_ADD, OnAdd)
END_MESSAGE_MAP()

CExternalBrowsersDlg::CExternalBrowsersDlg(CWnd* pParent) : CDialogHelp(IDD_EXTERNAL_BROWSERS, pParent) {}

CExternalBrowsersDlg::~CExternalBrowsersDlg() {}

void CExternalBrowsersDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BROWSERS_WELLKNOWN, m_lstWellKnown);
    DDX_Control(pDX, IDC_BROWSERS_CUSTOMIZED, m_lstCustomized);
}

BOOL CExternalBrowsersDlg::OnInitDialog()
{
    // The list boxes are attached in DoDataExchange, so the base class's initialisation has to
    // come before anything is added to them.
    CDialogHelp::OnInitDialog();
    for (int i = 0; i < m_browserList.GetUserCount(); ++i)
        m_lstCustomized.AddString(m_browserList.GetUserName(i));
    for (int i = 0; i < m_browserList.GetCount(); ++i)
        m_lstWellKnown.AddString(m_browserList.GetName(i));
    UpdateDeleteButton();
    return TRUE;
}

void CExternalBrowsersDlg::UpdateDeleteButton()
{
    HWND del = ::GetDlgItem(m_hWnd, IDC_BROWSERS_DELETE);
    if (del)
        ::EnableWindow(del, m_lstCustomized.GetCurSel() != LB_ERR);
}

void CExternalBrowsersDlg::OnSelChangeCustomized()
{
    UpdateDeleteButton();
}

void CExternalBrowsersDlg::OnDelete()
{
    int sel = m_lstCustomized.GetCurSel();
    if (sel == LB_ERR)
        return;
    CString name;
    // The browser is looked up by its name, so the row number need not match the position in
    // m_browserList.
    m_lstCustomized.GetText(sel, name);
    if (!m_browserList.RemoveUserBrowser(name))
        return;
    m_lstCustomized.DeleteString((UINT)sel);
    // Deleting the row by code sends no selection change, so the button is updated by hand.
    UpdateDeleteButton();
}

void CExternalBrowsersDlg::OnAdd()
{
    CAddBrowserDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (m_browserList.AddUserBrowser(dlg.m_strPath, dlg.m_strName))
        m_lstCustomized.AddString(dlg.m_strName);
}
