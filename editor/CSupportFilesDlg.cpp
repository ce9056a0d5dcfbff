/*
 * Lists the support files a widget component reports and copies the selected ones to a folder the
 * user picks. OnInitDialog makes the columns and FillList the rows. The list control is the only
 * store: column 0 holds the name, 1 the local folder and 2 the web path, and both IsListed and
 * CopySelectedTo read them back from there. The selection decides what is copied.
 */
#include "CSupportFilesDlg.h"
#include "CFolderPicker.h"
#include "CPlinket.h"
#include "DataExchange.h"
#include "LastError.h"
#include "WindowHelpers.h"
#include "../resources/EditorIds.h"

BEGIN_MESSAGE_MAP(CSupportFilesDlg, CDialogHelp)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_FILE_LIST, OnItemChanged)
    ON_BN_CLICKED(IDC_COPY_TO, OnCopyTo)
END_MESSAGE_MAP()

CSupportFilesDlg::CSupportFilesDlg(CWnd* pParent) : CDialogHelp(IDD_SUPPORT_FILES, pParent) {}

CSupportFilesDlg::~CSupportFilesDlg() {}

void CSupportFilesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILE_LIST, m_fileList);
}

BOOL CSupportFilesDlg::OnInitDialog()
{
    CDialogHelp::OnInitDialog();
    CString titles;
    titles.LoadString(IDS_SUPPORT_COLUMNS);
    static const int widths[3] = {150, 160, 100};
    // One resource string carries the titles, parted by newlines: "A\nB\nC" gives A, B and C. The
    // last piece has no newline and takes the rest; a missing piece gives an empty title.
    for (int col = 0; col < 3; ++col) {
        int nl = titles.Find('\n');
        CString title = nl >= 0 ? titles.Left(nl) : titles;
        titles = nl >= 0 ? titles.Mid(nl + 1) : CString();
        m_fileList.InsertColumn(col, title, LVCFMT_LEFT, widths[col]);
    }
    FillList();
    if (CWnd* p = GetDlgItem(IDC_COPY_TO))
        p->EnableWindow(TRUE);
    return TRUE;
}

void CSupportFilesDlg::FillList()
{
    if (!m_pWidget)
        return;
    CWidgetDispatch& d = m_pWidget->GetDispatch();
    short n = d.GetResourceNumber();
    for (short i = 0; i < n; ++i) {
        CString name = d.GetResourceName(i);
        CString folder = d.GetResourceLocalPath(i);
        CString web = d.GetResourceWebPath(i);
        if (IsListed(name, folder, web))
            continue;
        // The returned row is used from here on, as a sorting list may place the item elsewhere
        // than at the end.
        int row = m_fileList.InsertItem(m_fileList.GetItemCount(), name);
        if (row < 0)
            continue;
        m_fileList.SetItemText(row, 1, folder);
        m_fileList.SetItemText(row, 2, web);
        // Rows start selected, so Copy To takes the whole list unless the user narrows it.
        m_fileList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

BOOL CSupportFilesDlg::IsListed(const CString& name, const CString& folder, const CString& web)
{
    // Every row of the name, not only the first: the same name may stand
    // in several folders, each file once.
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = name;
    // Each search starts after the row before it. With matches at 2 and 5, row goes 2, 5, -1, and
    // -1 ends the loop because it is not above last.
    for (int row = m_fileList.FindItem(&find), last = -1; row > last; last = row, row = m_fileList.FindItem(&find, row)) {
        if (m_fileList.GetItemText(row, 1).CompareNoCase(folder) == 0 &&
            m_fileList.GetItemText(row, 2).CompareNoCase(web) == 0)
            return TRUE;
    }
    return FALSE;
}

void CSupportFilesDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    // The notification tells of one row, so the whole selection is counted.
    if (CWnd* p = GetDlgItem(IDC_COPY_TO))
        p->EnableWindow(m_fileList.GetSelectedCount() > 0);
    *pResult = 0;
}

BOOL CSupportFilesDlg::CopySelectedTo(const CString& folder)
{
    // Copies in row order and stops at the first failure; files copied before it stay.
    for (int row = m_fileList.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_fileList.GetNextItem(row, LVNI_SELECTED)) {
        CString name = m_fileList.GetItemText(row, 0);
        // No separator is added here: the folder column must end in a backslash, as "C:\w\" with
        // "a.js" gives "C:\w\a.js".
        CString source = m_fileList.GetItemText(row, 1) + name;
        CString target = folder + "\\" + name;
        // A name from a widget file must not lead the copy out of the folder.
        BOOL plainName = !name.IsEmpty() && name.FindOneOf("\\/:") < 0 && name != "." && name != "..";
        // Sets the reason that the shared error message below reports, since CopyFileA is not
        // called for such a name.
        if (!plainName)
            ::SetLastError(ERROR_INVALID_NAME);
        // FALSE lets the copy replace a file of that name in the target folder.
        if (!plainName || !::CopyFileA(source, target, FALSE)) {
            ShowLastErrorMessage(this, IDS_COPY_ERROR);
            return FALSE;
        }
    }
    FormatMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_COPY_DONE, (const char*)folder);
    return TRUE;
}

void CSupportFilesDlg::OnCopyTo()
{
    // Limits the choice to file-system folders, since CopyFileA needs a real path.
    CFolderPicker picker(nullptr, BIF_RETURNONLYFSDIRS, this);
    if (picker.DoModal() != IDOK)
        return;
    CopySelectedTo(picker.GetPath());
}
