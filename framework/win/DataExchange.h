// Dialog data exchange: DDX_ moves a value between a control and a member
// (to the control when loading, back when saving), DDV_ checks it on save.
// A failed check shows the class library's message and ends the exchange
// through Fail(); UpdateData then returns FALSE.
//
// A save made while a CQuietDataExchange lives on the thread is quiet: a
// failed check tells nothing, leaves the focus where it is and goes on with
// the next control; UpdateData then returns FALSE. Each member holds what a
// told save leaves in it: text that does not parse is not taken, a parsed
// value that fails its range or length check is.
#pragma once
#include "Wnd.h"
#include "Exception.h"

// Thrown by CDataExchange::Fail after the user has been told.
class CUserException : public CException {
public:
    CString GetErrorMessage() const override { return CString(); }
};

// A data-exchange call named a control the dialog does not have.
class CNotSupportedException : public CException {
public:
    CString GetErrorMessage() const override { return CString("An unsupported operation was attempted."); }
};

// Makes the saves of this thread quiet while it lives (nestable).
class CQuietDataExchange {
public:
    CQuietDataExchange();
    ~CQuietDataExchange();
    CQuietDataExchange(const CQuietDataExchange&) = delete;
    CQuietDataExchange& operator=(const CQuietDataExchange&) = delete;
    static BOOL IsActive();
};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;
    BOOL m_bQuiet;            // a quiet save (see above)
    BOOL m_bRefused = FALSE;  // a quiet save refused a value

    // The control's window; remembered as the one a failure points at.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared control (its text selected when
    // it is an edit) and throws a CUserException.
    [[noreturn]] void Fail();
    // A failed check of a quiet save: noted, and the exchange goes on.
    void Refuse();

    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first button of a group of auto radio buttons; value is the
// zero-based index of the checked one, -1 when none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Load selects the first item that starts with the text (or sets the edit
// text when none does); save reads the text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// Subclasses the control into rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// "Please enter an integer between %1 and %2." on a value out of range.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
// On save: "Please enter no more than %1 characters."; on load it limits the
// edit control to that length.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// Help contexts of the checks' message boxes (their texts are built in).
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_UINT 0xF117
