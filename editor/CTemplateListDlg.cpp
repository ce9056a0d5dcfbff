/*
 * Runs a dialog built around one list of templates. OnInitDialog binds the controls, puts the
 * browser in the frame's place, restores the toggles from the profile and then fills the rows and
 * the three parallel arrays from the component. Row and array index are the same number, and
 * UpdatePreview depends on that. The Preview toggle goes through Layout, which ends in
 * UpdatePreview; a derived dialog calls UpdatePreview itself when the selection moves. OnDestroy
 * writes the toggles back for the next run.
 */
#include "CTemplateListDlg.h"
#include "DataExchange.h"
#include "EditorConstants.h"
#include "WinApp.h"
#include "WindowHelpers.h"
#include "../resources/EditorIds.h"

namespace {
const COLORREF kMask = RGB(0xFF, 0x00, 0xFF);
// These two numbers equal LVS_REPORT and LVS_LIST and are also what the profile stores, so
// changing them would misread settings already saved.
const int kReport = 1; // the list view's report style
const int kList = 3;   // the list view's list style
} // namespace

BEGIN_MESSAGE_MAP(CTemplateListDlg, CDialogHelp)
    ON_BN_CLICKED(IDC_TOGGLE_LIST, OnToggleList)
    ON_BN_CLICKED(IDC_TOGGLE_REPORT, OnToggleReport)
    ON_BN_CLICKED(IDC_TOGGLE_PREVIEW, OnTogglePreview)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTemplateListDlg::CTemplateListDlg(UINT nIDTemplate, LPCTSTR lpszSection, BOOL bPreview, CWnd* pParent)
    : CDialogHelp(nIDTemplate, pParent), m_strSection(lpszSection), m_bHasPreview(bPreview)
{
}

CTemplateListDlg::~CTemplateListDlg() {}

void CTemplateListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEMPLATE_LIST, m_list);
    DDX_Control(pDX, IDC_TOGGLE_LIST, m_btnList);
    DDX_Control(pDX, IDC_TOGGLE_REPORT, m_btnReport);
    // A dialog without the pane has no such button to bind, so later uses of m_btnPreview are
    // guarded by the same flag.
    if (m_bHasPreview)
        DDX_Control(pDX, IDC_TOGGLE_PREVIEW, m_btnPreview);
}

BOOL CTemplateListDlg::OnInitDialog()
{
    CDialogHelp::OnInitDialog();
    CWinApp* app = AfxGetApp();

    // The web browser control takes the place of the template's frame;
    // without it the frame stays as the pane, so that the Preview toggle
    // still shows what it does.
    if (m_bHasPreview) {
        CWnd* frame = GetDlgItem(IDC_PREVIEW_PANE);
        if (frame) {
            CRect rc;
            frame->GetWindowRect(&rc);
            ScreenToClient(&rc);
            // The frame gives up its id before the browser is created under IDC_PREVIEW_PANE, so a
            // lookup by id cannot find two windows. If creation fails, the frame gets the id back
            // and serves as the pane.
            HWND hFrame = frame->GetSafeHwnd();
            ::SetWindowLongPtrA(hFrame, GWLP_ID, 0);
            if (CreatePreviewControl(rc)) {
                ::DestroyWindow(hFrame);
                m_hWndPane = m_preview.m_hWnd;
            } else {
                ::SetWindowLongPtrA(hFrame, GWLP_ID, IDC_PREVIEW_PANE);
                m_hWndPane = hFrame;
            }
        }
    }

    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_btnList.ModifyFlags(0, HBS_TOGGLE);
    m_btnList.SetBitmap(IDB_LIST, kMask);
    m_btnReport.ModifyFlags(0, HBS_TOGGLE);
    m_btnReport.SetBitmap(IDB_REPORT, kMask);
    if (m_bHasPreview) {
        m_btnPreview.ModifyFlags(0, HBS_TOGGLE);
        m_btnPreview.SetBitmap(IDB_PREVIEW, kMask);
    }

    int style = app ? (int)app->GetProfileInt(m_strSection, "List Style", kReport) : kReport;
    // A stored value other than 1 or 3, such as 0 or 2, falls back to the report view, so that one
    // of the two toggles is checked.
    if (style != kReport && style != kList)
        style = kReport;
    m_btnReport.SetCheck(style == kReport);
    m_btnList.SetCheck(style == kList);
    SetViewStyle(style);

    if (m_bHasPreview) {
        int preview = app ? (int)app->GetProfileInt(m_strSection, "Preview", 1) : 1;
        m_btnPreview.SetCheck(preview == 1);
    }

    CHoverBitmapButton* toggles[3] = {&m_btnList, &m_btnReport, m_bHasPreview ? &m_btnPreview : nullptr};
    for (CHoverBitmapButton* b : toggles) {
        if (!b || !b->m_hWnd)
            continue;
        CString tip;
        // The buttons show bitmaps, so their window text is free to serve as the tip.
        b->GetWindowText(tip);
        m_tooltip.AddTool(b, tip);
    }

    CString titles;
    titles.LoadString(IDS_TEMPLATE_COLUMNS);
    // One string holds both headings, split at the newline: "A\nB" gives "A" and "B". Without a
    // newline the whole text heads the first column and the second stays blank.
    int nl = titles.Find('\n');
    m_list.InsertColumn(0, nl >= 0 ? titles.Left(nl) : titles, LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, nl >= 0 ? titles.Mid(nl + 1) : CString(), LVCFMT_LEFT, 200);

    m_bComponentReady = m_component.CreateFromProgID(KES_COMPONENT_PROGID);
    if (!m_bComponentReady) {
        FormatMessageBox(MB_OK | MB_ICONSTOP, IDS_CREATE_FAILED, KES_COMPONENT_PROGID);
    } else {
        m_component.EnumTemplates(m_titles, m_descriptions, m_paths);
        if (m_titles.GetSize() > 0) {
            // The list view refers to this image list while it draws, so it is a member and not a
            // local.
            m_imageList.Create(IDB_TEMPLATE_ROW, 16, 1, kMask);
            m_list.SetImageList(&m_imageList, LVSIL_SMALL);
            for (int i = 0; i < m_titles.GetSize(); ++i) {
                int row = m_list.InsertItem(i, m_titles[i], 0);
                if (row >= 0)
                    m_list.SetItemText(row, 1, m_descriptions[i]);
            }
        }
        // The rows already hold their text here. With the arrays emptied, the range check in
        // UpdatePreview turns every row away and the pane stays blank.
        if (!KeepsArrays()) {
            m_titles.RemoveAll();
            m_descriptions.RemoveAll();
            m_paths.RemoveAll();
        }
    }

    if (m_bHasPreview)
        Layout();
    return TRUE;
}

BOOL CTemplateListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tip control must see mouse messages before they are dispatched, as they go to the
    // buttons and not to it.
    if (m_tooltip.m_hWnd)
        m_tooltip.RelayEvent(pMsg);
    return CDialogHelp::PreTranslateMessage(pMsg);
}

BOOL CTemplateListDlg::CreatePreviewControl(const CRect& rc)
{
    return m_preview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc, this, IDC_PREVIEW_PANE);
}

void CTemplateListDlg::SetViewStyle(int nStyle)
{
    // The whole type mask is cleared before the new bits are set. Going from list (3) to report
    // (1) by adding bits alone would leave 3.
    m_list.ModifyStyle(LVS_TYPEMASK, nStyle == kList ? LVS_LIST : LVS_REPORT);
    // A new view is laid out anew: nothing of the old one may stay on
    // the screen.
    m_list.Invalidate(TRUE);
}

int CTemplateListDlg::GetViewStyle() const
{
    return (m_list.GetStyle() & LVS_TYPEMASK) == LVS_LIST ? kList : kReport;
}

// With Preview on, the list ends 3 pixels left of the pane; with it off, the list runs to the
// pane's right edge. For a pane from 300 to 500 the list's right side is 297 or 500. The hidden
// pane is also disabled, so it cannot take the focus.
void CTemplateListDlg::Layout()
{
    if (!m_bHasPreview || !m_list.m_hWnd)
        return;
    CRect list, pane;
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    if (m_hWndPane && ::IsWindow(m_hWndPane)) {
        ::GetWindowRect(m_hWndPane, &pane);
        ScreenToClient(&pane);
        BOOL on = m_btnPreview.GetCheck() == 1;
        list.right = on ? pane.left - 3 : pane.right;
        m_list.MoveWindow(&list);
        ::EnableWindow(m_hWndPane, on);
        ::ShowWindow(m_hWndPane, on ? SW_SHOW : SW_HIDE);
    }
    UpdatePreview();
}

void CTemplateListDlg::UpdatePreview()
{
    if (!m_bHasPreview)
        return;
    CString url;
    int row = GetSelectedRow();
    // A page is prepared only with the toggle on, a selected row that has a path, and a working
    // component; otherwise url stays empty.
    if (m_btnPreview.GetCheck() == 1 && row >= 0 && row < m_paths.GetSize() && m_bComponentReady) {
        try {
            // The template is read into the dialog's own component, so the widget open in the
            // editor is not touched.
            if (m_component.GetDispatch().ReadConfigFile(m_paths[row]))
                url = m_component.GetDispatch().PreparePreviewFile();
        } catch (CException* e) {
            // A call that fails counts as having no page. The exception belongs to this handler,
            // which must delete it.
            e->Delete();
            url.Empty();
        }
    }
    // Going to the blank page clears the previous template's page. The address is recorded even
    // when there is no browser window.
    m_strPreviewUrl = url.IsEmpty() ? CString(KES_BLANK_PAGE) : url;
    if (m_preview.m_hWnd)
        m_preview.NavigateUrl(m_strPreviewUrl);
}

void CTemplateListDlg::OnToggleList()
{
    if (GetViewStyle() == kReport) {
        m_btnReport.SetCheck(0);
        SetViewStyle(kList);
    }
    // Set outside the test, so that the button ends up checked even when the list view was already
    // showing.
    m_btnList.SetCheck(1);
}

void CTemplateListDlg::OnToggleReport()
{
    if (GetViewStyle() == kList) {
        m_btnList.SetCheck(0);
        SetViewStyle(kReport);
    }
    m_btnReport.SetCheck(1);
}

void CTemplateListDlg::OnTogglePreview() { Layout(); }

void CTemplateListDlg::OnDestroy()
{
    // The child controls still exist when the dialog receives WM_DESTROY, so their state can be
    // read here.
    CWinApp* app = AfxGetApp();
    if (app && m_list.m_hWnd) {
        if (m_bHasPreview)
            app->WriteProfileInt(m_strSection, "Preview", m_btnPreview.GetCheck() == 1 ? 1 : 0);
        app->WriteProfileInt(m_strSection, "List Style", GetViewStyle());
    }
    CDialogHelp::OnDestroy();
}
