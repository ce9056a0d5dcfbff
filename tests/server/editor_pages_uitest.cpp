// The pages in the real tree editor of a component created by its ProgID:
// a menu made entirely through the editor, its commands and its pages,
// writes the widget file and the HTML that the same settings made in code
// give; the General page's label reaches the editor's tree node, the
// Style page shows the menu holding the selected item, and the modal
// editor's Cancel undoes the edits of every page.
#include <doctest/doctest.h>
#include "EditorTestSupport.h"
#include "MenuSettings.h"
#include "PathHelpers.h"
#include "PageActions.h"
#include "../../resources/ServerPagesIds.h"

using namespace editortest;
using namespace pagetest;

namespace {

struct Library : CRegisteredLibrary {
    Library() : CRegisteredLibrary("Kestrova Page Tests Library") {}
};

Library& Lib()
{
    static Library lib;
    return lib;
}

struct Widget : EditorWidget {
    Widget() : EditorWidget(Lib()) {}
    CString Html(short mode)
    {
        return d.InvokeMethod("GetHTMLBody", {COleVariant((short)0), COleVariant(mode)}).AsString();
    }
    BOOL Write(const CString& path) { return d.InvokeMethod("WriteConfigFile", {COleVariant(path)}).boolVal != 0; }
};

enum { TAB_GENERAL, TAB_STYLE, TAB_NORMAL, TAB_MOUSEOVER, TAB_CLICKED };

// The page of the editor in front that holds control nID.
HWND PageWith(HWND editor, int nID)
{
    HWND control = VisibleControl(editor, nID);
    REQUIRE(control != nullptr);
    return GetParent(control);
}

// A tab of the visible sheet brought to the front, as a click on it does.
void ShowTab(HWND editor, int index)
{
    struct Find {
        HWND found;
        static BOOL CALLBACK Proc(HWND h, LPARAM lp)
        {
            Find* f = (Find*)lp;
            if (!f->found && CTestModalAnswer::GetClassName(h) == WC_TABCONTROLA && IsWindowVisible(h)) f->found = h;
            return TRUE;
        }
    } find{nullptr};
    EnumChildWindows(editor, Find::Proc, (LPARAM)&find);
    REQUIRE(find.found != nullptr);
    REQUIRE(SendMessageA(GetParent(find.found), PSM_SETCURSEL, (WPARAM)index, 0));
}

HWND C(HWND page, int nID) { return GetDlgItem(page, nID); }

// A widget file with its description entries in name order (their order
// is that in which they were first asked for).
std::string Normalized(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        line += ch;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    auto begin = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.find("Description Part Begin") != std::string::npos; });
    auto end = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Description Part End") != std::string::npos; });
    if (begin != lines.end() && end != lines.end() && begin < end) std::sort(begin + 1, end);
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

// The same menu in code: the model operations that Insert runs, then the
// settings.
CString ExpectedWidget(const Files& f, const CString& path)
{
    CAppletParameters doc;
    Structure s;
    s.extra = doc.AddNewTopMenu();
    s.contact = s.extra->InsertNewItem();
    s.main = doc.AddNewTopMenu();
    s.products = s.main->InsertNewItem();
    s.home = s.main->InsertNewItem();
    // Insert on a leaf: the new sub-menu takes the looks of the first menu
    // at its level, else of the menu holding the leaf.
    const CKestrovaBody* looks = doc.FindMenuAtDepth(1);
    s.products->m_pSubMenu->CopySettings(looks ? looks : s.main);
    s.tools = s.products->m_pSubMenu->InsertNewItem();
    SettingsInCode(doc, s, f);
    CWidgetConfigFile file;
    file.SetProgID(kProgID);
    doc.WriteParameters(&file);
    REQUIRE(file.Write(path));
    return path;
}

} // namespace

TEST_CASE("each edit on a page refreshes a visible, auto-refreshing preview once it is made")
{
    CString folder = TestFolder("pages preview");
    CAppletParameters doc;
    CKestrovaBody* menu = AddMenu(doc, "first");
    AddItem(menu, "Home");
    AddItem(menu, "Products");
    Widget w;
    REQUIRE(w.Read(WriteWidget(doc, folder + "\\preview.wgf")));
    // The Preview window starts with the user's last Auto Refresh choice:
    // on.
    SetAutoRefreshProfile(1);
    CHostWindow host(900, 640);
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    ShowWindow(editor, SW_SHOW);
    w.SetShowPreview(1);
    HWND preview = FindWindowA("#32770", "Preview");
    REQUIRE(preview != nullptr);
    const CString page = Lib().copy.Folder() + "\\tmp\\Preview.htm";
    auto shows = [&](const char* text) { return ReadTextFile(page).find(text) != std::string::npos; };

    HWND tree = GetDlgItem(editor, IDC_TREE);
    Select(tree, NodeAt(tree, {0, 1}));
    HWND general = PageWith(editor, IDC_ITEM_LABEL);
    Type(C(general, IDC_ITEM_LABEL), "Fresh");
    CHECK_FALSE(shows("Fresh")); // typing is reported when the field is left
    TabAway(general);

    CHECK(shows("Fresh"));
    Type(C(general, IDC_ITEM_LINK), "fresh.htm");
    TabAway(general);
    CHECK(shows("fresh.htm"));

    ShowTab(editor, TAB_STYLE);
    HWND style = PageWith(editor, IDC_STYLE_BGSTYLE);
    Type(C(style, IDC_STYLE_ITEM_WIDTH), "123");
    TabAway(style);
    CHECK(shows(",123,"));

    Select(tree, Root(tree));
    HWND applet = PageWith(editor, IDC_APPLET_WEBPATH);
    Type(C(applet, IDC_APPLET_MESSAGE), "Hang on");
    TabAway(applet);
    CHECK(shows("Hang on"));
    w.SetShowPreview(0);
    CHECK(w.End() == 0);
}

TEST_CASE("the General page's label goes to the item's node in the editor's tree")
{
    CString folder = TestFolder("pages labels");
    CAppletParameters doc;
    CKestrovaBody* menu = AddMenu(doc, "first");
    AddItem(menu, "Home");
    AddItem(AddItem(menu, "Products")->m_pSubMenu, "Tools");
    Widget w;
    REQUIRE(w.Read(WriteWidget(doc, folder + "\\labels.wgf")));
    CHostWindow host(900, 640);
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    ShowWindow(editor, SW_SHOW);
    HWND tree = GetDlgItem(editor, IDC_TREE);
    HTREEITEM root = Root(tree), first = NodeAt(tree, {0}), home = NodeAt(tree, {0, 0}),
              products = NodeAt(tree, {0, 1}), tools = NodeAt(tree, {0, 1, 0});
    const std::string rootText = Text(tree, root);

    Select(tree, home);
    HWND page = PageWith(editor, IDC_ITEM_LABEL);
    Type(C(page, IDC_ITEM_LABEL), "Our\rHome");
    CHECK(Text(tree, home) == "Home");
    TabAway(page);
    // At once, with the line break.
    CHECK(Text(tree, home) == "Our\r\nHome");

    // Left by selecting another node: the node being left takes it.
    Type(C(page, IDC_ITEM_LABEL), "Goods");
    Select(tree, tools);
    CHECK(Text(tree, home) == "Goods");
    CHECK(Text(tree, tools) == "Tools");
    CHECK(TextOf(C(page, IDC_ITEM_LABEL)) == "Tools");

    // A top-level menu shows no sheet and keeps the item current: the
    // label edit that loses the focus there renames the item, not the menu.
    Type(C(page, IDC_ITEM_LABEL), "Spanners");
    Select(tree, first);
    SetFocus(tree);
    CHECK(Text(tree, first) == "top-level Menu");
    CHECK(Text(tree, tools) == "Spanners");
    Select(tree, root);
    CHECK(Text(tree, root) == rootText);
    CHECK(Text(tree, products) == "Products");
    CHECK(w.Document(folder) == "top-level Menu[Goods,Products[Spanners]]");
    CHECK(w.End() == 0);
}

TEST_CASE("the modal editor's Cancel and close box after edits on every page restore the whole document")
{
    CString folder = TestFolder("pages cancel");
    CString picture = folder + "\\kes_cancel.gif", other = TempFile("kes_cancel_new.gif");
    WriteTextFile(picture, "GIF89a");
    // Applet settings, item properties and menu looks away from their
    // defaults, so that a reset to defaults would show too.
    CAppletParameters doc;
    doc.m_nWidth = 321;
    doc.m_strLoadingMessage = "Loading the menu";
    doc.m_strAppletWebPath = "java/";
    CKestrovaBody* menu = AddMenu(doc, "first");
    menu->m_nItemWidth = 95;
    menu->m_normal.nTextOffset = 4;
    CKestrovaItem* home = AddItem(menu, "Home");
    home->m_strDescription = "Front page";
    home->m_strLinkURL = "index.htm";
    home->m_strTargetFrame = "_top";
    home->m_strNormalImage = picture;
    home->m_strNormalImageWebPath = "img/";
    AddItem(AddItem(menu, "Products")->m_pSubMenu, "Tools");
    CString source = WriteWidget(doc, folder + "\\cancel.wgf");

    const struct {
        const char* name;
        UINT end; // 0: the close box
    } cases[] = {{"Cancel", IDCANCEL}, {"close box", 0}};
    for (const auto& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        Widget w;
        REQUIRE(w.Read(source));
        // The whole document: every setting as the widget file holds it.
        auto snapshot = [&] {
            CString path = folder + "\\snapshot.wgf";
            long modified = w.Modified();
            REQUIRE(w.d.InvokeMethod("WriteConfigFileEx", {COleVariant(path), COleVariant((short)1)}).boolVal != 0);
            w.SetModified(modified);
            return ReadTextFile(path);
        };
        const std::string before = snapshot();
        const CString htmlBefore = w.Html(0);
        CString htmlDuring;
        int editors = 0;
        CTestModalAnswer answer([&](HWND editor) {
            HWND tree = GetDlgItem(editor, IDC_TREE);
            if (!tree) return;
            ++editors;
            Select(tree, Root(tree));
            HWND applet = PageWith(editor, IDC_APPLET_WEBPATH);
            Type(C(applet, IDC_APPLET_WIDTH), "432");
            Type(C(applet, IDC_APPLET_MESSAGE), "Hold on");
            Type(C(applet, IDC_APPLET_WEBPATH), "classes");
            Click(C(applet, IDC_APPLET_TILED));
            TabAway(applet);

            Select(tree, NodeAt(tree, {0, 0}));
            HWND general = PageWith(editor, IDC_ITEM_LABEL);
            Type(C(general, IDC_ITEM_LABEL), "Start");
            Type(C(general, IDC_ITEM_DESCRIPTION), "Begin here");
            Type(C(general, IDC_ITEM_LINK), "start.htm");
            Pick(C(general, IDC_ITEM_TARGET), 3);
            {
                Answers a;
                a.Then([&](HWND h) {
                    Type(GetDlgItem(h, IDC_IMAGE_NORMAL), other);
                    Click(GetDlgItem(h, IDC_APPLY_ALL));
                    CTestModalAnswer::PostCommand(h, IDOK);
                });
                Click(C(general, IDC_ITEM_IMAGE));
                CHECK(a.captions.size() == 1);
            }
            ShowTab(editor, TAB_STYLE);
            HWND style = PageWith(editor, IDC_STYLE_BGSTYLE);
            Type(C(style, IDC_STYLE_ITEM_WIDTH), "150");
            Click(C(style, IDC_STYLE_HORIZONTAL));
            ShowTab(editor, TAB_NORMAL);
            HWND normal = PageWith(editor, IDC_STATE_TEXT_ALIGN);
            Type(C(normal, IDC_STATE_TEXT_OFFSET), "-3");
            Pick(C(normal, IDC_STATE_TEXT_ALIGN), 2);
            // Leaving the node stores the page in front.
            Select(tree, NodeAt(tree, {0, 1}));
            Command(editor, ID_VISIBLE);
            Command(editor, ID_INSERT);
            htmlDuring = w.Html(0);
            if (c.end)
                CTestModalAnswer::PostCommand(editor, c.end);
            else
                PostMessageA(editor, WM_CLOSE, 0, 0);
        });
        COleVariant r = w.d.InvokeMethod("Config");
        REQUIRE(r.vt == VT_BOOL);
        CHECK(r.boolVal == 0);
        CHECK(editors == 1);
        // The edits had reached the document.
        for (const char* edit : {"432", "Hold on", "Start", "Begin here", "start.htm", "_blank",
                                 "kes_cancel_new.gif", ",150,"}) {
            const std::string text = edit;
            CAPTURE(text);
            CHECK(htmlDuring.Find(edit) >= 0);
        }
        CHECK(snapshot() == before);
        CHECK(w.Html(0) == htmlBefore);
        CHECK(w.Modified() == 0);
    }
}

TEST_CASE("a menu made entirely through the editor writes what the same settings in code write")
{
    Files f;
    CString folder = TestFolder("pages through editor");
    Widget w;
    CHostWindow host(900, 640);
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    ShowWindow(editor, SW_SHOW);
    HWND tree = GetDlgItem(editor, IDC_TREE);
    HWND insert = GetDlgItem(editor, ID_INSERT);

    // The structure through Insert: what it adds goes first.
    Select(tree, Root(tree));
    Click(insert); // a top-level menu, selected
    Click(insert); // its item
    Select(tree, Root(tree));
    Click(insert);
    Click(insert);
    Select(tree, NodeAt(tree, {0}));
    Click(insert);
    Select(tree, NodeAt(tree, {0, 1}));
    Click(insert); // a sub-menu for the leaf
    REQUIRE(DescribeTree(tree) == "top-level Menu[item,item[item]] top-level Menu[item]");
    HTREEITEM home = NodeAt(tree, {0, 0}), products = NodeAt(tree, {0, 1}), tools = NodeAt(tree, {0, 1, 0}),
              contact = NodeAt(tree, {1, 0});

    // Labels, links and targets on the General page.
    struct Row {
        HTREEITEM node;
        const char* label;
        const char* description;
        int targetRow;
    };
    const Row rows[] = {
        {home, "Home", "Start here", 2},
        {products, "Products", nullptr, -1},
        {tools, "Tools", nullptr, -1},
        {contact, "Contact", nullptr, 3},
    };
    for (const Row& r : rows) {
        Select(tree, r.node);
        HWND page = PageWith(editor, IDC_ITEM_LABEL);
        Type(C(page, IDC_ITEM_LABEL), r.label);
        TabAway(page);
        CHECK(Text(tree, r.node) == r.label); // at once, through the editor's tree
        if (r.description) Type(C(page, IDC_ITEM_DESCRIPTION), r.description);
        Type(C(page, IDC_ITEM_LINK), CString(r.label) + ".htm");
        if (r.targetRow >= 0) Pick(C(page, IDC_ITEM_TARGET), r.targetRow);
    }
    Screenshot(editor, "editor_general_page");
    {
        Select(tree, tools);
        HWND page = PageWith(editor, IDC_ITEM_LABEL);
        auto browseThenApply = [](int browse, int scope) {
            return [=](HWND h) {
                SendMessageA(h, WM_COMMAND, MAKEWPARAM(browse, BN_CLICKED), (LPARAM)GetDlgItem(h, browse));
                Click(GetDlgItem(h, scope));
                CTestModalAnswer::PostCommand(h, IDOK);
            };
        };
        Answers a;
        a.Then(browseThenApply(IDC_IMAGE_BROWSE_MOUSEOVER, IDC_APPLY_ALL))
            .Then(ChooseFile(f.over, "img"))
            .Then(browseThenApply(IDC_AUDIO_BROWSE_CLICK, IDC_APPLY_ALL))
            .Then(ChooseFile(f.click, "snd\\"));
        Click(C(page, IDC_ITEM_IMAGE));
        Click(C(page, IDC_ITEM_AUDIO));
        CHECK(a.captions.size() == 4);
    }

    // The sub-menu's style through its item.
    ShowTab(editor, TAB_STYLE);
    {
        HWND page = PageWith(editor, IDC_STYLE_BGSTYLE);
        Click(C(page, IDC_STYLE_CORNER_TOP_RIGHT));
        Type(C(page, IDC_STYLE_ITEM_GAPS), "1");
    }
    // The top-level menu's style through one of its items; the Style page
    // stays in front and shows that menu.
    Select(tree, home);
    {
        HWND page = PageWith(editor, IDC_STYLE_BGSTYLE);
        CHECK(TextOf(C(page, IDC_STYLE_ITEM_GAPS)) == "5");
        Type(C(page, IDC_STYLE_ITEM_WIDTH), "120");
        Type(C(page, IDC_STYLE_ITEM_HEIGHT), "24");
        Type(C(page, IDC_STYLE_X), "5");
        Type(C(page, IDC_STYLE_Y), "5");
        Click(C(page, IDC_STYLE_HORIZONTAL));
        Pick(C(page, IDC_STYLE_BGSTYLE), 3);
        Answers a;
        a.Then(PickColor(0, 0, 128));
        Click(C(page, IDC_STYLE_BGCOLOR));
        Screenshot(editor, "editor_style_page");
    }
    ShowTab(editor, TAB_NORMAL);
    {
        HWND page = PageWith(editor, IDC_STATE_TEXT_ALIGN);
        Pick(C(page, IDC_STATE_TEXT_ALIGN), 1);
        Type(C(page, IDC_STATE_TEXT_OFFSET), "-3");
    }
    ShowTab(editor, TAB_MOUSEOVER);
    Select(tree, products);
    {
        HWND page = PageWith(editor, IDC_STATE_BGSTYLE);
        Pick(C(page, IDC_STATE_BGSTYLE), 2);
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
        Click(C(page, IDC_STATE_BGCOLOR));
        Click(C(page, IDC_STATE_FONT));
        Screenshot(editor, "editor_mouseover_page");
    }
    ShowTab(editor, TAB_CLICKED);
    Click(C(PageWith(editor, IDC_STATE_BGSTYLE), IDC_STATE_BORDER_SUNKEN));

    // The applet's settings on the root's page.
    Select(tree, Root(tree));
    {
        HWND page = PageWith(editor, IDC_APPLET_WEBPATH);
        Type(C(page, IDC_APPLET_WEBPATH), "java/");
        Type(C(page, IDC_APPLET_MESSAGE), "One moment");
        Click(C(page, IDC_APPLET_PROGRESS));
        Click(C(page, IDC_APPLET_SPECIFY_POS));
        Type(C(page, IDC_APPLET_X), "10");
        Type(C(page, IDC_APPLET_Y), "20");
        Answers a;
        a.Then(PickColor(240, 230, 220)).Then(ChooseFile(f.image, "img")).Then(ChooseFile(f.sound, "snd"));
        Click(C(page, IDC_APPLET_COLOR));
        Click(C(page, IDC_APPLET_BROWSE_IMAGE));
        Click(C(page, IDC_APPLET_BROWSE_AUDIO));
        Click(C(page, IDC_APPLET_AUTO_SIZE));
        Screenshot(editor, "editor_applet_page");
    }
    Select(tree, home); // stores the root's page
    CHECK(w.Modified() == 1);

    Widget expected;
    // Beside the support files, so that the file names read back as the
    // same paths the dialogs gave.
    REQUIRE(expected.Read(ExpectedWidget(f, GetFolderPart(f.image) + "\\kes_expected.wgf")));
    for (short mode : {0, 1, 2}) {
        CAPTURE(mode);
        CHECK(std::string(w.Html(mode)) == std::string(expected.Html(mode)));
    }
    // The settings made in code reached the component through a widget file,
    // which names every menu anew on reading: the editor's widget takes
    // the same way before the two are compared.
    REQUIRE(w.Write(folder + "\\made.wgf"));
    Widget reread;
    REQUIRE(reread.Read(folder + "\\made.wgf"));
    REQUIRE(reread.Write(folder + "\\made again.wgf"));
    REQUIRE(expected.Write(folder + "\\code.wgf"));
    std::string made = ReadTextFile(folder + "\\made again.wgf"), code = ReadTextFile(folder + "\\code.wgf");
    CHECK(made.size() > 200);
    CHECK(Normalized(made) == Normalized(code));
    CHECK(w.End() == 0);
}

TEST_CASE("\"No properties for top-level Kestrova\" shows only while no sheet covers it")
{
    CString folder = TestFolder("pages static text");
    CAppletParameters doc;
    CKestrovaBody* menu = AddMenu(doc, "first");
    AddItem(menu, "Home");
    Widget w;
    REQUIRE(w.Read(WriteWidget(doc, folder + "\\text.wgf")));
    CHostWindow host;
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    ShowWindow(editor, SW_SHOW);
    HWND text = GetDlgItem(editor, -1);
    REQUIRE(text != nullptr);
    CHECK(TextOf(text) == "No properties for top-level Kestrova");
    HWND tree = GetDlgItem(editor, IDC_TREE);
    struct Case {
        std::vector<int> path;
        bool shown;
    } cases[] = {{{}, false}, {{0}, true}, {{0, 0}, false}, {{0}, true}, {{}, false}};
    for (const Case& c : cases) {
        CAPTURE(c.path.size());
        Select(tree, NodeAt(tree, c.path));
        CHECK((IsWindowVisible(text) != 0) == c.shown);
    }
    w.End();
}
