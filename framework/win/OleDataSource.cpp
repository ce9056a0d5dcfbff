/*
 * Gathers global memory blocks in a reference-counted COM object, places that object on the OLE
 * clipboard and copies blocks back from the clipboard. CacheGlobalData fills the object's list;
 * SetClipboard gives the object to OLE and drops it, so a source can fill the clipboard once and
 * afterwards frees what it is handed. Readers receive copies, and a cached block stays with the
 * object until its last Release. A thread-local count pairs AfxOleInitThread with
 * AfxOleTermThread.
 */
#include "OleDataSource.h"
#include <cstring>
#include <new>

namespace {

// Copying this struct copies the handle, not the memory. The DataObject whose list holds it frees
// the block.
struct CachedBlock {
    FORMATETC format;
    HGLOBAL hGlobal;
};

// A copy of a global block of the same size.
HGLOBAL CopyBlock(HGLOBAL hSource)
{
    // GlobalSize may report more than was once requested, so a copy can carry extra bytes after
    // the data.
    SIZE_T cb = ::GlobalSize(hSource);
    const void* pSource = ::GlobalLock(hSource);
    if (!pSource) return nullptr;
    // A movable block of zero bytes would be created discarded and could not be locked, hence at
    // least one byte.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, cb ? cb : 1);
    void* pCopy = hCopy ? ::GlobalLock(hCopy) : nullptr;
    if (pCopy) {
        std::memcpy(pCopy, pSource, cb);
        ::GlobalUnlock(hCopy);
    } else if (hCopy) {
        ::GlobalFree(hCopy);
        hCopy = nullptr;
    }
    ::GlobalUnlock(hSource);
    return hCopy;
}

// tymed is a set of bits, so one shared medium is enough: a request for TYMED_HGLOBAL |
// TYMED_ISTREAM matches a block offered as TYMED_HGLOBAL. lindex and ptd are not compared.
BOOL SameFormat(const FORMATETC& a, const FORMATETC& b)
{
    return a.cfFormat == b.cfFormat && (a.tymed & b.tymed) && a.dwAspect == b.dwAspect;
}

// The reference count and QueryInterface of an object that answers one
// interface besides IUnknown.
template <class I, const IID& iid>
class SingleInterface : public I {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == iid) {
            *ppv = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because m_refs is gone after delete this.
        ULONG n = --m_refs;
        if (!n) delete this;
        return n;
    }

protected:
    virtual ~SingleInterface() {}

private:
    // The creator holds the first reference, so a new object is handed out without AddRef.
    ULONG m_refs = 1;
};

// Walks its own copy of the format list, so it stays valid when the data object changes or goes.
class FormatEnumerator : public SingleInterface<IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    explicit FormatEnumerator(const std::vector<FORMATETC>& formats, ULONG at = 0) : m_formats(formats), m_at(at) {}

    STDMETHODIMP Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        // With three formats and m_at at 2, Next(2) delivers one, reports 1 and returns S_FALSE.
        if (!rgelt) return E_POINTER;
        ULONG n = 0;
        while (n < celt && m_at < m_formats.size()) rgelt[n++] = m_formats[m_at++];
        if (pceltFetched) *pceltFetched = n;
        return n == celt ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG celt) override
    {
        // With three formats and m_at at 1, Skip(2) reaches 3, the end, and returns S_OK; Skip(5)
        // reaches 6, is set back to 3 and returns S_FALSE.
        m_at += celt;
        if (m_at > m_formats.size()) {
            m_at = (ULONG)m_formats.size();
            return S_FALSE;
        }
        return S_OK;
    }
    STDMETHODIMP Reset() override
    {
        m_at = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumFORMATETC** ppenum) override
    {
        if (!ppenum) return E_POINTER;
        *ppenum = new (std::nothrow) FormatEnumerator(m_formats, m_at);
        return *ppenum ? S_OK : E_OUTOFMEMORY;
    }

private:
    virtual ~FormatEnumerator() {}
    std::vector<FORMATETC> m_formats;
    ULONG m_at;
};

// Successful OleInitialize calls on this thread that AfxOleTermThread has not yet undone.
thread_local int t_nOleInits = 0;

} // namespace

class COleDataSource::DataObject : public SingleInterface<IDataObject, IID_IDataObject> {
public:
    std::vector<CachedBlock> m_blocks;

    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        if (!pFormat || !pMedium) return E_POINTER;
        const CachedBlock* pBlock = Find(*pFormat);
        if (!pBlock) return DV_E_FORMATETC;
        HGLOBAL hCopy = CopyBlock(pBlock->hGlobal);
        if (!hCopy) return E_OUTOFMEMORY;
        pMedium->tymed = TYMED_HGLOBAL;
        pMedium->hGlobal = hCopy;
        // With no release object, ReleaseStgMedium frees the handle itself, so the receiver owns
        // the copy.
        pMedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override
    {
        if (!pFormat) return E_POINTER;
        return Find(*pFormat) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        if (pOut) pOut->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override
    {
        if (!ppEnum) return E_POINTER;
        *ppEnum = nullptr;
        if (dwDirection != DATADIR_GET) return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        for (const CachedBlock& b : m_blocks) formats.push_back(b.format);
        *ppEnum = new (std::nothrow) FormatEnumerator(formats);
        return *ppEnum ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    virtual ~DataObject()
    {
        for (CachedBlock& b : m_blocks) ::GlobalFree(b.hGlobal);
    }
    // The first match wins: of two blocks cached under one format, the later is enumerated but not
    // delivered.
    const CachedBlock* Find(const FORMATETC& format) const
    {
        for (const CachedBlock& b : m_blocks)
            if (SameFormat(b.format, format)) return &b;
        return nullptr;
    }
};

BOOL AfxOleInitThread()
{
    // S_FALSE, for a thread already initialised, passes as success and needs its own
    // OleUninitialize too.
    HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr)) return FALSE;
    ++t_nOleInits;
    return TRUE;
}

void AfxOleTermThread()
{
    if (t_nOleInits <= 0) return;
    --t_nOleInits;
    ::OleUninitialize();
}

COleDataSource::COleDataSource() : m_pObject(new DataObject) {}

COleDataSource::~COleDataSource()
{
    if (m_pObject) m_pObject->Release();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal)
{
    if (!hGlobal) return;
    // After SetClipboard there is no object to take the block, yet ownership has passed, so it is
    // freed here.
    if (!m_pObject) {
        ::GlobalFree(hGlobal);
        return;
    }
    CachedBlock b;
    b.format.cfFormat = cfFormat;
    b.format.ptd = nullptr;
    b.format.dwAspect = DVASPECT_CONTENT;
    b.format.lindex = -1;
    b.format.tymed = TYMED_HGLOBAL;
    b.hGlobal = hGlobal;
    m_pObject->m_blocks.push_back(b);
}

BOOL COleDataSource::SetClipboard()
{
    if (!m_pObject) return FALSE;
    // OLE takes its own reference on success. Releasing ours then leaves the object alive; on
    // failure it destroys the object and its blocks.
    HRESULT hr = ::OleSetClipboard(m_pObject);
    m_pObject->Release();
    m_pObject = nullptr;
    if (FAILED(hr)) return FALSE;
    // Rendered into the system clipboard now: nothing of ours is needed to
    // paste it later, in this process or another.
    ::OleFlushClipboard();
    return TRUE;
}

HGLOBAL AfxGetClipboardGlobalData(CLIPFORMAT cfFormat)
{
    IDataObject* pObject = nullptr;
    if (FAILED(::OleGetClipboard(&pObject)) || !pObject) return nullptr;
    FORMATETC format = {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    HGLOBAL hCopy = nullptr;
    if (SUCCEEDED(pObject->GetData(&format, &medium))) {
        // ReleaseStgMedium ends the medium's block, so the caller needs a separate one.
        if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) hCopy = CopyBlock(medium.hGlobal);
        ::ReleaseStgMedium(&medium);
    }
    pObject->Release();
    return hCopy;
}

BOOL AfxIsClipboardFormatAvailable(CLIPFORMAT cfFormat) { return ::IsClipboardFormatAvailable(cfFormat); }
