// The rule for template and widget names: ASCII letters and digits only.
#pragma once
#include "Types.h"

// TRUE when the text is not empty and holds only A-Z, a-z and 0-9.
BOOL IsAlphanumericName(const char* text);
