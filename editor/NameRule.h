// The rule for template and widget names: ASCII letters and digits only.
#pragma once
#include "Types.h"

// TRUE when the text is not empty and holds only A-Z, a-z and 0-9.
BOOL IsAlphanumericName(const char* text);

class CDialog;

// The name field's check on OK: FALSE, after telling the user and putting
// the focus on the field nIDC, when the name breaks the rule.
BOOL CheckNameField(CDialog* pDlg, const char* name, int nIDC);
