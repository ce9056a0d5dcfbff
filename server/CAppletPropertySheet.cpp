/*
 * Puts the one applet page into the sheet and ends the object in PostNcDestroy, which must set the
 * creator's flag before it deletes itself.
 */
#include "CAppletPropertySheet.h"
#include "MenuEditorIds.h"

IMPLEMENT_DYNAMIC(CAppletPropertySheet, CPlinketPropertySheet)

CAppletPropertySheet::CAppletPropertySheet(CWnd* pParentWnd, CKestrova* pOwner)
    : CPlinketPropertySheet(IDS_PROPERTY_SHEET, pParentWnd, 0)
{
    m_pOwner = pOwner;
    AddPage(&m_pageApplet);
}

CAppletPropertySheet::~CAppletPropertySheet() {}

void CAppletPropertySheet::PostNcDestroy()
{
    CPlinketPropertySheet::PostNcDestroy();
    if (m_pDeletedFlag) *m_pDeletedFlag = TRUE;
    delete this;
}
