#include "CAddBrowserDlg.h"

#include "DataExchange.h"
#include "FileDialog.h"
#include "../resources/BrowserDialogsIds.h"

#include <commdlg.h>

namespace {
const int kMaxField = 255;
const char kExeFilter[] = "Executable Files(*.exe)|*.exe||";
} // namespace

BEGIN_MESSAGE_MAP(CAddBrowserDlg, CDialogHelp)
    ON_EN_CHANGE(IDC_ADDBROWSER_NAME, OnChangeField)
    ON_EN_CHANGE(IDC_ADDBROWSER_PATH, OnChangeField)
    ON_BN_CLICKED(IDC_ADDBROWSER_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CAddBrowserDlg::CAddBrowserDlg(CWnd* pParent) : CDialogHelp(IDD_ADD_BROWSER, pParent) {}

CAddBrowserDlg::~CAddBrowserDlg() {}

void CAddBrowserDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ADDBROWSER_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxField);
    DDX_Text(pDX, IDC_ADDBROWSER_PATH, m_strPath);
    DDV_MaxChars(pDX, m_strPath, kMaxField);
}

// OK is the base's: an over-long value gets the class library's message and
// the dialog stays open.
BOOL CAddBrowserDlg::OnInitDialog()
{
    CDialogHelp::OnInitDialog();
    UpdateOKButton();
    return TRUE;
}

void CAddBrowserDlg::OnChangeField()
{
    UpdateOKButton();
}

// Any character counts, blanks included: the browser list judges the name.
void CAddBrowserDlg::UpdateOKButton()
{
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    if (!ok)
        return;
    BOOL bFilled = ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_ADDBROWSER_NAME)) > 0 &&
                   ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_ADDBROWSER_PATH)) > 0;
    ::EnableWindow(ok, bFilled);
}

void CAddBrowserDlg::OnBrowse()
{
    char file[MAX_PATH] = {};
    if (!AfxPromptOpenFile(m_hWnd, kExeFilter, file, sizeof file, nullptr,
                           OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY))
        return;
    // Setting the text sends EN_CHANGE, which re-runs the OK rule.
    ::SetDlgItemTextA(m_hWnd, IDC_ADDBROWSER_PATH, file);
}
