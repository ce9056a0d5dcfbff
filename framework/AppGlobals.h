// Module-wide handles: the instance the code runs in and the one resources
// are loaded from. A DLL sets both from DllMain; an exe from WinMain.
#pragma once
#include "Types.h"
#ifdef _WIN32
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetInstanceHandle(HINSTANCE h);
void AfxSetResourceHandle(HINSTANCE h);
#endif
