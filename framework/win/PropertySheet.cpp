/*
 * Runs tabbed dialogs on the platform's property sheet and ties its windows to C++ objects.
 * CreateSheet gets from each page a handle to a restyled copy of its template and calls
 * PropertySheetA; SheetCallback adjusts the sheet's own template on the way, and creation hooks
 * attach the sheet and, later, the pages. OnNotify turns the sheet's notifications into virtual
 * calls on the page. In a modal run, WindowProc notices that the sheet has ended when it has no
 * current page, and calls EndDialog. The sheet keeps plain pointers, so page objects must outlive
 * their use in it.
 */
#include "PropertySheet.h"
#include "CommonCtrls.h"
#include "WinInternal.h"
#include <cstring>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif

namespace {

// The sheet whose PropertySheet call runs on this thread: its template
// callback has no other way to find it, and a window destroyed during its
// own creation must not be touched afterwards.
struct SheetCreation {
    CPropertySheet* pSheet;
    // Set by WindowProc on WM_NCDESTROY and read by CreateSheet. The structure lives on
    // CreateSheet's stack, so the flag can be read even when the sheet object is gone.
    BOOL bDestroyed;
};
// CreateSheet saves the previous value and puts it back, so one sheet can be created while another
// is still being made.
thread_local SheetCreation* t_pCreation = nullptr;

// Frame and placement styles a child window cannot use.
const DWORD kPopupOnlyStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                               DS_MODALFRAME | DS_SYSMODAL | DS_CONTEXTHELP | DS_CENTER | DS_CENTERMOUSE;
const DWORD kPopupOnlyExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTEXTHELP | WS_EX_APPWINDOW | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// A plain DLGTEMPLATE starts with its style, so it would be taken for the extended layout just
// when that style were 0xFFFF0001.
BOOL IsExTemplate(LPCDLGTEMPLATE lpTemplate)
{
    const WORD* w = (const WORD*)lpTemplate;
    return w[0] == 1 && w[1] == 0xFFFF;
}

} // namespace

// DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, style, ...
DWORD AfxGetTemplateStyle(LPCDLGTEMPLATE lpTemplate, DWORD* pdwExStyle)
{
    // The two layouts hold the styles in opposite order. In the extended one, two WORDs and the
    // help id fill 8 bytes, then come the extended style at 8 and the style at 12; in the plain
    // one the style is at 0 and the extended style at 4.
    const BYTE* p = (const BYTE*)lpTemplate;
    DWORD dwStyle, dwExStyle;
    if (IsExTemplate(lpTemplate)) {
        std::memcpy(&dwExStyle, p + 8, sizeof(DWORD));
        std::memcpy(&dwStyle, p + 12, sizeof(DWORD));
    } else {
        std::memcpy(&dwStyle, p, sizeof(DWORD));
        std::memcpy(&dwExStyle, p + 4, sizeof(DWORD));
    }
    if (pdwExStyle) *pdwExStyle = dwExStyle;
    return dwStyle;
}

// Overwrites both values in place; the template keeps its size, so the font and item data behind
// them need not move. A caller that wants to keep one of the values must read it first.
void AfxSetTemplateStyle(LPDLGTEMPLATE lpTemplate, DWORD dwStyle, DWORD dwExStyle)
{
    BYTE* p = (BYTE*)lpTemplate;
    if (IsExTemplate(lpTemplate)) {
        std::memcpy(p + 8, &dwExStyle, sizeof(DWORD));
        std::memcpy(p + 12, &dwStyle, sizeof(DWORD));
    } else {
        std::memcpy(p, &dwStyle, sizeof(DWORD));
        std::memcpy(p + 4, &dwExStyle, sizeof(DWORD));
    }
}

// ------------------------------------------------------------------ pages

CPropertyPage::CPropertyPage() { std::memset(&m_psp, 0, sizeof m_psp); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    Construct(MAKEINTRESOURCEA(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() {}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    std::memset(&m_psp, 0, sizeof m_psp);
    m_lpszTemplateName = lpszTemplateName;
    // A template known by name leaves m_nIDHelp as it was, since there is no number to take.
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
    m_strCaption.Empty();
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

// Builds the platform's page in three steps: load the template resource, restyle a private copy,
// describe it in m_psp. The handle belongs to the caller until a sheet accepts it.
HPROPSHEETPAGE CPropertyPage::MakePageHandle()
{
    if (m_hWnd || !m_lpszTemplateName) return nullptr;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const BYTE* pData = hData ? (const BYTE*)::LockResource(hData) : nullptr;
    DWORD cb = hRes ? ::SizeofResource(hInst, hRes) : 0;
    // The size check also covers the extended layout: DLGTEMPLATE has 18 bytes, and the style
    // fields of either layout end by byte 16.
    if (!pData || cb < sizeof(DLGTEMPLATE)) return nullptr;

    // Page templates are usually drawn as pop-ups: the platform needs a
    // child that is a control parent, whatever the resource says.
    m_template.assign(pData, pData + cb);
    // Resource memory is not meant to be written, so the styles change in the copy. The platform
    // creates the window from this memory when the tab is first shown, so m_template must stay
    // unchanged until then.
    LPDLGTEMPLATE lpTemplate = (LPDLGTEMPLATE)m_template.data();
    DWORD dwExStyle = 0;
    DWORD dwStyle = AfxGetTemplateStyle(lpTemplate, &dwExStyle);
    // WS_TABSTOP has the same bit value as WS_MAXIMIZEBOX, so it has to be added after the pop-up
    // styles are cleared. WS_VISIBLE goes because the sheet decides when a page shows.
    dwStyle = (dwStyle & ~(kPopupOnlyStyles | WS_VISIBLE | WS_DISABLED)) | WS_CHILD | WS_TABSTOP | DS_CONTROL |
              DS_3DLOOK;
    dwExStyle = (dwExStyle & ~kPopupOnlyExStyles) | WS_EX_CONTROLPARENT;
    AfxSetTemplateStyle(lpTemplate, dwStyle, dwExStyle);

    std::memset(&m_psp, 0, sizeof m_psp);
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_DLGINDIRECT | PSP_USECALLBACK;
    // Without PSP_USETITLE the platform takes the tab's text from the template's caption.
    if (!m_strCaption.IsEmpty()) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
    m_psp.hInstance = hInst;
    m_psp.pResource = lpTemplate;
    m_psp.pfnDlgProc = CDialog::DialogProc;
    // PageCallback gets the page object back from here.
    m_psp.lParam = (LPARAM)this;
    m_psp.pfnCallback = PageCallback;
    // A page may be used in a sheet again after its window has gone. The new window's OnInitDialog
    // loads the controls, so the first activation must again skip the loading.
    m_bFirstSetActive = TRUE;
    return ::CreatePropertySheetPageA(&m_psp);
}

UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT uMsg, LPPROPSHEETPAGEA ppsp)
{
    // The page's window is made right after this: the object takes it from
    // its first message on (OnInitDialog, or the sheet, removes the hook).
    if (uMsg == PSPCB_CREATE && ppsp) {
        CPropertyPage* pPage = (CPropertyPage*)ppsp->lParam;
        if (pPage && !pPage->m_hWnd) AfxHookWindowCreate(pPage);
    }
    // For PSPCB_CREATE a zero would stop the page from being created.
    return TRUE;
}

// The page's window is a direct child of the sheet's. The result is also null when that parent has
// no permanent object or is not a CPropertySheet.
CPropertySheet* CPropertyPage::GetParentSheet() const
{
    if (!m_hWnd) return nullptr;
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL CPropertyPage::OnInitDialog()
{
    // Ends the hook set by PageCallback. If the page never gets this far, the sheet's WindowProc
    // removes it instead.
    AfxUnhookWindowCreate();
    return CDialog::OnInitDialog();
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The page's own map first.
    if (CDialog::OnNotify(wParam, lParam, pResult)) return TRUE;
    NMHDR* pNMHDR = (NMHDR*)lParam;
    // Notifications from the page's controls that the map did not handle stop here, so their codes
    // are not taken for the sheet's.
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd) && pNMHDR->hwndFrom != m_hWnd) return FALSE;
    // Returning TRUE says the notification was handled; the answer itself travels in *pResult,
    // often with the sense reversed. When OnKillActive returns FALSE, *pResult becomes TRUE, which
    // tells the sheet to stay on this page.
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    // PSNRET_INVALID_NOCHANGEPAGE stops the sheet from closing and leaves the focus on this page.
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

// ----------------------------------------------------------------- sheets

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { std::memset(&m_psh, 0, sizeof m_psh); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    std::memset(&m_psh, 0, sizeof m_psh);
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    std::memset(&m_psh, 0, sizeof m_psh);
    Construct(pszCaption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString caption;
    if (nIDCaption) caption.LoadString(nIDCaption);
    Construct((LPCTSTR)caption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption ? pszCaption : "";
    m_pParentWnd = pParentWnd;
    // The index is not checked here, since pages are added later; CreateSheet replaces one that is
    // out of range.
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet()
{
    // The map lookup makes sure that the window still belongs to this object before it is
    // destroyed.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(m_hWnd);
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage) return;
    m_pages.Add(pPage);
    // Before the window exists the page is just recorded, and CreateSheet makes its handle.
    if (m_hWnd) {
        HPROPSHEETPAGE hPage = pPage->MakePageHandle();
        // A handle the sheet accepted is the platform's to destroy; a refused one is still ours.
        if (hPage && !SendMessage(PSM_ADDPAGE, 0, (LPARAM)hPage)) ::DestroyPropertySheetPage(hPage);
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < m_pages.GetSize() ? m_pages[nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (int i = 0; i < m_pages.GetSize(); ++i)
        if (m_pages[i] == pPage) return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (!m_hWnd) return nullptr;
    // The platform knows pages by window, so the object is found by comparing handles. A page
    // whose tab was never shown has no window and cannot match.
    HWND hPage = (HWND)::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    if (!hPage) return nullptr;
    for (CPropertyPage* pPage : m_pages)
        if (pPage->m_hWnd == hPage) return pPage;
    return nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd) return (int)m_psh.nStartPage;
    HWND hTab = (HWND)::SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return hTab ? (int)::SendMessageA(hTab, TCM_GETCURSEL, 0, 0) : -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= m_pages.GetSize()) return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)SendMessage(PSM_SETCURSEL, (WPARAM)nPage, 0);
}

// A page that is not in the sheet gives index -1, which the other overload refuses.
BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

CTabCtrl* CPropertySheet::GetTabControl() const
{
    if (!m_hWnd) return nullptr;
    return (CTabCtrl*)FromHandle((HWND)::SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
}

// Runs inside PropertySheetA, before the sheet's window is made, which is the moment when its
// styles can still be changed in the template. A creation style of (DWORD)-1 leaves the template
// alone.
int CALLBACK CPropertySheet::SheetCallback(HWND, UINT uMsg, LPARAM lParam)
{
    if (uMsg != PSCB_PRECREATE || !lParam || !t_pCreation) return 0;
    CPropertySheet* pSheet = t_pCreation->pSheet;
    DWORD dwNewStyle = pSheet->m_dwCreateStyle;
    if (dwNewStyle == (DWORD)-1) return 0;
    // The template is the platform's own copy, in either layout.
    LPDLGTEMPLATE lpTemplate = (LPDLGTEMPLATE)lParam;
    DWORD dwExStyle = 0;
    DWORD dwStyle = AfxGetTemplateStyle(lpTemplate, &dwExStyle);
    if (dwNewStyle & WS_CHILD) {
        // The requested style is added after the clearing, so WS_VISIBLE survives if the caller
        // asked for it: with WS_CHILD | WS_VISIBLE the platform's caption and frame go and the
        // child starts visible.
        dwStyle = (dwStyle & ~(kPopupOnlyStyles | WS_VISIBLE | WS_DISABLED)) | dwNewStyle | DS_CONTROL;
        dwExStyle = (dwExStyle & ~kPopupOnlyExStyles) | WS_EX_CONTROLPARENT | pSheet->m_dwCreateExStyle;
    } else {
        // DS_SETFONT tells whether font data follows the template's header. Dropping it would make
        // the dialog manager read that data as something else, so these bits are kept from the
        // template.
        dwStyle = (dwStyle & (DS_SETFONT | DS_FIXEDSYS)) | dwNewStyle;
        dwExStyle = pSheet->m_dwCreateExStyle;
    }
    AfxSetTemplateStyle(lpTemplate, dwStyle, dwExStyle);
    return 0;
}

// Shared by Create and DoModal. Makes the page handles, runs PropertySheetA with the sheet's
// creation hook set, then checks that the window returned is the one this object took.
BOOL CPropertySheet::CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle, BOOL bModal)
{
    if (m_hWnd || m_pages.GetSize() == 0) return FALSE;
    AfxInitCommonControls();
    std::vector<HPROPSHEETPAGE> handles;
    for (CPropertyPage* pPage : m_pages) {
        HPROPSHEETPAGE hPage = pPage->MakePageHandle();
        if (!hPage) {
            // The sheet has not received these handles yet, so they are destroyed here.
            for (HPROPSHEETPAGE h : handles) ::DestroyPropertySheetPage(h);
            return FALSE;
        }
        handles.push_back(hPage);
    }

    // Always a modeless platform sheet: our own modal loop runs a modal one.
    m_psh.dwSize = sizeof m_psh;
    // Clearing PSH_PROPSHEETPAGE makes the platform read phpage as handles, and clearing
    // PSH_USEPSTARTPAGE makes it read nStartPage as an index. Other flags set in m_psh beforehand
    // are kept.
    m_psh.dwFlags = (m_psh.dwFlags & ~(PSH_PROPSHEETPAGE | PSH_USEPSTARTPAGE | PSH_WIZARD)) | PSH_MODELESS |
                    PSH_USECALLBACK;
    m_psh.hwndParent = hWndParent;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = (UINT)handles.size();
    m_psh.phpage = handles.data();
    // Start page 5 in a sheet of three pages becomes 0.
    if (m_psh.nStartPage >= m_psh.nPages) m_psh.nStartPage = 0;
    m_psh.pfnCallback = SheetCallback;
    m_dwCreateStyle = dwStyle;
    m_dwCreateExStyle = dwExStyle;
    m_bModeless = !bModal;

    SheetCreation creation = {this, FALSE};
    SheetCreation* pPrev = t_pCreation;
    // Must be set before PropertySheetA, because SheetCallback and WindowProc read it during that
    // call.
    t_pCreation = &creation;
    AfxHookWindowCreate(this);
    INT_PTR nResult = ::PropertySheetA(&m_psh);
    BOOL bTaken = AfxUnhookWindowCreate();
    t_pCreation = pPrev;
    if (creation.bDestroyed) return FALSE; // the object may be gone with its window
    // The handles vector ends with this function, so the pointer to its data must not stay behind.
    m_psh.phpage = nullptr;

    HWND hWnd = (nResult == 0 || nResult == -1) ? nullptr : (HWND)nResult;
    if (!bTaken || !m_hWnd || m_hWnd != hWnd) {
        // Destroys a window that no object took; one that has a permanent object is left to that
        // object.
        if (hWnd && ::IsWindow(hWnd) && !FromHandlePermanent(hWnd)) ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd) m_pParentWnd = pParentWnd;
    HWND hWndParent = m_pParentWnd->GetSafeHwnd();
    // (DWORD)-1 has all bits set, WS_CHILD among them, so it is ruled out before the bit is
    // tested. A child sheet keeps the given window as its parent; otherwise GetSafeOwner_ picks
    // the owner, and no window stays no window.
    if (!(dwStyle != (DWORD)-1 && (dwStyle & WS_CHILD))) hWndParent = hWndParent ? GetSafeOwner_(hWndParent) : nullptr;
    if (!CreateSheet(hWndParent, dwStyle, dwExStyle, FALSE)) return FALSE;
    // The platform's own style makes a sheet that shows itself: see to it.
    if (dwStyle == (DWORD)-1 && !IsWindowVisible()) ShowWindow(SW_SHOW);
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd) return -1;
    HWND hWndParent = GetSafeOwner_(m_pParentWnd->GetSafeHwnd());
    BOOL bEnableParent = AfxDisableModalOwner(hWndParent);
    // Both are set before the window is made. If OnInitDialog calls EndDialog, m_bContinueModal is
    // already FALSE when CreateSheet returns, the loop is skipped and the result is kept.
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    if (CreateSheet(hWndParent, (DWORD)-1, 0, TRUE) && m_bContinueModal) {
        if (!IsWindowVisible()) ShowWindow(SW_SHOWNORMAL);
        // WindowProc looks for the end of the sheet just while this is set, so creation and
        // destruction do not trigger it.
        m_bInModalLoop = TRUE;
        RunModalLoop();
        m_bInModalLoop = FALSE;
    }
    m_bContinueModal = FALSE;
    AfxHideModalWindow(m_hWnd, hWndParent, bEnableParent);
    // Copied first, so that no member is read after the window is destroyed.
    int nResult = m_nModalResult;
    if (m_hWnd) DestroyWindow();
    return nResult;
}

int CPropertySheet::RunModalLoop()
{
    // A copy of the handle lets the loop test the window without touching the object.
    HWND hWnd = m_hWnd;
    MSG msg;
    // The window is asked first: a sheet object may go with its window.
    while (::IsWindow(hWnd) && m_bContinueModal) {
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            // WM_QUIT ends the sheet and goes on to the outer loop.
            ::PostQuitMessage((int)msg.wParam);
            m_nModalResult = -1;
            break;
        }
        if (!WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // If the window went away during the loop, the result is -1 and no member is read.
    return ::IsWindow(hWnd) ? m_nModalResult : -1;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // In a modal run the window stays for now: the flag stops RunModalLoop, and DoModal then hides
    // and destroys the sheet. nEndID has no effect in the other branch.
    if (m_bContinueModal) {
        m_nModalResult = nEndID;
        m_bContinueModal = FALSE;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wakes the loop
    } else if (m_hWnd) {
        DestroyWindow();
    }
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CPropertySheet::OnInitDialog()
{
    // The platform's own handling comes first, because HideStandardButtons measures where the OK
    // button has been placed.
    BOOL bResult = (BOOL)Default();
    if (m_bModeless) HideStandardButtons();
    return bResult;
}

void CPropertySheet::HideStandardButtons()
{
    // The room below the tabs that the buttons took goes too.
    HWND hOK = ::GetDlgItem(m_hWnd, IDOK);
    if (hOK) {
        RECT rcWnd, rcButton;
        ::GetWindowRect(m_hWnd, &rcWnd);
        ::GetWindowRect(hOK, &rcButton);
        // Both rectangles are in screen coordinates. With the window's top at 100 and the button's
        // at 460, the new height is 360 and the width stays. The test prevents a height of zero or
        // less.
        if (rcButton.top > rcWnd.top)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, rcWnd.right - rcWnd.left, rcButton.top - rcWnd.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    static const int kButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
    for (int nID : kButtons) {
        HWND hButton = ::GetDlgItem(m_hWnd, nID);
        if (hButton) {
            ::ShowWindow(hButton, SW_HIDE);
            ::EnableWindow(hButton, FALSE);
        }
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hWnd) return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
    // The dialog around a child sheet moves the focus through it.
    if (GetStyle() & WS_CHILD) return FALSE;
    // TRUE means the platform has already processed the key as dialog navigation, so the message
    // must not be dispatched again.
    return (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = m_hWnd;
    // Noted before the base class handles the message, since the object may be deleted in the
    // course of it.
    if (message == WM_NCDESTROY && t_pCreation && t_pCreation->pSheet == this) t_pCreation->bDestroyed = TRUE;
    // What ends the platform's sheet: OK (its button, Enter, PSBTN_OK) or
    // anything else, which cancels.
    BOOL bOK = (message == WM_COMMAND && LOWORD(wParam) == IDOK) || (message == PSM_PRESSBUTTON && wParam == PSBTN_OK);
    // This is a provisional answer, used just if the sheet turns out to have ended. An Apply click
    // also yields IDCANCEL here, but the sheet still has a current page, so the value is dropped.
    int nEndResult = bOK ? IDOK : IDCANCEL;
    LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    // The message may have destroyed the window and with it the object.
    if (message == WM_NCDESTROY || !::IsWindow(hWnd) || FromHandlePermanent(hWnd) != this) return lResult;

    // A page whose window could not be made leaves the creation hook set.
    AfxThreadState& ts = AfxGetThreadState();
    if (ts.pWndInit) {
        for (CPropertyPage* pPage : m_pages) {
            if (ts.pWndInit == pPage) {
                AfxUnhookWindowCreate();
                break;
            }
        }
    }
    // A modeless platform sheet that ended has no current page any more
    // (while it is being made it has none yet).
    if (m_bInModalLoop && m_bContinueModal && !m_bCheckingEnd) {
        // The SendMessage below comes back through this same WindowProc; without the flag each
        // check would start another without end.
        m_bCheckingEnd = TRUE;
        HWND hPage = (HWND)::SendMessageA(hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
        m_bCheckingEnd = FALSE;
        if (!hPage) EndDialog(nEndResult);
    }
    return lResult;
}
