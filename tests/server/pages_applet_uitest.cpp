// The applet sheet's Applet Parameters page driven through its controls:
// loading, storing when the root is left, the range checks, the browse
// buttons with their web paths, the colour, and Auto-calculate Size.
#include "PageTestSupport.h"
#include "DataExchange.h"
#include "../../resources/ServerPagesIds.h"

using namespace pagetest;

namespace {

// Plain decimal digits without grouping, so the result compares directly with what TextOf reads
// from a number field.
CString Num(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// The two references are aliases into the editor `e`, so a test that writes `doc` changes the very
// document the page loads from and stores to. Members are initialised in the order they are
// declared, so `e` must stay above `page` and `doc`.
struct AppletFixture {
    PageEditor e;
    CDlgAppletParam& page;
    CAppletParameters& doc;
    AppletFixture() : page(e.applet->m_applet), doc(e.owner->m_document) {}
    HWND C(int nID) { return Ctl(page, nID); }
    // Leaving the root stores the page.
    void Store() { e.SelectItem(e.sample.home); }
};

} // namespace

// doctest builds a new fixture and runs the body again for each subcase, so everything above the
// first SUBCASE runs twice, and both subcases start from the values it has stored.
TEST_CASE_FIXTURE(AppletFixture, "the page shows the document and stores it when the root is left")
{
    doc.m_strAppletWebPath = "applets/";
    doc.m_nWidth = 300;
    doc.m_nHeight = 120;
    doc.m_strLoadingMessage = "Loading...";
    doc.m_bProgressBar = TRUE;
    doc.m_crBackColor = RGB(9, 8, 7);
    doc.m_strBackAudio = "bg.au";
    doc.m_strBackImage = "bg.gif";
    doc.m_nImagePosMode = 1;
    doc.m_nImageX = 3;
    doc.m_nImageY = 4;
    // The document is filled before the root is selected, since it is the selection that loads the
    // page.
    e.SelectRoot();
    CHECK(TextOf(C(IDC_APPLET_WEBPATH)) == "applets/");
    CHECK(TextOf(C(IDC_APPLET_WIDTH)) == "300");
    CHECK(TextOf(C(IDC_APPLET_HEIGHT)) == "120");
    CHECK(TextOf(C(IDC_APPLET_MESSAGE)) == "Loading...");
    CHECK(IsChecked(C(IDC_APPLET_PROGRESS)));
    CHECK(page.m_btnColor.m_color == RGB(9, 8, 7));
    CHECK(IsChecked(C(IDC_APPLET_TILED)));
    // Tiled: no position.
    CHECK_FALSE(IsWindowEnabled(C(IDC_APPLET_X)));
    CHECK_FALSE(IsWindowEnabled(C(IDC_APPLET_Y)));
    // Filling the controls from the document must not count as an edit.
    CHECK(e.Modified() == 0);
    Screenshot(e.dialog.GetSafeHwnd(), "applet_page");

    Click(C(IDC_APPLET_SPECIFY_POS));
    CHECK(e.Modified() == 1);
    CHECK(IsWindowEnabled(C(IDC_APPLET_X)));
    CHECK(IsWindowEnabled(C(IDC_APPLET_Y)));
    Type(C(IDC_APPLET_X), "25");
    Type(C(IDC_APPLET_Y), "30");
    Type(C(IDC_APPLET_WEBPATH), "java/");
    Type(C(IDC_APPLET_MESSAGE), "Please wait");
    Type(C(IDC_APPLET_WIDTH), "4998");
    // Key names no control, so the presses must follow straight after the Type into the field they
    // are meant for. In steps of one, 4998 reaches 5000 on the second press, and the other three
    // must leave it there.
    for (int i = 0; i < 5; ++i) Key(VK_UP); // the arrows stop at 5000
    CHECK(TextOf(C(IDC_APPLET_WIDTH)) == "5000");
    Type(C(IDC_APPLET_HEIGHT), "2");
    for (int i = 0; i < 5; ++i) Key(VK_DOWN); // and at 0
    CHECK(TextOf(C(IDC_APPLET_HEIGHT)) == "0");
    Type(C(IDC_APPLET_AUDIO), "-x"); // any text: a path
    Click(C(IDC_APPLET_PROGRESS));
    {
        Answers a;
        // The answer is queued before the click because the colour dialog is modal: Click returns
        // only after it has closed.
        a.Then(PickColor(90, 80, 70));
        Click(C(IDC_APPLET_COLOR));
    }
    CHECK(doc.m_crBackColor == RGB(9, 8, 7)); // the page holds it until stored
    Store();
    CHECK(doc.m_nImagePosMode == 0);
    CHECK(doc.m_nImageX == 25);
    CHECK(doc.m_nImageY == 30);
    CHECK(doc.m_strAppletWebPath == "java/");
    CHECK(doc.m_strLoadingMessage == "Please wait");
    CHECK(doc.m_nWidth == 5000);
    CHECK(doc.m_nHeight == 0);
    CHECK(doc.m_strBackAudio == "-x");
    CHECK(doc.m_bProgressBar == FALSE);
    CHECK(doc.m_crBackColor == RGB(90, 80, 70));

    SUBCASE("choosing Tiled disables the position at once")
    {
        // Store has moved the selection to an item, so the root must be selected again. The page
        // then loads mode 0, stored above, and the click on Tiled is a real change.
        e.SelectRoot();
        Click(C(IDC_APPLET_TILED));
        CHECK_FALSE(IsWindowEnabled(C(IDC_APPLET_X)));
        CHECK_FALSE(IsWindowEnabled(C(IDC_APPLET_Y)));
        Store();
        CHECK(doc.m_nImagePosMode == 1);
    }
    SUBCASE("the number fields take digits only")
    {
        e.SelectRoot();
        for (int id : {IDC_APPLET_WIDTH, IDC_APPLET_HEIGHT, IDC_APPLET_X, IDC_APPLET_Y}) {
            // The minus sign and the letter are dropped as they are typed, which leaves 1 and 2.
            // The position fields can be typed into here because the steps above stored the mode
            // that enables them.
            Type(C(id), "-1a2");
            CHECK(TextOf(C(id)) == "12");
        }
    }
}

TEST_CASE_FIXTURE(AppletFixture, "values the checks refuse")
{
    doc.m_nWidth = 300;
    doc.m_nHeight = 100;
    doc.m_nImageX = 5;
    doc.m_strLoadingMessage = "Loading";
    e.SelectRoot();
    // It has to exist before Store runs the checks, as they report through message boxes.
    CMessageBoxRecorder boxes;

    SUBCASE("a width out of range is told and still stored, as it parsed")
    {
        Type(C(IDC_APPLET_WIDTH), "6000");
        Type(C(IDC_APPLET_MESSAGE), "Wait");
        // Parsing and range check are separate steps: 6000 is already taken when the check refuses
        // it. The refusal ends the transfer, so "Wait" never reaches the document.
        Store();
        CHECK(boxes.GetCount() == 1);
        CHECK(boxes.GetLastText() == "Please enter an integer between 0 and 5000.");
        CHECK(doc.m_nWidth == 6000);
        // The fields after it keep their values.
        CHECK(doc.m_strLoadingMessage == "Loading");
    }
    SUBCASE("a field that does not parse keeps the value it had")
    {
        Type(C(IDC_APPLET_X), "");
        // The field must really end up empty: a 5 left in it would parse, and no message would
        // appear.
        SendMessageA(C(IDC_APPLET_X), WM_CHAR, VK_BACK, 1);
        Type(C(IDC_APPLET_HEIGHT), "77");
        Store();
        CHECK(boxes.GetLastText() == "Please enter an integer.");
        CHECK(doc.m_nHeight == 77);
        CHECK(doc.m_nImageX == 5);
    }
}

TEST_CASE_FIXTURE(AppletFixture, "Auto-calculate Size")
{
    // `build` fills an emptied document. The expected size is the extent of the enabled menus that
    // have items, plus 4 each way, so with nothing to measure it is 4 by 4.
    struct Case {
        const char* name;
        std::function<void(CAppletParameters&)> build;
        int width, height;
    };
    const Case cases[] = {
        {"no menus", [](CAppletParameters&) {}, 4, 4},
        {"menus without items", [](CAppletParameters& d) { AddTopMenu(d, "A"); AddTopMenu(d, "B"); }, 4, 4},
        {"one box from (40, 15) to (120, 35), not counted from the origin",
         [](CAppletParameters& d) {
             // 120 - 40 = 80 and 35 - 15 = 20, plus 4 each, give 84 by 24. Measured from the
             // origin it would be 124 by 39.
             CKestrovaBody* m = AddTopMenu(d, "A");
             m->m_nX = 40;
             m->m_nY = 15;
             m->m_nItemWidth = 80;
             m->m_nItemHeight = 20;
             AddItem(m, "one");
         },
         84, 24},
        {"a disabled menu and what lies under it are left out",
         [](CAppletParameters& d) {
             CKestrovaBody* m = AddTopMenu(d, "A");
             m->m_nX = 40;
             m->m_nY = 15;
             AddItem(m, "one");
             // If this menu counted, its left edge at 500 would make the width far larger than 84.
             CKestrovaBody* off = AddTopMenu(d, "B");
             off->m_bEnabled = FALSE;
             off->m_nX = 500;
             AddItem(AddItem(off, "two")->m_pSubMenu, "three");
         },
         84, 24},
        {"two menus side by side",
         [](CAppletParameters& d) {
             // The right edge is that of the second menu, 100 + 80 = 180, and the lowest edge that
             // of the first, 20 + 5 + 20 = 45, as the second ends at 10 + 20 = 30. Adding 4 gives
             // 184 by 49.
             CKestrovaBody* a = AddTopMenu(d, "A");
             a->m_nX = 0;
             a->m_nY = 0;
             AddItem(a, "one");
             AddItem(a, "two"); // 80 x 45 with the gap
             CKestrovaBody* b = AddTopMenu(d, "B");
             b->m_nX = 100;
             b->m_nY = 10;
             AddItem(b, "three");
         },
         184, 49},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // All cases share one fixture, so the menus of the case before must go first or they would
        // be measured too.
        doc.RemoveAllMenus();
        c.build(doc);
        doc.m_strLoadingMessage = "Loading";
        e.SelectRoot();
        Type(C(IDC_APPLET_MESSAGE), "Typed");
        // Typing the message may already have set the flag. Clearing it here means that the 1
        // checked below comes from the button.
        e.ClearModified();
        Click(C(IDC_APPLET_AUTO_SIZE));
        CHECK(e.Modified() == 1);
        // At once in the document, and shown.
        CHECK(doc.m_nWidth == c.width);
        CHECK(doc.m_nHeight == c.height);
        CHECK(TextOf(C(IDC_APPLET_WIDTH)) == Num(c.width));
        CHECK(TextOf(C(IDC_APPLET_HEIGHT)) == Num(c.height));
        // The typed message is kept.
        CHECK(TextOf(C(IDC_APPLET_MESSAGE)) == "Typed");
        // Only the size goes to the document at once. A store of the whole page would have put
        // "Typed" here.
        CHECK(doc.m_strLoadingMessage == "Loading");
    }
}

TEST_CASE_FIXTURE(AppletFixture, "the browse buttons set the file and the document's web path")
{
    // `typed` goes into the web path field of the file dialog and `expected` is what the document
    // must then hold: backslashes become slashes and a missing final slash is added, so "img\bg"
    // gives "img/bg/". An empty path stays empty and does not become "/".
    struct Case {
        int button;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {IDC_APPLET_BROWSE_IMAGE, "", ""},
        {IDC_APPLET_BROWSE_IMAGE, "img\\bg", "img/bg/"},
        {IDC_APPLET_BROWSE_AUDIO, "snd\\", "snd/"},
        {IDC_APPLET_BROWSE_AUDIO, "au/", "au/"},
    };
    CString image = TempFile("kes_bg.gif"), audio = TempFile("kes_bg.au");
    for (const Case& c : cases) {
        CAPTURE(c.typed);
        bool bImage = c.button == IDC_APPLET_BROWSE_IMAGE;
        // Set anew in each round, so that "old/" must show up in the dialog and the result must
        // come from this round, even where the expected path is empty.
        doc.m_strImageWebPath = "old/";
        doc.m_strAudioWebPath = "old/";
        e.SelectRoot();
        Type(C(IDC_APPLET_MESSAGE), "Typed first");
        FileDialogSeen seen;
        Answers a;
        // The handler runs inside Click below, while the locals it refers to are still alive.
        // `seen` is filled there too, so it can only be checked after the click.
        a.Then([&, c](HWND h) {
            if (c.button == IDC_APPLET_BROWSE_IMAGE && c.typed[0]) Screenshot(h, "webpath_file_dialog");
            ChooseFile(bImage ? image : audio, c.typed, &seen)(h);
        });
        Click(C(c.button));
        CHECK(seen.hadWebPathField);
        CHECK(seen.webPath == "old/");
        CString& web = bImage ? doc.m_strImageWebPath : doc.m_strAudioWebPath;
        // Checked before Store: the web path is in the document as soon as the dialog closes.
        CHECK(web == c.expected);
        CString shown = TextOf(C(bImage ? IDC_APPLET_IMAGE : IDC_APPLET_AUDIO));
        // Windows file names ignore case, so the dialog may return the path in other letter case.
        CHECK(shown.CompareNoCase(bImage ? image : audio) == 0);
        // The browse took the typed message into the page first.
        CHECK(TextOf(C(IDC_APPLET_MESSAGE)) == "Typed first");
        Store();
        CString& path = bImage ? doc.m_strBackImage : doc.m_strBackAudio;
        CHECK(path.CompareNoCase(bImage ? image : audio) == 0);
    }
    SUBCASE("Cancel changes nothing")
    {
        // This runs after the loop on the same fixture. The last Store left the root, so selecting
        // it again loads these values into the page.
        doc.m_strBackImage = "keep.gif";
        doc.m_strImageWebPath = "keep/";
        e.SelectRoot();
        Answers a;
        a.Then(Cancel());
        Click(C(IDC_APPLET_BROWSE_IMAGE));
        CHECK(TextOf(C(IDC_APPLET_IMAGE)) == "keep.gif");
        CHECK(doc.m_strImageWebPath == "keep/");
    }
}

TEST_CASE_FIXTURE(AppletFixture, "the size spins stay beside their edits, which keep their width")
{
    e.SelectRoot();
    struct Pair {
        int edit, spin;
        RECT editUnits; // left, top, right, bottom in dialog units
    } pairs[] = {
        {IDC_APPLET_WIDTH, IDC_APPLET_WIDTH_SPIN, {56, 33, 96, 47}},
        {IDC_APPLET_HEIGHT, IDC_APPLET_HEIGHT_SPIN, {146, 33, 186, 47}},
    };
    for (const Pair& p : pairs) {
        CAPTURE(p.spin);
        HWND edit = C(p.edit), spin = C(p.spin);
        // With UDS_ALIGNRIGHT the spin would place itself inside its buddy's right edge and make
        // the edit narrower.
        CHECK((GetWindowLongA(spin, GWL_STYLE) & UDS_ALIGNRIGHT) == 0);
        CHECK((HWND)SendMessageA(spin, UDM_GETBUDDY, 0, 0) == edit);
        RECT expected = p.editUnits;
        // Dialog units depend on the page's font, so they are converted to pixels through the page
        // itself. The result is in the page's client coordinates, which is why the window
        // rectangles are mapped from the screen below.
        MapDialogRect(page.GetSafeHwnd(), &expected);
        RECT got, spinRect;
        GetWindowRect(edit, &got);
        GetWindowRect(spin, &spinRect);
        MapWindowPoints(nullptr, page.GetSafeHwnd(), (POINT*)&got, 2);
        MapWindowPoints(nullptr, page.GetSafeHwnd(), (POINT*)&spinRect, 2);
        CHECK(got.left == expected.left);
        CHECK(got.right == expected.right);
        CHECK(spinRect.left >= got.right);
        // The arrows still set the number in the edit.
        SetWindowTextA(edit, "300");
        // The edit held 300, so 301 can only come from the spin. Being the buddy is not enough for
        // this: the spin also needs the style that makes it write its position into the edit.
        SendMessageA(spin, UDM_SETPOS32, 0, 301);
        CHECK(TextOf(edit) == "301");
    }
}
