/*
 * Shows a page file in a browser control and reloads it only when needed. NavigateFile compares
 * path and text with what was last shown and passes a needed load to Load, which counts it and
 * drives the browser. The Refresh button and the Enter key go to the owning CKestrova instead, if
 * one is bound. Closing hides the window and tells the owner; placement and the Auto Refresh
 * setting are stored when the window is destroyed. One process-wide pointer holds the window
 * object until ReleasePreviewWindow clears it.
 */
#include "CDlgPreview.h"
#include "CKestrova.h"
#include "ControlHost.h"
#include "DataExchange.h"
#include "File.h"
#include "MenuEditorIds.h"
#include "WinApp.h"
#include "WindowHelpers.h"
#include <cstring>

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const char kSection[] = "Preview";
const char kAutoRefresh[] = "Auto Refresh";
const char kPlacementName[] = "Preview";
// Loads so far, kept on the window for diagnostics (and the tests).
const char kLoadsProperty[] = "Kestrova.PreviewLoads";

CDlgPreview* g_pPreview = nullptr;

// The text up to its first zero byte.
CString UpToZero(const CString& text) { return CString(text.GetString()); }

} // namespace

CDlgPreview* GetPreviewWindow() { return g_pPreview; }

void SetPreviewWindow(CDlgPreview* pPreview) { g_pPreview = pPreview; }

void ReleasePreviewWindow()
{
    // Cleared before anything else, so GetPreviewWindow gives null from here on, even if the
    // object is left alone below.
    CDlgPreview* pPreview = g_pPreview;
    g_pPreview = nullptr;
    if (!pPreview) return;
    // The library holds itself while its windows live, so a window still
    // here means the process is ending: the system takes it, and no window
    // call is made under the loader lock.
    if (pPreview->m_hWnd && ::IsWindow(pPreview->m_hWnd)) return;
    // The destructor calls DestroyWindow while m_hWnd is set; this window is already gone.
    pPreview->m_hWnd = nullptr;
    delete pPreview;
}

BEGIN_MESSAGE_MAP(CDlgPreview, CDialogHelp)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_PREVIEW_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CDlgPreview::CDlgPreview(CWnd* pParentWnd) : CDialogHelp(IDD_PREVIEW, pParentWnd) {}

CDlgPreview::~CDlgPreview()
{
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgPreview::CreatePreview(CWnd* pParentWnd)
{
    // The template's browser lives in the platform's control container.
    if (!AfxEnableControlContainer()) return FALSE;
    return Create(IDD_PREVIEW, pParentWnd);
}

void CDlgPreview::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREVIEW_HELP, m_btnHelp);
    DDX_Control(pDX, IDC_PREVIEW_AUTO_REFRESH, m_btnAutoRefresh);
    DDX_Control(pDX, IDC_PREVIEW_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_PREVIEW_BROWSER, m_browser);
}

BOOL CDlgPreview::OnInitDialog()
{
    // Must run first: the buttons used below get their windows from the data exchange.
    CDialogHelp::OnInitDialog();
    HICON hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_PREVIEW), IMAGE_ICON, 16, 16, 0);
    if (hIcon) SetIcon(hIcon, FALSE);

    m_btnAutoRefresh.SetBitmap(IDB_AUTO_REFRESH, kMagenta);
    m_btnAutoRefresh.ModifyFlags(0, HBS_TOGGLE);
    CWinApp* pApp = AfxGetApp();
    // On by default, also without an application object. Any stored value other than 1 counts as
    // off.
    int nAuto = pApp ? (int)pApp->GetProfileInt(kSection, kAutoRefresh, 1) : 1;
    m_btnAutoRefresh.SetCheck(nAuto == 1 ? 1 : 0);
    m_btnRefresh.SetBitmap(IDB_REFRESH, kMagenta);
    m_btnHelp.SetBitmap(IDB_PREVIEW_HELP, kMagenta);

    if (m_toolTip.Create(this, TTS_ALWAYSTIP)) {
        m_toolTip.Activate(TRUE);
        for (CWnd* pButton : {(CWnd*)&m_btnAutoRefresh, (CWnd*)&m_btnRefresh, (CWnd*)&m_btnHelp}) {
            CString caption;
            pButton->GetWindowText(caption);
            TOOLINFOA ti = {};
            ti.cbSize = TTTOOLINFOA_V2_SIZE;
            // The tool is named by its window handle, and the tooltip watches that window's mouse
            // messages itself, so nothing has to be relayed to it.
            ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            ti.hwnd = m_hWnd;
            ti.uId = (UINT_PTR)pButton->m_hWnd;
            ti.lpszText = (LPSTR)(const char*)caption;
            m_toolTip.SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
        }
    }

    // The restored size comes before the layout, which works from the final client area.
    RestoreWindowPlacement(this, kPlacementName);
    RepositionControls();
    NavigateFile(nullptr, TRUE);
    return TRUE;
}

void CDlgPreview::RepositionControls()
{
    // A size message can arrive before the controls are attached.
    if (!m_btnHelp.m_hWnd || !m_browser.m_hWnd) return;
    CRect rcClient, rcHelp;
    GetClientRect(&rcClient);
    m_btnHelp.GetWindowRect(&rcHelp);
    ScreenToClient(&rcHelp);
    int cx = rcHelp.Width();
    rcHelp.right = rcClient.right;
    // The help button keeps its width and moves to the right edge: 24 wide in a client area of
    // 400, it spans 376 to 400. The browser takes the rest, starting 2 pixels below it.
    rcHelp.left = rcHelp.right - cx;
    m_btnHelp.MoveWindow(&rcHelp, TRUE);
    int top = rcHelp.bottom + 2;
    m_browser.MoveWindow(rcClient.left, top, rcClient.Width(), rcClient.bottom - top, TRUE);
}

void CDlgPreview::OnSize(UINT nType, int cx, int cy)
{
    CDialogHelp::OnSize(nType, cx, cy);
    if (m_btnRefresh.m_hWnd && m_browser.m_hWnd) RepositionControls();
}

void CDlgPreview::Load(const char* url)
{
    ++m_nLoads;
    if (m_hWnd) ::SetPropA(m_hWnd, kLoadsProperty, (HANDLE)(INT_PTR)m_nLoads);
    m_browser.Navigate(url, nullptr, nullptr, nullptr, nullptr);
}

void CDlgPreview::NavigateFile(const char* path, int force)
{
    if (!path) {
        // Forgetting path and text makes the next file count as new, even if it was the last one
        // shown.
        m_strShownPath.Empty();
        m_strShownContent.Empty();
        Load("about:blank");
        return;
    }
    BOOL bNameChanged = m_strShownPath.CompareNoCase(path) != 0;
    // Assumed changed until the comparison proves otherwise, so a file that cannot be opened is
    // still loaded.
    BOOL bContentChanged = TRUE;
    CString text;
    try {
        CFile file;
        if (file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
            long long length = file.GetLength();
            // The upper limit keeps length + 1, the room for the closing zero, within an int.
            if (length >= 0 && length < 0x7FFFFFFF) {
                char* p = text.GetBuffer((int)length + 1);
                UINT got = file.Read(p, (UINT)length);
                text.ReleaseBuffer((int)got);
            }
            file.Close();
            // Texts are compared up to their first zero byte.
            if (std::strcmp(text.GetString(), m_strShownContent.GetString()) == 0) bContentChanged = FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        bContentChanged = TRUE;
    }
    if (bNameChanged) m_strShownPath = path;
    if (bContentChanged) m_strShownContent = UpToZero(text);
    // With the same path and text and force 0, nothing is loaded and the page stays as it is.
    if (force || bNameChanged || bContentChanged) Load(path);
}

int CDlgPreview::IsAutoRefresh() const { return m_btnAutoRefresh.GetCheck() == 1 ? 1 : 0; }

void CDlgPreview::OnRefresh()
{
    if (m_pOwner) m_pOwner->RefreshPreviewQuietly(TRUE);
}

void CDlgPreview::OnOK() { OnRefresh(); }

// Empty so that Escape does not end the dialog.
void CDlgPreview::OnCancel() {}

void CDlgPreview::OnClose()
{
    CDialogHelp::OnClose();
    EndDialog(IDCANCEL);
    // A modeless dialog that was ended stays; it is only hidden.
    ShowWindow(SW_HIDE);
    if (m_pOwner) m_pOwner->SetShowPreviewFlag(0);
}

void CDlgPreview::OnDestroy()
{
    CDialogHelp::OnDestroy();
    ::RemovePropA(m_hWnd, kLoadsProperty);
    SaveWindowPlacement(this, kPlacementName);
    CWinApp* pApp = AfxGetApp();
    // The button can still be asked here, because child windows are destroyed after their parent's
    // WM_DESTROY.
    if (pApp) pApp->WriteProfileInt(kSection, kAutoRefresh, IsAutoRefresh());
}
