// The sheet of an item node: the item's own General page and the Style,
// Normal, Mouse Over and Clicked pages of the menu that holds it. A child
// window of the tree editor that deletes itself when its window goes.
#pragma once
#include "CPlinketPropertySheet.h"
#include "CDlgItem.h"
#include "CDlgItemClick.h"
#include "CDlgItemMouseOver.h"
#include "CDlgItemNormal.h"
#include "CDlgMenuStyle.h"

class CItemPropertySheet : public CPlinketPropertySheet {
    DECLARE_DYNAMIC(CItemPropertySheet)
public:
    CItemPropertySheet(CWnd* pParentWnd, CKestrova* pOwner);
    ~CItemPropertySheet() override;

    CDlgItem m_pageGeneral;
    CDlgItemClick m_pageClick;
    CDlgItemMouseOver m_pageMouseOver;
    CDlgItemNormal m_pageNormal;
    CDlgMenuStyle m_pageStyle;

    // Set while the creator waits to learn whether a failed creation took
    // the object with it.
    BOOL* m_pDeletedFlag = nullptr;

protected:
    void PostNcDestroy() override;
};
