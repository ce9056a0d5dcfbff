// The receiving end of a host object's events (a dispatch interface of its
// connection point container): each raised event reaches the handler with
// its DISPID and arguments.
#pragma once
#include "Types.h"
#include <ocidl.h>
#include <functional>

class CEventSink : public IDispatch {
public:
    typedef std::function<void(DISPID id, DISPPARAMS* params)> Handler;

    // Connects a new sink to the source's connection point for the event
    // interface; null when the source has none or refuses. The caller owns
    // the returned reference and calls Disconnect before releasing it.
    static CEventSink* Connect(IDispatch* source, REFIID eventIID, Handler handler);
    void Disconnect();

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override;

private:
    CEventSink(REFIID eventIID, Handler handler);
    virtual ~CEventSink();
    LONG m_refs = 1;
    IID m_iid;
    Handler m_handler;
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
};
