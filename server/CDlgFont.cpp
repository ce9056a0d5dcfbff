#include "CDlgFont.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

namespace {
const char* const kFonts[] = {"TimesRoman", "Helvetica", "Courier"};
const char* const kEffects[] = {"Normal", "Outline", "Sunken", "Bulge", "With Shadow"};
const int kMaxFontSize = 5000;
} // namespace

BEGIN_MESSAGE_MAP(CDlgFont, CDialogHelp)
    ON_BN_CLICKED(IDC_FONT_COLOR, OnColor)
END_MESSAGE_MAP()

CDlgFont::CDlgFont(CWnd* pParent) : CDialogHelp(IDD_FONT, pParent) {}

CDlgFont::~CDlgFont() {}

void CDlgFont::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FONT_COLOR, m_btnColor);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_FONT_SIZE_SPIN, m_spinSize);
    DDX_CBIndex(pDX, IDC_FONT_NAME, m_nFont);
    DDX_CBIndex(pDX, IDC_FONT_EFFECTS, m_nEffects);
    DDX_Text(pDX, IDC_FONT_SIZE, m_nFontSize);
    DDX_Radio(pDX, IDC_FONT_PLAIN, m_nFontStyle);
}

BOOL CDlgFont::OnInitDialog()
{
    // The template's rows, in place before the first exchange.
    for (const char* row : kFonts) SendDlgItemMessage(IDC_FONT_NAME, CB_ADDSTRING, 0, (LPARAM)row);
    for (const char* row : kEffects) SendDlgItemMessage(IDC_FONT_EFFECTS, CB_ADDSTRING, 0, (LPARAM)row);
    CDialogHelp::OnInitDialog();
    m_spinSize.SetRange(0, kMaxFontSize);
    m_spinSize.SetBase(10);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgFont::OnColor()
{
    m_btnColor.RunColorDialog(this);
}
