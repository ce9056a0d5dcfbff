// The platform's open and save file dialogs (explorer style). Derived
// classes add a child template (OFN_ENABLETEMPLATE with m_ofn.lpTemplateName
// and hInstance): the object then takes that child window as its own, so
// its message map and data exchange work on the added controls.
#pragma once
#include "Dialog.h"
#include <commdlg.h>
#include <vector>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: the class library's form, "description|pattern|...||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;
    // The full path of the chosen file.
    CString GetPathName() const;
    CString GetFileName() const;

    OPENFILENAMEA m_ofn;

protected:
    // CDN_FILEOK: FALSE accepts the name; TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }
    // CDN_INITDONE, after the child's data exchange has loaded it.
    virtual void OnInitDone() {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    std::vector<char> m_filter;
    char m_szFile[4096];
    char m_szFileTitle[MAX_PATH];
};

// The platform's plain open dialog (no hook, no child template), owned by
// hOwner, with lpszFilter in the same "description|pattern|...||" form:
// TRUE with the chosen path in lpszFile.
BOOL AfxPromptOpenFile(HWND hOwner, LPCTSTR lpszFilter, LPSTR lpszFile, DWORD nMaxFile, LPCTSTR lpszInitialDir,
                       DWORD dwFlags);
