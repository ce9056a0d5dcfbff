#include "FileDialog.h"
#include "AppGlobals.h"
#include "WinInternal.h"
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {
// "a|b|c|d||" becomes the platform's "a\0b\0c\0d\0\0".
std::vector<char> PlatformFilter(LPCTSTR lpszFilter)
{
    size_t n = std::strlen(lpszFilter);
    std::vector<char> filter(lpszFilter, lpszFilter + n);
    filter.push_back('\0');
    filter.push_back('\0');
    for (char& c : filter)
        if (c == '|') c = '\0';
    return filter;
}
} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    std::memset(&m_ofn, 0, sizeof m_ofn);
    m_szFile[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = sizeof m_szFile;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = HookProc;
    m_ofn.lCustData = (LPARAM)this;
    if (lpszDefExt && *lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName) ::lstrcpynA(m_szFile, lpszFileName, (int)sizeof m_szFile);
    if (lpszFilter) {
        m_filter = PlatformFilter(lpszFilter);
        m_ofn.lpstrFilter = m_filter.data();
        m_ofn.nFilterIndex = 1;
    }
}

CFileDialog::~CFileDialog() {}

INT_PTR CFileDialog::DoModal()
{
    // Like every modal window of ours: owned by the active top-level window
    // when the caller names none; the platform disables it meanwhile.
    m_ofn.hwndOwner = GetSafeOwner_(m_pParentWnd->GetSafeHwnd());
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    // The child window went with the dialog.
    if (m_hWnd) Detach();
    return bResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const { return CString(m_ofn.lpstrFileTitle ? m_ofn.lpstrFileTitle : ""); }

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const OFNOTIFYA* pNotify = (const OFNOTIFYA*)lParam;
    switch (pNotify->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_FILEOK: {
        // The platform's buffer already holds the chosen name here.
        BOOL bKeep = OnFileNameOK();
        ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, bKeep ? 1 : 0);
        *pResult = bKeep ? 1 : 0;
        return TRUE;
    }
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// The hook is the child's dialog procedure: at WM_INITDIALOG the object
// takes the child window and loads its controls; the rest reaches the
// object's message map through the subclassed window.
UINT_PTR CALLBACK CFileDialog::HookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG) return 0;
    const OPENFILENAMEA* pOfn = (const OPENFILENAMEA*)lParam;
    CFileDialog* pDlg = pOfn ? (CFileDialog*)pOfn->lCustData : nullptr;
    if (!pDlg || pDlg->m_hWnd) return 0;
    try {
        if (pDlg->SubclassWindow(hWnd)) pDlg->UpdateData(FALSE);
    } catch (CException* e) {
        AfxReportException(e);
    } catch (...) {
    }
    return 0;
}

BOOL AfxPromptOpenFile(HWND hOwner, LPCTSTR lpszFilter, LPSTR lpszFile, DWORD nMaxFile, LPCTSTR lpszInitialDir,
                       DWORD dwFlags)
{
    std::vector<char> filter = PlatformFilter(lpszFilter);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = lpszFile;
    ofn.nMaxFile = nMaxFile;
    ofn.lpstrInitialDir = lpszInitialDir;
    ofn.Flags = dwFlags;
    return ::GetOpenFileNameA(&ofn);
}
