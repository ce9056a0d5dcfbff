// The Style page of the item sheet: layout and pop-up placement of the
// current menu, the menu that holds the selected item.
#pragma once
#include "CColorButton.h"
#include "CPlinketPropertyPage.h"
#include "Gdi.h"

class CKestrovaBody;

class CDlgMenuStyle : public CPlinketPropertyPage {
    DECLARE_DYNCREATE(CDlgMenuStyle)
public:
    CDlgMenuStyle();
    ~CDlgMenuStyle() override;

    void LoadSettings();
    void SaveSettings() override;

    CColorButton m_btnBgColor; // its colour is the background colour
    int m_nBackStyle = -1;
    int m_nPopupCorner = -1;
    int m_nItemsAlign = -1;
    int m_nBorderThickness = 0;
    int m_nItemHeight = 0;
    int m_nItemWidth = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nItemGap = 0;
    // Direction pictures of the buttons 1054, 1052, 1016 and 1019.
    CBitmap m_bmpLeftUp;
    CBitmap m_bmpLeftDown;
    CBitmap m_bmpRightUp;
    CBitmap m_bmpRightDown;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBgColor();

    DECLARE_MESSAGE_MAP()

private:
    CKestrovaBody* GetMenu() const;
};
