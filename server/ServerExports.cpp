// COM entry points of the component library and its one class factory.
#include "CKestrova.h"
#include "ClassFactory.h"
#include "ServerIds.h"
#include "ServerRegistration.h"

const CLSID CLSID_Kestrova = {0x3673bdd0, 0xf2e8, 0x11d2, {0x9e, 0xa9, 0x00, 0x00, 0xe8, 0xe0, 0xae, 0xb1}};
const IID DIID_IKestrova = {0x7ea44a29, 0x79d0, 0x11d2, {0xb5, 0x3f, 0x00, 0x40, 0x05, 0x3e, 0x35, 0xc8}};
const GUID CATID_MarlowickPlinkets = {0x2542edc1, 0x7efb, 0x11d2, {0x8c, 0xa5, 0x00, 0x88, 0xcc, 0x08, 0x15, 0x31}};

// Made at load, before the application object's InitInstance marks it
// available; every request creates a new object.
static COleObjectFactory s_kestrovaFactory(CLSID_Kestrova, RUNTIME_CLASS(CKestrova), FALSE, KES_PROGID);

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    return COleObjectFactory::GetClassObject(rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow()
{
    return AfxDllCanUnloadNow();
}

STDAPI DllRegisterServer()
{
    // Failures of the standard keys and of the category itself are not
    // reported; marking a class is.
    COleObjectFactory::UpdateRegistryAll(TRUE);
    CreateComponentCategory(CATID_MarlowickPlinkets, KES_CATEGORY_DESCRIPTION, TRUE);
    for (COleObjectFactory* f = COleObjectFactory::GetFirst(); f; f = f->GetNext()) {
        HRESULT hr = RegisterClassInCategory(f->GetClassID(), CATID_MarlowickPlinkets, TRUE);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

STDAPI DllUnregisterServer()
{
    // The category itself stays registered for other components.
    for (COleObjectFactory* f = COleObjectFactory::GetFirst(); f; f = f->GetNext()) {
        RegisterClassInCategory(f->GetClassID(), CATID_MarlowickPlinkets, FALSE);
        HRESULT hr = UnregisterServerClass(f->GetClassID());
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}
