// The tree editor's commands: each acts on the selected node and keeps the
// tree and the document in step; what a command adds goes first in its
// list, in the document and in the tree alike.
#include "CDlgConfig.h"
#include "Archive.h"
#include "CAppletParameters.h"
#include "CBrowserList.h"
#include "CKestrova.h"
#include "CoreStringTable.h"
#include "CoreStrings.h"
#include "Exception.h"
#include "MenuEditorIds.h"
#include "OleDataSource.h"
#include "WinInternal.h"
#include <cstring>
#include <memory>
#include <shellapi.h>

namespace {

// Clipboard blocks are sized in multiples of this many bytes.
const UINT kBlockGrowth = 4096;

} // namespace

// Its new sub-menu takes the looks of the first menu already at that level,
// else of the menu that holds the leaf.
void CDlgConfig::StyleNewSubMenu(HTREEITEM hLeaf, CKestrovaItem* pLeafItem)
{
    CAppletParameters& doc = m_pOwner->m_document;
    const CKestrovaBody* pSource = doc.FindMenuAtDepth(GetNodeDepth(hLeaf) - 1);
    // Searched only when no menu was found at that depth; the loop ends at the first top menu that
    // yields a parent menu for the item.
    for (int i = 0; !pSource && i < doc.GetTopMenuCount(); ++i)
        pSource = doc.FindParentMenu(doc.GetTopMenu(i), pLeafItem);
    // With no source found, the sub-menu keeps the settings it already has.
    if (pSource) pLeafItem->m_pSubMenu->CopySettings(pSource);
}

// ------------------------------------------------------------------ Insert

void CDlgConfig::OnInsert()
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    if (!hNode) return;
    // The kind decides how the node's item data may be cast: to CKestrovaBody for a menu, to
    // CKestrovaItem for a branch or a leaf. A new case must keep to that pairing.
    switch (GetNodeKind(hNode)) {
    case kindRoot: {
        CKestrovaBody* pMenu = m_pOwner->m_document.AddNewTopMenu();
        InsertNode(m_tree, hNode, TVI_FIRST, pMenu->m_strName, imageMenu, pMenu);
        break;
    }
    case kindMenu: {
        // The document makes the item first, because the node shows its label and keeps its
        // pointer as item data.
        CKestrovaItem* pItem = ((CKestrovaBody*)m_tree.GetItemData(hNode))->InsertNewItem();
        InsertNode(m_tree, hNode, TVI_FIRST, pItem->m_strLabel, imageLeaf, pItem);
        break;
    }
    case kindBranch: {
        CKestrovaItem* pItem = ((CKestrovaItem*)m_tree.GetItemData(hNode))->m_pSubMenu->InsertNewItem();
        InsertNode(m_tree, hNode, TVI_FIRST, pItem->m_strLabel, imageLeaf, pItem);
        break;
    }
    case kindLeaf: {
        CKestrovaItem* pLeaf = (CKestrovaItem*)m_tree.GetItemData(hNode);
        // A leaf already has an m_pSubMenu object, so it is styled and filled here, not created.
        StyleNewSubMenu(hNode, pLeaf);
        CKestrovaItem* pItem = pLeaf->m_pSubMenu->InsertNewItem();
        SetNodeImage(hNode, pLeaf->m_bVisible ? imageBranch : imageBranchHidden);
        InsertNode(m_tree, hNode, TVI_FIRST, pItem->m_strLabel, imageLeaf, pItem);
        break;
    }
    default:
        return;
    }
    // The new node went in with TVI_FIRST, so the first child is the one just added.
    m_tree.SelectItem(m_tree.GetChildItem(hNode));
    m_tree.Expand(hNode, TVE_EXPAND);
    SetModified();
}

// ------------------------------------------------------------------ Delete

void CDlgConfig::OnDelete()
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    if (!hNode) return;
    // Read while the node still exists; the parent is selected once the node is gone.
    HTREEITEM hParent = m_tree.GetParentItem(hNode);
    switch (GetNodeKind(hNode)) {
    case kindRoot:
        MessageBox("Can't delete root!", nullptr, MB_OK | MB_ICONSTOP);
        return;
    case kindMenu:
        // Asked before the first change, so Cancel leaves document and tree as they were.
        if (MessageBox("Are you sure to delete this top-level Kestrova?", nullptr, MB_OKCANCEL) != IDOK) return;
        m_pOwner->m_document.DeleteTopMenu((CKestrovaBody*)m_tree.GetItemData(hNode));
        break;
    case kindBranch:
    case kindLeaf: {
        const char* prompt = GetNodeKind(hNode) == kindBranch ? "Are you sure to delete this item and it's sub menu?"
                                                               : "Are you sure to delete this item?";
        if (MessageBox(prompt, nullptr, MB_OKCANCEL) != IDOK) return;
        CKestrovaItem* pItem = (CKestrovaItem*)m_tree.GetItemData(hNode);
        // The sub-menu is emptied while the item that leads to it still exists.
        pItem->m_pSubMenu->DeleteAllItems();
        CKestrovaBody* pMenu = MenuOfItemNode(hNode);
        if (pMenu) pMenu->DeleteItem(pItem);
        // A branch that lost its last item turns back into a leaf: with one item before,
        // GetItemCount(TRUE) is now 0 and the parent gets a leaf picture. The kindMenu test guards
        // the cast, since a top menu's node holds a CKestrovaBody.
        if (pMenu && GetNodeKind(hParent) != kindMenu && pMenu->GetItemCount(TRUE) == 0)
            SetNodeImage(hParent, ((CKestrovaItem*)m_tree.GetItemData(hParent))->m_bVisible ? imageLeaf
                                                                                           : imageLeafHidden);
        break;
    }
    default:
        return;
    }
    // Cleared first: the page of the node being left then finds nothing to
    // store into.
    m_pOwner->m_pCurrentMenu = nullptr;
    m_pOwner->m_pCurrentItem = nullptr;
    DeleteNode(hNode);
    m_tree.SelectItem(hParent);
    SetModified();
}

// --------------------------------------------------------------- Move Up/Down

void CDlgConfig::OnMoveUp()
{
    MoveSelectedNode(TRUE);
}

void CDlgConfig::OnMoveDown()
{
    MoveSelectedNode(FALSE);
}

// Moves the object in the document first, then builds a second node for it at the new place and
// deletes the old one. If the document refuses the move, the tree is not touched.
void CDlgConfig::MoveSelectedNode(BOOL bUp)
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    if (!hNode) return;
    HTREEITEM hParent = m_tree.GetParentItem(hNode);
    // The moved node is inserted again after the sibling it is to follow.
    HTREEITEM hAfter = nullptr;
    if (bUp) {
        HTREEITEM hPrev = m_tree.GetPrevSiblingItem(hNode);
        // Going up one place means following the sibling two above. With A, B, C and C selected,
        // hPrevPrev is A, so C goes in after A. With B selected there is no hPrevPrev and
        // TVI_FIRST puts it on top. A first node also gets TVI_FIRST; only a false result from the
        // document's move stops it.
        HTREEITEM hPrevPrev = hPrev ? m_tree.GetPrevSiblingItem(hPrev) : nullptr;
        hAfter = hPrevPrev ? hPrevPrev : TVI_FIRST;
    } else {
        // Going down means following the next sibling: with A, B, C and A selected, A goes in
        // after B. The last node has no next sibling and stays.
        hAfter = m_tree.GetNextSiblingItem(hNode);
        if (!hAfter) return;
    }
    HTREEITEM hNew = nullptr;
    switch (GetNodeKind(hNode)) {
    case kindMenu: {
        CKestrovaBody* pMenu = (CKestrovaBody*)m_tree.GetItemData(hNode);
        CAppletParameters& doc = m_pOwner->m_document;
        if (!(bUp ? doc.MoveTopMenuUp(pMenu) : doc.MoveTopMenuDown(pMenu))) return;
        hNew = InsertNode(m_tree, hParent, hAfter, pMenu->m_strName, pMenu->m_bEnabled ? imageMenu : imageMenuDisabled,
                          pMenu);
        // InsertNode made the menu's own node; its items are added beneath it, each at the end, to
        // keep their order.
        InsertMenuItems(m_tree, hNew, pMenu, TVI_LAST);
        break;
    }
    case kindBranch:
    case kindLeaf: {
        CKestrovaItem* pItem = (CKestrovaItem*)m_tree.GetItemData(hNode);
        CKestrovaBody* pMenu = MenuOfItemNode(hNode);
        if (!pMenu || !(bUp ? pMenu->MoveItemUp(pItem) : pMenu->MoveItemDown(pItem))) return;
        hNew = InsertItemNode(m_tree, hParent, pItem, hAfter);
        break;
    }
    default:
        return;
    }
    // Selected before the old node goes, because a tree view that loses its selected node picks
    // another by itself. Until then both nodes hold the same pointer.
    m_tree.SelectItem(hNew);
    DeleteNode(hNode);
    SetModified();
}

// ------------------------------------------------------- Cut, Copy, Paste

BOOL CDlgConfig::CopySelectedItem()
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    if (!hNode || !IsItemNode(hNode)) return FALSE;
    CKestrovaItem* pItem = (CKestrovaItem*)m_tree.GetItemData(hNode);
    // Declared outside the try so that the handlers can free a block already allocated.
    HGLOBAL hBlock = nullptr;
    try {
        CMemFile file;
        {
            // The inner scope ends the archive before the bytes are read; Flush moves what it
            // still buffers into the file.
            CArchive ar(&file, CArchive::store);
            pItem->Serialize(ar);
            ar.Flush();
        }
        const std::vector<BYTE>& bytes = file.Data();
        // The block grows in whole steps, zero-filled past the item.
        SIZE_T cbBlock = ((bytes.size() + kBlockGrowth - 1) / kBlockGrowth) * kBlockGrowth;
        // Rounding up gives 4096 for 1 to 4096 bytes and 8192 for 4097; only an empty file gives
        // 0, which is raised to one step.
        if (cbBlock == 0) cbBlock = kBlockGrowth;
        hBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, cbBlock);
        void* p = hBlock ? ::GlobalLock(hBlock) : nullptr;
        if (!p) {
            if (hBlock) ::GlobalFree(hBlock);
            return FALSE;
        }
        if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
        ::GlobalUnlock(hBlock);
    } catch (CException* e) {
        e->Delete();
        if (hBlock) ::GlobalFree(hBlock);
        return FALSE;
    } catch (const std::bad_alloc&) {
        if (hBlock) ::GlobalFree(hBlock);
        return FALSE;
    }
    COleDataSource source;
    source.CacheGlobalData((CLIPFORMAT)m_nClipboardFormat, hBlock);
    return source.SetClipboard();
}

void CDlgConfig::OnCopy() { CopySelectedItem(); }

void CDlgConfig::OnCut()
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    if (!hNode || !IsItemNode(hNode)) return;
    // Nothing goes unless the clipboard holds it.
    if (!CopySelectedItem()) return;
    CKestrovaItem* pItem = (CKestrovaItem*)m_tree.GetItemData(hNode);
    // The parent is selected first, so the node is no longer the selected one when it is removed.
    m_tree.SelectItem(m_tree.GetParentItem(hNode));
    RemoveItemNode(hNode);
    // The item has been handed to DeleteItem by now, so its address is compared but not followed.
    if (m_pOwner->m_pCurrentItem == pItem) {
        m_pOwner->m_pCurrentMenu = nullptr;
        m_pOwner->m_pCurrentItem = nullptr;
    }
    SetModified();
}

// Takes the item out of its menu, then the node out of the tree. Parent, item and menu are all
// found through the node, so DeleteNode has to come last.
void CDlgConfig::RemoveItemNode(HTREEITEM hNode)
{
    HTREEITEM hParent = m_tree.GetParentItem(hNode);
    CKestrovaItem* pItem = (CKestrovaItem*)m_tree.GetItemData(hNode);
    CKestrovaBody* pMenu = MenuOfItemNode(hNode);
    if (pMenu) pMenu->DeleteItem(pItem);
    if (pMenu && GetNodeKind(hParent) != kindMenu && pMenu->GetItemCount(TRUE) == 0)
        SetNodeImage(hParent,
                     ((CKestrovaItem*)m_tree.GetItemData(hParent))->m_bVisible ? imageLeaf : imageLeafHidden);
    DeleteNode(hNode);
}

void CDlgConfig::OnPaste()
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    if (!hNode) return;
    HGLOBAL hBlock = AfxGetClipboardGlobalData((CLIPFORMAT)m_nClipboardFormat);
    if (!hBlock) return;
    // A temporary to read into. PasteItem adds a copy of it to the document, and this one is
    // destroyed on return.
    std::unique_ptr<CKestrovaItem> pItem(new CKestrovaItem("item"));
    BOOL bRead = FALSE;
    const void* p = ::GlobalLock(hBlock);
    if (p) {
        try {
            // The file spans the whole block, zero fill included, so Serialize must know by itself
            // where the item ends.
            CMemFile file(p, (UINT)::GlobalSize(hBlock));
            CArchive ar(&file, CArchive::load);
            pItem->Serialize(ar);
            // Set only after the whole item was read; an exception skips it, and a half-read item
            // is not pasted.
            bRead = TRUE;
        } catch (CException* e) {
            AfxReportException(e);
        } catch (const std::bad_alloc&) {
            AfxReportStdException("Out of memory.");
        }
        ::GlobalUnlock(hBlock);
    }
    ::GlobalFree(hBlock);
    if (bRead) PasteItem(hNode, pItem.get());
}

void CDlgConfig::PasteItem(HTREEITEM hNode, CKestrovaItem* pItem)
{
    int nKind = GetNodeKind(hNode);
    CKestrovaItem* pCopy = nullptr;
    switch (nKind) {
    case kindMenu:
        pCopy = ((CKestrovaBody*)m_tree.GetItemData(hNode))->AddItemCopy(pItem);
        // The returned pointer is the document's own copy; that one, not pItem, goes into the
        // tree.
        break;
    case kindBranch:
        pCopy = ((CKestrovaItem*)m_tree.GetItemData(hNode))->m_pSubMenu->AddItemCopy(pItem);
        break;
    case kindLeaf: {
        CKestrovaItem* pLeaf = (CKestrovaItem*)m_tree.GetItemData(hNode);
        StyleNewSubMenu(hNode, pLeaf);
        pCopy = pLeaf->m_pSubMenu->AddItemCopy(pItem);
        SetNodeImage(hNode, pLeaf->m_bVisible ? imageBranch : imageBranchHidden);
        break;
    }
    default:
        break;
    }
    // Nothing added, nothing changed.
    if (!pCopy) return;
    // Drawing is held back because a pasted item can bring a whole sub-menu of nodes with it.
    m_tree.SetRedraw(FALSE);
    InsertItemNode(m_tree, hNode, pCopy, TVI_FIRST);
    m_tree.SetRedraw(TRUE);
    m_tree.Expand(hNode, TVE_EXPAND);
    m_tree.SelectItem(m_tree.GetChildItem(hNode));
    SetModified();
}

// ------------------------------------------------------------------ Visible

void CDlgConfig::OnVisible()
{
    HTREEITEM hNode = m_tree.GetSelectedItem();
    switch (GetNodeKind(hNode)) {
    case kindMenu: {
        CKestrovaBody* pMenu = (CKestrovaBody*)m_tree.GetItemData(hNode);
        pMenu->m_bEnabled = !pMenu->m_bEnabled;
        SetNodeImage(hNode, pMenu->m_bEnabled ? imageMenu : imageMenuDisabled);
        break;
    }
    case kindBranch:
    case kindLeaf: {
        CKestrovaItem* pItem = (CKestrovaItem*)m_tree.GetItemData(hNode);
        pItem->m_bVisible = !pItem->m_bVisible;
        // Branch and leaf share this case, so the picture is worked out from the item.
        SetNodeImage(hNode, ItemImage(pItem));
        break;
    }
    default:
        return;
    }
    SetModified();
}

// ------------------------------------------------------- Preview in Browser

void CDlgConfig::OnPreviewInBrowser()
{
    CBrowserList browsers;
    CMenu menu;
    if (!menu.LoadMenu(IDR_BROWSER_POPUP)) return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup) return;
    const int nDetected = browsers.GetCount();
    UINT nID = ID_BROWSER_FIRST;
    // Detected browser i gets the command ID_BROWSER_FIRST + i, as long as it fits below
    // ID_BROWSER_LAST.
    for (int i = 0; i < nDetected && nID <= ID_BROWSER_LAST; ++i, ++nID)
        pPopup->AppendMenu(MF_STRING | MF_ENABLED, nID, browsers.GetName(i));
    const int nUser = browsers.GetUserCount();
    // Both 0 and -1 mean no user entries; without this test a separator would end the menu with
    // nothing after it.
    if (nUser != 0 && nUser != -1) {
        pPopup->AppendMenu(MF_SEPARATOR);
        // One number is left out for the separator. With 3 detected browsers these use offsets 0
        // to 2, offset 3 stays free and the first user entry gets 4. OnBrowser undoes the same
        // sum, so the two must change together.
        nID = ID_BROWSER_FIRST + nDetected + 1;
        for (int j = 0; j < nUser && nID <= ID_BROWSER_LAST; ++j, ++nID)
            pPopup->AppendMenu(MF_STRING | MF_ENABLED, nID, browsers.GetUserName(j));
    }
    CRect rcButton;
    m_btnPreviewInBrowser.GetWindowRect(&rcButton);
    TPMPARAMS params = {};
    params.cbSize = sizeof params;
    // Keeps the menu off the button when there is no room below it.
    params.rcExclude = rcButton;
    ::TrackPopupMenuEx(pPopup->m_hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL, rcButton.left, rcButton.bottom,
                       m_hWnd, &params);
}

CString CDlgConfig::PreviewPathForBrowser()
{
    // A page that cannot be written is abandoned without one.
    try {
        return MakePreviewFile();
    } catch (CException* e) {
        e->Delete();
    }
    return CString();
}

void CDlgConfig::OnBrowser(UINT nID)
{
    CString path = PreviewPathForBrowser();
    if (path.IsEmpty()) return;
    // The list is built anew, so the command finds the right browser only if the order is the same
    // as when the menu was filled.
    CBrowserList browsers;
    int i = (int)nID - ID_BROWSER_FIRST;
    int n = browsers.GetCount();
    // With n = 3, offset 1 is detected browser 1, and offset 4 is user entry 4 - 3 - 1 = 0.
    CString program = i < n ? browsers.GetPath(i) : browsers.GetUserPath(i - n - 1);
    if (program.IsEmpty()) return;
    // One argument, whatever spaces the library's folder has.
    CString parameters = "\"" + path + "\"";
    ::ShellExecuteA(m_hWnd, "open", program, parameters, nullptr, SW_SHOWNORMAL);
}

void CDlgConfig::OnUseDefaultBrowser()
{
    CString path = PreviewPathForBrowser();
    if (path.IsEmpty()) return;
    ::ShellExecuteA(m_hWnd, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}
