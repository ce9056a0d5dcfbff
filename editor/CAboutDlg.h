// The standalone editor's About box: scrolling credits, links to the web
// site and the support mail address, and the contact details. A plain
// dialog (no help button or help topic).
#pragma once
#include "CCreditsCtrl.h"
#include "CLinkLabel.h"
#include "Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    // The shell call behind the links, replaceable so that tests open
    // nothing; the result is ignored. Returns the previous one.
    typedef HINSTANCE(WINAPI* PFN_SHELLEXECUTE)(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile,
                                                LPCSTR lpParameters, LPCSTR lpDirectory, INT nShowCmd);
    static PFN_SHELLEXECUTE SetShellExecute(PFN_SHELLEXECUTE pfn);

    // The credits, lines separated by "|".
    static const char* const s_pszCredits;

    CLinkLabel m_website;
    CLinkLabel m_support;
    CCreditsCtrl m_credits;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnWebsiteLink();
    void OnSupportLink();
    DECLARE_MESSAGE_MAP()

private:
    void OpenString(UINT nID);
    static PFN_SHELLEXECUTE s_pfnShellExecute;
};
