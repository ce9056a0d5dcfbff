// Client side of automation: holds an IDispatch and calls its members by
// DISPID or by name with variant arguments.
//
// Two layers:
// - TryInvoke: no exceptions; the HRESULT, the result and the failure
//   details (EXCEPINFO texts, argument error index) come back to the caller.
// - InvokeHelper / GetProperty / SetProperty: throw the class library's
//   automation exceptions (COleDispatchException for DISP_E_EXCEPTION with
//   the server's description, COleException for every other failure).
//
// Arguments are given in the order the member declares them; the driver
// reverses them for Invoke and names the value of a property put.
#pragma once
#include "AutomationVariant.h"
#include <initializer_list>

struct CDispCallInfo {
    HRESULT hr = S_OK;
    CString description; // EXCEPINFO of a DISP_E_EXCEPTION
    CString source;
    SCODE scode = S_OK;
    UINT argErr = (UINT)-1; // index into the reversed argument list, as Invoke gives it
};

class COleDispatchDriver {
public:
    COleDispatchDriver() : m_lpDispatch(nullptr), m_bAutoRelease(TRUE) {}
    explicit COleDispatchDriver(IDispatch* dispatch, BOOL autoRelease = TRUE)
        : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}
    virtual ~COleDispatchDriver() { ReleaseDispatch(); }
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    // In-process creation (CLSCTX_INPROC_SERVER) by CLSID or ProgID; the
    // driver must be empty. FALSE on failure, hr (when given) says why.
    BOOL CreateDispatch(REFCLSID clsid, HRESULT* hr = nullptr);
    BOOL CreateDispatch(const char* progID, HRESULT* hr = nullptr);
    void AttachDispatch(IDispatch* dispatch, BOOL autoRelease = TRUE);
    IDispatch* DetachDispatch();
    void ReleaseDispatch();
    BOOL IsBound() const { return m_lpDispatch != nullptr; }

    // DISPID of a member name, or DISPID_UNKNOWN (hr, when given, from
    // GetIDsOfNames).
    DISPID GetDispID(const char* name, HRESULT* hr = nullptr) const;

    // flags: DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT.
    HRESULT TryInvoke(DISPID id, WORD flags, const COleVariant* args, int count, COleVariant* result = nullptr,
                      CDispCallInfo* info = nullptr) const;
    HRESULT TryInvoke(const char* name, WORD flags, const COleVariant* args, int count,
                      COleVariant* result = nullptr, CDispCallInfo* info = nullptr) const;

    COleVariant InvokeHelper(DISPID id, WORD flags, std::initializer_list<COleVariant> args = {}) const;
    COleVariant InvokeHelper(const char* name, WORD flags, std::initializer_list<COleVariant> args = {}) const;
    COleVariant InvokeMethod(DISPID id, std::initializer_list<COleVariant> args = {}) const
    {
        return InvokeHelper(id, DISPATCH_METHOD, args);
    }
    COleVariant InvokeMethod(const char* name, std::initializer_list<COleVariant> args = {}) const
    {
        return InvokeHelper(name, DISPATCH_METHOD, args);
    }
    COleVariant GetProperty(DISPID id) const { return InvokeHelper(id, DISPATCH_PROPERTYGET); }
    COleVariant GetProperty(const char* name) const { return InvokeHelper(name, DISPATCH_PROPERTYGET); }
    void SetProperty(DISPID id, const COleVariant& value) const { InvokeHelper(id, DISPATCH_PROPERTYPUT, {value}); }
    void SetProperty(const char* name, const COleVariant& value) const
    {
        InvokeHelper(name, DISPATCH_PROPERTYPUT, {value});
    }

    IDispatch* m_lpDispatch;
    BOOL m_bAutoRelease;
};
