// Deep documents: what the writer writes, the reader reads back whole and
// the clipboard form pastes; what would pass the level limit is refused
// before it is made; hostile files and clipboard data far deeper than the
// limit cost neither the stack nor the document's shape.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "FileSystem.h"
#include "ModelTestSupport.h"

#include <string>

using namespace modeltest;

namespace {

const int kLimit = CKestrovaBody::MaxLevels;

// A top-level menu whose first item opens a chain down to `levels` levels;
// every menu of the chain has three items, so the writers' numbering and
// links run through whole menus, not only single items.
CKestrovaBody* Chain(CAppletParameters& doc, int levels) {
    CKestrovaBody* top = doc.AddNewTopMenu();
    CKestrovaBody* at = top;
    for (int level = 1; level < levels; ++level) {
        at->SetItemCount(3, FALSE);
        at->GetItem(2)->m_strLabel.Format("level %d, last", level);
        at->m_nX = level;
        at = at->GetItem(0)->m_pSubMenu;
    }
    return at; // the deepest menu, without items
}

// Parameters through a file on disk and back.
void SaveAndLoad(CAppletParameters& doc, const char* path, CWidgetConfigFile& back) {
    CWidgetConfigFile file;
    REQUIRE(doc.WriteParameters(&file));
    REQUIRE(file.Write(path));
    REQUIRE(back.Read(path));
    FileSystem::Remove(path);
}

bool SameParameters(const CWidgetConfigFile& a, const CWidgetConfigFile& b) {
    const CMapStringToString &x = a.GetParameterMap(), &y = b.GetParameterMap();
    if (x.GetCount() != y.GetCount()) return false;
    for (int i = 0; i < x.GetCount(); ++i)
        if (x.GetKeyAt(i) != y.GetKeyAt(i) || x.GetValueAt(i) != y.GetValueAt(i)) return false;
    return true;
}

// Parameters of a widget file whose menus 0 to count - 1 each hold one
// item with the next menu as its sub-menu: a chain `count` menus deep.
void HostileChain(CWidgetConfigFile& file, int count, bool bottomUp) {
    const char state[] = "0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,"
                         "0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,";
    CString key, value, misc;
    misc.Format("%d,", count);
    for (int y = 0; y < count; ++y) {
        key.Format("MStyle-%d", y);
        value.Format("0,0,0,0,%d,15,80,20,5,0,m,1", y);
        file.SetParameter(key, value);
        key.Format("IStyle-%d", y);
        file.SetParameter(key, state);
        key.Format("I%d-1", y);
        value.Format("item %d,,,,,,,,,1,,,,,", y);
        file.SetParameter(key, value);
        misc += "1,";
    }
    misc += "-0,";
    for (int i = 0; i < count - 1; ++i) {
        const int j = bottomUp ? count - 2 - i : i;
        misc.AppendFormat("%d-%d,", j, j + 1);
    }
    file.SetParameter("Misc", misc);
}

} // namespace

TEST_CASE("a document at the level limit writes, reads back whole and writes the same parameters") {
    CAppletParameters doc;
    doc.RemoveAllMenus();
    CKestrovaBody* deepest = Chain(doc, kLimit);
    REQUIRE(doc.GetLevels() == kLimit);
    CHECK(doc.IsWithinLevelLimit());
    CHECK(doc.GetMenuLevel(deepest) == kLimit);
    CHECK(doc.GetMenuLevel(doc.GetTopMenu(0)) == 1);

    CWidgetConfigFile once;
    SaveAndLoad(doc, "deep_once.wgf", once);
    CAppletParameters back;
    back.RemoveAllMenus();
    REQUIRE(back.ReadParameters(&once, ""));
    CHECK(back.GetLevels() == kLimit);
    CHECK(Dump(back) == Dump(doc));

    CWidgetConfigFile twice;
    SaveAndLoad(back, "deep_twice.wgf", twice);
    CHECK(SameParameters(once, twice));

    // The applet block lists every level.
    CWidgetConfigFile html;
    const CString block = back.GetAppletHTML(&html, 2);
    CString last;
    last.Format("MStyle-%d\"", kLimit - 2);
    CHECK(block.Find(last) >= 0);
}

TEST_CASE("the clipboard form of any item of a document within the limit pastes where it fits") {
    CAppletParameters doc;
    doc.RemoveAllMenus();
    CKestrovaBody* deepest = Chain(doc, kLimit);
    CKestrovaBody* top = doc.GetTopMenu(0);
    CKestrovaItem* head = top->GetItem(0); // its sub-menus hold the other 99 levels

    CKestrovaItem copied("item");
    REQUIRE(LoadItem(StoreItem(*head), copied) == -1);
    CHECK(Dump(copied.m_pSubMenu) == Dump(head->m_pSubMenu));

    // Back into the top-level menu it came from: the document stays at the
    // limit. One level further down it would pass it.
    CHECK(doc.CanAddItem(top, &copied));
    CHECK_FALSE(doc.CanAddItem(head->m_pSubMenu, &copied));
    // A new item: anywhere but in the deepest menu, whose items would open
    // a level beyond the limit.
    CHECK(doc.CanAddItem(top));
    CHECK_FALSE(doc.CanAddItem(deepest));
    CKestrovaBody stray;
    CHECK_FALSE(doc.CanAddItem(&stray)); // not in the document

    top->AddItemCopy(&copied);
    CHECK(doc.GetLevels() == kLimit);
    CHECK(doc.IsWithinLevelLimit());
}

TEST_CASE("a document past the limit is reported as one the writer must refuse") {
    CAppletParameters doc;
    doc.RemoveAllMenus();
    CKestrovaBody* deepest = Chain(doc, kLimit);
    deepest->InsertNewItem();
    CHECK(doc.GetLevels() == kLimit + 1);
    CHECK_FALSE(doc.IsWithinLevelLimit());
    // Other top-level menus don't change the verdict.
    doc.AddNewTopMenu();
    CHECK_FALSE(doc.IsWithinLevelLimit());
    deepest->DeleteAllItems();
    CHECK(doc.IsWithinLevelLimit());
}

TEST_CASE("hostile widget files far deeper than the limit read into a document that writes back whole") {
    for (bool bottomUp : {false, true}) {
        CAPTURE(bottomUp);
        CWidgetConfigFile file;
        HostileChain(file, 20000, bottomUp);
        CAppletParameters doc;
        doc.RemoveAllMenus();
        CHECK(doc.ReadParameters(&file, ""));
        REQUIRE(doc.GetTopMenuCount() == 1);
        CHECK(doc.GetLevels() <= kLimit);
        CHECK(doc.IsWithinLevelLimit());

        CWidgetConfigFile once, twice;
        SaveAndLoad(doc, "hostile_once.wgf", once);
        CAppletParameters back;
        back.RemoveAllMenus();
        REQUIRE(back.ReadParameters(&once, ""));
        CHECK(Dump(back) == Dump(doc));
        SaveAndLoad(back, "hostile_twice.wgf", twice);
        CHECK(SameParameters(once, twice));
    }
}

TEST_CASE("hostile clipboard data far deeper than the limit is refused without harm") {
    // The stored form of a chain of 1,000 nested items, cut anywhere past
    // the limit: the reader stops at the limit whatever follows.
    CKestrovaItem top("top");
    CKestrovaItem* at = &top;
    for (int i = 0; i < 1000; ++i) at = at->m_pSubMenu->InsertNewItem();
    const std::vector<BYTE> bytes = StoreItem(top);
    for (size_t keep : {bytes.size(), bytes.size() / 2, bytes.size() / 10}) {
        CAPTURE(keep);
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + (long)keep);
        CKestrovaItem loaded("item");
        CHECK(LoadItem(part, loaded) != -1);
        CHECK(loaded.m_pSubMenu->GetLevels() <= kLimit);
    }
}
