/*
 * Presents generated HTML in an editable rich edit control and passes it on. The caller fills in
 * the code and the widget pointer before DoModal; the data exchange moves the text between
 * m_strCode and the control, and the widget is handed to the dialogs opened from here.
 */
#include "CViewCodeDlg.h"
#include "CInsertCodeDlg.h"
#include "CSupportFilesDlg.h"
#include "DataExchange.h"
#include "../resources/EditorIds.h"

BEGIN_MESSAGE_MAP(CViewCodeDlg, CDialogHelp)
    ON_BN_CLICKED(IDC_COPY_CLIPBOARD, OnCopyToClipboard)
    ON_BN_CLICKED(IDC_INSERT_TO_FILE, OnInsertToFile)
    ON_STN_CLICKED(IDC_SUPPORT_LINK, OnSupportLink)
END_MESSAGE_MAP()

CViewCodeDlg::CViewCodeDlg(CWnd* pParent) : CDialogHelp(IDD_VIEW_CODE, pParent) {}

CViewCodeDlg::~CViewCodeDlg() {}

void CViewCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogHelp::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUPPORT_LINK, m_link);
    DDX_Control(pDX, IDC_CODE, m_codeView);
    // Done when loading, after the control is attached: a rich edit control otherwise stops taking
    // typed or pasted text at about 32K characters.
    if (!pDX->m_bSaveAndValidate)
        m_codeView.LimitText(0x7FFFFFF0);
    DDX_Text(pDX, IDC_CODE, m_strCode);
}

BOOL CViewCodeDlg::OnInitDialog()
{
    CDialogHelp::OnInitDialog();
    m_link.ModifyStyleBits(0, CStyledLabel::styleAutoSize);
    m_link.SetBold(TRUE);
    m_link.SetUnderline(FALSE);
    m_link.SetLinkCursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_HAND_CURSOR)));
    return TRUE;
}

void CViewCodeDlg::OnCopyToClipboard()
{
    long start = 0, end = 0;
    m_codeView.GetSel(start, end);
    // The whole text is selected just for the copy. Redraw stays off until the user's selection is
    // back, so nothing flickers.
    m_codeView.SetRedraw(FALSE);
    m_codeView.SetSel(0, -1);
    m_codeView.Copy();
    m_codeView.SetSel(start, end);
    m_codeView.SetRedraw(TRUE);
    m_codeView.Invalidate();
}

void CViewCodeDlg::OnInsertToFile()
{
    // Fetches what the user has edited in the control, so the inserted code matches the screen.
    if (!UpdateData(TRUE))
        return;
    CInsertCodeDlg dlg(this);
    dlg.m_pWidget = m_pWidget;
    dlg.m_strCode = m_strCode;
    dlg.DoModal();
}

void CViewCodeDlg::OnSupportLink()
{
    CSupportFilesDlg dlg(this);
    dlg.m_pWidget = m_pWidget;
    dlg.DoModal();
}
