// The menu editor: a tree of the whole menu document, a row of toolbar
// buttons above it and, beside it, the property sheet of the selected node.
// Runs modally (the owner's Config) or as a child of a host window (the
// owner's ConfigModeless); in both forms it edits the owner's live document.
#pragma once
#include "CDialogHelp.h"
#include "CFlatButton.h"
#include "CHoverBitmapButton.h"
#include "CommonCtrls.h"
#include "Menu.h"

class CKestrova;
class CAppletParameters;
class CKestrovaBody;
class CKestrovaItem;
class CAppletPropertySheet;
class CItemPropertySheet;
class CPlinketPropertySheet;

class CDlgConfig : public CDialogHelp {
public:
    // Node images; the image is also the node's kind.
    enum {
        imageRoot = 0,
        imageMenu = 1,
        imageMenuDisabled = 2,
        imageBranch = 3,
        imageBranchHidden = 4,
        imageLeaf = 5,
        imageLeafHidden = 6,
    };
    enum { kindNone = -1, kindRoot = 0, kindMenu = 1, kindBranch = 3, kindLeaf = 5 };

    explicit CDlgConfig(CWnd* pParentWnd = nullptr);
    ~CDlgConfig() override;

    CKestrova* m_pOwner = nullptr; // set by the creator; not owned

    CFlatButton m_btnPreviewInBrowser;
    CFlatButton m_btnOK;
    CFlatButton m_btnCancel;
    CHoverBitmapButton m_btnPaste;
    CHoverBitmapButton m_btnMoveUp;
    CHoverBitmapButton m_btnMoveDown;
    CHoverBitmapButton m_btnDelete;
    CHoverBitmapButton m_btnCut;
    CHoverBitmapButton m_btnCopy;
    CHoverBitmapButton m_btnInsert;
    CTreeCtrl m_tree;
    CItemPropertySheet* m_pItemSheet = nullptr;     // deletes itself with its window
    CAppletPropertySheet* m_pAppletSheet = nullptr; // likewise
    CMenu m_popupMenu;
    UINT m_nClipboardFormat = 0;
    CImageList* m_pImageList = nullptr; // owned

    // The child form: created from the child template inside a host window.
    BOOL CreateChild(CWnd* pParentWnd);
    BOOL IsChildForm() const { return m_bChildForm; }

    // The update rules over the editor's controls.
    void UpdateCmdUI();
    // Saves the page in front into the document, then has the owner write
    // the preview page; its path, empty when none was made.
    CString MakePreviewFile();
    // What the page in front of the selected node shows goes into the
    // document, quietly (CPlinketPropertyPage::CommitEdits).
    void CommitFrontPage();

    // Nodes.
    int GetNodeKind(HTREEITEM hNode) const;
    int GetNodeDepth(HTREEITEM hNode) const;
    BOOL IsItemNode(HTREEITEM hNode) const;
    void InsertMenuItems(CTreeCtrl& tree, HTREEITEM hParent, CKestrovaBody* pMenu, HTREEITEM hInsertAfter);
    HTREEITEM InsertItemNode(CTreeCtrl& tree, HTREEITEM hParent, CKestrovaItem* pItem, HTREEITEM hInsertAfter);
    void ShowPropertiesForSelection();
    void ActivateSheet(CPlinketPropertySheet* pSheet, CKestrovaItem* pItem);
    CKestrovaBody* GetParentMenuOfSelection(CKestrova* pOwner) const;
    // The General page's new label for the selected item node.
    void SetSelectedNodeText(const char* text);

    // Commands.
    void OnInsert();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void PasteItem(HTREEITEM hNode, CKestrovaItem* pItem);
    void RemoveItemNode(HTREEITEM hNode);
    void OnVisible();
    void OnPreviewInBrowser();
    void OnBrowser(UINT nID);
    void OnUseDefaultBrowser();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Every command commits the page in front before it runs.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSelChangingTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChangedTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRClickTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy();
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);

    void OnUpdateMove(CCmdUI* pCmdUI);
    void OnUpdateVisible(CCmdUI* pCmdUI);
    void OnUpdateCutCopy(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnUpdateDelete(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // The sheet that belongs to a node of that kind; none for a menu.
    CPlinketPropertySheet* SheetOfKind(int nKind) const;
    void SaveSheetOfNode(HTREEITEM hNode);
    void PlaceSheet(CPlinketPropertySheet* pSheet);
    void ShowSheets(BOOL bApplet, BOOL bItem);
    HTREEITEM InsertNode(CTreeCtrl& tree, HTREEITEM hParent, HTREEITEM hInsertAfter, const char* text, int nImage,
                         void* pData);
    void SetNodeImage(HTREEITEM hNode, int nImage);
    // Deletes the node with everything below it, deepest branches first:
    // the tree control deletes children by recursion, which a deep branch
    // would take past the end of the stack.
    void DeleteNode(HTREEITEM hNode);
    // The item's image by whether its sub-menu holds items and its flag.
    static int ItemImage(const CKestrovaItem* pItem);
    // The menu that holds the item of an item node.
    CKestrovaBody* MenuOfItemNode(HTREEITEM hNode) const;
    // Move Up (bUp) or Move Down of the selected menu or item node.
    void MoveSelectedNode(BOOL bUp);
    // Gives the empty sub-menu of a leaf the looks of its future level.
    void StyleNewSubMenu(HTREEITEM hLeaf, CKestrovaItem* pLeafItem);
    void SetModified();
    // Copy's steps; FALSE when no block could be made.
    BOOL CopySelectedItem();
    CString PreviewPathForBrowser();

    BOOL m_bChildForm = FALSE;
    // Set while the window goes: the nodes' deletion then changes the
    // selection, which nothing is left to show.
    BOOL m_bClosing = FALSE;
    BOOL m_bOleReady = FALSE;
};
