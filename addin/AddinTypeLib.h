// The add-in's type library VerdaleWidget: loaded from the library's own
// TYPELIB resource, registered and unregistered with the system, and the
// dual-interface half of the add-in's automation objects.
#pragma once
#include "AutomationObject.h"
#include "VerdaleWidget_h.h"

// Type information of one interface of the library, AddRef'd; null when
// the library can't be loaded.
ITypeInfo* GetAddinTypeInfo(REFIID iid);
// Registers or unregisters the library in this module, for the machine
// (RegisterTypeLib) or for the current user (RegisterTypeLibForUser);
// S_FALSE where the system has no per-user registration (before Vista SP1).
HRESULT RegisterAddinTypeLib(BOOL perUser);
HRESULT UnregisterAddinTypeLib(BOOL perUser);

// The vtable of a dual interface I of an automation object. Its IDispatch
// calls go to the object's member table (same names and ids as the IDL),
// so late-bound and early-bound callers reach the same code.
template <class I>
struct CDualPart : public I {
    CAutomationObject* m_pOuter = nullptr;
    const IID* m_piid = nullptr;

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override { return m_pOuter->ExternalQueryInterface(iid, ppv); }
    STDMETHODIMP_(ULONG) AddRef() override { return m_pOuter->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_pOuter->ExternalRelease(); }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        ITypeInfo* info = GetAddinTypeInfo(*m_piid);
        *count = info ? 1 : 0;
        if (info)
            info->Release();
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = index == 0 ? GetAddinTypeInfo(*m_piid) : nullptr;
        return *info ? S_OK : DISP_E_BADINDEX;
    }
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return m_pOuter->DispGetIDsOfNames(riid, names, count, lcid, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override
    {
        return m_pOuter->DispInvoke(id, riid, lcid, flags, params, result, excep, argErr);
    }
};

// Runs an in-process call of a vtable method: class-library exceptions
// become E_FAIL with the description in the thread's error info.
HRESULT AddinCallResult(CException* e);
