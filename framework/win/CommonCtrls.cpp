/*
 * Turns method calls on list, tree, spin, tooltip and tab controls into comctl32 window messages,
 * and wraps the ImageList functions around an HIMAGELIST. The item methods share one pattern: zero
 * a structure on the stack, fill in the fields, set the mask where the message reads one, and send
 * it. The control's own answer is usually the return value, so the meaning of -1, 0 or null comes
 * from the message. Window creation initialises the common controls first, because the window
 * classes must be registered before CreateEx can find them. The controls hold the item data;
 * nothing is cached here.
 */
#include "CommonCtrls.h"
#include "WinInternal.h"
#include "AppGlobals.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// The member pointer tells the map which field of a CImageList carries the handle.
typedef CTempMap<CImageList, HIMAGELIST, &CImageList::m_hImageList> TempImageListMap;

// Wraps the previous image list that a control returns from its set-image-list message. The handle
// is null if the control had none.
CImageList* ImageListFromHandle(HIMAGELIST h) { return TempImageListMap::Get(h); }

// Adds WS_CHILD itself but not WS_VISIBLE, so a caller that wants the control shown at once must
// pass that style.
BOOL CreateCommonControl(CWnd* pWnd, LPCTSTR lpszClass, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls();
    return pWnd->CreateEx(0, lpszClass, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

} // namespace

// --- CImageList

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Attach(HIMAGELIST h) { return AfxAttachHandle(m_hImageList, h); }

HIMAGELIST CImageList::Detach() { return AfxDetachHandle(m_hImageList); }

// The destructor runs this too, so a handle that must outlive the object has to leave through
// Detach first.
BOOL CImageList::DeleteImageList() { return AfxFreeHandle(m_hImageList, ImageList_Destroy); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    AfxInitCommonControls();
    // Attach's answer is what the caller gets, also when ImageList_Create returned null.
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    AfxInitCommonControls();
    // The number of images follows from the bitmap's width: a strip 64 pixels wide with cx 16
    // gives 4 images. LR_CREATEDIBSECTION keeps the bitmap's own colour format instead of
    // converting it to the display's.
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

// The pixels are copied, so both bitmaps still belong to the caller. A strip wider than one image
// adds several at once; the result is the index of the first new one, or -1.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), (HBITMAP)pbmMask->GetSafeHandle());
}

// Builds the mask from the pixels that have the colour crMask. This can alter the source bitmap,
// as those pixels are turned black in it.
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

// --- CListCtrl

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, WC_LISTVIEWA, dwStyle, rect, pParentWnd, nID);
}

// A width or subitem of -1 means "not given": its mask bit stays clear and the control uses its
// default. With nWidth 80 the mask gains LVCF_WIDTH and cx becomes 80, while 0 is passed on as a
// real width.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = nFormat;
    col.pszText = (LPSTR)lpszColumnHeading;
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)nCol, (LPARAM)&col);
}

// Use the returned index rather than nItem for later calls: a list with a sorting style may place
// the item elsewhere, and -1 means failure. iSubItem stays 0, as an insert requires.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = (LPSTR)lpszItem;
    return InsertItem(&item);
}

// nImage is an index into the image list given to SetImageList.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    return InsertItem(&item);
}

// This message takes the item index in wParam and needs no mask. Subitem 0 is the item's own
// label.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = (LPSTR)lpszText;
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer's size: grow until it fits.
    CString text;
    for (int nSize = 256;; nSize *= 2) {
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = nSize;
        item.pszText = text.GetBuffer(nSize);
        int nLen = (int)SendMessage(LVM_GETITEMTEXTA, (WPARAM)nItem, (LPARAM)&item);
        // The result counts copied characters without the terminator, so nSize - 1 may mean that
        // the text was cut. A text of 300 characters gives 255 in the first round, which is not
        // below 255; the second round, with 512, gives 300 and ends the loop. At 1 << 20 the loop
        // stops anyway, and a longer text is returned cut.
        if (nLen < nSize - 1 || nSize >= (1 << 20)) {
            text.ReleaseBuffer(nLen < 0 ? 0 : nLen);
            return text;
        }
    }
}

// 0 is returned both for a failed query and for an item whose stored value is 0, so the two cannot
// be told apart.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return SendMessage(LVM_GETITEMA, 0, (LPARAM)&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

// Only the bits in nMask change. An nItem of -1 addresses all items: nState 0 with nMask
// LVIS_SELECTED then clears the whole selection.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.state = nState;
    item.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&item);
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    // The control creates and destroys this edit box itself, so the pointer is of use only while
    // the edit lasts.
    return (CEdit*)FromHandle((HWND)SendMessage(LVM_EDITLABELA, (WPARAM)nItem));
}

// Returns the previous list. Without LVS_SHAREIMAGELISTS the list view destroys its image lists
// when it is destroyed, and a CImageList still holding the same handle would free it as well. Use
// that style or Detach, so that there is one owner.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return ImageListFromHandle(
        (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The left field doubles as input: the control reads from it which part of the item is wanted,
    // then overwrites the rectangle with the answer.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
}

// The point is in client coordinates. The result is -1 when no item is hit; the flags then tell
// where the point lies.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    int nItem = (int)SendMessage(LVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags) *pFlags = info.flags;
    return nItem;
}

// --- CTreeCtrl

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, WC_TREEVIEWA, dwStyle, rect, pParentWnd, nID);
}

// nMask decides which arguments count. The structure gets all of them, but the control ignores
// those whose bit is clear.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = (LPSTR)lpszItem;
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // The zeros are placeholders, ignored because the mask names only the text.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString text;
    for (int nSize = 256;; nSize *= 2) {
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.cchTextMax = nSize;
        item.pszText = text.GetBuffer(nSize);
        // Unlike the list's text message, this one reports success and not a length, so the length
        // has to be measured from the terminator below.
        if (!SendMessage(TVM_GETITEMA, 0, (LPARAM)&item)) {
            text.ReleaseBuffer(0);
            return text;
        }
        // Guarantees an end inside the buffer, since ReleaseBuffer without a length searches for
        // the terminator.
        text.GetBuffer(nSize)[nSize - 1] = '\0';
        text.ReleaseBuffer();
        // A length of exactly nSize - 1 may be a cut text and leads to another round with twice
        // the size.
        if (text.GetLength() < nSize - 1 || nSize >= (1 << 20)) return text;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = (LPSTR)lpszItem;
    return SetItem(&item);
}

// As with the list, 0 can mean a failed query or a stored 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

// Only bits in nStateMask change: TVIS_BOLD in both arguments makes the item bold, and nState 0
// with the same mask undoes it.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMA item = {};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *(HTREEITEM*)lpRect = hItem;
    // The message expects the item handle at the start of the rectangle's memory and replaces it
    // with coordinates. In a 64-bit build the handle covers both left and top. On FALSE, as for an
    // item under a collapsed parent, the rectangle holds no usable coordinates.
    return (BOOL)SendMessage(TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)lpRect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    info.pt = pt;
    HTREEITEM hItem = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags) *pFlags = info.flags;
    return hItem;
}

// The tree does not destroy its image list, so the list must outlive its use here and be freed by
// its owner.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return ImageListFromHandle(
        (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

// --- CSpinButtonCtrl

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, UPDOWN_CLASSA, dwStyle, rect, pParentWnd, nID);
}

// --- CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // CreateCommonControl cannot serve here, as it forces WS_CHILD and a tooltip is a popup
    // window.
    AfxInitCommonControls();
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr);
}

// The pair of hwnd and uId identifies a tool. Adding, updating and deleting all build it here, so
// they must be given the same pWnd and nIDTool to reach the same tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = TOOLINFO();
    // The size that every comctl32 version accepts.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    // With id 0 the window itself is the tool and its parent is the hwnd that gets the
    // notifications. Otherwise the tool is an area inside pWnd, told apart by its id.
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(pWnd->GetSafeHwnd());
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)pWnd->GetSafeHwnd();
    } else {
        ti.hwnd = pWnd->GetSafeHwnd();
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The rectangle is in pWnd's client coordinates and counts only with a nonzero nIDTool,
    // because TTF_IDISHWND makes the control ignore it.
    if (lpRectTool) ti.rect = *lpRectTool;
    // Without a text, the tooltip asks ti.hwnd for it by notification each time it is needed; for
    // id 0 that is pWnd's parent.
    ti.lpszText = (LPSTR)(lpszText ? lpszText : LPSTR_TEXTCALLBACKA);
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
}

// A null text is passed on as it is; the switch to the callback text happens only in AddTool.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = (LPSTR)lpszText;
    SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

// --- CTabCtrl

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, WC_TABCONTROLA, dwStyle, rect, pParentWnd, nID);
}

// The index travels in wParam, as TCITEM has no field for it. The result is the new tab's index,
// or -1.
int CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = (LPSTR)lpszItem;
    return (int)SendMessage(TCM_INSERTITEMA, (WPARAM)nItem, (LPARAM)&item);
}

int CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    return (int)SendMessage(TCM_INSERTITEMA, (WPARAM)nItem, (LPARAM)&item);
}

// A tab control has a single image list, hence no type argument. It does not destroy that list, so
// the owner must.
CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    return ImageListFromHandle((HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}
