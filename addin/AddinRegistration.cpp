/*
 * Writes and removes the registry entries that let COM create the add-in's classes and let
 * FrontPage find the connection class. Registration goes from class entries to the type library
 * and then to the host's add-in key, so the host is pointed at the class last. Failed registry
 * writes are collected in one flag, while a type library failure ends the work at once.
 */
#include "AddinRegistration.h"
#include "AddinTypeLib.h"
#include "ClassFactory.h"
#include "Module1.h"
#include <olectl.h>

const char kFrontPageAddinsKey[] = "Software\\Microsoft\\Office\\FrontPage\\Addins";
const char kConnectProgID[] = "VerdaleWidget.Connect";
const char kPlinketProgID[] = "VerdaleWidget.clsPlinket";

namespace {
const char kAddinDescription[] = "Adding pop-up menu, animate text, button into page";
// Loaded now and whenever the host starts.
const DWORD kLoadBehavior = 3;

BOOL SetDword(HKEY root, const char* key, const char* name, DWORD value)
{
    HKEY h;
    // Opens the key if it exists and creates it otherwise, asking only for the right to set
    // values.
    if (RegCreateKeyExA(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    LONG rc = RegSetValueExA(h, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}
} // namespace

HRESULT RegisterAddin()
{
    BOOL ok = COleObjectFactory::UpdateRegistryAll(TRUE);
    CString libid = AfxStringFromCLSID(LIBID_VerdaleWidget);
    // Each write stands left of "&& ok", so it runs even after an earlier one failed, and one
    // failure still leaves ok FALSE to the end.
    for (COleObjectFactory* f = COleObjectFactory::GetFirst(); f; f = f->GetNext()) {
        CString key = "CLSID\\" + AfxStringFromCLSID(f->GetClassID());
        // The objects make windows: they live in the host's apartment.
        ok = AfxSetRegKey(HKEY_CLASSES_ROOT, key + "\\InProcServer32", "Apartment", "ThreadingModel") && ok;
        ok = AfxSetRegKey(HKEY_CLASSES_ROOT, key + "\\TypeLib", libid) && ok;
        ok = AfxSetRegKey(HKEY_CLASSES_ROOT, key + "\\VERSION", "1.0") && ok;
    }
    HRESULT hr = RegisterAddinTypeLib();
    // Returns the type library's own error code; the host's add-in key is not written in that
    // case.
    if (FAILED(hr))
        return hr;
    CString addinKey = CString(kFrontPageAddinsKey) + "\\" + kConnectProgID;
    ok = AfxSetRegKey(HKEY_CURRENT_USER, addinKey, kAddinTitle, "FriendlyName") && ok;
    ok = AfxSetRegKey(HKEY_CURRENT_USER, addinKey, kAddinDescription, "Description") && ok;
    ok = SetDword(HKEY_CURRENT_USER, addinKey, "LoadBehavior", kLoadBehavior) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterAddin()
{
    // Removes the host's key first. The results of this step and the next don't affect the return
    // value.
    AfxDeleteRegKeyTree(HKEY_CURRENT_USER, CString(kFrontPageAddinsKey) + "\\" + kConnectProgID);
    UnregisterAddinTypeLib();
    return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS;
}
