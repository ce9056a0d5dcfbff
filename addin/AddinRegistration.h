// Registration of the add-in library: its classes, its type library, and
// the connection class as a COM add-in of FrontPage.
#pragma once
#include "Types.h"

// Below HKEY_CURRENT_USER.
extern const char kFrontPageAddinsKey[];
extern const char kConnectProgID[];
extern const char kPlinketProgID[];

HRESULT RegisterAddin();
HRESULT UnregisterAddin();
