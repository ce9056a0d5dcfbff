/*
 * Maintains the component's registry entries, using the system's component categories manager for
 * the category and its member classes, and direct registry calls for the ProgID and CLSID keys.
 * Each category function obtains its own manager, registers or unregisters according to its flag,
 * and releases it. Creating a category drops failures silently, whereas the class functions return
 * an HRESULT.
 */
#include "ServerRegistration.h"
#include "ServerIds.h"
#include "Automation.h"
#include "ClassFactory.h"
#include <comcat.h>
#include <cstring>

// On success the caller owns the returned interface and must release it.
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
        info.lcid = KES_CATEGORY_LOCALE;
        // The record holds at most 127 characters and the terminator.
        BSTR wide = AfxAllocBSTR(description);
        UINT len = SysStringLen(wide);
        if (len > 127)
            len = 127;
        // The length counts characters, the copy bytes: 127 characters take 254 bytes, leaving the
        // last element for the terminator.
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
        // RegDeleteKeyA refuses a key that still has subkeys, so a class listed in other
        // categories keeps them; the result is ignored for that reason.
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
    }
    manager->Release();
    return hr;
}

// Whether HKEY_CLASSES_ROOT\progID\CLSID holds the class's CLSID.
static BOOL ProgIDKeyNamesClass(const CString& progID, REFCLSID clsid)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, progID + "\\CLSID", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return FALSE;
    char text[64] = {};
    // One byte is held back from the zeroed buffer, so even a value stored without a terminator
    // ends in a zero. A CLSID in braces is 38 characters and fits.
    DWORD type = 0, size = sizeof(text) - 1;
    LONG rc = RegQueryValueExA(key, nullptr, nullptr, &type, (BYTE*)text, &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_SZ && AfxStringFromCLSID(clsid).CompareNoCase(text) == 0;
}

HRESULT UnregisterServerClass(REFCLSID clsid)
{
    LPOLESTR wideProgID = nullptr;
    // The lookup reads the class's CLSID key, so it must come before the deletions; if it fails,
    // nothing is deleted.
    HRESULT hr = ProgIDFromCLSID(clsid, &wideProgID);
    if (FAILED(hr))
        return hr;
    CString progID = AfxStringFromWide(wideProgID, lstrlenW(wideProgID));
    CoTaskMemFree(wideProgID);
    // An empty ProgID would name HKEY_CLASSES_ROOT itself.
    if (progID.IsEmpty())
        return E_FAIL;
    // The looked-up name may be damaged ("CLSID", "Interface", another
    // class's ProgID): only a key that points back at this class is ours.
    BOOL ok = TRUE;
    if (ProgIDKeyNamesClass(progID, clsid))
        ok = AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, progID);
    // The deletion stands before "&& ok" so that it runs even when removing the ProgID key failed;
    // either failure still yields E_FAIL.
    ok = AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, "CLSID\\" + AfxStringFromCLSID(clsid)) && ok;
    return ok ? S_OK : E_FAIL;
}
