// The item sheet's page for the Mouse-over block of the current menu.
#pragma once
#include "CDlgItemStatePage.h"

class CDlgItemMouseOver : public CDlgItemStatePage {
    DECLARE_DYNCREATE(CDlgItemMouseOver)
public:
    CDlgItemMouseOver();
    ~CDlgItemMouseOver() override;
};
