// A walk over a menu and the sub-menus below it, without recursion, so a
// deep document costs heap, never stack.
#pragma once
#include "CKestrovaBody.h"
#include "CKestrovaItem.h"
#include <vector>

// Visits root, then the sub-menu of each of its items in order, each one
// completely before the next (preorder). visit(menu) returns whether to go
// on into that menu's items; follow(item) whether to go into the item's
// sub-menu.
template <class Visit, class Follow>
void WalkMenus(CKestrovaBody* root, Visit visit, Follow follow) {
    if (!root || !visit(root)) return;
    struct Frame {
        CKestrovaBody* menu;
        int next;
    };
    std::vector<Frame> stack{{root, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.menu->m_items.GetSize()) {
            stack.pop_back();
            continue;
        }
        CKestrovaItem* item = top.menu->m_items[top.next++];
        CKestrovaBody* sub = item->m_pSubMenu;
        if (!sub || !follow(item) || !visit(sub)) continue;
        stack.push_back({sub, 0});
    }
}
