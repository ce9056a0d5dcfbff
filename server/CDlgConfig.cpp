// The tree editor: its window, the tree and its nodes, selection and the
// sheets, the update rules and the right-click popup. The commands are in
// CDlgConfigCommands.cpp.
#include "CDlgConfig.h"
#include "CAppletParameters.h"
#include "CAppletPropertySheet.h"
#include "CItemPropertySheet.h"
#include "CKestrova.h"
#include "DataExchange.h"
#include "MenuEditorIds.h"
#include "OleDataSource.h"
#include <vector>

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
// Windows gives the same format number to each program that registers this text, so changing it
// would cut the clipboard link to editors that use the old text.
const char kClipboardFormatName[] = "Verdale Kestrova";

// Image-list order of the node icons.
const UINT kNodeIcons[] = {IDI_NODE_ROOT,   IDI_NODE_MENU, IDI_NODE_MENU_DISABLED, IDI_NODE_BRANCH,
                           IDI_NODE_BRANCH_HIDDEN, IDI_NODE_LEAF, IDI_NODE_LEAF_HIDDEN};

// Template controls that stand for no command: the placeholder and the
// static text.
// A DIALOGEX template keeps its id -1 whole: 0xFFFF would find nothing.
HWND StaticTextOf(HWND hDlg) { return ::GetDlgItem(hDlg, -1); }

} // namespace

BEGIN_MESSAGE_MAP(CDlgConfig, CDialogHelp)
    ON_NOTIFY(TVN_SELCHANGINGA, IDC_CONFIG_TREE, OnSelChangingTree)
    ON_NOTIFY(TVN_SELCHANGINGW, IDC_CONFIG_TREE, OnSelChangingTree)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_CONFIG_TREE, OnSelChangedTree)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_CONFIG_TREE, OnSelChangedTree)
    ON_NOTIFY(NM_RCLICK, IDC_CONFIG_TREE, OnRClickTree)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND(ID_CONFIG_INSERT, OnInsert)
    ON_COMMAND(ID_CONFIG_INSERT_MENU, OnInsert)
    ON_COMMAND(ID_CONFIG_DELETE, OnDelete)
    ON_COMMAND(ID_CONFIG_MOVE_UP, OnMoveUp)
    ON_COMMAND(ID_CONFIG_MOVE_DOWN, OnMoveDown)
    ON_COMMAND(ID_CONFIG_CUT, OnCut)
    ON_COMMAND(ID_CONFIG_COPY, OnCopy)
    ON_COMMAND(ID_CONFIG_PASTE, OnPaste)
    ON_COMMAND(ID_CONFIG_VISIBLE, OnVisible)
    ON_COMMAND(IDC_PREVIEW_IN_BROWSER, OnPreviewInBrowser)
    ON_COMMAND(ID_USE_DEFAULT_BROWSER, OnUseDefaultBrowser)
    ON_COMMAND_RANGE(ID_BROWSER_FIRST, ID_BROWSER_LAST, OnBrowser)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_MOVE_DOWN, OnUpdateMove)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_MOVE_UP, OnUpdateMove)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_VISIBLE, OnUpdateVisible)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_COPY, OnUpdateCutCopy)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_CUT, OnUpdateCutCopy)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_PASTE, OnUpdatePaste)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_DELETE, OnUpdateDelete)
END_MESSAGE_MAP()

CDlgConfig::CDlgConfig(CWnd* pParentWnd) : CDialogHelp(IDD_CONFIG, pParentWnd)
{
    m_pImageList = new CImageList;
    m_nClipboardFormat = ::RegisterClipboardFormatA(kClipboardFormatName);
    // The clipboard commands need OLE on this thread; a host's COM start
    // may not have brought it.
    m_bOleReady = AfxOleInitThread();
}

CDlgConfig::~CDlgConfig()
{
    // The sheets go with the window, which must go before the members it
    // uses.
    if (m_hWnd) DestroyWindow();
    // Deleted after the window is gone: a tree control uses its image list but does not own it.
    delete m_pImageList;
    m_popupMenu.DestroyMenu();
    // Balances the constructor's call, and only if that call succeeded.
    if (m_bOleReady) AfxOleTermThread();
}

BOOL CDlgConfig::CreateChild(CWnd* pParentWnd)
{
    // Set before Create, which already runs OnInitDialog. The flag later keeps OK and Cancel from
    // closing the embedded editor.
    m_bChildForm = TRUE;
    return Create(IDD_CONFIG_CHILD, pParentWnd);
}

void CDlgConfig::DoDataExchange(CDataExchange* pDX)
{
    // Attaches the members to the controls. Both templates, the dialog's and the child form's,
    // must therefore contain all of these ids.
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREVIEW_IN_BROWSER, m_btnPreviewInBrowser);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CONFIG_TREE, m_tree);
    DDX_Control(pDX, ID_CONFIG_INSERT, m_btnInsert);
    DDX_Control(pDX, ID_CONFIG_DELETE, m_btnDelete);
    DDX_Control(pDX, ID_CONFIG_MOVE_UP, m_btnMoveUp);
    DDX_Control(pDX, ID_CONFIG_MOVE_DOWN, m_btnMoveDown);
    DDX_Control(pDX, ID_CONFIG_CUT, m_btnCut);
    DDX_Control(pDX, ID_CONFIG_COPY, m_btnCopy);
    DDX_Control(pDX, ID_CONFIG_PASTE, m_btnPaste);
}

BOOL CDlgConfig::OnInitDialog()
{
    // The base call comes first because it runs the data exchange; before that the button and tree
    // members have no window.
    CDialogHelp::OnInitDialog();
    m_popupMenu.LoadMenu(IDR_CONFIG_POPUP);

    m_btnCut.SetBitmap(IDB_CONFIG_CUT, kMagenta);
    m_btnCopy.SetBitmap(IDB_CONFIG_COPY, kMagenta);
    m_btnPaste.SetBitmap(IDB_CONFIG_PASTE, kMagenta);
    m_btnInsert.SetBitmap(IDB_CONFIG_INSERT, kMagenta);
    m_btnDelete.SetBitmap(IDB_CONFIG_DELETE, kMagenta);
    m_btnMoveUp.SetBitmap(IDB_CONFIG_MOVE_UP, kMagenta);
    m_btnMoveDown.SetBitmap(IDB_CONFIG_MOVE_DOWN, kMagenta);
    m_btnOK.SetIcon(IDI_CONFIG_OK, 0, 32, 32);
    m_btnCancel.SetIcon(IDI_CONFIG_CANCEL, 0, 32, 32);
    m_btnPreviewInBrowser.SetIcon(IDI_PREVIEW_IN_BROWSER, 0, 32, 32);
    m_btnOK.SetFlat(FALSE);
    m_btnCancel.SetFlat(FALSE);
    m_btnPreviewInBrowser.SetFlat(FALSE);

    m_pImageList->Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 2);
    // An icon's position in the list is the image number of a node, and GetNodeKind reads the
    // node's kind back from it. A changed order here needs the same change in the image constants.
    // The list keeps a copy, so the loaded icon is destroyed at once.
    for (UINT nIcon : kNodeIcons) {
        HICON hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIcon), IMAGE_ICON, 16, 16, 0);
        m_pImageList->Add(hIcon);
        if (hIcon) ::DestroyIcon(hIcon);
    }
    m_tree.SetImageList(m_pImageList, TVSIL_NORMAL);

    // Drawing waits until the whole tree stands.
    m_tree.SetRedraw(FALSE);
    m_tree.DeleteAllItems();
    CAppletParameters& doc = m_pOwner->m_document;
    // A node's data pointer has a different type at each level: the document at the root, a
    // CKestrovaBody for a menu, a CKestrovaItem below. Check the node's kind before casting.
    HTREEITEM hRoot = InsertNode(m_tree, TVI_ROOT, TVI_LAST, doc.m_strName, imageRoot, &doc);
    for (int i = 0; i < doc.GetTopMenuCount(); ++i) {
        CKestrovaBody* pMenu = doc.GetTopMenu(i);
        HTREEITEM hMenu =
            InsertNode(m_tree, hRoot, TVI_LAST, pMenu->m_strName, pMenu->m_bEnabled ? imageMenu : imageMenuDisabled, pMenu);
        InsertMenuItems(m_tree, hMenu, pMenu, TVI_LAST);
    }
    m_tree.SetRedraw(TRUE);

    // The sheets; one that cannot be made leaves the editor without it.
    BOOL bDeleted = FALSE;
    // The sheet deletes itself when its window goes, so after a failed Create the object may or
    // may not still exist. The flag tells which, and only a surviving object is deleted here.
    m_pAppletSheet = new CAppletPropertySheet(this, m_pOwner);
    m_pAppletSheet->m_pDeletedFlag = &bDeleted;
    BOOL bMade = m_pAppletSheet->Create(this, WS_CHILD | WS_VISIBLE, 0);
    // The flag is a local variable; a sheet that lives on must forget its address, or it would
    // write there when it is destroyed later.
    if (!bDeleted) m_pAppletSheet->m_pDeletedFlag = nullptr;
    if (!bMade) {
        if (!bDeleted) delete m_pAppletSheet;
        m_pAppletSheet = nullptr;
        return TRUE;
    }
    // Reset, because the second sheet uses the same flag.
    bDeleted = FALSE;
    m_pItemSheet = new CItemPropertySheet(this, m_pOwner);
    m_pItemSheet->m_pDeletedFlag = &bDeleted;
    bMade = m_pItemSheet->Create(this, WS_CHILD | WS_VISIBLE, 0);
    if (!bDeleted) m_pItemSheet->m_pDeletedFlag = nullptr;
    if (!bMade) {
        if (!bDeleted) delete m_pItemSheet;
        m_pItemSheet = nullptr;
        return TRUE;
    }
    // Tab goes on from the editor's controls into the pages.
    for (CPlinketPropertySheet* pSheet : {(CPlinketPropertySheet*)m_pAppletSheet, (CPlinketPropertySheet*)m_pItemSheet}) {
        // With this style the dialog's Tab handling steps into the sheet's child windows instead
        // of treating the sheet as one control.
        pSheet->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        pSheet->ModifyStyle(0, WS_TABSTOP);
    }
    m_pItemSheet->ShowWindow(SW_HIDE);
    PlaceSheet(m_pAppletSheet);

    // Selecting the root sends the selection notification at once, which shows the applet sheet
    // and loads its page. The sheets must exist by then.
    m_tree.SelectItem(hRoot);
    m_tree.Expand(hRoot, TVE_EXPAND);
    return TRUE;
}

// ------------------------------------------------------------------ nodes

HTREEITEM CDlgConfig::InsertNode(CTreeCtrl& tree, HTREEITEM hParent, HTREEITEM hInsertAfter, const char* text,
                                 int nImage, void* pData)
{
    // The same image serves as normal and selected icon, so a node looks alike in both states and
    // its kind can be read from either.
    return tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text, nImage, nImage, 0, 0,
                           (LPARAM)pData, hParent, hInsertAfter);
}

// Also changes what GetNodeKind reports, as the kind is taken from the image.
void CDlgConfig::SetNodeImage(HTREEITEM hNode, int nImage) { m_tree.SetItemImage(hNode, nImage, nImage); }

void CDlgConfig::DeleteNode(HTREEITEM hNode)
{
    // A node whose children are all leaves goes in one call; below any
    // other, its first child with children of its own goes first. hFrom is
    // where the search for such a child goes on: the siblings before it are
    // leaves.
    HTREEITEM h = hNode;
    HTREEITEM hFrom = h ? m_tree.GetChildItem(h) : nullptr;
    while (h) {
        HTREEITEM hBranch = hFrom;
        while (hBranch && !m_tree.GetChildItem(hBranch)) hBranch = m_tree.GetNextSiblingItem(hBranch);
        if (hBranch) {
            h = hBranch;
            hFrom = m_tree.GetChildItem(h);
            continue;
        }
        HTREEITEM hUp = h == hNode ? nullptr : m_tree.GetParentItem(h);
        hFrom = hUp ? m_tree.GetNextSiblingItem(h) : nullptr;
        m_tree.DeleteItem(h);
        h = hUp;
    }
}

// Sub-entries decide between branch and leaf, m_bVisible between the normal and the hidden icon: a
// hidden item with an empty sub-menu gets imageLeafHidden. The result has to be applied again when
// either changes.
int CDlgConfig::ItemImage(const CKestrovaItem* pItem)
{
    if (pItem->m_pSubMenu->GetItemCount(TRUE) > 0) return pItem->m_bVisible ? imageBranch : imageBranchHidden;
    return pItem->m_bVisible ? imageLeaf : imageLeafHidden;
}

// Works from the icon alone, not from the data pointer. A null node, or one the tree cannot read,
// gives kindNone.
int CDlgConfig::GetNodeKind(HTREEITEM hNode) const
{
    if (!hNode) return kindNone;
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_HANDLE;
    item.hItem = hNode;
    if (!m_tree.GetItem(&item)) return kindNone;
    switch (item.iImage) {
    case imageRoot:
        return kindRoot;
    case imageMenu:
    case imageMenuDisabled:
        return kindMenu;
    case imageBranch:
    case imageBranchHidden:
        return kindBranch;
    case imageLeaf:
    case imageLeafHidden:
        return kindLeaf;
    default:
        return kindNone;
    }
}

// Counts the ancestors: the root has depth 0, a top-level menu 1, its items 2, their sub-items 3.
int CDlgConfig::GetNodeDepth(HTREEITEM hNode) const
{
    int nDepth = 0;
    for (HTREEITEM h = m_tree.GetParentItem(hNode); h; h = m_tree.GetParentItem(h)) ++nDepth;
    return nDepth;
}

// True for kindNone as well, so a null node would pass; callers test the handle first.
BOOL CDlgConfig::IsItemNode(HTREEITEM hNode) const
{
    int nKind = GetNodeKind(hNode);
    return nKind != kindRoot && nKind != kindMenu;
}

void CDlgConfig::InsertMenuItems(CTreeCtrl& tree, HTREEITEM hParent, CKestrovaBody* pMenu, HTREEITEM hInsertAfter)
{
    if (!pMenu || pMenu->GetItemCount(TRUE) == 0) return;
    // Depth first with a stack of our own: menus nest to any depth.
    struct Frame {
        CKestrovaBody* pMenu;
        HTREEITEM hParent;
        HTREEITEM hInsertAfter;
        int nNext;
    };
    std::vector<Frame> stack{{pMenu, hParent, hInsertAfter, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.nNext >= top.pMenu->m_items.GetSize()) {
            stack.pop_back();
            continue;
        }
        CKestrovaItem* pItem = top.pMenu->m_items[top.nNext++];
        HTREEITEM hNode = InsertNode(tree, top.hParent, top.hInsertAfter, pItem->m_strLabel, ItemImage(pItem), pItem);
        if (!pItem->m_pSubMenu->m_items.IsEmpty()) stack.push_back({pItem->m_pSubMenu, hNode, TVI_LAST, 0});
    }
}

// Adds one item with its whole subtree. hInsertAfter places the item itself; its descendants are
// appended in menu order.
HTREEITEM CDlgConfig::InsertItemNode(CTreeCtrl& tree, HTREEITEM hParent, CKestrovaItem* pItem, HTREEITEM hInsertAfter)
{
    if (!pItem) return nullptr;
    HTREEITEM hNode = InsertNode(tree, hParent, hInsertAfter, pItem->m_strLabel, ItemImage(pItem), pItem);
    InsertMenuItems(tree, hNode, pItem->m_pSubMenu, TVI_LAST);
    return hNode;
}

// Finds the menu that holds the node's item: the parent's own menu below a menu node, the parent
// item's sub-menu below an item. A leaf counts as a parent too, because it has a sub-menu object
// even before its icon turns into a branch. The root and the top-level menus give null.
CKestrovaBody* CDlgConfig::MenuOfItemNode(HTREEITEM hNode) const
{
    HTREEITEM hParent = m_tree.GetParentItem(hNode);
    if (!hParent) return nullptr;
    int nKind = GetNodeKind(hParent);
    if (nKind == kindMenu) return (CKestrovaBody*)m_tree.GetItemData(hParent);
    if (nKind == kindBranch || nKind == kindLeaf) return ((CKestrovaItem*)m_tree.GetItemData(hParent))->m_pSubMenu;
    return nullptr;
}

void CDlgConfig::SetSelectedNodeText(const char* text)
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    if (hNode && IsItemNode(hNode)) m_tree.SetItemText(hNode, text);
}

// -------------------------------------------------------- selection, sheets

CPlinketPropertySheet* CDlgConfig::SheetOfKind(int nKind) const
{
    // The result is also null when the sheet could not be made, so callers test it.
    if (nKind == kindRoot) return m_pAppletSheet;
    if (nKind == kindBranch || nKind == kindLeaf) return m_pItemSheet;
    return nullptr;
}

// Writes the front page's edits back for this node. Nothing happens for a menu node, which has no
// sheet.
void CDlgConfig::SaveSheetOfNode(HTREEITEM hNode)
{
    if (!hNode) return;
    CPlinketPropertySheet* pSheet = SheetOfKind(GetNodeKind(hNode));
    if (pSheet && pSheet->m_hWnd) pSheet->SaveActivePage();
}

void CDlgConfig::PlaceSheet(CPlinketPropertySheet* pSheet)
{
    if (!pSheet || !pSheet->m_hWnd) return;
    CWnd* pPlaceholder = GetDlgItem(IDC_SHEET_PLACEHOLDER);
    if (!pPlaceholder) return;
    CRect rc;
    // The placeholder's rectangle comes in screen coordinates, while a child window is placed in
    // its parent's client coordinates. Only the corner is used; the sheet keeps its own size.
    pPlaceholder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pSheet->SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CDlgConfig::ShowSheets(BOOL bApplet, BOOL bItem)
{
    if (m_pItemSheet && m_pItemSheet->m_hWnd) m_pItemSheet->ShowWindow(bItem ? SW_SHOW : SW_HIDE);
    if (m_pAppletSheet && m_pAppletSheet->m_hWnd) m_pAppletSheet->ShowWindow(bApplet ? SW_SHOW : SW_HIDE);
    // The text shows where no sheet covers it; the sheets come after it in
    // the tab order, so it would draw over them.
    HWND hText = StaticTextOf(m_hWnd);
    if (hText) ::ShowWindow(hText, (bApplet && m_pAppletSheet) || (bItem && m_pItemSheet) ? SW_HIDE : SW_SHOW);
}

void CDlgConfig::OnSelChangingTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTREEVIEWA* pNM = (NMTREEVIEWA*)pNMHDR;
    if (!m_bClosing) SaveSheetOfNode(pNM->itemOld.hItem);
    *pResult = 0;
}

void CDlgConfig::OnSelChangedTree(NMHDR*, LRESULT* pResult)
{
    if (!m_bClosing) ShowPropertiesForSelection();
    *pResult = 0;
}

void CDlgConfig::OnDestroy()
{
    // The nodes go before the tree control, which would delete them by
    // recursion.
    m_bClosing = TRUE;
    if (m_tree.m_hWnd) {
        m_tree.SetRedraw(FALSE);
        DeleteNode(m_tree.GetRootItem());
    }
    CDialogHelp::OnDestroy();
}

void CDlgConfig::ShowPropertiesForSelection()
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    switch (GetNodeKind(hNode)) {
    case kindRoot:
        ShowSheets(TRUE, FALSE);
        ActivateSheet(m_pAppletSheet, nullptr);
        break;
    case kindMenu:
        ShowSheets(FALSE, FALSE);
        break;
    case kindBranch:
    case kindLeaf:
        // Without item pages the sheets stay as they are and the owner's current item is not
        // changed.
        if (m_pOwner->m_bItemPages) {
            ShowSheets(FALSE, TRUE);
            ActivateSheet(m_pItemSheet, (CKestrovaItem*)m_tree.GetItemData(hNode));
        }
        break;
    default:
        m_pOwner->m_pCurrentMenu = nullptr;
        m_pOwner->m_pCurrentItem = nullptr;
        break;
    }
}

void CDlgConfig::ActivateSheet(CPlinketPropertySheet* pSheet, CKestrovaItem* pItem)
{
    if (!pSheet || !pSheet->m_hWnd) return;
    PlaceSheet(pSheet);
    // The order counts: GetParentMenuOfSelection returns null while there is no current item, and
    // the page reads the owner's pointers when it loads. For the root both become null.
    m_pOwner->m_pCurrentItem = pItem;
    m_pOwner->m_pCurrentMenu = GetParentMenuOfSelection(m_pOwner);
    // The page in front stays in front and loads the new node's values.
    CPropertyPage* pPage = pSheet->GetActivePage();
    if (pPage) pPage->OnSetActive();
}

CKestrovaBody* CDlgConfig::GetParentMenuOfSelection(CKestrova* pOwner) const
{
    if (!pOwner->m_pCurrentItem) return nullptr;
    HTREEITEM hNode = m_tree.GetSelectedItem();
    return hNode ? MenuOfItemNode(hNode) : nullptr;
}

// ------------------------------------------------------------- OK, Cancel

void CDlgConfig::OnOK()
{
    // Saves the front page's edits first, as no selection change has done it yet. The embedded
    // editor does this much and stays open.
    SaveSheetOfNode(m_tree.GetSelectedItem());
    // The embedded editor lives until its host ends it.
    if (m_bChildForm) return;
    CDialogHelp::OnOK();
}

void CDlgConfig::OnCancel()
{
    // Escape reaches this as well, and the embedded editor must not vanish from its host because
    // of it.
    if (m_bChildForm) return;
    CDialogHelp::OnCancel();
}

void CDlgConfig::CommitFrontPage()
{
    HTREEITEM hNode = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
    CPlinketPropertySheet* pSheet = hNode ? SheetOfKind(GetNodeKind(hNode)) : nullptr;
    if (pSheet && pSheet->m_hWnd) pSheet->CommitActivePage();
}

BOOL CDlgConfig::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A click, a menu or an accelerator (the toolbar's buttons may never
    // take the focus from the field being typed in); Cancel keeps nothing.
    UINT nCode = HIWORD(wParam);
    if ((lParam == 0 || nCode == BN_CLICKED) && LOWORD(wParam) != IDCANCEL) CommitFrontPage();
    return CDialogHelp::OnCommand(wParam, lParam);
}

CString CDlgConfig::MakePreviewFile()
{
    // Brings edits still waiting in the front page into the document, so that the preview shows
    // them.
    SaveSheetOfNode(m_tree.GetSelectedItem());
    return m_pOwner->PreparePreviewFile();
}

// ------------------------------------------------------------ update rules

void CDlgConfig::UpdateCmdUI()
{
    // TRUE disables controls whose command has no handler. Insert has no update rule, but its
    // command handler keeps it enabled.
    if (m_hWnd) UpdateDialogControls(this, TRUE);
}

LRESULT CDlgConfig::OnKickIdle(WPARAM, LPARAM)
{
    // Goes through the owner instead of calling this dialog's own update directly. The nonzero
    // answer asks the modal loop for further idle calls while no message is waiting.
    m_pOwner->UpdateCmdUI();
    return TRUE;
}

void CDlgConfig::OnUpdateCutCopy(CCmdUI* pCmdUI)
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    pCmdUI->Enable(hNode && IsItemNode(hNode));
}

void CDlgConfig::OnUpdatePaste(CCmdUI* pCmdUI)
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    // Menus and items can take a paste, the root cannot, and the clipboard must hold this editor's
    // own format.
    pCmdUI->Enable(hNode && GetNodeKind(hNode) != kindRoot &&
                   AfxIsClipboardFormatAvailable((CLIPFORMAT)m_nClipboardFormat));
}

void CDlgConfig::OnUpdateMove(CCmdUI* pCmdUI)
{
    int nKind = GetNodeKind(m_tree.GetSelectedItem());
    pCmdUI->Enable(nKind == kindMenu || nKind == kindBranch || nKind == kindLeaf);
}

void CDlgConfig::OnUpdateVisible(CCmdUI* pCmdUI)
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    int nKind = GetNodeKind(hNode);
    // The check mark stands for m_bEnabled on a menu and for m_bVisible on an item; the two node
    // types keep the state in different classes.
    if (nKind == kindMenu) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(((CKestrovaBody*)m_tree.GetItemData(hNode))->m_bEnabled ? 1 : 0);
    } else if (nKind == kindBranch || nKind == kindLeaf) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(((CKestrovaItem*)m_tree.GetItemData(hNode))->m_bVisible ? 1 : 0);
    } else {
        pCmdUI->Enable(FALSE);
    }
}

void CDlgConfig::OnUpdateDelete(CCmdUI*)
{
    // Always enabled; on the root the command answers with a message.
}

// ---------------------------------------------------------- right-click

void CDlgConfig::OnRClickTree(NMHDR*, LRESULT* pResult)
{
    *pResult = 1;
    // The result 1 tells the tree that the click is dealt with, so its default handling does not
    // follow.
    CPoint pt;
    ::GetCursorPos(&pt);
    CPoint ptTree = pt;
    m_tree.ScreenToClient(&ptTree);
    HTREEITEM hNode = m_tree.HitTest(ptTree);
    // The node under the mouse is selected first, because the update rules and the commands work
    // on the selection. A click on empty space keeps the present selection, and without one no
    // popup appears.
    if (hNode)
        m_tree.SelectItem(hNode);
    else if (!m_tree.GetSelectedItem())
        return;

    // Items without a rule keep the resource's state.
    for (int nSub = 0; nSub < m_popupMenu.GetMenuItemCount(); ++nSub) {
        // A dialog does not update its popup menus by itself as a frame window does, so the rules
        // are run by hand before the menu opens.
        CMenu* pSub = m_popupMenu.GetSubMenu(nSub);
        if (!pSub) continue;
        CCmdUI state;
        state.m_pMenu = pSub;
        state.m_nIndexMax = (UINT)pSub->GetMenuItemCount();
        for (UINT i = 0; i < state.m_nIndexMax; ++i) {
            UINT nID = pSub->GetMenuItemID((int)i);
            // 0 marks a separator and -1 an entry that opens a sub-menu; neither has a command to
            // update.
            if (nID == 0 || nID == (UINT)-1) continue;
            state.m_nIndex = i;
            state.m_nID = nID;
            // FALSE leaves entries without a handler alone instead of greying them.
            state.DoUpdate(this, FALSE);
        }
    }
    // The loaded resource is a menu bar, which cannot be tracked itself; its first drop-down is
    // the popup.
    CMenu* pPopup = m_popupMenu.GetSubMenu(0);
    if (!pPopup) return;
    ::GetCursorPos(&pt);
    // The chosen command arrives at this dialog as an ordinary WM_COMMAND and takes the same path
    // as the buttons.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

// ------------------------------------------------------------------ helpers

void CDlgConfig::SetModified() { m_pOwner->SetModified(TRUE); }
