// Folder chooser on the shell's folder browser, with the chosen folder
// shown (shortened) in the browser's status line.
#pragma once
#include "Wnd.h"
#include <shlobj.h>

class CFolderPicker {
public:
    CFolderPicker(LPCTSTR lpszInitialFolder = nullptr, UINT nFlags = 0, CWnd* pParent = nullptr);
    virtual ~CFolderPicker();
    CFolderPicker(const CFolderPicker&) = delete;
    CFolderPicker& operator=(const CFolderPicker&) = delete;

    // IDOK with a file-system folder chosen, else IDCANCEL.
    virtual INT_PTR DoModal();
    const CString& GetPath() const { return m_strResult; }
    void SetSelection(LPCTSTR lpszPath);
    void SetStatusText(LPCTSTR lpszText);

    // At most 35 characters, then "...".
    static CString ShortenForStatus(const CString& text);

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(LPITEMIDLIST pidl);
    virtual int OnCallback(HWND hWnd, UINT uMsg, LPARAM lParam);

    BROWSEINFOA m_bi;
    CString m_strInitialFolder;
    CString m_strResult;
    char m_szDisplayName[MAX_PATH];
    char m_szPath[MAX_PATH];
    HWND m_hWndBrowser = nullptr;

private:
    static int CALLBACK BrowseCallback(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
};
