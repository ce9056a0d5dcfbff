#include "ServerRegistration.h"
#include "Automation.h"
#include "ClassFactory.h"
#include <comcat.h>
#include <cstring>

static HRESULT CreateCategoryManager(ICatRegister** manager)
{
    *manager = nullptr;
    return CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                            (void**)manager);
}

void CreateComponentCategory(REFGUID catid, const char* description, BOOL registering)
{
    ICatRegister* manager;
    if (FAILED(CreateCategoryManager(&manager)))
        return;
    if (registering) {
        CATEGORYINFO info;
        memset(&info, 0, sizeof(info));
        info.catid = catid;
        info.lcid = 1033;
        // The record holds at most 127 characters and the terminator.
        BSTR wide = AfxAllocBSTR(description);
        UINT len = SysStringLen(wide);
        if (len > 127)
            len = 127;
        memcpy(info.szDescription, wide, len * sizeof(OLECHAR));
        info.szDescription[len] = 0;
        SysFreeString(wide);
        manager->RegisterCategories(1, &info);
    } else {
        CATID id = catid;
        manager->UnRegisterCategories(1, &id);
    }
    manager->Release();
}

HRESULT RegisterClassInCategory(REFCLSID clsid, REFGUID catid, BOOL registering)
{
    ICatRegister* manager;
    HRESULT hr = CreateCategoryManager(&manager);
    if (FAILED(hr))
        return hr;
    CATID ids[1] = {catid};
    if (registering) {
        hr = manager->RegisterClassImplCategories(clsid, 1, ids);
    } else {
        hr = manager->UnRegisterClassImplCategories(clsid, 1, ids);
        // The manager leaves the emptied key behind.
        CString key = "CLSID\\" + AfxStringFromCLSID(clsid) + "\\Implemented Categories";
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
    }
    manager->Release();
    return hr;
}

HRESULT UnregisterServerClass(REFCLSID clsid)
{
    LPOLESTR wideProgID = nullptr;
    HRESULT hr = ProgIDFromCLSID(clsid, &wideProgID);
    if (FAILED(hr))
        return hr;
    CString progID = AfxStringFromWide(wideProgID, lstrlenW(wideProgID));
    CoTaskMemFree(wideProgID);
    // An empty ProgID would name HKEY_CLASSES_ROOT itself.
    if (progID.IsEmpty())
        return E_FAIL;
    BOOL ok = AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, progID);
    ok = AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, "CLSID\\" + AfxStringFromCLSID(clsid)) && ok;
    return ok ? S_OK : E_FAIL;
}
