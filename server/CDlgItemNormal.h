// The item sheet's page for the Normal block of the current menu.
#pragma once
#include "CDlgItemStatePage.h"

class CDlgItemNormal : public CDlgItemStatePage {
    DECLARE_DYNCREATE(CDlgItemNormal)
public:
    CDlgItemNormal();
    ~CDlgItemNormal() override;
};
