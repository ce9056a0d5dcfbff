/*
 * Lets the user rename and delete the listed templates. The selection drives the dialog:
 * OnItemChanged enables the two row buttons and refreshes the preview. OnRename and OnDelete
 * change the file first and touch the row and the arrays only once that has worked, so the list
 * keeps matching the disk. After a deletion RemoveRow selects a neighbouring row, which leads back
 * through OnItemChanged.
 */
#include "CTemplatesDlg.h"
#include "CRenameDlg.h"
#include "WindowHelpers.h"
#include "../resources/EditorIds.h"

BEGIN_MESSAGE_MAP(CTemplatesDlg, CTemplateListDlg)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TEMPLATE_LIST, OnItemChanged)
    ON_BN_CLICKED(IDC_RENAME_TEMPLATE, OnRename)
    ON_BN_CLICKED(IDC_DELETE_TEMPLATE, OnDelete)
END_MESSAGE_MAP()

CTemplatesDlg::CTemplatesDlg(CWnd* pParent) : CTemplateListDlg(IDD_TEMPLATES, "Templates", TRUE, pParent) {}

CTemplatesDlg::~CTemplatesDlg() {}

BOOL CTemplatesDlg::OnInitDialog()
{
    CTemplateListDlg::OnInitDialog();
    // Without a component the initialisation ends with its message: the
    // buttons stay as they are and act on no row.
    if (!m_bComponentReady)
        return TRUE;
    // The buttons start disabled and wait for OnItemChanged to report a selected row.
    EnableRowButtons(FALSE);
    UpdatePreview();
    return TRUE;
}

void CTemplatesDlg::EnableRowButtons(BOOL bEnable)
{
    if (CWnd* p = GetDlgItem(IDC_RENAME_TEMPLATE))
        p->EnableWindow(bEnable);
    if (CWnd* p = GetDlgItem(IDC_DELETE_TEMPLATE))
        p->EnableWindow(bEnable);
}

void CTemplatesDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    // The notification also arrives when a row loses its selection, so the list itself is asked
    // what is selected now.
    EnableRowButtons(GetSelectedRow() >= 0);
    UpdatePreview();
    *pResult = 0;
}

void CTemplatesDlg::OnRename()
{
    int row = GetSelectedRow();
    // The arrays are empty when the component could not be created, so this test also stops the
    // command in that case.
    if (row < 0 || row >= m_paths.GetSize())
        return;
    CRenameDlg dlg(this);
    dlg.m_strName = m_titles[row];
    dlg.m_strDescription = m_descriptions[row];
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = m_paths[row];
    BOOL written = FALSE;
    if (m_bComponentReady) {
        CWidgetDispatch& d = m_component.GetDispatch();
        try {
            // Only a file that reads as this component's own is rewritten:
            // otherwise the component still holds another template.
            if (d.ReadConfigFile(path) && d.GetProgID() == m_component.GetProgID()) {
                // Reading the file has loaded the whole template into the component, so writing it
                // back changes the two texts and keeps the rest.
                d.SetTitle(dlg.m_strName);
                d.SetDescription(dlg.m_strDescription);
                written = d.WriteConfigFile(path);
            }
        } catch (CException* e) {
            e->Delete();
            written = FALSE;
        }
    }
    if (!written) {
        // The row and the arrays are still unchanged here and go on showing the old name.
        FormatMessageBox(MB_OK | MB_ICONSTOP, IDS_RENAME_TEMPLATE_FAILED, (const char*)path);
        return;
    }
    m_titles[row] = dlg.m_strName;
    m_descriptions[row] = dlg.m_strDescription;
    m_list.SetItemText(row, 0, dlg.m_strName);
    m_list.SetItemText(row, 1, dlg.m_strDescription);
}

void CTemplatesDlg::OnDelete()
{
    int row = GetSelectedRow();
    if (row < 0 || row >= m_paths.GetSize())
        return;
    if (FormatMessageBox(MB_YESNO | MB_ICONQUESTION, IDS_DELETE_TEMPLATE_ASK, (const char*)m_titles[row]) != IDYES)
        return;
    const CString path = m_paths[row];
    // The file goes first: if Windows refuses, the row stays and the user can try again.
    if (!::DeleteFileA(path)) {
        FormatMessageBox(MB_OK | MB_ICONSTOP, IDS_DELETE_TEMPLATE_FAILED, (const char*)path);
        return;
    }
    RemoveRow(row);
    // The keyboard stays with the dialog: on Delete while it can act, else
    // on the list.
    CWnd* button = GetDlgItem(IDC_DELETE_TEMPLATE);
    HWND focus = ::GetFocus();
    if (!focus || (focus != m_hWnd && !::IsChild(m_hWnd, focus)) || !::IsWindowEnabled(focus))
        GotoDlgCtrl(button && button->IsWindowEnabled() ? button : &m_list);
}

void CTemplatesDlg::RemoveRow(int row)
{
    // The arrays shrink before the list changes, because selecting the next row runs
    // OnItemChanged, and UpdatePreview then uses the row number as an index into m_paths.
    m_titles.RemoveAt(row);
    m_descriptions.RemoveAt(row);
    m_paths.RemoveAt(row);
    m_list.DeleteItem(row);
    int count = m_list.GetItemCount();
    if (count > 0) {
        // The row that moved up into the gap is selected, or the last one if the end was removed.
        // With four rows, removing row 1 selects the new row 1; removing row 3 leaves three and
        // selects row 2.
        int next = row < count ? row : count - 1;
        m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        // No row is left to select, so the buttons are turned off directly.
        EnableRowButtons(FALSE);
    }
}
