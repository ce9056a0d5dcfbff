// Widgets in the page through the stand-in host's toolbar: a new widget
// inserted blank or from a file, a selected widget reopened, the widget
// marker and its undo step, crafted markers refused, and failed saves that
// are told while the menu still reaches the page. The test component
// answers Config with a message box, so these run whatever the component's
// editor does.
#include <doctest/doctest.h>
#include "AddinTestSupport.h"
#include <commdlg.h>

using namespace addintest;

namespace {

// Buttons are picked by their number on the add-in's toolbar. Most clicks here use the test
// component's button, because its message box can be answered by a script.
const int kKestrovaButton = 1;
const int kTestButton = 2;
// Caption of the message box with which the test component stands in for an editor. Checks on
// captions use it to tell the editor from the menu's own boxes, which are titled "New Widget" or
// "Verdale Widgets".
const char kEditor[] = "Fake widget editor";

// One answer to one box: a callable that gets the window of the box and returns the id of the
// button to press. Press covers the plain case; the file test writes its own steps to work the
// controls first.
typedef CScriptedAnswers::Step Step;
Step Press(UINT id) { return CScriptedAnswers::Press(id); }

// One page in a folder of its own, opened in a fresh host with the add-in loaded. The order of the
// members matters: wgfres is built from folder, and members are initialised in the order they are
// declared. The widget folder is only named here, not created, so a test can check whether a click
// made it.
struct Site {
    CStandInHost host;
    CString folder;
    CString wgfres;
    // In the default page the text before A is 12 characters long, so A stands at offset 12 and a
    // caret at 13 lies between A and B. Changing this text shifts the offsets that tests pass to
    // SetCaret.
    explicit Site(const char* name, const char* html = "<html><body>AB</body></html>")
        : folder(MakeSite(name)), wgfres(folder + "\\_wgfres")
    {
        REQUIRE(host.LoadAddins(1) == 1);
        REQUIRE(host.FindBar(kBar));
        host.OpenPage(folder + "\\index.htm", html);
    }
    // The body of a destructor runs before the members are destroyed, so the add-ins are
    // disconnected while the host still exists.
    ~Site() { host.DisconnectAll(); }
    std::string Html() { return host.Page().html.str(); }
    BOOL Click(int button) { return host.ClickButton(kBar, button); }
};

std::vector<std::string> Log(CStandInHost& host) { return host.Page().log; }
// The whole log of a single paste. Tests compare it for equality, so a second paste, a missing
// commit or a step in another order fails as well as a missing paste.
const std::vector<std::string> kOneStep = {"begin InsertWidget", "clear", "paste", "commit InsertWidget"};

} // namespace

TEST_CASE("a new blank widget is saved in the page's widget folder and pasted with its marker")
{
    Libs();
    Site site("Blank Site");
    site.host.SetCaret(13); // between A and B
    // The first OK accepts the New Widget dialog as it opens, which means a blank widget; the
    // second closes the editor. The script has to exist before the click, since the boxes come up
    // while the click is still running.
    CScriptedAnswers answers({Press(IDOK), Press(IDOK)});
    // A DATE counts days, with the time of day as the fraction. Taking it just before the click
    // gives a lower bound for the stamp in the new file's name.
    DATE before = 0;
    SYSTEMTIME st;
    GetLocalTime(&st);
    SystemTimeToVariantTime(&st, &before);
    REQUIRE(site.Click(kTestButton));
    CAPTURE(answers.Summary());
    REQUIRE(answers.Count() == 2);
    CHECK(answers.Caption(0) == "New Widget");
    CHECK(answers.Caption(1) == kEditor);

    // The name is expected to be a stamp followed by the component's ProgID and the extension.
    // Checking the size first keeps the subtraction below from wrapping around on a name that is
    // too short.
    std::vector<std::string> files = ListFiles(site.wgfres, "*.wgf");
    REQUIRE(files.size() == 1);
    const std::string& name = files[0];
    std::string suffix = "_VerdaleTest.Widget.wgf";
    REQUIRE(name.size() > suffix.size());
    CHECK(name.substr(name.size() - suffix.size()) == suffix);
    std::string ts = name.substr(0, name.size() - suffix.size());
    // The timestamp is the automation date as the locale writes it.
    double stamp = atof(ts.c_str());
    // One second is 1/86400 of a day and one hour is 1/24, so the stamp may lie from a second
    // before the click to an hour after it. The second allows for what is lost when the time is
    // rounded and written as text.
    CHECK(stamp >= before - 1.0 / 86400);
    CHECK(stamp < before + 1.0 / 24);
    // The title repeats the stamp of the file name after "FP", so name and content must come from
    // the same reading of the clock. PreviewPath is written with a forward slash, unlike the
    // backslash in the marker.
    std::string text = ReadTextFile(site.wgfres + "\\" + name.c_str());
    CHECK(text.find("ProgID = VerdaleTest.Widget") != std::string::npos);
    CHECK(text.find("Title = FP" + ts) != std::string::npos);
    CHECK(text.find("PreviewPath = _wgfres/") != std::string::npos);
    CHECK(text.find("Edited = 1") != std::string::npos);

    // The marker is the id attribute put first in the applet tag: a fixed prefix, a colon, and the
    // path of the widget file relative to the page. It is what a later click reads to find the
    // file again.
    std::string marker = "<applet id=\"Verdale Widgets:_wgfres\\" + name + "\" code=\"fake.class\" codebase=\"_wgfres/\"";
    CHECK(site.Html() == "<html><body>A" + marker + " width=\"10\" height=\"10\"></applet>B</body></html>");
    CHECK(Log(site.host) == kOneStep);
    // The paste is one undo step.
    REQUIRE(site.host.Page().undoSteps.size() == 1);
    CHECK(site.host.Page().undoSteps[0].name == "InsertWidget");
    // A single Undo has to bring back the whole page, which works only if clearing and pasting
    // were committed together.
    CHECK(site.host.Undo());
    CHECK(site.Html() == "<html><body>AB</body></html>");
}

// Both conditions are tested before the New Widget dialog opens, so the first box of the click
// shows which of them stopped it. Each subcase builds its own site, because doctest runs the test
// case again for each one.
TEST_CASE("the page must be saved and in normal view")
{
    Libs();
    SUBCASE("a page that was never saved")
    {
        Site site("Unsaved Site");
        site.host.NewPage("<p>new</p>");
        CScriptedAnswers answers({Press(IDOK)});
        site.Click(kTestButton);
        // One box means that the click ended with the message and the New Widget dialog never came
        // up.
        REQUIRE(answers.Count() == 1);
        CHECK(answers.Text(0) == "You must save this file before using Verdale widgets.");
        CHECK(answers.Caption(0) == "Verdale Widgets");
        CHECK(site.Html() == "<p>new</p>");
        CHECK(Log(site.host).empty());
    }
    SUBCASE("another view: No leaves it, Yes switches and goes on in the same click")
    {
        Site site("View Site");
        // Any value but 1, the normal view, would do here: the last case shows that Yes sets the
        // mode to 1.
        site.host.Page().viewMode = 2;
        {
            // The inner block ends this script before the next one is made, so the second click is
            // answered by its own list, counted from zero.
            CScriptedAnswers answers({Press(IDNO)});
            site.Click(kTestButton);
            REQUIRE(answers.Count() == 1);
            CHECK(answers.Text(0) ==
                  "You must switch to design window to use Verdale widgets.\r\nSwitch to normal view mode now?");
            CHECK(site.host.Page().viewMode == 2);
        }
        // The dialog in second place shows that the same click went on after the switch.
        // Cancelling it also shows that the widget folder is not made merely by getting that far.
        CScriptedAnswers answers({Press(IDYES), Press(IDCANCEL)});
        site.Click(kTestButton);
        REQUIRE(answers.Count() == 2);
        CHECK(site.host.Page().viewMode == 1);
        CHECK(answers.Caption(1) == "New Widget");
        CHECK(site.Html() == "<html><body>AB</body></html>");
        CHECK_FALSE(FolderExists(site.wgfres));
    }
    SUBCASE("an address that only looks unsaved in other case is a saved page")
    {
        Site site("Upper Site");
        // The test for an unsaved page minds letter case, so this caption doesn't count as one.
        // The New Widget dialog opens where the message about saving would otherwise be.
        site.host.Page().caption = "UNSAVED://x.htm";
        CScriptedAnswers answers({Press(IDCANCEL)});
        site.Click(kTestButton);
        REQUIRE(answers.Count() == 1);
        CHECK(answers.Caption(0) == "New Widget");
    }
}

TEST_CASE("a cancelled editor writes nothing and leaves the page")
{
    Libs();
    Site site("Cancel Site");
    // OK in the New Widget dialog takes the click as far as the editor, and only the editor is
    // cancelled. That no folder exists afterwards shows that it is made only once the editor has
    // been accepted.
    CScriptedAnswers answers({Press(IDOK), Press(IDCANCEL)});
    site.Click(kTestButton);
    REQUIRE(answers.Count() == 2);
    CHECK(answers.Caption(1) == kEditor);
    CHECK_FALSE(FolderExists(site.wgfres));
    CHECK(site.Html() == "<html><body>AB</body></html>");
    CHECK(Log(site.host).empty());
}

TEST_CASE("a widget file chosen elsewhere is copied into a new widget file; one of the page's own is edited in place")
{
    Libs();
    Site site("File Site");
    CString elsewhere = MakeSite("File Site Elsewhere");
    // The two files differ in their code value, "src" here and "own" below. The applet that lands
    // in the page therefore tells which file it was made from.
    WriteWidgetFile(elsewhere + "\\source.wgf", kFakeProgID, "Source", {{"Body", "<applet code=\"src\"></applet>"}});
    std::string sourceText = ReadTextFile(elsewhere + "\\source.wgf");
    // The click hasn't made the widget folder yet, and the page's own file has to be in place
    // before it can be chosen.
    CreateDirectoryA(site.wgfres, nullptr);
    WriteWidgetFile(site.wgfres + "\\own.wgf", kFakeProgID, "Own", {{"Body", "<applet code=\"own\"></applet>"}});

    // Builds the answers for choosing a file: the New Widget dialog with its file option and
    // browse button, the file dialog which that button opens, and then the editor. The path is
    // captured by value because the steps run during the click, when the string passed in may
    // already be gone.
    auto choose = [](const CString& path) {
        return std::vector<Step>{[](HWND d) {
                                     ClickControl(d, IDC_NEWWIDGET_OPT_FILE);
                                     ClickControl(d, IDC_NEWWIDGET_BROWSE);
                                     return (UINT)IDOK;
                                 },
                                 [path](HWND open) {
                                     // The path is put into the file dialog by a message, so the
                                     // test needs neither the keyboard nor the folder the dialog
                                     // happens to show.
                                     SendMessageA(open, CDM_FIRST + 4 /* CDM_SETCONTROLTEXT */, 1148,
                                                  (LPARAM)(const char*)path);
                                     return (UINT)IDOK;
                                 },
                                 Press(IDOK)};
    };
    {
        CScriptedAnswers answers(choose(elsewhere + "\\source.wgf"));
        site.Click(kTestButton);
        REQUIRE(answers.Count() == 3);
        CHECK(answers.Caption(2) == kEditor);
    }
    // The pattern matches names made for new widgets and leaves out own.wgf, so one match means
    // exactly one copy.
    std::vector<std::string> files = ListFiles(site.wgfres, "*_VerdaleTest.Widget.wgf");
    REQUIRE(files.size() == 1);
    // The copy gets a new title in place of "Source", while the file it came from must stay the
    // same to the byte.
    CHECK(ReadTextFile(site.wgfres + "\\" + files[0].c_str()).find("Title = FP") != std::string::npos);
    CHECK(ReadTextFile(elsewhere + "\\source.wgf") == sourceText);
    CHECK(site.Html().find("<applet id=\"Verdale Widgets:_wgfres\\" + files[0] + "\" code=\"src\"></applet>") !=
          std::string::npos);

    // The page's own widget: edited where it is, no new file.
    site.host.SetCaret(0);
    {
        // With the caret at 0 the new applet must start the page, so the search below has to find
        // it at offset 0, ahead of the one pasted before.
        CScriptedAnswers answers(choose(site.wgfres + "\\own.wgf"));
        site.Click(kTestButton);
        REQUIRE(answers.Count() == 3);
    }
    // The two files are own.wgf and the copy from the first click; a third would mean that the
    // page's own file had been copied too.
    CHECK(ListFiles(site.wgfres, "*.wgf").size() == 2);
    CHECK(ReadTextFile(site.wgfres + "\\own.wgf").find("Edited = 1") != std::string::npos);
    CHECK(site.Html().find("<applet id=\"Verdale Widgets:_wgfres\\own.wgf\" code=\"own\"></applet>") == 0);

    // The same file through a folder named in other letter case is not
    // taken for one of the page's own: it is copied into a new widget file,
    // beside the first copy made moments ago, which it leaves alone.
    std::string firstCopyText = ReadTextFile(site.wgfres + "\\" + files[0].c_str());
    std::string ownText = ReadTextFile(site.wgfres + "\\own.wgf");
    site.host.SetCaret(0);
    {
        // Windows opens the same file under this spelling, so only the comparison of the folder
        // names decides between editing in place and copying.
        CScriptedAnswers answers(choose(site.folder + "\\_WGFRES\\own.wgf"));
        site.Click(kTestButton);
        CAPTURE(answers.Summary());
        REQUIRE(answers.Count() == 3);
        CHECK(answers.Caption(2) == kEditor);
    }
    CHECK(ReadTextFile(site.wgfres + "\\own.wgf") == ownText);
    // Both copies are named after the time and the component, and they are made within moments of
    // each other. Two files here mean that the second got a name of its own instead of replacing
    // the first.
    std::vector<std::string> copies = ListFiles(site.wgfres, "*_VerdaleTest.Widget.wgf");
    REQUIRE(copies.size() == 2);
    CHECK(ReadTextFile(site.wgfres + "\\" + files[0].c_str()) == firstCopyText);
    // The new copy is whichever name isn't the first one, so the test doesn't depend on the order
    // in which files are listed.
    const std::string& copy = copies[0] == files[0] ? copies[1] : copies[0];
    CHECK(ReadTextFile(site.wgfres + "\\" + copy.c_str()).find("Title = FP") != std::string::npos);
    CHECK(site.Html().find("<applet id=\"Verdale Widgets:_wgfres\\" + copy + "\" code=\"own\"></applet>") == 0);
}

TEST_CASE("a failure of the host on the click path is shown with its text and changes nothing")
{
    Libs();
    Site site("Failing Site");
    site.host.Page().fail = TRUE;
    // One answer more than expected. If a further box came up, it would be answered and would
    // raise the count, so the test would fail instead of waiting for a user.
    CScriptedAnswers answers({Press(IDOK), Press(IDOK), Press(IDOK)});
    // The click itself still succeeds: the handler shows the failure to the user and doesn't pass
    // it back to the toolbar.
    REQUIRE(site.Click(kTestButton));
    CAPTURE(answers.Summary());
    // The selected widget can't be read, then the page's folder can't: each
    // procedure shows its own failure and ends.
    REQUIRE(answers.Count() == 2);
    for (int i = 0; i < answers.Count(); ++i) {
        CHECK(answers.Caption(i) == "Verdale Widgets");
        CHECK(answers.Text(i) == "The page is not available.");
    }
    site.host.Page().fail = FALSE;
    CHECK(site.Html() == "<html><body>AB</body></html>");
    CHECK(Log(site.host).empty());
    CHECK_FALSE(FolderExists(site.wgfres));
}

TEST_CASE("a selected widget is reopened in its component, written back and pasted over the old one")
{
    Libs();
    Site site("Reopen Site", "<p>x</p><applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"old\"></applet><p>y</p>");
    CreateDirectoryA(site.wgfres, nullptr);
    // The tags are in capitals to show what the marker does to them. The start tag is rewritten in
    // small letters with the id in it, and the end tag stays as the component gave it.
    WriteWidgetFile(site.wgfres + "\\a.wgf", kFakeProgID, "A", {{"Body", "<APPLET code=\"new\"></APPLET>"}});
    // Through either button: the file's own component edits it.
    for (int button : {kTestButton, kKestrovaButton}) {
        CAPTURE(button);
        // Opening the page again gives each pass a fresh log and the old widget. Without it the
        // second pass would find the entries of the first and could not equal a single step.
        site.host.OpenPage(site.folder + "\\index.htm",
                           "<p>x</p><applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"old\"></applet><p>y</p>");
        REQUIRE(site.host.SelectElement("Verdale Widgets:_wgfres\\a.wgf"));
        // A reopened widget goes straight to its editor, so one answer is enough and the New
        // Widget dialog must not appear.
        CScriptedAnswers answers({Press(IDOK)});
        site.Click(button);
        REQUIRE(answers.Count() == 1);
        CHECK(answers.Caption(0) == kEditor);
        CHECK(site.Html() == "<p>x</p><applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"new\"></APPLET><p>y</p>");
        CHECK(Log(site.host) == kOneStep);
        CHECK(ReadTextFile(site.wgfres + "\\a.wgf").find("PreviewPath = _wgfres/") != std::string::npos);
        // Still one file: the widget is saved under its own name, with no copy and no temporary
        // file left beside it.
        CHECK(ListFiles(site.wgfres).size() == 1);
        CHECK(site.host.Undo());
        CHECK(site.Html() == "<p>x</p><applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"old\"></applet><p>y</p>");
    }
    const char* original = "<p>x</p><applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"old\"></applet><p>y</p>";
    SUBCASE("cancelled: the page keeps the old widget")
    {
        site.host.OpenPage(site.folder + "\\index.htm", original);
        REQUIRE(site.host.SelectElement("Verdale Widgets:_wgfres\\a.wgf"));
        // The loop above runs before each subcase and has already saved this file. The text to
        // compare with must therefore be read here, not taken from what the test first wrote.
        std::string text = ReadTextFile(site.wgfres + "\\a.wgf");
        CScriptedAnswers answers({Press(IDCANCEL)});
        site.Click(kTestButton);
        CHECK(answers.Count() == 1);
        CHECK(ReadTextFile(site.wgfres + "\\a.wgf") == text);
        CHECK(Log(site.host).empty());
    }
    SUBCASE("a widget of a component that is not on the toolbar")
    {
        site.host.OpenPage(site.folder + "\\index.htm", original);
        // Scripting.Dictionary is a class that Windows itself registers. The refusal therefore
        // depends on the component being on the toolbar, not on whether its ProgID can be found on
        // the machine.
        WriteWidgetFile(site.wgfres + "\\a.wgf", "Scripting.Dictionary", "Not ours");
        std::string text = ReadTextFile(site.wgfres + "\\a.wgf");
        REQUIRE(site.host.SelectElement("Verdale Widgets:_wgfres\\a.wgf"));
        CScriptedAnswers answers({Press(IDOK)});
        site.Click(kTestButton);
        // The only box is the refusal, so no editor was opened and the OK in the script went to
        // the message.
        REQUIRE(answers.Count() == 1);
        CHECK(answers.Text(0) == "This widget is not installed in your machine!");
        CHECK(ReadTextFile(site.wgfres + "\\a.wgf") == text);
        CHECK(Log(site.host).empty());
    }
}

// The path in a marker comes from the page and can hold anything. Each one below must end in the
// same message before an editor opens, with page, log and files as they were.
TEST_CASE("a crafted marker never reaches a file outside the page's folder")
{
    Libs();
    CString outsideDir = MakeSite("Crafted Outside");
    CString outside = outsideDir + "\\escape.wgf";
    WriteWidgetFile(outside, kFakeProgID, "Outside");
    std::string outsideText = ReadTextFile(outside);
    // Files really exist at places the markers lead to, so a refusal can't be put down to a
    // missing file. Their texts are kept to compare at the end.
    CString parent = CurrentFolder() + "\\escape.wgf";
    WriteWidgetFile(parent, kFakeProgID, "Parent");
    std::string parentText = ReadTextFile(parent);
    // The letter and colon alone. A path such as C:escape.wgf, with no backslash after the colon,
    // is resolved from the current folder of that drive, not from its root.
    CString drive = outsideDir.Left(2);
    // The entries differ in how they leave the folder. "_wgfres\..\..\escape.wgf" begins like a
    // proper marker, but the first ".." only returns to the page's folder and the second goes
    // above it. Others stay in the widget folder by name and yet are no ordinary widget file: a
    // device name, a stream, another extension.
    CString markers[] = {
        outside,                                     // absolute
        "..\\escape.wgf",                            // up from the page
        "_wgfres\\..\\..\\escape.wgf",               // up through the widget folder
        "..\\Crafted Outside\\escape.wgf",           // into a neighbour
        drive + "escape.wgf",                        // another drive's current folder
        "\\\\?\\" + outside,                         // device path form
        "\\Crafted Outside\\escape.wgf",             // the drive's root
        "_wgfres/../../escape.wgf",                  // forward slashes
        "_wgfres\\CON.wgf",                          // devices
        "_wgfres\\nul",
        "_wgfres\\aux.txt.wgf",
        "_wgfres\\COM1.wgf",
        "_wgfres\\a.wgf:stream.wgf",                 // a stream
        "_wgfres\\index.htm",                        // not a widget file
        "_wgfres\\.\\..\\..\\escape.wgf",
        "_wgfres\\x.wgf\"><script>x</script>",       // quotes
    };
    Site site("Crafted Site");
    CreateDirectoryA(site.wgfres, nullptr);
    for (const CString& rel : markers) {
        CAPTURE(rel.str());
        CString id = "Verdale Widgets:" + rel;
        std::string html = "<p>a</p><applet id=\"" + id.str() + "\" code=\"x\"></applet>";
        site.host.OpenPage(site.folder + "\\index.htm", html.c_str());
        REQUIRE(site.host.SelectElement(id));
        // The second answer is a spare: if an editor did open, it would be answered and counted,
        // and the check for exactly one box would fail.
        CScriptedAnswers answers({Press(IDOK), Press(IDOK)});
        site.Click(kTestButton);
        REQUIRE(answers.Count() == 1);
        CHECK(answers.Text(0) == "The widget file \"" + rel + "\" is not a widget file in the folder of this page. "
                                                              "The widget can't be opened.");
        CHECK(site.Html() == html);
        CHECK(Log(site.host).empty());
    }
    CHECK(ReadTextFile(outside) == outsideText);
    CHECK(ReadTextFile(parent) == parentText);
    // The widget folder was made empty before the loop, so a file in it now would mean that one of
    // the markers had been copied or saved there.
    CHECK(ListFiles(site.wgfres).empty());
    CHECK(ListFiles(outsideDir).size() == 1);
    // This file lies in the current folder and not in one of the site folders, so it is removed
    // here to keep it from later tests.
    DeleteFileA(parent);
}

TEST_CASE("a widget file that can't be written is told, and the user's menu still reaches the page")
{
    Libs();
    SUBCASE("a reopened widget whose file another program holds")
    {
        Site site("Locked Site", "<p>x</p><applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"old\"></applet>");
        CreateDirectoryA(site.wgfres, nullptr);
        WriteWidgetFile(site.wgfres + "\\a.wgf", kFakeProgID, "A", {{"Body", "<applet code=\"new\"></applet>"}});
        std::string text = ReadTextFile(site.wgfres + "\\a.wgf");
        REQUIRE(site.host.SelectElement("Verdale Widgets:_wgfres\\a.wgf"));
        // Read, but neither written nor replaced meanwhile.
        HANDLE lock = CreateFileA(site.wgfres + "\\a.wgf", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        REQUIRE(lock != INVALID_HANDLE_VALUE);
        CScriptedAnswers answers({Press(IDOK), Press(IDOK)});
        site.Click(kTestButton);
        // The handle is closed before the checks, because a failing REQUIRE leaves the block at
        // once and would otherwise keep the file locked.
        CloseHandle(lock);
        CAPTURE(answers.Summary());
        REQUIRE(answers.Count() == 2);
        CHECK(answers.Caption(0) == kEditor);
        CHECK(answers.Text(1) == "Save widget into file error!");
        // The old file stays whole, and nothing is left beside it.
        CHECK(ReadTextFile(site.wgfres + "\\a.wgf") == text);
        CHECK(ListFiles(site.wgfres).size() == 1);
        // The failed save doesn't stop the paste: the page already shows the new code, although
        // the file still holds the old text.
        CHECK(site.Html() == "<p>x</p><applet id=\"Verdale Widgets:_wgfres\\a.wgf\" code=\"new\"></applet>");
        CHECK(Log(site.host) == kOneStep);
    }
    SUBCASE("a new widget whose folder's name is taken by a file")
    {
        Site site("Taken Site");
        site.host.SetCaret(13); // between A and B
        // A plain file under the folder's name makes it impossible to create the folder, so the
        // save fails only after the dialog and the editor have both been accepted.
        REQUIRE(WriteTextFile(site.wgfres, "not a folder"));
        CScriptedAnswers answers({Press(IDOK), Press(IDOK), Press(IDOK)});
        site.Click(kTestButton);
        CAPTURE(answers.Summary());
        REQUIRE(answers.Count() == 3);
        CHECK(answers.Caption(0) == "New Widget");
        CHECK(answers.Caption(1) == kEditor);
        CHECK(answers.Text(2) == "Save widget into file error!");
        CHECK(ReadTextFile(site.wgfres) == "not a folder");
        // Pasted with the marker of the file it would have had.
        std::string html = site.Html();
        std::string head = "<html><body>A<applet id=\"Verdale Widgets:_wgfres\\";
        std::string tail = "_VerdaleTest.Widget.wgf\" code=\"fake.class\" codebase=\"_wgfres/\" width=\"10\" "
                           "height=\"10\"></applet>B</body></html>";
        // The page must be longer than head and tail together. This leaves room for a stamp that
        // isn't empty and keeps the length worked out below from wrapping around.
        REQUIRE(html.size() > head.size() + tail.size());
        CHECK(html.substr(0, head.size()) == head);
        CHECK(html.substr(html.size() - tail.size()) == tail);
        std::string ts = html.substr(head.size(), html.size() - head.size() - tail.size());
        CHECK(atof(ts.c_str()) > 36526); // after 2000
        CHECK(Log(site.host) == kOneStep);
    }
}

TEST_CASE("every cursor segment is pasted with the marker on its first applet and object tags")
{
    Libs();
    // One widget file and what must come of it. In pasted, "M" stands for the full marker and OLD
    // for the old applet left in place. The first case shows the rule for tags: the first object
    // and the first applet each get the id, and the second applet gets none. With two segments the
    // rule starts afresh for each, so both applets carry it.
    struct Case {
        const char* what;
        // Written into the widget file, from where the test component takes the number, place and
        // HTML of its segments.
        std::vector<std::pair<std::string, std::string>> params;
        std::string pasted; // what takes the widget's place
        // Undo steps, one for each segment pasted. Zero means that the page wasn't touched, not
        // that it was replaced by the same text.
        int steps;
        std::vector<std::string> messages;
    } cases[] = {
        {"an object and two applets",
         {{"Body", "<OBJECT classid=\"c\"></OBJECT><applet code=\"a\"></applet><applet code=\"b\"></applet>"}},
         "<object id=\"M\" classid=\"c\"></OBJECT><applet id=\"M\" code=\"a\"></applet><applet code=\"b\"></applet>",
         1,
         {}},
        {"no segments", {{"Segments", "0"}}, "OLD", 0, {}},
        {"a segment for another place", {{"Position", "head"}}, "OLD", 0, {"No HTML codes!"}},
        {"two segments", {{"Segments", "2"}, {"Body", "<applet code=\"s\"></applet>"}},
         "<applet id=\"M\" code=\"s\"></applet><applet id=\"M\" code=\"s\"></applet>",
         2,
         {}},
    };
    const std::string old = "<applet id=\"Verdale Widgets:_wgfres\\w.wgf\" code=\"old\"></applet>";
    for (const Case& c : cases) {
        CAPTURE(c.what);
        Site site("Segments Site", ("<p>" + old + "</p>").c_str());
        CreateDirectoryA(site.wgfres, nullptr);
        WriteWidgetFile(site.wgfres + "\\w.wgf", kFakeProgID, "W", c.params);
        REQUIRE(site.host.SelectElement("Verdale Widgets:_wgfres\\w.wgf"));
        // The editor always takes the first answer; one more is added for each message the case
        // expects.
        std::vector<Step> steps = {Press(IDOK)};
        for (size_t i = 0; i < c.messages.size(); ++i)
            steps.push_back(Press(IDOK));
        CScriptedAnswers answers(steps);
        site.Click(kTestButton);
        // This must be a REQUIRE, since the loop below reads the boxes by index up to that count.
        REQUIRE(answers.Count() == 1 + (int)c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
            CHECK(answers.Text(1 + (int)i) == c.messages[i].c_str());
        std::string expected = c.pasted;
        // Replaces each "M", quotes included, which is three characters. The loop ends because the
        // full marker doesn't contain "M" in quotes itself.
        for (size_t at = expected.find("\"M\""); at != std::string::npos; at = expected.find("\"M\""))
            expected.replace(at, 3, "\"Verdale Widgets:_wgfres\\w.wgf\"");
        if (expected == "OLD")
            expected = old;
        CHECK(site.Html() == "<p>" + expected + "</p>");
        CHECK((int)site.host.Page().undoSteps.size() == c.steps);
    }
}

TEST_CASE("the page's folder and the selected widget's file as the handler reads them")
{
    Libs();
    Site site("Paths Site");
    // Here the handler's methods are called by name, without a click, so that their results can be
    // compared directly.
    COleDispatchDriver handler;
    REQUIRE(handler.CreateDispatch("VerdaleWidget.clsPlinket"));
    // The folder is the page's path without its leading slash, with backslashes and cut after the
    // last one: "/C:/site/page.htm" gives "C:\site\". A name with no slash has nothing to cut and
    // comes back whole.
    struct PathCase {
        const char* pathname;
        const char* folder;
    } paths[] = {
        {"/D:/web/sub/index.htm", "D:\\web\\sub\\"},
        {"/C:/site/page.htm", "C:\\site\\"},
        {"page.htm", "page.htm"},
    };
    for (const PathCase& p : paths) {
        CAPTURE(p.pathname);
        site.host.Page().pathname = p.pathname;
        CHECK(handler.InvokeMethod("GetCurrentFilePath").AsString() == p.folder);
    }
    // The prefix matches in any letter case, and one character after it is skipped whatever it is,
    // so "Verdale Widgets/x" gives "x". With nothing after that the result is empty. A selection
    // type of None, in either case, gives an empty result even if the id carries a marker.
    struct IdCase {
        const char* type;
        const char* id;
        const char* file;
    } ids[] = {
        {"Control", "verdale widgets:_wgfres\\a.wgf", "_wgfres\\a.wgf"},
        {"Control", "Verdale Widgets/x", "x"},
        {"Control", "Verdale Widgets:", ""},
        {"Control", "Verdale Widgets", ""},
        {"Text", "Verdale Widgets:_wgfres\\b.wgf", "_wgfres\\b.wgf"},
        {"None", "Verdale Widgets:_wgfres\\b.wgf", ""},
        {"none", "Verdale Widgets:_wgfres\\b.wgf", ""},
        {"Control", "Other Widgets:_wgfres\\b.wgf", ""},
    };
    for (const IdCase& c : ids) {
        CAPTURE(c.id);
        CAPTURE(c.type);
        // Type and id are both set on every pass, since the page keeps its values from one case to
        // the next.
        site.host.Page().selectionType = c.type;
        site.host.Page().activeElementId = c.id;
        CHECK(handler.InvokeMethod("GetWgfFile").AsString() == c.file);
    }
    // A page folder that is not a local folder is refused before anything is written.
    site.host.Page().pathname = "//server/share/index.htm";
    // With no selection the click takes the way of a new widget, which needs the page's folder,
    // instead of looking at the id left over from the last case.
    site.host.Page().selectionType = "None";
    CScriptedAnswers answers({Press(IDOK), Press(IDOK), Press(IDOK)});
    site.Click(kTestButton);
    REQUIRE(answers.Count() == 2);
    // Only part of the message is compared, so the check holds whatever folder name is written
    // around it.
    CHECK(answers.Text(1).Find("is not a folder on this machine") >= 0);
    CHECK(site.Html() == "<html><body>AB</body></html>");
}
