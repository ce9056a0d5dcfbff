/*
 * Lets the user type a template's name and description or take both from an existing row, and
 * works out the file to write. Selecting a row copies its texts into the fields; OnOK reads them
 * back, builds the path and asks before an existing file is chosen. The dialog only returns the
 * path and writes nothing itself.
 */
#include "CSaveAsTemplateDlg.h"
#include "DataExchange.h"
#include "EditorConstants.h"
#include "MessageBox.h"
#include "NameRule.h"
#include "WindowHelpers.h"
#include "../resources/EditorIds.h"

BEGIN_MESSAGE_MAP(CSaveAsTemplateDlg, CTemplateListDlg)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TEMPLATE_LIST, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_TEMPLATE_LIST, OnDblClkList)
END_MESSAGE_MAP()

CSaveAsTemplateDlg::CSaveAsTemplateDlg(CWnd* pParent)
    : CTemplateListDlg(IDD_SAVEAS_TEMPLATE, "Save As Templates", FALSE, pParent)
{
}

CSaveAsTemplateDlg::~CSaveAsTemplateDlg() {}

void CSaveAsTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CTemplateListDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 127);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 255);
}

CString CSaveAsTemplateDlg::MakeTemplatePath(const CString& name) const
{
    CString path;
    // Folder "C:\W", name "News" and ProgID "A.B" give "C:\W\News_A.B.wgf".
    path.Format("%s\\%s_%s.%s", (const char*)m_component.GetComponentFolder(), (const char*)name,
                (const char*)m_component.GetProgID(), KES_WIDGET_EXTENSION);
    return path;
}

void CSaveAsTemplateDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    int row = GetSelectedRow();
    // The notification also comes when a row loses its selection; the fields then keep their text.
    if (row >= 0) {
        SetDlgItemText(IDC_NAME, m_list.GetItemText(row, 0));
        SetDlgItemText(IDC_DESCRIPTION, m_list.GetItemText(row, 1));
    }
    *pResult = 0;
}

void CSaveAsTemplateDlg::OnDblClkList(NMHDR*, LRESULT* pResult)
{
    if (GetSelectedRow() >= 0)
        OnOK();
    *pResult = 0;
}

void CSaveAsTemplateDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!CheckNameField(this, m_strName, IDC_NAME))
        return;
    // Without a component there is no template folder to write into.
    if (!m_bComponentReady || m_component.GetComponentFolder().IsEmpty()) {
        FormatMessageBox(MB_OK | MB_ICONSTOP, IDS_CREATE_FAILED, KES_COMPONENT_PROGID);
        return;
    }
    m_strTemplatePath = MakeTemplatePath(m_strName);
    // Anything already at this path counts as existing, a directory too. Any answer but Yes
    // returns to the name field with the dialog still open.
    if (::GetFileAttributesA(m_strTemplatePath) != INVALID_FILE_ATTRIBUTES) {
        if (FormatMessageBox(MB_YESNO | MB_ICONQUESTION, IDS_TEMPLATE_EXISTS, (const char*)m_strName) != IDYES) {
            GotoDlgCtrl(GetDlgItem(IDC_NAME));
            return;
        }
    }
    EndDialog(IDOK);
}
