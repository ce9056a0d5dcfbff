// One menu item: label, link, state images and sounds, and its sub-menu.
#pragma once
#include "Object.h"
#include "CString.h"

class CArchive;
class CKestrovaBody;

class CKestrovaItem : public CObject {
    DECLARE_SERIAL(CKestrovaItem)
public:
    explicit CKestrovaItem(const char* name = "item");
    // An item without a sub-menu yet, for a reader that gives it one
    // (SetSubMenu) before anything else uses the item.
    struct NoSubMenu {};
    CKestrovaItem(const char* name, NoSubMenu);
    CKestrovaItem(const CKestrovaItem& other);
    // A copy of the item whose sub-menu has the other's settings and
    // enabled flag but no items.
    struct WithoutItems {};
    CKestrovaItem(const CKestrovaItem& other, WithoutItems);
    CKestrovaItem& operator=(const CKestrovaItem&) = delete;
    ~CKestrovaItem() override;

    // The sub-menu's form, then SerializeFields.
    void Serialize(CArchive& ar) override;
    // The item's own texts and visible flag.
    void SerializeFields(CArchive& ar);

    // Deletes the current sub-menu and takes ownership of the given one;
    // a null menu is refused, since an item always has a sub-menu.
    void SetSubMenu(CKestrovaBody* menu);
    CKestrovaBody* GetSubMenu() const { return m_pSubMenu; }

    CString m_strLabel;
    CString m_strDescription;
    CString m_strNormalImage;
    CString m_strMouseOverImage;
    CString m_strClickImage;
    CString m_strMouseOverAudio;
    CString m_strClickAudio;
    CString m_strNormalImageWebPath;
    CString m_strMouseOverImageWebPath;
    CString m_strClickImageWebPath;
    CString m_strMouseOverAudioWebPath;
    CString m_strClickAudioWebPath;
    CString m_strTargetFrame;
    CString m_strLinkURL;
    CKestrovaBody* m_pSubMenu; // owned, never null once made
    BOOL m_bVisible;
};
