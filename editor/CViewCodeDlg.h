// Shows the widget's HTML code, copies it to the clipboard and leads on to
// inserting it into a file and to the support files.
#pragma once
#include "CDialogHelp.h"
#include "CLinkLabel.h"
#include "RichEdit.h"

class CPlinket;

class CViewCodeDlg : public CDialogHelp {
public:
    explicit CViewCodeDlg(CWnd* pParent = nullptr);
    ~CViewCodeDlg() override;

    CPlinket* m_pWidget = nullptr;
    CLinkLabel m_link;
    CRichEditCtrl m_codeView;
    CString m_strCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCopyToClipboard();
    void OnInsertToFile();
    void OnSupportLink();
    DECLARE_MESSAGE_MAP()
};
