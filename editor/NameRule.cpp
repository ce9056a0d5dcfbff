#include "NameRule.h"

BOOL IsAlphanumericName(const char* text)
{
    if (!text || !*text)
        return FALSE;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        unsigned char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return FALSE;
    }
    return TRUE;
}
