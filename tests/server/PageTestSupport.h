// Helpers of the page tests: the editor's pages inside sheets held as the
// tree editor holds them, in a stand-in for the editor's window (its tree
// 5004 with the node images of the real one), and a sample document.
#pragma once
#include <doctest/doctest.h>

#include "CAppletPropertySheet.h"
#include "CItemPropertySheet.h"
#include "CKestrova.h"
#include "CPlinketPropertySheet.h"
#include "Dialog.h"
#include "PageActions.h"

#include <commctrl.h>
#include <commdlg.h>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace pagetest {

enum {
    IDD_EDITOR = 401,
    IDS_SHEET = 101,
    IDC_TREE = 5004,
    IDC_PLACEHOLDER = 4020,
};

// The editor's own sheets, with short names for their pages: tabs in the
// editor's order, deleted with their windows.
class CTestItemSheet : public CItemPropertySheet {
public:
    CTestItemSheet(CWnd* pParent, CKestrova* pOwner) : CItemPropertySheet(pParent, pOwner) {}
    CDlgItem& m_general = m_pageGeneral;
    CDlgItemClick& m_click = m_pageClick;
    CDlgItemMouseOver& m_mouseOver = m_pageMouseOver;
    CDlgItemNormal& m_normal = m_pageNormal;
    CDlgMenuStyle& m_style = m_pageStyle;
};

class CTestAppletSheet : public CAppletPropertySheet {
public:
    CTestAppletSheet(CWnd* pParent, CKestrova* pOwner) : CAppletPropertySheet(pParent, pOwner) {}
    CDlgAppletParam& m_applet = m_pageApplet;
};

inline CKestrovaItem* AddItem(CKestrovaBody* menu, const char* label, BOOL visible = TRUE)
{
    CKestrovaItem* item = new CKestrovaItem(label);
    item->m_bVisible = visible;
    menu->AddItem(item, FALSE);
    return item;
}

inline CKestrovaBody* AddTopMenu(CAppletParameters& doc, const char* name)
{
    CKestrovaBody* menu = new CKestrovaBody;
    doc.AddTopMenu(menu, FALSE);
    menu->m_strName = name;
    return menu;
}

// "Main": Home, Products (sub-menu Tools, Parts), a hidden item; "Extra":
// Contact.
struct Sample {
    CKestrovaBody* main = nullptr;
    CKestrovaBody* extra = nullptr;
    CKestrovaItem* home = nullptr;
    CKestrovaItem* products = nullptr;
    CKestrovaItem* tools = nullptr;
    CKestrovaItem* parts = nullptr;
    CKestrovaItem* hidden = nullptr;
    CKestrovaItem* contact = nullptr;

    void Build(CAppletParameters& doc)
    {
        doc.m_strName = "Site";
        main = AddTopMenu(doc, "Main");
        home = AddItem(main, "Home");
        products = AddItem(main, "Products");
        tools = AddItem(products->m_pSubMenu, "Tools");
        parts = AddItem(products->m_pSubMenu, "Parts");
        hidden = AddItem(main, "Hidden", FALSE);
        extra = AddTopMenu(doc, "Extra");
        contact = AddItem(extra, "Contact");
    }
};

// The tree editor's window as the pages see it: the tree with the node
// images of the real editor, both sheets inside, and its selection rules
// (store the sheet of the node being left, set the owner's current item and
// the menu holding it, show the sheet and load its page in front).
struct PageEditor {
    CKestrova* owner = new CKestrova;
    Sample sample;
    CDialog dialog{IDD_EDITOR};
    CTestItemSheet* item = nullptr;
    CTestAppletSheet* applet = nullptr;
    HWND tree = nullptr;
    HTREEITEM root = nullptr;
    std::map<const void*, HTREEITEM> nodes;
    CPlinketPropertySheet* shown = nullptr;

    typedef std::function<void(CAppletParameters&)> Builder;
    PageEditor() : PageEditor([this](CAppletParameters& doc) { sample.Build(doc); }) {}
    // The document made by build before the tree is built.
    explicit PageEditor(const Builder& build)
    {
        build(owner->m_document);
        REQUIRE(dialog.Create(IDD_EDITOR));
        dialog.ShowWindow(SW_SHOW);
        SetForegroundWindow(dialog.GetSafeHwnd());
        tree = GetDlgItem(dialog.GetSafeHwnd(), IDC_TREE);
        BuildTree();
        applet = new CTestAppletSheet(&dialog, owner);
        REQUIRE(applet->Create(&dialog, WS_CHILD | WS_VISIBLE));
        item = new CTestItemSheet(&dialog, owner);
        REQUIRE(item->Create(&dialog, WS_CHILD));
        for (CWnd* sheet : {(CWnd*)applet, (CWnd*)item}) {
            sheet->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
            sheet->ModifyStyle(0, WS_TABSTOP);
            Place(sheet->GetSafeHwnd());
        }
        SelectRoot();
        owner->SetModified(0);
    }
    ~PageEditor()
    {
        if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
        owner->ExternalRelease();
    }
    PageEditor(const PageEditor&) = delete;
    PageEditor& operator=(const PageEditor&) = delete;

    void Place(HWND hSheet)
    {
        RECT rc;
        GetWindowRect(GetDlgItem(dialog.GetSafeHwnd(), IDC_PLACEHOLDER), &rc);
        MapWindowPoints(nullptr, dialog.GetSafeHwnd(), (POINT*)&rc, 2);
        SetWindowPos(hSheet, nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HTREEITEM Insert(HTREEITEM parent, const char* text, int image, const void* data)
    {
        TVINSERTSTRUCTA tvis = {};
        tvis.hParent = parent;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        tvis.item.pszText = const_cast<char*>(text);
        tvis.item.iImage = tvis.item.iSelectedImage = image;
        tvis.item.lParam = (LPARAM)data;
        HTREEITEM h = (HTREEITEM)SendMessageA(tree, TVM_INSERTITEMA, 0, (LPARAM)&tvis);
        nodes[data] = h;
        return h;
    }
    void InsertItems(HTREEITEM parent, CKestrovaBody* menu)
    {
        for (CKestrovaItem* it : menu->m_items) {
            int image = (it->m_pSubMenu->m_items.IsEmpty() ? 5 : 3) + (it->m_bVisible ? 0 : 1);
            InsertItems(Insert(parent, it->m_strLabel, image, it), it->m_pSubMenu);
        }
    }
    void BuildTree()
    {
        CAppletParameters& doc = owner->m_document;
        root = Insert(TVI_ROOT, doc.m_strName, 0, &doc);
        for (CKestrovaBody* menu : doc.m_topMenus)
            InsertItems(Insert(root, menu->m_strName, menu->m_bEnabled ? 1 : 2, menu), menu);
    }

    CKestrovaBody* HolderOf(const CKestrovaItem* it) const
    {
        CAppletParameters& doc = owner->m_document;
        for (CKestrovaBody* menu : doc.m_topMenus)
            if (CKestrovaBody* found = doc.FindParentMenu(menu, it)) return found;
        return nullptr;
    }
    // The sheet of the node being left stores its page; selecting the node
    // that is selected already only loads the page again (what the tests
    // do after changing the document in code).
    void Leave(HTREEITEM next)
    {
        if (shown && TreeView_GetSelection(tree) != next) shown->SaveActivePage();
    }
    void Show(CPlinketPropertySheet* sheet)
    {
        for (CPlinketPropertySheet* s : {(CPlinketPropertySheet*)applet, (CPlinketPropertySheet*)item})
            s->ShowWindow(s == sheet ? SW_SHOW : SW_HIDE);
        shown = sheet;
        if (sheet) sheet->GetActivePage()->OnSetActive();
    }
    void SelectRoot()
    {
        Leave(root);
        TreeView_SelectItem(tree, root);
        owner->m_pCurrentItem = nullptr;
        owner->m_pCurrentMenu = nullptr;
        Show(applet);
    }
    void SelectItem(CKestrovaItem* it)
    {
        Leave(nodes[it]);
        TreeView_SelectItem(tree, nodes[it]);
        owner->m_pCurrentItem = it;
        owner->m_pCurrentMenu = HolderOf(it);
        Show(item);
    }
    void SelectTopMenu(CKestrovaBody* menu)
    {
        Leave(nodes[menu]);
        TreeView_SelectItem(tree, nodes[menu]);
        Show(nullptr);
    }
    // Brings a tab to the front as a click on it does.
    BOOL Tab(CPropertyPage& page) { return item->SetActivePage(&page); }

    CString NodeText(const void* data) const
    {
        char buf[512] = {};
        TVITEMA tvi = {};
        tvi.mask = TVIF_HANDLE | TVIF_TEXT;
        tvi.hItem = nodes.at(data);
        tvi.pszText = buf;
        tvi.cchTextMax = sizeof buf;
        SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tvi);
        return CString(buf);
    }
    int Modified() const { return owner->GetModified(); }
    void ClearModified() { owner->SetModified(0); }
};

inline HWND Ctl(CWnd& page, int nID) { return GetDlgItem(page.GetSafeHwnd(), nID); }
inline void TabAway(CWnd& page) { TabAway(page.GetSafeHwnd()); }

} // namespace pagetest
