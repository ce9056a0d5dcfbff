#include "CAppletParameters.h"
#include "MenuWalk.h"
#include <vector>

IMPLEMENT_SERIAL(CAppletParameters, CObject, 1)

void KestrovaRect::Unite(const KestrovaRect& box) {
    // An empty box adds nothing on either side, so uniting with one can't stretch the result
    // towards its coordinates.
    if (IsEmpty()) {
        if (box.IsEmpty()) SetEmpty();
        else *this = box;
    } else if (!box.IsEmpty()) {
        if (box.left < left) left = box.left;
        if (box.top < top) top = box.top;
        if (box.right > right) right = box.right;
        if (box.bottom > bottom) bottom = box.bottom;
    }
}

CAppletParameters::CAppletParameters()
    : m_nReserved(0),
      m_nWidth(0),
      m_nHeight(0),
      m_crBackColor(0),
      m_nImagePosMode(0),
      m_nImageX(0),
      m_nImageY(0),
      m_bProgressBar(0),
      m_nMenuCounter(0),
      m_bModified(0) {
    // The zeros above only give each number a defined value; the working defaults come from here.
    SetDefaults();
}

CAppletParameters::~CAppletParameters() {
    // The pointers to items are dropped before the menus that own them are deleted.
    m_numberedItems.RemoveAll();
    RemoveAllMenus();
}

void CAppletParameters::SetDefaults() {
    m_strName = "Kestrova";
    m_nReserved = 0;
    m_nWidth = 120;
    m_nHeight = 300;
    m_strAppletWebPath.Empty();
    m_crBackColor = 0xFFFFFF;
    m_strBackImage.Empty();
    m_nImagePosMode = 0;
    m_nImageX = 0;
    m_nImageY = 0;
    m_strBackAudio.Empty();
    m_bProgressBar = 1;
    m_strLoadingMessage = "Loading Image...";
    m_bModified = 0;
}

CAppletParameters* CAppletParameters::Copy(const CAppletParameters* source) {
    // Copying onto itself must stop here, since the next step deletes the menus that would be
    // copied. A null source leaves the document as it is.
    if (!source || source == this) return this;
    // Also puts back the defaults, which clears m_bModified, so the copy starts out unmodified. It
    // must come before the assignments or it would undo them.
    RemoveAllMenus();
    m_strAppletWebPath = source->m_strAppletWebPath;
    m_strName = source->m_strName;
    m_nReserved = source->m_nReserved;
    m_nWidth = source->m_nWidth;
    m_nHeight = source->m_nHeight;
    m_crBackColor = source->m_crBackColor;
    m_strBackAudio = source->m_strBackAudio;
    m_strAudioWebPath = source->m_strAudioWebPath;
    m_strBackImage = source->m_strBackImage;
    m_strImageWebPath = source->m_strImageWebPath;
    m_bProgressBar = source->m_bProgressBar;
    m_strLoadingMessage = source->m_strLoadingMessage;
    m_nImagePosMode = source->m_nImagePosMode;
    m_nImageX = source->m_nImageX;
    m_nImageY = source->m_nImageY;
    for (const CKestrovaBody* menu : source->m_topMenus) {
        CKestrovaBody* copy = new CKestrovaBody(*menu);
        // Until the array holds the copy nobody owns it, so it is deleted if the array can't grow.
        // Menus added before that stay in the document.
        try {
            m_topMenus.Add(copy);
        } catch (...) {
            delete copy;
            throw;
        }
    }
    return this;
}

// ---------------------------------------------------------------- top-level menus

CKestrovaBody* CAppletParameters::GetTopMenu(int index) const {
    return index >= 0 && index < m_topMenus.GetSize() ? m_topMenus[index] : nullptr;
}

// Compares addresses and not contents; -1 means the menu isn't a top menu of this document, and a
// null menu gives the same.
int CAppletParameters::FindTopMenu(const CKestrovaBody* menu) const {
    if (!menu) return -1;
    for (int i = 0; i < m_topMenus.GetSize(); ++i)
        if (m_topMenus[i] == menu) return i;
    return -1;
}

CKestrovaBody* CAppletParameters::AddNewTopMenu() {
    CKestrovaBody* menu = new CKestrovaBody(0, "top-level Menu");
    // The new menu takes its looks from the first top menu that has items; without one it keeps
    // those of its constructor.
    if (const CKestrovaBody* looks = FindMenuAtDepth(0)) menu->CopySettings(looks);
    // Measured before the new menu is added, so its own box doesn't count. A menu with its items
    // side by side goes below the others and one with stacked items to their right: if the box
    // ends at 120 across and 300 down, they start at (0, 300) and (120, 0).
    KestrovaRect rc = GetTopMenusRect();
    if (menu->m_nItemsAlign == 1) {
        menu->m_nX = 0;
        menu->m_nY = rc.bottom;
    } else {
        menu->m_nX = rc.right;
        menu->m_nY = 0;
    }
    AddTopMenu(menu, TRUE);
    return menu;
}

// Takes ownership of the menu, even on failure: if the array can't grow, the menu is deleted and
// the error passed on, so the caller must not delete it. The name is overwritten in either case.
BOOL CAppletParameters::AddTopMenu(CKestrovaBody* menu, BOOL front) {
    if (!menu) return FALSE;
    menu->m_strName = "top-level Menu";
    try {
        if (front) m_topMenus.InsertAt(0, menu);
        else m_topMenus.Add(menu);
    } catch (...) {
        delete menu;
        throw;
    }
    return TRUE;
}

BOOL CAppletParameters::AddTopMenuCopy(const CKestrovaBody* menu) {
    if (!menu) return FALSE;
    return AddTopMenu(new CKestrovaBody(*menu), TRUE);
}

BOOL CAppletParameters::RemoveAllMenus() {
    // The menus are taken out of the document first and deleted afterwards, so the document never
    // holds a pointer to a deleted menu.
    CArray<CKestrovaBody*> doomed;
    doomed.Copy(m_topMenus);
    m_topMenus.RemoveAll();
    // The numbered items may belong to the menus going away.
    m_numberedItems.RemoveAll();
    for (CKestrovaBody* menu : doomed) delete menu;
    // The settings go back to their defaults too, so this resets more than the menus.
    SetDefaults();
    return TRUE;
}

BOOL CAppletParameters::DeleteTopMenu(CKestrovaBody* menu) {
    int index = FindTopMenu(menu);
    // A menu that isn't a top menu here, such as a sub-menu, is refused and not deleted.
    if (index < 0) return FALSE;
    m_topMenus.RemoveAt(index);
    m_numberedItems.RemoveAll();
    delete menu;
    return TRUE;
}

BOOL CAppletParameters::MoveTopMenuUp(CKestrovaBody* menu) {
    int index = FindTopMenu(menu);
    // Catches both a menu not found (-1) and the first one (0), which has nothing above it.
    if (index < 1) return FALSE;
    m_topMenus[index] = m_topMenus[index - 1];
    m_topMenus[index - 1] = menu;
    return TRUE;
}

BOOL CAppletParameters::MoveTopMenuDown(CKestrovaBody* menu) {
    int index = FindTopMenu(menu);
    // The last menu has nothing below it to change places with.
    if (index < 0 || index >= m_topMenus.GetSize() - 1) return FALSE;
    m_topMenus[index] = m_topMenus[index + 1];
    m_topMenus[index + 1] = menu;
    return TRUE;
}

// ---------------------------------------------------------------- searches

CKestrovaBody* CAppletParameters::FindParentMenu(CKestrovaBody* menu, const CKestrovaItem* item) const {
    if (!menu || !item) return nullptr;
    // An item sits in one menu only, so the first menu that lists it is
    // the one a search in item order would find.
    CKestrovaBody* found = nullptr;
    WalkMenus(
        menu,
        [&](CKestrovaBody* each) {
            if (!found && each->FindItem(item) >= 0) found = each;
            return !found;
        },
        [&](CKestrovaItem*) { return !found; });
    return found;
}

CKestrovaBody* CAppletParameters::FindMenuAtDepth(int depth) const {
    if (depth < 0) return nullptr;
    // Depth first in item order; the stack's height is the depth.
    struct Frame {
        CKestrovaBody* menu;
        int next;
    };
    std::vector<Frame> stack;
    for (CKestrovaBody* top : m_topMenus) {
        if (top->m_items.IsEmpty()) continue;
        stack.push_back({top, 0});
        while (!stack.empty()) {
            Frame& at = stack.back();
            if ((int)stack.size() - 1 == depth) return at.menu;
            if (at.next >= at.menu->m_items.GetSize()) {
                stack.pop_back();
                continue;
            }
            CKestrovaBody* sub = at.menu->m_items[at.next++]->m_pSubMenu;
            // A menu without items yields nothing, nor does anything below it.
            if (!sub->m_items.IsEmpty()) stack.push_back({sub, 0});
        }
    }
    return nullptr;
}

namespace {
// Sets each item of menu, and with recursive of every menu below it.
template <class Set>
void SetItems(CKestrovaBody* menu, BOOL recursive, Set set) {
    WalkMenus(
        menu,
        [&](CKestrovaBody* each) {
            for (CKestrovaItem* item : each->m_items) set(item);
            return recursive != 0;
        },
        [](CKestrovaItem*) { return true; });
}
} // namespace

void CAppletParameters::ApplyImages(const char* normalImage, const char* normalWebPath,
                                    const char* mouseOverImage, const char* mouseOverWebPath,
                                    const char* clickImage, const char* clickWebPath, CKestrovaBody* menu,
                                    BOOL recursive) {
    SetItems(menu, recursive, [&](CKestrovaItem* item) {
        item->m_strNormalImage = normalImage;
        item->m_strNormalImageWebPath = normalWebPath;
        item->m_strMouseOverImage = mouseOverImage;
        item->m_strMouseOverImageWebPath = mouseOverWebPath;
        item->m_strClickImage = clickImage;
        item->m_strClickImageWebPath = clickWebPath;
    });
}

void CAppletParameters::ApplyAudio(const char* mouseOverAudio, const char* mouseOverWebPath,
                                   const char* clickAudio, const char* clickWebPath, CKestrovaBody* menu,
                                   BOOL recursive) {
    SetItems(menu, recursive, [&](CKestrovaItem* item) {
        item->m_strMouseOverAudio = mouseOverAudio;
        item->m_strMouseOverAudioWebPath = mouseOverWebPath;
        item->m_strClickAudio = clickAudio;
        item->m_strClickAudioWebPath = clickWebPath;
    });
}

// ---------------------------------------------------------------- levels

int CAppletParameters::GetLevels() const {
    // The deepest top menu decides; a document without menus has 0 levels.
    int levels = 0;
    for (const CKestrovaBody* menu : m_topMenus) {
        int n = menu->GetLevels();
        if (n > levels) levels = n;
    }
    return levels;
}

// ---------------------------------------------------------------- layout boxes

namespace {

// Widget files can hold any int, so the arithmetic runs in 64 bits with
// every term bounded, and the box saturates.
const long long kFar = 1LL << 40;

// Limits to both sides of zero, so the limit itself must not be negative.
long long Clamp(long long v, long long limit) { return v > limit ? limit : v < -limit ? -limit : v; }

int Saturate(long long v) { return (int)Clamp(v, CAppletParameters::LayoutLimit); }

// count steps of an int-sized step; no real menu has 2^30 items.
long long Span(long long count, long long step) { return Clamp(count, 1LL << 30) * step; }

// The box of one menu measured from (x, y); its top-left corner unsaturated
// in (left, top) for laying out the sub-menus.
KestrovaRect MenuBox(const CKestrovaBody* menu, long long x, long long y, long long& left, long long& top) {
    long long visible = menu->GetItemCount(FALSE);
    long long w = menu->m_nItemWidth, h = menu->m_nItemHeight;
    // There is one gap fewer than there are items: 3 items of width 100 with gap 5 take 3 * 105 -
    // 5 = 310. Only the direction in which the items run grows with their number.
    if (menu->m_nItemsAlign == 1) w = Span(visible, w + menu->m_nItemGap) - menu->m_nItemGap;
    else h = Span(visible, h + menu->m_nItemGap) - menu->m_nItemGap;
    // This style makes the box one unit larger in both directions.
    if (menu->m_nBackStyle == 2) {
        ++w;
        ++h;
    }
    w = Clamp(w, kFar);
    h = Clamp(h, kFar);
    // The menu's own X and Y are offsets from the point passed in, which for a sub-menu is the
    // corner of its item.
    long long cx = Clamp(x, kFar) + menu->m_nX, cy = Clamp(y, kFar) + menu->m_nY;
    // Corners outside 0 to 3 are taken as 0 (top-left at X, Y).
    switch (menu->m_nPopupCorner) {
    // The corner says which point of the box lies at (cx, cy). With corner 2, the bottom right, a
    // box 120 by 50 at (200, 100) has its left at 80 and its top at 50.
    case 1: left = cx - w; top = cy; break;
    case 2: left = cx - w; top = cy - h; break;
    case 3: left = cx; top = cy - h; break;
    default: left = cx; top = cy; break;
    }
    KestrovaRect box;
    // Only the stored box is saturated; left and top go back to the caller unsaturated, so the
    // sub-menus keep their distance from this menu.
    box.left = Saturate(left);
    box.top = Saturate(top);
    box.right = Saturate(left + w);
    box.bottom = Saturate(top + h);
    return box;
}

void AddBoxes(KestrovaRect& layout, const CKestrovaBody* root, long long x, long long y) {
    if (!root || root->m_items.IsEmpty()) return;
    // Depth first in item order with a stack of our own; each frame keeps
    // its menu's corner and the count of visible items passed.
    struct Frame {
        const CKestrovaBody* menu;
        long long left, top;
        int next;
        long long m;
    };
    std::vector<Frame> stack;
    auto enter = [&](const CKestrovaBody* menu, long long ox, long long oy) {
        Frame f{menu, 0, 0, 0, 0};
        layout.Unite(MenuBox(menu, ox, oy, f.left, f.top));
        stack.push_back(f);
    };
    enter(root, x, y);
    while (!stack.empty()) {
        Frame& at = stack.back();
        if (at.next >= at.menu->m_items.GetSize()) {
            stack.pop_back();
            continue;
        }
        const CKestrovaBody* menu = at.menu;
        const CKestrovaItem* item = menu->m_items[at.next++];
        if (!item->m_bVisible) continue;
        const long long m = at.m++;
        const CKestrovaBody* sub = item->m_pSubMenu;
        if (!sub || sub->m_items.IsEmpty()) continue;
        if (menu->m_nItemsAlign == 1)
            enter(sub, at.left + Span(m, (long long)menu->m_nItemWidth + menu->m_nItemGap), at.top);
        else
            enter(sub, at.left, at.top + Span(m, (long long)menu->m_nItemHeight + menu->m_nItemGap));
    }
}

} // namespace

// Adds to m_rcLayout without clearing it, so several menus can be gathered into one box.
void CAppletParameters::AddMenuRect(const CKestrovaBody* menu, int x, int y) { AddBoxes(m_rcLayout, menu, x, y); }

// Covers only the top menus themselves, each measured from (0, 0); their sub-menus aren't followed
// and m_rcLayout isn't touched.
KestrovaRect CAppletParameters::GetTopMenusRect() const {
    KestrovaRect rc;
    for (const CKestrovaBody* menu : m_topMenus) {
        long long left, top;
        rc.Unite(MenuBox(menu, 0, 0, left, top));
    }
    return rc;
}
