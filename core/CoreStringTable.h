// Texts of the core's string ids (resources/CoreStrings.h): from the
// module's string table where there is one, else from a built-in table.
#pragma once
#include "CString.h"

CString LoadCoreString(UINT id);
