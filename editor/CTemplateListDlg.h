// What the New, Save As Template and Templates dialogs share: the list of
// the component's templates with its List and Report toggles, the optional
// Preview toggle and web browser pane, the dialog's own short-lived
// component object, tool tips, and the view settings kept in the profile.
#pragma once
#include "CDialogHelp.h"
#include "CHoverBitmapButton.h"
#include "CPlinket.h"
#include "CWebBrowser2.h"
#include "CommonCtrls.h"

class CTemplateListDlg : public CDialogHelp {
public:
    // bPreview: the dialog has the Preview toggle and the preview pane.
    CTemplateListDlg(UINT nIDTemplate, LPCTSTR lpszSection, BOOL bPreview, CWnd* pParent);
    ~CTemplateListDlg() override;

    CListCtrl m_list;
    CHoverBitmapButton m_btnList;
    CHoverBitmapButton m_btnReport;
    CHoverBitmapButton m_btnPreview;
    CWebBrowser2 m_preview;
    CPlinket m_component;
    BOOL m_bComponentReady = FALSE;
    CImageList m_imageList;
    CToolTipCtrl m_tooltip;
    // The enumeration; entry i belongs to row i (not kept by every dialog).
    CStringArray m_titles, m_descriptions, m_paths;

    int GetSelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }
    // The page the preview pane was last sent to (empty before any).
    const CString& GetPreviewUrl() const { return m_strPreviewUrl; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnToggleList();
    void OnToggleReport();
    void OnTogglePreview();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Places the list beside or over the preview pane, then updates it.
    void Layout();
    void UpdatePreview();
    void SetViewStyle(int nStyle);
    int GetViewStyle() const;
    // Creates the web browser pane in the frame's place; FALSE when the
    // control cannot be made.
    virtual BOOL CreatePreviewControl(const CRect& rc);
    // FALSE when the dialog keeps no arrays (the rows are the only copy).
    virtual BOOL KeepsArrays() const { return TRUE; }

    CString m_strSection;
    BOOL m_bHasPreview;
    CString m_strPreviewUrl;
    // The browser control, or the template's frame when there is none.
    HWND m_hWndPane = nullptr;
};
