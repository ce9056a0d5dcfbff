// Property sheets and their pages on the platform's property sheet.
//
// Pages are dialogs from templates; the platform creates each page's window
// when its tab is first shown, and the page object takes it from the first
// message on, so that its message map and data exchange work as in any
// dialog. A sheet runs modally with DoModal (our own loop over a modeless
// platform sheet) or modelessly with Create, also as a child window of a
// dialog (Create with WS_CHILD in the style).
#pragma once
#include "Dialog.h"
#include "Collections.h"
#include <prsht.h>
#include <vector>

class CPropertySheet;
class CTabCtrl;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // Template from the resources of AfxGetResourceHandle(); the help id is
    // the template id. The tab shows the caption string nIDCaption, or the
    // template's caption when it is 0.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The sheet the page's window belongs to (none without a window).
    CPropertySheet* GetParentSheet() const;

    // PSN_SETACTIVE: FALSE refuses the activation. The base loads the
    // controls again (UpdateData(FALSE)) on every activation after the
    // first, whose loading OnInitDialog has done.
    virtual BOOL OnSetActive();
    // PSN_KILLACTIVE: FALSE keeps the page in front. The base takes the
    // controls into the members (UpdateData(TRUE)); a failed check has told
    // the user and keeps the page.
    virtual BOOL OnKillActive();
    // PSN_APPLY (OK or Apply): the base calls OnOK and returns TRUE; FALSE
    // keeps the sheet open with this page in front.
    virtual BOOL OnApply();
    // PSN_RESET (Cancel): the base calls OnCancel.
    virtual void OnReset();
    // PSN_QUERYCANCEL: FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    // A page never ends itself: the sheet's buttons end the sheet.
    void OnOK() override;
    void OnCancel() override;

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Keys are left to the sheet (or, for a child sheet, to its dialog).
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CPropertyPage();
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption);

private:
    friend class CPropertySheet;
    // The platform's page for the sheet being built: the template copied
    // with page styles; NULL when the template cannot be loaded.
    HPROPSHEETPAGE MakePageHandle();
    static UINT CALLBACK PageCallback(HWND hWnd, UINT uMsg, LPPROPSHEETPAGEA ppsp);

    PROPSHEETPAGEA m_psp;
    CString m_strCaption;
    std::vector<BYTE> m_template; // the page-styled copy the sheet creates from
    BOOL m_bFirstSetActive = TRUE;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    // Caption from a string resource or a text; iSelectPage: the page in
    // front when the sheet opens.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    // Destroys a window that is still there (the pages' windows with it).
    ~CPropertySheet() override;

    // The sheet does not own its pages. Pages added after the window exists
    // get a tab at once.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return m_pages.GetSize(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    // The page in front; none without a window or after the sheet ended.
    CPropertyPage* GetActivePage() const;
    // Index of the page in front; before the window exists, the start page.
    int GetActiveIndex() const;
    // Brings a page to the front the way a tab click does (the page in
    // front may refuse to go); before the window exists, sets the start
    // page. FALSE when the page is not there or was not brought.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;

    // Runs the sheet modally: IDOK after OK, IDCANCEL after Cancel, Esc or
    // the close box (or the EndDialog result), -1 when it could not be made.
    virtual INT_PTR DoModal();
    // A modeless sheet. dwStyle (DWORD)-1 keeps the platform's pop-up
    // style; a style with WS_CHILD makes a child sheet of pParentWnd: no
    // caption or frame, a control parent (DS_CONTROL, WS_EX_CONTROLPARENT).
    // Modeless sheets hide the OK, Cancel, Apply and Help buttons and leave
    // out the room they take. FALSE when no window was made: the object
    // then gets no PostNcDestroy (unless a window was made and destroyed
    // again while being made).
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    // Ends a modal sheet with nEndID; destroys a modeless one.
    void EndDialog(int nEndID);
    // PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW...
    BOOL PressButton(int nButton) { return (BOOL)SendMessage(PSM_PRESSBUTTON, (WPARAM)nButton); }

    // WM_INITDIALOG of the sheet, after the platform's own (which shows the
    // start page).
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    PROPSHEETHEADERA m_psh;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle, BOOL bModal);
    void HideStandardButtons();
    int RunModalLoop();
    static int CALLBACK SheetCallback(HWND hWnd, UINT uMsg, LPARAM lParam);

    CString m_strCaption;
    CArray<CPropertyPage*> m_pages;
    DWORD m_dwCreateStyle = (DWORD)-1;
    DWORD m_dwCreateExStyle = 0;
    BOOL m_bModeless = FALSE;
    BOOL m_bContinueModal = FALSE;
    BOOL m_bInModalLoop = FALSE;
    BOOL m_bCheckingEnd = FALSE;
    int m_nModalResult = -1;
};

// Style and extended style of a dialog template in memory, in either layout
// (DLGTEMPLATE or DLGTEMPLATEEX).
DWORD AfxGetTemplateStyle(LPCDLGTEMPLATE lpTemplate, DWORD* pdwExStyle = nullptr);
void AfxSetTemplateStyle(LPDLGTEMPLATE lpTemplate, DWORD dwStyle, DWORD dwExStyle);
