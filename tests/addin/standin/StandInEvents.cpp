/*
 * Lets clients subscribe to an object's events and calls them back. One object is both the
 * container and its single connection point: a client finds the point by interface id, connects a
 * sink with Advise and gets a cookie for Unadvise, and Fire invokes the connected sinks. It has no
 * lifetime of its own, as its references are counted on the owner.
 */
#include "StandInEvents.h"
#include <olectl.h>

CStandInEvents::~CStandInEvents()
{
    for (Sink& s : m_sinks)
        s.sink->Release();
}

void* CStandInEvents::Answer(REFIID iid)
{
    if (IsEqualIID(iid, IID_IConnectionPointContainer))
        return static_cast<IConnectionPointContainer*>(this);
    return nullptr;
}

void CStandInEvents::Fire(DISPID id, std::vector<VARIANT> args)
{
    // DISPPARAMS holds arguments last to first, so Click's (Ctrl, CancelDefault) is passed as
    // {CancelDefault, Ctrl}.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // A sink may disconnect while it runs: call a copy of the list.
    std::vector<Sink> sinks = m_sinks;
    // The copied entries are bare pointers. Without a reference for each, an Unadvise during the
    // loop could destroy a sink still to be called.
    for (Sink& s : sinks)
        s.sink->AddRef();
    for (Sink& s : sinks) {
        DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, (UINT)reversed.size(), 0};
        // The result is ignored, so one failing sink doesn't keep the event from the rest.
        s.sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    for (Sink& s : sinks)
        s.sink->Release();
}

STDMETHODIMP CStandInEvents::EnumConnectionPoints(IEnumConnectionPoints** ppEnum)
{
    if (ppEnum)
        *ppEnum = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CStandInEvents::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    if (!IsEqualIID(riid, m_iid))
        return CONNECT_E_NOCONNECTION;
    AddRef();
    *ppCP = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

STDMETHODIMP CStandInEvents::GetConnectionInterface(IID* pIID)
{
    if (!pIID)
        return E_POINTER;
    *pIID = m_iid;
    return S_OK;
}

STDMETHODIMP CStandInEvents::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (!ppCPC)
        return E_POINTER;
    AddRef();
    *ppCPC = static_cast<IConnectionPointContainer*>(this);
    return S_OK;
}

STDMETHODIMP CStandInEvents::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie)
        return E_POINTER;
    IDispatch* sink = nullptr;
    // The sink has to answer to the event interface itself. The reference gained here is the one
    // the list keeps.
    if (FAILED(pUnkSink->QueryInterface(m_iid, (void**)&sink)) || !sink)
        return CONNECT_E_CANNOTCONNECT;
    *pdwCookie = m_nextCookie++;
    m_sinks.push_back(Sink{*pdwCookie, sink});
    return S_OK;
}

STDMETHODIMP CStandInEvents::Unadvise(DWORD dwCookie)
{
    for (size_t i = 0; i < m_sinks.size(); ++i) {
        if (m_sinks[i].cookie == dwCookie) {
            IDispatch* sink = m_sinks[i].sink;
            // Erased before the release, since releasing may run client code that comes back to
            // this list.
            m_sinks.erase(m_sinks.begin() + (long)i);
            sink->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP CStandInEvents::EnumConnections(IEnumConnections** ppEnum)
{
    if (ppEnum)
        *ppEnum = nullptr;
    return E_NOTIMPL;
}
