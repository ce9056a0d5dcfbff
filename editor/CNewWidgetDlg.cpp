/*
 * Collects the choices for a new widget: a template row or blank, a name and a description. The
 * create button, OK and a double click on a row all lead to OnCreate, which reads the fields,
 * checks them and closes the dialog only when they pass. The component, the list and the preview
 * come from CTemplateListDlg.
 */
#include "CNewWidgetDlg.h"
#include "DataExchange.h"
#include "MessageBox.h"
#include "NameRule.h"
#include "../resources/EditorIds.h"

BEGIN_MESSAGE_MAP(CNewWidgetDlg, CTemplateListDlg)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TEMPLATE_LIST, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_TEMPLATE_LIST, OnDblClkList)
END_MESSAGE_MAP()

CNewWidgetDlg::CNewWidgetDlg(CWnd* pParent) : CTemplateListDlg(IDD_NEW_WIDGET, "New Widget", TRUE, pParent) {}

CNewWidgetDlg::~CNewWidgetDlg() {}

void CNewWidgetDlg::DoDataExchange(CDataExchange* pDX)
{
    CTemplateListDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 255);
    DDX_Text(pDX, IDC_NEW_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 255);
    DDX_Check(pDX, IDC_CREATE_BLANK, m_bBlank);
}

BOOL CNewWidgetDlg::OnInitDialog()
{
    // The base call makes a fresh component instance for each template file, so the wait cursor
    // covers it.
    HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    CTemplateListDlg::OnInitDialog();
    ::SetCursor(previous);
    if (CWnd* name = GetDlgItem(IDC_NEW_NAME))
        GotoDlgCtrl(name);
    UpdatePreview();
    return FALSE; // the focus is set
}

void CNewWidgetDlg::OnOK() { OnCreate(); }

void CNewWidgetDlg::OnCreate()
{
    if (!UpdateData(TRUE))
        return;
    if (!CheckNameField(this, m_strName, IDC_NEW_NAME))
        return;
    // Cleared first, so that a blank widget returns no path left from an earlier attempt.
    m_strTemplatePath.Empty();
    if (!m_bBlank) {
        int row = GetSelectedRow();
        if (row < 0 || row >= m_paths.GetSize()) {
            AfxMessageBox(IDS_SELECT_TEMPLATE, MB_OK | MB_ICONINFORMATION);
            return;
        }
        m_strTemplatePath = m_paths[row];
    }
    EndDialog(IDOK);
}

void CNewWidgetDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    UpdatePreview();
    *pResult = 0;
}

void CNewWidgetDlg::OnDblClkList(NMHDR*, LRESULT* pResult)
{
    OnCreate();
    *pResult = 0;
}
