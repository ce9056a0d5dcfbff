/*
 * Casts the page's parent sheet to CPlinketPropertySheet and reads its owner, null while unset.
 */
#include "PageOwner.h"
#include "CPlinketPropertySheet.h"

CKestrova* GetPageOwner(const CPropertyPage* pPage)
{
    CPlinketPropertySheet* pSheet = dynamic_cast<CPlinketPropertySheet*>(pPage->GetParentSheet());
    return pSheet ? pSheet->m_pOwner : nullptr;
}
