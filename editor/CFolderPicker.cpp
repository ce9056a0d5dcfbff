/*
 * Runs the shell's folder browser and keeps the current choice in m_strResult. The shell calls the
 * static BrowseCallback, which finds the object through lParam and passes the message to
 * OnCallback, and from there to OnInitialized or OnSelChanged. Each selection change overwrites
 * m_strResult, so GetPath is meaningful as a choice only after DoModal has returned IDOK.
 */
#include "CFolderPicker.h"
#include <string.h>

CFolderPicker::CFolderPicker(LPCTSTR lpszInitialFolder, UINT nFlags, CWnd* pParent)
    : m_strInitialFolder(lpszInitialFolder ? lpszInitialFolder : "")
{
    memset(&m_bi, 0, sizeof(m_bi));
    m_szDisplayName[0] = 0;
    m_szPath[0] = 0;
    m_bi.hwndOwner = pParent->GetSafeHwnd();
    m_bi.pidlRoot = nullptr;
    m_bi.pszDisplayName = m_szDisplayName;
    m_bi.lpszTitle = "Current Selection";
    // The status text flag is added to whatever the caller passes, because SetStatusText has no
    // line to write to without it.
    m_bi.ulFlags = nFlags | BIF_STATUSTEXT;
    m_bi.lpfn = BrowseCallback;
    m_bi.lParam = (LPARAM)this;
}

CFolderPicker::~CFolderPicker() {}

INT_PTR CFolderPicker::DoModal()
{
    m_strResult = m_strInitialFolder;
    LPITEMIDLIST pidl = SHBrowseForFolderA(&m_bi);
    if (!pidl)
        return IDCANCEL;
    INT_PTR result = IDCANCEL;
    char path[MAX_PATH] = "";
    // Virtual folders have an item list but no file-system path; choosing one ends as IDCANCEL.
    if (SHGetPathFromIDListA(pidl, path)) {
        m_strResult = path;
        result = IDOK;
    }
    CoTaskMemFree(pidl);
    m_hWndBrowser = nullptr;
    return result;
}

CString CFolderPicker::ShortenForStatus(const CString& text)
{
    // 35 characters pass unchanged; a text of 40 becomes 38, its first 35 and the dots.
    if (text.GetLength() <= 35)
        return text;
    return text.Left(35) + "...";
}

void CFolderPicker::SetSelection(LPCTSTR lpszPath)
{
    // TRUE tells the shell that the last argument is a path string and not an item list.
    if (m_hWndBrowser)
        ::SendMessageA(m_hWndBrowser, BFFM_SETSELECTIONA, TRUE, (LPARAM)(lpszPath ? lpszPath : ""));
}

void CFolderPicker::SetStatusText(LPCTSTR lpszText)
{
    if (m_hWndBrowser)
        ::SendMessageA(m_hWndBrowser, BFFM_SETSTATUSTEXTA, 0, (LPARAM)(lpszText ? lpszText : ""));
}

void CFolderPicker::OnInitialized()
{
    SetSelection(m_strInitialFolder);
    SetStatusText(ShortenForStatus(m_strInitialFolder));
}

void CFolderPicker::OnSelChanged(LPITEMIDLIST pidl)
{
    m_szPath[0] = 0;
    if (!pidl || !SHGetPathFromIDListA(pidl, m_szPath))
        m_szPath[0] = 0;
    m_strResult = m_szPath;
    SetStatusText(ShortenForStatus(m_strResult));
}

int CFolderPicker::OnCallback(HWND hWnd, UINT uMsg, LPARAM lParam)
{
    // Stored before the message is handled, since SetSelection and SetStatusText do nothing
    // without the handle.
    m_hWndBrowser = hWnd;
    if (uMsg == BFFM_INITIALIZED)
        OnInitialized();
    else if (uMsg == BFFM_SELCHANGED)
        OnSelChanged((LPITEMIDLIST)lParam);
    return 0;
}

int CALLBACK CFolderPicker::BrowseCallback(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData)
{
    CFolderPicker* self = reinterpret_cast<CFolderPicker*>(lpData);
    return self ? self->OnCallback(hWnd, uMsg, lParam) : 0;
}
