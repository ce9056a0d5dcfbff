/*
 * Assembles the five pages, which are members and so live as long as the sheet.
 */
#include "CItemPropertySheet.h"
#include "MenuEditorIds.h"

IMPLEMENT_DYNAMIC(CItemPropertySheet, CPlinketPropertySheet)

CItemPropertySheet::CItemPropertySheet(CWnd* pParentWnd, CKestrova* pOwner)
    : CPlinketPropertySheet(IDS_PROPERTY_SHEET, pParentWnd, 0)
{
    m_pOwner = pOwner;
    // Tab order: General, Style, Normal, Mouse Over, Clicked.
    AddPage(&m_pageGeneral);
    AddPage(&m_pageStyle);
    AddPage(&m_pageNormal);
    AddPage(&m_pageMouseOver);
    AddPage(&m_pageClick);
}

CItemPropertySheet::~CItemPropertySheet() {}

void CItemPropertySheet::PostNcDestroy()
{
    CPlinketPropertySheet::PostNcDestroy();
    // Must come before the delete, since m_pDeletedFlag is itself a member. Nothing may touch the
    // object afterwards.
    if (m_pDeletedFlag) *m_pDeletedFlag = TRUE;
    delete this;
}
