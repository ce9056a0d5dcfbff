/*
 * Serves late-bound COM calls from a table whose entries give a member's name, DISPID, kind,
 * parameter types, result type and handler. EnableAutomation installs the table, name look-up
 * yields a DISPID, and Invoke finds the entry, converts the arguments into a CAutoCall, runs the
 * handler and passes back its result or exception. The embedded XDispatch forwards look-up,
 * invocation and reference counting to the outer object. The table is kept by pointer and has to
 * outlive the object.
 */
#include "AutomationObject.h"
#include <new>
#include <exception>

IMPLEMENT_DYNAMIC(CAutomationObject, CCmdTarget)

int AfxAutoParamCount(const AUTO_MEMBER& member)
{
    int n = 0;
    while (n < AUTO_MAX_PARAMS && member.params[n] != VT_EMPTY)
        ++n;
    return n;
}

// ---------------------------------------------------------------- CAutoCall

CAutoCall::CAutoCall(const AUTO_MEMBER& member)
    : m_member(&member), m_count(AfxAutoParamCount(member))
{
    // Unused slots are initialised too, because the destructor clears the whole array.
    for (int i = 0; i < AUTO_MAX_PARAMS; ++i)
        VariantInit(&m_args[i]);
    VariantInit(&m_result);
}

CAutoCall::~CAutoCall()
{
    for (int i = 0; i < AUTO_MAX_PARAMS; ++i)
        VariantClear(&m_args[i]);
    VariantClear(&m_result);
}

// A handler asking for the wrong type or position is a programming error;
// fail the call rather than read garbage.
void CAutoCall::Check(int i, VARTYPE vt) const
{
    // VT_EMPTY as vt skips the type test, which is how GetArg accepts any type; the position is
    // still checked.
    if (i < 0 || i >= m_count || (vt != VT_EMPTY && m_args[i].vt != vt))
        AfxThrowOleDispatchException("Internal error: bad argument access");
}

const CString& CAutoCall::GetString(int i) const { Check(i, VT_BSTR); return m_strings[i]; }
short CAutoCall::GetShort(int i) const { Check(i, VT_I2); return m_args[i].iVal; }
long CAutoCall::GetLong(int i) const { Check(i, VT_I4); return m_args[i].lVal; }
BOOL CAutoCall::GetBool(int i) const { Check(i, VT_BOOL); return m_args[i].boolVal != VARIANT_FALSE; }
DATE CAutoCall::GetDate(int i) const { Check(i, VT_DATE); return m_args[i].date; }
const VARIANT& CAutoCall::GetArg(int i) const { Check(i, VT_EMPTY); return m_args[i]; }

void CAutoCall::ReturnString(const char* text)
{
    VariantClear(&m_result);
    m_result.vt = VT_BSTR;
    m_result.bstrVal = AfxAllocBSTR(text);
}

void CAutoCall::ReturnShort(short value)
{
    // Frees what an earlier Return call left, such as a string, so the last call wins.
    VariantClear(&m_result);
    m_result.vt = VT_I2;
    m_result.iVal = value;
}

void CAutoCall::ReturnLong(long value)
{
    VariantClear(&m_result);
    m_result.vt = VT_I4;
    m_result.lVal = value;
}

void CAutoCall::ReturnBool(BOOL value)
{
    VariantClear(&m_result);
    m_result.vt = VT_BOOL;
    m_result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void CAutoCall::ReturnDate(DATE value)
{
    VariantClear(&m_result);
    m_result.vt = VT_DATE;
    m_result.date = value;
}

void CAutoCall::ReturnVariant(const VARIANT& value)
{
    VariantClear(&m_result);
    // Duplicates a string and adds a reference to an interface, so value remains the caller's to
    // clear.
    HRESULT hr = VariantCopy(&m_result, const_cast<VARIANT*>(&value));
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// -------------------------------------------------------- CAutomationObject

CAutomationObject::CAutomationObject()
    : m_dwRef(1), m_pMembers(nullptr), m_nMembers(0), m_iidDispatch(IID_IDispatch)
{
    // The count starts at 1 for the creator, who gives it up through ExternalRelease. The member
    // table is empty until EnableAutomation is called.
    m_xDispatch.m_pOuter = this;
}

CAutomationObject::~CAutomationObject() {}

void CAutomationObject::EnableAutomation(const AUTO_MEMBER* members, int count, REFIID dispatchIID)
{
    m_pMembers = members;
    m_nMembers = count;
    m_iidDispatch = dispatchIID;
}

void CAutomationObject::OnFinalRelease()
{
    // An object counted down to 0 here must therefore have been created with new.
    delete this;
}

IDispatch* CAutomationObject::GetIDispatch(BOOL addRef)
{
    if (addRef)
        ExternalAddRef();
    return &m_xDispatch;
}

ULONG CAutomationObject::ExternalAddRef()
{
    return (ULONG)InterlockedIncrement(&m_dwRef);
}

ULONG CAutomationObject::ExternalRelease()
{
    LONG n = InterlockedDecrement(&m_dwRef);
    // This may delete the object, so only the local n is used afterwards.
    if (n == 0)
        OnFinalRelease();
    return (ULONG)n;
}

HRESULT CAutomationObject::ExternalQueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IID_IUnknown skips the hook so that it yields the same pointer each time, by which COM
    // clients compare objects. Other ids, IID_IDispatch included, go to the hook first, which can
    // thus replace the built-in interface.
    if (!IsEqualIID(iid, IID_IUnknown)) {
        if (void* extra = GetInterfaceHook(iid)) {
            ExternalAddRef();
            *ppv = extra;
            return S_OK;
        }
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, m_iidDispatch)) {
        *ppv = GetIDispatch(TRUE);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

static BOOL NameMatches(const char* name, const wchar_t* wide)
{
    // Member names are ASCII; compare case-insensitively character by character.
    for (;; ++name, ++wide) {
        // The step through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not
        // 0xFFE9.
        wchar_t a = (wchar_t)(unsigned char)*name, b = *wide;
        if (a >= L'A' && a <= L'Z')
            a = (wchar_t)(a - L'A' + L'a');
        if (b >= L'A' && b <= L'Z')
            b = (wchar_t)(b - L'A' + L'a');
        // Also ends the loop when one name is shorter, as its terminator differs from the other's
        // next character: "Open" matches L"OPEN" but not L"OpenAll".
        if (a != b)
            return FALSE;
        if (!a)
            return TRUE;
    }
}

HRESULT CAutomationObject::DispGetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids)
        return E_POINTER;
    if (count == 0)
        return E_INVALIDARG;
    HRESULT hr = S_OK;
    ids[0] = DISPID_UNKNOWN;
    if (names[0]) {
        // The first match wins, so a get and a put of the same name need the same DISPID, or the
        // later one cannot be reached by name.
        for (int i = 0; i < m_nMembers; ++i) {
            if (NameMatches(m_pMembers[i].name, names[0])) {
                ids[0] = m_pMembers[i].dispid;
                break;
            }
        }
    }
    if (ids[0] == DISPID_UNKNOWN)
        hr = DISP_E_UNKNOWNNAME;
    // No member has named parameters.
    for (UINT i = 1; i < count; ++i) {
        // ids[0] keeps the member's DISPID even though the call as a whole now reports an unknown
        // name.
        ids[i] = DISPID_UNKNOWN;
        hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

const AUTO_MEMBER* CAutomationObject::FindMember(DISPID id, WORD flags, BOOL* idKnown) const
{
    const AUTO_MEMBER* method = nullptr;
    const AUTO_MEMBER* get = nullptr;
    const AUTO_MEMBER* put = nullptr;
    // One DISPID may have a method, a get and a put entry; later duplicates of a kind are ignored.
    for (int i = 0; i < m_nMembers; ++i) {
        const AUTO_MEMBER& m = m_pMembers[i];
        if (m.dispid != id)
            continue;
        if (m.kind == autoMethod && !method)
            method = &m;
        else if (m.kind == autoPropGet && !get)
            get = &m;
        else if (m.kind == autoPropPut && !put)
            put = &m;
    }
    *idKnown = method || get || put;
    // Puts are decided first and never fall back to a get, so writing a read-only property ends as
    // DISP_E_MEMBERNOTFOUND.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
        return put;
    // Callers often pass METHOD|PROPERTYGET together (late-bound clients):
    // serve whichever of the two the member is.
    if ((flags & DISPATCH_METHOD) && method)
        return method;
    if ((flags & DISPATCH_PROPERTYGET) && get)
        return get;
    // Fallback for a flag that does not fit: DISPATCH_METHOD alone on a property reads it,
    // DISPATCH_PROPERTYGET alone on a method calls it.
    if (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))
        return method ? method : get;
    return nullptr;
}

void CAutomationObject::InvokeMember(const AUTO_MEMBER& member, CAutoCall& call)
{
    (this->*(member.handler))(call);
}

// excep is filled just before DISP_E_EXCEPTION is returned, argErr on DISP_E_TYPEMISMATCH, and
// result only after the handler has succeeded.
HRESULT CAutomationObject::DispInvoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO* excep, UINT* argErr)
{
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (!params)
        return E_INVALIDARG;
    if (params->cArgs && !params->rgvarg)
        return E_INVALIDARG;
    if (params->cNamedArgs > params->cArgs || (params->cNamedArgs && !params->rgdispidNamedArgs))
        return E_INVALIDARG;

    BOOL idKnown = FALSE;
    const AUTO_MEMBER* member = FindMember(id, flags, &idKnown);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;

    // A put must mark its value with the single named argument DISPID_PROPERTYPUT; further
    // arguments stay positional.
    if (member->kind == autoPropPut) {
        if (params->cNamedArgs == 0)
            return DISP_E_PARAMNOTFOUND;
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_NONAMEDARGS;
    } else if (params->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }

    CAutoCall call(*member);
    // The count must match exactly, as there are no optional parameters; for a put it includes the
    // value.
    if ((int)params->cArgs != call.m_count)
        return DISP_E_BADPARAMCOUNT;

    // rgvarg holds the arguments last first; a put's value, the named
    // argument, sits at index 0, which is also where the last parameter
    // lands by that rule.
    for (int i = 0; i < call.m_count; ++i) {
        // With three arguments, parameter 0 comes from index 2 and parameter 2 from index 0.
        UINT index = params->cArgs - 1 - (UINT)i;
        VARTYPE vt = member->params[i];
        VARIANT direct;
        VariantInit(&direct);
        // Follows a VT_BYREF argument to its value and works on a copy, so the caller's variants
        // stay unchanged.
        HRESULT hr = VariantCopyInd(&direct, &params->rgvarg[index]);
        if (SUCCEEDED(hr)) {
            if (vt == VT_VARIANT)
                hr = VariantCopy(&call.m_args[i], &direct);
            else
                hr = VariantChangeType(&call.m_args[i], &direct, 0, vt);
        }
        VariantClear(&direct);
        if (FAILED(hr)) {
            if (hr == E_OUTOFMEMORY)
                return hr;
            // The reported index counts in rgvarg order, not in parameter order.
            if (argErr)
                *argErr = index;
            return DISP_E_TYPEMISMATCH;
        }
        if (vt == VT_BSTR)
            call.m_strings[i] = AfxStringFromBSTR(call.m_args[i].bstrVal);
    }

    // Such an entry still resolves by name and has its arguments checked; only the call itself
    // fails.
    if (!member->handler) {
        AfxFillExcepInfo(excep, GetExceptionSource(), "This operation is not available.", E_NOTIMPL);
        return DISP_E_EXCEPTION;
    }

    // Keep the object alive through the handler, whatever it releases.
    ExternalAddRef();
    CString failure;
    SCODE failureCode = S_OK;
    bool failed = false;
    // C++ exceptions must not cross the COM boundary, so each becomes a text and a code.
    // COleDispatchException is caught before its base CException, or its own code would be lost.
    // Where no code is set, failureCode stays S_OK and AfxFillExcepInfo sends E_FAIL.
    try {
        InvokeMember(*member, call);
    } catch (COleDispatchException* e) {
        failed = true;
        failure = e->m_strDescription;
        failureCode = e->m_scError;
        e->Delete();
    } catch (CException* e) {
        failed = true;
        failure = e->GetErrorMessage();
        e->Delete();
    } catch (std::bad_alloc&) {
        failed = true;
        failure = "Out of memory.";
        failureCode = E_OUTOFMEMORY;
    } catch (std::exception& e) {
        failed = true;
        failure = e.what();
    } catch (...) {
        failed = true;
        failure = "Unexpected error.";
    }
    // Read before ExternalRelease, which may delete this object; after the release only locals,
    // the caller's pointers and the member table are used.
    CString source = GetExceptionSource();
    ExternalRelease();
    if (failed) {
        AfxFillExcepInfo(excep, source, failure, failureCode);
        return DISP_E_EXCEPTION;
    }

    if (result) {
        // The caller may pass an uninitialised variant, so it is initialised, not cleared. For a
        // member declared VT_EMPTY it stays empty, whatever the handler returned.
        VariantInit(result);
        if (member->result != VT_EMPTY) {
            HRESULT hr;
            if (member->result == VT_VARIANT || call.m_result.vt == member->result) {
                *result = call.m_result; // hand over ownership
                // Without this reset, the destructor of call would free a string or interface that
                // the caller now owns.
                VariantInit(&call.m_result);
                hr = S_OK;
            } else {
                // For example, ReturnShort(5) in a member declared VT_I4 reaches the caller as the
                // long 5.
                hr = VariantChangeType(result, &call.m_result, 0, member->result);
            }
            if (FAILED(hr)) {
                VariantInit(result);
                AfxFillExcepInfo(excep, source, "Internal error: bad result type", hr);
                return DISP_E_EXCEPTION;
            }
        }
    }
    return S_OK;
}

// ------------------------------------------------------------------ XDispatch

STDMETHODIMP CAutomationObject::XDispatch::QueryInterface(REFIID iid, void** ppv)
{
    return m_pOuter->ExternalQueryInterface(iid, ppv);
}

STDMETHODIMP_(ULONG) CAutomationObject::XDispatch::AddRef()
{
    return m_pOuter->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CAutomationObject::XDispatch::Release()
{
    return m_pOuter->ExternalRelease();
}

// Reports no type information, so clients have to work through GetIDsOfNames and Invoke;
// GetTypeInfo accordingly rejects every index.
STDMETHODIMP CAutomationObject::XDispatch::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CAutomationObject::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    return DISP_E_BADINDEX;
}

STDMETHODIMP CAutomationObject::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                                         DISPID* ids)
{
    return m_pOuter->DispGetIDsOfNames(riid, names, count, lcid, ids);
}

STDMETHODIMP CAutomationObject::XDispatch::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                                  DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                                                  UINT* argErr)
{
    return m_pOuter->DispInvoke(id, riid, lcid, flags, params, result, excep, argErr);
}
