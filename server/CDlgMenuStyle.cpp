#include "CDlgMenuStyle.h"
#include "AppGlobals.h"
#include "CKestrova.h"
#include "CommonCtrls.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

IMPLEMENT_DYNCREATE(CDlgMenuStyle, CPlinketPropertyPage)

namespace {
const char* const kBackStyles[] = {
    "Transparent and without Border",
    "Transparent and with Border",
    "Fullfilled Color and without Border",
    "Fullfilled Color and with Border",
};

// A picture with its standard greys, black and white in the current
// button colours, set as the button's image.
void SetPicture(CWnd* pPage, int nButtonID, UINT nBitmapID, CBitmap& bitmap)
{
    HBITMAP hbm = ::CreateMappedBitmap(AfxGetResourceHandle(), (INT_PTR)nBitmapID, 0, nullptr, 0);
    if (!hbm) return;
    bitmap.DeleteObject();
    bitmap.Attach(hbm);
    pPage->SendDlgItemMessage(nButtonID, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hbm);
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgMenuStyle, CPlinketPropertyPage)
    ON_BN_CLICKED(IDC_STYLE_BGCOLOR, OnBgColor)
END_MESSAGE_MAP()

CDlgMenuStyle::CDlgMenuStyle() : CPlinketPropertyPage(IDD_MENU_STYLE) {}

CDlgMenuStyle::~CDlgMenuStyle() {}

void CDlgMenuStyle::DoDataExchange(CDataExchange* pDX)
{
    CPlinketPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STYLE_BGCOLOR, m_btnBgColor);
    DDX_CBIndex(pDX, IDC_STYLE_BGSTYLE, m_nBackStyle);
    DDX_Radio(pDX, IDC_STYLE_CORNER_BOTTOM_RIGHT, m_nPopupCorner);
    DDX_Radio(pDX, IDC_STYLE_VERTICAL, m_nItemsAlign);
    DDX_Text(pDX, IDC_STYLE_BORDER, m_nBorderThickness);
    DDX_Text(pDX, IDC_STYLE_ITEM_HEIGHT, m_nItemHeight);
    DDX_Text(pDX, IDC_STYLE_ITEM_WIDTH, m_nItemWidth);
    DDX_Text(pDX, IDC_STYLE_X, m_nX);
    DDX_Text(pDX, IDC_STYLE_Y, m_nY);
    DDX_Text(pDX, IDC_STYLE_ITEM_GAPS, m_nItemGap);
}

BOOL CDlgMenuStyle::OnInitDialog()
{
    // The template's rows, in place before the first exchange.
    for (const char* row : kBackStyles) SendDlgItemMessage(IDC_STYLE_BGSTYLE, CB_ADDSTRING, 0, (LPARAM)row);
    CPlinketPropertyPage::OnInitDialog();
    SetPicture(this, IDC_STYLE_CORNER_TOP_LEFT, IDB_POPUP_LEFT_UP, m_bmpLeftUp);
    SetPicture(this, IDC_STYLE_CORNER_BOTTOM_LEFT, IDB_POPUP_LEFT_DOWN, m_bmpLeftDown);
    SetPicture(this, IDC_STYLE_CORNER_TOP_RIGHT, IDB_POPUP_RIGHT_UP, m_bmpRightUp);
    SetPicture(this, IDC_STYLE_CORNER_BOTTOM_RIGHT, IDB_POPUP_RIGHT_DOWN, m_bmpRightDown);
    return TRUE;
}

BOOL CDlgMenuStyle::OnSetActive()
{
    LoadSettings();
    // The class library's activation fills the controls once more: that is
    // loading too, not an edit.
    m_bUpdating = 1;
    BOOL bResult = CPlinketPropertyPage::OnSetActive();
    m_bUpdating = 0;
    return bResult;
}

BOOL CDlgMenuStyle::OnKillActive()
{
    SaveSettings();
    return CPlinketPropertyPage::OnKillActive();
}

CKestrovaBody* CDlgMenuStyle::GetMenu() const
{
    CKestrova* pOwner = GetPageOwner(this);
    if (!pOwner || !pOwner->m_pCurrentItem) return nullptr;
    return pOwner->m_pCurrentMenu;
}

void CDlgMenuStyle::LoadSettings()
{
    CKestrovaBody* pMenu = GetMenu();
    if (!pMenu) return;
    m_btnBgColor.m_color = pMenu->m_crBackColor;
    m_nBackStyle = pMenu->m_nBackStyle;
    m_nItemsAlign = pMenu->m_nItemsAlign;
    m_nPopupCorner = pMenu->m_nPopupCorner;
    m_nX = pMenu->m_nX;
    m_nY = pMenu->m_nY;
    m_nItemWidth = pMenu->m_nItemWidth;
    m_nItemHeight = pMenu->m_nItemHeight;
    m_nItemGap = pMenu->m_nItemGap;
    m_nBorderThickness = pMenu->m_nBorderThickness;
    if (m_btnBgColor.m_hWnd) m_btnBgColor.Invalidate(TRUE);
    UpdatePageData(FALSE);
}

void CDlgMenuStyle::SaveSettings()
{
    UpdatePageData(TRUE);
    CKestrovaBody* pMenu = GetMenu();
    if (!pMenu) return;
    pMenu->m_crBackColor = m_btnBgColor.m_color;
    pMenu->m_nBackStyle = m_nBackStyle;
    pMenu->m_nItemsAlign = m_nItemsAlign;
    pMenu->m_nPopupCorner = m_nPopupCorner;
    pMenu->m_nX = m_nX;
    pMenu->m_nY = m_nY;
    pMenu->m_nItemWidth = m_nItemWidth;
    pMenu->m_nItemHeight = m_nItemHeight;
    pMenu->m_nItemGap = m_nItemGap;
    pMenu->m_nBorderThickness = m_nBorderThickness;
}

void CDlgMenuStyle::OnBgColor()
{
    // The menu takes the colour when the page is stored.
    m_btnBgColor.RunColorDialog(this);
}
