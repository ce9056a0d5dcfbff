// The sheet of the tree's root: the Applet Parameters page. A child window
// of the tree editor that deletes itself when its window goes.
#pragma once
#include "CPlinketPropertySheet.h"
#include "CDlgAppletParam.h"

class CAppletPropertySheet : public CPlinketPropertySheet {
    DECLARE_DYNAMIC(CAppletPropertySheet)
public:
    CAppletPropertySheet(CWnd* pParentWnd, CKestrova* pOwner);
    ~CAppletPropertySheet() override;

    CDlgAppletParam m_pageApplet;

    // Set while the creator waits to learn whether a failed creation took
    // the object with it.
    BOOL* m_pDeletedFlag = nullptr;

protected:
    void PostNcDestroy() override;
};
