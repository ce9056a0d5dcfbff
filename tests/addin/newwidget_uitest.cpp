// The New Widget dialog with the real component: its template list, its
// options and checks, its previews, the state it keeps between uses, and
// whole insertions through the component's own editor.
#include <doctest/doctest.h>
#include "AddinTestSupport.h"
#include <commdlg.h>

using namespace addintest;

namespace {

// ClickButton gets these numbers, counted from 1, while the bar's buttons array counts from 0:
// button 1 is buttons[0]. The components stand in the same order in the INI file that Libraries
// writes.
const int kKestrovaButton = 1;
const int kTestButton = 2;
typedef CScriptedAnswers::Step Step;
Step Press(UINT id) { return CScriptedAnswers::Press(id); }

// The component folder's templates, with a template of another component
// and a file that is no widget file beside them.
void PrepareTemplates()
{
    CString folder = Libs().ComponentFolder();
    WriteWidgetFile(folder + "\\Foreign_VerdaleTest.Widget.wgf", kFakeProgID, "Foreign");
    REQUIRE(WriteTextFile(folder + "\\Broken.wgf", "not a widget file"));
    // Templates of the component itself that only their attributes keep
    // out of the list, and the same kind of file as a normal one.
    struct {
        const char* name;
        const char* title;
        DWORD attributes;
    } files[] = {{"Plain.wgf", "Plain", FILE_ATTRIBUTE_NORMAL},
                 {"Hidden.wgf", "Hidden", FILE_ATTRIBUTE_HIDDEN},
                 {"System.wgf", "System", FILE_ATTRIBUTE_SYSTEM}};
    for (auto& f : files) {
        CString path = folder + "\\" + f.name;
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        WriteWidgetFile(path, "PlinketServer.Kestrova", f.title);
        REQUIRE(SetFileAttributesA(path, f.attributes));
        REQUIRE((GetFileAttributesA(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) ==
                (f.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)));
    }
}

struct Host {
    CStandInHost host;
    CString site;
    explicit Host(const char* name) : site(MakeSite(name))
    {
        // Comes before LoadAddins because it calls Libs(), which registers the add-in that the
        // host then loads.
        PrepareTemplates();
        REQUIRE(host.LoadAddins(1) == 1);
        host.OpenPage(site + "\\index.htm", "<html><body></body></html>");
        // "<html><body>" is 12 characters long, so the caret stands between the body tags. The
        // insertion test expects the applet at this same offset.
        host.SetCaret(12);
    }
    // Disconnects the add-in also when a failed REQUIRE leaves the test early.
    ~Host() { host.DisconnectAll(); }
    void Click(int button) { host.ClickButton(kBar, button); }
};

CString Tmp() { return Libs().ComponentFolder() + "\\tmp"; }
// The same folder as the add-in names it.
CString RegisteredTmp() { return RegisteredFolder(kComponentClsid) + "tmp"; }

} // namespace

TEST_CASE("the dialog lists the component's own templates and previews each choice")
{
    Libs();
    Host h("Dialog Site");
    std::vector<std::string> titles;
    std::vector<std::string> addresses;
    std::string blankPage, templatePage;
    BOOL blankWidgetFile = FALSE;
    CBrowserNavigations nav;
    CScriptedAnswers answers({[&](HWND d) {
        CHECK(nav.Attach(d));
        titles = TemplateTitles(d);
        // Option 0 is chosen at first; the list and "..." wait for theirs.
        CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_OPT_BLANK) == BST_CHECKED);
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_TEMPLATES)));
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_BROWSE)));
        CHECK(SendDlgItemMessageA(d, IDC_NEWWIDGET_TEMPLATES, LB_GETCURSEL, 0, 0) == 0);
        CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_CHKPREVIEW) == BST_UNCHECKED);
        // The form is the Part's: its controls and nothing hidden beside them.
        int hidden = 0;
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            hidden += !IsWindowVisible(c);
        CHECK(hidden == 0);
        ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
        addresses.push_back(nav.Await()); // a blank widget
        blankPage = ReadTextFile(Tmp() + "\\preview.htm");
        blankWidgetFile = FileExists(Tmp() + "\\Preview.wgf") && FileExists(Tmp() + "\\tavlink.class");
        ClickControl(d, IDC_NEWWIDGET_OPT_TEMPLATE);
        nav.Await(); // the first template
        CHECK(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_TEMPLATES)));
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_BROWSE)));
        SelectTemplate(d, 2);
        addresses.push_back(nav.Await());
        templatePage = ReadTextFile(Tmp() + "\\preview.htm");
        ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
        addresses.push_back(nav.Await()); // off again
        ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
        ShowWindow(d, SW_SHOWNORMAL);
        SetWindowPos(d, HWND_TOP, 60, 60, 0, 0, SWP_NOSIZE);
        RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        PumpUntil([] { return false; }, 300);
        SaveWindowBitmap(d, "newwidget.bmp");
        nav.Detach();
        return (UINT)IDCANCEL;
    }});
    RemoveTree(Tmp());
    h.Click(kKestrovaButton);
    REQUIRE(answers.Count() == 1);
    CHECK(answers.Caption(0) == "New Widget");
    // Directory order; the foreign template, the broken file and the hidden
    // and system files are left out.
    std::vector<std::string> sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    CHECK(sorted == std::vector<std::string>{"Gradient", "MenuBar", "Plain", "Vertical"});
    REQUIRE(addresses.size() == 3);
    CHECK(addresses[0] == (RegisteredTmp() + "\\preview.htm").str());
    CHECK(blankPage.find("<HTML><BODY>\r\n<applet ") == 0);
    CHECK(blankPage.substr(blankPage.size() - 16) == "\r\n</body></html>");
    CHECK(blankWidgetFile);
    CHECK(addresses[1] == (RegisteredTmp() + "\\preview.htm").str());
    CHECK(templatePage != blankPage);
    CHECK(addresses[2] == "about:blank");
    CHECK(h.host.Page().log.empty());
}

TEST_CASE("OK checks the choice; files of another component need the user's word")
{
    Libs();
    Host h("Checks Site");
    CString elsewhere = MakeSite("Checks Elsewhere");
    WriteWidgetFile(elsewhere + "\\foreign.wgf", kOtherProgID, "Foreign");
    // A file that can't be read: held by another program.
    REQUIRE(WriteTextFile(elsewhere + "\\broken.wgf", "no widget"));
    HANDLE lock = CreateFileA(elsewhere + "\\broken.wgf", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    REQUIRE(lock != INVALID_HANDLE_VALUE);
    auto open = [](const CString& path) {
        return [path](HWND box) {
            SendMessageA(box, CDM_FIRST + 4 /* CDM_SETCONTROLTEXT */, 1148, (LPARAM)(const char*)path);
            return (UINT)IDOK;
        };
    };
    std::string preview;
    BOOL listEmpty = FALSE;
    CBrowserNavigations nav;
    // Each OK runs to its end (and its message box is answered) before the
    // next line of the dialog's step.
    CScriptedAnswers answers({[&](HWND d) {
                                  nav.Attach(d);
                                  listEmpty = TemplateTitles(d).empty(); // the test component has none
                                  ClickControl(d, IDC_NEWWIDGET_OPT_TEMPLATE);
                                  nav.Await(); // Preview is off
                                  SendMessageA(d, WM_COMMAND, IDOK, 0);
                                  ClickControl(d, IDC_NEWWIDGET_OPT_FILE);
                                  nav.Await();
                                  SendMessageA(d, WM_COMMAND, IDOK, 0);
                                  ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
                                  nav.Await(); // no file yet
                                  ClickControl(d, IDC_NEWWIDGET_BROWSE);
                                  preview = nav.Await();
                                  nav.Detach();
                                  SendMessageA(d, WM_COMMAND, IDOK, 0);
                                  ClickControl(d, IDC_NEWWIDGET_BROWSE);
                                  SendMessageA(d, WM_COMMAND, IDOK, 0);
                                  return (UINT)IDCANCEL;
                              },
                              Press(IDOK), Press(IDOK), open(elsewhere + "\\foreign.wgf"), Press(IDNO),
                              open(elsewhere + "\\broken.wgf"), Press(IDOK)});
    CString folderBefore = CurrentFolder();
    h.Click(kTestButton);
    CloseHandle(lock);
    CAPTURE(answers.Summary());
    // The open-file box leaves the host's current folder alone.
    CHECK(CurrentFolder() == folderBefore);
    CHECK(listEmpty);
    std::vector<std::string> texts;
    for (int i = 0; i < answers.Count(); ++i)
        texts.push_back(answers.Text(i).str());
    CHECK(texts == std::vector<std::string>{"", "Please select a template.", "Please select a widget file.", "",
                                            "This widget is another type, Are you sure to insert it?", "",
                                            "This widget can't be created!"});
    CHECK(preview == (RegisteredFolder(kFakeClsid) + "previewerr.htm").str());
    CHECK(h.host.Page().log.empty());

    // Yes takes the other component's file: the test component edits it.
    CScriptedAnswers yes({[&](HWND d) {
                              ClickControl(d, IDC_NEWWIDGET_BROWSE);
                              return (UINT)IDOK;
                          },
                          open(elsewhere + "\\foreign.wgf"), Press(IDYES), Press(IDCANCEL)});
    h.Click(kTestButton);
    CAPTURE(yes.Summary());
    REQUIRE(yes.Count() == 4);
    CHECK(yes.Caption(3) == "Fake widget editor");
}

TEST_CASE("a new widget from a template through the component's editor, then reopened")
{
    Libs();
    Host h("Template Site");
    std::string chosen;
    CScriptedAnswers answers({[&](HWND d) {
                                  ClickControl(d, IDC_NEWWIDGET_OPT_TEMPLATE);
                                  // Looked up by title because the list's order is not fixed; -1
                                  // means that the template is missing.
                                  int vertical = -1;
                                  std::vector<std::string> titles = TemplateTitles(d);
                                  for (size_t i = 0; i < titles.size(); ++i)
                                      if (titles[i] == "Vertical")
                                          vertical = (int)i;
                                  REQUIRE(vertical >= 0);
                                  SelectTemplate(d, vertical);
                                  return (UINT)IDOK;
                              },
                              Press(IDOK)});
    h.Click(kKestrovaButton);
    // The New Widget dialog and then the component's editor, whose caption is checked next.
    REQUIRE(answers.Count() == 2);
    CHECK(answers.Caption(1) == "Verdale Kestrova 3.0");
    CString wgfres = h.site + "\\_wgfres";
    // The first part of the name is chosen at insertion, so the file is found by its ending, the
    // component's ProgID.
    std::vector<std::string> files = ListFiles(wgfres, "*_PlinketServer.Kestrova.wgf");
    REQUIRE(files.size() == 1);
    std::string text = ReadTextFile(wgfres + "\\" + files[0].c_str());
    CHECK(text.find("ProgID = PlinketServer.Kestrova") != std::string::npos);
    // The path is relative to the page and has a forward slash, the same text as the applet's
    // codebase below.
    CHECK(text.find("PreviewPath = _wgfres/") != std::string::npos);
    CHECK(text.find("I0-1 = Home") != std::string::npos);
    // The support files lie beside the widget file.
    CHECK(FileExists(wgfres + "\\tavlink.class"));
    std::string html = h.host.Page().html.str();
    // The applet's id joins the bar's name and the widget file's path relative to the page.
    // Selecting the element with this id is what later lets a click reopen the file.
    std::string marker = "<applet id=\"Verdale Widgets:_wgfres\\" + files[0] + "\"";
    CHECK(html.find(marker) == 12);
    CHECK(html.find("codebase=\"_wgfres/\"") != std::string::npos);
    CHECK(h.host.Page().log == std::vector<std::string>{"begin InsertWidget", "clear", "paste", "commit InsertWidget"});

    // The widget in the page is recognised: only its button is enabled...
    REQUIRE(h.host.SelectElement(("Verdale Widgets:_wgfres\\" + files[0]).c_str()));
    // Makes the add-in look at the new selection and set its buttons.
    h.host.FireUpdate();
    CStandInBar* bar = h.host.FindBar(kBar);
    CHECK(bar->buttons[0]->enabled);
    CHECK_FALSE(bar->buttons[1]->enabled);
    RedrawWindow(h.host.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntil([] { return false; }, 200);
    // The picture is for a person to look at; no check reads it.
    SaveWindowBitmap(h.host.Window(), "standin_widget.bmp");
    // ...and a click reopens it in the editor; Cancel changes nothing.
    h.host.Page().log.clear();
    {
        // With the widget selected, the click leads straight to the editor: one window, and no New
        // Widget dialog before it.
        CScriptedAnswers cancel({Press(IDCANCEL)});
        h.Click(kKestrovaButton);
        REQUIRE(cancel.Count() == 1);
        CHECK(cancel.Caption(0) == "Verdale Kestrova 3.0");
        CHECK(h.host.Page().log.empty());
        CHECK(ReadTextFile(wgfres + "\\" + files[0].c_str()) == text);
    }
    {
        CScriptedAnswers ok({Press(IDOK)});
        h.Click(kKestrovaButton);
        REQUIRE(ok.Count() == 1);
    }
    // The log was emptied before the reopening, so these entries belong to the OK alone. "clear"
    // takes the old applet out before the new one is pasted.
    CHECK(h.host.Page().log == std::vector<std::string>{"begin InsertWidget", "clear", "paste", "commit InsertWidget"});
    // The same marker at the same place shows that the widget file kept its name. One applet and
    // one file show that the old widget was replaced and not doubled.
    CHECK(h.host.Page().html.str().find(marker) == 12);
    CHECK(Count(h.host.Page().html.str(), "<applet") == 1);
    CHECK(ListFiles(wgfres, "*.wgf").size() == 1);
}

TEST_CASE("the dialog keeps its state for the same component and resets its list for another")
{
    Libs();
    Host h("State Site");
    CBrowserNavigations nav; // ends before the host's end ends the dialog
    int selected = -1;
    HWND form = nullptr, pane = nullptr;
    std::string shown;
    size_t navigations = 0;
    {
        CScriptedAnswers first({[&](HWND d) {
            form = d;
            pane = GetDlgItem(d, IDC_NEWWIDGET_PREVIEW);
            CHECK(nav.Attach(d));
            ClickControl(d, IDC_NEWWIDGET_OPT_TEMPLATE);
            nav.Await(); // Preview is off
            SelectTemplate(d, 1);
            ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
            shown = nav.Await();
            navigations = nav.urls.size();
            return (UINT)IDCANCEL;
        }});
        h.Click(kKestrovaButton);
        REQUIRE(first.Count() == 1);
    }
    CHECK(shown == (RegisteredTmp() + "\\preview.htm").str());
    // Hidden, not destroyed.
    CHECK(IsWindow(form));
    CHECK_FALSE(IsWindowVisible(form));
    // The component's Config removes its preview folder; the pane keeps
    // the page it shows and is not sent to the file that is gone.
    RemoveTree(Tmp());
    {
        CScriptedAnswers again({[&](HWND d) {
            CHECK(d == form);
            CHECK(GetDlgItem(d, IDC_NEWWIDGET_PREVIEW) == pane);
            CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_OPT_TEMPLATE) == BST_CHECKED);
            CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_CHKPREVIEW) == BST_CHECKED);
            CHECK(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_TEMPLATES)));
            selected = (int)SendDlgItemMessageA(d, IDC_NEWWIDGET_TEMPLATES, LB_GETCURSEL, 0, 0);
            return (UINT)IDCANCEL;
        }});
        h.Click(kKestrovaButton);
        REQUIRE(again.Count() == 1);
        CHECK(selected == 1);
    }
    PumpPending();
    CHECK(nav.urls.size() == navigations);
    CHECK_FALSE(FolderExists(Tmp()));
    {
        CScriptedAnswers other({[&](HWND d) {
            // Another component: its (empty) list, the chosen option stays.
            CHECK(d == form);
            CHECK(TemplateTitles(d).empty());
            CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_OPT_TEMPLATE) == BST_CHECKED);
            return (UINT)IDCANCEL;
        }});
        h.Click(kTestButton);
        REQUIRE(other.Count() == 1);
    }
    CHECK(nav.Await() == "about:blank");
    nav.Detach();
    CHECK(h.host.Page().log.empty());
}

namespace {

// Keys pressed in a dialog through its own modal loop, one per timer tick
// (a tick comes once the keys posted before it are handled); the id of the
// control with the focus is recorded after each, and Cancel ends the walk.
struct KeyWalk {
    HWND dlg = nullptr;
    std::vector<UINT> keys;
    size_t next = 0;
    std::vector<int> focus;
    static KeyWalk*& Current()
    {
        static KeyWalk* walk = nullptr;
        return walk;
    }
    void Start(HWND d)
    {
        dlg = d;
        Current() = this;
        SetTimer(nullptr, 0, 30, Tick);
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        KeyWalk* w = Current();
        if (w->next > 0)
            w->focus.push_back(GetDlgCtrlID(GetFocus()));
        if (w->next == w->keys.size()) {
            KillTimer(nullptr, id);
            CTestModalAnswer::PostCommand(w->dlg, IDCANCEL);
            return;
        }
        UINT vk = w->keys[w->next++];
        PostMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
        PostMessageA(GetFocus(), WM_KEYUP, vk, 0xC0000001);
    }
};

} // namespace

TEST_CASE("arrow keys move among the three options and no further")
{
    Libs();
    Host h("Keys Site");
    KeyWalk walk;
    walk.keys = {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_UP};
    CScriptedAnswers answers({[&](HWND d) {
        ClickControl(d, IDC_NEWWIDGET_OPT_BLANK);
        SetFocus(GetDlgItem(d, IDC_NEWWIDGET_OPT_BLANK));
        walk.Start(d);
        return (UINT)0;
    }});
    h.Click(kKestrovaButton);
    REQUIRE(answers.Count() == 1);
    CHECK(walk.focus == std::vector<int>{IDC_NEWWIDGET_OPT_TEMPLATE, IDC_NEWWIDGET_OPT_FILE, IDC_NEWWIDGET_OPT_BLANK,
                                         IDC_NEWWIDGET_OPT_FILE, IDC_NEWWIDGET_OPT_TEMPLATE});
}
