// The applet block: exact bytes of a known document in every path mode,
// which menus and items are shown and how they are numbered and linked,
// escapes, colours, and files that vanished.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "LibraryFolder.h"
#include "SupportFileTestSupport.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

using sftest::TempFolder;

namespace {

// Builds small menu models in memory, asks GetAppletHTML for the applet block and compares the
// text, either whole or split into key and value pairs. ExampleBlock gives the expected text for
// the ExampleDocument fixture; the later cases mostly send the block through Params and look up
// single lines with ValueOf. The path mode decides how file references are written, while the
// CWidgetConfigFile passed in supplies the preview path and receives the resource records that
// some cases count. Files named in a model must exist when the block is built, because building
// drops a vanished file and clears its field.
const std::string kNotice = "\t<param name=\"Notice\" value=\"Verdale Kestrova 3.0 pop-up menu\">\r\n";
// One run of ten values and two empty ones, each followed by a comma, stands here three times,
// once per state block. The first run is m_normal and the third m_click, as the style test shows
// by changing them.
const std::string kDefaultIStyle =
    "000000,ffffff,111,0,0,14,0,00,0,0,,,000000,ffffff,111,0,0,14,0,00,0,0,,,000000,ffffff,111,0,0,14,0,00,0,0,,,";

// The value goes in as it stands, so callers pass text that is already escaped the way the block
// should show it.
std::string Param(const std::string& key, const std::string& value) {
    return "\t<param name=\"" + key + "\" value=\"" + value + "\">\r\n";
}

// The block's param lines as key and value; checks the frame on the way.
std::vector<std::pair<std::string, std::string>> Params(const std::string& block) {
    std::vector<std::pair<std::string, std::string>> out;
    // These are REQUIREs because the positions below build on them: adding 2 to npos would wrap
    // round to the start of the block.
    REQUIRE(block.compare(0, 8, "<applet ") == 0);
    size_t pos = block.find("\r\n");
    REQUIRE(pos != std::string::npos);
    pos += 2;
    // The closing mark includes the line break, so a value may hold commas, quotes or even a bare
    // CRLF and is still read whole.
    const std::string open = "\t<param name=\"", mid = "\" value=\"", close = "\">\r\n";
    while (block.compare(pos, open.size(), open) == 0) {
        size_t k = pos + open.size();
        size_t m = block.find(mid, k);
        REQUIRE(m != std::string::npos);
        size_t e = block.find(close, m + mid.size());
        REQUIRE(e != std::string::npos);
        // For the line holding Misc with the value 0, k stands at the M and m four characters on,
        // which gives the key "Misc" and the value "0,".
        out.emplace_back(block.substr(k, m - k), block.substr(m + mid.size(), e - m - mid.size()));
        pos = e + close.size();
    }
    // The loop stops at the first line that does not open like a param, so a malformed line in the
    // middle shows up here as unexpected rest.
    CHECK(block.substr(pos) == "</applet>\r\n");
    return out;
}

// Returns the first match, so a key written twice goes unnoticed here; comparing the result of
// Keys is what shows duplicates.
std::string ValueOf(const std::vector<std::pair<std::string, std::string>>& params, const std::string& key) {
    for (const auto& p : params)
        if (p.first == key) return p.second;
    // FAIL leaves the test case by an exception, so the return after it is not reached.
    FAIL("no param " << key);
    return std::string();
}

// Keeps the order of the block, so comparing the result with a list checks the order of the lines
// as well as their presence.
std::vector<std::string> Keys(const std::vector<std::pair<std::string, std::string>>& params) {
    std::vector<std::string> keys;
    for (const auto& p : params) keys.push_back(p.first);
    return keys;
}

// Returns the new item so that calls can nest: passing AddItem(top, "b")->m_pSubMenu as the menu
// of a second call puts an item one level below b.
CKestrovaItem* AddItem(CKestrovaBody* menu, const char* label, BOOL visible = TRUE) {
    CKestrovaItem* item = new CKestrovaItem(label);
    item->m_bVisible = visible;
    menu->AddItem(item, FALSE);
    return item;
}

// A top-level menu at its defaults, appended.
CKestrovaBody* AddTop(CAppletParameters& applet) {
    CKestrovaBody* menu = new CKestrovaBody(0, "top-level Menu");
    applet.AddTopMenu(menu, FALSE);
    return menu;
}

// The example document: default applet with web path menu/, one default
// top-level menu with "item" and "Products, services".
struct ExampleDocument {
    // Declared first, so the folder is made before the model and removed only after the model and
    // the config file are gone.
    TempFolder dir{"html_example"};
    CAppletParameters applet;
    CWidgetConfigFile file;
    CKestrovaItem* second = nullptr;

    ExampleDocument() {
        std::string pictures = dir.Folder("pictures");
        // The picture must be on disk before the block is built; otherwise its reference would be
        // left out and the field cleared.
        sftest::WriteFile(pictures + "arrow.gif", "GIF89a");
        applet.m_strAppletWebPath = "menu/";
        CKestrovaBody* menu = AddTop(applet);
        AddItem(menu, "item");
        second = AddItem(menu, "Products, services");
        second->m_strLinkURL = "products.htm";
        second->m_strTargetFrame = "_blank";
        second->m_strNormalImage = (pictures + "arrow.gif").c_str();
        second->m_strNormalImageWebPath = "images/";
    }
};

// An empty codebase drops the whole attribute, not just its value. The image reference is passed
// complete, with its prefix.
std::string ExampleBlock(const std::string& codebase, const std::string& imageRef) {
    std::string applet = "<applet ";
    if (!codebase.empty()) applet += "codebase=\"" + codebase + "\" ";
    applet += "code=\"tavlink.class\" align=\"baseline\" width=\"120\" height=\"300\">\r\n";
    // An item line holds label, description, three images, two sounds, target frame and link,
    // parted by commas. The comma in the label "Products, services" is therefore written as ~@^`.
    // Misc reads: one menu, two items in it, and menu 0 as a top-level menu.
    return applet + kNotice + Param("ApStyle", "ffffff,ffffff,,0,0,0,,1,Loading Image...") +
           Param("MStyle-0", "000000,01,0,0,40,15,80,20,5,0") + Param("IStyle-0", kDefaultIStyle) +
           Param("I0-0", "item,,,,,,,_self,") +
           Param("I0-1", "Products~@^` services,," + imageRef + ",,,,,_blank,products.htm") +
           Param("Misc", "1,2,-0,") + "</applet>\r\n";
}

} // namespace

// doctest runs the body again for each subcase, so each path mode starts with a fresh document and
// then goes through the shared checks at the end.
TEST_CASE("the example document comes out byte for byte in each path mode") {
    ExampleDocument doc;
    SUBCASE("mode 1: applet web path and the file's own web path") {
        CHECK(doc.applet.GetAppletHTML(&doc.file, 1).str() == ExampleBlock("menu/", "images/arrow.gif"));
    }
    SUBCASE("mode 0: the preview path") {
        // In this mode the preview path replaces both web paths of the model, the applet's menu/
        // and the picture's images/.
        doc.file.SetPreviewPath("_wgfres/");
        CHECK(doc.applet.GetAppletHTML(&doc.file, 0).str() == ExampleBlock("_wgfres/", "_wgfres/arrow.gif"));
    }
    SUBCASE("mode 0 with an empty preview path: no code base, bare names") {
        CHECK(doc.applet.GetAppletHTML(&doc.file, 0).str() == ExampleBlock("", "arrow.gif"));
    }
    SUBCASE("any other mode writes bare names") {
        doc.file.SetPreviewPath("_wgfres/");
        // The preview path is set so that a mode wrongly treated as 0 would show. The samples
        // include both ends of the range of short.
        for (short mode : {(short)2, (short)3, (short)-1, (short)32767, (short)-32768}) {
            CAPTURE(mode);
            CHECK(doc.applet.GetAppletHTML(&doc.file, mode).str() == ExampleBlock("", "arrow.gif"));
        }
    }
    // The block is rebuilt from scratch each time: nothing accumulates.
    CHECK(doc.applet.GetAppletHTML(&doc.file, 1).str() == ExampleBlock("menu/", "images/arrow.gif"));
    // The count is one more than the files the model refers to: one picture gives 2 here, and
    // seven files give 8 in the file test. It is still 2 after two builds, so the records are
    // replaced, not added to.
    CHECK(doc.file.GetResourceNumber() == 2);
    CHECK(doc.applet.m_numberedItems.GetSize() == 0);
    // The counter keeps the number of menus written by the last build, while the list of numbered
    // items is empty again.
    CHECK(doc.applet.m_nMenuCounter == 1);
}

TEST_CASE("a document without menus gives the frame, ApStyle and Misc 0") {
    CAppletParameters applet;
    CWidgetConfigFile file;
    applet.m_nWidth = 7;
    applet.m_nHeight = 9;
    std::string expected = "<applet code=\"tavlink.class\" align=\"baseline\" width=\"7\" height=\"9\">\r\n" + kNotice +
                           Param("ApStyle", "ffffff,ffffff,,0,0,0,,1,Loading Image...") + Param("Misc", "0,") +
                           "</applet>\r\n";
    // With no menus the count 0 stands alone in Misc, with no item counts or links after it.
    CHECK(applet.GetAppletHTML(&file, 2).str() == expected);
    // Without a config file the result is empty; not even the frame is written.
    CHECK(applet.GetAppletHTML(nullptr, 1).IsEmpty());
}

TEST_CASE("only enabled menus with visible items are written, numbered and linked") {
    CAppletParameters applet;
    CWidgetConfigFile file;

    // Left out with everything below it: a disabled menu...
    CKestrovaBody* disabled = AddTop(applet);
    // Its item d1 is visible, so the flag on the menu alone has to keep this branch out.
    disabled->m_bEnabled = FALSE;
    AddItem(AddItem(disabled, "d1")->m_pSubMenu, "below disabled");
    // ... and one whose items are all hidden.
    CKestrovaBody* hidden = AddTop(applet);
    AddItem(AddItem(hidden, "h1", FALSE)->m_pSubMenu, "below hidden");

    // Of this tree, menu 0 shows a, c, d and e; the menu below a shows a1 and a2, the one below a1
    // shows a1x, and the one below e shows e2.
    CKestrovaBody* top = AddTop(applet);
    CKestrovaItem* a = AddItem(top, "a");
    AddItem(AddItem(top, "b", FALSE)->m_pSubMenu, "below hidden item"); // hidden item: its menu is left out
    AddItem(top, "c");                                                   // empty sub-menu
    CKestrovaItem* d = AddItem(top, "d");
    d->m_pSubMenu->m_bEnabled = FALSE; // disabled sub-menu with a visible item
    AddItem(d->m_pSubMenu, "below disabled sub");
    CKestrovaItem* e = AddItem(top, "e");
    CKestrovaItem* a1 = AddItem(a->m_pSubMenu, "a1");
    AddItem(a->m_pSubMenu, "a2");
    AddItem(a1->m_pSubMenu, "a1x");
    AddItem(e->m_pSubMenu, "e1", FALSE);
    AddItem(e->m_pSubMenu, "e2");

    auto params = Params(applet.GetAppletHTML(&file, 2).str());
    // Menus are written depth first: the one below a is 1, the one below a1 is 2, and only then
    // comes the one below e with 3. The empty menu of c and the disabled one of d take no number.
    CHECK(Keys(params) == std::vector<std::string>{"Notice", "ApStyle", "MStyle-0", "IStyle-0", "I0-0", "I0-1", "I0-2",
                                                   "I0-3", "MStyle-1", "IStyle-1", "I1-0", "I1-1", "MStyle-2",
                                                   "IStyle-2", "I2-0", "MStyle-3", "IStyle-3", "I3-0", "Misc"});
    const std::pair<const char*, const char*> labels[] = {
        {"I0-0", "a"}, {"I0-1", "c"}, {"I0-2", "d"}, {"I0-3", "e"}, {"I1-0", "a1"},
        {"I1-1", "a2"}, {"I2-0", "a1x"}, {"I3-0", "e2"}, // numbers skip the hidden e1
    };
    for (const auto& l : labels) {
        CAPTURE(l.first);
        // Cutting at the first comma gives the whole label, since a comma inside a label would
        // have been escaped.
        CHECK(ValueOf(params, l.first).substr(0, ValueOf(params, l.first).find(',')) == l.second);
    }
    // Menu counts, the one top-level link, then item position - menu number
    // for each item whose menu was written: a (0) -> 1, e (3) -> 3, a1 (4) -> 2.
    CHECK(ValueOf(params, "Misc") == "4,4,2,1,1,-0,0-1,3-3,4-2,");
    // Each written menu keeps its number in m_nIndex, the same number that the links in Misc name.
    CHECK(top->m_nIndex == 0);
    CHECK(a->m_pSubMenu->m_nIndex == 1);
    CHECK(a1->m_pSubMenu->m_nIndex == 2);
    CHECK(e->m_pSubMenu->m_nIndex == 3);
    CHECK(applet.m_nMenuCounter == 4);
    CHECK(applet.m_numberedItems.GetSize() == 0);
    // The field holds only the item counts in menu order; the menu count in front and the links
    // behind are found in the param alone.
    CHECK(applet.m_strMisc == "4,2,1,1,");

    SUBCASE("a menu that becomes shown later takes its number in order") {
        // This menu stands before top, so it becomes 0 and its sub-menu 1, and the old numbers 0
        // to 3 move up to 2 to 5. Item positions shift too: h1 and the item below it take 0 and 1,
        // so a moves from 0 to 2 and its link reads 2-3.
        hidden->m_items[0]->m_bVisible = TRUE;
        auto again = Params(applet.GetAppletHTML(&file, 2).str());
        CHECK(ValueOf(again, "I0-0") == "h1,,,,,,,_self,");
        CHECK(ValueOf(again, "I1-0") == "below hidden,,,,,,,_self,");
        CHECK(ValueOf(again, "Misc") == "6,1,1,4,2,1,1,-0,-2,0-1,2-3,5-5,6-4,");
    }
}

TEST_CASE("item fields: target default, escapes of labels and loading message, no HTML escaping") {
    CAppletParameters applet;
    CWidgetConfigFile file;
    applet.m_strLoadingMessage = "Wait, please\r\nnow";
    CKestrovaBody* menu = AddTop(applet);
    CKestrovaItem* a = AddItem(menu, "one, two\r\nthree");
    a->m_strDescription = "d, \"<&>\"";
    a->m_strLinkURL = "page.htm?a=1,b=2";
    a->m_strTargetFrame = "fr,ame";
    // A line break directly before a comma must give both escapes in that order, and text that
    // already looks like the line-break escape passes through unchanged.
    CKestrovaItem* b = AddItem(menu, "x\r\n,y|_#`");
    b->m_strTargetFrame = "_top";

    std::string block = applet.GetAppletHTML(&file, 1).str();
    // A line break in the loading message stays as it is, inside the line.
    CHECK(block.find(Param("ApStyle", "ffffff,ffffff,,0,0,0,,1,Wait~@^` please\r\nnow")) != std::string::npos);
    // Only the label is escaped: the commas in the description, target frame and link are written
    // as they are, and so are quotes and angle brackets.
    CHECK(block.find(Param("I0-0", "one~@^` two|_#`three,d, \"<&>\",,,,,,fr,ame,page.htm?a=1,b=2")) !=
          std::string::npos);
    CHECK(block.find(Param("I0-1", "x|_#`~@^`y|_#`,,,,,,,_top,")) != std::string::npos);
    // The model keeps the texts unescaped.
    CHECK(a->m_strLabel == "one, two\r\nthree");
}

TEST_CASE("colours, style codes and state blocks") {
    // A COLORREF keeps red in its lowest byte, but the text starts with red: 0xFF0A0B0C has red
    // 0c, green 0b and blue 0a and gives 0c0b0a.
    const std::pair<COLORREF, const char*> colours[] = {
        {RGB(255, 0, 0), "ff0000"}, {RGB(255, 255, 255), "ffffff"}, {RGB(0, 0, 0), "000000"},
        {RGB(0x12, 0x34, 0x56), "123456"}, {(COLORREF)0xFF0A0B0C, "0c0b0a"}, // high byte ignored
    };
    for (const auto& c : colours) {
        CAPTURE(c.second);
        CHECK(CAppletParameters::ColorToHex(c.first) == c.second);
    }

    CAppletParameters applet;
    CWidgetConfigFile file;
    applet.m_crBackColor = RGB(1, 2, 3);
    CKestrovaBody* menu = AddTop(applet);
    AddItem(menu, "i");
    // The values mostly differ from field to field, so that two swapped fields would show in the
    // expected MStyle line.
    menu->m_crBackColor = RGB(0xAB, 0, 0xCD);
    menu->m_nItemsAlign = 1;
    menu->m_nPopupCorner = 2;
    menu->m_nX = -4;
    menu->m_nY = 5;
    menu->m_nItemWidth = 6;
    menu->m_nItemHeight = 7;
    menu->m_nItemGap = 8;
    menu->m_nBorderThickness = 9;
    // A reference, so the assignments below change the menu itself.
    KestrovaStateBlock& n = menu->m_normal;
    n.nBackColor = RGB(1, 0, 0);
    n.nFontColor = RGB(0, 2, 0);
    n.nGradientDirection = 0;
    n.nBackStyle = 9;
    n.nBorderStyle = 2;
    n.nEffects = 4;
    n.nFont = 2;
    n.nFontSize = 22;
    n.nFontStyle = 1;
    n.nImageAlign = 2;
    n.nTextAlign = 1;
    n.nImageOffset = 3;
    n.nTextOffset = -3;
    // The border style is written plus one, so this must come out as 2147483648, a value that no
    // longer fits a 32-bit int.
    menu->m_click.nBorderStyle = INT_MAX; // only a hand-edited file holds this

    // Styles 0 to 3 become two digits, style / 2 and style % 2 + 1, so 3 gives 12. Any other value
    // leaves the field empty but keeps its comma, so the later fields stay in place.
    const std::pair<int, const char*> styles[] = {{0, "01"}, {1, "02"}, {2, "11"}, {3, "12"},
                                                  {4, ""},   {-1, ""},  {INT_MAX, ""}};
    for (const auto& s : styles) {
        CAPTURE(s.first);
        menu->m_nBackStyle = s.first;
        auto params = Params(applet.GetAppletHTML(&file, 2).str());
        // The applet's single back colour fills the first two fields.
        CHECK(ValueOf(params, "ApStyle") == "010203,010203,,0,0,0,,1,Loading Image...");
        CHECK(ValueOf(params, "MStyle-0") == std::string("ab00cd,") + s.second + ",1,2,-4,5,6,7,8,9");
        // In the first run, 093 is gradient direction 0, back style 9 and border style 2 plus one;
        // 21 is image align 2 next to text align 1. The middle run keeps its defaults.
        CHECK(ValueOf(params, "IStyle-0") ==
              "010000,000200,093,4,2,22,1,21,3,-3,,,000000,ffffff,111,0,0,14,0,00,0,0,,,"
              "000000,ffffff,112147483648,0,0,14,0,00,0,0,,,");
    }
}

TEST_CASE("file references by path mode, and files that vanished") {
    TempFolder dir("html_files");
    std::string f = dir.Folder("files");
    const char* names[] = {"back.gif", "back.au", "n.gif", "o.gif", "c.gif", "o.au", "c.au"};
    for (const char* name : names) sftest::WriteFile(f + name, name);

    CAppletParameters applet;
    CWidgetConfigFile file;
    applet.m_strBackImage = (f + "back.gif").c_str();
    applet.m_strImageWebPath = "img/";
    applet.m_strBackAudio = (f + "back.au").c_str();
    applet.m_strAudioWebPath = "snd/";
    CKestrovaItem* item = AddItem(AddTop(applet), "i");
    item->m_strNormalImage = (f + "n.gif").c_str();
    item->m_strMouseOverImage = (f + "o.gif").c_str();
    item->m_strClickImage = (f + "c.gif").c_str();
    item->m_strMouseOverAudio = (f + "o.au").c_str();
    item->m_strClickAudio = (f + "c.au").c_str();
    // Every web path differs, so a path joined to the wrong file would show in mode 1.
    item->m_strNormalImageWebPath = "w1/";
    item->m_strMouseOverImageWebPath = "w2/";
    item->m_strClickImageWebPath = "w3/";
    item->m_strMouseOverAudioWebPath = "w4/";
    item->m_strClickAudioWebPath = "w5/";
    file.SetPreviewPath("pre/");

    struct Case { short mode; const char* apStyle; const char* item; };
    const Case cases[] = {
        {0, "ffffff,ffffff,pre/back.gif,0,0,0,pre/back.au,1,Loading Image...",
         "i,,pre/n.gif,pre/o.gif,pre/c.gif,pre/o.au,pre/c.au,_self,"},
        {1, "ffffff,ffffff,img/back.gif,0,0,0,snd/back.au,1,Loading Image...",
         "i,,w1/n.gif,w2/o.gif,w3/c.gif,w4/o.au,w5/c.au,_self,"},
        {2, "ffffff,ffffff,back.gif,0,0,0,back.au,1,Loading Image...", "i,,n.gif,o.gif,c.gif,o.au,c.au,_self,"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.mode);
        auto params = Params(applet.GetAppletHTML(&file, c.mode).str());
        CHECK(ValueOf(params, "ApStyle") == c.apStyle);
        CHECK(ValueOf(params, "I0-0") == c.item);
    }
    // Seven files and the one further record.
    CHECK(file.GetResourceNumber() == 8);

    // Deleted after they were chosen: dropped from the block and cleared in
    // the model; the web paths stay.
    sftest::RemoveFile(f + "back.au");
    sftest::RemoveFile(f + "o.gif");
    sftest::RemoveFile(f + "c.au");
    auto params = Params(applet.GetAppletHTML(&file, 1).str());
    CHECK(ValueOf(params, "ApStyle") == "ffffff,ffffff,img/back.gif,0,0,0,,1,Loading Image...");
    // A dropped file leaves its field empty between the commas, so c.gif is still the fifth field.
    CHECK(ValueOf(params, "I0-0") == "i,,w1/n.gif,,w3/c.gif,w4/o.au,,_self,");
    CHECK(applet.m_strBackAudio.IsEmpty());
    CHECK(item->m_strMouseOverImage.IsEmpty());
    CHECK(item->m_strClickAudio.IsEmpty());
    CHECK(item->m_strNormalImage == (f + "n.gif").c_str());
    CHECK(item->m_strMouseOverImageWebPath == "w2/");
    // Four files are left, back.gif, n.gif, c.gif and o.au, plus the one further record.
    CHECK(file.GetResourceNumber() == 5);
}
