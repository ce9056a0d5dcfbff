/*
 * Moves values between a dialog's controls and the caller's variables, in the direction
 * m_bSaveAndValidate gives. A DDX_ call prepares its control, which records it as the last one,
 * and then transfers the value; a DDV_ call relies on that record, so it must come straight after
 * the DDX_ call of its control. A failed check takes one of two ways out: a told save shows a
 * message and throws through Fail(), while a quiet save marks the CDataExchange through Refuse()
 * and returns. Quietness comes from a count per thread, read when the CDataExchange is
 * constructed.
 */
#include "DataExchange.h"
#include "MessageBox.h"
#include <climits>

namespace {

const char kParseInt[] = "Please enter an integer.";
const char kParseUInt[] = "Please enter a positive integer.";
const char kIntRange[] = "Please enter an integer between %1 and %2.";
const char kStringSize[] = "Please enter no more than %1 characters.";

// Blanks, an optional sign, decimal digits, blanks; the value must lie in
// [lo, hi]. Anything else (no digits, other characters, overflow) fails.
bool ParseInteger(const char* p, long long lo, long long hi, long long& out)
{
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long long v = 0;
    // Digits are gathered as a magnitude, so a negative number is held against -lo: with lo =
    // INT_MIN the limit is 2147483648 and "-2147483648" still parses. With lo = 0 the limit is 0,
    // so "-0" gives 0 and "-5" fails.
    long long limit = negative ? -lo : hi;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Testing after each digit keeps v from overflowing: v is at most limit before the next
        // step, and ten times UINT_MAX plus 9 fits in a long long.
        if (v > limit) return false;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p) return false;
    out = negative ? -v : v;
    return out >= lo && out <= hi;
}

CString ControlText(HWND hWnd)
{
    CWnd wnd(hWnd);
    CString text;
    wnd.GetWindowText(text);
    // wnd only borrows the control. Clearing the handle before the destructor runs keeps the
    // temporary object from acting on a window it does not own.
    wnd.m_hWnd = nullptr;
    return text;
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, const char* failText,
                     UINT nIDHelp, const char* format)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseInteger(ControlText(hWnd), lo, hi, v)) {
            // Refuse() comes back, so the return is needed to keep v out of value when the text
            // was rejected; Fail() below throws and needs none.
            if (pDX->m_bQuiet) {
                pDX->Refuse();
                return;
            }
            AfxMessageBox(failText, MB_OK, nIDHelp);
            pDX->Fail();
        }
        value = (T)v;
    } else {
        char buf[32];
        wsprintfA(buf, format, value);
        AfxSetWindowText(hWnd, buf);
    }
}

// On saving, a value outside [minVal, maxVal] is told with the bounds in
// format and fails the exchange.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format)
{
    // The DDX_ call has already stored the value when this runs, so a failure here reports it but
    // does not restore the old one.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    if (pDX->m_bQuiet) {
        pDX->Refuse();
        return;
    }
    // Room for a 32-bit number: "-2147483648" takes 11 characters and the terminator.
    char lo[16], hi[16];
    wsprintfA(lo, format, minVal);
    wsprintfA(hi, format, maxVal);
    LPCTSTR args[2] = {lo, hi};
    AfxMessageBox(AfxFormatStrings(kIntRange, args, 2), MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT_RANGE);
    pDX->Fail();
}

// A count and not a flag, so that the end of an inner scope leaves the outer one in force: two
// scopes make 2, and the 1 left after the inner one is still quiet.
thread_local int t_nQuietScopes = 0;

} // namespace

CQuietDataExchange::CQuietDataExchange() { ++t_nQuietScopes; }

CQuietDataExchange::~CQuietDataExchange() { --t_nQuietScopes; }

BOOL CQuietDataExchange::IsActive() { return t_nQuietScopes > 0; }

// Quietness is fixed here: a CQuietDataExchange made or ended later does not change this exchange,
// and a load is not quiet even inside such a scope.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd),
      m_bQuiet(bSaveAndValidate && CQuietDataExchange::IsActive())
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWnd = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    // Thrown before the record changes, so m_idLastControl still names the control prepared
    // before.
    if (!hWnd) throw new CNotSupportedException;
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return hWnd;
}

void CDataExchange::Refuse() { m_bRefused = TRUE; }

// PrepareCtrl clears the edit flag, so it is set afterwards. The flag makes Fail() select the text
// and lets DDV_MaxChars set its limit on load.
HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail()
{
    // A quiet save leaves the focus where the user has it.
    if (m_bSaveAndValidate && !m_bQuiet && m_idLastControl != 0) {
        HWND hWnd = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), m_idLastControl);
        if (hWnd) {
            ::SetFocus(hWnd);
            if (m_bEditLastControl) ::SendMessageA(hWnd, EM_SETSEL, 0, -1);
        }
    }
    throw new CUserException;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(hWnd);
    } else
        AfxSetWindowText(hWnd, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, kParseInt, AFX_IDP_PARSE_INT, "%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, kParseInt, AFX_IDP_PARSE_INT, "%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, kParseUInt, AFX_IDP_PARSE_UINT, "%u");
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = (int)::SendMessageA(hWnd, BM_GETCHECK, 0, 0);
    } else {
        // BM_SETCHECK takes 0, 1 or 2 (unchecked, checked, indeterminate). The correction also
        // lands in the caller's variable: a 7 becomes 0 there.
        if (value < 0 || value > 2) value = 0; // not a button state
        ::SendMessageA(hWnd, BM_SETCHECK, (WPARAM)value, 0);
    }
}

// Only radio buttons are counted, so other controls in the group do not shift the index: in the
// order radio, edit, radio the second radio is 1. On load an index of -1 or past the end matches
// no button and so clears the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    int iButton = 0;
    // The group runs from the first button to the next control with WS_GROUP.
    do {
        if (::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                // The first checked button wins, since value is no longer -1 for the ones after
                // it.
                if (value == -1 && ::SendMessageA(hWnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = iButton;
            } else {
                ::SendMessageA(hWnd, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++iButton;
        }
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd && !(::GetWindowLongA(hWnd, GWL_STYLE) & WS_GROUP));
}

// The index passes through unchanged: CB_ERR (-1) means no selection on save, and -1 clears the
// selection on load.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWnd, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWnd, CB_SETCURSEL, (WPARAM)index, 0);
}

static CString ComboText(HWND hWnd)
{
    // The two low style bits hold the combo box type and CBS_DROPDOWNLIST has both set, so the
    // whole field is compared and not a single bit.
    if ((::GetWindowLongA(hWnd, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST) {
        // No edit: the text is the selected item's.
        int nSel = (int)::SendMessageA(hWnd, CB_GETCURSEL, 0, 0);
        if (nSel == CB_ERR) return CString();
        int nLen = (int)::SendMessageA(hWnd, CB_GETLBTEXTLEN, (WPARAM)nSel, 0);
        if (nLen == CB_ERR) return CString();
        CString text;
        // CB_GETLBTEXTLEN leaves out the terminator that CB_GETLBTEXT writes, hence the extra
        // character.
        char* p = text.GetBuffer(nLen + 1);
        ::SendMessageA(hWnd, CB_GETLBTEXT, (WPARAM)nSel, (LPARAM)p);
        text.ReleaseBuffer();
        return text;
    }
    return ControlText(hWnd);
}

// With the items "Tennis" and "Ten" in that order, loading "Ten" selects "Tennis" here, while
// DDX_CBStringExact selects "Ten". Both searches start at -1, which means from the first item, and
// ignore case.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ComboText(hWnd);
    } else if (::SendMessageA(hWnd, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR) {
        AfxSetWindowText(hWnd, value); // ignored by a drop-down list
    }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ComboText(hWnd);
        return;
    }
    int i = (int)::SendMessageA(hWnd, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    if (i == CB_ERR)
        AfxSetWindowText(hWnd, value);
    else
        ::SendMessageA(hWnd, CB_SETCURSEL, (WPARAM)i, 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWnd, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWnd, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Emptied first, so that a list without a selection saves an empty string and not the old
        // text.
        value.Empty();
        int nSel = (int)::SendMessageA(hWnd, LB_GETCURSEL, 0, 0);
        if (nSel == LB_ERR) return;
        int nLen = (int)::SendMessageA(hWnd, LB_GETTEXTLEN, (WPARAM)nSel, 0);
        if (nLen == LB_ERR) return;
        char* p = value.GetBuffer(nLen + 1);
        ::SendMessageA(hWnd, LB_GETTEXT, (WPARAM)nSel, (LPARAM)p);
        value.ReleaseBuffer();
    } else {
        ::SendMessageA(hWnd, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs again on later loads and saves, but the control is subclassed once; those
    // calls stop here.
    if (rControl.GetSafeHwnd()) return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWnd)) throw new CNotSupportedException;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%d");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%ld");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%u");
}

// A text of exactly nChars characters passes: with nChars 8, "12345678" is accepted and a ninth
// character fails. On load the limit goes to the last prepared control, and only if it was
// prepared as an edit.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() <= nChars) return;
        if (pDX->m_bQuiet) {
            pDX->Refuse();
            return;
        }
        char n[16];
        wsprintfA(n, "%d", nChars);
        LPCTSTR args[1] = {n};
        AfxMessageBox(AfxFormatStrings(kStringSize, args, 1), MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    } else if (pDX->m_idLastControl != 0 && pDX->m_bEditLastControl) {
        ::SendDlgItemMessageA(pDX->m_pDlgWnd->GetSafeHwnd(), pDX->m_idLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}
