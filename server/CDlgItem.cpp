/*
 * Edits the label, description, link and target frame of the owner's current item, and opens the
 * dialogs for its images and sounds. Activating the page copies the item into the page's members
 * and on into the controls; leaving it takes the same path back. The label also goes into the
 * editor's tree, so the node follows the text. The image and sound dialogs work on copies, and an
 * OK writes these to the item, its menu or all menus.
 */
#include "CDlgItem.h"
#include "CDlgAudio.h"
#include "CDlgConfig.h"
#include "CDlgImage.h"
#include "CKestrova.h"
#include "CommonCtrls.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

IMPLEMENT_DYNCREATE(CDlgItem, CPlinketPropertyPage)

namespace {
const char* const kTargetFrames[] = {"_self", "_parent", "_top", "_blank"};

// The Image and Audio dialogs' scopes: 0 the item, 1 the menu that holds
// it, 2 every top-level menu (with their sub-menus when bAllSubMenus).
template <class ApplyToItem, class ApplyToMenu>
void ApplyInScope(CAppletParameters& doc, int nScope, CKestrovaItem* pItem, BOOL bAllSubMenus,
                  ApplyToItem applyToItem, ApplyToMenu applyToMenu)
{
    // Scope -1, with nothing chosen in the dialog, falls to the default and changes nothing.
    switch (nScope) {
    case 0:
        if (pItem) applyToItem();
        break;
    case 1:
        if (!pItem) break;
        // The item doesn't name its menu, so each top-level menu is searched until one yields it.
        // FALSE keeps the change to that one menu, without its sub-menus.
        for (int i = 0; i < doc.GetTopMenuCount(); ++i) {
            if (CKestrovaBody* pMenu = doc.FindParentMenu(doc.GetTopMenu(i), pItem)) {
                applyToMenu(pMenu, FALSE);
                break;
            }
        }
        break;
    case 2:
        for (int i = 0; i < doc.GetTopMenuCount(); ++i) applyToMenu(doc.GetTopMenu(i), bAllSubMenus);
        break;
    default:
        break;
    }
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgItem, CPlinketPropertyPage)
    ON_EN_KILLFOCUS(IDC_ITEM_LABEL, OnKillFocusLabel)
    ON_BN_CLICKED(IDC_ITEM_IMAGE, OnImage)
    ON_BN_CLICKED(IDC_ITEM_AUDIO, OnAudio)
END_MESSAGE_MAP()

CDlgItem::CDlgItem() : CPlinketPropertyPage(IDD_ITEM_GENERAL) {}

CDlgItem::~CDlgItem() {}

void CDlgItem::DoDataExchange(CDataExchange* pDX)
{
    CPlinketPropertyPage::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_ITEM_TARGET, m_strTargetFrame);
    DDX_Text(pDX, IDC_ITEM_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_ITEM_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_ITEM_LINK, m_strLinkURL);
}

BOOL CDlgItem::OnInitDialog()
{
    // The template's rows, in place before the first exchange.
    for (const char* row : kTargetFrames) SendDlgItemMessage(IDC_ITEM_TARGET, CB_ADDSTRING, 0, (LPARAM)row);
    return CPlinketPropertyPage::OnInitDialog();
}

BOOL CDlgItem::OnSetActive()
{
    // The members must hold the item's values before the base class activates the page, since that
    // fills the controls from them.
    LoadSettings();
    // The class library's activation fills the controls once more: that is
    // loading too, not an edit.
    m_bUpdating = 1;
    BOOL bResult = CPlinketPropertyPage::OnSetActive();
    m_bUpdating = 0;
    return bResult;
}

BOOL CDlgItem::OnKillActive()
{
    // Stored before the base class lets the page go, while the controls and the current item still
    // belong together.
    SaveSettings();
    return CPlinketPropertyPage::OnKillActive();
}

// Asked for anew at each use, because the selection can change while the page lives. Null when the
// page has no owner or the owner has no current item.
CKestrovaItem* CDlgItem::GetCurrentItem() const
{
    CKestrova* pOwner = GetPageOwner(this);
    return pOwner ? pOwner->m_pCurrentItem : nullptr;
}

void CDlgItem::LoadSettings()
{
    CKestrovaItem* pItem = GetCurrentItem();
    if (pItem) {
        m_strDescription = pItem->m_strDescription;
        m_strLabel = pItem->m_strLabel;
        m_strLinkURL = pItem->m_strLinkURL;
        m_strTargetFrame = pItem->m_strTargetFrame;
    } else {
        // Without an item the fields are blanked, so the page doesn't go on showing the previous
        // item's texts.
        m_strDescription.Empty();
        m_strLabel.Empty();
        m_strLinkURL.Empty();
        m_strTargetFrame.Empty();
    }
    UpdatePageData(FALSE);
}

void CDlgItem::SaveSettings()
{
    UpdatePageData(TRUE);
    CKestrovaItem* pItem = GetCurrentItem();
    // The owner clears its current item when a node is deleted; the page then has nowhere to store
    // and drops its values.
    if (!pItem) return;
    pItem->m_strDescription = m_strDescription;
    pItem->m_strLabel = m_strLabel;
    pItem->m_strLinkURL = m_strLinkURL;
    pItem->m_strTargetFrame = m_strTargetFrame;
    // The page can be left without the label field losing the focus first, so the node's text is
    // brought up to date here as well.
    OnKillFocusLabel();
}

void CDlgItem::OnKillFocusLabel()
{
    UpdatePageData(TRUE);
    CKestrovaItem* pItem = GetCurrentItem();
    if (!pItem) return;
    pItem->m_strLabel = m_strLabel;

    // The owner's editor renames the node in front; during a selection
    // change that is still the node being left. Root and menu nodes keep
    // their texts.
    CKestrova* pOwner = GetPageOwner(this);
    CDlgConfig* pEditor = pOwner ? pOwner->m_pEditor : nullptr;
    // The page can outlive or precede the tree's window; the item has its label by now, and only
    // the renaming is skipped.
    if (!pEditor || !pEditor->m_tree.GetSafeHwnd()) return;
    HTREEITEM hNode = pEditor->m_tree.GetSelectedItem();
    if (!hNode) return;
    int nKind = pEditor->GetNodeKind(hNode);
    if (nKind != CDlgConfig::kindBranch && nKind != CDlgConfig::kindLeaf) return;
    pEditor->m_tree.SetItemText(hNode, m_strLabel);
}

void CDlgItem::OnImage()
{
    // Brings pending edits into the members before the modal dialog opens.
    UpdatePageData(TRUE);
    CKestrova* pOwner = GetPageOwner(this);
    CKestrovaItem* pItem = GetCurrentItem();
    CDlgImage dlg(this);
    if (pItem) {
        dlg.m_strNormalImage = pItem->m_strNormalImage;
        dlg.m_strMouseOverImage = pItem->m_strMouseOverImage;
        dlg.m_strClickImage = pItem->m_strClickImage;
        dlg.m_strNormalWebPath = pItem->m_strNormalImageWebPath;
        dlg.m_strMouseOverWebPath = pItem->m_strMouseOverImageWebPath;
        dlg.m_strClickWebPath = pItem->m_strClickImageWebPath;
        // Preselects the item itself. Without a current item the scope keeps its initial -1.
        dlg.m_nApplyScope = 0;
    }
    if (dlg.DoModal() != IDOK || !pOwner) return;
    CAppletParameters& doc = pOwner->m_document;
    // The first function uses pItem unchecked, which holds because ApplyInScope calls it only for
    // a non-null item. TRUE makes the scope of all menus reach their sub-menus too.
    ApplyInScope(
        doc, dlg.m_nApplyScope, pItem, TRUE,
        [&] {
            pItem->m_strNormalImage = dlg.m_strNormalImage;
            pItem->m_strMouseOverImage = dlg.m_strMouseOverImage;
            pItem->m_strClickImage = dlg.m_strClickImage;
            pItem->m_strNormalImageWebPath = dlg.m_strNormalWebPath;
            pItem->m_strMouseOverImageWebPath = dlg.m_strMouseOverWebPath;
            pItem->m_strClickImageWebPath = dlg.m_strClickWebPath;
        },
        [&](CKestrovaBody* pMenu, BOOL bSubMenus) {
            doc.ApplyImages(dlg.m_strNormalImage, dlg.m_strNormalWebPath, dlg.m_strMouseOverImage,
                            dlg.m_strMouseOverWebPath, dlg.m_strClickImage, dlg.m_strClickWebPath, pMenu, bSubMenus);
        });
}

// Follows the same steps as OnImage, with two sounds in place of three images and a narrower reach
// for all menus.
void CDlgItem::OnAudio()
{
    UpdatePageData(TRUE);
    CKestrova* pOwner = GetPageOwner(this);
    CKestrovaItem* pItem = GetCurrentItem();
    CDlgAudio dlg(this);
    if (pItem) {
        dlg.m_strMouseOverAudio = pItem->m_strMouseOverAudio;
        dlg.m_strClickAudio = pItem->m_strClickAudio;
        dlg.m_strMouseOverWebPath = pItem->m_strMouseOverAudioWebPath;
        dlg.m_strClickWebPath = pItem->m_strClickAudioWebPath;
        dlg.m_nApplyScope = 0;
    }
    // Cancelling leaves the document as it was, since the dialog has only changed its own copies.
    if (dlg.DoModal() != IDOK || !pOwner) return;
    CAppletParameters& doc = pOwner->m_document;
    // For all menus, only the items directly in each top-level menu.
    ApplyInScope(
        doc, dlg.m_nApplyScope, pItem, FALSE,
        [&] {
            pItem->m_strMouseOverAudio = dlg.m_strMouseOverAudio;
            pItem->m_strClickAudio = dlg.m_strClickAudio;
            pItem->m_strMouseOverAudioWebPath = dlg.m_strMouseOverWebPath;
            pItem->m_strClickAudioWebPath = dlg.m_strClickWebPath;
        },
        [&](CKestrovaBody* pMenu, BOOL bSubMenus) {
            doc.ApplyAudio(dlg.m_strMouseOverAudio, dlg.m_strMouseOverWebPath, dlg.m_strClickAudio,
                           dlg.m_strClickWebPath, pMenu, bSubMenus);
        });
}
