#include "ClassFactory.h"
#include "AppGlobals.h"
#include "Wnd.h"
#include <vector>

static volatile LONG g_lockCount;

void AfxOleLockApp() { InterlockedIncrement(&g_lockCount); }
void AfxOleUnlockApp() { InterlockedDecrement(&g_lockCount); }
LONG AfxOleGetLockCount() { return g_lockCount; }
HRESULT AfxDllCanUnloadNow()
{
    // A window of the library (a modeless one left after its object went)
    // still needs the library's code.
    if (g_lockCount != 0) return S_FALSE;
    return AfxReleaseModuleForWindows() ? S_OK : S_FALSE;
}

// Zero before any constructor runs, so static factories in different source files can link
// themselves in whatever order they are built.
COleObjectFactory* COleObjectFactory::s_first;

COleObjectFactory::COleObjectFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, BOOL multiInstance,
                                     const char* progID)
    : m_clsid(clsid), m_runtimeClass(runtimeClass), m_creator(nullptr), m_multiInstance(multiInstance),
      m_progID(progID), m_registered(FALSE), m_refs(0), m_next(nullptr)
{
    Link();
}

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CREATOR creator, BOOL multiInstance, const char* progID)
    : m_clsid(clsid), m_runtimeClass(nullptr), m_creator(creator), m_multiInstance(multiInstance),
      m_progID(progID), m_registered(FALSE), m_refs(0), m_next(nullptr)
{
    Link();
}

// p addresses the link to fill, first s_first and then each m_next, so an empty list needs no
// special case. The constructors have already set m_next to null, which ends the list.
void COleObjectFactory::Link()
{
    m_xClassFactory.m_pOuter = this;
    // Append, so walks follow construction order.
    COleObjectFactory** p = &s_first;
    while (*p)
        p = &(*p)->m_next;
    *p = this;
}

COleObjectFactory::~COleObjectFactory()
{
    // Unlinks the factory so that later walks don't reach a destroyed object.
    for (COleObjectFactory** p = &s_first; *p; p = &(*p)->m_next) {
        if (*p == this) {
            *p = m_next;
            break;
        }
    }
}

BOOL COleObjectFactory::Register()
{
    m_registered = TRUE;
    return TRUE;
}

CAutomationObject* COleObjectFactory::CreateObject()
{
    // A creator function takes precedence over the run-time class.
    if (m_creator)
        return m_creator();
    if (!m_runtimeClass)
        return nullptr;
    CObject* obj = m_runtimeClass->CreateObject();
    // A null obj passes through as null. An object of another class is deleted here, because the
    // caller gets no pointer to it.
    CAutomationObject* automation = dynamic_cast<CAutomationObject*>(obj);
    if (!automation)
        delete obj;
    return automation;
}

BOOL COleObjectFactory::RegisterAll()
{
    BOOL ok = TRUE;
    // Register stands before the && so that one failure doesn't keep the later factories from
    // being called.
    for (COleObjectFactory* f = s_first; f; f = f->m_next)
        ok = f->Register() && ok;
    return ok;
}

void COleObjectFactory::RevokeAll()
{
    for (COleObjectFactory* f = s_first; f; f = f->m_next)
        f->Revoke();
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL registering, HKEY classes)
{
    BOOL ok = TRUE;
    for (COleObjectFactory* f = s_first; f; f = f->m_next)
        ok = f->UpdateRegistry(registering, classes) && ok;
    return ok;
}

HRESULT COleObjectFactory::GetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // If two registered factories share a CLSID, the one constructed first answers. QueryInterface
    // takes the client's reference.
    for (COleObjectFactory* f = s_first; f; f = f->m_next) {
        if (f->m_registered && IsEqualCLSID(f->m_clsid, clsid))
            return f->m_xClassFactory.QueryInterface(iid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL registering, HKEY classes)
{
    if (!m_progID || !*m_progID)
        return FALSE;
    CString clsid = AfxStringFromCLSID(m_clsid);
    CString clsidKey = "CLSID\\" + clsid;
    if (!registering) {
        BOOL ok = AfxDeleteRegKeyTree(classes, m_progID);
        return AfxDeleteRegKeyTree(classes, clsidKey) && ok;
    }
    CString path = AfxGetModuleShortFileName(AfxGetInstanceHandle());
    BOOL ok = AfxSetRegKey(classes, m_progID, m_progID);
    ok = AfxSetRegKey(classes, CString(m_progID) + "\\CLSID", clsid) && ok;
    ok = AfxSetRegKey(classes, clsidKey, m_progID) && ok;
    ok = AfxSetRegKey(classes, clsidKey + "\\ProgID", m_progID) && ok;
    ok = AfxSetRegKey(classes, clsidKey + "\\InProcServer32", path) && ok;
    return ok;
}

// ------------------------------------------------------------ XClassFactory

STDMETHODIMP COleObjectFactory::XClassFactory::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        AddRef();
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The factory is static; its references only hold the module.
STDMETHODIMP_(ULONG) COleObjectFactory::XClassFactory::AddRef()
{
    AfxOleLockApp();
    // Counts one more than the clients hold, for the factory itself: the first AddRef returns 2
    // and its Release returns 1. Zero would tell a client that the object is gone.
    return (ULONG)InterlockedIncrement(&m_pOuter->m_refs) + 1;
}

STDMETHODIMP_(ULONG) COleObjectFactory::XClassFactory::Release()
{
    // Drops the factory's count while the module is still locked; after the unlock the module may
    // be free to unload.
    LONG n = InterlockedDecrement(&m_pOuter->m_refs);
    AfxOleUnlockApp();
    return (ULONG)n + 1;
}

STDMETHODIMP COleObjectFactory::XClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    CAutomationObject* obj = nullptr;
    // C++ exceptions must not cross a COM interface, so any failure to create becomes
    // E_OUTOFMEMORY. Class-library exceptions arrive by pointer and are released with Delete.
    try {
        obj = m_pOuter->CreateObject();
    } catch (CException* e) {
        e->Delete();
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    if (!obj)
        return E_OUTOFMEMORY;
    // On success the count goes from 1 to 2 and back to 1, leaving the client as the only owner.
    HRESULT hr = obj->ExternalQueryInterface(iid, ppv);
    obj->ExternalRelease(); // the creation reference; deletes the object when QI failed
    return hr;
}

STDMETHODIMP COleObjectFactory::XClassFactory::LockServer(BOOL lock)
{
    // Each TRUE call needs a matching FALSE call, or the module count never returns to zero.
    if (lock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}

// ---------------------------------------------------------- registry helpers

CString AfxStringFromCLSID(REFCLSID clsid)
{
    // The braced form takes 38 characters plus the terminator; StringFromGUID2 returns 0 when the
    // buffer is too small.
    wchar_t buf[64];
    if (!StringFromGUID2(clsid, buf, 64))
        return CString();
    return AfxStringFromWide(buf, lstrlenW(buf));
}

BOOL AfxSetRegKey(HKEY root, const char* key, const char* value, const char* valueName)
{
    HKEY h;
    if (RegCreateKeyExA(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    LONG rc = ERROR_SUCCESS;
    // A null value only creates the key. The stored size includes the terminator, so "abc" takes 4
    // bytes; a null valueName selects the key's default value.
    if (value)
        rc = RegSetValueExA(h, valueName, 0, REG_SZ, (const BYTE*)value, (DWORD)lstrlenA(value) + 1);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

// RegDeleteKey refuses a key that still has subkeys, so the children go first by recursion: a
// CLSID key loses ProgID and InProcServer32 before itself.
BOOL AfxDeleteRegKeyTree(HKEY root, const char* key)
{
    HKEY h;
    LONG rc = RegOpenKeyExA(root, key, 0, KEY_READ | KEY_WRITE, &h);
    if (rc == ERROR_FILE_NOT_FOUND)
        return TRUE;
    if (rc != ERROR_SUCCESS)
        return FALSE;
    // Collect the names first: deleting while enumerating shifts indexes.
    std::vector<CString> subkeys;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // Reset each round, because the call replaces the buffer size with the length of the name
        // it found.
        DWORD len = sizeof(name);
        rc = RegEnumKeyExA(h, i, name, &len, nullptr, nullptr, nullptr, nullptr);
        // Normally the end of the list. After any other error the remaining subkeys make the final
        // delete fail, so the caller still gets FALSE.
        if (rc != ERROR_SUCCESS)
            break;
        subkeys.push_back(CString(name, (int)len));
    }
    // Closed before deleting, since a key with open handles is only marked for deletion.
    RegCloseKey(h);
    BOOL ok = TRUE;
    for (const CString& sub : subkeys)
        ok = AfxDeleteRegKeyTree(root, CString(key) + "\\" + sub) && ok;
    // A key that has vanished in the meantime counts as deleted.
    rc = RegDeleteKeyA(root, key);
    return ok && (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND);
}

CString AfxGetModuleShortFileName(HINSTANCE module)
{
    char longPath[MAX_PATH * 2];
    // A truncated path returns the full buffer size, so n >= size is treated as failure and no
    // partial path gets out.
    DWORD n = GetModuleFileNameA(module, longPath, sizeof(longPath));
    if (n == 0 || n >= sizeof(longPath))
        return CString();
    char shortPath[MAX_PATH * 2];
    // Here a buffer that is too small yields the required size instead; the long path then serves.
    DWORD m = GetShortPathNameA(longPath, shortPath, sizeof(shortPath));
    if (m == 0 || m >= sizeof(shortPath))
        return CString(longPath);
    return CString(shortPath);
}
