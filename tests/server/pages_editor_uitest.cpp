// A whole menu made through the pages alone, control by control, gives the
// widget file and the HTML that the same settings made in code give.
#include "PageTestSupport.h"
#include "MenuSettings.h"
#include "CDlgImage.h"
#include "DataExchange.h"
#include "../../resources/ServerPagesIds.h"

#include <fstream>
#include <sstream>
#include <string>

using namespace pagetest;

namespace {

// Makes the same menu twice, once with settings assigned in code and once by working the editor's
// pages, and requires equal HTML in three modes and equal widget files. Both sides start from the
// structure that Build makes, so a difference in the output points to a setting. The page side
// goes from the items' own fields through the menus' style and states to the root's page.
// Selecting an item at the end stores the root's page, which has to happen before any output is
// compared.
std::string ReadAll(const char* path)
{
    // Binary mode keeps the bytes as written; text mode on Windows would turn CR LF into LF and
    // could hide a difference.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

CString TempFolder(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    // GetTempPathA ends its result with a backslash, so the name follows directly. The returned
    // path has none at its end, and the caller adds one before the file name.
    CString path = CString(dir) + name;
    // A folder left by an earlier run makes this call fail, which does no harm: the path is
    // returned and used all the same.
    CreateDirectoryA(path, nullptr);
    return path;
}

// The structure as the stand-in editor holds it.
void Build(Structure& s, CAppletParameters& doc)
{
    doc.m_strName = "Site";
    s.main = AddTopMenu(doc, "Main");
    s.home = AddItem(s.main, "item");
    s.products = AddItem(s.main, "item");
    // Products comes with a sub-menu of its own, so Tools can be added to it without creating one.
    s.tools = AddItem(s.products->m_pSubMenu, "item");
    s.extra = AddTopMenu(doc, "Extra");
    s.contact = AddItem(s.extra, "item");
}

} // namespace

// The open-file dialog behind a browse button: file and web path.
Answers::Handler Browse(const CString& file, const char* webPath) { return ChooseFile(file, webPath); }

TEST_CASE("a menu made through the pages writes what the same settings in code write")
{
    Files f;
    CKestrova* expected = new CKestrova;
    Structure se;
    // Build must run first, since the settings are applied through the item pointers it puts into
    // se.
    Build(se, expected->m_document);
    SettingsInCode(expected->m_document, se, f);

    Structure s;
    // The callback fills s with pointers into the editor's own document. Those items are the ones
    // selected and checked from here on.
    PageEditor e([&](CAppletParameters& doc) { Build(s, doc); });
    CTestItemSheet& sheet = *e.item;

    // Labels, links and targets on the General page, item by item.
    struct Row {
        CKestrovaItem* item;
        const char* label;
        const char* description;
        int targetRow; // -1: none chosen
    };
    const Row rows[] = {
        {s.home, "Home", "Start here", 2},
        {s.products, "Products", nullptr, -1},
        {s.tools, "Tools", nullptr, -1},
        {s.contact, "Contact", nullptr, 3},
    };
    for (const Row& r : rows) {
        e.SelectItem(r.item);
        CDlgItem& page = sheet.m_general;
        Type(Ctl(page, IDC_ITEM_LABEL), r.label);
        // Takes the focus out of the label field. The tree node is compared with the new label
        // below, while the item is still selected.
        TabAway(page);
        if (r.description) Type(Ctl(page, IDC_ITEM_DESCRIPTION), r.description);
        Type(Ctl(page, IDC_ITEM_LINK), CString(r.label) + ".htm");
        if (r.targetRow >= 0) Pick(Ctl(page, IDC_ITEM_TARGET), r.targetRow);
        CHECK(e.NodeText(r.item) == r.label);
    }
    {
        // Mouse-over image on every item, click sound on the top-level
        // menus' items, through the dialogs' browse buttons.
        e.SelectItem(s.tools);
        // The returned handler runs after this call has ended, so it captures browse and scope by
        // value. SendMessageA returns only when the nested file dialog has closed, so the scope is
        // chosen with the file already in place. OK is posted, which lets the handler finish
        // before the dialog closes.
        auto browseThenApply = [](int browse, int scope) {
            return [=](HWND h) {
                SendMessageA(h, WM_COMMAND, MAKEWPARAM(browse, BN_CLICKED), (LPARAM)GetDlgItem(h, browse));
                Click(GetDlgItem(h, scope));
                CTestModalAnswer::PostCommand(h, IDOK);
            };
        };
        // Handlers are used in the order in which dialogs open: image dialog, its file dialog,
        // audio dialog, its file dialog. Two clicks thus give four captions.
        Answers a;
        a.Then(browseThenApply(IDC_IMAGE_BROWSE_MOUSEOVER, IDC_APPLY_ALL))
            .Then(Browse(f.over, "img"))
            .Then(browseThenApply(IDC_AUDIO_BROWSE_CLICK, IDC_APPLY_ALL))
            .Then(Browse(f.click, "snd\\"));
        Click(Ctl(sheet.m_general, IDC_ITEM_IMAGE));
        Click(Ctl(sheet.m_general, IDC_ITEM_AUDIO));
        CHECK(a.captions.size() == 4);
    }

    // The sub-menu's style through its item, then the top-level menu's.
    REQUIRE(e.Tab(sheet.m_style));
    // Tools is still selected, so both edits go to the menu that holds it, the sub-menu of
    // Products.
    Click(Ctl(sheet.m_style, IDC_STYLE_CORNER_TOP_RIGHT));
    Type(Ctl(sheet.m_style, IDC_STYLE_ITEM_GAPS), "1");
    // The tab stays where it is, and the same page now edits the top-level menu Main.
    e.SelectItem(s.home);
    {
        CDlgMenuStyle& page = sheet.m_style;
        Type(Ctl(page, IDC_STYLE_ITEM_WIDTH), "120");
        Type(Ctl(page, IDC_STYLE_ITEM_HEIGHT), "24");
        Type(Ctl(page, IDC_STYLE_X), "5");
        Type(Ctl(page, IDC_STYLE_Y), "5");
        Click(Ctl(page, IDC_STYLE_HORIZONTAL));
        Pick(Ctl(page, IDC_STYLE_BGSTYLE), 3);
        Answers a;
        a.Then(PickColor(0, 0, 128));
        Click(Ctl(page, IDC_STYLE_BGCOLOR));
    }
    // The state blocks of the top-level menu, through another of its items.
    REQUIRE(e.Tab(sheet.m_normal));
    Pick(Ctl(sheet.m_normal, IDC_STATE_TEXT_ALIGN), 1);
    Type(Ctl(sheet.m_normal, IDC_STATE_TEXT_OFFSET), "-3");
    REQUIRE(e.Tab(sheet.m_mouseOver));
    e.SelectItem(s.products);
    {
        CDlgItemStatePage& page = sheet.m_mouseOver;
        Pick(Ctl(page, IDC_STATE_BGSTYLE), 2);
        // Three answers serve two clicks, because the font dialog opens a colour dialog from its
        // own button. Its handler waits inside SendMessageA until the third answer is given, then
        // sets the name, size and effects.
        Answers a;
        a.Then(PickColor(255, 255, 0))
            .Then([](HWND h) {
                SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FONT_COLOR, BN_CLICKED),
                             (LPARAM)GetDlgItem(h, IDC_FONT_COLOR));
                Pick(GetDlgItem(h, IDC_FONT_NAME), 2);
                Type(GetDlgItem(h, IDC_FONT_SIZE), "16");
                Pick(GetDlgItem(h, IDC_FONT_EFFECTS), 4);
                Click(GetDlgItem(h, IDC_FONT_BOLD));
                CTestModalAnswer::PostCommand(h, IDOK);
            })
            .Then(PickColor(10, 20, 30));
        Click(Ctl(page, IDC_STATE_BGCOLOR));
        Click(Ctl(page, IDC_STATE_FONT));
    }
    REQUIRE(e.Tab(sheet.m_click));
    Click(Ctl(sheet.m_click, IDC_STATE_BORDER_SUNKEN));

    // The applet's own settings on the root's page.
    e.SelectRoot();
    {
        CDlgAppletParam& page = e.applet->m_applet;
        Type(Ctl(page, IDC_APPLET_WEBPATH), "java/");
        Type(Ctl(page, IDC_APPLET_MESSAGE), "One moment");
        Click(Ctl(page, IDC_APPLET_PROGRESS));
        Click(Ctl(page, IDC_APPLET_SPECIFY_POS));
        Type(Ctl(page, IDC_APPLET_X), "10");
        Type(Ctl(page, IDC_APPLET_Y), "20");
        Answers a;
        // Queued in the order of the clicks below: colour, image, sound. Auto-calculate opens no
        // dialog and needs no answer.
        a.Then(PickColor(240, 230, 220)).Then(Browse(f.image, "img")).Then(Browse(f.sound, "snd"));
        Click(Ctl(page, IDC_APPLET_COLOR));
        Click(Ctl(page, IDC_APPLET_BROWSE_IMAGE));
        Click(Ctl(page, IDC_APPLET_BROWSE_AUDIO));
        // The size is worked out from the menus' positions and item sizes, so this comes after the
        // style edits.
        Click(Ctl(page, IDC_APPLET_AUTO_SIZE));
    }
    Screenshot(e.dialog.GetSafeHwnd(), "menu_made_through_pages");
    e.SelectItem(s.home); // stores the root's page
    // The value is still 1 after many edits: it tells that something changed, not how often.
    CHECK(e.Modified() == 1);

    // Paths as chosen: the dialog gives back the file's long path.
    CAppletParameters& doc = e.owner->m_document;
    CHECK(doc.m_strBackImage.CompareNoCase(f.image) == 0);
    // The output is compared exactly further down, so the spelling the dialog returned is replaced
    // by the one used in code, once the two are known to differ in case at most.
    doc.m_strBackImage = f.image;
    doc.m_strBackAudio = f.sound;
    for (CKestrovaItem* it : {s.home, s.products, s.tools, s.contact}) {
        CHECK(it->m_strMouseOverImage.CompareNoCase(f.over) == 0);
        it->m_strMouseOverImage = f.over;
        // Only a sound that is present is respelled. Filling an empty one would hide that the
        // pages had failed to set it.
        if (!it->m_strClickAudio.IsEmpty()) it->m_strClickAudio = f.click;
    }

    for (short mode : {0, 1, 2}) {
        CAPTURE(mode);
        CHECK(std::string(e.owner->GetHTMLBody(mode)) == std::string(expected->GetHTMLBody(mode)));
    }
    CString folder = TempFolder("kes_pages_menu");
    CString madeFile = folder + "\\made.wgf", codeFile = folder + "\\code.wgf";
    REQUIRE(e.owner->WriteConfigFile(madeFile));
    REQUIRE(expected->WriteConfigFile(codeFile));
    std::string made = ReadAll(madeFile), code = ReadAll(codeFile);
    // ReadAll gives an empty string for a file it cannot open, and two empty strings would be
    // equal. The size check rules that out.
    CHECK(made.size() > 200);
    CHECK(made == code);
    // The object is reference counted as an MFC command target, so its creator gives up the
    // reference instead of using delete.
    expected->ExternalRelease();
}
