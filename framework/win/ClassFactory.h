// Class factories of an in-process server and the module's lock count.
//
// One static COleObjectFactory per creatable class; the factories of a
// module form a list in construction order. A factory creates its class
// through the run-time class record (DECLARE_DYNCREATE) or a creator
// function; the created object must derive from CAutomationObject.
#pragma once
#include "AutomationObject.h"

// Module lock: live objects, server locks and factory references held by
// clients. The module may unload only while it is zero.
void AfxOleLockApp();
void AfxOleUnlockApp();
LONG AfxOleGetLockCount();
// S_OK when nothing holds the module and none of its windows lives, else
// S_FALSE (DllCanUnloadNow).
HRESULT AfxDllCanUnloadNow();

class COleObjectFactory {
public:
    typedef CAutomationObject* (*CREATOR)();

    COleObjectFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, BOOL multiInstance, const char* progID);
    COleObjectFactory(REFCLSID clsid, CREATOR creator, BOOL multiInstance, const char* progID);
    virtual ~COleObjectFactory();
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    REFCLSID GetClassID() const { return m_clsid; }
    const char* GetProgID() const { return m_progID; }
    BOOL IsMultiInstance() const { return m_multiInstance; }
    BOOL IsRegistered() const { return m_registered; }
    IClassFactory* GetInterface() { return &m_xClassFactory; }

    // Inside a library no class object is registered with the system; this
    // only marks the factory available to DllGetClassObject.
    BOOL Register();
    void Revoke() { m_registered = FALSE; }
    // A new object of the class (reference count 1), or null.
    virtual CAutomationObject* CreateObject();

    // Writes (TRUE) or removes (FALSE) the standard keys below a classes
    // key (HKEY_CLASSES_ROOT, or the machine's or a user's Software\Classes):
    // ProgID -> CLSID, CLSID -> ProgID and InProcServer32 = the module's
    // short path. No ThreadingModel.
    virtual BOOL UpdateRegistry(BOOL registering, HKEY classes = HKEY_CLASSES_ROOT);

    // Over every factory of the module, in construction order.
    static BOOL RegisterAll();
    static void RevokeAll();
    static BOOL UpdateRegistryAll(BOOL registering, HKEY classes = HKEY_CLASSES_ROOT);
    static COleObjectFactory* GetFirst() { return s_first; }
    COleObjectFactory* GetNext() const { return m_next; }
    // DllGetClassObject for the module's factories.
    static HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv);

private:
    struct XClassFactory : public IClassFactory {
        COleObjectFactory* m_pOuter = nullptr;
        STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** ppv) override;
        STDMETHOD(LockServer)(BOOL lock) override;
    };
    void Link();

    CLSID m_clsid;
    const CRuntimeClass* m_runtimeClass;
    CREATOR m_creator;
    BOOL m_multiInstance;
    const char* m_progID;
    BOOL m_registered;
    volatile LONG m_refs; // references held by clients
    XClassFactory m_xClassFactory;
    COleObjectFactory* m_next;
    static COleObjectFactory* s_first;
};

// Registry helpers of servers.
// The CLSID in its registry form, with braces.
CString AfxStringFromCLSID(REFCLSID clsid);
// Sets the default value (text) of a key below root, creating it.
BOOL AfxSetRegKey(HKEY root, const char* key, const char* value, const char* valueName = nullptr);
// Deletes a key with all its subkeys; TRUE also when it did not exist.
BOOL AfxDeleteRegKeyTree(HKEY root, const char* key);
// Full path of a module in its short (8.3) form (the long form when the
// system has no short name for it).
CString AfxGetModuleShortFileName(HINSTANCE module);
