// Self-registration of the component: the component category and the
// removal of a class's keys.
#pragma once
#include "Types.h"
#include <objbase.h>

// Registers (or, with the flag clear, unregisters) the category through
// the system's component-category manager; nothing happens when the
// manager cannot be created.
void CreateComponentCategory(REFGUID catid, const char* description, BOOL registering);
// Marks the class as implementing the category, or removes the mark and
// the class's "Implemented Categories" key. The manager's result.
HRESULT RegisterClassInCategory(REFCLSID clsid, REFGUID catid, BOOL registering);
// Removes the ProgID and CLSID keys of a registered class: the ProgID
// lookup's failure, E_FAIL when the keys cannot be removed, else S_OK.
HRESULT UnregisterServerClass(REFCLSID clsid);
