// The editor's main window: the button column, the embedded tree editor of
// the open widget, the menu, accelerators and every command on the open
// widget. It holds exactly one widget (a component object of its own).
#pragma once
#include "CBrowserList.h"
#include "CDialogHelp.h"
#include "CHoverBitmapButton.h"
#include "CommonCtrls.h"
#include "Controls.h"

class CPlinket;

class CWidgetUIDlg : public CDialogHelp {
public:
    explicit CWidgetUIDlg(CWnd* pParent = nullptr);
    ~CWidgetUIDlg() override;

    CPlinket* CreateWidgetObject();
    BOOL ShowConfigWindow();
    void RecalcLayout();
    BOOL SaveModified();
    void CloseWidget();
    BOOL SaveWidget(BOOL bSaveAs);
    CString PromptFileName(BOOL bOpen);
    void PreviewInBrowser(LPCTSTR lpszBrowser);
    // The file name the save dialog proposes for the open widget.
    CString ProposedFileName() const;

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CPlinket* GetWidget() const { return m_pWidget; }
    const CString& GetCurrentPath() const { return m_strCurrentPath; }
    int GetUntitledCount() const { return m_nUntitled; }
    HWND GetConfigWindow() const { return m_hWndConfig; }
    CBrowserList* GetBrowserList() const { return m_pBrowserList; }
    CToolTipCtrl& GetToolTip() { return m_tooltip; }

    // The shell call behind previews, the sample page and the ordering
    // page, replaceable so that tests open nothing. Returns the previous one.
    typedef HINSTANCE(WINAPI* PFN_SHELLEXECUTE)(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile,
                                                LPCSTR lpParameters, LPCSTR lpDirectory, INT nShowCmd);
    static PFN_SHELLEXECUTE SetShellExecute(PFN_SHELLEXECUTE pfn);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose();
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnSize(UINT nType, int cx, int cy);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);

    void OnFileNew();
    void OnNewBlank();
    void OnNewButton();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnRename();
    void OnSaveAsTemplate();
    void OnSupportFiles();
    void OnManageTemplates();
    void OnShowPreview();
    void OnUpdateShowPreview(CCmdUI* pCmdUI);
    void OnPreviewDefaultBrowser();
    void OnPreviewInBrowser(UINT nID);
    void OnUpdateBrowserList(CCmdUI* pCmdUI);
    void OnEditBrowserList();
    void OnHelpTopics();
    void OnTutorial();
    void OnHelpHtmlEditor();
    void OnFaq();
    void OnViewSample();
    void OnOrderInfo();
    void OnGenerateCode();
    DECLARE_MESSAGE_MAP()

    // The replacing sequence: the new widget (already loaded) becomes the
    // open one when the old one may go; FALSE deletes it.
    BOOL ReplaceWidget(CPlinket* pNew);
    void OpenWithShell(HWND hWndOwner, LPCSTR lpszFile, LPCSTR lpszParameters);

    CStatic m_panel;
    CHoverBitmapButton m_btnSave;
    CHoverBitmapButton m_btnSupportFiles;
    CHoverBitmapButton m_btnGenerateCode;
    CHoverBitmapButton m_btnOpen;
    CHoverBitmapButton m_btnNew;
    HACCEL m_hAccel = nullptr;
    CBrowserList* m_pBrowserList = nullptr;
    CToolTipCtrl m_tooltip;
    int m_nUntitled = 0;
    CString m_strCurrentPath;
    HWND m_hWndConfig = nullptr;
    CPlinket* m_pWidget = nullptr;
    HICON m_hIcon = nullptr;
    // Browser items the last rebuild put into the submenu (the placeholder
    // at first).
    int m_nBrowserItems = 1;

private:
    static PFN_SHELLEXECUTE s_pfnShellExecute;
};
