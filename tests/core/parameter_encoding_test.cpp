/*
 * Checks how a document is turned into the text parameters of a widget file and back.
 * WriteParameters numbers the menus and fills a map with their records; ReadParameters builds
 * menus from the records and joins them by the links in Misc. The first cases fix the written text
 * exactly and compare trees through Dump after a round trip. Later ones feed hand-made maps with
 * missing, repeated or cyclic entries and compare the resulting tree through Shape. Reading adds
 * to the menus a document already has, so targets are emptied with RemoveAllMenus beforehand.
 */
#include <doctest/doctest.h>
#include "CWidgetConfigFile.h"
#include "FileSystem.h"
#include "ModelTestSupport.h"
#include "PathHelpers.h"
#include <cstdio>
#include <map>

using namespace modeltest;

namespace {

std::map<std::string, std::string> Params(const CWidgetConfigFile& file) {
    std::map<std::string, std::string> out;
    const CMapStringToString& map = file.GetParameterMap();
    POSITION pos = map.GetStartPosition();
    // GetNextAssoc moves pos on and sets it to null after the last pair; an empty map starts at
    // null.
    while (pos) {
        CString k, v;
        map.GetNextAssoc(pos, k, v);
        out[k.str()] = v.str();
    }
    return out;
}

// Three states one after the other, each with 13 numbers and two empty fields, and a separator at
// the very end. The numbers are the defaults that Block prints in the model tests, in another
// order: 14 is sixth here and eighth there.
const char kIStyleDefault[] =
    "0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,";

// The document of the worked example: defaults and one top-level menu of
// two items.
void BuildExample(CAppletParameters& a) {
    CKestrovaBody* m = new CKestrovaBody(0, "top-level Menu");
    a.AddTopMenu(m, FALSE);
    m->AddItem(new CKestrovaItem("item"), FALSE);
    CKestrovaItem* p = new CKestrovaItem("Products, services");
    p->m_strLinkURL = "products.htm";
    p->m_strTargetFrame = "_blank";
    p->m_strNormalImage = "C:\\Web\\pictures\\arrow.gif";
    p->m_strNormalImageWebPath = "images/";
    m->AddItem(p, FALSE);
}

// Writes a document and reads it into a fresh one from the folder.
std::string RoundTrip(CAppletParameters& a, const char* folder, CAppletParameters& back) {
    CWidgetConfigFile file;
    REQUIRE(a.WriteParameters(&file));
    back.RemoveAllMenus();
    CHECK(back.ReadParameters(&file, folder));
    return Dump(back);
}

} // namespace

TEST_CASE("the worked example is written exactly") {
    CAppletParameters a;
    BuildExample(a);
    CWidgetConfigFile file;
    CHECK(a.WriteParameters(&file));
    const std::map<std::string, std::string> expected = {
        {"Version", "3.0"},
        {"ApStyle", "Kestrova,0,120,300,16777215,16777215,,0,0,0,,,,,1,Loading Image..."},
        {"MStyle-0", "0,0,0,0,40,15,80,20,5,0,top-level Menu,1"},
        {"IStyle-0", kIStyleDefault},
        {"I0-1", "item,,,,,,,,,1,,,,,"},
        {"I0-2", "Products~@^` services,,products.htm,_blank,arrow.gif,,,,,1,images/,,,,"},
        {"MStyle-1", "0,0,0,0,40,15,80,20,5,0,Menu,1"},
        {"MStyle-2", "0,0,0,0,40,15,80,20,5,0,Menu,1"},
        {"IStyle-1", kIStyleDefault},
        {"IStyle-2", kIStyleDefault},
        {"Misc", "3,2,0,0,-0,0-1,1-2,"},
    };
    CHECK(Params(file) == expected);
    // The writer's working values.
    CHECK(a.m_nMenuCounter == 3);
    CHECK(a.m_numberedItems.IsEmpty());
    CHECK(a.GetTopMenu(0)->m_nIndex == 0);
    // A menu is numbered before the sub-menus of its items: 0 for the top-level menu, then 1 and 2
    // in item order.
    CHECK(a.GetTopMenu(0)->GetItem(1)->m_pSubMenu->m_nIndex == 2);
    // Writing replaces whatever the map held.
    file.SetParameter("Stale", "x");
    // The second write must count from 0 again and drop the stale key, or the map would differ.
    a.WriteParameters(&file);
    CHECK(Params(file) == expected);
}

TEST_CASE("the worked example reads back into the same tree") {
    CAppletParameters a;
    BuildExample(a);
    CAppletParameters back;
    RoundTrip(a, "C:\\Web\\menus\\", back);
    REQUIRE(back.GetTopMenuCount() == 1);
    CKestrovaItem* p = back.GetTopMenu(0)->GetItem(1);
    REQUIRE(p);
    CHECK(p->m_strNormalImage == "C:\\Web\\menus\\arrow.gif");
    CHECK(p->m_strNormalImageWebPath == "images/");
    CHECK(p->m_strLabel == "Products, services");
    // Apart from the image's folder, the same document.
    a.GetTopMenu(0)->GetItem(1)->m_strNormalImage = "C:\\Web\\menus\\arrow.gif";
    CHECK(Dump(back) == Dump(a));
}

TEST_CASE("the worked example survives a widget file on disk") {
    CAppletParameters a;
    BuildExample(a);
    CWidgetConfigFile out;
    a.WriteParameters(&out);
    const char* path = "parameter_encoding_example.wgf";
    REQUIRE(out.Write(path));
    CWidgetConfigFile in;
    REQUIRE(in.Read(path));
    FileSystem::Remove(path);
    CHECK(Params(in) == Params(out));
    CAppletParameters back;
    back.RemoveAllMenus();
    CHECK(back.ReadParameters(&in, "C:\\Web\\menus\\"));
    a.GetTopMenu(0)->GetItem(1)->m_strNormalImage = "C:\\Web\\menus\\arrow.gif";
    CHECK(Dump(back) == Dump(a));
}

TEST_CASE("commas and line breaks in every text field read back unchanged") {
    // Holds a single comma, two in a row and a line break at the end, so empty pieces and the tail
    // are tested too.
    const CString nasty = "a,b\r\nc,,\r\n";
    const CString nastyName = "x,y\r\nz.gif";
    CAppletParameters a;
    a.m_strName = nasty;
    a.m_strLoadingMessage = nasty;
    a.m_strImageWebPath = nasty;
    a.m_strAudioWebPath = nasty;
    a.m_strAppletWebPath = nasty;
    a.m_strBackImage = "C:\\p\\" + nastyName;
    a.m_strBackAudio = "C:\\p\\" + nastyName;
    CKestrovaBody* m = new CKestrovaBody;
    a.AddTopMenu(m, FALSE);
    CKestrovaItem* it = new CKestrovaItem(nasty);
    m->AddItem(it, FALSE);
    for (CString* s : {&it->m_strDescription, &it->m_strLinkURL, &it->m_strTargetFrame,
                       &it->m_strNormalImageWebPath, &it->m_strMouseOverImageWebPath, &it->m_strClickImageWebPath,
                       &it->m_strMouseOverAudioWebPath, &it->m_strClickAudioWebPath})
        *s = nasty;
    for (CString* s : {&it->m_strNormalImage, &it->m_strMouseOverImage, &it->m_strClickImage,
                       &it->m_strMouseOverAudio, &it->m_strClickAudio})
        *s = "D:\\q\\" + nastyName;

    CWidgetConfigFile file;
    a.WriteParameters(&file);
    for (const auto& kv : Params(file)) {
        CAPTURE(kv.first);
        CHECK(kv.second.find('\r') == std::string::npos);
        CHECK(kv.second.find('\n') == std::string::npos);
    }
    // Each comma turns into one four-character mark and each CR LF pair into another. The two
    // commas after c therefore give the comma mark twice, then comes the mark of the last line
    // break, then the plain comma that ends the field. With position 0, rfind tests only the start
    // of the value.
    CHECK(Params(file)["I0-1"].rfind("a~@^`b|_#`c~@^`~@^`|_#`,", 0) == 0);

    CAppletParameters back;
    back.RemoveAllMenus();
    back.ReadParameters(&file, "E:\\w\\");
    CHECK(back.m_strBackImage == "E:\\w\\" + nastyName);
    CHECK(back.m_strBackAudio == "E:\\w\\" + nastyName);
    a.m_strBackImage = a.m_strBackAudio = "E:\\w\\" + nastyName;
    for (CString* s : {&it->m_strNormalImage, &it->m_strMouseOverImage, &it->m_strClickImage,
                       &it->m_strMouseOverAudio, &it->m_strClickAudio})
        *s = "E:\\w\\" + nastyName;
    // The menu's stored name is not read back.
    m->m_strName = "top-level Menu";
    CHECK(Dump(back) == Dump(a));
}

TEST_CASE("a text holding an escape itself reads back with the character") {
    CAppletParameters a;
    CKestrovaBody* m = new CKestrovaBody;
    a.AddTopMenu(m, FALSE);
    // The marks themselves have no escape, so a label that already contains them can't be told
    // from an encoded one: it comes back with a comma and a line break in their place.
    m->AddItem(new CKestrovaItem("one~@^`two|_#`three"), FALSE);
    CAppletParameters back;
    RoundTrip(a, "", back);
    CHECK(back.GetTopMenu(0)->GetItem(0)->m_strLabel == "one,two\r\nthree");
}

TEST_CASE("a rich document round-trips: empty menus, hidden items, disabled menus, order") {
    CAppletParameters a;
    a.m_nReserved = 7;
    a.m_nImagePosMode = 1;
    a.m_nImageX = -3;
    a.m_nImageY = 9;
    a.m_bProgressBar = 0;
    a.m_crBackColor = 0x00ABCDEF;
    for (int i = 0; i < 3; ++i) {
        CKestrovaBody* m = new CKestrovaBody;
        BuildTree(*m, 3 - i, 2, "m" + std::to_string(i), i + 1);
        a.AddTopMenu(m, FALSE);
    }
    a.GetTopMenu(1)->m_bEnabled = 0;
    a.AddTopMenu(new CKestrovaBody, FALSE); // a top-level menu without items
    // Files read back from the reader's folder; give them that folder, and
    // the names the reader gives.
    std::vector<CKestrovaBody*> stack(a.m_topMenus.begin(), a.m_topMenus.end());
    while (!stack.empty()) {
        CKestrovaBody* m = stack.back();
        stack.pop_back();
        for (CKestrovaItem* it : m->m_items) {
            for (CString* s : {&it->m_strNormalImage, &it->m_strMouseOverImage, &it->m_strClickImage,
                               &it->m_strMouseOverAudio, &it->m_strClickAudio})
                *s = "F:\\dir\\" + GetFileNamePart(*s);
            stack.push_back(it->m_pSubMenu);
        }
        // FindTopMenu gives an index from 0 for a top-level menu and a negative number for the
        // others, which decides between the two names.
        m->m_strName = a.FindTopMenu(m) >= 0 ? "top-level Menu" : "Menu";
        // The reserved texts are not part of the parameters.
        m->m_strNormalReserved.Empty();
        m->m_strMouseOverReserved.Empty();
        m->m_strClickReserved.Empty();
    }
    CAppletParameters back;
    CHECK(RoundTrip(a, "F:\\dir\\", back) == Dump(a));
    CHECK(back.GetTopMenu(1)->m_bEnabled == 0);
    CHECK(back.GetTopMenu(0)->GetItem(2)->m_bVisible == 0);
    CHECK(back.GetTopMenu(3)->GetItemCount(TRUE) == 0);

    // The empty sub-menus still have their records and a count of 0.
    CWidgetConfigFile file;
    a.WriteParameters(&file);
    std::map<std::string, std::string> p = Params(file);
    int menus = a.m_nMenuCounter;
    // After writing, m_nMenuCounter is the number of menus written, so their numbers run from 0 to
    // one below it without a gap.
    for (int y = 0; y < menus; ++y) {
        CHECK(p.count("MStyle-" + std::to_string(y)) == 1);
        CHECK(p.count("IStyle-" + std::to_string(y)) == 1);
    }
    // Only an item count can match this: the first field has no comma before it, and the links
    // have a dash beside their numbers.
    CHECK(p["Misc"].find(",0,") != std::string::npos);
}

TEST_CASE("three top-level menus come back in order, all named top-level Menu") {
    CAppletParameters a;
    for (const char* n : {"A", "B", "C"}) {
        CKestrovaBody* m = new CKestrovaBody(1);
        a.AddTopMenu(m, FALSE);
        m->m_strName = n;
        // Names are lost in reading, so X carries the letter's code, 65 to 67, and shows which
        // menu came back where.
        m->m_nX = n[0];
    }
    CAppletParameters back;
    RoundTrip(a, "", back);
    REQUIRE(back.GetTopMenuCount() == 3);
    for (int i = 0; i < 3; ++i) {
        CHECK(back.GetTopMenu(i)->m_nX == 'A' + i);
        CHECK(back.GetTopMenu(i)->m_strName == "top-level Menu");
        CHECK(back.GetTopMenu(i)->GetItem(0)->m_pSubMenu->m_strName == "Menu");
    }
}

TEST_CASE("applet record: fields 5 and 6, short and missing records") {
    struct Case { const char* what; const char* apStyle; std::string dump; };
    // Fields are counted from 1, so in the first case field 5 is 255 and field 6 is 65280, and 255
    // becomes the background colour. The dump prints the audio web path before the image web path,
    // the reverse of the record.
    const Case cases[] = {
        {"field 5 wins over 6", "N,1,2,3,255,65280,,1,4,5,,iw,aw,cw,0,msg",
         "applet 'N' 1,2,3,255,1,4,5,0'''''msg''aw''iw''cw'"},
        {"short record", "N,1,2", "applet 'N' 1,2,0,0,0,0,0,0''''''''''''"},
        {"surplus fields", "N,1,2,3,4,4,a.gif,1,4,5,b.au,iw,aw,cw,1,msg,extra,more",
         "applet 'N' 1,2,3,4,1,4,5,1'G:\\a.gif''G:\\b.au''msg''aw''iw''cw'"},
        {"numbers as atoi reads them", " 12x,-5,+7,99999999999,-99999999999,0,,x,,,,,,,,",
         "applet ' 12x' -5,7,2147483647,-2147483648,0,0,0,0''''''''''''"},
    };
    // Missing numbers read as 0, missing texts as empty, and surplus fields are ignored. A number
    // may have a sign, text without digits gives 0, and values beyond the int range stop at its
    // ends: 99999999999 becomes 2147483647. The name keeps its leading space.
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        CWidgetConfigFile file;
        file.SetParameter("ApStyle", c.apStyle);
        CAppletParameters a;
        a.RemoveAllMenus();
        CHECK(a.ReadParameters(&file, "G:\\"));
        CHECK(Dump(a) == c.dump + "\n");
    }
    CWidgetConfigFile none;
    CAppletParameters a;
    // A missing ApStyle isn't skipped: it is read like a record of empty fields, which clears this
    // path and sets the numbers to 0, not to the defaults. The call still reports success.
    a.m_strImageWebPath = "kept?";
    CHECK(a.ReadParameters(&none, "G:\\"));
    CHECK(Dump(a) == "applet '' 0,0,0,0,0,0,0,0''''''''''''\n");
}

TEST_CASE("SplitListValue and GetListToken") {
    struct Split { const char* text; int count; std::vector<std::string> fields; };
    // The count is the exact size of the result: missing fields are added empty, surplus ones cut,
    // and 0 or less gives none. Escapes are decoded after the split, so the escaped comma in the
    // seventh case doesn't separate a from b.
    const Split splits[] = {
        {"", 2, {"", ""}},
        {"a", 1, {"a"}},
        {"a,", 2, {"a", ""}},
        {"a,,", 3, {"a", "", ""}},
        {",", 2, {"", ""}},
        {"a,b,c", 2, {"a", "b"}},
        {"a~@^`b,c|_#`d", 2, {"a,b", "c\r\nd"}},
        {"a,b", 0, {}},
        {"a,b", -4, {}},
    };
    for (const Split& s : splits) {
        CAPTURE(std::string(s.text));
        CStringArray f;
        CHECK(SplitListValue(s.text, s.count, f, ","));
        std::vector<std::string> got;
        for (const CString& x : f) got.push_back(x.str());
        CHECK(got == s.fields);
    }
    // Appends to what the array holds, then cuts to the count; the
    // separator may be longer than one character.
    CStringArray f;
    f.Add("old");
    // The count applies to the whole array, old entries included: old, x, y is cut to old, x.
    SplitListValue("x::y", 2, f, "::");
    REQUIRE(f.GetSize() == 2);
    CHECK(f[0] == "old");
    CHECK(f[1] == "x");
    f.RemoveAll();
    SplitListValue("x::y", 3, f, "::");
    CHECK(f[1] == "y");
    // "a,," ends with two separators: one empty field after a.
    f.RemoveAll();
    SplitListValue("a,,", 5, f, ",");
    CHECK(f.GetSize() == 5);

    struct Token { const char* text; int n; char sep; const char* piece; };
    // Pieces are counted from 0 and returned undecoded; a number past the end or below 0 gives an
    // empty piece. Links split at the dash in the same way: for -0, piece 0 is empty and piece 1
    // is the menu number.
    const Token tokens[] = {
        {"3,2,0,0,-0,0-1,1-2,", 0, ',', "3"}, {"3,2,0,0,-0,0-1,1-2,", 4, ',', "-0"},
        {"3,2,0,0,-0,0-1,1-2,", 7, ',', ""},  {"3,2,0,0,-0,0-1,1-2,", 8, ',', ""},
        {"-0", 0, '-', ""},                   {"-0", 1, '-', "0"},
        {"12-7", 1, '-', "7"},                {"12", 1, '-', ""},
        {"a~@^`b,c", 0, ',', "a~@^`b"},       {"x", -1, ',', ""},
        {"", 0, ',', ""},
    };
    for (const Token& t : tokens) {
        CAPTURE(std::string(t.text));
        CAPTURE(t.n);
        CHECK(CAppletParameters::GetListToken(t.text, t.n, t.sep) == t.piece);
    }
}

// ---------------------------------------------------------------- hostile files

namespace {

// A parameter map whose menus y carry X = 1000 + y and item labels "y.k".
struct HostileFile {
    CWidgetConfigFile file;
    void Menu(int y, int items) {
        CString key, value;
        key.Format("MStyle-%d", y);
        // X, the fifth field, serves as a tag because the stored name doesn't survive reading:
        // menu 3 gets 1003.
        value.Format("0,0,0,0,%d,15,80,20,5,0,ignored,1", 1000 + y);
        file.SetParameter(key, value);
        key.Format("IStyle-%d", y);
        file.SetParameter(key, kIStyleDefault);
        for (int k = 1; k <= items; ++k) {
            key.Format("I%d-%d", y, k);
            value.Format("%d.%d,,,,,,,,,1,,,,,", y, k);
            file.SetParameter(key, value);
        }
    }
};

// Structure only: M<y>(label>sub, ...); default empty sub-menus are left out.
void Shape(const CKestrovaBody* m, std::string& out) {
    out += "M" + std::to_string(m->m_nX - 1000) + "(";
    for (int i = 0; i < m->GetItemCount(TRUE); ++i) {
        const CKestrovaItem* it = m->GetItem(i);
        if (i) out += ",";
        out += it->m_strLabel.str();
        // X is 40 in a sub-menu that no record has filled, so another value means that a menu was
        // linked to this item.
        if (it->m_pSubMenu->m_nX != 40) {
            out += ">";
            Shape(it->m_pSubMenu, out);
        }
    }
    out += ")";
}

std::string Shape(const CAppletParameters& a) {
    std::string out;
    for (const CKestrovaBody* m : a.m_topMenus) {
        if (!out.empty()) out += " ";
        Shape(m, out);
    }
    return out;
}

} // namespace

TEST_CASE("hostile structure records: bad, duplicate and cyclic links") {
    struct Case { const char* what; std::vector<int> menus; const char* misc; BOOL result; const char* shape; };
    // Links are taken from left to right, and one that can't be used is passed over without making
    // the read fail. In 3,2,0,0,-0,0-2,1-2 menu 2 goes under item 0, so 1-2 finds it taken. In
    // 2,1,0,0-1,-1 menu 1 already hangs under menu 0, which never becomes top-level, so nothing is
    // left. FALSE appears only where a count asks for records that the map doesn't have.
    const Case cases[] = {
        {"well formed", {1, 0}, "2,1,0,-0,0-1,", TRUE, "M0(0.1>M1())"},
        {"menu number outside the table", {1, 0}, "2,1,0,-0,0-7,", TRUE, "M0(0.1)"},
        {"item number outside the table", {1, 0}, "2,1,0,-0,5-1,", TRUE, "M0(0.1)"},
        {"negative numbers", {1, 0}, "2,1,0,--1,-5,", TRUE, ""},
        {"a top-level link with a second dash", {1, 0}, "2,1,0,-1-0,", TRUE, "M1()"},
        {"the same top-level menu twice", {1, 0}, "2,1,0,-0,-0,", TRUE, "M0(0.1)"},
        {"top-level and sub-menu", {1, 0}, "2,1,0,-1,0-1,", TRUE, "M1()"},
        {"sub-menu and then top-level", {1, 0}, "2,1,0,0-1,-1,", TRUE, ""},
        {"one menu under two items", {2, 0, 0}, "3,2,0,0,-0,0-2,1-2,", TRUE, "M0(0.1>M2(),0.2)"},
        {"two sub-menus for one item", {1, 0, 0}, "3,1,0,0,-0,0-1,0-2,", TRUE, "M0(0.1>M1())"},
        {"a menu inside itself", {1}, "1,1,0-0,", TRUE, ""},
        {"a menu inside itself, then top-level", {1, 0}, "2,1,0,0-0,-0,", TRUE, "M0(0.1)"},
        {"a two-menu cycle", {1, 1}, "2,1,1,0-1,1-0,", TRUE, ""},
        {"a cycle next to a top-level menu", {1, 1, 1}, "3,1,1,1,-0,1-2,2-1,", TRUE, "M0(0.1)"},
        {"unlinked menus are dropped", {1, 2, 0}, "3,1,2,0,-0,,,", TRUE, "M0(0.1)"},
        {"links past the end of the value", {1, 0}, "2,1,0,-0,", TRUE, "M0(0.1)"},
        {"pieces without a menu number", {1, 0}, "2,1,0,-,0-,", TRUE, ""},
        {"pieces without a dash", {1, 0}, "2,1,0,0,1,", TRUE, ""},
        {"links in any order", {1, 1, 0}, "3,1,1,0,1-2,0-1,-0,", TRUE, "M0(0.1>M1(1.1>M2()))"},
        {"N larger than the records", {1, 0}, "3,1,0,0,-0,0-1,", FALSE, ""},
        {"huge N", {1, 0}, "2000000000,1,0,-0,0-1,", FALSE, ""},
        {"item count larger than the records", {2}, "1,65535,-0,", FALSE, ""},
        {"negative item count", {2}, "1,-5,-0,", TRUE, "M0()"},
        {"N not positive", {1}, "0,1,-0,", TRUE, ""},
        {"N not a number", {1}, "x,1,-0,", TRUE, ""},
        {"empty Misc", {1}, "", TRUE, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        HostileFile h;
        for (size_t y = 0; y < c.menus.size(); ++y) h.Menu((int)y, c.menus[y]);
        // An empty string here means a map without the Misc key.
        if (*c.misc) h.file.SetParameter("Misc", c.misc);
        CAppletParameters a;
        a.RemoveAllMenus();
        CHECK(a.ReadParameters(&h.file, "") == c.result);
        CHECK(Shape(a) == c.shape);
        // Whatever was read writes and reads again as the same shape.
        CAppletParameters again;
        again.RemoveAllMenus();
        CWidgetConfigFile out;
        // Writing numbers the menus anew, but X goes along unchanged, so the shapes can be
        // compared directly. It also has to reach the end of the tree, which a cycle left by the
        // reader would prevent.
        a.WriteParameters(&out);
        again.ReadParameters(&out, "");
        CHECK(Shape(again) == Shape(a));
    }
}

TEST_CASE("hostile structure records: deep chains read whole in either link order") {
    const int kMenus = 150;
    // Menu y holds one item whose sub-menu would be menu y + 1.
    auto chain = [&](bool bottomUp) {
        // Each menu has one item, so item j of the whole document is the one in menu j, and the
        // link from j to j + 1 hangs the next menu under it.
        HostileFile h;
        for (int y = 0; y < kMenus; ++y) h.Menu(y, 1);
        CString misc;
        misc.Format("%d,", kMenus);
        for (int y = 0; y < kMenus; ++y) misc += "1,";
        misc += "-0,";
        for (int i = 0; i < kMenus - 1; ++i) {
            // Bottom up, the links run from 148-149 to 0-1. Menus are then joined to parents that
            // don't yet hang under the top-level menu, and the reader must not drop them for that.
            int j = bottomUp ? kMenus - 2 - i : i;
            misc.AppendFormat("%d-%d,", j, j + 1);
        }
        h.file.SetParameter("Misc", misc);
        CAppletParameters a;
        a.RemoveAllMenus();
        CHECK(a.ReadParameters(&h.file, ""));
        REQUIRE(a.GetTopMenuCount() == 1);
        return a.GetTopMenu(0)->GetLevels();
    };
    // Every menu of the chain, plus the empty sub-menu of the last item.
    CHECK(chain(false) == kMenus + 1);
    CHECK(chain(true) == kMenus + 1);
}

TEST_CASE("hostile records leave the applet settings and drop partial menus") {
    HostileFile h;
    h.Menu(0, 2);
    h.Menu(1, 0);
    h.file.SetParameter("ApStyle", "Mine,0,1,2,3,3,,0,0,0,,,,,1,m");
    // Misc claims three menus, but only 0 and 1 have records. The two complete ones must not be
    // kept either, while the settings from ApStyle stay.
    h.file.SetParameter("Misc", "3,2,0,0,-0,0-1,1-2,");
    // Menu 2's records are missing.
    CAppletParameters a;
    a.RemoveAllMenus();
    CHECK_FALSE(a.ReadParameters(&h.file, ""));
    CHECK(a.GetTopMenuCount() == 0);
    CHECK(a.m_strName == "Mine");
    CHECK(a.m_nHeight == 2);
    // An item record missing in the middle stops reading too.
    HostileFile g;
    g.Menu(0, 3);
    // Wipes the three items just written, so that after the next two steps only I0-1 and I0-3
    // exist and I0-2 is the gap.
    g.file.RemoveAllParameters();
    g.Menu(0, 1);
    g.file.SetParameter("I0-3", "x,,,,,,,,,1,,,,,");
    g.file.SetParameter("Misc", "1,3,-0,");
    CHECK_FALSE(a.ReadParameters(&g.file, ""));
    CHECK(a.GetTopMenuCount() == 0);
}

TEST_CASE("a second read appends top-level menus") {
    CAppletParameters a;
    BuildExample(a);
    CWidgetConfigFile file;
    a.WriteParameters(&file);
    CAppletParameters b;
    b.RemoveAllMenus();
    b.ReadParameters(&file, "");
    // Each read adds its one top-level menu, so two reads give 2.
    b.ReadParameters(&file, "");
    CHECK(b.GetTopMenuCount() == 2);
    CHECK_FALSE(b.ReadParameters(nullptr, ""));
    CHECK_FALSE(b.WriteParameters(nullptr));
}
