/*
 * Runs the editor's main window, which hosts the editing window of one widget component at a time.
 * The commands that open or create a widget prepare a new component first, pass it to
 * ReplaceWidget, which offers to save and then closes the old one, and finish with
 * ShowConfigWindow. m_pWidget owns the current component, m_hWndConfig is its embedded window, and
 * m_strCurrentPath is empty until the widget has a file. Menu states are refreshed when a menu
 * opens, and the component's own controls in idle time.
 */
#include "CWidgetUIDlg.h"
#include "CExternalBrowsersDlg.h"
#include "CNewWidgetDlg.h"
#include "CPlinket.h"
#include "CRenameDlg.h"
#include "CSaveAsTemplateDlg.h"
#include "CSupportFilesDlg.h"
#include "CTemplatesDlg.h"
#include "CViewCodeDlg.h"
#include "DataExchange.h"
#include "EditorConstants.h"
#include "HelpTopics.h"
#include "MessageBox.h"
#include "WinApp.h"
#include "WindowHelpers.h"
#include "../resources/EditorIds.h"
#include <commdlg.h>
#include <memory>
#include <shellapi.h>
#include <string.h>

namespace {

const COLORREF kMask = RGB(0xFF, 0x00, 0xFF);
// Key messages offered to the accelerators: WM_KEYDOWN up to WM_SYSDEADCHAR.
const UINT kFirstKeyMessage = 0x100;
const UINT kLastKeyMessage = 0x108;

// Holding a new component this way deletes it on an early return; release() hands it on once
// another owner takes over.
std::unique_ptr<CPlinket> Own(CPlinket* p) { return std::unique_ptr<CPlinket>(p); }

} // namespace

CWidgetUIDlg::PFN_SHELLEXECUTE CWidgetUIDlg::s_pfnShellExecute = ::ShellExecuteA;

CWidgetUIDlg::PFN_SHELLEXECUTE CWidgetUIDlg::SetShellExecute(PFN_SHELLEXECUTE pfn)
{
    // The former function is returned so that a caller can put it back later; null selects the
    // real ShellExecuteA again.
    PFN_SHELLEXECUTE previous = s_pfnShellExecute;
    s_pfnShellExecute = pfn ? pfn : ::ShellExecuteA;
    return previous;
}

// Menu commands and buttons for the same task share a handler. The browser items have a command
// range but an update handler for the first id alone, because that one call rebuilds the whole
// group.
BEGIN_MESSAGE_MAP(CWidgetUIDlg, CDialogHelp)
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_NEW_FROM_TEMPLATE, OnFileNew)
    ON_COMMAND(ID_NEW_BLANK, OnNewBlank)
    ON_BN_CLICKED(IDC_NEW_WIDGET, OnNewButton)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_BN_CLICKED(IDC_OPEN_WIDGET, OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_BN_CLICKED(IDC_SAVE_WIDGET, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_RENAME, OnRename)
    ON_COMMAND(ID_SAVE_AS_TEMPLATE, OnSaveAsTemplate)
    ON_COMMAND(ID_SUPPORT_FILES, OnSupportFiles)
    ON_BN_CLICKED(IDC_SUPPORT_FILES, OnSupportFiles)
    ON_COMMAND(ID_MANAGE_TEMPLATES, OnManageTemplates)
    ON_COMMAND(ID_SHOW_PREVIEW, OnShowPreview)
    ON_UPDATE_COMMAND_UI(ID_SHOW_PREVIEW, OnUpdateShowPreview)
    ON_COMMAND(ID_DEFAULT_BROWSER, OnPreviewDefaultBrowser)
    ON_COMMAND_RANGE(ID_BROWSER_FIRST, ID_BROWSER_LAST, OnPreviewInBrowser)
    ON_UPDATE_COMMAND_UI(ID_BROWSER_FIRST, OnUpdateBrowserList)
    ON_COMMAND(ID_EDIT_BROWSER_LIST, OnEditBrowserList)
    ON_COMMAND(ID_HELP_TOPICS, OnHelpTopics)
    ON_COMMAND(ID_TUTORIAL, OnTutorial)
    ON_COMMAND(ID_HELP_HTML_EDITOR, OnHelpHtmlEditor)
    ON_COMMAND(ID_FAQ, OnFaq)
    ON_COMMAND(ID_VIEW_SAMPLE, OnViewSample)
    ON_COMMAND(ID_ORDER_INFO, OnOrderInfo)
    ON_BN_CLICKED(IDC_GENERATE_CODE, OnGenerateCode)
END_MESSAGE_MAP()

CWidgetUIDlg::CWidgetUIDlg(CWnd* pParent) : CDialogHelp(IDD_WIDGETUI_DIALOG, pParent)
{
    m_hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINMENU));
    // The list is kept between menu openings and is replaced after the user has edited it.
    m_pBrowserList = new CBrowserList;
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

CWidgetUIDlg::~CWidgetUIDlg()
{
    // This covers a window that goes away without OnClose. After a normal close SaveModified has
    // already set m_pWidget to null.
    if (m_pWidget)
        CloseWidget();
    delete m_pBrowserList;
    if (m_hAccel)
        ::DestroyAcceleratorTable(m_hAccel);
}

void CWidgetUIDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PANEL, m_panel);
    DDX_Control(pDX, IDC_SAVE_WIDGET, m_btnSave);
    DDX_Control(pDX, IDC_SUPPORT_FILES, m_btnSupportFiles);
    DDX_Control(pDX, IDC_GENERATE_CODE, m_btnGenerateCode);
    DDX_Control(pDX, IDC_OPEN_WIDGET, m_btnOpen);
    DDX_Control(pDX, IDC_NEW_WIDGET, m_btnNew);
}

BOOL CWidgetUIDlg::OnInitDialog()
{
    CDialogHelp::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_btnNew.SetBitmap(IDB_NEW_WIDGET, kMask);
    m_btnOpen.SetBitmap(IDB_OPEN_WIDGET, kMask);
    m_btnSave.SetBitmap(IDB_SAVE_WIDGET, kMask);
    m_btnGenerateCode.SetBitmap(IDB_GENERATE_CODE, kMask);
    m_btnSupportFiles.SetBitmap(IDB_SUPPORT_FILES, kMask);

    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    CHoverBitmapButton* buttons[5] = {&m_btnNew, &m_btnOpen, &m_btnSave, &m_btnGenerateCode, &m_btnSupportFiles};
    for (CHoverBitmapButton* b : buttons) {
        CString caption;
        b->GetWindowText(caption);
        m_tooltip.AddTool(b, caption);
    }

    SetWindowText(KES_PRODUCT_TITLE);
    // The stored placement is applied before the window is shown, so it does not appear in one
    // place and jump to another.
    RestoreWindowPlacement(this, "Main");
    ShowWindow(SW_SHOW);
    UpdateWindow();

    // On failure CreateWidgetObject has shown its message and m_pWidget stays null, which the test
    // further down turns into the end of the program.
    if (CPlinket* p = CreateWidgetObject()) {
        m_pWidget = p;
        m_strCurrentPath.Empty();
        ++m_nUntitled;
    }
    if (m_pWidget && ShowConfigWindow())
        return TRUE;
    ::PostQuitMessage(1);
    return FALSE;
}

// The caller owns the returned object. Null means that creation failed and the user has been told.
CPlinket* CWidgetUIDlg::CreateWidgetObject()
{
    auto p = Own(new CPlinket);
    if (!p->CreateFromProgID(KES_COMPONENT_PROGID)) {
        FormatMessageBox(MB_OK | MB_ICONSTOP, IDS_CREATE_FAILED, KES_COMPONENT_PROGID);
        return nullptr;
    }
    return p.release();
}

// Asks the component to build its editing window inside this one, then places and shows it. FALSE
// means that there is no such window, either after a message or, for a null handle, without one.
BOOL CWidgetUIDlg::ShowConfigWindow()
{
    if (!m_pWidget)
        return FALSE;
    m_hWndConfig = nullptr;
    CString error;
    BOOL failed = FALSE;
    try {
        // The handle travels as a 32-bit long in both directions. Widening it through LONG_PTR
        // turns 0x80001234 into 0xFFFFFFFF80001234 on 64-bit Windows.
        long h = m_pWidget->GetDispatch().ConfigModeless((long)(LONG_PTR)m_hWnd);
        // Window handles keep to 32 bits, sign-extended, on 64-bit Windows too.
        m_hWndConfig = (HWND)(LONG_PTR)h;
    } catch (COleDispatchException* e) {
        // This exception carries the component's own description; the other kind offers just the
        // general text for its error code.
        error = e->m_strDescription;
        failed = TRUE;
        e->Delete();
    } catch (COleException* e) {
        error = e->GetErrorMessage();
        failed = TRUE;
        e->Delete();
    }
    if (failed) {
        // The description comes from the component and may have any length, so at most 256
        // characters go into the message.
        FormatMessageBox(MB_OK | MB_ICONSTOP, IDS_AUTOMATION_ERROR, (const char*)error.Left(256));
        return FALSE;
    }
    if (!m_hWndConfig)
        return FALSE;
    // The window is placed while it is still hidden, so the user does not see it move.
    RecalcLayout();
    ::ShowWindow(m_hWndConfig, SW_SHOW);
    m_pWidget->GetDispatch().RefreshPreview(1);
    return TRUE;
}

void CWidgetUIDlg::RecalcLayout()
{
    if (!m_hWnd || !m_panel.m_hWnd)
        return;
    CRect client, panel;
    GetClientRect(&client);
    m_panel.GetWindowRect(&panel);
    ScreenToClient(&panel);
    // The panel's top margin is repeated below it: with a client height of 400 and a top of 10,
    // the bottom becomes 390.
    panel.bottom = client.bottom - panel.top;
    m_panel.MoveWindow(&panel, TRUE);
    if (m_hWndConfig && ::IsWindow(m_hWndConfig)) {
        CRect editor;
        ::GetWindowRect(m_hWndConfig, &editor);
        int w = editor.Width(), h = editor.Height();
        // The editing window keeps its size and is centred in the space right of the panel. With a
        // client width of 800, a panel ending at 120 and an editor 500 wide, left is 120 + (680 -
        // 500) / 2 = 210. Vertically it is centred in the whole client area.
        int left = panel.right + (client.Width() - panel.right - w) / 2;
        int top = (client.Height() - h) / 2;
        ::MoveWindow(m_hWndConfig, left, top, w, h, TRUE);
        ::InvalidateRect(m_hWndConfig, nullptr, TRUE);
    }
}

// TRUE means that the old widget is closed and m_pWidget is null; FALSE means that it is still
// open and the caller must stop.
BOOL CWidgetUIDlg::SaveModified()
{
    if (!m_pWidget)
        return TRUE;
    if (m_pWidget->GetDispatch().GetModified()) {
        int answer = AfxMessageBox(IDS_SAVE_CHANGES, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return FALSE;
        // Answering Yes and then cancelling the file prompt, or a write that fails, also returns
        // FALSE, so the changes are not lost. Answering No goes straight on to closing.
        if (answer == IDYES && !SaveWidget(FALSE))
            return FALSE;
    }
    CloseWidget();
    return TRUE;
}

void CWidgetUIDlg::CloseWidget()
{
    if (m_pWidget) {
        try {
            // The editing session ends before the object is deleted. An exception is dropped here,
            // so that the object is still released and the destructor can call this method too.
            m_pWidget->GetDispatch().EndConfigModeless();
        } catch (CException* e) {
            e->Delete();
        }
        delete m_pWidget;
    }
    m_pWidget = nullptr;
    m_hWndConfig = nullptr;
}

BOOL CWidgetUIDlg::ReplaceWidget(CPlinket* pNew)
{
    // Ownership of pNew passes to this method whatever the outcome: if the user cancels, it is
    // deleted here, and the caller must not use it again.
    auto owned = Own(pNew);
    if (!SaveModified())
        return FALSE;
    // SaveModified has already deleted the old widget, so this assignment overwrites a null
    // pointer.
    m_pWidget = owned.release();
    return TRUE;
}

CString CWidgetUIDlg::ProposedFileName() const
{
    CString title = m_pWidget ? m_pWidget->GetDispatch().GetTitle() : CString();
    // A title read from a file names a file, never a folder.
    for (int i = 0; i < title.GetLength(); ++i)
        if (strchr("\\/:*?\"<>|", title[i]))
            title.SetAt(i, '_');
    // A title "a/b" has become "a_b" by now and is followed by an underscore, the component's
    // ProgID and the extension. An untitled widget uses the short name and the running number
    // m_nUntitled instead.
    CString name;
    if (title.IsEmpty())
        name.Format("%s%d_%s.%s", KES_SHORT_NAME, m_nUntitled, KES_COMPONENT_PROGID, KES_WIDGET_EXTENSION);
    else
        name.Format("%s_%s.%s", (const char*)title, KES_COMPONENT_PROGID, KES_WIDGET_EXTENSION);
    return name;
}

CString CWidgetUIDlg::PromptFileName(BOOL bOpen)
{
    char file[MAX_PATH] = "";
    if (!bOpen) {
        CString proposed = ProposedFileName();
        // A name that does not fit the buffer is not proposed.
        if (proposed.GetLength() < (int)sizeof(file))
            strcpy(file, proposed);
    }
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = "Widget Configuration Files (*.wgf)\0*.wgf\0All Files (*.*)\0*.*\0\0";
    // The buffer works both ways: it supplies the proposed name and receives the chosen path, so
    // it must outlive the call.
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT |
                (bOpen ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : OFN_NOREADONLYRETURN);
    BOOL ok = bOpen ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    // Cancelling and a failing dialog both give an empty string, which the callers take as a
    // request to do nothing.
    return ok ? CString(file) : CString();
}

BOOL CWidgetUIDlg::SaveWidget(BOOL bSaveAs)
{
    if (!m_pWidget)
        return FALSE;
    CWidgetDispatch& d = m_pWidget->GetDispatch();
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    DATE date = 0;
    ::SystemTimeToVariantTime(&now, &date);
    // The time is set before writing so that the saved file contains it. A DATE counts days, with
    // the time of day as the fraction: noon is .5.
    d.SetLastUpdateTime(date);

    CString target = m_strCurrentPath;
    // A widget without a file asks for a name even on a plain Save.
    if (target.IsEmpty() || bSaveAs) {
        target = PromptFileName(FALSE);
        if (target.IsEmpty())
            return FALSE;
    }
    if (d.WriteConfigFile(target)) {
        // The path changes and the modified mark is cleared only after a successful write, so a
        // failed Save As leaves the widget tied to its former file.
        m_strCurrentPath = target;
        d.SetModified(0);
        return TRUE;
    }
    FormatMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_SAVE_ERROR, (const char*)target);
    return FALSE;
}

void CWidgetUIDlg::OpenWithShell(HWND hWndOwner, LPCSTR lpszFile, LPCSTR lpszParameters)
{
    // Pages and browsers are started through this one call, so a function given to SetShellExecute
    // takes effect for all of them.
    s_pfnShellExecute(hWndOwner, "open", lpszFile, lpszParameters, nullptr, SW_SHOWNORMAL);
}

void CWidgetUIDlg::PreviewInBrowser(LPCTSTR lpszBrowser)
{
    if (!m_pWidget)
        return;
    CString file = m_pWidget->GetDispatch().PreparePreviewFile();
    if (file.IsEmpty())
        return;
    // With no browser named, the page itself is opened and Windows picks the program registered
    // for it.
    if (!lpszBrowser || !*lpszBrowser) {
        OpenWithShell(m_hWnd, file, nullptr);
        return;
    }
    // The page's path has blanks (the component folder's): one argument.
    CString parameters = "\"" + file + "\"";
    OpenWithShell(m_hWnd, lpszBrowser, parameters);
}

BOOL CWidgetUIDlg::PreTranslateMessage(MSG* pMsg)
{
    // Only for this window and its children (the embedded editor among
    // them), never for a dialog it opened.
    BOOL ours = m_hWnd && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd));
    if (ours && m_tooltip.m_hWnd)
        m_tooltip.RelayEvent(pMsg);
    // Alt+F4 closes the window wherever the focus is: the tree control
    // does not hand it on to the default handling as other controls do.
    if (ours && pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F4 && (pMsg->lParam & (1 << 29)) &&
        ::IsWindowEnabled(m_hWnd)) {
        // SC_CLOSE leads to WM_CLOSE, so the question about unsaved changes is asked just as with
        // the close box.
        PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    // A modal dialog disables this window while it is open, so the test keeps a shortcut from
    // starting a second command behind it.
    if (ours && pMsg->message >= kFirstKeyMessage && pMsg->message <= kLastKeyMessage && m_hAccel &&
        ::IsWindowEnabled(m_hWnd) && ::TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    return CDialogHelp::PreTranslateMessage(pMsg);
}

// Enter in a dialog arrives as OK. The base handler would close the main window, so it is not
// called and the preview is refreshed instead.
void CWidgetUIDlg::OnOK()
{
    if (m_pWidget)
        m_pWidget->GetDispatch().RefreshPreview(0);
}

// Left empty so that Esc does not close the program; OnClose ends the dialog itself.
void CWidgetUIDlg::OnCancel() {}

void CWidgetUIDlg::OnClose()
{
    if (m_pWidget) {
        // The setting is read first because SaveModified deletes the component that holds it. It
        // is stored even if the user then cancels the close.
        long show = m_pWidget->GetDispatch().GetShowPreview();
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt("Preview", "Show Preview", (int)show);
    }
    if (!SaveModified())
        return;
    EndDialog(IDCANCEL);
}

BOOL CWidgetUIDlg::DestroyWindow()
{
    // The placement can be read only while the window exists, so it is saved before the base class
    // destroys it.
    if (m_hWnd)
        SaveWindowPlacement(this, "Main");
    return CDialogHelp::DestroyWindow();
}

void CWidgetUIDlg::OnPaint()
{
    // The normal case goes to the default handling before BeginPaint is called, since BeginPaint
    // would use up the area to be painted.
    if (!IsIconic()) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    ::SendMessageA(m_hWnd, WM_ICONERASEBKGND, (WPARAM)dc, 0);
    CRect rc;
    GetClientRect(&rc);
    // Adding 1 rounds an odd gap up: 37 pixels around a 32-pixel icon give an offset of 3, and 36
    // give 2.
    int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
    ::DrawIcon(dc, (rc.Width() - cx + 1) / 2, (rc.Height() - cy + 1) / 2, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
}

HCURSOR CWidgetUIDlg::OnQueryDragIcon() { return (HCURSOR)m_hIcon; }

void CWidgetUIDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialogHelp::OnSize(nType, cx, cy);
    // Size messages can arrive before DoDataExchange has bound the panel, and then there is
    // nothing to lay out.
    if (m_panel.m_hWnd)
        RecalcLayout();
}

void CWidgetUIDlg::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CDialogHelp::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu || !pPopupMenu)
        return;
    // The class library updates menu items by itself for frame windows but not for dialogs, so
    // this loop asks the update handlers about each command before the menu shows.
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = (UINT)pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0 || state.m_nID == (UINT)-1)
            continue; // separators and submenus
        state.m_pSubMenu = nullptr;
        // The handler may change the menu and m_nIndexMax through state, as OnUpdateBrowserList
        // does. TRUE disables commands that have no handler.
        state.DoUpdate(this, TRUE);
        // An update handler may have inserted or removed items.
        state.m_nIndexMax = (UINT)pPopupMenu->GetMenuItemCount();
    }
}

LRESULT CWidgetUIDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (m_pWidget) {
        try {
            // This runs again and again in idle time, so a failure is dropped without a message
            // that would keep coming back.
            m_pWidget->GetDispatch().UpdateCmdUI();
        } catch (CException* e) {
            e->Delete();
        }
    }
    // Nothing else runs this program's idle time.
    if (!AfxInsideWndProc())
        AfxDeleteTempMaps();
    // Zero tells the modal loop that idle work is finished until another message arrives.
    return 0;
}

// --- commands

void CWidgetUIDlg::OnFileNew()
{
    CNewWidgetDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The new component is created and loaded while the old widget is still open, so a failure up
    // to here costs the user nothing.
    auto p = Own(CreateWidgetObject());
    if (!p)
        return;
    if (!dlg.m_strTemplatePath.IsEmpty())
        p->GetDispatch().ReadConfigFile(dlg.m_strTemplatePath);
    if (!ReplaceWidget(p.release()))
        return;
    CWidgetDispatch& d = m_pWidget->GetDispatch();
    // The texts from the dialog are set after the template has been read, because reading brings
    // in the template's own title and description.
    d.SetTitle(dlg.m_strName);
    d.SetDescription(dlg.m_strDescription);
    d.SetPreviewPath("");
    // An empty path makes the next Save ask for a name instead of writing over the previous
    // widget's file.
    m_strCurrentPath.Empty();
    ++m_nUntitled;
    ShowConfigWindow();
}

void CWidgetUIDlg::OnNewBlank()
{
    CPlinket* p = CreateWidgetObject();
    // ReplaceWidget takes p over even when it returns FALSE, so nothing is left to delete here.
    if (!p || !ReplaceWidget(p))
        return;
    m_strCurrentPath.Empty();
    ++m_nUntitled;
    ShowConfigWindow();
}

void CWidgetUIDlg::OnNewButton()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_NEWBUTTON_MENU))
        return;
    // A menu resource loads as a bar, and only a popup can be tracked, so its first submenu is
    // used.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    CRect rc;
    m_btnNew.GetWindowRect(&rc);
    // The popup opens at the button's lower left corner in screen coordinates. The chosen item
    // comes back to this window as a command.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_VERTICAL | TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}

void CWidgetUIDlg::OnFileOpen()
{
    CString path = PromptFileName(TRUE);
    if (path.IsEmpty())
        return;
    auto p = Own(CreateWidgetObject());
    if (!p)
        return;
    CWidgetDispatch& d = p->GetDispatch();
    // The file is tried on the new component, so a wrong one leaves the open widget alone. The
    // ProgID comparison also turns away a file that can be read but names another component.
    if (!d.ReadConfigFile(path) || d.GetProgID() != KES_COMPONENT_PROGID) {
        FormatMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_NOT_CONFIG_FILE, KES_PRODUCT_TITLE);
        return;
    }
    if (!ReplaceWidget(p.release()))
        return;
    // Stored after ReplaceWidget, because saving the old widget on the way may have put that
    // widget's path here.
    m_strCurrentPath = path;
    ShowConfigWindow();
}

void CWidgetUIDlg::OnFileSave() { SaveWidget(FALSE); }

void CWidgetUIDlg::OnFileSaveAs() { SaveWidget(TRUE); }

void CWidgetUIDlg::OnRename()
{
    if (!m_pWidget)
        return;
    CWidgetDispatch& d = m_pWidget->GetDispatch();
    CRenameDlg dlg(this);
    dlg.m_strName = d.GetTitle();
    dlg.m_strDescription = d.GetDescription();
    if (dlg.DoModal() != IDOK)
        return;
    d.SetTitle(dlg.m_strName);
    d.SetDescription(dlg.m_strDescription);
    // The new texts are in the component but not yet in the file, so the mark makes closing ask
    // about saving.
    d.SetModified(1);
}

void CWidgetUIDlg::OnSaveAsTemplate()
{
    if (!m_pWidget)
        return;
    CWidgetDispatch& d = m_pWidget->GetDispatch();
    CSaveAsTemplateDlg dlg(this);
    dlg.m_strName = d.GetTitle();
    dlg.m_strDescription = d.GetDescription();
    if (dlg.DoModal() != IDOK)
        return;
    // The template is written by the live component under a borrowed title and description. The
    // widget's own texts are kept here to be put back.
    const CString keptTitle = d.GetTitle();
    const CString keptDescription = d.GetDescription();
    BOOL written = FALSE;
    try {
        d.SetTitle(dlg.m_strName);
        d.SetDescription(dlg.m_strDescription);
        written = d.WriteConfigFile(dlg.m_strTemplatePath);
    } catch (CException* e) {
        e->Delete();
        written = FALSE;
    }
    // This stands after the try block so that the texts return whether or not the write worked.
    // m_strCurrentPath is not changed: the widget still belongs to its own file.
    d.SetTitle(keptTitle);
    d.SetDescription(keptDescription);
    AfxMessageBox(written ? IDS_TEMPLATE_SAVED : IDS_TEMPLATE_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void CWidgetUIDlg::OnSupportFiles()
{
    if (!m_pWidget)
        return;
    CSupportFilesDlg dlg(this);
    // The dialog borrows the pointer; the component stays owned by this window.
    dlg.m_pWidget = m_pWidget;
    dlg.DoModal();
}

void CWidgetUIDlg::OnManageTemplates()
{
    CTemplatesDlg dlg(this);
    dlg.DoModal();
}

void CWidgetUIDlg::OnShowPreview()
{
    if (!m_pWidget)
        return;
    CWidgetDispatch& d = m_pWidget->GetDispatch();
    d.SetShowPreview(d.GetShowPreview() == 0 ? 1 : 0);
}

void CWidgetUIDlg::OnUpdateShowPreview(CCmdUI* pCmdUI)
{
    BOOL shown = FALSE;
    if (m_pWidget) {
        try {
            shown = m_pWidget->GetDispatch().GetShowPreview() != 0;
        } catch (CException* e) {
            // A state that cannot be read shows as unchecked, so the menu can still open.
            e->Delete();
        }
    }
    pCmdUI->SetCheck(shown ? 1 : 0);
}

void CWidgetUIDlg::OnPreviewDefaultBrowser() { PreviewInBrowser(nullptr); }

void CWidgetUIDlg::OnPreviewInBrowser(UINT nID)
{
    // The offset runs first through the GetCount entries and then through the user's own. With two
    // of the former and three of the latter, offset 1 is GetPath(1) and offset 3 is
    // GetUserPath(1).
    int k = (int)nID - ID_BROWSER_FIRST;
    CBrowserList browsers;
    CString path;
    if (k < browsers.GetCount())
        path = browsers.GetPath(k);
    else if (k - browsers.GetCount() < browsers.GetUserCount())
        path = browsers.GetUserPath(k - browsers.GetCount());
    // The placeholder, or a browser gone since the menu was built, names
    // no browser.
    if (path.IsEmpty())
        return;
    PreviewInBrowser(path);
}

void CWidgetUIDlg::OnUpdateBrowserList(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu || !m_pBrowserList)
        return;
    // The browser items are replaced in place. Each deletion moves the next item up to the same
    // position, so the index stays fixed while the loop removes as many as were inserted last
    // time.
    UINT at = pCmdUI->m_nIndex;
    for (int i = 0; i < m_nBrowserItems && (int)at < menu->GetMenuItemCount(); ++i) {
        UINT id = menu->GetMenuItemID((int)at);
        // A submenu or a lower id ends the group early, so that a neighbouring command is not
        // deleted.
        if (id < ID_BROWSER_FIRST || id == (UINT)-1)
            break;
        menu->DeleteMenu(at, MF_BYPOSITION);
    }
    const int count = m_pBrowserList->GetCount();
    const int users = m_pBrowserList->GetUserCount();
    // The ids must follow the order that OnPreviewInBrowser decodes. With two entries and three of
    // the user's, they run from ID_BROWSER_FIRST to ID_BROWSER_FIRST + 4.
    int inserted = 0;
    for (int i = 0; i < count; ++i, ++inserted)
        menu->InsertMenu(at + inserted, MF_BYPOSITION | MF_STRING, ID_BROWSER_FIRST + i, m_pBrowserList->GetName(i));
    for (int j = 0; j < users; ++j, ++inserted)
        menu->InsertMenu(at + inserted, MF_BYPOSITION | MF_STRING, ID_BROWSER_FIRST + count + j,
                         m_pBrowserList->GetUserName(j));
    if (inserted == 0) {
        // One item must keep ID_BROWSER_FIRST, since this handler is reached through that id.
        // Without the placeholder an empty list could not be filled at a later opening.
        menu->InsertMenu(at, MF_BYPOSITION | MF_STRING, ID_BROWSER_FIRST, "Browser1");
        inserted = 1;
    }
    m_nBrowserItems = inserted;
    pCmdUI->m_nIndexMax = (UINT)menu->GetMenuItemCount();
}

void CWidgetUIDlg::OnEditBrowserList()
{
    CExternalBrowsersDlg dlg(this);
    dlg.DoModal();
    // The list is built anew however the dialog was left, and the next menu opening shows the
    // result.
    delete m_pBrowserList;
    m_pBrowserList = new CBrowserList;
}

void CWidgetUIDlg::OnHelpTopics() { ShowHelpTopic(LookupHelpTopic(ID_HELP_TOPICS)); }
void CWidgetUIDlg::OnTutorial() { ShowHelpTopic(LookupHelpTopic(ID_TUTORIAL)); }
void CWidgetUIDlg::OnHelpHtmlEditor() { ShowHelpTopic(LookupHelpTopic(ID_HELP_HTML_EDITOR)); }
void CWidgetUIDlg::OnFaq() { ShowHelpTopic(LookupHelpTopic(ID_FAQ)); }

void CWidgetUIDlg::OnViewSample()
{
    // Without a sample page there is nothing to show.
    if (!m_pWidget || m_pWidget->GetSamplePage().IsEmpty())
        return;
    OpenWithShell(nullptr, m_pWidget->GetSamplePage(), nullptr);
}

void CWidgetUIDlg::OnOrderInfo()
{
    CString url;
    url.LoadString(IDS_ORDER_URL);
    OpenWithShell(nullptr, url, nullptr);
}

void CWidgetUIDlg::OnGenerateCode()
{
    if (!m_pWidget)
        return;
    CWidgetDispatch& d = m_pWidget->GetDispatch();
    CString code;
    short n = d.GetHTMLSegmentNumber();
    for (short i = 0; i < n; ++i) {
        // If several segments have the position "cursor", the last one wins. If none has, the code
        // stays empty and the dialog still opens.
        if (d.GetHTMLPosition(i) == "cursor")
            code = d.GetHTMLBody(i, 1);
    }
    CViewCodeDlg dlg(this);
    dlg.m_pWidget = m_pWidget;
    dlg.m_strCode = code;
    dlg.DoModal();
}
