/*
 * Runs the About box: the data exchange binds the three controls to their members, OnInitDialog
 * then sets up the credits and starts them scrolling, and a click on either link loads its target
 * from a string resource and hands it to the shell. The shell function is a static member, so
 * replacing it affects every instance.
 */
#include "CAboutDlg.h"
#include "AboutBoxIds.h"
#include "DataExchange.h"

#include <shellapi.h>

CAboutDlg::PFN_SHELLEXECUTE CAboutDlg::s_pfnShellExecute = ::ShellExecuteA;

// 47 lines: a gap, the title, two lines, four sections, two closing lines,
// and eight empty lines before the list comes round again.
const char* const CAboutDlg::s_pszCredits =
    "|"
    "Verdale Kestrova\t|"
    "Pop-up navigation menus for web pages|"
    "built on the Plinket Kestrova component|"
    "||"
    "Editor\r|"
    "Menus and items in one tree|"
    "Styles for normal, mouse-over and clicked items|"
    "A preview that follows every edit|"
    "Templates to start new widgets from|"
    "External browsers to try the page in|"
    "||"
    "Component\r|"
    "Plinket Kestrova library|"
    "Widget configuration files|"
    "Applet pages and support files|"
    "Automation for scripts and hosts|"
    "||"
    "Pages\r|"
    "Insert a widget into your HTML files|"
    "View the applet code|"
    "List the support files|"
    "Copy them beside the page|"
    "Upload the folder with your site|"
    "||"
    "Help\r|"
    "Press F1 in any dialog|"
    "Read the topics of Plinket Kestrova help|"
    "Visit the web site below|"
    "Write to the support address|"
    "Call or fax during office hours|"
    "||"
    "Thank you for using Verdale Kestrova|"
    "Happy menu building!|"
    "|||||||";

// A static control reports clicks only with the SS_NOTIFY style, so both links need it.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_STN_CLICKED(IDC_ABOUT_WEBSITE_LINK, OnWebsiteLink)
    ON_STN_CLICKED(IDC_ABOUT_SUPPORT_LINK, OnSupportLink)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

CAboutDlg::PFN_SHELLEXECUTE CAboutDlg::SetShellExecute(PFN_SHELLEXECUTE pfn)
{
    // The previous function is returned so that the caller can put it back; NULL selects the real
    // shell call.
    PFN_SHELLEXECUTE old = s_pfnShellExecute;
    s_pfnShellExecute = pfn ? pfn : ::ShellExecuteA;
    return old;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_WEBSITE_LINK, m_website);
    DDX_Control(pDX, IDC_ABOUT_SUPPORT_LINK, m_support);
    DDX_Control(pDX, IDC_ABOUT_CREDITS, m_credits);
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base class runs the first data exchange, which attaches m_credits to its window; the
    // calls below depend on that.
    CDialog::OnInitDialog();
    // The separator must be the one used in s_pszCredits.
    m_credits.SetCredits(s_pszCredits, '|');
    m_credits.SetSpeed(2, 20);
    m_credits.SetColor(0, ::GetSysColor(COLOR_BTNFACE));
    // A COLORREF keeps blue in the high byte, so this is a blue and the next a darker one.
    m_credits.SetColor(1, 0xC00000);
    m_credits.SetColor(3, 0x800000);
    m_credits.SetColor(4, 0x000000);
    m_credits.SetTransparent(TRUE);
    m_credits.SetGradient(2);
    m_credits.StartScrolling();
    return TRUE;
}

void CAboutDlg::OpenString(UINT nID)
{
    CString target;
    target.LoadString(nID);
    // The "open" verb leaves the choice of program to the shell, so one call serves both the web
    // and the mail link.
    s_pfnShellExecute(m_hWnd, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

void CAboutDlg::OnWebsiteLink() { OpenString(IDS_ABOUT_WEBSITE_URL); }

void CAboutDlg::OnSupportLink() { OpenString(IDS_ABOUT_SUPPORT_URL); }
