/*
 * Checks the menu model in memory and in its archive form. Trees are compared as text from Dump,
 * as bytes from StoreItem, or by pointer where sharing has to be ruled out. The archive cases
 * spell out expected and malformed bytes by hand with the Bytes builder, so they fix the layout
 * itself and not only that store and load agree. LoadItem answers -1 for a complete load and
 * otherwise the cause of the archive exception.
 */
#include <doctest/doctest.h>
#include "ModelTestSupport.h"
#include <algorithm>
#include <memory>

using namespace modeltest;

TEST_CASE("run-time classes, schemas and factories") {
    for (const char* name : {"CKestrovaItem", "CKestrovaBody", "CAppletParameters"}) {
        CAPTURE(name);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        REQUIRE(cls);
        CHECK(cls->m_wSchema == 1);
        std::unique_ptr<CObject> obj(cls->CreateObject());
        REQUIRE(obj);
        CHECK(obj->GetRuntimeClass() == cls);
        CHECK(obj->IsSerializable());
    }
    std::unique_ptr<CObject> item(RUNTIME_CLASS(CKestrovaItem)->CreateObject());
    auto* it = static_cast<CKestrovaItem*>(item.get());
    CHECK(it->m_strLabel == "item");
    REQUIRE(it->m_pSubMenu);
    CHECK(it->m_pSubMenu->m_strName == "Menu");
    CHECK(it->m_pSubMenu->GetItemCount(TRUE) == 0);
    CHECK(it->m_bVisible == 1);

    std::unique_ptr<CObject> menu(RUNTIME_CLASS(CKestrovaBody)->CreateObject());
    CHECK(static_cast<CKestrovaBody*>(menu.get())->m_strName == "Menu");
    CHECK(static_cast<CKestrovaBody*>(menu.get())->GetItemCount(TRUE) == 0);

    std::unique_ptr<CObject> applet(RUNTIME_CLASS(CAppletParameters)->CreateObject());
    CHECK(Dump(*static_cast<CAppletParameters*>(applet.get())) == Dump(CAppletParameters()));
}

TEST_CASE("defaults of the three classes") {
    CKestrovaItem item("Home");
    CHECK(item.m_strLabel == "Home");
    for (const CString* s : {&item.m_strDescription, &item.m_strNormalImage, &item.m_strMouseOverImage,
                             &item.m_strClickImage, &item.m_strMouseOverAudio, &item.m_strClickAudio,
                             &item.m_strNormalImageWebPath, &item.m_strMouseOverImageWebPath,
                             &item.m_strClickImageWebPath, &item.m_strMouseOverAudioWebPath,
                             &item.m_strClickAudioWebPath, &item.m_strTargetFrame, &item.m_strLinkURL})
        CHECK(s->IsEmpty());

    CKestrovaBody menu(3, "Mine");
    CHECK(menu.m_strName == "Mine");
    CHECK(Dump(&menu).find("0,0,0,0,40,15,80,20,5,0 en=1") != std::string::npos);
    REQUIRE(menu.GetItemCount(TRUE) == 3);
    for (int i = 0; i < 3; ++i) CHECK(menu.GetItem(i)->m_strLabel == CString(("item" + std::to_string(i + 1)).c_str()));
    const KestrovaStateBlock def;
    for (const KestrovaStateBlock* b : {&menu.m_normal, &menu.m_mouseOver, &menu.m_click})
        CHECK(Block(*b) == "0,16777215,0,1,1,0,0,14,0,0,0,0,0");
    CHECK(menu.m_normal == def);

    CAppletParameters a;
    CHECK(a.m_strName == "Kestrova");
    CHECK(a.m_nReserved == 0);
    CHECK(a.m_nWidth == 120);
    CHECK(a.m_nHeight == 300);
    CHECK(a.m_crBackColor == 0xFFFFFFu);
    CHECK(a.m_bProgressBar == 1);
    CHECK(a.m_strLoadingMessage == "Loading Image...");
    CHECK(a.m_bModified == 0);
    CHECK(a.GetTopMenuCount() == 0);
    CHECK(a.m_strAppletWebPath.IsEmpty());
}

TEST_CASE("copying items and menus is deep and keeps every field") {
    CKestrovaBody src;
    BuildTree(src, 3, 2, "s");
    // Enabled is copied but the index is not. Dump leaves the index out, which is why the dumps
    // can match although the two menus differ in it.
    src.m_bEnabled = 0;
    src.m_nIndex = 42;

    CKestrovaBody copy(src);
    CHECK(Dump(&copy) == Dump(&src));
    CHECK(copy.m_bEnabled == 0);
    CHECK(copy.m_nIndex != 42);
    for (int i = 0; i < src.GetItemCount(TRUE); ++i) {
        // Equal dumps would also come from shared items. Only different pointers show that items
        // and sub-menus were made anew, so that deleting one tree can't free parts of the other.
        CHECK(copy.GetItem(i) != src.GetItem(i));
        CHECK(copy.GetItem(i)->m_pSubMenu != src.GetItem(i)->m_pSubMenu);
    }

    CKestrovaItem item(*src.GetItem(0));
    CHECK(item.m_strNormalImageWebPath == "web/ns.0/");
    CHECK(item.m_strClickAudioWebPath == "snd/cs.0/");
    CHECK(Dump(item.m_pSubMenu) == Dump(src.GetItem(0)->m_pSubMenu));
    // Changing the copy leaves the source alone.
    item.m_pSubMenu->DeleteAllItems();
    CHECK(src.GetItem(0)->m_pSubMenu->GetItemCount(TRUE) == 2);
}

TEST_CASE("CopySettings takes name and looks but keeps items, enabled and index") {
    CKestrovaBody src(0, "source");
    FillMenu(src, 5);
    src.m_bEnabled = 0;
    CKestrovaBody dst(2, "target");
    dst.m_nIndex = 9;
    dst.CopySettings(&src);
    CHECK(dst.m_strName == "source");
    CHECK(dst.m_nX == src.m_nX);
    CHECK(dst.m_click == src.m_click);
    CHECK(dst.m_strClickReserved == "rc");
    CHECK(dst.GetItemCount(TRUE) == 2);
    CHECK(dst.m_bEnabled == 1);
    CHECK(dst.m_nIndex == 9);
    std::string before = Dump(&dst);
    dst.CopySettings(nullptr);
    CHECK(Dump(&dst) == before);
}

TEST_CASE("CAppletParameters::Copy keeps order, all settings and clears modified") {
    CAppletParameters a;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        CKestrovaBody* m = new CKestrovaBody(i + 1);
        m->m_nX = 100 + i;
        a.AddTopMenu(m, FALSE);
        m->m_strName = names[i]; // named after adding, to see the order
    }
    a.m_strAppletWebPath = "menu/";
    a.m_strName = "doc";
    a.m_nReserved = 3;
    a.m_nWidth = 10;
    a.m_nHeight = 11;
    a.m_crBackColor = 0x123456;
    a.m_strBackAudio = "C:\\a.au";
    a.m_strAudioWebPath = "snd/";
    a.m_strBackImage = "C:\\b.gif";
    a.m_strImageWebPath = "img/";
    a.m_bProgressBar = 0;
    a.m_strLoadingMessage = "wait";
    a.m_nImagePosMode = 1;
    a.m_nImageX = 4;
    a.m_nImageY = 5;
    a.m_bModified = 1;

    CAppletParameters b;
    // The target starts with a menu of its own and the modified flag set. Copy has to drop that
    // menu, giving 3 and not 4, and clear the flag, which Dump doesn't print.
    b.m_bModified = 1;
    b.AddNewTopMenu();
    CHECK(b.Copy(&a) == &b);
    CHECK(Dump(b) == Dump(a));
    CHECK(b.m_bModified == 0);
    REQUIRE(b.GetTopMenuCount() == 3);
    for (int i = 0; i < 3; ++i) {
        CHECK(b.GetTopMenu(i)->m_strName == names[i]);
        CHECK(b.GetTopMenu(i) != a.GetTopMenu(i));
    }

    a.m_bModified = 1;
    a.Copy(&b);
    CHECK(Dump(a) == Dump(b));
    CHECK(a.m_bModified == 0);
    for (int i = 0; i < 3; ++i) CHECK(a.GetTopMenu(i)->m_strName == names[i]);

    std::string before = Dump(a);
    // A copy onto itself would lose everything if the old menus were deleted before the source was
    // read, so it must change nothing, just as null must.
    a.Copy(&a);
    a.Copy(nullptr);
    CHECK(Dump(a) == before);
}

TEST_CASE("SetDefaults leaves the image and audio web paths and the menus") {
    CAppletParameters a;
    a.AddNewTopMenu();
    // The reset is partial: of the three web paths only the applet's goes back to empty, and the
    // menus stay. SetDefaults alone doesn't give a blank document.
    a.m_strImageWebPath = "images/";
    a.m_strAudioWebPath = "sounds/";
    a.m_strAppletWebPath = "menu/";
    a.m_strName = "x";
    a.m_nWidth = 1;
    a.m_bModified = 1;
    a.m_strLoadingMessage = "x";
    a.SetDefaults();
    CHECK(a.m_strImageWebPath == "images/");
    CHECK(a.m_strAudioWebPath == "sounds/");
    CHECK(a.m_strAppletWebPath.IsEmpty());
    CHECK(a.m_strName == "Kestrova");
    CHECK(a.m_nWidth == 120);
    CHECK(a.m_bModified == 0);
    CHECK(a.m_strLoadingMessage == "Loading Image...");
    CHECK(a.GetTopMenuCount() == 1);
}

// ---------------------------------------------------------------- archive form

TEST_CASE("archive form of a new item begins with a complete empty menu") {
    CKestrovaItem item("item");
    Bytes expected;
    // An item stores its sub-menu first, in place and without a class record, and its own texts
    // after it. Even an item with nothing under it starts with a whole menu whose count is 0.
    expected.emptyMenu("Menu").plainItemTail("item");
    CHECK(StoreItem(item) == expected.v);
}

TEST_CASE("archive form: field order, class references and long labels") {
    CKestrovaItem top("top");
    CKestrovaBody* sub = top.m_pSubMenu;
    sub->m_strName = "sub";
    sub->m_crBackColor = 0x010203;
    sub->m_nBackStyle = 2;
    sub->m_nItemsAlign = 1;
    sub->m_nPopupCorner = 3;
    sub->m_nBorderThickness = 7;
    sub->m_normal.nFontSize = 9;
    sub->m_strMouseOverReserved = "r";
    sub->m_bEnabled = 0;
    // A length up to 254 fits the one-byte prefix of an archive string. 300 doesn't, so this label
    // forces the longer form: 0xFF and then the length in 16 bits.
    CKestrovaItem* first = new CKestrovaItem(std::string(300, 'L').c_str());
    CKestrovaItem* second = new CKestrovaItem("second");
    second->m_strDescription = "d";
    second->m_strNormalImage = "ni";
    second->m_strNormalImageWebPath = "nw";
    second->m_strMouseOverImage = "oi";
    second->m_strMouseOverImageWebPath = "ow";
    second->m_strClickImage = "ci";
    second->m_strClickImageWebPath = "cw";
    second->m_strMouseOverAudio = "oa";
    second->m_strMouseOverAudioWebPath = "oaw";
    second->m_strClickAudio = "ca";
    second->m_strClickAudioWebPath = "caw";
    second->m_strTargetFrame = "_top";
    second->m_strLinkURL = "u.htm";
    second->m_bVisible = 0;
    sub->AddItem(first, FALSE);
    sub->AddItem(second, FALSE);
    top.m_strLinkURL = "t.htm";

    KestrovaStateBlock def, normal;
    normal.nFontSize = 9;
    Bytes e;
    // After the name come back colour, back style, items alignment and popup corner, then five
    // numbers left at their defaults, and last the border thickness of 7.
    e.s("sub").d(0x010203).d(2).d(1).d(3).d(40).d(15).d(80).d(20).d(5).d(7);
    e.block(normal).s("").block(def).s("r").block(def).s("");
    e.d(0).w(2);
    // First item: new-class record, then its form.
    e.w(0xFFFF).w(1).w(13).raw("CKestrovaItem");
    // The class record above is the archive's first entry and takes index 1, the item object takes
    // 2. That is why the second item needs only 0x8000 + 1 as its tag. The top item has no index,
    // since it is stored directly and not as an object reference.
    e.emptyMenu("Menu");
    e.b(0xFF).w(300).raw(std::string(300, 'L'));
    for (int i = 0; i < 13; ++i) e.s("");
    e.d(1);
    // Second item: the class tag with index 1.
    e.w(0x8001).emptyMenu("Menu");
    // Each image or audio name is followed by its web path. All texts differ, so two swapped
    // fields would be noticed.
    for (const char* t : {"second", "d", "ni", "nw", "oi", "ow", "ci", "cw", "oa", "oaw", "ca", "caw", "_top", "u.htm"})
        e.s(t);
    e.d(0);
    // The top item's own texts.
    e.s("top");
    for (int i = 0; i < 12; ++i) e.s("");
    e.s("t.htm").d(1);

    std::vector<BYTE> bytes = StoreItem(top);
    CHECK(bytes == e.v);
    // The 300-character label's prefix sits right after the class record.
    const BYTE prefix[] = {0xFF, 0x2C, 0x01};
    // The comparison above already fixes the place of these bytes; the search only spells out the
    // prefix, 300 being 0x012C with the low byte first.
    auto at = std::search(bytes.begin(), bytes.end(), prefix, prefix + 3);
    CHECK(at != bytes.end());
}

TEST_CASE("archive round trips: item, menu and the clipboard's paste") {
    CKestrovaItem item("root");
    FillItem(item, "r");
    BuildTree(*item.m_pSubMenu, 4, 3, "t");
    // Archive strings carry their length, so commas and line breaks need no escapes here, unlike
    // in the widget file's parameters.
    item.m_pSubMenu->GetItem(1)->m_strLabel = "two\r\nlines, with comma";

    std::vector<BYTE> bytes = StoreItem(item);
    CKestrovaItem loaded("item");
    REQUIRE(LoadItem(bytes, loaded) == -1);
    CHECK(Dump(loaded.m_pSubMenu) == Dump(item.m_pSubMenu));
    CHECK(StoreItem(loaded) == bytes);

    // Paste: a copy of the loaded item goes first in the target menu, with
    // its web paths.
    CKestrovaBody target(2);
    CKestrovaItem* pasted = target.AddItemCopy(&loaded);
    REQUIRE(pasted);
    CHECK(target.GetItem(0) == pasted);
    CHECK(pasted->m_strNormalImageWebPath == "web/nr/");
    CHECK(pasted->m_strMouseOverAudioWebPath == "snd/or/");
    CHECK(StoreItem(*pasted) == bytes);

    // A menu loads in place and replaces the items it had.
    CKestrovaBody menu;
    BuildTree(menu, 3, 1, "m");
    std::vector<BYTE> menuBytes = StoreMenu(menu);
    CKestrovaBody into(5, "old");
    CMemFile f(menuBytes.data(), (UINT)menuBytes.size());
    CArchive ar(&f, CArchive::load);
    // Serialize is called on the menu itself, so no class record is read and no new menu made. The
    // five items from the constructor must be gone afterwards, not joined by the loaded ones.
    into.Serialize(ar);
    CHECK(Dump(&into) == Dump(&menu));
}

namespace {

std::vector<BYTE> ChainItem(int nestedItems) {
    CKestrovaItem top("top");
    CKestrovaItem* at = &top;
    // Each step puts one item into the sub-menu of the item before. The last item's empty sub-menu
    // counts as a level too: 99 items give 100 levels.
    for (int i = 0; i < nestedItems; ++i) at = at->m_pSubMenu->InsertNewItem();
    CHECK(top.m_pSubMenu->GetLevels() == nestedItems + 1);
    return StoreItem(top);
}

} // namespace

TEST_CASE("archive reader reads nesting of any depth whole") {
    for (int nested : {99, 100, 149, 5000}) {
        CAPTURE(nested);
        const std::vector<BYTE> bytes = ChainItem(nested);
        CKestrovaItem loaded("item");
        // Besides the load, the level count, the second store and the destructors of both trees
        // must cope with 5000 levels.
        REQUIRE(LoadItem(bytes, loaded) == -1);
        CHECK(loaded.m_pSubMenu->GetLevels() == nested + 1);
        CHECK(StoreItem(loaded) == bytes);
    }
}

TEST_CASE("archive reader rejects every truncation without leaking") {
    CKestrovaItem item("root");
    BuildTree(*item.m_pSubMenu, 3, 2, "t");
    std::vector<BYTE> bytes = StoreItem(item);
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (long)n);
        CKestrovaItem loaded("item");
        int cause = LoadItem(cut, loaded);
        // Checking only inside the condition reports just the first bad length. A cut that loads
        // gives -1 and is caught here as well.
        if (cause != CArchiveException::endOfFile) {
            CAPTURE(n);
            CHECK(cause == CArchiveException::endOfFile);
            break;
        }
    }
}

TEST_CASE("archive reader rejects malformed class references and counts") {
    // Writes the sub-menu that an item's form starts with, up to its item count; the cases add the
    // item records themselves.
    auto menuHead = [](Bytes& e, long long count) {
        KestrovaStateBlock def;
        e.s("Menu").d(0).d(0).d(0).d(0).d(40).d(15).d(80).d(20).d(5).d(0);
        e.block(def).s("").block(def).s("").block(def).s("").d(1);
        // Counts below 0xFFFF take one word. From 65535 on, the word 0xFFFF announces a wider
        // count, so 65535 itself already needs the long form.
        if (count < 0xFFFF) e.w((int)count);
        else e.w(0xFFFF).d(count);
    };
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int cause;
    };
    std::vector<Case> cases;
    {
        Bytes e;
        menuHead(e, 1);
        e.w(0xFFFF).w(1).w(13).raw("CKestrovaBody").emptyMenu("Menu");
        cases.push_back({"a menu where an item belongs", e.v, CArchiveException::badClass});
    }
    {
        Bytes e;
        menuHead(e, 1);
        e.w(0xFFFF).w(1).w(17).raw("CAppletParameters");
        cases.push_back({"applet settings as an item", e.v, CArchiveException::badClass});
    }
    {
        Bytes e;
        menuHead(e, 1);
        // Nothing follows the name, so the reader must refuse the class before it reads on, or the
        // cause would be endOfFile.
        e.w(0xFFFF).w(1).w(8).raw("CNoSuchX");
        cases.push_back({"unknown class", e.v, CArchiveException::badClass});
    }
    {
        Bytes e;
        menuHead(e, 1);
        e.w(0xFFFF).w(2).w(13).raw("CKestrovaItem");
        cases.push_back({"wrong schema", e.v, CArchiveException::badSchema});
    }
    {
        Bytes e;
        menuHead(e, 1);
        // Tag 0 stands for a null pointer in an archive. The reader refuses it as a wrong class,
        // so no menu ends up with a null item.
        e.w(0);
        cases.push_back({"null item", e.v, CArchiveException::badClass});
    }
    {
        Bytes e;
        menuHead(e, 2);
        e.w(0xFFFF).w(1).w(13).raw("CKestrovaItem").emptyMenu("Menu").plainItemTail("a");
        // Classes and objects share one index table: the class got 1 and the first item 2. The
        // tag's high bit asks for a class, but entry 2 is an object.
        e.w(0x8002);
        cases.push_back({"reference to an object", e.v, CArchiveException::badIndex});
    }
    {
        Bytes e;
        menuHead(e, 1);
        e.w(0x8001);
        cases.push_back({"class tag before any class", e.v, CArchiveException::badIndex});
    }
    {
        Bytes e;
        // The count promises 2147483647 items and the data has one. The expected cause is the end
        // of the data, so the count must not make the reader set aside memory for all of them
        // first.
        menuHead(e, 0x7FFFFFFF);
        e.w(0xFFFF).w(1).w(13).raw("CKestrovaItem").emptyMenu("Menu").plainItemTail("a");
        cases.push_back({"huge count, one record", e.v, CArchiveException::endOfFile});
    }
    {
        Bytes e;
        menuHead(e, 65535);
        e.w(0xFFFF).w(1).w(13).raw("CKestrovaItem").emptyMenu("Menu").plainItemTail("a");
        cases.push_back({"count 65535, one record", e.v, CArchiveException::endOfFile});
    }
    {
        Bytes e;
        // The name's length is the first thing read. It goes through all three widths, 0xFF,
        // 0xFFFF and then 32 bits, and no character follows.
        e.b(0xFF).w(0xFFFF).d(0x7FFFFFF0);
        cases.push_back({"menu name longer than the data", e.v, CArchiveException::endOfFile});
    }
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        // The payload is an item's form: its sub-menu first.
        std::vector<BYTE> bytes = c.bytes;
        CKestrovaItem loaded("item");
        CHECK(LoadItem(bytes, loaded) == c.cause);
        // What was loaded so far is a proper tree that can be stored again.
        CHECK(loaded.m_pSubMenu->GetItemCount(TRUE) <= 1);
        // The bytes aren't compared. Storing walks the whole tree, so a null item or sub-menu left
        // by the failed load would show here.
        StoreItem(loaded);
    }
}
