// The one page of the applet sheet: the applet's web path and size, the
// loading message and progress bar, the background colour, sound and image.
#pragma once
#include "CColorButton.h"
#include "CommonCtrls.h"
#include "CPlinketPropertyPage.h"

class CAppletParameters;

class CDlgAppletParam : public CPlinketPropertyPage {
    DECLARE_DYNCREATE(CDlgAppletParam)
public:
    CDlgAppletParam();
    ~CDlgAppletParam() override;

    // Document to page, and page to document.
    void LoadSettings();
    void SaveSettings() override;

    CEdit m_editY;
    CEdit m_editX;
    CSpinButtonCtrl m_spinWidth;
    CSpinButtonCtrl m_spinHeight;
    CColorButton m_btnColor; // its colour is the background colour
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nX = 0;
    int m_nPosition = -1; // 0 at X and Y, 1 tiled; -1 until loaded
    CString m_strBackImage;
    int m_nY = 0;
    CString m_strBackAudio;
    CString m_strAppletWebPath;
    int m_bProgressBar = 0;
    CString m_strLoadingMessage;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBackgroundColor();
    void OnBrowseImage();
    void OnBrowseAudio();
    void OnSpecifyPosition();
    void OnTiled();
    void OnAutoCalculateSize();

    DECLARE_MESSAGE_MAP()

private:
    CAppletParameters* GetDocument() const;
    void EnablePosition(BOOL bEnable);
};
