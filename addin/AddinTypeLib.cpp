/*
 * Loads the type library from the module's own path and serves it for type information,
 * registration and removal. GetAddinTypeInfo keeps one loaded library for later calls, whereas
 * registering and unregistering each load and release their own. AddinCallResult is separate from
 * this: it turns a caught exception into COM error information.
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
    // REGKIND_NONE loads the library without registering it as a side effect. The caller owns the
    // returned reference.
    HRESULT hr = LoadTypeLibEx(wide, REGKIND_NONE, &lib);
    SysFreeString(wide);
    return SUCCEEDED(hr) ? lib : nullptr;
}

ITypeInfo* GetAddinTypeInfo(REFIID iid)
{
    // Loaded once; the module keeps it until it unloads.
    static ITypeLib* s_lib = LoadAddinTypeLib();
    if (!s_lib)
        return nullptr;
    ITypeInfo* info = nullptr;
    if (FAILED(s_lib->GetTypeInfoOfGuid(iid, &info)))
        return nullptr;
    return info;
}

HRESULT RegisterAddinTypeLib()
{
    ITypeLib* lib = LoadAddinTypeLib();
    if (!lib)
        return TYPE_E_CANTLOADLIBRARY;
    // AfxGetApp can't be null here, because LoadAddinTypeLib succeeds only with an application
    // object.
    BSTR wide = AfxAllocBSTR(AfxGetApp()->GetModulePath());
    HRESULT hr = RegisterTypeLib(lib, wide, nullptr);
    SysFreeString(wide);
    lib->Release();
    return hr;
}

HRESULT UnregisterAddinTypeLib()
{
    ITypeLib* lib = LoadAddinTypeLib();
    if (!lib)
        return TYPE_E_CANTLOADLIBRARY;
    TLIBATTR* attr = nullptr;
    HRESULT hr = lib->GetLibAttr(&attr);
    if (SUCCEEDED(hr)) {
        // The identity comes from the loaded library itself, so no version or GUID is repeated
        // here. The attributes must go back to lib before lib is released.
        hr = UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return hr;
}

HRESULT AddinCallResult(CException* e)
{
    CString text = e ? e->GetErrorMessage() : CString("Unexpected error.");
    // The text has been copied by now; this function takes ownership of e and deletes it.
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
