#include "CDlgItemStatePage.h"
#include "CDlgFont.h"
#include "CKestrova.h"
#include "DataExchange.h"
#include "PageOwner.h"
#include "../resources/ServerPagesIds.h"

IMPLEMENT_DYNAMIC(CDlgItemStatePage, CPlinketPropertyPage)

namespace {
const char* const kAligns[] = {"Left", "Center", "Right"};
const char* const kBackStyles[] = {
    "Transparent ",
    "Fullfilled with Color",
    "Horizontal Gradient from Black to Color",
    "Horizontal Gradient from White to Color",
    "Horizontal Gradient from Color to Black",
    "Horizontal Gradient from Color to White",
    "Vertical Gradient from Black to Color",
    "Vertical Gradient from White to Color",
    "Vertical Gradient from Color to Black",
    "Vertical Gradient from Color to White",
};
const int kOffsetLimit = 5000;
} // namespace

BEGIN_MESSAGE_MAP(CDlgItemStatePage, CPlinketPropertyPage)
    ON_BN_CLICKED(IDC_STATE_BGCOLOR, OnBgColor)
    ON_BN_CLICKED(IDC_STATE_FONT, OnFont)
END_MESSAGE_MAP()

CDlgItemStatePage::CDlgItemStatePage(UINT nIDTemplate, BlockMember block, BOOL bGradientFirst)
    : CPlinketPropertyPage(nIDTemplate), m_block(block), m_bGradientFirst(bGradientFirst)
{
}

CDlgItemStatePage::~CDlgItemStatePage() {}

void CDlgItemStatePage::DoDataExchange(CDataExchange* pDX)
{
    CPlinketPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATE_TEXT_SPIN, m_spinTextOffset);
    DDX_Control(pDX, IDC_STATE_IMAGE_SPIN, m_spinImageOffset);
    DDX_Control(pDX, IDC_STATE_BGCOLOR, m_btnBgColor);
    DDX_Radio(pDX, IDC_STATE_BORDER_PLAIN, m_nBorderStyle);
    DDX_CBIndex(pDX, IDC_STATE_IMAGE_ALIGN, m_nImageAlign);
    DDX_CBIndex(pDX, IDC_STATE_TEXT_ALIGN, m_nTextAlign);
    DDX_Text(pDX, IDC_STATE_IMAGE_OFFSET, m_nImageOffset);
    DDX_Text(pDX, IDC_STATE_TEXT_OFFSET, m_nTextOffset);
    if (m_bGradientFirst) {
        DDX_Radio(pDX, IDC_STATE_GRADIENT_SINGLE, m_nGradientDirection);
        DDX_CBIndex(pDX, IDC_STATE_BGSTYLE, m_nBackStyle);
    } else {
        DDX_CBIndex(pDX, IDC_STATE_BGSTYLE, m_nBackStyle);
        DDX_Radio(pDX, IDC_STATE_GRADIENT_SINGLE, m_nGradientDirection);
    }
}

BOOL CDlgItemStatePage::OnInitDialog()
{
    // The template's rows, in place before the first exchange.
    for (const char* row : kAligns) {
        SendDlgItemMessage(IDC_STATE_TEXT_ALIGN, CB_ADDSTRING, 0, (LPARAM)row);
        SendDlgItemMessage(IDC_STATE_IMAGE_ALIGN, CB_ADDSTRING, 0, (LPARAM)row);
    }
    for (const char* row : kBackStyles) SendDlgItemMessage(IDC_STATE_BGSTYLE, CB_ADDSTRING, 0, (LPARAM)row);
    CPlinketPropertyPage::OnInitDialog();
    m_spinTextOffset.SetRange(-kOffsetLimit, kOffsetLimit);
    m_spinTextOffset.SetBase(10);
    m_spinImageOffset.SetRange(-kOffsetLimit, kOffsetLimit);
    m_spinImageOffset.SetBase(10);
    return TRUE;
}

BOOL CDlgItemStatePage::OnSetActive()
{
    LoadSettings();
    // The class library's activation fills the controls once more: that is
    // loading too, not an edit.
    m_bUpdating = 1;
    BOOL bResult = CPlinketPropertyPage::OnSetActive();
    m_bUpdating = 0;
    return bResult;
}

BOOL CDlgItemStatePage::OnKillActive()
{
    SaveSettings();
    return CPlinketPropertyPage::OnKillActive();
}

KestrovaStateBlock* CDlgItemStatePage::GetBlock() const
{
    CKestrova* pOwner = GetPageOwner(this);
    if (!pOwner || !pOwner->m_pCurrentItem || !pOwner->m_pCurrentMenu) return nullptr;
    return &(pOwner->m_pCurrentMenu->*m_block);
}

void CDlgItemStatePage::LoadSettings()
{
    KestrovaStateBlock* pBlock = GetBlock();
    if (!pBlock) return;
    m_btnBgColor.m_color = (COLORREF)pBlock->nBackColor;
    m_nBorderStyle = pBlock->nBorderStyle;
    m_nBackStyle = pBlock->nBackStyle;
    m_nGradientDirection = pBlock->nGradientDirection;
    m_nTextAlign = pBlock->nTextAlign;
    m_nTextOffset = pBlock->nTextOffset;
    m_nImageAlign = pBlock->nImageAlign;
    m_nImageOffset = pBlock->nImageOffset;
    if (m_btnBgColor.m_hWnd) m_btnBgColor.Invalidate(TRUE);
    UpdatePageData(FALSE);
}

void CDlgItemStatePage::SaveSettings()
{
    UpdatePageData(TRUE);
    KestrovaStateBlock* pBlock = GetBlock();
    if (!pBlock) return;
    // The font fields belong to the Font dialog.
    pBlock->nBackColor = (int)m_btnBgColor.m_color;
    pBlock->nBorderStyle = m_nBorderStyle;
    pBlock->nBackStyle = m_nBackStyle;
    pBlock->nGradientDirection = m_nGradientDirection;
    pBlock->nTextAlign = m_nTextAlign;
    pBlock->nTextOffset = m_nTextOffset;
    pBlock->nImageAlign = m_nImageAlign;
    pBlock->nImageOffset = m_nImageOffset;
}

void CDlgItemStatePage::OnBgColor()
{
    // The block takes the colour when the page is stored.
    m_btnBgColor.RunColorDialog(this);
}

void CDlgItemStatePage::OnFont()
{
    UpdatePageData(TRUE);
    // The Font dialog needs the current menu only.
    CKestrova* pOwner = GetPageOwner(this);
    KestrovaStateBlock* pBlock = pOwner && pOwner->m_pCurrentMenu ? &(pOwner->m_pCurrentMenu->*m_block) : nullptr;
    CDlgFont dlg(nullptr);
    if (pBlock) {
        dlg.m_nFont = pBlock->nFont;
        dlg.m_nEffects = pBlock->nEffects;
        dlg.m_nFontSize = pBlock->nFontSize;
        dlg.m_nFontStyle = pBlock->nFontStyle;
        dlg.m_btnColor.m_color = (COLORREF)pBlock->nFontColor;
    }
    if (dlg.DoModal() != IDOK || !pBlock) return;
    pBlock->nFont = dlg.m_nFont;
    pBlock->nFontColor = (int)dlg.m_btnColor.m_color;
    pBlock->nFontSize = dlg.m_nFontSize;
    pBlock->nFontStyle = dlg.m_nFontStyle;
    pBlock->nEffects = dlg.m_nEffects;
}
