// The General page of the item sheet: label, description, link and target
// frame of the current item, and the Image and Audio dialogs.
#pragma once
#include "CPlinketPropertyPage.h"

class CKestrovaItem;

class CDlgItem : public CPlinketPropertyPage {
    DECLARE_DYNCREATE(CDlgItem)
public:
    CDlgItem();
    ~CDlgItem() override;

    void LoadSettings();
    void SaveSettings() override;

    CString m_strTargetFrame;
    CString m_strDescription;
    CString m_strLabel;
    CString m_strLinkURL;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Commits the label to the item and to the selected tree node.
    void OnKillFocusLabel();
    void OnImage();
    void OnAudio();

    DECLARE_MESSAGE_MAP()

private:
    CKestrovaItem* GetCurrentItem() const;
};
