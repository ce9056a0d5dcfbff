// Fuzz target for the clipboard form of a menu item (any program can put
// bytes under the registered format): any bytes go through the archive
// reader. What loads must store again, load again and store the same
// bytes, and a pasted copy must store them too. Built and run by
// run_fuzz.sh, not by CTest.
#include "Archive.h"
#include "CKestrovaBody.h"
#include "CKestrovaItem.h"
#include "Exception.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

bool Load(const BYTE* data, size_t size, CKestrovaItem& item) {
    CMemFile f(data, (UINT)size);
    CArchive ar(&f, CArchive::load);
    try {
        item.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::vector<BYTE> Store(CKestrovaItem& item) {
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        item.Serialize(ar);
        ar.Close();
    }
    return f.Data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CKestrovaItem item("item");
    if (!Load(data, size, item)) return 0;

    const std::vector<BYTE> stored = Store(item);
    CKestrovaItem back("item");
    if (!Load(stored.data(), stored.size(), back)) abort();
    if (Store(back) != stored) abort();

    CKestrovaBody target(2);
    CKestrovaItem* pasted = target.AddItemCopy(&back);
    if (!pasted || Store(*pasted) != stored) abort();
    return 0;
}
