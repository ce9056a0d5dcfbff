/* The modules the XP import check is tested on, never run. Built plain, it
   imports only GetTickCount, which the list allows; with
   KES_FIXTURE_REFUSED it imports besides a function newer than XP, a
   function of a library the list does not name and an ordinal the list
   does not hold. */
#include <windows.h>

#ifdef KES_FIXTURE_REFUSED
/* Reached by ordinal only (xp_imports_ordinal.def). */
void ComctlByOrdinal(void);
#endif

void entry(void)
{
#ifdef KES_FIXTURE_REFUSED
    PowerCreateRequest(NULL);
    GetFileVersionInfoSizeA("", NULL);
    ComctlByOrdinal();
#endif
    GetTickCount();
}
