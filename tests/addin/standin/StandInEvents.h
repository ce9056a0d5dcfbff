// Events of the stand-in host's objects: one connection point container
// with one outgoing dispatch interface, as the host's command bars and
// buttons offer them.
#pragma once
#include "AutomationObject.h"
#include <ocidl.h>
#include <vector>

class CStandInEvents : public IConnectionPointContainer, public IConnectionPoint {
public:
    CStandInEvents(CAutomationObject* owner, REFIID eventIID) : m_owner(owner), m_iid(eventIID) {}
    ~CStandInEvents();

    // For the owner's GetInterfaceHook.
    void* Answer(REFIID iid);
    // Calls every connected sink; arguments in the member's order.
    void Fire(DISPID id, std::vector<VARIANT> args);
    int SinkCount() const { return (int)m_sinks.size(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override { return m_owner->ExternalQueryInterface(iid, ppv); }
    STDMETHODIMP_(ULONG) AddRef() override { return m_owner->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_owner->ExternalRelease(); }
    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;
    // IConnectionPoint
    STDMETHODIMP GetConnectionInterface(IID* pIID) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    STDMETHODIMP Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    STDMETHODIMP Unadvise(DWORD dwCookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** ppEnum) override;

private:
    CAutomationObject* m_owner;
    IID m_iid;
    struct Sink {
        DWORD cookie;
        IDispatch* sink;
    };
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};
