// The Normal, Mouse Over and Clicked pages: one page over one state block
// of the current menu (the menu that holds the selected item).
#pragma once
#include "CColorButton.h"
#include "CKestrovaBody.h"
#include "CommonCtrls.h"
#include "CPlinketPropertyPage.h"

class CDlgItemStatePage : public CPlinketPropertyPage {
    DECLARE_DYNAMIC(CDlgItemStatePage)
public:
    typedef KestrovaStateBlock CKestrovaBody::*BlockMember;
    // bGradientFirst: the gradient direction is exchanged before the
    // background style.
    CDlgItemStatePage(UINT nIDTemplate, BlockMember block, BOOL bGradientFirst);
    ~CDlgItemStatePage() override;

    void LoadSettings();
    void SaveSettings() override;

    CSpinButtonCtrl m_spinTextOffset;
    CSpinButtonCtrl m_spinImageOffset;
    CColorButton m_btnBgColor; // its colour is the background colour
    int m_nBorderStyle = -1;
    int m_nImageAlign = -1;
    int m_nTextAlign = -1;
    int m_nImageOffset = 0;
    int m_nTextOffset = 0;
    int m_nBackStyle = -1;
    int m_nGradientDirection = -1;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBgColor();
    void OnFont();

    DECLARE_MESSAGE_MAP()

private:
    // The page's block of the current menu; null without a current item
    // or menu.
    KestrovaStateBlock* GetBlock() const;

    BlockMember m_block;
    BOOL m_bGradientFirst;
};
