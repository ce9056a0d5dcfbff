// COM entry points of the FrontPage add-in and its two class factories.
#include "AddinRegistration.h"
#include "Connect.h"
#include "clsPlinket.h"
#include "ClassFactory.h"
#include <olectl.h>

// Constructed while the library loads, so both factories exist before a caller can reach
// DllGetClassObject. The FALSE argument is the same for both.
static COleObjectFactory s_connectFactory(CLSID_Connect, RUNTIME_CLASS(Connect), FALSE, kConnectProgID);
static COleObjectFactory s_plinketFactory(CLSID_clsPlinket, RUNTIME_CLASS(clsPlinket), FALSE, kPlinketProgID);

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
    return RegisterAddin();
}

// Passes on only what UnregisterAddin reports, which is the outcome of removing the class entries.
STDAPI DllUnregisterServer()
{
    return UnregisterAddin();
}
