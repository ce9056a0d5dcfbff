/*
 * Connects a handler function to a COM source's events through a connection point. Connect finds
 * the point, advises it with a new sink and hands that sink to the caller; the source then raises
 * events through Invoke, which passes them to the handler. Reference counting governs the sink's
 * life, and Disconnect ends delivery without destroying a sink that someone still holds.
 */
#include "CEventSink.h"
#include "Exception.h"

CEventSink::CEventSink(REFIID eventIID, Handler handler) : m_iid(eventIID), m_handler(std::move(handler)) {}

CEventSink::~CEventSink()
{
    Disconnect();
}

CEventSink* CEventSink::Connect(IDispatch* source, REFIID eventIID, Handler handler)
{
    if (!source)
        return nullptr;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, (void**)&container)) || !container)
        return nullptr;
    IConnectionPoint* point = nullptr;
    HRESULT hr = container->FindConnectionPoint(eventIID, &point);
    container->Release();
    if (FAILED(hr) || !point)
        return nullptr;
    CEventSink* sink = new CEventSink(eventIID, std::move(handler));
    DWORD cookie = 0;
    // The sink starts with one reference, the caller's. On refusal the handler is dropped first,
    // so a source that kept the sink can't reach it, and then that reference is released.
    if (FAILED(point->Advise(static_cast<IDispatch*>(sink), &cookie))) {
        point->Release();
        sink->m_handler = nullptr;
        sink->Release();
        return nullptr;
    }
    sink->m_point = point;
    sink->m_cookie = cookie;
    return sink;
}

void CEventSink::Disconnect()
{
    // Clearing the handler first makes Invoke ignore any event raised while disconnecting. m_point
    // is emptied before Unadvise, so a nested or second call, including the destructor's, does
    // nothing.
    m_handler = nullptr;
    if (m_point) {
        IConnectionPoint* point = m_point;
        m_point = nullptr;
        point->Unadvise(m_cookie);
        point->Release();
    }
}

STDMETHODIMP CEventSink::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // Sources may ask for the event interface itself; as a dispatch interface it is served by the
    // same IDispatch pointer.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, m_iid)) {
        AddRef();
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CEventSink::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_refs);
}

STDMETHODIMP_(ULONG) CEventSink::Release()
{
    LONG n = InterlockedDecrement(&m_refs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

STDMETHODIMP CEventSink::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return DISP_E_BADINDEX;
}

STDMETHODIMP CEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                UINT*)
{
    if (result)
        VariantInit(result);
    if (!m_handler)
        return S_OK;
    // The handler may disconnect (and the source drop its reference) while
    // it runs.
    AddRef();
    // The copy keeps the function and its captures alive if Disconnect clears m_handler during the
    // call.
    Handler handler = m_handler;
    try {
        handler(id, params);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    Release();
    return S_OK;
}
