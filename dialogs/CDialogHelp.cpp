/*
 * Looks up the topic for m_nIDHelp and shows it, whether F1 or the Help command asked; only the F1
 * handler returns the outcome.
 */
#include "CDialogHelp.h"

#include "HelpTopics.h"

BEGIN_MESSAGE_MAP(CDialogHelp, CDialog)
    ON_WM_HELPINFO()
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CDialogHelp::CDialogHelp(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CDialogHelp::~CDialogHelp() {}

BOOL CDialogHelp::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    return ShowHelpTopic(LookupHelpTopic(m_nIDHelp));
}

void CDialogHelp::OnHelp()
{
    ShowHelpTopic(LookupHelpTopic(m_nIDHelp));
}
