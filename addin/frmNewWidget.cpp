#include "frmNewWidget.h"
#include "Module1.h"
#include "AddinFormsIds.h"
#include "ControlHost.h"
#include "FileDialog.h"
#include <commdlg.h>
#include <memory>

namespace {
const char kBlank[] = "about:blank";
const char kFilter[] = "Widget Files(*.wgf)|*.wgf|All Files(*.*)|*.*||";
// Owned here until DestroyNewWidgetDialog, and a later GetNewWidgetDialog would make a fresh one
// with its state lost.
std::unique_ptr<frmNewWidget> g_dialog;

BOOL IsChecked(HWND dlg, int id)
{
    return ::IsDlgButtonChecked(dlg, id) == BST_CHECKED;
}
} // namespace

frmNewWidget& GetNewWidgetDialog()
{
    if (!g_dialog)
        g_dialog.reset(new frmNewWidget);
    return *g_dialog;
}

void DestroyNewWidgetDialog()
{
    g_dialog.reset();
}

BEGIN_MESSAGE_MAP(frmNewWidget, CDialog)
    ON_BN_CLICKED(IDC_NEWWIDGET_OPT_BLANK, OnOptBlank)
    ON_BN_CLICKED(IDC_NEWWIDGET_OPT_TEMPLATE, OnOptTemplate)
    ON_BN_CLICKED(IDC_NEWWIDGET_OPT_FILE, OnOptFile)
    ON_BN_CLICKED(IDC_NEWWIDGET_CHKPREVIEW, OnPreviewClick)
    ON_LBN_SELCHANGE(IDC_NEWWIDGET_TEMPLATES, OnTemplateClick)
    ON_BN_CLICKED(IDC_NEWWIDGET_BROWSE, OnBrowse)
END_MESSAGE_MAP()

frmNewWidget::frmNewWidget() : CDialog(IDD_NEW_WIDGET), m_strPreviewAddress(kBlank) {}

frmNewWidget::~frmNewWidget()
{
    if (m_hWnd)
        DestroyWindow();
}

// ------------------------------------------------------------------ display

void frmNewWidget::ShowModal()
{
    bOk = FALSE;
    // Owned by the host's window, as long as that lives.
    if (!m_hWnd && !Create(IDD_NEW_WIDGET, CWnd::FromHandle(CWnd::GetSafeOwner_(::GetActiveWindow()))))
        return;
    DoModalAndHide();
}

BOOL frmNewWidget::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The browser takes the place holder's place in the tab order, and ends
    // the options' group.
    HWND holder = ::GetDlgItem(m_hWnd, IDC_NEWWIDGET_PREVIEW);
    RECT rc = {};
    ::GetWindowRect(holder, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&rc, 2);
    HWND before = ::GetWindow(holder, GW_HWNDPREV);
    ::DestroyWindow(holder);
    if (m_wndPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_BORDER, rc, this,
                            IDC_NEWWIDGET_PREVIEW))
        ::SetWindowPos(m_wndPreview.GetSafeHwnd(), before ? before : HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (const CString& title : m_titles)
        ::SendDlgItemMessageA(m_hWnd, IDC_NEWWIDGET_TEMPLATES, LB_ADDSTRING, 0, (LPARAM)(const char*)title);
    ::SendDlgItemMessageA(m_hWnd, IDC_NEWWIDGET_TEMPLATES, LB_SETCURSEL, (WPARAM)m_nSelected, 0);
    ::SetDlgItemTextA(m_hWnd, IDC_NEWWIDGET_FILE, m_strWidgetFile);
    ::CheckDlgButton(m_hWnd, IDC_NEWWIDGET_CHKPREVIEW, m_bPreview ? BST_CHECKED : BST_UNCHECKED);
    ::CheckRadioButton(m_hWnd, IDC_NEWWIDGET_OPT_BLANK, IDC_NEWWIDGET_OPT_FILE,
                       m_nOption < 0 ? 0 : IDC_NEWWIDGET_OPT_BLANK + m_nOption);
    ApplyOptionStates();
    Navigate(m_strPreviewAddress);
    return TRUE;
}

// The template list can be used only with option 1 and the Browse button only with option 2.
// Without a window nothing is done, as OnInitDialog calls this again.
void frmNewWidget::ApplyOptionStates()
{
    if (!m_hWnd)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NEWWIDGET_TEMPLATES), m_nOption == 1);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NEWWIDGET_BROWSE), m_nOption == 2);
}

void frmNewWidget::Navigate(const CString& address)
{
    m_strPreviewAddress = address;
    if (m_hWnd && m_wndPreview.GetSafeHwnd())
        m_wndPreview.Navigate(address, nullptr, nullptr, nullptr, nullptr);
}

CString frmNewWidget::SelectedTemplatePath() const
{
    // Both ends are checked, as the selection is -1 when the list is empty or nothing is selected.
    if (m_nSelected < 0 || m_nSelected >= (int)sTemplateFiles.size())
        return CString();
    return sPlinketPath + sTemplateFiles[(size_t)m_nSelected];
}

// ------------------------------------------------------------------ InitForm

BOOL frmNewWidget::InitForm()
{
    if (sProgID == sLastProgID && !sLastProgID.IsEmpty())
        return TRUE;
    try {
        m_titles.clear();
        sTemplateFiles.clear();
        m_nSelected = -1;
        if (m_hWnd)
            ::SendDlgItemMessageA(m_hWnd, IDC_NEWWIDGET_TEMPLATES, LB_RESETCONTENT, 0, 0);
        Navigate(kBlank);
        m_strWidgetFile.Empty();
        if (m_hWnd)
            ::SetDlgItemTextA(m_hWnd, IDC_NEWWIDGET_FILE, "");
        obWidget = CLateObject::Create(sProgID);
        // Without the component's folder there are no templates (an empty
        // folder would list the current folder's files).
        WIN32_FIND_DATAA found;
        HANDLE h = sPlinketPath.IsEmpty() ? INVALID_HANDLE_VALUE : FindFirstFileA(sPlinketPath + "*.wgf", &found);
        if (h != INVALID_HANDLE_VALUE) {
            struct Closer {
                HANDLE h;
                ~Closer() { FindClose(h); }
            } closer{h};
            do {
                // Normal files only: no folders, hidden or system files.
                if (found.dwFileAttributes &
                    (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
                    continue;
                CString name(found.cFileName);
                if (!obWidget.Call("ReadConfigFile", {COleVariant(sPlinketPath + name)}).AsBool())
                    continue;
                if (obWidget.Text("ProgID") != sProgID)
                    continue;
                m_titles.push_back(obWidget.Text("Title"));
                sTemplateFiles.push_back(name);
                if (m_hWnd)
                    ::SendDlgItemMessageA(m_hWnd, IDC_NEWWIDGET_TEMPLATES, LB_ADDSTRING, 0,
                                        (LPARAM)(const char*)m_titles.back());
            } while (FindNextFileA(h, &found));
        }
        if (!m_titles.empty()) {
            m_nSelected = 0;
            if (m_hWnd)
                ::SendDlgItemMessageA(m_hWnd, IDC_NEWWIDGET_TEMPLATES, LB_SETCURSEL, 0, 0);
            LstTemplate_Click();
        }
        sLastProgID = sProgID;
        return TRUE;
    } catch (CException* e) {
        ReportFailure(e);
        return FALSE;
    }
}

// ------------------------------------------------------------------ controls

void frmNewWidget::OptCreateSel_Click(int index)
{
    // The index is the button's offset from IDC_NEWWIDGET_OPT_BLANK: 0 blank, 1 template, 2 file.
    // OnInitDialog adds it back to find the button to check, so the three control ids must stay
    // consecutive and in this order.
    m_nOption = index;
    ApplyOptionStates();
    UpdatePreview();
}

void frmNewWidget::OnPreviewClick()
{
    m_bPreview = IsChecked(m_hWnd, IDC_NEWWIDGET_CHKPREVIEW);
    UpdatePreview();
}

void frmNewWidget::OnTemplateClick()
{
    // Without a selection the list box answers LB_ERR, which is -1, the same value m_nSelected
    // uses for none.
    m_nSelected = (int)::SendDlgItemMessageA(m_hWnd, IDC_NEWWIDGET_TEMPLATES, LB_GETCURSEL, 0, 0);
    LstTemplate_Click();
}

void frmNewWidget::LstTemplate_Click()
{
    // Failures of the component or the pane are shown; the pane keeps its page.
    try {
        if (m_bPreview && m_nSelected >= 0)
            Navigate(BuildPreviewPage(sProgID, SelectedTemplatePath(), FALSE));
    } catch (CException* e) {
        ReportFailure(e);
    }
}

void frmNewWidget::OnBrowse()
{
    // Cancel and every failure end here without a word.
    try {
        // Browsing starts in the _wgfres folder beside the page.
        CString initial = sHTMLFilePath + "_wgfres\\";
        char file[MAX_PATH * 2] = {};
        // The host's current folder stays where it was.
        if (!AfxPromptOpenFile(m_hWnd, kFilter, file, sizeof file, initial,
                               OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                                   OFN_NOCHANGEDIR))
            return;
        // The path is only remembered and previewed here; OnOK is where the component has to
        // accept it.
        m_strWidgetFile = file;
        ::SetDlgItemTextA(m_hWnd, IDC_NEWWIDGET_FILE, m_strWidgetFile);
        if (m_bPreview)
            Navigate(BuildPreviewPage(sProgID, m_strWidgetFile, FALSE));
    } catch (CException* e) {
        e->Delete();
    }
}

// ------------------------------------------------------------------ preview

void frmNewWidget::UpdatePreview()
{
    try {
        // With the Preview box off the pane is sent back to the blank page.
        CString address = kBlank;
        if (m_bPreview) {
            if (m_nOption == 0)
                address = BuildPreviewPage(sProgID, CString(), TRUE);
            else if (m_nOption == 1)
                address = m_nSelected < 0 ? CString(kBlank) : BuildPreviewPage(sProgID, SelectedTemplatePath(), FALSE);
            else
                address = BuildPreviewPage(sProgID, m_strWidgetFile, FALSE);
        }
        Navigate(address);
    } catch (CException* e) {
        ReportFailure(e);
    }
}

// Has a fresh component object render one widget and returns the address to show. A blank widget
// needs no file; for the others an empty path gives the blank page. Failures are reported here and
// also give the blank page, so callers need no handling of their own for them.
CString frmNewWidget::BuildPreviewPage(const CString& progID, const CString& filePath, BOOL blank)
{
    // The preview files go below the component's folder, and nowhere else.
    if ((filePath.IsEmpty() && !blank) || sPlinketPath.IsEmpty())
        return CString(kBlank);
    try {
        // A separate object is used, so rendering doesn't disturb what obWidget has loaded.
        CLateObject widget = CLateObject::Create(progID);
        if (!filePath.IsEmpty())
            widget.Call("ReadConfigFile", {COleVariant(filePath)});
        // A file of another component can't be previewed by this one, so the error page in the
        // component's folder is shown instead.
        if (!blank && widget.Text("ProgID") != progID)
            return sPlinketPath + "previewerr.htm";
        widget.Put("PreviewPath", COleVariant(""));
        CString page = "<HTML><BODY>\r\n" +
                       widget.Call("GetHTMLBody", {COleVariant((short)0), COleVariant((short)0)}).AsString() +
                       "\r\n</body></html>";
        CString folder = sPlinketPath + "tmp";
        DWORD attr = GetFileAttributesA(folder);
        // A plain file with the folder's name also leads to CreateDirectoryA, which then fails and
        // is reported.
        if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) {
            if (!CreateDirectoryA(folder, nullptr))
                AfxThrowOleDispatchException("The folder \"" + folder + "\" can't be created.");
        }
        CString pagePath = folder + "\\preview.htm";
        // The same file is overwritten for each preview, so only the latest one exists.
        HANDLE h = CreateFileA(pagePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            AfxThrowOleDispatchException("The file \"" + pagePath + "\" can't be written.");
        DWORD written = 0;
        // A short write counts as a failure too, so a truncated page is never shown.
        BOOL ok = WriteFile(h, page.GetString(), (DWORD)page.GetLength(), &written, nullptr) &&
                  written == (DWORD)page.GetLength();
        // Closed before the result is tested, so the handle isn't left open by the throw.
        CloseHandle(h);
        if (!ok)
            AfxThrowOleDispatchException("The file \"" + pagePath + "\" can't be written.");
        widget.Call("WriteConfigFileEx", {COleVariant(folder + "\\Preview.wgf"), COleVariant::Bool(TRUE)});
        return pagePath;
    } catch (CException* e) {
        ReportFailure(e);
        return CString(kBlank);
    }
}

// ------------------------------------------------------------------ OK, Cancel

void frmNewWidget::OnOK()
{
    try {
        // Each return below leaves the dialog open with bOk still FALSE, so the user can choose
        // again.
        CString candidate;
        if (m_nOption == 0) {
            candidate.Empty();
        } else if (m_nOption == 1) {
            if (m_nSelected < 0) {
                AddinMessageBox("Please select a template.");
                return;
            }
            candidate = SelectedTemplatePath();
        } else if (m_nOption == 2) {
            candidate = m_strWidgetFile;
            if (candidate.IsEmpty()) {
                AddinMessageBox("Please select a widget file.");
                return;
            }
        } else {
            candidate = sTemplateWgfFile;
        }
        // Stored before the component has checked the file, so the value counts only when bOk is
        // TRUE.
        sTemplateWgfFile = candidate;
        if (!candidate.IsEmpty()) {
            if (!obWidget.IsBound())
                obWidget = CLateObject::Create(sProgID);
            // Loading the file here also makes its ProgID readable for the question below.
            if (!obWidget.Call("ReadConfigFile", {COleVariant(candidate)}).AsBool()) {
                AddinMessageBox("This widget can't be created!");
                return;
            }
            // Another component's file is allowed, but only after a Yes; any other answer returns
            // to the dialog.
            if (obWidget.Text("ProgID") != sProgID &&
                AddinMessageBox("This widget is another type, Are you sure to insert it?", MB_YESNO) != IDYES)
                return;
        }
        bOk = TRUE;
        EndDialog(IDOK);
    } catch (CException* e) {
        ReportFailure(e);
    }
}

void frmNewWidget::OnCancel()
{
    bOk = FALSE;
    // Emptied along with bOk, so no path from an earlier use remains. An empty path alone would
    // mean a blank widget, so the caller has to look at bOk first.
    sTemplateWgfFile.Empty();
    EndDialog(IDCANCEL);
}
