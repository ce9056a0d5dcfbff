// The Copy Support Files dialog: the files of one copy run whose names the
// destination folder already uses for other bytes. The user may give them
// other names; OK copies them and moves the model's path fields there.
#pragma once
#include "CDialogHelp.h"
#include "Collections.h"
#include "CommonCtrls.h"
#include "CopySupportFilesIds.h"

class CDlgCopySupportFiles : public CDialogHelp {
public:
    enum { IDD = IDD_COPY_SUPPORT_FILES };

    explicit CDlgCopySupportFiles(CWnd* pParent = nullptr);
    ~CDlgCopySupportFiles() override;

    // path is a field of the model; it must outlive the dialog's run.
    void AddFile(CString& path);

    // The model path fields that hold one source path.
    typedef CArray<CString*> CPathFields;

    // Receives the copies; ends with a backslash. Set before the run.
    CString m_strDestination;
    // Path fields handed in; the dialog is worth running only when nonzero.
    int m_nPending;
    // Source path (exact text) -> its fields; one list row each.
    CMapString<CPathFields*> m_sources;
    CWnd m_wndDestination;
    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnRename();
    void OnRenameAll();
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // A row's destination name equals name, case ignored.
    BOOL IsNameInList(const CString& name) const;
    // The destination folder has an entry of that name.
    BOOL IsNameInDestination(const CString& name) const;
    // A generated name for the row that neither the list nor the folder
    // uses; FALSE when every one of them is taken.
    BOOL MakeFreeName(int nItem, CString& name) const;
};

// Makes every later support-file copy run resolve its name conflicts in
// this dialog; the component calls it once at load.
void InstallCopySupportFilesDialog();
