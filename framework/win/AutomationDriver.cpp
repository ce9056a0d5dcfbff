/*
 * Calls members through a held IDispatch pointer. A name is first resolved to a DISPID, the
 * arguments are reversed into the order Invoke expects, and the outcome comes back as an HRESULT
 * with details in a CDispCallInfo. The throwing calls run on top of the same TryInvoke and turn a
 * failed HRESULT into an exception. With no interface held, lookups and calls fail with
 * E_UNEXPECTED.
 */
#include "AutomationDriver.h"
#include <vector>

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, HRESULT* hr)
{
    HRESULT result = E_UNEXPECTED;
    // A driver that already holds an interface keeps it, and the call fails with E_UNEXPECTED.
    if (!m_lpDispatch) {
        IDispatch* dispatch = nullptr;
        result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, (void**)&dispatch);
        if (SUCCEEDED(result)) {
            m_lpDispatch = dispatch;
            m_bAutoRelease = TRUE;
        }
    }
    if (hr)
        *hr = result;
    return SUCCEEDED(result);
}

BOOL COleDispatchDriver::CreateDispatch(const char* progID, HRESULT* hr)
{
    CLSID clsid;
    BSTR wide = AfxAllocBSTR(progID);
    HRESULT result = CLSIDFromProgID(wide, &clsid);
    SysFreeString(wide);
    if (FAILED(result)) {
        if (hr)
            *hr = result;
        return FALSE;
    }
    return CreateDispatch(clsid, hr);
}

// Takes no reference of its own: with autoRelease set, the driver takes over the caller's. An
// interface held before is let go first.
void COleDispatchDriver::AttachDispatch(IDispatch* dispatch, BOOL autoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = autoRelease;
}

// The reference passes to the caller unreleased; a later ReleaseDispatch or the destructor finds
// nothing to do.
IDispatch* COleDispatchDriver::DetachDispatch()
{
    IDispatch* d = m_lpDispatch;
    m_lpDispatch = nullptr;
    return d;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch) {
        if (m_bAutoRelease)
            m_lpDispatch->Release();
        m_lpDispatch = nullptr;
    }
}

DISPID COleDispatchDriver::GetDispID(const char* name, HRESULT* hr) const
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT result = E_UNEXPECTED;
    if (m_lpDispatch) {
        BSTR wide = AfxAllocBSTR(name);
        LPOLESTR names[1] = {wide};
        result = m_lpDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        SysFreeString(wide);
        if (FAILED(result))
            id = DISPID_UNKNOWN;
    }
    if (hr)
        *hr = result;
    return id;
}

HRESULT COleDispatchDriver::TryInvoke(DISPID id, WORD flags, const COleVariant* args, int count,
                                      COleVariant* result, CDispCallInfo* info) const
{
    CDispCallInfo local;
    CDispCallInfo& out = info ? *info : local;
    // Reset first, so a reused info shows nothing from an earlier call.
    out = CDispCallInfo();
    if (!m_lpDispatch)
        return out.hr = E_UNEXPECTED;
    if (count < 0 || (count > 0 && !args))
        return out.hr = E_INVALIDARG;

    // Invoke wants the last argument first. The variants are shallow copies
    // of the caller's: the callee does not own them.
    std::vector<VARIANT> reversed((size_t)count);
    // With three arguments, args[0] lands in reversed[2] and args[2] in reversed[0].
    for (int i = 0; i < count; ++i)
        reversed[(size_t)(count - 1 - i)] = args[i];
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {};
    params.cArgs = (UINT)count;
    params.rgvarg = count ? reversed.data() : nullptr;
    // A put has to name its value DISPID_PROPERTYPUT. The one named argument refers to rgvarg[0],
    // which after the reversal is the caller's last argument.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &named;
    }

    VARIANT res;
    VariantInit(&res);
    EXCEPINFO excep = {};
    UINT argErr = (UINT)-1;
    HRESULT hr = m_lpDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                      result ? &res : nullptr, &excep, &argErr);
    if (hr == DISP_E_EXCEPTION) {
        // A server may postpone filling in the texts, so this has to run before they are read.
        if (excep.pfnDeferredFillIn)
            excep.pfnDeferredFillIn(&excep);
        out.description = AfxStringFromBSTR(excep.bstrDescription);
        out.source = AfxStringFromBSTR(excep.bstrSource);
        // Servers give either a full scode or just a 16-bit wCode; a wCode of 5 becomes
        // 0x80040005.
        out.scode = excep.scode ? excep.scode : (excep.wCode ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, excep.wCode) : E_FAIL);
    }
    // Freed whatever the outcome. SysFreeString accepts null, which is what the zeroed excep holds
    // for strings the server did not set.
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrHelpFile);
    if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND)
        out.argErr = argErr;
    if (result) {
        if (SUCCEEDED(hr))
            result->Attach(res);
        else {
            VariantClear(&res);
            result->Clear();
        }
    }
    return out.hr = hr;
}

HRESULT COleDispatchDriver::TryInvoke(const char* name, WORD flags, const COleVariant* args, int count,
                                      COleVariant* result, CDispCallInfo* info) const
{
    HRESULT hr;
    DISPID id = GetDispID(name, &hr);
    if (FAILED(hr)) {
        if (info) {
            *info = CDispCallInfo();
            info->hr = hr;
        }
        return hr;
    }
    return TryInvoke(id, flags, args, count, result, info);
}

static COleVariant ThrowOnFailure(HRESULT hr, const CDispCallInfo& info, COleVariant& result)
{
    if (hr == DISP_E_EXCEPTION)
        throw new COleDispatchException(info.description, info.scode, info.source);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    return result;
}

COleVariant COleDispatchDriver::InvokeHelper(DISPID id, WORD flags, std::initializer_list<COleVariant> args) const
{
    CDispCallInfo info;
    COleVariant result;
    // A put has no return value, so no result slot is offered and the caller gets the variant as
    // constructed.
    HRESULT hr = TryInvoke(id, flags, args.begin(), (int)args.size(),
                           (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) ? nullptr : &result, &info);
    return ThrowOnFailure(hr, info, result);
}

COleVariant COleDispatchDriver::InvokeHelper(const char* name, WORD flags,
                                             std::initializer_list<COleVariant> args) const
{
    // A name that cannot be resolved throws here, before any member is called.
    HRESULT hr;
    DISPID id = GetDispID(name, &hr);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    return InvokeHelper(id, flags, args);
}
