// Rich edit 1.0 (riched32.dll, window class "RICHEDIT").
#pragma once
#include "Wnd.h"
#include <richedit.h>

// Loads riched32.dll once, so that "RICHEDIT" controls of dialog templates
// can be created. FALSE when the library is missing.
BOOL AfxInitRichEdit();

// Most methods are a single message to the control, so they need an existing window and take
// effect at once. Positions are character indexes counted from 0.
class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // EM_EXLIMITTEXT: the 64 KB default of Windows is too small for us.
    void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
    long GetLimitText() const { return (long)SendMessage(EM_GETLIMITTEXT); }
    long GetTextLength() const { return (long)SendMessage(WM_GETTEXTLENGTH); }
    // SetSel(0, -1) selects the whole text, and equal positions just place the caret.
    void SetSel(long nStartChar, long nEndChar);
    void GetSel(long& nStartChar, long& nEndChar) const;
    CString GetSelText() const;
    // With an empty selection this inserts at the caret. bCanUndo FALSE leaves the replacement out
    // of what Undo can take back.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) { SendMessage(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly); }
    // A nonzero bSysColor selects the system's window colour and cr is then ignored. The result is
    // the previous colour.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) { return (COLORREF)SendMessage(EM_SETBKGNDCOLOR, bSysColor, cr); }
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    // Notifications such as EN_CHANGE reach the parent only after their bit is set here. The
    // result is the previous mask.
    DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)SendMessage(EM_SETEVENTMASK, 0, dwEventMask); }
    int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
    // The message takes characters in wParam and lines in lParam, the reverse of this argument
    // order.
    BOOL LineScroll(int nLines, int nChars = 0) { return (BOOL)SendMessage(EM_LINESCROLL, (WPARAM)nChars, nLines); }
    void HideSelection(BOOL bHide, BOOL bPerm) { SendMessage(EM_HIDESELECTION, bHide, bPerm); }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
    BOOL CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
};
