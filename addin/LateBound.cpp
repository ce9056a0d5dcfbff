/*
 * Wraps IDispatch pointers in objects that own a reference, so callers can pass them around
 * without counting by hand. Construction from a variant insists on an object and throws otherwise,
 * while Of accepts null and gives an unbound one. Moving transfers the reference and leaves the
 * source empty.
 */
#include "LateBound.h"

CLateObject::CLateObject(const VARIANT& value)
{
    const VARIANT* v = &value;
    // Unwraps one level of reference to another variant, as automation callers may pass.
    if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal)
        v = v->pvarVal;
    IDispatch* dispatch = nullptr;
    if (v->vt == VT_DISPATCH && v->pdispVal) {
        dispatch = v->pdispVal;
        dispatch->AddRef();
    } else if (v->vt == VT_UNKNOWN && v->punkVal) {
        if (FAILED(v->punkVal->QueryInterface(IID_IDispatch, (void**)&dispatch)))
            dispatch = nullptr;
    }
    if (!dispatch)
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    AttachDispatch(dispatch, TRUE);
}

CLateObject CLateObject::Of(IDispatch* dispatch)
{
    CLateObject o;
    if (dispatch) {
        dispatch->AddRef();
        o.AttachDispatch(dispatch, TRUE);
    }
    return o;
}

CLateObject::CLateObject(CLateObject&& other) noexcept
{
    m_lpDispatch = other.m_lpDispatch;
    m_bAutoRelease = other.m_bAutoRelease;
    // The reference moves without AddRef, so the source must forget it or both would release it.
    other.m_lpDispatch = nullptr;
}

CLateObject& CLateObject::operator=(CLateObject&& other) noexcept
{
    if (this != &other) {
        ReleaseDispatch();
        m_lpDispatch = other.m_lpDispatch;
        m_bAutoRelease = other.m_bAutoRelease;
        other.m_lpDispatch = nullptr;
    }
    return *this;
}

CLateObject CLateObject::Create(const char* progID)
{
    CLateObject o;
    HRESULT hr = E_FAIL;
    // The fallback ensures that a failed creation never throws a success code.
    if (!o.CreateDispatch(progID, &hr))
        AfxThrowOleException(FAILED(hr) ? hr : E_FAIL);
    return o;
}

COleVariant AfxMissingArgument()
{
    COleVariant v;
    v.vt = VT_ERROR;
    // Automation's convention for an omitted optional argument: an error variant with this code.
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}
