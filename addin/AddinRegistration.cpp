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
    if (RegCreateKeyExA(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    LONG rc = RegSetValueExA(h, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

// The classes key of the machine (what HKEY_CLASSES_ROOT writes to) or of
// the current user, open for writing. A standard user is refused the
// machine's (Vista and later, unelevated; a limited account on XP).
LONG OpenClasses(BOOL perUser, HKEY* classes)
{
    *classes = nullptr;
    return RegCreateKeyExA(perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, "Software\\Classes", 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, classes, nullptr);
}

BOOL RegisterClasses(HKEY classes)
{
    BOOL ok = COleObjectFactory::UpdateRegistryAll(TRUE, classes);
    CString libid = AfxStringFromCLSID(LIBID_VerdaleWidget);
    for (COleObjectFactory* f = COleObjectFactory::GetFirst(); f; f = f->GetNext()) {
        CString key = "CLSID\\" + AfxStringFromCLSID(f->GetClassID());
        // The objects make windows: they live in the host's apartment.
        ok = AfxSetRegKey(classes, key + "\\InProcServer32", "Apartment", "ThreadingModel") && ok;
        ok = AfxSetRegKey(classes, key + "\\TypeLib", libid) && ok;
        ok = AfxSetRegKey(classes, key + "\\VERSION", "1.0") && ok;
    }
    return ok;
}

BOOL KeyExists(HKEY root, const char* key)
{
    HKEY h;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(h);
    return TRUE;
}

// Whether the machine's classes key holds any of the library's classes.
BOOL MachineHasClasses()
{
    HKEY machine;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes", 0, KEY_READ, &machine) != ERROR_SUCCESS)
        return FALSE;
    BOOL found = FALSE;
    for (COleObjectFactory* f = COleObjectFactory::GetFirst(); f && !found; f = f->GetNext())
        found = KeyExists(machine, f->GetProgID()) ||
                KeyExists(machine, "CLSID\\" + AfxStringFromCLSID(f->GetClassID()));
    RegCloseKey(machine);
    return found;
}

CString AddinKey()
{
    return CString(kFrontPageAddinsKey) + "\\" + kConnectProgID;
}
} // namespace

// Machine-wide where allowed; else (a standard user) the classes and the
// type library for the current user. The add-in key is always the user's.
HRESULT RegisterAddin()
{
    HKEY classes;
    BOOL perUser = FALSE;
    LONG rc = OpenClasses(perUser, &classes);
    if (rc == ERROR_ACCESS_DENIED) {
        perUser = TRUE;
        rc = OpenClasses(perUser, &classes);
    }
    if (rc != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(rc);
    BOOL ok = RegisterClasses(classes);
    RegCloseKey(classes);
    HRESULT hr = RegisterAddinTypeLib(perUser);
    if (FAILED(hr))
        return hr;
    CString addinKey = AddinKey();
    ok = AfxSetRegKey(HKEY_CURRENT_USER, addinKey, kAddinTitle, "FriendlyName") && ok;
    ok = AfxSetRegKey(HKEY_CURRENT_USER, addinKey, kAddinDescription, "Description") && ok;
    ok = SetDword(HKEY_CURRENT_USER, addinKey, "LoadBehavior", kLoadBehavior) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

// Removes what either kind of registration wrote: the user's add-in key,
// classes and type library, then the machine's where allowed. A standard
// user can't remove an administrator's machine-wide classes: that fails
// with E_ACCESSDENIED once the rest is gone.
HRESULT UnregisterAddin()
{
    BOOL ok = AfxDeleteRegKeyTree(HKEY_CURRENT_USER, AddinKey());
    HKEY classes;
    if (OpenClasses(TRUE, &classes) == ERROR_SUCCESS) {
        ok = COleObjectFactory::UpdateRegistryAll(FALSE, classes) && ok;
        RegCloseKey(classes);
    }
    UnregisterAddinTypeLib(TRUE);
    LONG rc = OpenClasses(FALSE, &classes);
    if (rc == ERROR_ACCESS_DENIED)
        return MachineHasClasses() ? E_ACCESSDENIED : (ok ? S_OK : SELFREG_E_CLASS);
    if (rc != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(rc);
    ok = COleObjectFactory::UpdateRegistryAll(FALSE, classes) && ok;
    RegCloseKey(classes);
    UnregisterAddinTypeLib(FALSE);
    return ok ? S_OK : SELFREG_E_CLASS;
}
