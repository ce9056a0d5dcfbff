// The entry point of a library built on the class library: it runs the
// library's application object (see AfxDllMain). Linked in only when the
// library has no DllMain of its own.
#include "WinApp.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved)
{
    return AfxDllMain(hInstance, dwReason, lpReserved);
}
