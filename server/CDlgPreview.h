// The Preview window of an embedded editing session: a web browser control
// showing the widget's preview page, with Auto Refresh, Refresh and Help
// buttons. One per process, bound to the automation object of the running
// session (or to none between sessions).
#pragma once
#include "CDialogHelp.h"
#include "CHoverBitmapButton.h"
#include "CWebBrowser2.h"
#include "CommonCtrls.h"

class CKestrova;

class CDlgPreview : public CDialogHelp {
public:
    explicit CDlgPreview(CWnd* pParentWnd = nullptr);
    ~CDlgPreview() override;

    CKestrova* m_pOwner = nullptr; // bound by the session members; not owned
    CHoverBitmapButton m_btnHelp;
    CHoverBitmapButton m_btnAutoRefresh;
    CHoverBitmapButton m_btnRefresh;
    CWebBrowser2 m_browser;
    CToolTipCtrl m_toolTip;
    CString m_strShownContent;
    CString m_strShownPath;

    // The modeless window, an owned top-level window of the parent.
    BOOL CreatePreview(CWnd* pParentWnd);
    // Loads the page unless it is the one shown, with the same text; a
    // forced load always happens. No path shows a blank page.
    void NavigateFile(const char* path, int force);
    int IsAutoRefresh() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT nType, int cx, int cy);
    void OnRefresh();
    void OnClose();
    void OnDestroy();

    void RepositionControls();
    void Load(const char* url);
    int m_nLoads = 0;

    DECLARE_MESSAGE_MAP()
};

// The process's Preview window, null until the first embedded session.
CDlgPreview* GetPreviewWindow();
void SetPreviewWindow(CDlgPreview* pPreview);
// Library shut-down (inside DllMain): deletes the object of a window that
// went with its owner; a live window is left alone.
void ReleasePreviewWindow();
