// One menu, top-level or pop-up: geometry, looks of its items in the three
// states, and its owned list of items.
#pragma once
#include "Collections.h"
#include "Object.h"

class CArchive;
class CKestrovaItem;

// Looks of a menu's items in one state (normal, mouse over, clicked).
struct KestrovaStateBlock {
    int nBackColor = 0;
    int nFontColor = 0xFFFFFF;
    int nBorderStyle = 0;
    int nBackStyle = 1;
    int nGradientDirection = 1;
    int nEffects = 0;
    int nFont = 0;
    int nFontSize = 14;
    int nFontStyle = 0;
    int nTextAlign = 0;
    int nTextOffset = 0;
    int nImageAlign = 0;
    int nImageOffset = 0;

    bool operator==(const KestrovaStateBlock& o) const;
    bool operator!=(const KestrovaStateBlock& o) const { return !(*this == o); }
};

class CKestrovaBody : public CObject {
    DECLARE_SERIAL(CKestrovaBody)
public:
    // Menus nest to any depth: no walk over the tree below a menu (copy,
    // archive form, destruction) recurses.
    explicit CKestrovaBody(int nCount = 0, const char* name = "Menu");
    CKestrovaBody(const CKestrovaBody& other);
    CKestrovaBody& operator=(const CKestrovaBody&) = delete;
    ~CKestrovaBody() override;

    // The menu and everything below it.
    void Serialize(CArchive& ar) override;

    // Name, the ten settings, the state blocks and reserved texts; not
    // enabled, index or items.
    void CopySettings(const CKestrovaBody* other);

    // Appends deep copies of the other menu's items.
    void CopyItemsFrom(const CKestrovaBody& other);

    BOOL SetItemCount(int count, BOOL keep);
    int GetItemCount(BOOL all) const;
    CKestrovaItem* GetItem(int index) const;
    // Position of the item in this menu's own list, or -1.
    int FindItem(const CKestrovaItem* item) const;
    CKestrovaItem* InsertNewItem();
    BOOL AddItem(CKestrovaItem* item, BOOL front);
    CKestrovaItem* AddItemCopy(const CKestrovaItem* item);
    BOOL DeleteAllItems();
    BOOL DeleteItem(int index);
    BOOL DeleteItem(CKestrovaItem* item);
    BOOL MoveItemUp(int index);
    BOOL MoveItemUp(CKestrovaItem* item);
    BOOL MoveItemDown(int index);
    BOOL MoveItemDown(CKestrovaItem* item);

    // Menu levels from this menu down: 1 for a menu without items, else one
    // more than its deepest item's sub-menu.
    int GetLevels() const;

    CString m_strName;
    COLORREF m_crBackColor;
    int m_nBackStyle;
    int m_nItemsAlign; // 0 vertical, 1 horizontal
    int m_nPopupCorner;
    int m_nX;
    int m_nY;
    int m_nItemWidth;
    int m_nItemHeight;
    int m_nItemGap;
    int m_nBorderThickness;
    KestrovaStateBlock m_normal;
    CString m_strNormalReserved;
    KestrovaStateBlock m_mouseOver;
    CString m_strMouseOverReserved;
    KestrovaStateBlock m_click;
    CString m_strClickReserved;
    CArray<CKestrovaItem*> m_items; // owned
    BOOL m_bEnabled;
    int m_nIndex; // number in the last numbering pass
};
