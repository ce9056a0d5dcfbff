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
    // The foreign file is well formed and differs by its ProgID, while the broken one has no
    // widget content at all. They test two separate reasons for leaving a file out of the list.
    CString folder = Libs().ComponentFolder();
    WriteWidgetFile(folder + "\\Foreign_VerdaleTest.Widget.wgf", kFakeProgID, "Foreign");
    REQUIRE(WriteTextFile(folder + "\\Broken.wgf", "not a widget file"));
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
    // The step runs inside h.Click below, while the dialog is open. What it sees goes into the
    // variables above, to be checked after the dialog has closed.
    CScriptedAnswers answers({[&](HWND d) {
        titles = TemplateTitles(d);
        // Option 0 is chosen at first; the list and "..." wait for theirs.
        CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_OPT_BLANK) == BST_CHECKED);
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_TEMPLATES)));
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_BROWSE)));
        // The first template is already selected, although the list is still disabled.
        CHECK(SendDlgItemMessageA(d, IDC_NEWWIDGET_TEMPLATES, LB_GETCURSEL, 0, 0) == 0);
        addresses.push_back(PreviewAddress(d).str()); // Preview is off
        ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
        addresses.push_back(PreviewAddress(d).str()); // a blank widget
        // Each preview is written to the same preview.htm, so the text is read before the next
        // choice overwrites it. The click was sent and not posted, so its handler has finished by
        // now.
        blankPage = ReadTextFile(Tmp() + "\\preview.htm");
        blankWidgetFile = FileExists(Tmp() + "\\Preview.wgf") && FileExists(Tmp() + "\\tavlink.class");
        ClickControl(d, IDC_NEWWIDGET_OPT_TEMPLATE);
        CHECK(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_TEMPLATES)));
        CHECK_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_BROWSE)));
        // Any template would do here, since the test only needs a page that differs from the blank
        // widget's.
        SelectTemplate(d, 2);
        addresses.push_back(PreviewAddress(d).str());
        templatePage = ReadTextFile(Tmp() + "\\preview.htm");
        ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
        addresses.push_back(PreviewAddress(d).str()); // off again
        ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
        // SaveWindowBitmap copies pixels from the screen, so the dialog has to be visible, on top
        // and painted first.
        ShowWindow(d, SW_SHOWNORMAL);
        SetWindowPos(d, HWND_TOP, 60, 60, 0, 0, SWP_NOSIZE);
        RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        // The condition never holds, so this handles messages for the whole time and lets the
        // preview paint.
        PumpUntil([] { return false; }, 300);
        SaveWindowBitmap(d, "newwidget.bmp");
        return (UINT)IDCANCEL;
    }});
    // Removed before the dialog opens, so the preview files found in the step were made during
    // this run.
    RemoveTree(Tmp());
    h.Click(kKestrovaButton);
    REQUIRE(answers.Count() == 1);
    CHECK(answers.Caption(0) == "New Widget");
    // Directory order; the foreign template and the broken file are left out.
    std::vector<std::string> sorted = titles;
    // The file system promises no order of names, so the titles are sorted before they are
    // compared.
    std::sort(sorted.begin(), sorted.end());
    CHECK(sorted == std::vector<std::string>{"Gradient", "MenuBar", "Vertical"});
    REQUIRE(addresses.size() == 4);
    CHECK(addresses[0] == "about:blank");
    CHECK(addresses[1] == (RegisteredTmp() + "\\preview.htm").str());
    CHECK(blankPage.find("<HTML><BODY>\r\n<applet ") == 0);
    // The closing text is 16 characters long: 2 for the line break and 7 for each of the two tags.
    CHECK(blankPage.substr(blankPage.size() - 16) == "\r\n</body></html>");
    CHECK(blankWidgetFile);
    // The address is the same as for the blank widget, so it can't show that the choice was
    // followed. The comparison of the two page texts does that.
    CHECK(addresses[2] == (RegisteredTmp() + "\\preview.htm").str());
    CHECK(templatePage != blankPage);
    CHECK(addresses[3] == "about:blank");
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
    // Share mode 0 refuses every other open of the file until the handle is closed after the
    // click.
    HANDLE lock = CreateFileA(elsewhere + "\\broken.wgf", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    REQUIRE(lock != INVALID_HANDLE_VALUE);
    // Makes a step for the open-file box: it puts the path into control 1148 and answers OK. The
    // path is captured by value because the step runs after this call has returned.
    auto open = [](const CString& path) {
        return [path](HWND box) {
            SendMessageA(box, CDM_FIRST + 4 /* CDM_SETCONTROLTEXT */, 1148, (LPARAM)(const char*)path);
            return (UINT)IDOK;
        };
    };
    std::string preview;
    BOOL listEmpty = FALSE;
    // Each OK runs to its end (and its message box is answered) before the
    // next line of the dialog's step.
    CScriptedAnswers answers({[&](HWND d) {
                                  // While this first step is still running, the windows it opens
                                  // are answered by the steps after it. That works because the
                                  // script moves on to the next step before it calls the current
                                  // one. The steps must therefore stand in the order in which the
                                  // windows open.
                                  listEmpty = TemplateTitles(d).empty(); // the test component has none
                                  ClickControl(d, IDC_NEWWIDGET_OPT_TEMPLATE);
                                  SendMessageA(d, WM_COMMAND, IDOK, 0);
                                  ClickControl(d, IDC_NEWWIDGET_OPT_FILE);
                                  SendMessageA(d, WM_COMMAND, IDOK, 0);
                                  ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
                                  ClickControl(d, IDC_NEWWIDGET_BROWSE);
                                  preview = PreviewAddress(d).str();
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
    // Seven windows in order: the dialog, two messages about a missing choice, the file box, the
    // question answered with No, the file box again, and the failure message. The dialog and the
    // file boxes have no message text, hence the empty entries.
    CHECK(texts == std::vector<std::string>{"", "Please select a template.", "Please select a widget file.", "",
                                            "This widget is another type, Are you sure to insert it?", "",
                                            "This widget can't be created!"});
    // For a file of another component the preview shows an error page from the test component's
    // own folder.
    CHECK(preview == (RegisteredFolder(kFakeClsid) + "previewerr.htm").str());
    CHECK(h.host.Page().log.empty());

    // Yes takes the other component's file: the test component edits it.
    CScriptedAnswers yes({[&](HWND d) {
                              // The file option is still chosen from the first use of the dialog,
                              // so the Browse button can be clicked at once.
                              ClickControl(d, IDC_NEWWIDGET_BROWSE);
                              return (UINT)IDOK;
                          },
                          open(elsewhere + "\\foreign.wgf"), Press(IDYES), Press(IDCANCEL)});
    h.Click(kTestButton);
    CAPTURE(yes.Summary());
    // The dialog, the file box, the question and the editor. Cancel in the editor ends it without
    // an insertion.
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
    int selected = -1;
    CString address;
    {
        // Each use of the dialog has a block of its own, so its script is gone before the next one
        // is set up.
        CScriptedAnswers first({[&](HWND d) {
            ClickControl(d, IDC_NEWWIDGET_OPT_TEMPLATE);
            SelectTemplate(d, 1);
            ClickControl(d, IDC_NEWWIDGET_CHKPREVIEW);
            address = PreviewAddress(d);
            // The state has to survive even though the dialog is cancelled.
            return (UINT)IDCANCEL;
        }});
        h.Click(kKestrovaButton);
        REQUIRE(first.Count() == 1);
    }
    {
        CScriptedAnswers again({[&](HWND d) {
            // Nothing is clicked in this step: the option, the check box, the selection and the
            // preview address must be restored by the time the dialog is open.
            CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_OPT_TEMPLATE) == BST_CHECKED);
            CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_CHKPREVIEW) == BST_CHECKED);
            CHECK(IsWindowEnabled(GetDlgItem(d, IDC_NEWWIDGET_TEMPLATES)));
            selected = (int)SendDlgItemMessageA(d, IDC_NEWWIDGET_TEMPLATES, LB_GETCURSEL, 0, 0);
            CHECK(PreviewAddress(d).str() == address.str());
            return (UINT)IDCANCEL;
        }});
        h.Click(kKestrovaButton);
        REQUIRE(again.Count() == 1);
        CHECK(selected == 1);
    }
    {
        CScriptedAnswers other({[&](HWND d) {
            // Another component: its (empty) list, the chosen option stays.
            CHECK(TemplateTitles(d).empty());
            CHECK(IsDlgButtonChecked(d, IDC_NEWWIDGET_OPT_TEMPLATE) == BST_CHECKED);
            // The test component has no templates, so there is nothing to preview and the page
            // stays blank.
            CHECK(PreviewAddress(d).str() == "about:blank");
            return (UINT)IDCANCEL;
        }});
        h.Click(kTestButton);
        REQUIRE(other.Count() == 1);
    }
    // All three uses ended with Cancel, so the page must not have been touched.
    CHECK(h.host.Page().log.empty());
}
