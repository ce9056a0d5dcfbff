/*
 * Loads the type library embedded in the running module, answers type information from it, and
 * adds or removes its registration for the machine or the current user. GetAddinTypeInfo keeps one
 * loaded copy for its lookups, while the registration calls load and release their own. A separate
 * helper turns a caught exception into a COM result with error info.
 */
#include "AddinTypeLib.h"
#include "AppGlobals.h"
#include "WinApp.h"

static ITypeLib* LoadAddinTypeLib()
{
    CString path = AfxGetApp() ? AfxGetApp()->GetModulePath() : CString();
    if (path.IsEmpty())
        return nullptr;
    BSTR wide = AfxAllocBSTR(path);
    ITypeLib* lib = nullptr;
    // REGKIND_NONE keeps a plain load from writing to the registry; that is left to
    // RegisterAddinTypeLib.
    HRESULT hr = LoadTypeLibEx(wide, REGKIND_NONE, &lib);
    SysFreeString(wide);
    return SUCCEEDED(hr) ? lib : nullptr;
}

ITypeInfo* GetAddinTypeInfo(REFIID iid)
{
    // Loaded once; the module keeps it until it unloads.
    static ITypeLib* s_lib = LoadAddinTypeLib();
    // The first call does the load and its outcome stands: after a failure, later calls return
    // null without another try.
    if (!s_lib)
        return nullptr;
    ITypeInfo* info = nullptr;
    if (FAILED(s_lib->GetTypeInfoOfGuid(iid, &info)))
        return nullptr;
    return info;
}

namespace {
// Vista SP1 and later: reached by name, so that the library loads on XP.
template <class Fn>
Fn OleAutFunction(const char* name)
{
    HMODULE oleaut = GetModuleHandleA("oleaut32.dll");
    return oleaut ? (Fn)(void*)GetProcAddress(oleaut, name) : nullptr;
}
} // namespace

HRESULT RegisterAddinTypeLib(BOOL perUser)
{
    typedef HRESULT(WINAPI * RegisterFn)(ITypeLib*, OLECHAR*, OLECHAR*);
    RegisterFn reg = perUser ? OleAutFunction<RegisterFn>("RegisterTypeLibForUser") : RegisterTypeLib;
    if (!reg)
        return S_FALSE;
    ITypeLib* lib = LoadAddinTypeLib();
    if (!lib)
        return TYPE_E_CANTLOADLIBRARY;
    BSTR wide = AfxAllocBSTR(AfxGetApp()->GetModulePath());
    HRESULT hr = reg(lib, wide, nullptr);
    SysFreeString(wide);
    lib->Release();
    return hr;
}

HRESULT UnregisterAddinTypeLib(BOOL perUser)
{
    typedef HRESULT(WINAPI * UnregisterFn)(REFGUID, WORD, WORD, LCID, SYSKIND);
    UnregisterFn unreg = perUser ? OleAutFunction<UnregisterFn>("UnRegisterTypeLibForUser") : UnRegisterTypeLib;
    if (!unreg)
        return S_FALSE;
    ITypeLib* lib = LoadAddinTypeLib();
    if (!lib)
        return TYPE_E_CANTLOADLIBRARY;
    TLIBATTR* attr = nullptr;
    HRESULT hr = lib->GetLibAttr(&attr);
    if (SUCCEEDED(hr)) {
        // The library's own attributes say which id, version, locale and platform to remove, so
        // they are released only after this call.
        hr = unreg(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return hr;
}

// Takes ownership of e, so the text is copied before Delete; null gets a general message. If no
// error object can be made, the caller still gets E_FAIL.
HRESULT AddinCallResult(CException* e)
{
    CString text = e ? e->GetErrorMessage() : CString("Unexpected error.");
    if (e)
        e->Delete();
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        BSTR wide = AfxAllocBSTR(text);
        create->SetDescription(wide);
        SysFreeString(wide);
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, (void**)&info))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return E_FAIL;
}
