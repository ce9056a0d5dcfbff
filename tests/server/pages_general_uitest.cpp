// The item sheet's General page with its Image and Audio dialogs and the
// web-path file dialog, driven through their controls in a stand-in for the
// tree editor: what reaches the item, its menu, the tree node and the
// document's Modified flag.
#include "PageTestSupport.h"
#include "CDlgImage.h"
#include "CWebPathFileDialog.h"
#include "DataExchange.h"
#include "HelpTopics.h"
#include "../../resources/ServerPagesIds.h"

#include <dlgs.h>

#include <string>

using namespace pagetest;

namespace {

// The six image strings of an item, in ApplyImages order.
std::vector<CString> Images(const CKestrovaItem* it)
{
    // Path and web path alternate, so a web path sits at each odd index. The strings are copies: a
    // result taken before a dialog runs does not follow later changes of the item.
    return {it->m_strNormalImage,    it->m_strNormalImageWebPath, it->m_strMouseOverImage,
            it->m_strMouseOverImageWebPath, it->m_strClickImage,   it->m_strClickImageWebPath};
}

// The same layout for sounds, with four strings: the mouse-over pair first, then the click pair.
std::vector<CString> Sounds(const CKestrovaItem* it)
{
    return {it->m_strMouseOverAudio, it->m_strMouseOverAudioWebPath, it->m_strClickAudio,
            it->m_strClickAudioWebPath};
}

// The Image dialog: normal and click images typed, a scope chosen, OK.
Answers::Handler FillImages(int scopeButton)
{
    // Captured by value, because the handler runs when the dialog opens, after this function has
    // returned.
    return [=](HWND h) {
        Type(GetDlgItem(h, IDC_IMAGE_NORMAL), "n.gif");
        Type(GetDlgItem(h, IDC_IMAGE_MOUSEOVER), "o.gif");
        Type(GetDlgItem(h, IDC_IMAGE_CLICK), "c.gif");
        Click(GetDlgItem(h, scopeButton));
        // OK comes last, so that the texts and the scope are in the controls when the dialog reads
        // them.
        CTestModalAnswer::PostCommand(h, IDOK);
    };
}

// Web paths have no field here. For an item without any, the result is o.au, empty, c.au, empty.
Answers::Handler FillSounds(int scopeButton)
{
    return [=](HWND h) {
        Type(GetDlgItem(h, IDC_AUDIO_MOUSEOVER), "o.au");
        Type(GetDlgItem(h, IDC_AUDIO_CLICK), "c.au");
        Click(GetDlgItem(h, scopeButton));
        CTestModalAnswer::PostCommand(h, IDOK);
    };
}

// Help pages asked for, in the order of the calls. ProbeHtmlHelp fills the list and HelpProbe
// empties it before a test.
std::vector<std::string> g_helpPages;

// Takes the place of the HTML Help function and keeps the page's name without its folder:
// "x/dimage.htm" becomes "dimage.htm". With no slash rfind gives npos, npos + 1 wraps to 0, and
// the whole string is kept.
HWND WINAPI ProbeHtmlHelp(HWND, LPCSTR file, UINT, DWORD_PTR)
{
    // A std::string must not be built from a null pointer, so a null file is recorded as an empty
    // name.
    std::string f = file ? file : "";
    g_helpPages.push_back(f.substr(f.rfind('/') + 1));
    // Not a real window, but not null either, so a caller that tests the result sees a help
    // window.
    return (HWND)(UINT_PTR)0x4321;
}

// As a doctest fixture this is the base of the test's class: the probe is in place before the body
// runs and is taken out afterwards, also when a REQUIRE ends the test early.
struct HelpProbe {
    HelpProbe()
    {
        g_helpPages.clear();
        SetHtmlHelpFunction(ProbeHtmlHelp);
    }
    ~HelpProbe() { SetHtmlHelpFunction(NULL); }
};

} // namespace

// Two views of the same pages: first created one by one through their runtime classes, then as
// they stand in the editor's two sheets.
TEST_CASE("the pages are made by class, with their templates' tabs and help ids")
{
    struct Case {
        CRuntimeClass* cls;
        UINT id;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CDlgItem), IDD_ITEM_GENERAL},       {RUNTIME_CLASS(CDlgMenuStyle), IDD_MENU_STYLE},
        {RUNTIME_CLASS(CDlgItemNormal), IDD_ITEM_NORMAL},  {RUNTIME_CLASS(CDlgItemMouseOver), IDD_ITEM_MOUSEOVER},
        {RUNTIME_CLASS(CDlgItemClick), IDD_ITEM_CLICK},    {RUNTIME_CLASS(CDlgAppletParam), IDD_APPLET_PARAM},
    };
    for (const Case& c : cases) {
        CAPTURE(c.id);
        // CreateObject gives null for a class that MFC cannot create dynamically, hence the
        // REQUIRE before the pointer is used.
        CObject* p = c.cls->CreateObject();
        REQUIRE(p != nullptr);
        CHECK(p->IsKindOf(RUNTIME_CLASS(CPlinketPropertyPage)));
        // MFC keeps the template id given to a page's constructor as its help id, so this shows
        // which template the default constructor chose.
        CHECK(static_cast<CPropertyPage*>(p)->m_nIDHelp == c.id);
        delete p;
    }
    // The editor's own sheets: their tabs in order, the first in front.
    PageEditor e;
    // Reads the captions from the tab control itself rather than from the page objects, and checks
    // on the way that the first tab is in front.
    auto tabsOf = [](CPropertySheet* sheet) {
        HWND tab = (HWND)SendMessageA(sheet->GetSafeHwnd(), PSM_GETTABCONTROL, 0, 0);
        std::vector<CString> tabs;
        for (int i = 0; i < TabCtrl_GetItemCount(tab); ++i) {
            char buf[64] = {};
            TCITEMA ti = {};
            ti.mask = TCIF_TEXT;
            ti.pszText = buf;
            ti.cchTextMax = sizeof buf;
            // The A message is sent by name, because the structure and its buffer are char. The
            // TabCtrl_GetItem macro would follow the build's character set instead.
            SendMessageA(tab, TCM_GETITEMA, (WPARAM)i, (LPARAM)&ti);
            tabs.push_back(buf);
        }
        CHECK(TabCtrl_GetCurSel(tab) == 0);
        return tabs;
    };
    CHECK(tabsOf(e.applet) == std::vector<CString>{"Applet Parameters"});
    CHECK(e.applet->GetActivePage() == &e.applet->m_pageApplet);
    e.SelectItem(e.sample.home);
    CHECK(tabsOf(e.item) == std::vector<CString>{"General", "Style", "Normal", "Mouse Over", "Clicked"});
    CHECK(e.item->GetActivePage() == &e.item->m_pageGeneral);
    // Compared by address below. Captions alone would not show that a tab holds the wrong page
    // object.
    const CPropertyPage* pages[] = {&e.item->m_pageGeneral, &e.item->m_pageStyle, &e.item->m_pageNormal,
                                    &e.item->m_pageMouseOver, &e.item->m_pageClick};
    for (int i = 0; i < 5; ++i) CHECK(e.item->GetPage(i) == pages[i]);
}

// Three handlers wait in a queue for three dialogs, so the clicks further down must open Image,
// Audio and Font in just this order.
TEST_CASE_FIXTURE(HelpProbe, "the Help buttons of the Image and Audio dialogs and F1 in the Font dialog")
{
    PageEditor e;
    e.SelectItem(e.sample.home);
    Answers a;
    auto help = [](HWND h) {
        // Sent rather than posted: the help call has been made by the time Cancel is posted, so
        // the pages are recorded in the order of the dialogs.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DIALOG_HELP, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_DIALOG_HELP));
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    };
    // The Font dialog is asked through WM_HELP, the message Windows sends for F1, with the size
    // field named as the control that had the focus.
    a.Then(help).Then(help).Then([](HWND h) {
        HELPINFO hi = {};
        hi.cbSize = sizeof hi;
        hi.iContextType = HELPINFO_WINDOW;
        hi.hItemHandle = GetDlgItem(h, IDC_FONT_SIZE);
        hi.iCtrlId = IDC_FONT_SIZE;
        SendMessageA(h, WM_HELP, 0, (LPARAM)&hi);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    Click(Ctl(e.item->m_general, IDC_ITEM_IMAGE));
    Click(Ctl(e.item->m_general, IDC_ITEM_AUDIO));
    // The Font button is on another page, which has to come to the front first. REQUIRE stops here
    // if it does not.
    REQUIRE(e.Tab(e.item->m_normal));
    Click(Ctl(e.item->m_normal, IDC_STATE_FONT));
    CHECK(a.captions == std::vector<CString>{"Image", "Audio", "Font"});
    CHECK(g_helpPages == std::vector<std::string>{"dimage.htm", "daudio.htm", "dfont.htm"});
}

// doctest runs the body anew for each SUBCASE, so each starts with a fresh editor and sample and
// with Home loaded in the page.
TEST_CASE("the General page edits the current item and its tree node")
{
    PageEditor e;
    CDlgItem& page = e.item->m_general;
    Sample& s = e.sample;
    // The item is filled before SelectItem, since selecting is what loads the page's controls.
    s.home->m_strDescription = "Start";
    s.home->m_strLinkURL = "index.htm";
    s.home->m_strTargetFrame = "_self";
    e.SelectItem(s.home);
    e.ClearModified();
    CHECK(TextOf(Ctl(page, IDC_ITEM_LABEL)) == "Home");
    CHECK(TextOf(Ctl(page, IDC_ITEM_DESCRIPTION)) == "Start");
    CHECK(TextOf(Ctl(page, IDC_ITEM_LINK)) == "index.htm");
    CHECK(TextOf(Ctl(page, IDC_ITEM_TARGET)) == "_self");
    CHECK(e.Modified() == 0); // loading is no edit

    SUBCASE("a label with a line break reaches the item when the field is left")
    {
        // The text is typed with a lone \r, as the Enter key gives it, while the item must end up
        // with the pair \r\n.
        Type(Ctl(page, IDC_ITEM_LABEL), "Our\rHome");
        CHECK(e.Modified() == 0);
        CHECK(s.home->m_strLabel == "Home");
        // Leaving the field both stores the label and raises Modified. The description in the next
        // subcase differs: leaving it raises Modified, but the item waits for the node to change.
        TabAway(page);
        CHECK(s.home->m_strLabel == "Our\r\nHome");
        CHECK(e.Modified() == 1);
        // The tree is the owner's editor's (there is none here).
        CHECK(e.NodeText(s.home) == "Home");
    }
    SUBCASE("typed fields and a chosen row are stored when the node is left")
    {
        // Modified is cleared between the three edits, so that description, link and target must
        // each raise it by themselves.
        Type(Ctl(page, IDC_ITEM_DESCRIPTION), "Front page");
        TabAway(page);
        CHECK(e.Modified() == 1);
        e.ClearModified();
        Type(Ctl(page, IDC_ITEM_LINK), "home.htm");
        TabAway(page);
        CHECK(e.Modified() == 1);
        e.ClearModified();
        // Row 3 is "_blank", the last of the four rows, as the check of the stored target below
        // shows.
        Pick(Ctl(page, IDC_ITEM_TARGET), 3);
        CHECK(e.Modified() == 1); // a row chosen counts at once
        CHECK(s.home->m_strDescription == "Start");
        // Selecting another node stores the page in the item being left and then loads the new
        // one. With the steps the other way round, Contact would receive Home's texts.
        e.SelectItem(s.contact);
        CHECK(s.home->m_strDescription == "Front page");
        CHECK(s.home->m_strLinkURL == "home.htm");
        CHECK(s.home->m_strTargetFrame == "_blank");
        // The page now shows the other item.
        CHECK(TextOf(Ctl(page, IDC_ITEM_LABEL)) == "Contact");
        CHECK(TextOf(Ctl(page, IDC_ITEM_TARGET)) == "");
    }
    SUBCASE("without a current item the page loads empty and stores nothing")
    {
        // The page looks to its owner for the current item. Both pointers are cleared by hand, so
        // no node change happens and the page has to be loaded with a direct call.
        e.owner->m_pCurrentItem = nullptr;
        e.owner->m_pCurrentMenu = nullptr;
        page.LoadSettings();
        CHECK(TextOf(Ctl(page, IDC_ITEM_LABEL)) == "");
        // Both ways to the item are tried without one: leaving the label field, and an outright
        // SaveSettings. Home, which was current before, must not receive the text.
        Type(Ctl(page, IDC_ITEM_LABEL), "Nobody");
        TabAway(page);
        page.SaveSettings();
        CHECK(s.home->m_strLabel == "Home");
    }
}

// Guards against a control handing back a text that differs from the one loaded, for instance a
// shortened one, which would look like an edit when the field is left.
TEST_CASE("loading long texts, and leaving the fields afterwards, reports nothing")
{
    PageEditor e;
    CDlgItem& page = e.item->m_general;
    // This CString constructor repeats a character: 300 times x. The link and the label are one
    // character longer and end differently.
    CString longText('x', 300);
    e.sample.home->m_strDescription = longText;
    e.sample.home->m_strLinkURL = longText + "y";
    e.sample.home->m_strLabel = longText + "z";
    e.SelectItem(e.sample.home);
    e.SelectItem(e.sample.home); // the editor re-activates the page in front
    e.ClearModified();
    // Focus enters and leaves each field without a key being pressed, so nothing here may raise
    // Modified.
    for (int id : {IDC_ITEM_LABEL, IDC_ITEM_DESCRIPTION, IDC_ITEM_LINK, IDC_ITEM_TARGET}) {
        SetFocus(Ctl(page, id));
        TabAway(page);
    }
    CHECK(e.Modified() == 0);
    // All 300 characters come back, so the field has no lower limit that would cut the text.
    CHECK(TextOf(Ctl(page, IDC_ITEM_DESCRIPTION)) == longText);
}

// Each case goes round once: the stored text is loaded, the text shown is compared, and selecting
// another node writes back what the box holds.
TEST_CASE("the target frame combo box: rows matched by their beginning, other text kept")
{
    // A stored "_b" picks the row "_blank" and is saved in that longer form. The empty text needs
    // its own case: it is the beginning of any string, yet it must pick no row.
    struct Case {
        const char* stored;
        const char* shown;
        const char* saved;
    };
    const Case cases[] = {
        {"_TOP", "_top", "_top"},         // a row, written in capitals
        {"_b", "_blank", "_blank"},       // the beginning of a row
        {"mainframe", "mainframe", "mainframe"},
        {"", "", ""},
    };
    PageEditor e;
    CDlgItem& page = e.item->m_general;
    for (const Case& c : cases) {
        CAPTURE(c.stored);
        e.sample.home->m_strTargetFrame = c.stored;
        e.SelectItem(e.sample.home);
        CHECK(TextOf(Ctl(page, IDC_ITEM_TARGET)) == c.shown);
        e.SelectItem(e.sample.contact);
        CHECK(e.sample.home->m_strTargetFrame == c.saved);
    }
    // Two of the cases rewrote the stored text ("_TOP" to "_top", "_b" to "_blank"), but no user
    // changed anything, so Modified stays clear.
    CHECK(e.Modified() == 0);
}

// The sample as used here: Home, Products and a hidden item share one top-level menu, Tools and
// Parts are in the sub-menu of Products, and Contact is in another top-level menu.
TEST_CASE("the Image and Audio dialogs apply to the item, its level or the whole menu")
{
    PageEditor e;
    Sample& s = e.sample;
    CDlgItem& page = e.item->m_general;
    // Vectors of empty strings, as long as the results of Images and Sounds, for items that no
    // dialog may have touched.
    const std::vector<CString> none(6), noSound(4);
    const std::vector<CString> typed = {"n.gif", "", "o.gif", "", "c.gif", ""};
    const std::vector<CString> typedSound = {"o.au", "", "c.au", ""};
    // Tools starts with an image and a web path, so a test can tell apart what was kept, replaced
    // or emptied.
    s.tools->m_strNormalImage = "old.gif";
    s.tools->m_strNormalImageWebPath = "img/";

    SUBCASE("Image, only this item: the dialog shows the item's images")
    {
        e.SelectItem(s.tools);
        e.ClearModified();
        CString shownNormal;
        int shownScope = -1;
        Answers a;
        // The controls are read before FillImages overwrites them. Capturing locals by reference
        // holds, because the modal dialog runs inside the Click below, while they are alive.
        a.Then([&](HWND h) {
            shownNormal = TextOf(GetDlgItem(h, IDC_IMAGE_NORMAL));
            shownScope = IsChecked(GetDlgItem(h, IDC_APPLY_ITEM)) ? 0 : -1;
            Screenshot(h, "image_dialog");
            FillImages(IDC_APPLY_ITEM)(h);
        });
        Click(Ctl(page, IDC_ITEM_IMAGE));
        CHECK(a.captions == std::vector<CString>{"Image"});
        CHECK(shownNormal == "old.gif");
        CHECK(shownScope == 0);
        // Typing a path keeps the web path it had.
        CHECK(Images(s.tools) == std::vector<CString>{"n.gif", "img/", "o.gif", "", "c.gif", ""});
        // Parts is the neighbour of Tools in the same menu, so it would be the first to show a
        // scope taken too wide.
        CHECK(Images(s.parts) == none);
        CHECK(e.Modified() == 1);
    }
    SUBCASE("Image, the same level: every item of the holding menu, hidden ones too, not their sub-menus")
    {
        e.SelectItem(s.home);
        Answers a;
        a.Then(FillImages(IDC_APPLY_LEVEL));
        Click(Ctl(page, IDC_ITEM_IMAGE));
        for (CKestrovaItem* it : {s.home, s.products, s.hidden}) CHECK(Images(it) == typed);
        for (CKestrovaItem* it : {s.parts, s.contact}) CHECK(Images(it) == none);
        // Tools cannot be compared with the empty set, as it had an image from the start. Its old
        // name still standing shows that the level stopped above the sub-menu.
        CHECK(s.tools->m_strNormalImage == "old.gif");
    }
    SUBCASE("Image, all items: every item at every depth")
    {
        // Starting from Contact, the images must cross to the other top-level menu and go down
        // into the sub-menu. The web path "img/" of Tools is replaced by the empty one, since
        // Contact had none to show.
        e.SelectItem(s.contact);
        Answers a;
        a.Then(FillImages(IDC_APPLY_ALL));
        Click(Ctl(page, IDC_ITEM_IMAGE));
        for (CKestrovaItem* it : {s.home, s.products, s.tools, s.parts, s.hidden, s.contact})
            CHECK(Images(it) == typed);
    }
    SUBCASE("Audio, the same level of a sub-menu item")
    {
        // The level is the sub-menu itself, so Products, the item that opens it, gets no sound.
        e.SelectItem(s.parts);
        Answers a;
        a.Then(FillSounds(IDC_APPLY_LEVEL));
        Click(Ctl(page, IDC_ITEM_AUDIO));
        CHECK(a.captions == std::vector<CString>{"Audio"});
        for (CKestrovaItem* it : {s.tools, s.parts}) CHECK(Sounds(it) == typedSound);
        for (CKestrovaItem* it : {s.home, s.products, s.contact}) CHECK(Sounds(it) == noSound);
    }
    SUBCASE("Audio, all items: only the items directly in top-level menus")
    {
        // Unlike All items in the Image dialog, this scope does not go down into sub-menus. Code
        // shared by the two dialogs has to keep that difference.
        e.SelectItem(s.home);
        Answers a;
        a.Then([](HWND h) {
            Screenshot(h, "audio_dialog");
            FillSounds(IDC_APPLY_ALL)(h);
        });
        Click(Ctl(page, IDC_ITEM_AUDIO));
        for (CKestrovaItem* it : {s.home, s.products, s.hidden, s.contact}) CHECK(Sounds(it) == typedSound);
        for (CKestrovaItem* it : {s.tools, s.parts}) CHECK(Sounds(it) == noSound);
    }
    SUBCASE("Cancel changes nothing, but the click was an edit")
    {
        // Modified is raised by the click on the Image button, not by a change of the item, so
        // here it is set although the item is as before.
        e.SelectItem(s.tools);
        e.ClearModified();
        Answers a;
        a.Then([](HWND h) {
            Type(GetDlgItem(h, IDC_IMAGE_NORMAL), "n.gif");
            CTestModalAnswer::PostCommand(h, IDCANCEL);
        });
        Click(Ctl(page, IDC_ITEM_IMAGE));
        CHECK(s.tools->m_strNormalImage == "old.gif");
        CHECK(e.Modified() == 1);
    }
    SUBCASE("without a current item the dialog opens empty and only All items applies")
    {
        // The page is loaded with Tools first and the owner loses its item afterwards, so an old
        // image showing up in the dialog would come from a stale item.
        e.SelectItem(s.tools);
        e.owner->m_pCurrentItem = nullptr;
        e.owner->m_pCurrentMenu = nullptr;
        // Starts as a text the dialog would not show, so the empty result below proves that the
        // handler ran and read the field.
        int checked = 0;
        CString shown = "?";
        Answers a;
        a.Then([&](HWND h) {
             shown = TextOf(GetDlgItem(h, IDC_IMAGE_NORMAL));
             for (int id : {IDC_APPLY_ITEM, IDC_APPLY_LEVEL, IDC_APPLY_ALL}) checked += IsChecked(GetDlgItem(h, id));
             FillImages(IDC_APPLY_ITEM)(h);
         }).Then(FillImages(IDC_APPLY_LEVEL)).Then(FillImages(IDC_APPLY_ALL));
        // The first two clicks answer with this item and the same level, which both need a current
        // item and so change nothing. The third answers with All items, which needs none.
        Click(Ctl(page, IDC_ITEM_IMAGE));
        Click(Ctl(page, IDC_ITEM_IMAGE));
        CHECK(shown == "");
        CHECK(checked == 0);
        // Must be checked before the third click, which overwrites both items.
        CHECK(s.tools->m_strNormalImage == "old.gif");
        CHECK(Images(s.home) == none);
        Click(Ctl(page, IDC_ITEM_IMAGE));
        CHECK(Images(s.home) == typed);
        CHECK(Images(s.tools) == typed);
    }
}

// The loop runs again before each SUBCASE, which then starts with Tools selected and with the
// strings the last case left behind.
TEST_CASE("browsing in the Image dialog: the chosen file and its web path")
{
    struct Case {
        const char* typed; // nullptr: the field left as it opened
        const char* expected;
    };
    const Case cases[] = {
        {"images\\menu", "images/menu/"},  // backslashes turned, one closing slash
        {"images/", "images/"},            // already closed
        {"a\\b\\", "a/b/"},
        {"", ""},                          // empty stays empty
        {nullptr, "img/"},                 // the item's web path, as shown
    };
    PageEditor e;
    Sample& s = e.sample;
    CDlgItem& page = e.item->m_general;
    CString file = TempFile("kes_over.gif");
    for (const Case& c : cases) {
        CAPTURE(c.expected);
        // Set anew for each case, since the OK of the case before has replaced both strings.
        s.tools->m_strMouseOverImage = "old.gif";
        s.tools->m_strMouseOverImageWebPath = "img";
        e.SelectItem(s.tools);
        FileDialogSeen seen;
        CString shownAfter;
        Answers a;
        // Two dialogs are nested. SendMessage returns only after the file dialog, answered by the
        // second handler, has closed, so the row read next already shows the chosen file.
        a.Then([&](HWND h) {
             // The browse button runs the file dialog inside this one.
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_IMAGE_BROWSE_MOUSEOVER, BN_CLICKED),
                          (LPARAM)GetDlgItem(h, IDC_IMAGE_BROWSE_MOUSEOVER));
             shownAfter = TextOf(GetDlgItem(h, IDC_IMAGE_MOUSEOVER));
             CTestModalAnswer::PostCommand(h, IDOK);
         }).Then(ChooseFile(file, c.typed, &seen));
        Click(Ctl(page, IDC_ITEM_IMAGE));
        CHECK(a.captions.size() == 2);
        CHECK(seen.hadWebPathField);
        // The field opens with "img" just as stored. The closing slash comes with the result, also
        // when nobody touched the field, as the last case shows.
        CHECK(seen.webPath == "img");
        CHECK(shownAfter.CompareNoCase(file) == 0);
        CHECK(s.tools->m_strMouseOverImage.CompareNoCase(file) == 0);
        CHECK(s.tools->m_strMouseOverImageWebPath == c.expected);
        CHECK(s.tools->m_strNormalImage == "");
    }
    SUBCASE("Cancel in the Image dialog after browsing: the item untouched, the click reported")
    {
        e.ClearModified();
        // Written straight to the item without selecting it again: the dialog takes its rows from
        // the item when it opens.
        s.tools->m_strMouseOverImage = "old.gif";
        s.tools->m_strMouseOverImageWebPath = "img";
        Answers a;
        a.Then([&](HWND h) {
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_IMAGE_BROWSE_MOUSEOVER, BN_CLICKED),
                          (LPARAM)GetDlgItem(h, IDC_IMAGE_BROWSE_MOUSEOVER));
             CTestModalAnswer::PostCommand(h, IDCANCEL);
         }).Then(ChooseFile(file, "other"));
        Click(Ctl(page, IDC_ITEM_IMAGE));
        CHECK(a.captions.size() == 2);
        // The file and "other" were accepted in the file dialog, but they belong to the Image
        // dialog until its OK. Cancel there drops both.
        CHECK(s.tools->m_strMouseOverImage == "old.gif");
        CHECK(s.tools->m_strMouseOverImageWebPath == "img");
        CHECK(e.Modified() == 1);
    }
    SUBCASE("Cancel in the file dialog, then OK: the row keeps its file and web path")
    {
        Answers a;
        a.Then([&](HWND h) {
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_IMAGE_BROWSE_CLICK, BN_CLICKED),
                          (LPARAM)GetDlgItem(h, IDC_IMAGE_BROWSE_CLICK));
             CTestModalAnswer::PostCommand(h, IDOK);
         }).Then(Cancel());
        // Still in time, though the handlers are already queued: they run during the click that
        // follows.
        s.tools->m_strClickImage = "c.gif";
        s.tools->m_strClickImageWebPath = "x/";
        Click(Ctl(page, IDC_ITEM_IMAGE));
        // OK writes the row back as it opened. The web path is neither emptied nor given a second
        // slash.
        CHECK(s.tools->m_strClickImage == "c.gif");
        CHECK(s.tools->m_strClickImageWebPath == "x/");
    }
}

TEST_CASE("each of the five browse buttons sets its own row's file and web path, through to OK")
{
    // A pointer to a member lets the table name a field once and the loop reach it in any item
    // with ->*.
    typedef CString CKestrovaItem::*Field;
    const struct Case {
        const char* name;
        int opener, browse, edit;
        Field path, webPath;
        const char* filter; // the file dialog's one filter, as its list shows it
        const char* file;
    } cases[] = {
        {"Image, normal", IDC_ITEM_IMAGE, IDC_IMAGE_BROWSE_NORMAL, IDC_IMAGE_NORMAL, &CKestrovaItem::m_strNormalImage,
         &CKestrovaItem::m_strNormalImageWebPath, "Image Files(*.GIF,*.JPG.*.JPEG) ", "kes_normal.gif"},
        {"Image, mouse over", IDC_ITEM_IMAGE, IDC_IMAGE_BROWSE_MOUSEOVER, IDC_IMAGE_MOUSEOVER,
         &CKestrovaItem::m_strMouseOverImage, &CKestrovaItem::m_strMouseOverImageWebPath,
         "Image Files(*.GIF,*.JPG.*.JPEG) ", "kes_over.gif"},
        {"Image, click", IDC_ITEM_IMAGE, IDC_IMAGE_BROWSE_CLICK, IDC_IMAGE_CLICK, &CKestrovaItem::m_strClickImage,
         &CKestrovaItem::m_strClickImageWebPath, "Image Files(*.GIF,*.JPG.*.JPEG) ", "kes_click.jpg"},
        {"Audio, mouse over", IDC_ITEM_AUDIO, IDC_AUDIO_BROWSE_MOUSEOVER, IDC_AUDIO_MOUSEOVER,
         &CKestrovaItem::m_strMouseOverAudio, &CKestrovaItem::m_strMouseOverAudioWebPath, "Audio Files(*.au) ",
         "kes_over.au"},
        {"Audio, click", IDC_ITEM_AUDIO, IDC_AUDIO_BROWSE_CLICK, IDC_AUDIO_CLICK, &CKestrovaItem::m_strClickAudio,
         &CKestrovaItem::m_strClickAudioWebPath, "Audio Files(*.au) ", "kes_click.au"},
    };
    // Every file string of an item, each with a value of its own.
    const Field all[] = {
        &CKestrovaItem::m_strNormalImage,    &CKestrovaItem::m_strNormalImageWebPath,
        &CKestrovaItem::m_strMouseOverImage, &CKestrovaItem::m_strMouseOverImageWebPath,
        &CKestrovaItem::m_strClickImage,     &CKestrovaItem::m_strClickImageWebPath,
        &CKestrovaItem::m_strMouseOverAudio, &CKestrovaItem::m_strMouseOverAudioWebPath,
        &CKestrovaItem::m_strClickAudio,     &CKestrovaItem::m_strClickAudioWebPath,
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // A new editor for each button, so no file or web path is carried over from the case
        // before.
        PageEditor e;
        Sample& s = e.sample;
        // Even places hold paths and odd ones web paths, as in the list above: 0 gives "old0.x"
        // and 1 gives "web1". Ten different values make a mix-up of two fields visible.
        for (int i = 0; i < 10; ++i) {
            CString v;
            v.Format(i % 2 ? "web%d" : "old%d.x", i);
            s.tools->*all[i] = v;
        }
        const CString oldPath = s.tools->*c.path, oldWeb = s.tools->*c.webPath;
        std::vector<CString> before;
        for (Field f : all) before.push_back(s.tools->*f);
        e.SelectItem(s.tools);
        e.ClearModified();
        CString file = TempFile(c.file);
        FileDialogSeen seen;
        CString filterShown, rowAfter;
        Answers a;
        a.Then([&](HWND h) {
             Click(GetDlgItem(h, c.browse));
             rowAfter = TextOf(GetDlgItem(h, c.edit));
             CTestModalAnswer::PostCommand(h, IDOK);
         }).Then([&](HWND h) {
             // cmb1 is the file type list of the common file dialog, and entry 0 is its first
             // filter.
             char buf[128] = {};
             SendMessageA(GetDlgItem(h, cmb1), CB_GETLBTEXT, 0, (LPARAM)buf);
             filterShown = buf;
             // ChooseFile returns a handler, which is called at once with this window, so the
             // filter could be read before the dialog is answered.
             ChooseFile(file, "pub\\files", &seen)(h);
         });
        Click(Ctl(e.item->m_general, c.opener));
        CHECK(a.captions.size() == 2);
        CHECK(seen.hadWebPathField);
        // The dialog must open with the path and web path of its own row. The values differ per
        // field, so a neighbour's would not match.
        CHECK(seen.fileName == oldPath);
        CHECK(seen.webPath == oldWeb);
        CHECK(filterShown == c.filter);
        CHECK(rowAfter.CompareNoCase(file) == 0);
        CHECK((s.tools->*c.path).CompareNoCase(file) == 0);
        CHECK(s.tools->*c.webPath == "pub/files/");
        // The other eight strings pass through the dialog's OK too, or are not shown in it at all,
        // and must come out unchanged.
        for (int i = 0; i < 10; ++i)
            if (all[i] != c.path && all[i] != c.webPath) CHECK(s.tools->*all[i] == before[i]);
        // Only this item: the others of its menu keep nothing of it.
        CHECK((s.parts->*c.path).IsEmpty());
        CHECK(e.Modified() == 1);
    }
}

TEST_CASE("the web path's slash rules")
{
    // The single backslash shows the order of the rules: it is turned into "/" first and then
    // counts as the closing slash, so no second one follows. The empty field gets none, as "/"
    // alone would mean the root.
    const struct {
        const char* field;
        const char* expected;
    } cases[] = {
        {"", ""}, {"a", "a/"}, {"a/", "a/"}, {"a\\b", "a/b/"}, {"\\", "/"}, {"http://host/dir", "http://host/dir/"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.field);
        // The dialog is not opened. The field's text goes in through the constructor and
        // GetWebPath applies the rules to it.
        CWebPathFileDialog dlg(nullptr, "", c.field, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "All|*.*||", nullptr);
        // This call has to come before the check of the member, because it writes the finished
        // path back into it.
        CHECK(dlg.GetWebPath() == c.expected);
        // The result is a copy of the field, which now holds it too.
        CHECK(dlg.m_strWebPath == c.expected);
    }
}

TEST_CASE("the General page is seen")
{
    PageEditor e;
    e.sample.home->m_strDescription = "Start page";
    e.sample.home->m_strLinkURL = "index.htm";
    e.sample.home->m_strTargetFrame = "_top";
    e.SelectItem(e.sample.home);
    Screenshot(e.dialog.GetSafeHwnd(), "general_page");
    CHECK(IsWindowVisible(e.item->m_general.GetSafeHwnd()));
    // The target box has four rows, so the row 3 picked in an earlier test is the last one.
    CHECK(SendMessageA(Ctl(e.item->m_general, IDC_ITEM_TARGET), CB_GETCOUNT, 0, 0) == 4);
}
