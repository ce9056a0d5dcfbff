// The item's three state images, and which items they go to.
#pragma once
#include "CDialogHelp.h"
#include "CString.h"

class CDlgImage : public CDialogHelp {
public:
    explicit CDlgImage(CWnd* pParent = nullptr);
    ~CDlgImage() override;

    CString m_strClickImage;
    CString m_strNormalImage;
    CString m_strMouseOverImage;
    CString m_strClickWebPath;
    CString m_strNormalWebPath;
    CString m_strMouseOverWebPath;
    // 0 this item, 1 its menu, 2 every item; -1 nothing chosen.
    int m_nApplyScope = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBrowseNormal();
    void OnBrowseMouseOver();
    void OnBrowseClick();

    DECLARE_MESSAGE_MAP()
};
