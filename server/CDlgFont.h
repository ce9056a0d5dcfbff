// The five font fields of one state block: font, size, style, effects and
// colour.
#pragma once
#include "CColorButton.h"
#include "CDialogHelp.h"
#include "CommonCtrls.h"

class CDlgFont : public CDialogHelp {
public:
    explicit CDlgFont(CWnd* pParent = nullptr);
    ~CDlgFont() override;

    CColorButton m_btnColor; // its colour is the font colour
    CButton m_btnCancel;
    CSpinButtonCtrl m_spinSize;
    int m_nFont = -1;    // row of the Name list; -1 when none is chosen
    int m_nEffects = -1;
    int m_nFontSize = 0;
    int m_nFontStyle = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnColor();

    DECLARE_MESSAGE_MAP()
};
