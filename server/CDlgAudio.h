// The item's two state sounds, and which items they go to.
#pragma once
#include "CDialogHelp.h"
#include "CString.h"

class CDlgAudio : public CDialogHelp {
public:
    explicit CDlgAudio(CWnd* pParent = nullptr);
    ~CDlgAudio() override;

    CString m_strClickAudio;
    CString m_strMouseOverAudio;
    CString m_strClickWebPath;
    CString m_strMouseOverWebPath;
    // 0 this item, 1 its menu, 2 the items of the top-level menus; -1
    // nothing chosen.
    int m_nApplyScope = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBrowseMouseOver();
    void OnBrowseClick();

    DECLARE_MESSAGE_MAP()
};
