// Identity of the component: class, dispatch interface, ProgID and the
// component category it registers under.
#pragma once
#include "Types.h"
#include <objbase.h>

#define KES_PROGID "PlinketServer.Kestrova"
#define KES_CATEGORY_DESCRIPTION "Marlowick Plinkets"

// {3673BDD0-F2E8-11D2-9EA9-0000E8E0AEB1}
extern const CLSID CLSID_Kestrova;
// {7EA44A29-79D0-11D2-B53F-0040053E35C8}
extern const IID DIID_IKestrova;
// {2542EDC1-7EFB-11D2-8CA5-0088CC081531}
extern const GUID CATID_MarlowickPlinkets;

// Locale of the category's description (English, United States).
enum { KES_CATEGORY_LOCALE = 0x409 };
