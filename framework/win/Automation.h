// Automation basics shared by the server side (dispatch objects) and the
// client side (dispatch driver): 8-bit string <-> BSTR conversion and the
// two automation exceptions of the class library.
#pragma once
#include "Types.h"
#include "CString.h"
#include "Exception.h"
#include <ole2.h>
#include <oleauto.h>

// A newly allocated BSTR holding text converted from the system code page.
// Never null (an empty string gives an empty BSTR); the caller frees it.
BSTR AfxAllocBSTR(const char* text);
// 8-bit text (system code page) of a BSTR; a null BSTR reads as "".
CString AfxStringFromBSTR(BSTR bstr);
// Same for a wide string of known length (embedded characters kept).
CString AfxStringFromWide(const wchar_t* text, int length);

// A failure inside a dispatch member, reported to the caller as
// DISP_E_EXCEPTION with this description; also what the client driver
// throws when a call comes back with DISP_E_EXCEPTION.
class COleDispatchException : public CException {
public:
    explicit COleDispatchException(const CString& description, SCODE scode = E_FAIL,
                                   const CString& source = CString())
        : m_strDescription(description), m_strSource(source), m_scError(scode) {}
    // The description; without one (a bare error code), the system's text
    // for the code.
    CString GetErrorMessage() const override;
    CString m_strDescription;
    CString m_strSource;
    SCODE m_scError;
};

// Any other failed COM call as the client driver reports it.
class COleException : public CException {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    CString GetErrorMessage() const override;
    SCODE m_sc;
};

// The system's message text for an error code (FormatMessage from the
// system, without the line break), or "OLE error 0x...." when it has none.
CString AfxGetScodeText(SCODE sc);

[[noreturn]] void AfxThrowOleDispatchException(const char* description, SCODE scode = E_FAIL);
[[noreturn]] void AfxThrowOleException(SCODE sc);

// Fills an EXCEPINFO (when given) for a DISP_E_EXCEPTION result; the
// strings in it are new BSTRs that the caller of Invoke frees.
void AfxFillExcepInfo(EXCEPINFO* info, const char* source, const char* description, SCODE scode);
