// The item sheet's Normal, Mouse Over and Clicked pages with the Font
// dialog, and the Style page, driven through their controls: each edits
// the menu that holds the selected item, and only its own part of it.
#include "PageTestSupport.h"
#include "DataExchange.h"
#include "../../resources/ServerPagesIds.h"

using namespace pagetest;

namespace {

// The Font dialog: a name row, size, effects row, style and colour.
Answers::Handler FillFont(int nameRow, const char* size, int effectsRow, int styleButton)
{
    // The size is captured as a pointer, not as a copy of its text, so the string must outlive the
    // dialog. A literal does.
    return [=](HWND h) {
        Pick(GetDlgItem(h, IDC_FONT_NAME), nameRow);
        Type(GetDlgItem(h, IDC_FONT_SIZE), size);
        Pick(GetDlgItem(h, IDC_FONT_EFFECTS), effectsRow);
        Click(GetDlgItem(h, styleButton));
        CTestModalAnswer::PostCommand(h, IDOK);
    };
}

// The pixels of a bitmap, top row first, as 32-bit colours; none for no
// bitmap.
std::vector<DWORD> Pixels(HBITMAP hbm)
{
    BITMAP bm = {};
    // GetObject gives 0 for a handle that is no bitmap, and the result is then as empty as for a
    // null handle.
    if (!hbm || !GetObjectA(hbm, sizeof bm, &bm)) return {};
    // Widened before the multiplication, so that the product is not computed in int.
    std::vector<DWORD> bits((size_t)bm.bmWidth * bm.bmHeight);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for the top row first. A positive one would give the rows from the
    // bottom up.
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel is one DWORD and rows need no padding, so the vector has just the size
    // GetDIBits fills, and no colour table is needed after the header.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC hdc = GetDC(nullptr);
    int rows = GetDIBits(hdc, hbm, 0, (UINT)bm.bmHeight, bits.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    // A partial read counts as none. Two failed reads would compare equal, so a caller should
    // check the size as well.
    if (rows != bm.bmHeight) return {};
    return bits;
}

// Ties a page to the part of a menu it edits. Neither is a fixed object: get finds the page in a
// given editor, and block is a pointer to a member that works on any menu.
struct PageOf {
    const char* name;
    CDlgItemStatePage* (*get)(PageEditor&);
    KestrovaStateBlock CKestrovaBody::*block;
};

// The lambdas capture nothing and so convert to plain function pointers. Their return type is
// written out because it has to be the common base class for all three.
const PageOf kStatePages[] = {
    {"Normal", [](PageEditor& e) -> CDlgItemStatePage* { return &e.item->m_normal; }, &CKestrovaBody::m_normal},
    {"Mouse Over", [](PageEditor& e) -> CDlgItemStatePage* { return &e.item->m_mouseOver; },
     &CKestrovaBody::m_mouseOver},
    {"Clicked", [](PageEditor& e) -> CDlgItemStatePage* { return &e.item->m_click; }, &CKestrovaBody::m_click},
};

} // namespace

// The item edited through is Tools, in the sub-menu of Products, so the sub-menu's block must
// change while the top-level menu's stays.
TEST_CASE("each state page edits its own block of the menu holding the item")
{
    for (const PageOf& p : kStatePages) {
        CAPTURE(p.name);
        PageEditor e;
        Sample& s = e.sample;
        CKestrovaBody* sub = s.products->m_pSubMenu;
        // Copied by value, to compare with later. A reference would follow the very changes the
        // test looks for.
        const KestrovaStateBlock before = sub->*p.block;
        const KestrovaStateBlock mainBefore = s.main->*p.block;
        e.SelectItem(s.tools);
        CDlgItemStatePage& page = *p.get(e);
        REQUIRE(e.Tab(page));
        CHECK(e.Modified() == 0); // switching tabs and loading are no edits

        Answers a;
        // Waits for the colour dialog that the background colour button opens further down. No
        // other control used here opens a dialog.
        a.Then(PickColor(10, 20, 30));
        // A row chosen or a button clicked raises Modified at once, a typed offset only when its
        // field is left. Clearing the flag in between shows each by itself.
        Pick(Ctl(page, IDC_STATE_BGSTYLE), 7);
        CHECK(e.Modified() == 1);
        e.ClearModified();
        Click(Ctl(page, IDC_STATE_BORDER_SUNKEN));
        CHECK(e.Modified() == 1);
        e.ClearModified();
        Click(Ctl(page, IDC_STATE_GRADIENT_SINGLE));
        Pick(Ctl(page, IDC_STATE_TEXT_ALIGN), 2);
        Pick(Ctl(page, IDC_STATE_IMAGE_ALIGN), 1);
        e.ClearModified();
        Type(Ctl(page, IDC_STATE_TEXT_OFFSET), "-7");
        CHECK(e.Modified() == 0);
        TabAway(page);
        CHECK(e.Modified() == 1);
        Type(Ctl(page, IDC_STATE_IMAGE_OFFSET), "9999"); // beyond the arrows' range, kept as typed
        TabAway(page);
        Click(Ctl(page, IDC_STATE_BGCOLOR));
        CHECK(a.captions.size() == 1);
        // Nothing reaches the menu until the page is stored: here by going
        // to another item of the same menu, which then shows the same.
        CHECK(sub->*p.block == before);
        // Parts is in the same menu as Tools: the page is stored in the block and loaded again
        // from it, so the controls can be compared with what was entered.
        e.SelectItem(s.parts);
        const KestrovaStateBlock& now = sub->*p.block;
        CHECK(now.nBackStyle == 7);
        // Radio groups are stored as the position of the chosen button, counted from 0: sunken is
        // 2, the single gradient 0.
        CHECK(now.nBorderStyle == 2);
        CHECK(now.nGradientDirection == 0);
        CHECK(now.nTextAlign == 2);
        CHECK(now.nImageAlign == 1);
        CHECK(now.nTextOffset == -7);
        CHECK(now.nImageOffset == 9999);
        // RGB gives an unsigned value and the block holds an int, hence the cast. 10 + 20 * 256 +
        // 30 * 65536 makes 1971210.
        CHECK(now.nBackColor == (int)RGB(10, 20, 30));
        // The font fields are the Font dialog's.
        CHECK(now.nFont == before.nFont);
        CHECK(now.nFontSize == before.nFontSize);
        // Changing the item leaves the tab where it was, so the same page object now shows the new
        // item's menu.
        CHECK(e.item->GetActivePage() == &page);
        CHECK(SendMessageA(Ctl(page, IDC_STATE_BGSTYLE), CB_GETCURSEL, 0, 0) == 7);
        CHECK(TextOf(Ctl(page, IDC_STATE_TEXT_OFFSET)) == "-7");
        CHECK(IsChecked(Ctl(page, IDC_STATE_BORDER_SUNKEN)));
        // Other menus and the other blocks keep theirs.
        CHECK(s.main->*p.block == mainBefore);
        for (const PageOf& other : kStatePages)
            if (other.block != p.block) CHECK(sub->*other.block == KestrovaStateBlock());
        // An item of the top-level menu shows that menu's block.
        e.SelectItem(s.home);
        // Home is in the top-level menu, so the list must go back from row 7 to that menu's own
        // style.
        CHECK(SendMessageA(Ctl(page, IDC_STATE_BGSTYLE), CB_GETCURSEL, 0, 0) == mainBefore.nBackStyle);
    }
}

// A row's position is the number stored in the menu, so moving a row would give stored menus
// another style. The 7 picked in the test above is "Vertical Gradient from White to Color".
TEST_CASE("the state pages' rows, in template order")
{
    PageEditor e;
    e.SelectItem(e.sample.home);
    REQUIRE(e.Tab(e.item->m_normal));
    HWND style = Ctl(e.item->m_normal, IDC_STATE_BGSTYLE);
    std::vector<CString> rows;
    for (int i = 0; i < (int)SendMessageA(style, CB_GETCOUNT, 0, 0); ++i) {
        char buf[128] = {};
        SendMessageA(style, CB_GETLBTEXT, (WPARAM)i, (LPARAM)buf);
        rows.push_back(buf);
    }
    // Compared exactly, with the blank at the end of "Transparent ".
    CHECK(rows == std::vector<CString>{"Transparent ", "Fullfilled with Color", "Horizontal Gradient from Black to Color",
                                       "Horizontal Gradient from White to Color",
                                       "Horizontal Gradient from Color to Black",
                                       "Horizontal Gradient from Color to White", "Vertical Gradient from Black to Color",
                                       "Vertical Gradient from White to Color", "Vertical Gradient from Color to Black",
                                       "Vertical Gradient from Color to White"});
    Screenshot(e.dialog.GetSafeHwnd(), "normal_page");
}

TEST_CASE("an offset that is not a number is refused and the rest stored as it stands")
{
    PageEditor e;
    Sample& s = e.sample;
    KestrovaStateBlock& block = s.main->m_mouseOver;
    // Starting values that differ from what is entered below, so that a stored field and an
    // untouched one can be told apart.
    block.nTextOffset = 3;
    block.nImageOffset = 4;
    block.nBackStyle = 1;
    e.SelectItem(s.home);
    CDlgItemStatePage& page = e.item->m_mouseOver;
    REQUIRE(e.Tab(page));
    // In place before the bad text is met, so the message is recorded and can be counted.
    CMessageBoxRecorder boxes;
    // One change in a field read before the bad one, and two in fields read after it. The order of
    // entry does not matter, only the order in which the page reads its controls.
    Click(Ctl(page, IDC_STATE_BORDER_RAISED));
    Type(Ctl(page, IDC_STATE_IMAGE_OFFSET), "ten");
    Type(Ctl(page, IDC_STATE_TEXT_OFFSET), "8");
    Pick(Ctl(page, IDC_STATE_BGSTYLE), 5);

    SUBCASE("leaving the tab: told twice, and the page stays in front")
    {
        // Here the page can refuse to go: the tab does not change and the focus lands in the field
        // to be corrected.
        CHECK_FALSE(e.Tab(e.item->m_general));
        CHECK(boxes.GetCount() == 2);
        CHECK(boxes.GetLastText() == "Please enter an integer.");
        CHECK(e.item->GetActivePage() == &page);
        CHECK(GetFocus() == Ctl(page, IDC_STATE_IMAGE_OFFSET));
    }
    SUBCASE("leaving the node: told once, stored all the same")
    {
        // A change of node is not held up by the bad field. The page stores what it could read and
        // the editor moves on.
        e.SelectItem(s.products);
        CHECK(boxes.GetCount() == 1);
    }
    // Read before the failing field; the failing one and those after it as
    // they were.
    CHECK(block.nBorderStyle == 1);
    // These checks hold for both ways of leaving. The valid 8 and row 5 are not stored either, as
    // reading stopped at the image offset.
    CHECK(block.nImageOffset == 4);
    CHECK(block.nTextOffset == 3);
    CHECK(block.nBackStyle == 1);
}

TEST_CASE("the arrows stop at the ends of their ranges")
{
    struct Case {
        int control;
        const char* typed;
        UINT key;
        const char* expected;
    };
    // Starts just short of each end, for both offsets, so that the four presses would go past it
    // without a limit: 4999 and four steps of one would give 5003.
    const Case cases[] = {
        {IDC_STATE_TEXT_OFFSET, "4999", VK_UP, "5000"},
        {IDC_STATE_TEXT_OFFSET, "-4999", VK_DOWN, "-5000"},
        {IDC_STATE_IMAGE_OFFSET, "4998", VK_UP, "5000"},
        {IDC_STATE_IMAGE_OFFSET, "-4998", VK_DOWN, "-5000"},
    };
    PageEditor e;
    e.SelectItem(e.sample.home);
    CDlgItemStatePage& page = e.item->m_click;
    REQUIRE(e.Tab(page));
    for (const Case& c : cases) {
        CAPTURE(c.typed);
        Type(Ctl(page, c.control), c.typed);
        // Key names no control, so the arrows are meant for the field typed into just before.
        for (int i = 0; i < 4; ++i) Key(c.key);
        CHECK(TextOf(Ctl(page, c.control)) == c.expected);
    }
}

// The Font dialog writes to the block on its own OK, while the page's other fields wait until the
// page is stored. No subcase leaves the page before checking the block.
TEST_CASE("the Font dialog edits the block's font at once")
{
    PageEditor e;
    Sample& s = e.sample;
    // A reference this time: the checks below read the block as it is after the dialog.
    KestrovaStateBlock& block = s.main->m_click;
    block.nFont = 1;
    block.nFontSize = 12;
    block.nEffects = 0;
    block.nFontStyle = 0;
    block.nFontColor = (int)RGB(1, 2, 3);
    e.SelectItem(s.home);
    CDlgItemStatePage& page = e.item->m_click;
    REQUIRE(e.Tab(page));
    e.ClearModified();

    SUBCASE("OK: every font field, before the page is stored")
    {
        // -2 is neither a row nor CB_ERR, which is -1, so a value the handler did not read stands
        // out.
        struct {
            int font = -2, size = -2, effects = -2, style = -2;
            CString name;
        } shown;
        Answers a;
        a.Then([&](HWND h) {
             shown.font = (int)SendMessageA(GetDlgItem(h, IDC_FONT_NAME), CB_GETCURSEL, 0, 0);
             shown.name = TextOf(GetDlgItem(h, IDC_FONT_NAME));
             shown.size = (int)GetDlgItemInt(h, IDC_FONT_SIZE, nullptr, TRUE);
             shown.effects = (int)SendMessageA(GetDlgItem(h, IDC_FONT_EFFECTS), CB_GETCURSEL, 0, 0);
             shown.style = IsChecked(GetDlgItem(h, IDC_FONT_PLAIN)) ? 0 : -1;
             Screenshot(h, "font_dialog");
             // The colour comes first: the message returns when the Color dialog has closed, and
             // the remaining fields are filled after that. The captions follow the same order.
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FONT_COLOR, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_FONT_COLOR));
             FillFont(2, "18", 4, IDC_FONT_ITALIC)(h);
         }).Then(PickColor(200, 100, 50));
        Click(Ctl(page, IDC_STATE_FONT));
        CHECK(a.captions == std::vector<CString>{"Font", "Color"});
        CHECK(shown.font == 1);
        CHECK(shown.name == "Helvetica");
        CHECK(shown.size == 12);
        CHECK(shown.effects == 0);
        CHECK(shown.style == 0);
        // Read while the same page is still in front and no node has changed, so the values can
        // only have come from the dialog's OK.
        CHECK(block.nFont == 2);
        CHECK(block.nFontSize == 18);
        CHECK(block.nEffects == 4);
        CHECK(block.nFontStyle == 2);
        CHECK(block.nFontColor == (int)RGB(200, 100, 50));
        CHECK(e.Modified() == 1);
        // Only the Click block.
        CHECK(s.main->m_normal.nFont == KestrovaStateBlock().nFont);
    }
    SUBCASE("Cancel: the block as it was, the click reported")
    {
        Answers a;
        a.Then([](HWND h) {
            Type(GetDlgItem(h, IDC_FONT_SIZE), "30");
            CTestModalAnswer::PostCommand(h, IDCANCEL);
        });
        Click(Ctl(page, IDC_STATE_FONT));
        CHECK(block.nFontSize == 12);
        // As with the image and audio buttons, opening the dialog is what raises Modified,
        // whatever its outcome.
        CHECK(e.Modified() == 1);
    }
    SUBCASE("a name typed with the list closed is no row: -1")
    {
        Answers a;
        a.Then([](HWND h) {
            // The block keeps a row number, not a name. Text typed without choosing a row has no
            // number, so -1 is stored and the name itself is lost.
            Type(GetDlgItem(h, IDC_FONT_NAME), "Arial");
            CTestModalAnswer::PostCommand(h, IDOK);
        });
        Click(Ctl(page, IDC_STATE_FONT));
        CHECK(block.nFont == -1);
        CHECK(block.nFontSize == 12);
    }
    SUBCASE("an empty size keeps the dialog open with the integer message")
    {
        CMessageBoxRecorder boxes;
        int afterFirstOK = 0;
        Answers a;
        a.Then([&](HWND h) {
            Type(GetDlgItem(h, IDC_FONT_SIZE), "");
            // An empty string has no character to type, so a backspace makes sure that the old
            // size is gone from the field.
            SendMessageA(GetDlgItem(h, IDC_FONT_SIZE), WM_CHAR, VK_BACK, 1);
            // Sent, not posted, so the dialog has dealt with OK and shown its message before the
            // next line looks at the window.
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(h, IDOK));
            // 1 only if the window still exists and takes input after the refused OK. The second
            // OK, with 9 in the field, then closes it.
            afterFirstOK = IsWindow(h) && IsWindowEnabled(h);
            Type(GetDlgItem(h, IDC_FONT_SIZE), "9");
            CTestModalAnswer::PostCommand(h, IDOK);
        });
        Click(Ctl(page, IDC_STATE_FONT));
        CHECK(boxes.GetCount() == 1);
        CHECK(boxes.GetLastText() == "Please enter an integer.");
        CHECK(afterFirstOK == 1);
        CHECK(block.nFontSize == 9);
    }
    SUBCASE("the size arrows stop at 0 and 5000, and the size takes digits only")
    {
        CString top, bottom, signed_;
        Answers a;
        a.Then([&](HWND h) {
            HWND size = GetDlgItem(h, IDC_FONT_SIZE);
            Type(size, "4999");
            // Without the stop, three steps from 4999 would give 5002. On the way down from 1 they
            // would end at -2.
            for (int i = 0; i < 3; ++i) Key(VK_UP);
            top = TextOf(size);
            Type(size, "1");
            for (int i = 0; i < 3; ++i) Key(VK_DOWN);
            bottom = TextOf(size);
            // The minus sign is not taken and the digit is, which leaves "5".
            Type(size, "-5");
            signed_ = TextOf(size);
            CTestModalAnswer::PostCommand(h, IDCANCEL);
        });
        Click(Ctl(page, IDC_STATE_FONT));
        CHECK(top == "5000");
        CHECK(bottom == "0");
        CHECK(signed_ == "5");
    }
}

TEST_CASE("a colour chosen on a page reaches the menu when another node is selected")
{
    PageEditor e;
    Sample& s = e.sample;
    e.SelectItem(s.contact);
    CDlgItemStatePage& page = e.item->m_normal;
    REQUIRE(e.Tab(page));
    Answers a;
    // Two answers for two clicks on the same button: the first chooses a colour, the second
    // cancels.
    a.Then(PickColor(0, 128, 255)).Then(Cancel());
    Click(Ctl(page, IDC_STATE_BGCOLOR));
    // Until the page is stored the new colour is held by the button alone. The menu still has the
    // default.
    CHECK(page.m_btnBgColor.m_color == RGB(0, 128, 255));
    CHECK(s.extra->m_normal.nBackColor == KestrovaStateBlock().nBackColor);
    // Cancel keeps the colour chosen before.
    Click(Ctl(page, IDC_STATE_BGCOLOR));
    CHECK(page.m_btnBgColor.m_color == RGB(0, 128, 255));
    // Selecting a menu stores the page just as selecting an item does. It must go to the menu
    // being left, Contact's, before the new one becomes current, or the colour would land in the
    // main menu.
    e.SelectTopMenu(s.main);
    CHECK(s.extra->m_normal.nBackColor == (int)RGB(0, 128, 255));
    CHECK(s.main->m_normal.nBackColor == KestrovaStateBlock().nBackColor);
}

TEST_CASE("the Style page edits the menu that holds the item")
{
    PageEditor e;
    Sample& s = e.sample;
    CKestrovaBody* sub = s.products->m_pSubMenu;
    // Different widths in the two menus, 111 and 90, show at once which menu the page has loaded.
    sub->m_nItemWidth = 111;
    sub->m_nBackStyle = 3;
    sub->m_nPopupCorner = 1;
    s.main->m_nItemWidth = 90;
    e.SelectItem(s.home);
    CDlgMenuStyle& page = e.item->m_style;
    REQUIRE(e.Tab(page));
    CHECK(TextOf(Ctl(page, IDC_STYLE_ITEM_WIDTH)) == "90");
    Screenshot(e.dialog.GetSafeHwnd(), "style_page");

    SUBCASE("an item of a sub-menu shows the sub-menu's style")
    {
        // Only the item changes, yet the page shows other values, because style belongs to the
        // menu holding the item. Corner 1 is the bottom left button.
        e.SelectItem(s.tools);
        CHECK(TextOf(Ctl(page, IDC_STYLE_ITEM_WIDTH)) == "111");
        CHECK(SendMessageA(Ctl(page, IDC_STYLE_BGSTYLE), CB_GETCURSEL, 0, 0) == 3);
        CHECK(IsChecked(Ctl(page, IDC_STYLE_CORNER_BOTTOM_LEFT)));
    }
    SUBCASE("a change through one item is seen through the other items of its menu")
    {
        Type(Ctl(page, IDC_STYLE_ITEM_WIDTH), "150");
        Type(Ctl(page, IDC_STYLE_ITEM_HEIGHT), "22");
        Type(Ctl(page, IDC_STYLE_BORDER), "2");
        Type(Ctl(page, IDC_STYLE_ITEM_GAPS), "3");
        Type(Ctl(page, IDC_STYLE_X), "-12");
        Type(Ctl(page, IDC_STYLE_Y), "-4");
        TabAway(page);
        // Six fields were changed and the value is still 1: Modified tells that there was an edit,
        // not how many.
        CHECK(e.Modified() == 1);
        e.ClearModified();
        Pick(Ctl(page, IDC_STYLE_BGSTYLE), 2);
        CHECK(e.Modified() == 1);
        Click(Ctl(page, IDC_STYLE_HORIZONTAL));
        // The radio value follows the template order, not the screen's.
        Click(Ctl(page, IDC_STYLE_CORNER_TOP_LEFT));
        // Products is in the same menu as Home, so the page is stored there and shows the same
        // values again. Its own sub-menu keeps the width 111.
        e.SelectItem(s.products);
        CHECK(s.main->m_nItemWidth == 150);
        CHECK(s.main->m_nItemHeight == 22);
        CHECK(s.main->m_nBorderThickness == 2);
        CHECK(s.main->m_nItemGap == 3);
        CHECK(s.main->m_nX == -12);
        CHECK(s.main->m_nY == -4);
        CHECK(s.main->m_nBackStyle == 2);
        CHECK(s.main->m_nItemsAlign == 1);
        // Top left is the third button in template order, so its value is 2.
        CHECK(s.main->m_nPopupCorner == 2);
        CHECK(TextOf(Ctl(page, IDC_STYLE_ITEM_WIDTH)) == "150");
        CHECK(IsChecked(Ctl(page, IDC_STYLE_CORNER_TOP_LEFT)));
        CHECK(sub->m_nItemWidth == 111);
        CHECK(s.extra->m_nItemWidth == 80);
    }
    SUBCASE("sizes take digits only; the corner's point takes signs")
    {
        Type(Ctl(page, IDC_STYLE_ITEM_WIDTH), "-5");
        CHECK(TextOf(Ctl(page, IDC_STYLE_ITEM_WIDTH)) == "5");
        Type(Ctl(page, IDC_STYLE_X), "-5");
        CHECK(TextOf(Ctl(page, IDC_STYLE_X)) == "-5");
    }
    SUBCASE("the corner buttons in template order")
    {
        // The place in this list is the value expected in the menu: bottom right 0, bottom left 1,
        // top left 2, top right 3.
        const int order[] = {IDC_STYLE_CORNER_BOTTOM_RIGHT, IDC_STYLE_CORNER_BOTTOM_LEFT, IDC_STYLE_CORNER_TOP_LEFT,
                             IDC_STYLE_CORNER_TOP_RIGHT};
        for (int value = 0; value < 4; ++value) {
            Click(Ctl(page, order[value]));
            // Called directly, so the value can be checked without leaving the item between the
            // clicks.
            page.SaveSettings();
            CHECK(s.main->m_nPopupCorner == value);
        }
        // Each shows its own arrow, loaded as the page must load it.
        const int pictures[] = {IDB_POPUP_RIGHT_DOWN, IDB_POPUP_LEFT_DOWN, IDB_POPUP_LEFT_UP, IDB_POPUP_RIGHT_UP};
        std::vector<std::vector<DWORD>> shown;
        for (int value = 0; value < 4; ++value) {
            CAPTURE(value);
            // With a null map CreateMappedBitmap replaces its standard greys by the current system
            // colours. The page's pictures match only if they were loaded in the same way.
            HBITMAP expected = CreateMappedBitmap(GetModuleHandleA(nullptr), pictures[value], 0, nullptr, 0);
            REQUIRE(expected != nullptr);
            // The button's own bitmap is only read here and must not be deleted. The one made for
            // comparison is ours to delete.
            shown.push_back(Pixels((HBITMAP)SendMessageA(Ctl(page, order[value]), BM_GETIMAGE, IMAGE_BITMAP, 0)));
            // 441 pixels. This also rules out an empty result, which would equal another empty one
            // in the next check.
            CHECK(shown.back().size() == 21u * 21u);
            CHECK(shown.back() == Pixels(expected));
            DeleteObject(expected);
        }
        // Four different pictures: a swap would show.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) CHECK(shown[i] != shown[j]);
    }
    SUBCASE("a word in a number field is refused and the rest kept")
    {
        CMessageBoxRecorder boxes;
        // Border and width are read before X and are stored. The gaps are read after it and keep
        // their 5, though 7 is a valid number.
        Type(Ctl(page, IDC_STYLE_BORDER), "1");
        Type(Ctl(page, IDC_STYLE_ITEM_WIDTH), "99");
        Type(Ctl(page, IDC_STYLE_X), "left");
        Type(Ctl(page, IDC_STYLE_ITEM_GAPS), "7");
        // The node changes in spite of the bad field, with one message, as on the state pages.
        e.SelectItem(s.products);
        CHECK(boxes.GetCount() == 1);
        CHECK(boxes.GetLastText() == "Please enter an integer.");
        // Read in exchange order up to X: border, height, width.
        CHECK(s.main->m_nBorderThickness == 1);
        CHECK(s.main->m_nItemWidth == 99);
        CHECK(s.main->m_nX == 40);
        CHECK(s.main->m_nItemGap == 5);
    }
}

TEST_CASE("values from a widget file outside the pages' choices show no choice and store as none")
{
    PageEditor e;
    Sample& s = e.sample;
    KestrovaStateBlock& block = s.main->m_normal;
    // Values outside the lists and button groups. The gradient's 2 is just past its two buttons, 0
    // and 1.
    block.nBackStyle = 99;
    block.nTextAlign = -5;
    block.nImageAlign = 3;
    block.nBorderStyle = 7;
    block.nGradientDirection = 2;
    // Row 4 exists in the Normal page's list of ten but not in the Style page's, which is why the
    // same kind of value shows no choice there.
    s.main->m_nBackStyle = 4;
    s.main->m_nPopupCorner = -1;
    s.main->m_nItemsAlign = 9;
    e.SelectItem(s.home);
    REQUIRE(e.Tab(e.item->m_normal));
    CDlgItemStatePage& page = e.item->m_normal;
    for (int id : {IDC_STATE_BGSTYLE, IDC_STATE_TEXT_ALIGN, IDC_STATE_IMAGE_ALIGN})
        CHECK(SendMessageA(Ctl(page, id), CB_GETCURSEL, 0, 0) == CB_ERR);
    for (int id : {IDC_STATE_BORDER_PLAIN, IDC_STATE_BORDER_RAISED, IDC_STATE_BORDER_SUNKEN, IDC_STATE_GRADIENT_SINGLE,
                   IDC_STATE_GRADIENT_BI})
        CHECK_FALSE(IsChecked(Ctl(page, id)));
    REQUIRE(e.Tab(e.item->m_style));
    CHECK(SendMessageA(Ctl(e.item->m_style, IDC_STYLE_BGSTYLE), CB_GETCURSEL, 0, 0) == CB_ERR);
    // Leaving the node stores what the controls hold. A list or button group without a choice
    // gives -1, so the 99 and the 9 from the file are not kept.
    e.SelectItem(s.products);
    CHECK(block.nBackStyle == -1);
    CHECK(block.nTextAlign == -1);
    CHECK(block.nBorderStyle == -1);
    CHECK(s.main->m_nBackStyle == -1);
    CHECK(s.main->m_nItemsAlign == -1);
    // The stored numbers have changed, but not by a user's edit, so Modified stays clear.
    CHECK(e.Modified() == 0);
}
