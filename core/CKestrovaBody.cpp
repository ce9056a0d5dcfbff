/*
 * Builds, copies, edits, measures, archives and frees menu trees, where a menu owns its items and
 * an item owns the sub-menu below it. Items join through AddItem, which takes ownership, and
 * deleting one frees its whole branch. Copying, measuring and archiving go depth first with a
 * vector of frames instead of recursion, while deletion finds its way back through the tree's own
 * sub-menu pointers. Storing and loading must keep the same field order, in which an item's own
 * fields follow everything in its sub-menu.
 */
#include "CKestrovaBody.h"
#include "Archive.h"
#include "CKestrovaItem.h"
#include <vector>

IMPLEMENT_SERIAL(CKestrovaBody, CObject, 1)

bool KestrovaStateBlock::operator==(const KestrovaStateBlock& o) const {
    // A field added to the block must be added here and to the table in SerializeBlock, or a
    // difference in it goes unnoticed or is lost in the archive.
    return nBackColor == o.nBackColor && nFontColor == o.nFontColor && nBorderStyle == o.nBorderStyle &&
           nBackStyle == o.nBackStyle && nGradientDirection == o.nGradientDirection && nEffects == o.nEffects &&
           nFont == o.nFont && nFontSize == o.nFontSize && nFontStyle == o.nFontStyle &&
           nTextAlign == o.nTextAlign && nTextOffset == o.nTextOffset && nImageAlign == o.nImageAlign &&
           nImageOffset == o.nImageOffset;
}

CKestrovaBody::CKestrovaBody(int nCount, const char* name)
    : m_strName(name),
      m_crBackColor(0),
      m_nBackStyle(0),
      m_nItemsAlign(0),
      m_nPopupCorner(0),
      m_nX(40),
      m_nY(15),
      m_nItemWidth(80),
      m_nItemHeight(20),
      m_nItemGap(5),
      m_nBorderThickness(0),
      m_bEnabled(1),
      m_nIndex(0) {
    // The destructor does not run for an object whose constructor throws, so the items made so far
    // have to be deleted here.
    try {
        SetItemCount(nCount, FALSE);
    } catch (...) {
        DeleteAllItems();
        throw;
    }
}

CKestrovaBody::CKestrovaBody(const CKestrovaBody& other) : CObject(), m_bEnabled(1), m_nIndex(0) {
    // CopySettings leaves out the enabled flag, hence the separate assignment; the numbering index
    // is not copied and starts at 0.
    CopySettings(&other);
    m_bEnabled = other.m_bEnabled;
    try {
        CopyItemsFrom(other);
    } catch (...) {
        DeleteAllItems();
        throw;
    }
}

CKestrovaBody::~CKestrovaBody() { DeleteAllItems(); }

void CKestrovaBody::CopyItemsFrom(const CKestrovaBody& other) {
    // A menu appending to the list it is still reading would never reach that list's end.
    if (&other == this) return;
    // Each copy joins its menu at once, so a throw leaves no orphan.
    struct Frame {
        const CKestrovaBody* from;
        CKestrovaBody* to;
        int next;
    };
    std::vector<Frame> stack{{&other, this, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.from->m_items.GetSize()) {
            stack.pop_back();
            continue;
        }
        // The position moves on and the target is read out before the push below, because the push
        // may move the frames in memory and leave top dangling.
        const CKestrovaItem* item = top.from->m_items[top.next++];
        CKestrovaBody* to = top.to;
        CKestrovaItem* copy = new CKestrovaItem(*item, CKestrovaItem::WithoutItems());
        to->AddItem(copy, FALSE);
        // The copied sub-menu already has its settings and enabled flag, so only its items remain;
        // they are filled in before the next sibling is copied.
        stack.push_back({item->m_pSubMenu, copy->m_pSubMenu, 0});
    }
}

void CKestrovaBody::CopySettings(const CKestrovaBody* other) {
    if (!other || other == this) return;
    m_strName = other->m_strName;
    m_crBackColor = other->m_crBackColor;
    m_nBackStyle = other->m_nBackStyle;
    m_nItemsAlign = other->m_nItemsAlign;
    m_nPopupCorner = other->m_nPopupCorner;
    m_nX = other->m_nX;
    m_nY = other->m_nY;
    m_nItemWidth = other->m_nItemWidth;
    m_nItemHeight = other->m_nItemHeight;
    m_nItemGap = other->m_nItemGap;
    m_nBorderThickness = other->m_nBorderThickness;
    m_normal = other->m_normal;
    m_strNormalReserved = other->m_strNormalReserved;
    m_mouseOver = other->m_mouseOver;
    m_strMouseOverReserved = other->m_strMouseOverReserved;
    m_click = other->m_click;
    m_strClickReserved = other->m_strClickReserved;
}

// ---------------------------------------------------------------- items

BOOL CKestrovaBody::SetItemCount(int count, BOOL keep) {
    // A negative count acts as 0. With keep set, the list is cut or extended at its end: 3 items
    // and a count of 5 append "item4" and "item5", while a count of 1 leaves only the first.
    // Without keep, every item is replaced by a new one.
    if (count < 0) count = 0;
    if (!keep) DeleteAllItems();
    while (m_items.GetSize() > count) DeleteItem(m_items.GetSize() - 1);
    while (m_items.GetSize() < count) {
        CString label;
        label.Format("item%d", m_items.GetSize() + 1);
        CKestrovaItem* item = new CKestrovaItem(label);
        AddItem(item, FALSE);
    }
    return TRUE;
}

int CKestrovaBody::GetItemCount(BOOL all) const {
    if (all) return m_items.GetSize();
    // Hidden items are left out here, so this result is no upper bound for GetItem indexes, which
    // run over the whole list.
    int n = 0;
    for (const CKestrovaItem* item : m_items)
        if (item->m_bVisible) ++n;
    return n;
}

CKestrovaItem* CKestrovaBody::GetItem(int index) const {
    return index >= 0 && index < m_items.GetSize() ? m_items[index] : nullptr;
}

int CKestrovaBody::FindItem(const CKestrovaItem* item) const {
    if (!item) return -1;
    for (int i = 0; i < m_items.GetSize(); ++i)
        if (m_items[i] == item) return i;
    return -1;
}

CKestrovaItem* CKestrovaBody::InsertNewItem() {
    // The new item goes to the front and shifts the others by one; the returned pointer stays
    // owned by the menu.
    CKestrovaItem* item = new CKestrovaItem("item");
    AddItem(item, TRUE);
    return item;
}

// A non-null item belongs to the menu from the call on, even when the list cannot grow, so a
// caller must not delete it after an exception.
BOOL CKestrovaBody::AddItem(CKestrovaItem* item, BOOL front) {
    if (!item) return FALSE;
    try {
        if (front) m_items.InsertAt(0, item);
        else m_items.Add(item);
    } catch (...) {
        // Ownership was handed over: don't lose the item.
        delete item;
        throw;
    }
    return TRUE;
}

CKestrovaItem* CKestrovaBody::AddItemCopy(const CKestrovaItem* item) {
    if (!item) return nullptr;
    // The caller keeps its own item; the menu gets a deep copy, sub-menus included, at the front.
    CKestrovaItem* copy = new CKestrovaItem(*item);
    AddItem(copy, TRUE);
    return copy;
}

BOOL CKestrovaBody::DeleteAllItems() {
    // Deepest first, each item leaving its list before it goes, so only
    // items with empty sub-menus are deleted. No recursion and no memory:
    // on the way down, the last item of each menu passed keeps the menu
    // above it in place of its sub-menu, and gets it back on the way up.
    CKestrovaBody* menu = this;
    CKestrovaBody* above = nullptr;
    // Example: this menu holds A, whose sub-menu S holds B with an empty sub-menu. A's pointer is
    // set to null, the initial value of above, and the loop moves to S; B is deleted; S is now
    // empty, so A gets S back and the loop returns to this menu, where A can be deleted.
    for (;;) {
        const int n = menu->m_items.GetSize();
        if (n > 0) {
            CKestrovaItem* last = menu->m_items[n - 1];
            CKestrovaBody* sub = last->m_pSubMenu;
            // A null sub-menu counts as empty, so an item made without one can be deleted too.
            if (sub && !sub->m_items.IsEmpty()) {
                last->m_pSubMenu = above;
                above = menu;
                menu = sub;
                continue;
            }
            // Deleting the item also deletes its sub-menu, whose own DeleteAllItems finds an empty
            // list and ends at once; that keeps the call depth constant however deep the tree is.
            menu->m_items.RemoveAt(n - 1);
            delete last;
            continue;
        }
        if (menu == this) break;
        // Nothing was removed from the menu above during the descent, so the item passed through
        // is still its last one.
        CKestrovaItem* via = above->m_items[above->m_items.GetSize() - 1];
        CKestrovaBody* up = via->m_pSubMenu;
        via->m_pSubMenu = menu;
        menu = above;
        above = up;
    }
    return TRUE;
}

BOOL CKestrovaBody::DeleteItem(int index) {
    if (index < 0 || index >= m_items.GetSize()) return FALSE;
    CKestrovaItem* item = m_items[index];
    m_items.RemoveAt(index);
    delete item;
    return TRUE;
}

BOOL CKestrovaBody::DeleteItem(CKestrovaItem* item) {
    // Only this menu's own list is searched, so an item that lies in a sub-menu is refused and
    // stays alive.
    int index = FindItem(item);
    return index < 0 ? FALSE : DeleteItem(index);
}

BOOL CKestrovaBody::MoveItemUp(int index) {
    // The first item has no neighbour above it, so index 0 is refused along with indexes outside
    // the list.
    if (index < 1 || index >= m_items.GetSize()) return FALSE;
    CKestrovaItem* item = m_items[index];
    m_items[index] = m_items[index - 1];
    m_items[index - 1] = item;
    return TRUE;
}

BOOL CKestrovaBody::MoveItemUp(CKestrovaItem* item) {
    int index = FindItem(item);
    return index < 0 ? FALSE : MoveItemUp(index);
}

BOOL CKestrovaBody::MoveItemDown(int index) {
    // The last item cannot move down: with 3 items, index 2 is refused. In an empty list the limit
    // is -1, which refuses index 0 as well.
    if (index < 0 || index >= m_items.GetSize() - 1) return FALSE;
    CKestrovaItem* item = m_items[index];
    m_items[index] = m_items[index + 1];
    m_items[index + 1] = item;
    return TRUE;
}

BOOL CKestrovaBody::MoveItemDown(CKestrovaItem* item) {
    int index = FindItem(item);
    return index < 0 ? FALSE : MoveItemDown(index);
}

int CKestrovaBody::GetLevels() const {
    // Depth first with a stack of our own: the document may be deep.
    struct Frame {
        const CKestrovaBody* menu;
        int next;
        int below; // deepest sub-menu levels seen so far
    };
    std::vector<Frame> stack{{this, 0, 0}};
    int levels = 0;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.menu->m_items.GetSize()) {
            const CKestrovaBody* sub = top.menu->m_items[top.next++]->m_pSubMenu;
            stack.push_back({sub, 0, 0});
            continue;
        }
        // A menu without items has below at 0 and gives 1; its parent records that 1 and gives 2.
        // The parent keeps only the largest value among its sub-menus, and the last frame popped
        // is this menu's own, so levels ends as the result.
        levels = top.below + 1;
        stack.pop_back();
        if (!stack.empty() && levels > stack.back().below) stack.back().below = levels;
    }
    return levels;
}

// ---------------------------------------------------------------- archive

namespace {

void SerializeBlock(CArchive& ar, KestrovaStateBlock& b) {
    // One table serves both directions, so they cannot drift apart. Its order is the archive's
    // order, and changing it would make archives already stored load into the wrong fields.
    int* const fields[] = {
        &b.nBackColor, &b.nFontColor, &b.nBorderStyle, &b.nBackStyle, &b.nGradientDirection,
        &b.nEffects,   &b.nFont,      &b.nFontSize,    &b.nFontStyle, &b.nTextAlign,
        &b.nTextOffset, &b.nImageAlign, &b.nImageOffset,
    };
    if (ar.IsStoring()) {
        for (int* f : fields) ar << *f;
    } else {
        for (int* f : fields) ar >> *f;
    }
}

// A menu's form up to and including its item count.
void StoreHead(CArchive& ar, CKestrovaBody& m) {
    ar << m.m_strName;
    // The sequence and the types must match LoadHead value for value; the colour and the enabled
    // flag go out as int because they are read back as int.
    ar << (int)m.m_crBackColor << m.m_nBackStyle << m.m_nItemsAlign << m.m_nPopupCorner << m.m_nX << m.m_nY
       << m.m_nItemWidth << m.m_nItemHeight << m.m_nItemGap << m.m_nBorderThickness;
    SerializeBlock(ar, m.m_normal);
    ar << m.m_strNormalReserved;
    SerializeBlock(ar, m.m_mouseOver);
    ar << m.m_strMouseOverReserved;
    SerializeBlock(ar, m.m_click);
    ar << m.m_strClickReserved;
    ar << (int)m.m_bEnabled;
    ar.WriteCount((DWORD)m.m_items.GetSize());
}

// The same into m, whose items go; the count of items to follow.
DWORD LoadHead(CArchive& ar, CKestrovaBody& m) {
    int backColor, enabled;
    ar >> m.m_strName;
    ar >> backColor >> m.m_nBackStyle >> m.m_nItemsAlign >> m.m_nPopupCorner >> m.m_nX >> m.m_nY >>
        m.m_nItemWidth >> m.m_nItemHeight >> m.m_nItemGap >> m.m_nBorderThickness;
    m.m_crBackColor = (COLORREF)backColor;
    SerializeBlock(ar, m.m_normal);
    ar >> m.m_strNormalReserved;
    SerializeBlock(ar, m.m_mouseOver);
    ar >> m.m_strMouseOverReserved;
    SerializeBlock(ar, m.m_click);
    ar >> m.m_strClickReserved;
    ar >> enabled;
    m.m_bEnabled = enabled;
    // The old items go only after the fields above were read, so an exception up to there leaves
    // them in place, although settings may already have changed. The returned count is only what
    // the archive claims; no item exists for it yet.
    m.DeleteAllItems();
    return ar.ReadCount();
}

} // namespace

void CKestrovaBody::Serialize(CArchive& ar) {
    // Depth first with a stack of our own. An item's form is its class
    // reference, its sub-menu's form, then its own fields, so those are
    // written or read when the walk comes back up from the sub-menu.
    if (ar.IsStoring()) {
        struct Frame {
            CKestrovaBody* menu;
            int next;
        };
        // For a menu with item A, whose sub-menu holds item B, the order is: this menu's head, A's
        // class reference, A's sub-menu head, B's class reference, B's sub-menu head, B's fields,
        // A's fields.
        StoreHead(ar, *this);
        std::vector<Frame> stack{{this, 0}};
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next < top.menu->m_items.GetSize()) {
                CKestrovaItem* item = top.menu->m_items[top.next++];
                ar.WriteObjectHeader(item);
                StoreHead(ar, *item->m_pSubMenu);
                stack.push_back({item->m_pSubMenu, 0});
                continue;
            }
            stack.pop_back();
            // The parent's position already moved past the item when its sub-menu was pushed, so
            // next - 1 is the item whose sub-menu has just ended.
            if (!stack.empty()) stack.back().menu->m_items[stack.back().next - 1]->SerializeFields(ar);
        }
        return;
    }

    // Items are created only as their records arrive, so a huge count with
    // little data behind it ends at the archive's end, not in an
    // allocation; each joins its menu at once, so a throw leaves no orphan.
    struct Frame {
        CKestrovaBody* menu;
        DWORD left;
    };
    std::vector<Frame> stack{{this, LoadHead(ar, *this)}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.left > 0) {
            // Counted down, and the menu read out, before the push below can move the frames.
            --top.left;
            CKestrovaBody* menu = top.menu;
            CObject* obj = ar.ReadObjectHeader(RUNTIME_CLASS(CKestrovaItem));
            // A null object would leave a hole in the list and no sub-menu to load the next head
            // into, so loading stops here.
            if (!obj) AfxThrowArchiveException(CArchiveException::badClass);
            CKestrovaItem* item = static_cast<CKestrovaItem*>(obj);
            menu->AddItem(item, FALSE);
            const DWORD count = LoadHead(ar, *item->m_pSubMenu);
            stack.push_back({item->m_pSubMenu, count});
            continue;
        }
        stack.pop_back();
        if (!stack.empty()) {
            // Items are appended and this menu gained none while the sub-menu was read, so its
            // last item is the one whose fields come next.
            CArray<CKestrovaItem*>& items = stack.back().menu->m_items;
            items[items.GetSize() - 1]->SerializeFields(ar);
        }
    }
}
