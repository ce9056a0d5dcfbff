// Dialogs from templates: modal (our own modal loop, which sends
// WM_KICKIDLE when its queue is empty) and modeless.
#pragma once
#include "Wnd.h"
#include "AfxRes.h"

// Sent by the modal loop to the dialog when it has no messages: wParam
// MSGF_DIALOGBOX, lParam the number of idle calls since the last message.
// Returning nonzero asks for another call while the queue stays empty.
#define WM_KICKIDLE 0x036A

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    // Template from the resources of AfxGetResourceHandle(); the help id is
    // the template id.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // A template in memory for the next DoModal; it must stay valid.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog; returns the EndDialog result, -1 when the dialog
    // could not be made (or WM_QUIT ended the loop, which is posted again).
    virtual INT_PTR DoModal();
    // Modal display of a dialog made with Create and kept between displays:
    // its owner is disabled and the dialog shown until EndDialog, then it
    // is hidden, not destroyed. The EndDialog result, or -1 without a
    // window.
    INT_PTR DoModalAndHide();
    // Modeless; destroy with DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    void EndDialog(int nResult);
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }

    // Initialisation: the base loads the controls (UpdateData(FALSE)) and
    // returns TRUE (focus to the first control).
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), and EndDialog(IDOK) when it succeeds.
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ID_HELP: the application's WinHelp with HID_BASE_RESOURCE + help id.
    void OnHelp();

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

    // The dialog procedure of all our dialogs and property pages: calls
    // OnInitDialog; everything else goes through the message map.
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The modal loop (also usable by other modal windows of ours).
    int RunModalLoop();
    BOOL ContinueModal() const { return m_bContinueModal; }
    void EndModalLoop(int nResult);

protected:
    DECLARE_MESSAGE_MAP()

private:
    LPCDLGTEMPLATE LoadTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) const;
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpTemplate, HWND hWndParent, HINSTANCE hInst);
    BOOL m_bContinueModal = FALSE;
    BOOL m_bInModalLoop = FALSE;
    int m_nModalResult = -1;
};
