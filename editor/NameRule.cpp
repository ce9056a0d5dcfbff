/*
 * Tests a name byte by byte and, for a dialog, reports a refused one and returns the focus to its
 * field.
 */
#include "NameRule.h"
#include "Dialog.h"
#include "MessageBox.h"
#include "../resources/EditorIds.h"

BOOL IsAlphanumericName(const char* text)
{
    if (!text || !*text)
        return FALSE;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        unsigned char c = *p;
        // Plain ranges keep the result independent of the locale; a byte such as 0xE9 is refused.
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return FALSE;
    }
    return TRUE;
}

BOOL CheckNameField(CDialog* pDlg, const char* name, int nIDC)
{
    if (IsAlphanumericName(name))
        return TRUE;
    AfxMessageBox(IDS_BAD_NAME, MB_OK | MB_ICONEXCLAMATION);
    pDlg->GotoDlgCtrl(pDlg->GetDlgItem(nIDC));
    return FALSE;
}
