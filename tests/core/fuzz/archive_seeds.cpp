// Writes a few clipboard forms of menu items into a folder, as seeds for
// the archive fuzz target.
#include "Archive.h"
#include "CKestrovaBody.h"
#include "CKestrovaItem.h"

#include <cstdio>
#include <string>

// Builds the item's stored form in memory, then copies those bytes unchanged to path in binary
// mode.
static void Save(CKestrovaItem& item, const std::string& path) {
    CMemFile f;
    {
        // The inner scope ends the archive before f is read, as an archive may buffer bytes until
        // it is closed.
        CArchive ar(&f, CArchive::store);
        item.Serialize(ar);
        ar.Close();
    }
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(f.Data().data(), 1, f.Data().size(), out);
        std::fclose(out);
    }
}

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    // The folder must already exist: fopen creates files, not directories.
    const std::string dir = argv[1];
    CKestrovaItem plain("plain");
    Save(plain, dir + "/plain.bin");

    CKestrovaItem tree("tree, with comma");
    tree.m_strLinkURL = "page.htm";
    tree.m_strNormalImage = "C:\\Web\\a.gif";
    tree.m_pSubMenu->SetItemCount(3, FALSE);
    // Only the middle item gets sub-items, so filled and empty sub-menus sit side by side.
    tree.m_pSubMenu->GetItem(1)->m_pSubMenu->SetItemCount(2, FALSE);
    Save(tree, dir + "/tree.bin");

    CKestrovaItem deep("deep");
    CKestrovaItem* at = &deep;
    // Each pass descends into the item just inserted, giving a single chain of 20 items below
    // deep.
    for (int i = 0; i < 20; ++i) at = at->m_pSubMenu->InsertNewItem();
    Save(deep, dir + "/deep.bin");
    return 0;
}
