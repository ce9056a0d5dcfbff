// The add-in in the stand-in host: loaded from its registration, its
// toolbar built from Plinket.ini, the form and its setting, and the
// buttons' states following the page.
#include <doctest/doctest.h>
#include "AddinTestSupport.h"
#include "ClassFactory.h"
#include "../framework/StaticClassFactory.h"

using namespace addintest;

namespace {

// Reads back the add-in's DisplayOnConnect setting as text. The tests compare it with "1" and "0",
// and with an empty string for a setting that was never stored.
CString SettingValue()
{
    return RegText("Software\\VB and VBA Program Settings\\Verdale Widgets\\Settings", "DisplayOnConnect", nullptr,
                   HKEY_CURRENT_USER);
}

// Puts the setting in place before a connection reads it, making the key when it isn't there yet.
// The stored size counts the terminator, as REG_SZ needs: "1" is written as two bytes.
void SetSetting(const char* value)
{
    HKEY h;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Verdale Widgets\\Settings", 0, nullptr,
                    0, KEY_SET_VALUE, nullptr, &h, nullptr);
    RegSetValueExA(h, "DisplayOnConnect", 0, REG_SZ, (const BYTE*)value, (DWORD)strlen(value) + 1);
    RegCloseKey(h);
}

// Copies the captions in toolbar order, so that one vector comparison checks the number of
// buttons, their order and their texts together.
std::vector<std::string> Captions(CStandInBar* bar)
{
    std::vector<std::string> c;
    for (CStandInButton* b : bar->buttons)
        c.push_back(b->caption.str());
    return c;
}

// A tag is the button's index as text, counted over the buttons made and not over the INI
// sections: with the second of three sections unregistered, the third section's button has the tag
// "1".
std::vector<std::string> Tags(CStandInBar* bar)
{
    std::vector<std::string> c;
    for (CStandInButton* b : bar->buttons)
        c.push_back(b->tag.str());
    return c;
}

// Maps each BOOL to 0 or 1, so that a non-zero value other than TRUE still compares equal to the 1
// in an expected list.
std::vector<int> Enabled(CStandInBar* bar)
{
    std::vector<int> e;
    for (CStandInButton* b : bar->buttons)
        e.push_back(b->enabled ? 1 : 0);
    return e;
}

// Pixels of a face that differ from its first (background) pixel.
int FacePixelsSet(const CStandInButton* b)
{
    // For an empty face the loop body never runs, so face[0] isn't touched and the result is 0. A
    // zero alone therefore doesn't tell a plain face from one never pasted; the callers check
    // pasteCount as well.
    int n = 0;
    for (DWORD p : b->face)
        if (p != b->face[0])
            ++n;
    return n;
}

// A window that exists only for messages (parent HWND_MESSAGE), of this
// thread, and hidden: an owner the clipboard keeps on Windows.
bool IsOwnMessageOnlyWindow(HWND hwnd)
{
    // A handle that is no longer a window gives thread 0 here, which matches no running thread, so
    // it is turned down like a window of another thread.
    if (!hwnd || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId() || IsWindowVisible(hwnd))
        return false;
    // Message-only windows are left out of the ordinary top-level enumeration. They are found only
    // by naming HWND_MESSAGE as the parent; each call goes on after the window found last, until
    // null ends the walk.
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr))
        if (w == hwnd)
            return true;
    return false;
}

} // namespace

TEST_CASE("the add-in is registered as a COM add-in of FrontPage and loaded from there")
{
    Libs();
    CString key = CString(CStandInHost::kAddinsKey) + "\\VerdaleWidget.Connect";
    CHECK(RegText(key, "FriendlyName", nullptr, HKEY_CURRENT_USER) == "Verdale Widgets");
    CHECK(RegText(key, "Description", nullptr, HKEY_CURRENT_USER) ==
          "Adding pop-up menu, animate text, button into page");
    HKEY h;
    DWORD behavior = 0, size = sizeof(behavior), type = 0;
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) == ERROR_SUCCESS);
    RegQueryValueExA(h, "LoadBehavior", nullptr, &type, (BYTE*)&behavior, &size);
    RegCloseKey(h);
    CHECK(type == REG_DWORD);
    // 3 is bits 0 and 1 together. Bit 1 is the one LoadAddins looks for, so without it the
    // connection below would count 0 add-ins.
    CHECK(behavior == 3);

    CStandInHost host;
    REQUIRE(host.LoadAddins(1) == 1);
    // The collection holds the reference to the bar, so this pointer stays good after the add-in
    // is disconnected, for as long as the host lives.
    CStandInBar* bar = host.FindBar(kBar);
    REQUIRE(bar);
    CHECK(bar->visible);
    CHECK_FALSE(bar->temporary);
    CHECK(bar->rowIndex == 1);
    CHECK(Captions(bar) == std::vector<std::string>{"Kestrova", "Test widget"});
    CHECK(bar->buttons[0]->tooltip == "Pop-up navigation menu");
    CHECK(bar->buttons[1]->tooltip == "A widget of the tests");
    for (CStandInButton* b : bar->buttons) {
        CHECK(b->style == 3);
        CHECK(b->type == 1);
        CHECK(b->pasteCount == 1);
        CHECK(b->faceWidth == 16);
        CHECK(b->faceHeight == 16);
        // One handler per button, each listening to its button and the bars.
        CHECK(b->ClickSinkCount() == 1);
    }
    CHECK(host.Bars().UpdateSinkCount() == 2);
    // The component's icon is drawn on the face; the test component's
    // library has none, so its face is the bare background.
    CHECK(FacePixelsSet(bar->buttons[0]) > 20);
    CHECK(FacePixelsSet(bar->buttons[1]) == 0);
    // Each face was staged through the add-in's own message-only window:
    // with no owner, Windows refuses the clipboard's data.
    HWND owner = bar->buttons[0]->pasteOwner;
    // Has to be checked while the add-in is connected, since its window is gone after
    // DisconnectAll. The handle's value is kept in owner for the IsWindow check that follows.
    CHECK(IsOwnMessageOnlyWindow(owner));
    CHECK(bar->buttons[1]->pasteOwner == owner);
    CHECK(owner != host.Window());

    host.DisconnectAll();
    // The window goes with the add-in; the toolbar stays in the host.
    CHECK_FALSE(IsWindow(owner));
    CHECK(host.FindBar(kBar) == bar);
    // FireUpdate calls every sink still connected, so a handler that stayed advised here would be
    // called after its add-in had gone.
    CHECK(host.Bars().UpdateSinkCount() == 0);
}

TEST_CASE("buttons follow the INI file's sections that can be created, in order")
{
    Libs();
    struct Case {
        const char* name;
        std::string ini;
        std::vector<std::string> captions;
        std::vector<std::string> tags;
    };
    std::string longName(300, 'n');
    // Twelve unregistered names that get no buttons but use up the buffer. With terminators they
    // take 10 x 23 + 2 x 24 = 278 characters; with the 19 of VerdaleTest.Widget before them,
    // VerdaleTest.Other would start at 297, well past 255.
    std::string filler;
    // Section names beyond the 255-character buffer are not seen, a name
    // cut by it neither.
    for (int i = 0; i < 12; ++i)
        filler += "[Filler.Section.Number" + std::to_string(i) + "]\r\n";
    Case cases[] = {
        {"an unregistered ProgID gets no button and no index",
         "[PlinketServer.Kestrova]\r\nname=K\r\n[Not.Registered.Anywhere]\r\nname=X\r\n[VerdaleTest.Other]\r\nname=O\r\n",
         {"K", "O"},
         {"0", "1"}},
        {"three creatable sections", "[VerdaleTest.Other]\r\nname=A\r\n[PlinketServer.Kestrova]\r\nname=B\r\n"
                                     "[VerdaleTest.Widget]\r\nname=C\r\n",
         {"A", "B", "C"},
         {"0", "1", "2"}},
        {"missing values are empty", "[VerdaleTest.Widget]\r\n", {""}, {"0"}},
        {"no sections", "", {}, {}},
        {"a name value is cut to 254 characters", "[VerdaleTest.Widget]\r\nname=" + longName + "\r\n",
         {std::string(254, 'n')},
         {"0"}},
        {"section names past the buffer are not seen",
         "[VerdaleTest.Widget]\r\nname=W\r\n" + filler + "[VerdaleTest.Other]\r\nname=O\r\n",
         {"W"},
         {"0"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // The toolbar is built during the connection, so the file must be in place before
        // LoadAddins.
        Libs().WriteIni(c.ini);
        // A new host for each case starts without bars, so no buttons of the case before can be
        // counted.
        CStandInHost host;
        REQUIRE(host.LoadAddins(1) == 1);
        CStandInBar* bar = host.FindBar(kBar);
        REQUIRE(bar);
        CHECK(bar->visible);
        CHECK(Captions(bar) == c.captions);
        CHECK(Tags(bar) == c.tags);
        // One update handler for each button: a section that was skipped must not leave a handler
        // behind.
        CHECK(host.Bars().UpdateSinkCount() == (int)c.captions.size());
        host.DisconnectAll();
    }
    // The cut-off walk: the whole list is 255 characters or more.
    CHECK(filler.size() + 20 > 255);
    // The INI file outlives this test case, so the default content is put back for the others.
    Libs().WriteDefaultIni();
}

namespace {

// ProgIDs of the test component with names of chosen lengths, registered
// for the test's time.
struct ExtraProgIDs {
    std::vector<std::string> names;
    ~ExtraProgIDs()
    {
        // Running this in the destructor removes the names also when a failed REQUIRE leaves the
        // test early.
        for (const std::string& n : names)
            AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, n.c_str());
    }
    // "VerdaleTest.W" + two digits + "x" up to the length.
    std::string Add(int length)
    {
        char digits[8];
        // The number of names added so far keeps names of equal length apart.
        snprintf(digits, sizeof digits, "%02d", (int)names.size());
        std::string name = std::string("VerdaleTest.W") + digits;
        // The prefix and two digits make 15 characters, so length must be at least 15: the
        // subtraction is unsigned and would wrap below that. A length of 17 adds two "x".
        name += std::string((size_t)length - name.size(), 'x');
        REQUIRE(AfxSetRegKey(HKEY_CLASSES_ROOT, (name + "\\CLSID").c_str(), kFakeClsid));
        names.push_back(name);
        return name;
    }
};

} // namespace

TEST_CASE("section names that fit the 255-character buffer whole are used, a name it cuts is not")
{
    Libs();
    struct Case {
        const char* what;
        std::vector<int> lengths;
        // How many leading names get buttons. Ten 22-character names with terminators fill 230
        // places; of the 255, two go to the closing terminators, which leaves 23 for the next
        // name. One of 23 fits, one of 24 loses its last character and one of 40 loses 17. What is
        // left of a cut name isn't a registered ProgID.
        size_t used;
    } cases[] = {
        // 11 x 23 characters with their terminators, and the list's own:
        // 254, the buffer's whole text, which the platform returns as 253.
        {"eleven 22-character names fill it exactly", std::vector<int>(11, 22), 11},
        {"a last name that ends where the buffer's text ends, and one past it",
         {22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 23, 22}, 11},
        {"a name cut by one character, and one past it", {22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 24, 17}, 10},
        {"a name cut in its middle", {22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 40}, 10},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        // Made anew for each case, so the digits start at 00 again and the last case's names are
        // gone. Being declared before host, it is destroyed after it.
        ExtraProgIDs progIDs;
        std::string ini;
        std::vector<std::string> captions, tags;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            std::string name = progIDs.Add(c.lengths[i]);
            ini += "[" + name + "]\r\nname=N" + std::to_string(i) + "\r\n";
            // The names used are always the first ones and all can be created, so a button's tag
            // equals its section's position.
            if (i < c.used) {
                captions.push_back("N" + std::to_string(i));
                tags.push_back(std::to_string(i));
            }
        }
        Libs().WriteIni(ini);
        CStandInHost host;
        REQUIRE(host.LoadAddins(1) == 1);
        CStandInBar* bar = host.FindBar(kBar);
        REQUIRE(bar);
        CHECK(Captions(bar) == captions);
        CHECK(Tags(bar) == tags);
        host.DisconnectAll();
    }
    Libs().WriteDefaultIni();
}

TEST_CASE("a toolbar left from an earlier run is emptied and reused, one of another case is not")
{
    Libs();
    CStandInHost host;
    // Added before the real one, so that a lookup that ignored case would come upon this bar first
    // and empty it.
    CStandInBar* other = host.Bars().AddBar("verdale widgets", FALSE);
    other->AddButton(1)->caption = "keep me";
    CStandInBar* old = host.Bars().AddBar(kBar, FALSE);
    old->AddButton(1)->caption = "old one";
    old->AddButton(1)->caption = "old two";
    REQUIRE(host.LoadAddins(1) == 1);
    // Still the two bars made above: the add-in took over the old one and added none of its own.
    CHECK(host.Bars().bars.size() == 2);
    CHECK(host.FindBar(kBar) == old);
    CHECK(Captions(old) == std::vector<std::string>{"Kestrova", "Test widget"});
    CHECK(Captions(other) == std::vector<std::string>{"keep me"});
    // A second connection refills the same bar.
    host.DisconnectAll();
    REQUIRE(host.LoadAddins(0) == 1);
    CHECK(host.Bars().bars.size() == 2);
    CHECK(Captions(old) == std::vector<std::string>{"Kestrova", "Test widget"});
    host.DisconnectAll();
}

TEST_CASE("the form: shown for an external connection, remembered for the next connection after start-up")
{
    Libs();
    // Starting from "0" shows that the external mode alone brings up the form, and that the "1"
    // read afterwards was written by the disconnection.
    SetSetting("0");
    {
        CStandInHost host;
        REQUIRE(host.ConnectAddin("VerdaleWidget.Connect", 2));
        // Only the form: no toolbar.
        CHECK(host.FindBar(kBar) == nullptr);
        CHECK(AddinProperty(host, "FormDisplayed").AsBool());
        HWND form = FindWindowA(nullptr, "Form1");
        REQUIRE(form);
        CHECK(IsWindowVisible(form));
        host.DisconnectAll();
        CHECK(SettingValue() == "1");
        CHECK_FALSE(IsWindow(form));
    }
    // Both modes start with the setting at "1", so only the mode decides: after start-up (0) the
    // remembered form comes back, at start-up (1) it doesn't.
    struct Case {
        long mode;
        bool shown;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        CAPTURE(c.mode);
        SetSetting("1");
        CStandInHost host;
        REQUIRE(host.ConnectAddin("VerdaleWidget.Connect", c.mode));
        CHECK(host.FindBar(kBar) != nullptr);
        CHECK(AddinProperty(host, "FormDisplayed").AsBool() == c.shown);
        HWND form = FindWindowA(nullptr, "Form1");
        // A form that was never created and one that exists but is hidden both count as not shown.
        CHECK((form && IsWindowVisible(form)) == c.shown);
        if (form && c.shown) {
            // OK names the host; Cancel hides the form.
            CScriptedAnswers answers({CScriptedAnswers::Press(IDOK)});
            SendMessageA(form, WM_COMMAND, IDOK, 0);
            CHECK(PumpUntil([&] { return answers.Count() == 1; }));
            CHECK(answers.Text(0) == "AddIn operation on: FrontPage stand-in");
            CHECK(answers.Caption(0) == "Verdale Widgets");
            // Cancel must only hide the window. The hidden form turns FormDisplayed off, and that
            // state is what the disconnection stores.
            SendMessageA(form, WM_COMMAND, IDCANCEL, 0);
            CHECK_FALSE(IsWindowVisible(form));
            CHECK_FALSE(AddinProperty(host, "FormDisplayed").AsBool());
        }
        host.DisconnectAll();
        // "0" for both modes by different ways: in mode 0 Cancel hid the form, in mode 1 it never
        // came up, so the old "1" is overwritten.
        CHECK(SettingValue() == "0");
    }
}

TEST_CASE("a disconnection whose setting can't be stored still turns the form's state off and unloads the form")
{
    Libs();
    // Below a volatile key no lasting key can be made: the setting's store fails.
    const char kApp[] = "Software\\VB and VBA Program Settings\\Verdale Widgets";
    // An existing lasting key would merely be opened by the call below and the volatile option
    // ignored, so the key has to go first.
    AfxDeleteRegKeyTree(HKEY_CURRENT_USER, kApp);
    HKEY h;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, kApp, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &h,
                            nullptr) == ERROR_SUCCESS);
    RegCloseKey(h);
    // Makes sure of the test's own premise: if this store succeeded, the disconnection below would
    // have no failure to get over.
    REQUIRE_FALSE(AfxSetRegKey(HKEY_CURRENT_USER, CString(kApp) + "\\Settings", "0", "DisplayOnConnect"));

    CStandInHost host;
    REQUIRE(host.ConnectAddin("VerdaleWidget.Connect", 2));
    REQUIRE(AddinProperty(host, "FormDisplayed").AsBool());
    HWND form = FindWindowA(nullptr, "Form1");
    REQUIRE(form);
    COleDispatchDriver addin(host.Addin(0), TRUE);
    host.Addin(0)->AddRef(); // held past the host's release
    host.DisconnectAll();
    // Can be asked only because of the extra reference; the host has released its own by now.
    CHECK_FALSE(addin.GetProperty("FormDisplayed").AsBool());
    CHECK_FALSE(IsWindow(form));
    CHECK(SettingValue().IsEmpty());
    addin.ReleaseDispatch();
    // Takes the volatile key away, so that later tests can store the setting again.
    AfxDeleteRegKeyTree(HKEY_CURRENT_USER, kApp);
}

TEST_CASE("button states follow the view and the selected widget")
{
    Libs();
    Libs().WriteIni("[PlinketServer.Kestrova]\r\nname=Kestrova\r\n[VerdaleTest.Widget]\r\nname=Test\r\n"
                    "[VerdaleTest.Other]\r\nname=Other\r\n");
    CString site = MakeSite("States Site");
    CreateDirectoryA(site + "\\_wgfres", nullptr);
    WriteWidgetFile(site + "\\_wgfres\\a.wgf", kFakeProgID, "A");
    WriteWidgetFile(site + "\\_wgfres\\o.wgf", kOtherProgID, "O");
    WriteWidgetFile(site + "\\_wgfres\\z.wgf", "Nobody.Installed", "Z");
    CStandInHost host;
    REQUIRE(host.LoadAddins(1) == 1);
    CStandInBar* bar = host.FindBar(kBar);
    REQUIRE(bar);
    REQUIRE(bar->buttons.size() == 3);
    std::string page = "<p id=\"intro\">Hello</p>"
                       "<applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"x\"></applet>"
                       "<applet id=\"verdale widgets:_wgfres\\o.wgf\" code=\"x\"></applet>"
                       "<applet id=\"Verdale Widgets:_wgfres\\z.wgf\" code=\"x\"></applet>"
                       "<applet id=\"Verdale Widgets:_wgfres\\missing.wgf\" code=\"x\"></applet>"
                       "<applet id=\"Verdale Widgets:..\\outside.wgf\" code=\"x\"></applet>";
    // The page's address sets the folder that the relative paths in the applet ids start from, so
    // it has to lie beside _wgfres.
    host.OpenPage(site + "\\index.htm", page.c_str());

    struct Case {
        const char* what;
        std::function<void()> select;
        long viewMode;
        // In the order of the INI sections: Kestrova, Widget, Other. {0, 1, 0} leaves only the
        // second button usable.
        std::vector<int> enabled;
    } cases[] = {
        {"nothing selected", [&] { host.SetCaret(0); }, 1, {1, 1, 1}},
        {"text in an element without the marker", [&] { host.SelectText(12, 14, "intro"); }, 1, {1, 1, 1}},
        {"another view", [&] { host.SetCaret(0); }, 2, {0, 0, 0}},
        {"a widget of the test component", [&] { host.SelectElement("Verdale Widgets:_wgfres\\a.wgf"); }, 1, {0, 1, 0}},
        {"the marker in other case", [&] { host.SelectElement("verdale widgets:_wgfres\\o.wgf"); }, 1, {0, 0, 1}},
        {"a widget of no button's component", [&] { host.SelectElement("Verdale Widgets:_wgfres\\z.wgf"); }, 1,
         {0, 0, 0}},
        {"a widget whose file is missing", [&] { host.SelectElement("Verdale Widgets:_wgfres\\missing.wgf"); }, 1,
         {0, 0, 0}},
        {"a widget in another view", [&] { host.SelectElement("Verdale Widgets:_wgfres\\a.wgf"); }, 4, {0, 0, 0}},
        // A click on it explains why it can't be opened.
        {"a marker outside the page's folder", [&] { host.SelectElement("Verdale Widgets:..\\outside.wgf"); }, 1,
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        c.select();
        host.Page().viewMode = c.viewMode;
        // Starts from the opposite of the first button's expected state, so an update that does
        // nothing fails every case. For {0, 1, 0} all begin at 1, and the first and third must be
        // switched off.
        for (CStandInButton* b : bar->buttons)
            b->enabled = !c.enabled[0];
        host.FireUpdate();
        CHECK(Enabled(bar) == c.enabled);
    }
    // A failing host leaves the states as they were.
    host.SetCaret(0);
    host.Page().viewMode = 1;
    host.Page().fail = TRUE;
    // With the caret in the normal view a working update would give {1, 1, 1}, so states that
    // remain 0 show that the failed one changed nothing.
    for (CStandInButton* b : bar->buttons)
        b->enabled = FALSE;
    host.FireUpdate();
    CHECK(Enabled(bar) == std::vector<int>{0, 0, 0});
    host.Page().fail = FALSE;
    host.DisconnectAll();
    Libs().WriteDefaultIni();
}

TEST_CASE("the stand-in host's toolbar as the user sees it")
{
    Libs();
    CStandInHost host;
    REQUIRE(host.LoadAddins(1) == 1);
    host.OpenPage("C:\\site\\index.htm", "<html><body><p>A page in the stand-in host.</p></body></html>");
    CStandInBar* bar = host.FindBar(kBar);
    REQUIRE(bar);
    REQUIRE(bar->buttons.size() == 2);
    // The pixels are read from the window as shown on the screen, where another window on top
    // could hide them.
    SetWindowPos(host.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The pixels the window shows where button i's face goes.
    auto shownFace = [&](int i) {
        RECT rc = host.ButtonRect(kBar, i + 1);
        RedrawWindow(host.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The condition is never true, so messages are pumped until the limit runs out and the
        // painting can settle before the pixels are read.
        PumpUntil([] { return false; }, 100);
        std::vector<DWORD> pixels;
        HDC dc = GetDC(host.Window());
        // The face sits 4 pixels from the button's left edge and is centred in its height: in a
        // button 24 high it starts (24 - 16) / 2 = 4 below the top.
        int fx = rc.left + 4, fy = rc.top + (rc.bottom - rc.top - 16) / 2;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                COLORREF c = GetPixel(dc, fx + x, fy + y);
                // A COLORREF has red in its low byte, a face has blue there. Pure red, 0x000000FF,
                // becomes 0x00FF0000, and with the top row first the result can be compared
                // directly with a button's face.
                pixels.push_back((DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c));
            }
        ReleaseDC(host.Window(), dc);
        return pixels;
    };
    // Grey means equal red, green and blue in each pixel: 0x00C0C0C0 passes, 0x00C0C0C1 doesn't.
    auto grey = [](const std::vector<DWORD>& pixels) {
        for (DWORD p : pixels)
            if ((p >> 16 & 255) != (p & 255) || (p >> 8 & 255) != (p & 255))
                return false;
        return true;
    };
    // Another view: every button disabled, drawn grey.
    host.Page().viewMode = 2;
    host.FireUpdate();
    CHECK(Enabled(bar) == std::vector<int>{0, 0});
    std::vector<DWORD> disabled = shownFace(0);
    CHECK(grey(disabled));
    // Normal view: the buttons as the add-in made them, each with its face.
    host.Page().viewMode = 1;
    host.FireUpdate();
    CHECK(Enabled(bar) == std::vector<int>{1, 1});
    RECT first = host.ButtonRect(kBar, 1), second = host.ButtonRect(kBar, 2);
    CHECK(first.right > first.left);
    CHECK(second.left >= first.right);
    CHECK(shownFace(0) == bar->buttons[0]->face);
    CHECK(shownFace(1) == bar->buttons[1]->face);
    // Gives the disabled check its meaning: the face has colour of its own, so grey pixels there
    // come from the way a disabled button is drawn.
    CHECK_FALSE(grey(bar->buttons[0]->face));
    CHECK(SaveWindowBitmap(host.Window(), "standin_toolbar.bmp"));
    host.DisconnectAll();
}

namespace {

// The system's own text for a code, as a user of that system reads it.
std::string SystemText(SCODE code)
{
    char* text = nullptr;
    // The system allocates the text and stores its address in text, hence the cast and the
    // LocalFree below. On failure text stays null and the result is empty.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   (DWORD)code, 0, (LPSTR)&text, 0, nullptr);
    std::string s = text ? text : "";
    if (text)
        LocalFree(text);
    // System messages end in a line break, which is cut off here to match the text the add-in
    // shows.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

} // namespace

TEST_CASE("a host whose command bars fail: the connection shows why and the host keeps running")
{
    Libs();
    struct Case {
        const char* what;
        BOOL addOnly;
        SCODE code;
        const char* text;
        std::string shown;
    } cases[] = {
        {"the bars can't be listed", FALSE, E_FAIL, "The command bars are not ready.", "The command bars are not ready."},
        // A host's bare code: the system's text for it.
        {"the toolbar can't be added", TRUE, E_ACCESSDENIED, "", SystemText(E_ACCESSDENIED)},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        // With no system text for the code, an empty message box would pass the comparison below.
        REQUIRE_FALSE(c.shown.empty());
        CStandInHost host;
        host.Bars().failCode = c.code;
        host.Bars().failText = c.text;
        host.Bars().failAddOnly = c.addOnly;
        // Must be in place before LoadAddins, because the message box comes up during the
        // connection and waits for its answer.
        CScriptedAnswers answers({CScriptedAnswers::Press(IDOK)});
        REQUIRE(host.LoadAddins(1) == 1);
        CAPTURE(answers.Summary());
        REQUIRE(answers.Count() == 1);
        CHECK(answers.Caption(0) == "Verdale Widgets");
        CHECK(answers.Text(0) == c.shown.c_str());
        // The connection stands without the add-in's buttons.
        CHECK(host.ConnectedCount() == 1);
        CHECK(host.Bars().bars.empty());
        CHECK(host.Bars().UpdateSinkCount() == 0);
        // A modal box disables its owner while it is open; the host's window must be usable again
        // afterwards.
        CHECK(IsWindowEnabled(host.Window()));
        CHECK_FALSE(AddinProperty(host, "FormDisplayed").AsBool());
        host.Bars().failCode = S_OK;
        host.DisconnectAll();
        // Still the one box from the connection: disconnecting after a failed start shows no
        // second one.
        CHECK(answers.Count() == 1);
    }
}

namespace {

// {5E7A0C31-9B2D-4F60-8C1E-3A4B5C6D7E8F}: a class of this test program,
// known to COM only while it runs (no server file in the registry).
const CLSID kProcessClsid = {0x5e7a0c31, 0x9b2d, 0x4f60, {0x8c, 0x1e, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x8f}};
const char kProcessProgID[] = "VerdaleTest.InProcess";

class CProcessWidget : public CStandInObject {
public:
    // An empty member table: the object can be created and asked for its interfaces but offers no
    // members of its own.
    CProcessWidget() { EnableAutomation(nullptr, 0); }
};

struct ProcessFactory : CStaticClassFactory {
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        CProcessWidget* w = new CProcessWidget;
        HRESULT hr = w->ExternalQueryInterface(iid, ppv);
        // Drops the creator's reference. After a successful query the caller holds the only one;
        // after a failed query this destroys the object.
        w->ExternalRelease();
        return hr;
    }
};

// Registered with COM and by ProgID for the test's time.
struct ProcessClass {
    // COM keeps a pointer to this member from the registration on. The destructor's body revokes
    // it before the member itself is destroyed.
    ProcessFactory factory;
    DWORD cookie = 0;
    ProcessClass()
    {
        LPOLESTR text = nullptr;
        REQUIRE(SUCCEEDED(StringFromCLSID(kProcessClsid, &text)));
        CString clsid = AfxStringFromWide(text, (int)wcslen(text));
        CoTaskMemFree(text);
        // Only the ProgID is written, with no entry for the class itself. The ProgID leads to the
        // class identifier, and COM then finds the factory registered below within this process.
        REQUIRE(AfxSetRegKey(HKEY_CLASSES_ROOT, CString(kProcessProgID) + "\\CLSID", clsid));
        REQUIRE(SUCCEEDED(CoRegisterClassObject(kProcessClsid, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                                &cookie)));
    }
    ~ProcessClass()
    {
        CoRevokeClassObject(cookie);
        AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, kProcessProgID);
    }
};

} // namespace

TEST_CASE("a component with no server file in the registry: a button with an empty face and no folder")
{
    Libs();
    ProcessClass process;
    Libs().WriteIni("[VerdaleTest.InProcess]\r\nname=In process\r\n[PlinketServer.Kestrova]\r\nname=Kestrova\r\n");
    CString site = MakeSite("Serverless Site");
    // Clears what an earlier run may have left, so that a tmp folder found at the end could only
    // come from this one.
    RemoveTree(CurrentFolder() + "\\tmp");
    {
        CStandInHost host;
        REQUIRE(host.LoadAddins(1) == 1);
        CStandInBar* bar = host.FindBar(kBar);
        REQUIRE(bar);
        CHECK(Captions(bar) == std::vector<std::string>{"In process", "Kestrova"});
        CHECK(Tags(bar) == std::vector<std::string>{"0", "1"});
        CHECK(bar->buttons[0]->pasteCount == 1);
        CHECK(FacePixelsSet(bar->buttons[0]) == 0);
        CHECK(FacePixelsSet(bar->buttons[1]) > 20);
        // No folder: the New Widget dialog finds no templates there and
        // writes no preview anywhere.
        host.OpenPage(site + "\\index.htm", "<html><body></body></html>");
        CBrowserNavigations nav;
        // Starts with an entry that no template has, so an empty list afterwards proves that the
        // dialog was really read.
        std::vector<std::string> titles{"not read"};
        std::string blank;
        CScriptedAnswers answers({[&](HWND d) {
            // Attached before the preview box is clicked, so the navigation it sets off can't be
            // missed, and detached while the dialog still exists.
            nav.Attach(d);
            titles = TemplateTitles(d);
            ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
            blank = nav.Await();
            nav.Detach();
            return (UINT)IDCANCEL;
        }});
        REQUIRE(host.ClickButton(kBar, 1));
        CAPTURE(answers.Summary());
        REQUIRE(answers.Count() == 1);
        CHECK(answers.Caption(0) == "New Widget");
        CHECK(titles.empty());
        CHECK(blank == "about:blank");
        // A preview path built from an empty folder would begin with "\\tmp" or be relative, so
        // both the current folder and the page's folder are looked at.
        CHECK_FALSE(FolderExists(CurrentFolder() + "\\tmp"));
        CHECK_FALSE(FolderExists(site + "\\tmp"));
        host.DisconnectAll();
    }
    Libs().WriteDefaultIni();
}
