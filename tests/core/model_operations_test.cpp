/*
 * Checks how menus, their items and the document holding the top-level menus behave when they are
 * edited and measured in memory, with no archive involved. The tests build a small tree, run
 * operations on it and compare the outcome with literals; the helpers turn a whole item list or
 * the four edges of a box into one string, so a single comparison covers order and extent.
 * AddMenuRect leaves its result in the document's m_rcLayout, so that member has to be emptied
 * before a new measurement. Menus and items made with new are handed to a parent and never deleted
 * here.
 */
#include <doctest/doctest.h>
#include "ModelTestSupport.h"
#include <climits>

using namespace modeltest;

namespace {

// The comma goes in only once s holds something, so an empty menu gives an empty string. Labels
// used with this helper must not be blank: a blank first label leaves no trace, and "" followed by
// "A" would read as "A".
std::string Labels(const CKestrovaBody& m) {
    std::string s;
    for (const CKestrovaItem* it : m.m_items) s += (s.empty() ? "" : ",") + it->m_strLabel.str();
    return s;
}

// The last two numbers are edges, not a width and height: an 80 by 20 box at (200, 100) reads
// "200,100,280,120".
std::string Rect(const KestrovaRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A menu at (x, y) with n items of the default 80 x 20 size and gap 5.
CKestrovaBody* MakeMenu(int n, int x, int y, int corner = 0, int align = 0, int backStyle = 0) {
    // The caller receives a raw pointer. The tests pass it to AddTopMenu and do not delete it
    // themselves.
    CKestrovaBody* m = new CKestrovaBody(n);
    m->m_nX = x;
    m->m_nY = y;
    m->m_nPopupCorner = corner;
    m->m_nItemsAlign = align;
    m->m_nBackStyle = backStyle;
    return m;
}

} // namespace

// Without keep the old items go and the menu is refilled with generic labels. With keep, items
// below the new count stay and only the missing ones are made. The number in a generic label is
// the one-based position in the menu, not a tally of items created, so 2 items grown to 4 give
// "A,B,item3,item4". A negative count empties the menu like 0 and still reports success.
TEST_CASE("SetItemCount with and without keep") {
    struct Case { int before; int count; BOOL keep; const char* labels; };
    const Case cases[] = {
        {0, 3, FALSE, "item1,item2,item3"},
        {2, 4, TRUE, "A,B,item3,item4"},
        {3, 1, TRUE, "A"},
        {3, 3, TRUE, "A,B,C"},
        {3, 2, FALSE, "item1,item2"},
        {2, 0, TRUE, ""},
        {2, -1, FALSE, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.before);
        CAPTURE(c.count);
        CKestrovaBody m;
        const char* names[] = {"A", "B", "C"};
        // names has three entries, so no case may ask for more than 3 items before the call.
        for (int i = 0; i < c.before; ++i) m.AddItem(new CKestrovaItem(names[i]), FALSE);
        CHECK(m.SetItemCount(c.count, c.keep));
        CHECK(Labels(m) == c.labels);
    }
}

TEST_CASE("item list: insert, add, copy, delete") {
    CKestrovaBody m(2);
    m.GetItem(1)->m_bVisible = 0;
    // TRUE counts hidden items too, FALSE leaves them out. GetItem works on the full list, so
    // hiding an item does not shift the indexes of those after it.
    CHECK(m.GetItemCount(TRUE) == 2);
    CHECK(m.GetItemCount(FALSE) == 1);
    CHECK(m.GetItem(2) == nullptr);
    CHECK(m.GetItem(-1) == nullptr);

    CKestrovaItem* fresh = m.InsertNewItem();
    CHECK(m.GetItem(0) == fresh);
    CHECK(fresh->m_strLabel == "item");
    CHECK(fresh->m_pSubMenu->GetItemCount(TRUE) == 0);

    CHECK_FALSE(m.AddItem(nullptr, TRUE));
    // The flag picks the end: TRUE inserts at the front, FALSE appends. InsertNewItem and
    // AddItemCopy take no flag and use the front.
    CHECK(m.AddItem(new CKestrovaItem("front"), TRUE));
    CHECK(m.AddItem(new CKestrovaItem("back"), FALSE));
    CHECK(Labels(m) == "front,item,item1,item2,back");

    CHECK(m.AddItemCopy(nullptr) == nullptr);
    CKestrovaItem src("src");
    src.m_pSubMenu->SetItemCount(2, FALSE);
    CKestrovaItem* copy = m.AddItemCopy(&src);
    REQUIRE(copy);
    CHECK(copy != &src);
    CHECK(m.GetItem(0) == copy);
    // The copy must own a sub-menu of its own. With a shared one, deleting the copy further down
    // would also take away the sub-menu of src, which is still in use.
    CHECK(copy->m_pSubMenu != src.m_pSubMenu);
    CHECK(Labels(*copy->m_pSubMenu) == "item1,item2");

    // Valid indexes run from 0 to the count minus 1, so the count itself is refused as well.
    CHECK_FALSE(m.DeleteItem(-1));
    CHECK_FALSE(m.DeleteItem(m.GetItemCount(TRUE)));
    // Items of other menus, nested ones included, are not this menu's.
    CHECK_FALSE(m.DeleteItem(copy->m_pSubMenu->GetItem(0)));
    CHECK_FALSE(m.DeleteItem(&src));
    CHECK_FALSE(m.DeleteItem((CKestrovaItem*)nullptr));
    CHECK(Labels(m) == "src,front,item,item1,item2,back");
    CHECK(m.DeleteItem(copy));
    // With the copy gone the list is front, item, item1, item2, back, so index 4 is "back". The
    // deletion by pointer has to come first for this index to fit.
    CHECK(m.DeleteItem(4));
    CHECK(Labels(m) == "front,item,item1,item2");
    CHECK(m.DeleteAllItems());
    CHECK(m.GetItemCount(TRUE) == 0);
}

TEST_CASE("moving items: ends answer FALSE and change nothing") {
    struct Case { bool up; int index; BOOL result; const char* labels; };
    const Case cases[] = {
        {true, 0, FALSE, "A,B,C"},  {true, 1, TRUE, "B,A,C"},   {true, 2, TRUE, "A,C,B"},
        {true, 3, FALSE, "A,B,C"},  {true, -1, FALSE, "A,B,C"}, {false, 2, FALSE, "A,B,C"},
        {false, 0, TRUE, "B,A,C"},  {false, 1, TRUE, "A,C,B"},  {false, -1, FALSE, "A,B,C"},
        {false, 3, FALSE, "A,B,C"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.up);
        CAPTURE(c.index);
        for (bool byPointer : {false, true}) {
            // A successful move changes the order, so each pass starts from a new A, B, C menu.
            CKestrovaBody m;
            for (const char* n : {"A", "B", "C"}) m.AddItem(new CKestrovaItem(n), FALSE);
            CKestrovaItem outsider("X");
            // The pointer overloads cannot be given a bad index, so an item that belongs to no
            // menu stands in for -1 and 3. Both overloads are then held to the same expected
            // result and labels.
            CKestrovaItem* item = c.index >= 0 && c.index < 3 ? m.GetItem(c.index) : &outsider;
            BOOL r;
            if (byPointer) r = c.up ? m.MoveItemUp(item) : m.MoveItemDown(item);
            else r = c.up ? m.MoveItemUp(c.index) : m.MoveItemDown(c.index);
            CHECK(r == c.result);
            CHECK(Labels(m) == c.labels);
        }
    }
}

TEST_CASE("top-level menus: add, copy, delete, move") {
    CAppletParameters a;
    CHECK_FALSE(a.AddTopMenu(nullptr, TRUE));
    CHECK_FALSE(a.AddTopMenuCopy(nullptr));
    CKestrovaBody* b = new CKestrovaBody(1, "whatever");
    b->m_nX = 2;
    CHECK(a.AddTopMenu(b, FALSE));
    CHECK(b->m_strName == "top-level Menu");
    CKestrovaBody* first = new CKestrovaBody(0, "x");
    first->m_nX = 1;
    CHECK(a.AddTopMenu(first, TRUE));
    CKestrovaBody* c = new CKestrovaBody(0, "y");
    c->m_nX = 3;
    a.AddTopMenu(c, FALSE);
    // AddTopMenu gives every menu the same name, so names cannot show the order. Each menu carries
    // a different one-digit m_nX instead, and the digits are strung together from first to last.
    auto order = [&a] {
        std::string s;
        for (int i = 0; i < a.GetTopMenuCount(); ++i) s += std::to_string(a.GetTopMenu(i)->m_nX);
        return s;
    };
    CHECK(order() == "123");

    CKestrovaBody outside(2, "out");
    outside.m_nX = 9;
    // The copy goes to the front and is renamed like any top-level menu, while the source keeps
    // its own name and stays outside the document.
    CHECK(a.AddTopMenuCopy(&outside));
    CHECK(order() == "9123");
    CHECK(a.GetTopMenu(0) != &outside);
    CHECK(a.GetTopMenu(0)->m_strName == "top-level Menu");
    CHECK(a.GetTopMenu(0)->GetItemCount(TRUE) == 2);
    CHECK(outside.m_strName == "out");

    CHECK_FALSE(a.MoveTopMenuUp(a.GetTopMenu(0)));
    CHECK_FALSE(a.MoveTopMenuDown(c));
    CHECK_FALSE(a.MoveTopMenuUp(&outside));
    CHECK_FALSE(a.MoveTopMenuDown(&outside));
    CHECK_FALSE(a.MoveTopMenuUp(nullptr));
    CHECK(order() == "9123");
    // Moving 3 up swaps it with 2, giving 9132. Moving the first menu down then swaps 9 with 1,
    // giving 1932.
    CHECK(a.MoveTopMenuUp(c));
    CHECK(order() == "9132");
    CHECK(a.MoveTopMenuDown(a.GetTopMenu(0)));
    CHECK(order() == "1932");

    CHECK_FALSE(a.DeleteTopMenu(&outside));
    CHECK_FALSE(a.DeleteTopMenu(nullptr));
    CHECK(a.DeleteTopMenu(b));
    CHECK(order() == "193");

    a.m_nWidth = 5;
    a.m_bModified = 1;
    // This resets the document's settings along with removing the menus: the width returns to 120
    // and the modified flag is cleared.
    CHECK(a.RemoveAllMenus());
    CHECK(a.GetTopMenuCount() == 0);
    CHECK(a.m_nWidth == 120);
    CHECK(a.m_bModified == 0);
}

// Three stacked items take 3 x 20 + 2 x 5 = 70, so a menu at y 15 ends at 85; side by side they
// take 3 x 80 + 2 x 5 = 250. The corner tells which corner of the box (x, y) names: 0 top left, 1
// top right, 2 bottom right, 3 bottom left. With corner 2 at (200, 100), one item therefore spans
// 120 to 200 and 80 to 100.
TEST_CASE("menu boxes") {
    struct Case { const char* what; int items; int x, y, corner, align, backStyle; const char* box; };
    const Case cases[] = {
        {"vertical, three items", 3, 40, 15, 0, 0, 0, "40,15,120,85"},
        {"background style 2 grows by one", 3, 40, 15, 0, 0, 2, "40,15,121,86"},
        {"style 3 does not grow", 3, 40, 15, 0, 0, 3, "40,15,120,85"},
        {"corner 2", 1, 200, 100, 2, 0, 0, "120,80,200,100"},
        {"corner 1", 1, 200, 100, 1, 0, 0, "120,100,200,120"},
        {"corner 3", 1, 200, 100, 3, 0, 0, "200,80,280,100"},
        {"corner out of range as 0", 1, 200, 100, 7, 0, 0, "200,100,280,120"},
        {"horizontal, three items", 3, 0, 0, 0, 1, 0, "0,0,250,20"},
        {"no items: nothing", 0, 40, 15, 0, 0, 0, "0,0,0,0"},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        CAppletParameters a;
        CKestrovaBody* m = MakeMenu(c.items, c.x, c.y, c.corner, c.align, c.backStyle);
        a.AddTopMenu(m, FALSE);
        a.m_rcLayout.SetEmpty();
        a.AddMenuRect(m, 0, 0);
        CHECK(Rect(a.m_rcLayout) == c.box);
        // The case without items is checked through AddMenuRect alone.
        if (c.items) CHECK(Rect(a.GetTopMenusRect()) == c.box);
    }
}

TEST_CASE("AddMenuRect lays out visible items' sub-menus and skips hidden ones") {
    CAppletParameters a;
    CKestrovaBody* top = MakeMenu(3, 0, 0);
    a.AddTopMenu(top, FALSE);
    top->GetItem(1)->m_bVisible = 0;
    // Item 3 is the second visible one: its sub-menu hangs from (0, 25).
    CKestrovaBody* sub = top->GetItem(2)->m_pSubMenu;
    sub->SetItemCount(1, FALSE);
    sub->m_nX = 80;
    sub->m_nY = 0;
    // The hidden item's sub-menu would reach far out; it adds nothing.
    CKestrovaBody* hidden = top->GetItem(1)->m_pSubMenu;
    hidden->SetItemCount(1, FALSE);
    hidden->m_nX = 1000;
    a.m_rcLayout.SetEmpty();
    a.AddMenuRect(top, 0, 0);
    // Two visible items make the top box 80 wide and 2 x 20 + 5 = 45 high. The sub-menu covers
    // (80, 25) to (160, 45), and the union of both is the expected box.
    CHECK(Rect(a.m_rcLayout) == "0,0,160,45");
    // The origin given is added in.
    a.m_rcLayout.SetEmpty();
    a.AddMenuRect(top, 10, 20);
    CHECK(Rect(a.m_rcLayout) == "10,20,170,65");
    // Only the top-level box counts for GetTopMenusRect.
    CHECK(Rect(a.GetTopMenusRect()) == "0,0,80,45");

    // All items hidden: an empty box and nothing below.
    top->GetItem(0)->m_bVisible = 0;
    top->GetItem(2)->m_bVisible = 0;
    a.m_rcLayout.SetEmpty();
    a.AddMenuRect(top, 0, 0);
    CHECK(Rect(a.m_rcLayout) == "0,0,0,0");
    a.AddMenuRect(nullptr, 0, 0);
    CHECK(Rect(a.m_rcLayout) == "0,0,0,0");
}

// A rectangle whose right is not beyond its left, or whose bottom is not beyond its top, counts as
// empty and is ignored, whatever its coordinates. That is why {-5, 3, 2, 2} does not pull the left
// edge to -5. Two empty rectangles give all zeros, not either input.
TEST_CASE("rectangle union follows the platform's rule") {
    struct Case { KestrovaRect a, b; const char* result; };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}, "1,2,3,4"},
        {{1, 2, 3, 4}, {0, 0, 0, 0}, "1,2,3,4"},
        {{5, 5, 5, 9}, {7, 7, 7, 7}, "0,0,0,0"},
        {{0, 0, 10, 10}, {5, 5, 20, 8}, "0,0,20,10"},
        {{0, 0, 10, 10}, {-5, 3, 2, 2}, "0,0,10,10"},
        {{3, 3, 2, 9}, {1, 1, 4, 4}, "1,1,4,4"},
    };
    for (const Case& c : cases) {
        KestrovaRect r = c.a;
        r.Unite(c.b);
        CHECK(Rect(r) == c.result);
    }
}

// A new menu goes to the front of the list, takes over looks but no items, and is placed clear of
// what is there. Beside a vertical menu it starts at x = 40 + 80 = 120 and y = 0; under a
// horizontal one at x = 0 and y = 30 + 20 = 50.
TEST_CASE("AddNewTopMenu: placement and looks") {
    SUBCASE("empty document") {
        CAppletParameters a;
        CKestrovaBody* m = a.AddNewTopMenu();
        CHECK(a.GetTopMenu(0) == m);
        CHECK(m->m_strName == "top-level Menu");
        CHECK(m->m_nX == 0);
        CHECK(m->m_nY == 0);
        CHECK(m->GetItemCount(TRUE) == 0);
        CKestrovaBody def;
        // A plain menu differs in name and position, so both are set to match before the dumps are
        // compared; everything else must already be at its default.
        def.m_strName = "top-level Menu";
        def.m_nX = def.m_nY = 0;
        CHECK(Dump(m) == Dump(&def));
    }
    SUBCASE("to the right of a vertical menu, with its looks") {
        CAppletParameters a;
        CKestrovaBody* first = MakeMenu(3, 40, 15);
        first->m_normal.nFontSize = 33;
        first->m_crBackColor = 0x445566;
        a.AddTopMenu(first, FALSE);
        CKestrovaBody* m = a.AddNewTopMenu();
        CHECK(a.GetTopMenu(0) == m);
        CHECK(a.GetTopMenu(1) == first);
        CHECK(m->m_nX == 120);
        CHECK(m->m_nY == 0);
        CHECK(m->m_normal.nFontSize == 33);
        CHECK(m->m_crBackColor == 0x445566u);
        CHECK(m->m_strName == "top-level Menu");
        CHECK(m->GetItemCount(TRUE) == 0);
    }
    SUBCASE("below a horizontal menu") {
        CAppletParameters a;
        a.AddTopMenu(MakeMenu(2, 10, 30, 0, 1), FALSE);
        CKestrovaBody* m = a.AddNewTopMenu();
        CHECK(m->m_nItemsAlign == 1);
        CHECK(m->m_nX == 0);
        CHECK(m->m_nY == 50);
    }
    SUBCASE("no top-level menu has items: defaults") {
        CAppletParameters a;
        CKestrovaBody* empty = MakeMenu(0, 300, 300);
        empty->m_normal.nFontSize = 50;
        a.AddTopMenu(empty, FALSE);
        // With no populated menu to take looks from, the font size of 50 must not carry over.
        CHECK(a.FindMenuAtDepth(0) == nullptr);
        CKestrovaBody* m = a.AddNewTopMenu();
        CHECK(m->m_normal.nFontSize == 14);
        CHECK(m->m_nX == 0);
        CHECK(m->m_nY == 0);
    }
}

// FindMenuAtDepth passes over menus without items at the wanted depth and returns the first that
// has some. Being disabled, or hanging from a hidden item, does not rule a menu out.
// FindParentMenu searches from the given menu downwards, that menu included, and returns the one
// that directly holds the item.
TEST_CASE("FindMenuAtDepth and FindParentMenu") {
    CAppletParameters a;
    CKestrovaBody* empty = MakeMenu(0, 0, 0);
    a.AddTopMenu(empty, FALSE);
    CKestrovaBody* second = MakeMenu(2, 0, 0);
    a.AddTopMenu(second, FALSE);
    // Depth 1: the first item's sub-menu is empty, the second's has items.
    CKestrovaBody* target = second->GetItem(1)->m_pSubMenu;
    target->SetItemCount(1, FALSE);
    target->m_bEnabled = 0;
    second->GetItem(1)->m_bVisible = 0;
    CKestrovaItem* deep = target->GetItem(0)->m_pSubMenu->InsertNewItem();

    CHECK(a.FindMenuAtDepth(0) == second);
    CHECK(a.FindMenuAtDepth(1) == target);
    CHECK(a.FindMenuAtDepth(2) == target->GetItem(0)->m_pSubMenu);
    // The deepest item's own sub-menu is empty, so depth 3 has nothing to return.
    CHECK(a.FindMenuAtDepth(3) == nullptr);
    CHECK(a.FindMenuAtDepth(-1) == nullptr);

    CHECK(a.FindParentMenu(second, deep) == target->GetItem(0)->m_pSubMenu);
    CHECK(a.FindParentMenu(second, second->GetItem(0)) == second);
    CHECK(a.FindParentMenu(second, target->GetItem(0)) == target);
    CHECK(a.FindParentMenu(empty, deep) == nullptr);
    CHECK(a.FindParentMenu(nullptr, deep) == nullptr);
    CHECK(a.FindParentMenu(second, nullptr) == nullptr);
    CKestrovaItem stranger("s");
    CHECK(a.FindParentMenu(second, &stranger) == nullptr);
}

TEST_CASE("ApplyImages and ApplyAudio reach hidden items, and below only when recursive") {
    CKestrovaBody m(2);
    m.GetItem(0)->m_bVisible = 0;
    m.GetItem(1)->m_pSubMenu->SetItemCount(1, FALSE);
    CKestrovaItem* below = m.GetItem(1)->m_pSubMenu->GetItem(0);
    CAppletParameters a;

    a.ApplyImages("n", "nw", "o", "ow", "c", "cw", &m, FALSE);
    for (CKestrovaItem* it : {m.GetItem(0), m.GetItem(1)}) {
        CHECK(it->m_strNormalImage == "n");
        CHECK(it->m_strNormalImageWebPath == "nw");
        CHECK(it->m_strMouseOverImage == "o");
        CHECK(it->m_strMouseOverImageWebPath == "ow");
        CHECK(it->m_strClickImage == "c");
        CHECK(it->m_strClickImageWebPath == "cw");
        CHECK(it->m_strMouseOverAudio.IsEmpty());
    }
    CHECK(below->m_strNormalImage.IsEmpty());
    // Empty arguments are written too, not taken as "leave as is": the web path set by the first
    // call is gone afterwards.
    a.ApplyImages("n2", "", "", "", "", "", &m, TRUE);
    CHECK(below->m_strNormalImage == "n2");
    CHECK(m.GetItem(0)->m_strNormalImageWebPath.IsEmpty());

    a.ApplyAudio("oa", "oaw", "ca", "caw", &m, FALSE);
    CHECK(m.GetItem(0)->m_strMouseOverAudio == "oa");
    CHECK(m.GetItem(0)->m_strMouseOverAudioWebPath == "oaw");
    CHECK(m.GetItem(1)->m_strClickAudio == "ca");
    CHECK(m.GetItem(1)->m_strClickAudioWebPath == "caw");
    CHECK(below->m_strClickAudio.IsEmpty());
    a.ApplyAudio("x", "", "y", "", &m, TRUE);
    CHECK(below->m_strMouseOverAudio == "x");
    CHECK(below->m_strClickAudio == "y");
    // Nothing is compared here; the call with a null menu just has to return.
    a.ApplyAudio("x", "", "y", "", nullptr, TRUE);
}

TEST_CASE("boxes of extreme settings saturate instead of overflowing") {
    CAppletParameters a;
    CKestrovaBody* m = MakeMenu(3, INT_MAX, INT_MAX);
    m->m_nItemWidth = INT_MAX;
    m->m_nItemHeight = INT_MAX;
    m->m_nItemGap = INT_MAX;
    m->m_nBackStyle = 2;
    CKestrovaBody* sub = m->GetItem(2)->m_pSubMenu;
    sub->SetItemCount(2, FALSE);
    sub->m_nX = INT_MIN;
    sub->m_nItemGap = INT_MIN;
    a.AddTopMenu(m, FALSE);
    a.m_rcLayout.SetEmpty();
    // Adding the origin to the menu's y gives INT_MAX + INT_MAX, and three items of INT_MAX height
    // go further still. Signed overflow is undefined in C++, so the sums have to be held within
    // LayoutLimit.
    a.AddMenuRect(m, INT_MIN, INT_MAX);
    const int lim = CAppletParameters::LayoutLimit;
    for (int v : {a.m_rcLayout.left, a.m_rcLayout.top, a.m_rcLayout.right, a.m_rcLayout.bottom}) {
        CHECK(v <= lim);
        CHECK(v >= -lim);
    }
    KestrovaRect r = a.GetTopMenusRect();
    // The width must leave room for a small addition in plain int arithmetic, so edges merely
    // fitting an int would not be enough.
    CHECK(r.right - r.left + 4 > 0);
    CAppletParameters b;
    // Corner 2 puts the left edge 80 below x, which here is already INT_MIN. Placing another menu
    // next to it must cope with that box too.
    b.AddTopMenu(MakeMenu(1, INT_MIN, INT_MIN, 2), FALSE);
    b.AddNewTopMenu();
}
