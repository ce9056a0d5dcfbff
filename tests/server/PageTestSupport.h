// Helpers of the page tests: the editor's pages inside sheets held as the
// tree editor holds them, in a stand-in for the editor's window (its tree
// 5004 with the node images of the real one), a sample document, the
// user's actions on controls, answers to the modal dialogs that the pages
// open, and screenshots.
#pragma once
#include <doctest/doctest.h>

#include "CDlgAppletParam.h"
#include "CDlgItem.h"
#include "CDlgItemClick.h"
#include "CDlgItemMouseOver.h"
#include "CDlgItemNormal.h"
#include "CDlgMenuStyle.h"
#include "CKestrova.h"
#include "CPlinketPropertySheet.h"
#include "Dialog.h"
#include "TestHooks.h"
#include "../framework/UiTestSupport.h"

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
    // The colour dialog's red, green and blue fields.
    IDC_COLOR_RED = 706,
    IDC_COLOR_GREEN = 707,
    IDC_COLOR_BLUE = 708,
    // The open-file dialog's name field, and the web path of ours.
    IDC_FILE_NAME = 1148,
    IDC_WEB_PATH = 1000,
};

// The sheets as the tree editor holds them: pages by value, tabs in the
// editor's order, deleted with their windows.
class CTestItemSheet : public CPlinketPropertySheet {
public:
    CTestItemSheet(CWnd* pParent, CKestrova* pOwner) : CPlinketPropertySheet(IDS_SHEET, pParent, 0)
    {
        m_pOwner = pOwner;
        AddPage(&m_general);
        AddPage(&m_style);
        AddPage(&m_normal);
        AddPage(&m_mouseOver);
        AddPage(&m_click);
    }
    void PostNcDestroy() override { delete this; }
    CDlgItem m_general;
    CDlgItemClick m_click;
    CDlgItemMouseOver m_mouseOver;
    CDlgItemNormal m_normal;
    CDlgMenuStyle m_style;
};

class CTestAppletSheet : public CPlinketPropertySheet {
public:
    CTestAppletSheet(CWnd* pParent, CKestrova* pOwner) : CPlinketPropertySheet(IDS_SHEET, pParent, 0)
    {
        m_pOwner = pOwner;
        AddPage(&m_applet);
    }
    void PostNcDestroy() override { delete this; }
    CDlgAppletParam m_applet;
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

// ------------------------------------------------------------ user actions

inline HWND Ctl(CWnd& page, int nID) { return GetDlgItem(page.GetSafeHwnd(), nID); }

inline CString TextOf(HWND h)
{
    char buf[1024] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return CString(buf);
}

// Keys as the keyboard gives them to the window with the focus.
inline void Key(UINT vk)
{
    HWND h = GetFocus();
    SendMessageA(h, WM_KEYDOWN, vk, 1);
    SendMessageA(h, WM_KEYUP, vk, 0xC0000001);
}

// Focus into the field, everything in it selected, then the characters
// ('\r' makes a new line in a multi-line field).
inline void Type(HWND h, const char* text)
{
    SetFocus(h);
    HWND target = GetFocus(); // the edit inside a combo box
    SendMessageA(target, EM_SETSEL, 0, -1);
    for (const char* p = text; *p; ++p) SendMessageA(target, WM_CHAR, (WPARAM)(BYTE)*p, 1);
}

// Tab to the next control of the page, as the dialog manager does.
inline void TabAway(CWnd& page) { SendMessageA(page.GetSafeHwnd(), WM_NEXTDLGCTL, 0, 0); }

// A row of a closed combo box chosen with the arrow keys.
inline void Pick(HWND combo, int row)
{
    SetFocus(combo);
    int cur = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (cur == CB_ERR) {
        for (int i = 0; i <= row; ++i) Key(VK_DOWN);
    } else {
        for (; cur < row; ++cur) Key(VK_DOWN);
        for (; cur > row; --cur) Key(VK_UP);
    }
}

inline void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

inline bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// --------------------------------------------------------- modal answers

// Answers each modal dialog the thread opens with the next handler of the
// queue, in order; dialogs beyond the queue are cancelled. Handlers may open
// further dialogs (a browse button of a sub-dialog): those take the next
// handlers.
struct Answers {
    typedef std::function<void(HWND)> Handler;
    std::deque<Handler> queue;
    std::vector<CString> captions;
    std::vector<HWND> before; // windows that were there already (the editor)
    CTestModalAnswer answer{[this](HWND h) {
        if (std::find(before.begin(), before.end(), h) != before.end()) return;
        captions.push_back(CTestModalAnswer::GetWindowText(h));
        if (queue.empty()) {
            CTestModalAnswer::PostCommand(h, IDCANCEL);
            return;
        }
        Handler f = queue.front();
        queue.pop_front();
        f(h);
    }};
    Answers()
    {
        EnumThreadWindows(GetCurrentThreadId(), Collect, (LPARAM)&before);
    }
    static BOOL CALLBACK Collect(HWND h, LPARAM lp)
    {
        ((std::vector<HWND>*)lp)->push_back(h);
        return TRUE;
    }
    Answers& Then(Handler f)
    {
        queue.push_back(std::move(f));
        return *this;
    }
};

inline Answers::Handler PickColor(int r, int g, int b)
{
    return [=](HWND h) {
        SetDlgItemInt(h, IDC_COLOR_RED, r, FALSE);
        SetDlgItemInt(h, IDC_COLOR_GREEN, g, FALSE);
        SetDlgItemInt(h, IDC_COLOR_BLUE, b, FALSE);
        CTestModalAnswer::PostCommand(h, IDOK);
    };
}

inline Answers::Handler Cancel()
{
    return [](HWND h) { CTestModalAnswer::PostCommand(h, IDCANCEL); };
}

// The child dialog that holds control nID, below hDlg.
inline HWND ChildWithControl(HWND hDlg, int nID)
{
    struct Find {
        int id;
        HWND found;
        static BOOL CALLBACK Proc(HWND h, LPARAM lp)
        {
            Find* f = (Find*)lp;
            if (GetDlgItem(h, f->id) && !f->found) f->found = h;
            return TRUE;
        }
    } find{nID, nullptr};
    EnumChildWindows(hDlg, Find::Proc, (LPARAM)&find);
    return find.found;
}

// What the file dialog showed when it opened.
struct FileDialogSeen {
    CString webPath;
    CString fileName;
    BOOL hadWebPathField = FALSE;
};

// The open-file dialog: types the web path into our field (when given),
// puts the file's name into the name field and presses Open.
inline Answers::Handler ChooseFile(CString path, const char* webPath, FileDialogSeen* seen = nullptr)
{
    CString typed = webPath ? CString(webPath) : CString();
    bool bType = webPath != nullptr;
    return [=](HWND h) {
        HWND child = ChildWithControl(h, IDC_WEB_PATH);
        if (seen) {
            seen->hadWebPathField = child != nullptr;
            if (child) seen->webPath = TextOf(GetDlgItem(child, IDC_WEB_PATH));
            char buf[MAX_PATH] = {};
            SendMessageA(h, CDM_GETSPEC, sizeof buf, (LPARAM)buf);
            seen->fileName = buf;
        }
        if (child && bType) {
            HWND edit = GetDlgItem(child, IDC_WEB_PATH);
            SetFocus(edit);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            if (typed.IsEmpty()) SendMessageA(edit, WM_CHAR, VK_BACK, 1);
            for (int i = 0; i < typed.GetLength(); ++i) SendMessageA(edit, WM_CHAR, (WPARAM)(BYTE)typed[i], 1);
        }
        SendMessageA(h, CDM_SETCONTROLTEXT, IDC_FILE_NAME, (LPARAM)(const char*)path);
        CTestModalAnswer::PostCommand(h, IDOK);
    };
}

// ------------------------------------------------------------ screenshots

// With KES_SHOTS naming a folder: asks for a picture of the screen by
// writing <name>.req there, and keeps the windows painting until a watcher
// outside (scripts: import of the X display) answers with <name>.done.
inline void Screenshot(HWND h, const char* name)
{
    const char* dir = getenv("KES_SHOTS");
    if (!dir || !*dir || !h) return;
    // Once per name: sub-cases run their test case's body again.
    static std::vector<CString> taken;
    if (std::find(taken.begin(), taken.end(), CString(name)) != taken.end()) return;
    taken.push_back(name);
    // A modal dialog shows itself when its loop first runs dry; a handler
    // runs before that.
    if (!IsWindowVisible(h)) ShowWindow(h, SW_SHOW);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntil([] { return false; }, 200);
    CString base = CString(dir) + "\\" + name;
    if (FILE* f = fopen(base + ".req", "wb")) fclose(f);
    PumpUntil([&] { return GetFileAttributesA(base + ".done") != INVALID_FILE_ATTRIBUTES; }, 8000);
}

// A file that exists, in the temporary folder.
inline CString TempFile(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    CString path = CString(dir) + name;
    if (FILE* f = fopen(path, "wb")) {
        fputs("x", f);
        fclose(f);
    }
    return path;
}

} // namespace pagetest
