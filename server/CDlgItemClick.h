// The item sheet's page for the Click block of the current menu.
#pragma once
#include "CDlgItemStatePage.h"

class CDlgItemClick : public CDlgItemStatePage {
    DECLARE_DYNCREATE(CDlgItemClick)
public:
    CDlgItemClick();
    ~CDlgItemClick() override;
};
