/*
 * Resolves name clashes of support files in a modal dialog, then copies the files and redirects
 * the path fields that named them. Path fields are grouped by source path, and each source becomes
 * one list row whose item data points back to its group. Renaming changes only the name column;
 * nothing is copied and no field is touched until OK. Files must be added before the run, because
 * the rows are built once, when the dialog opens. The class at the end puts the dialog behind the
 * conflict-handler interface, and the install function registers the factory for it.
 */
#include "CDlgCopySupportFiles.h"

#include "DataExchange.h"
#include "FileSystem.h"
#include "MessageBox.h"
#include "PathHelpers.h"
#include "SupportFiles.h"

#include <cstdlib>
#include <ctime>

BEGIN_MESSAGE_MAP(CDlgCopySupportFiles, CDialogHelp)
    ON_BN_CLICKED(IDC_COPY_RENAME, OnRename)
    ON_BN_CLICKED(IDC_COPY_RENAME_ALL, OnRenameAll)
    ON_NOTIFY(LVN_ENDLABELEDITA, IDC_COPY_FILE_LIST, OnEndLabelEdit)
END_MESSAGE_MAP()

CDlgCopySupportFiles::CDlgCopySupportFiles(CWnd* pParent) : CDialogHelp(IDD, pParent), m_nPending(0) {}

// The map owns the arrays but not the strings they point to, which are fields of the model.
// Deleting the values during the walk leaves the map's own entries intact, so the iteration stays
// valid.
CDlgCopySupportFiles::~CDlgCopySupportFiles()
{
    POSITION pos = m_sources.GetStartPosition();
    while (pos) {
        CString source;
        CPathFields* fields = nullptr;
        m_sources.GetNextAssoc(pos, source, fields);
        delete fields;
    }
    m_sources.RemoveAll();
}

// Keeps the address of path, not its text, so that OnOK can write the new path back. Two fields
// holding the same source share one array: one list row, but m_nPending becomes 2.
void CDlgCopySupportFiles::AddFile(CString& path)
{
    CPathFields* fields = nullptr;
    if (!m_sources.Lookup(path, fields)) {
        fields = new CPathFields;
        m_sources.SetAt(path, fields);
    }
    fields->Add(&path);
    ++m_nPending;
}

void CDlgCopySupportFiles::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COPY_DESTINATION, m_wndDestination);
    DDX_Control(pDX, IDC_COPY_FILE_LIST, m_list);
}

BOOL CDlgCopySupportFiles::OnInitDialog()
{
    CDialogHelp::OnInitDialog();
    m_wndDestination.SetWindowText("Destination Directory: " + m_strDestination);

    // Column 0 is the editable destination name, column 1 the full source path. The other methods
    // read the rows by these numbers, so the order must stay.
    const char* nameHeading = "Destination File Name";
    const char* sourceHeading = "Resource File";
    m_list.InsertColumn(0, nameHeading, LVCFMT_LEFT, m_list.GetStringWidth(nameHeading));
    m_list.InsertColumn(1, sourceHeading, LVCFMT_LEFT, m_list.GetStringWidth(sourceHeading) + 140);

    POSITION pos = m_sources.GetStartPosition();
    while (pos) {
        CString source;
        CPathFields* fields = nullptr;
        m_sources.GetNextAssoc(pos, source, fields);
        // Each file keeps its own name until the user gives it another.
        const CString name = GetFileNamePart(source);
        // The item data ties the row to its path fields, so OnOK doesn't depend on rows and map
        // entries being in the same order.
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = m_list.GetItemCount();
        item.pszText = (LPSTR)(const char*)name;
        item.lParam = (LPARAM)fields;
        int nItem = m_list.InsertItem(&item);
        if (nItem >= 0) m_list.SetItemText(nItem, 1, source);
    }
    return TRUE;
}

BOOL CDlgCopySupportFiles::IsNameInList(const CString& name) const
{
    const int count = m_list.GetItemCount();
    for (int i = 0; i < count; ++i)
        if (m_list.GetItemText(i, 0).CompareNoCase(name) == 0) return TRUE;
    return FALSE;
}

BOOL CDlgCopySupportFiles::IsNameInDestination(const CString& name) const
{
    // Only the result matters; found is a required output. The plain concatenation relies on the
    // folder's trailing backslash.
    CString found;
    return FileSystem::FindFirst(m_strDestination + name, found);
}

void CDlgCopySupportFiles::OnRename()
{
    const int nItem = m_list.GetNextItem(-1, LVNI_FOCUSED);
    if (nItem < 0) {
        AfxMessageBox("Please select a file to rename!");
        return;
    }
    // A list control opens its label editor only while it has the focus, and the button click has
    // just taken it.
    m_list.SetFocus();
    m_list.EditLabel(nItem);
}

void CDlgCopySupportFiles::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The list never takes the edited text itself; only an accepted name
    // is set below.
    *pResult = FALSE;
    const NMLVDISPINFOA* info = (const NMLVDISPINFOA*)pNMHDR;
    // The text is null when the user cancelled the edit; the row then keeps its name.
    if (info->item.iItem < 0 || !info->item.pszText) return;
    const CString name(info->item.pszText);
    if (name.IsEmpty()) {
        // The copy needs a file name: the folder alone would not do.
        AfxMessageBox("Please enter a file name!");
        return;
    }
    if (IsNameInList(name)) {
        AfxMessageBox("New name has been used!");
        return;
    }
    if (IsNameInDestination(name)) {
        AfxMessageBox("This file has already existed!");
        return;
    }
    m_list.SetItemText(info->item.iItem, 0, name);
}

// Adds four hex digits before the last dot: "logo.gif" with 0x1a2 gives "logo01a2.gif", and
// "readme" gives "readme01a2". On FALSE, name still holds the last rejected candidate, so use it
// only on TRUE.
BOOL CDlgCopySupportFiles::MakeFreeName(int nItem, CString& name) const
{
    // Built from the source file's own name, not the current one.
    const CString fileName = GetFileNamePart(m_list.GetItemText(nItem, 1));
    const int dot = fileName.ReverseFind('.');
    const CString base = dot < 0 ? fileName : fileName.Left(dot);
    const CString extension = dot < 0 ? CString() : fileName.Mid(dot);
    auto isFree = [&](unsigned n) {
        name.Format("%s%04x%s", (const char*)base, n, (const char*)extension);
        return !IsNameInList(name) && !IsNameInDestination(name);
    };

    // Rows handled within one second get the same random sequence. They still end up with
    // different names, because each draw is checked against the list.
    srand((unsigned)time(nullptr));
    const unsigned kNumbers = 0x10000;
    for (unsigned tries = 0; tries < kNumbers; ++tries)
        if (isFree((unsigned)rand() % kNumbers)) return TRUE;
    // A folder crowded with such names must not keep us drawing for ever:
    // go through every number once.
    for (unsigned n = 0; n < kNumbers; ++n)
        if (isFree(n)) return TRUE;
    return FALSE;
}

void CDlgCopySupportFiles::OnRenameAll()
{
    const int count = m_list.GetItemCount();
    // Each name is set before the next row is handled, so that IsNameInList sees it. A row without
    // a free name keeps its present one.
    for (int i = 0; i < count; ++i) {
        CString name;
        if (MakeFreeName(i, name)) m_list.SetItemText(i, 0, name);
    }
}

void CDlgCopySupportFiles::OnOK()
{
    const int count = m_list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const CString target = m_strDestination + m_list.GetItemText(i, 0);
        // A failed copy is not reported: the next list build drops the
        // path when the file is missing.
        FileSystem::CopyFile(m_list.GetItemText(i, 1), target, FALSE);
        CPathFields* fields = (CPathFields*)m_list.GetItemData(i);
        if (!fields) continue;
        // Every field that shared the source now names the same copy.
        for (CString* field : *fields) *field = target;
    }
    CDialogHelp::OnOK();
}

// Only OK ends the dialog: Escape and WM_CLOSE arrive here and are ignored.
void CDlgCopySupportFiles::OnCancel() {}

namespace {

// The copier's conflict handler in the component: one dialog per copy run.
class CCopySupportFilesConflicts : public CSupportFileConflicts {
public:
    explicit CCopySupportFilesConflicts(const char* destination) { m_dlg.m_strDestination = destination; }
    void AddFile(CString* path) override
    {
        if (path) m_dlg.AddFile(*path);
    }
    void Run() override
    {
        // Without pending fields no window appears. The fields must stay alive until this returns,
        // as OnOK writes through their addresses.
        if (m_dlg.m_nPending != 0) m_dlg.DoModal();
    }

private:
    CDlgCopySupportFiles m_dlg;
};

CSupportFileConflicts* CreateCopySupportFilesConflicts(const char* destination)
{
    return new CCopySupportFilesConflicts(destination);
}

} // namespace

void InstallCopySupportFilesDialog() { SetSupportFileConflictsFactory(&CreateCopySupportFilesConflicts); }
