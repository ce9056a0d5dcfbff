/*
 * Creates dialogs from templates and runs them modeless or modal. A modal dialog is a modeless
 * window plus our own message loop: DoModal and the Create functions share CreateDlgIndirect, and
 * DoModal then disables the owner and enters RunModalLoop. m_bContinueModal keeps that loop going;
 * EndDialog clears it and leaves the result in m_nModalResult, which the caller reads once the
 * loop is over. During creation, WM_INITDIALOG reaches DialogProc, which calls OnInitDialog, so a
 * dialog can already be ended before its loop starts.
 */
#include "Dialog.h"
#include "WinApp.h"
#include "WinInternal.h"
#include "DialogKeys.h"
#include <exception>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CDialog::CDialog() {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    // A template given by number supplies the help id as well; one given by name leaves it 0.
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
}

CDialog::~CDialog() {}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Only the pointer is kept. DoModal prefers it to a template named in the constructor.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

LPCDLGTEMPLATE CDialog::LoadTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) const
{
    HINSTANCE hInst = AfxGetResourceHandle();
    *phInst = hInst;
    if (!lpszTemplateName) return nullptr;
    HRSRC hRes = ::FindResourceA(hInst, lpszTemplateName, (LPCSTR)RT_DIALOG);
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    return hData ? (LPCDLGTEMPLATE)::LockResource(hData) : nullptr;
}

// Refuses an object that already has a window. The creation hook must be set before the call,
// because WM_INITDIALOG arrives before CreateDialogIndirectParamA returns and DialogProc then
// looks the object up by its handle.
BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpTemplate, HWND hWndParent, HINSTANCE hInst)
{
    if (m_hWnd || !lpTemplate) return FALSE;
    AfxInitCommonControls();
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpTemplate, hWndParent, DialogProc, (LPARAM)this);
    if (!AfxUnhookWindowCreate()) PostNcDestroy(); // never got a window
    // A library's modeless dialog runs under its host's message loop.
    if (hWnd && ::IsWindow(hWnd) && !m_bContinueModal && AfxIsLibraryModule()) AfxServeDialogKeys(hWnd);
    return hWnd != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help id set earlier, by the constructor for example, is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
    m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = LoadTemplate(lpszTemplateName, &hInst);
    return CreateDlgIndirect(lpTemplate, pParentWnd->GetSafeHwnd(), hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd->GetSafeHwnd(), AfxGetResourceHandle());
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    if (!lpTemplate) lpTemplate = LoadTemplate(m_lpszTemplateName, &hInst);
    if (!lpTemplate || m_hWnd) return -1;

    HWND hWndParent = GetSafeOwner_(m_pParentWnd->GetSafeHwnd());
    BOOL bEnableParent = AfxDisableModalOwner(hWndParent);

    // Preset so that a failed creation, or a window destroyed without EndDialog, gives -1.
    m_nModalResult = -1;
    // Set before the window exists: an EndDialog call in OnInitDialog then takes the modal path,
    // and CreateDlgIndirect does not register the dialog for the key hook.
    m_bContinueModal = TRUE;
    BOOL bCreated = CreateDlgIndirect(lpTemplate, hWndParent, hInst);
    if (bCreated && m_bContinueModal) RunModalLoop(); // OnInitDialog may have ended it
    m_bContinueModal = FALSE;
    AfxHideModalWindow(m_hWnd, hWndParent, bEnableParent);
    // Copied before DestroyWindow, which runs message handlers of this object; no member is read
    // after it.
    int nResult = m_nModalResult;
    if (m_hWnd) DestroyWindow();
    return nResult;
}

// Needs an existing window that is not being run modally already. The owner is asked of the window
// itself, since m_pParentWnd need not be its real owner.
INT_PTR CDialog::DoModalAndHide()
{
    if (!m_hWnd || m_bContinueModal) return -1;
    HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    BOOL bEnableOwner = AfxDisableModalOwner(hWndOwner);
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    RunModalLoop();
    m_bContinueModal = FALSE;
    AfxHideModalWindow(m_hWnd, hWndOwner, bEnableOwner);
    return m_nModalResult;
}

// The caller must set m_bContinueModal first, or the loop ends at once. Each round has two phases:
// idle calls while the queue is empty, then messages until it is empty again. GetMessageA blocks
// when no idle work is wanted.
int CDialog::RunModalLoop()
{
    HWND hWndDlg = m_hWnd;
    m_bInModalLoop = TRUE;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A dialog created without WS_VISIBLE is shown at the first idle moment, after the messages
    // already queued have been handled.
    BOOL bShowIdle = !(GetStyle() & WS_VISIBLE);
    MSG msg;
    auto ShowNow = [&] {
        ::ShowWindow(hWndDlg, SW_SHOWNORMAL);
        ::UpdateWindow(hWndDlg);
        bShowIdle = FALSE;
    };
    // Checked after each step that can run handlers, as these may end the dialog, destroy its
    // window or detach it from this object.
    auto Going = [&] { return m_bContinueModal && ::IsWindow(hWndDlg) && m_hWnd == hWndDlg; };

    while (Going()) {
        // Idle: show the dialog, then tell it while the queue stays empty.
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) ShowNow();
            if (!Going()) goto done;
            // A zero answer stops the idle calls until a message restarts them. The first two
            // calls pass 0 and 1 with no wait between them; from the second nonzero answer on,
            // each is followed by a wait of up to 10 ms, cut short by new input.
            if (!::SendMessageA(hWndDlg, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++)) {
                bIdle = FALSE;
            } else if (lIdleCount > 1) {
                // More idle time was asked for: repeat while idle, without
                // keeping a processor busy.
                ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            }
            if (!Going()) goto done;
        }
        do {
            if (!::GetMessageA(&msg, nullptr, 0, 0)) {
                // WM_QUIT ends the dialog and goes on to the outer loop.
                ::PostQuitMessage((int)msg.wParam);
                m_nModalResult = -1;
                goto done;
            }
            if (!WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            if (bShowIdle && (msg.message == 0x0118 || msg.message == WM_SYSKEYDOWN) && ::IsWindow(hWndDlg)) ShowNow();
            if (!Going()) goto done;
            // Such a message starts a new idle period, with the count back at 0.
            if (AfxIsIdleMessage(&msg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
done:
    m_bInModalLoop = FALSE;
    return m_nModalResult;
}

// The result is stored even when the loop has been told to stop, so the last call before the loop
// returns decides it. The posted message is needed because GetMessageA may be blocking.
void CDialog::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_bContinueModal) {
        m_bContinueModal = FALSE;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wakes the loop
    }
}

// Both flags are tested: before the loop starts only m_bContinueModal is set, and after a first
// EndDialog only m_bInModalLoop is.
void CDialog::EndDialog(int nResult)
{
    // Our modal loop hides the dialog itself once the owner is enabled
    // again; a modeless one is hidden here.
    if (m_bInModalLoop || m_bContinueModal)
        EndModalLoop(nResult);
    else
        ::EndDialog(m_hWnd, nResult);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // The final 1 tells WM_NEXTDLGCTL that wParam is a window handle and not a direction.
    if (pWndCtrl) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnHelp()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp) pApp->WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

// A nonzero result means IsDialogMessageA has processed the key itself, so the loop must not
// dispatch it again.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessageA(m_hWnd, pMsg);
    return FALSE;
}

// The dialog's own map comes first. Of the rest, a command 0x8003 goes on to the application,
// while IDOK (1) and 0xF020 stop here.
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands (not control notifications, not system commands) the dialog
    // does not handle go on to the application.
    if ((nCode != CN_COMMAND && (UINT)nCode != CN_UPDATE_COMMAND_UI) || !(nID & 0x8000) || nID >= 0xF000)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// Returning FALSE leaves a message to the default dialog handling. Exceptions are caught here
// because they must not pass through the system code that called this procedure; after one,
// EndDialog(-1) makes a DoModal in progress return -1.
INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG) return FALSE;
    CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (!pDlg) return TRUE;
    try {
        return pDlg->OnInitDialog();
    } catch (CException* e) {
        AfxReportException(e);
    } catch (const std::exception& e) {
        AfxReportStdException(e.what());
    } catch (...) {
    }
    // A dialog that failed to initialise does not stay.
    pDlg->EndDialog(-1);
    return TRUE;
}
