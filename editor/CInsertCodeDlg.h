// Opens an HTML file, lets the user put the widget's code into it at the
// caret or over a selection, saves it and can copy the widget's support
// files beside it. The file stays open, closed to other writers, while the
// dialog lives.
#pragma once
#include "CDialogHelp.h"
#include "CLockedTextFile.h"
#include "RichEdit.h"

class CPlinket;

class CInsertCodeDlg : public CDialogHelp {
public:
    explicit CInsertCodeDlg(CWnd* pParent = nullptr);
    ~CInsertCodeDlg() override;

    CPlinket* m_pWidget = nullptr;
    CString m_strCode;
    CRichEditCtrl m_fileView;
    CString m_strFileText;
    int m_bCopySupportFiles = 1;

    BOOL IsModified() const { return m_bModified; }
    const CString& GetFilePath() const { return m_file.GetPath(); }
    // TRUE when the text was written (and the support files copied when
    // the box is ticked).
    BOOL SaveFile();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnInsert();
    void OnSave();
    void OnSaveClose();
    void OnChangeFileText();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    BOOL OpenFile();
    void SetModified(BOOL bModified);
    void CopySupportFiles();

    CString m_strBaseCaption;
    CLockedTextFile m_file;
    BOOL m_bModified = FALSE;
};
