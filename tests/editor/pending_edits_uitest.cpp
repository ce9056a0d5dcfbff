// The program's own ways to the document while the user is still typing in
// a field of the embedded editor (the focus left there): Ctrl+S and the
// disk button save what the field shows, Generate HTML Code shows it, and
// Exit asks about it. Keys are real key presses through the main window's
// loop.
#include <doctest/doctest.h>
#include "CPlinket.h"
#include "CWidgetUIApp.h"
#include "CWidgetUIDlg.h"
#include "EditorTestSupport.h"
#include "MainWindowStages.h"
#include "PageActions.h"
#include "ProgramTestSupport.h"
#include "../../resources/EditorIds.h"
#include "../../resources/ServerPagesIds.h"

using namespace editortest;
using namespace servertest;

namespace {

CWidgetUIApp theApp;

HINSTANCE WINAPI NoShell(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) { return (HINSTANCE)42; }

CString Folder()
{
    static bool ready = [] {
        static CRegisteredLibrary lib("Pending Edits Component");
        REQUIRE(theApp.InitEnvironment());
        CWidgetUIDlg::SetShellExecute(NoShell);
        return true;
    }();
    (void)ready;
    return TestFolder("Pending Edits Files");
}

// The menu "first" with Home, linked to home.htm.
CString HomeWidget(const CString& folder)
{
    CAppletParameters doc;
    AddItem(AddMenu(doc, "first"), "Home")->m_strLinkURL = "home.htm";
    return WriteWidget(doc, folder + "\\Home.wgf");
}

// Home selected in the embedded editor, the text typed into its link
// field, the main window in front and the focus left in the field.
bool TypeLink(CWidgetUIDlg& dlg, HWND h, const char* text)
{
    HWND editor = dlg.GetConfigWindow();
    HWND tree = GetDlgItem(editor, IDC_TREE);
    Select(tree, NodeAt(tree, {0, 0}));
    SetForegroundWindow(h);
    HWND link = pagetest::VisibleControl(editor, IDC_ITEM_LINK);
    if (!link) return false;
    pagetest::Type(link, text);
    return GetFocus() == link;
}

// Runs the main window on the widget file, opened first, stage by stage.
void Run(CModalScript& script, const CString& widget, std::vector<Stage> stages)
{
    script.On("Open", FileDialog((const char*)widget));
    stages.insert(stages.begin(), [](CWidgetUIDlg& d, HWND h) {
        SendMessageA(h, WM_COMMAND, ID_FILE_OPEN, 0);
        // No preview, whose refresh would store the page when a field is left.
        d.GetWidget()->GetDispatch().SetShowPreview(0);
        return true;
    });
    RunMainStaged(theApp, script, std::move(stages));
}

} // namespace

TEST_CASE("Ctrl+S and the disk button save the link still being typed; the file was the old one before")
{
    CString folder = Folder();
    CString widget = HomeWidget(folder);
    CMessageBoxRecorder boxes;
    CModalScript script;
    bool typed1 = false, typed2 = false;
    std::string afterKey, afterButton;
    Run(script, widget,
        {
            [&](CWidgetUIDlg& dlg, HWND h) {
                typed1 = TypeLink(dlg, h, "one.htm");
                PressKeys({VK_CONTROL, 'S'});
                return true;
            },
            [&](CWidgetUIDlg&, HWND) {
                afterKey = ReadFileText((const char*)widget);
                return true;
            },
            [&](CWidgetUIDlg& dlg, HWND h) {
                typed2 = TypeLink(dlg, h, "two.htm");
                pagetest::Click(GetDlgItem(h, IDC_SAVE_WIDGET));
                afterButton = ReadFileText((const char*)widget);
                return true;
            },
        });
    CHECK_MESSAGE(script.Unexpected() == 0, (script.unexpected.empty() ? std::string() : script.unexpected[0]));
    CHECK(typed1);
    CHECK(typed2);
    CHECK(afterKey.find("one.htm") != std::string::npos);
    CHECK(afterKey.find("home.htm") == std::string::npos);
    CHECK(afterButton.find("two.htm") != std::string::npos);
    // Saved: closing asks nothing.
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE("Generate HTML Code shows the link still being typed, and Exit asks about it")
{
    CString folder = Folder();
    CString widget = HomeWidget(folder);
    CMessageBoxRecorder boxes;
    CModalScript script;
    std::string code;
    bool typed1 = false, typed2 = false, closed = false;
    script.On("View Code", [&](HWND h) {
        code = ControlText(h, IDC_CODE);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    Run(script, widget,
        {
            [&](CWidgetUIDlg& dlg, HWND h) {
                typed1 = TypeLink(dlg, h, "code.htm");
                pagetest::Click(GetDlgItem(h, IDC_GENERATE_CODE));
                return true;
            },
            [&](CWidgetUIDlg& dlg, HWND h) {
                // Saved first, so that only the new typing is unsaved.
                dlg.GetWidget()->GetDispatch().SetModified(0);
                typed2 = TypeLink(dlg, h, "exit.htm");
                boxes.QueueReply(IDNO);
                SendMessageA(h, WM_COMMAND, ID_APP_EXIT, 0);
                // No: the widget is let go.
                closed = dlg.GetWidget() == nullptr;
                return true;
            },
        });
    CHECK_MESSAGE(script.Unexpected() == 0, (script.unexpected.empty() ? std::string() : script.unexpected[0]));
    CHECK(typed1);
    CHECK(typed2);
    CHECK(code.find("code.htm") != std::string::npos);
    CHECK(code.find("home.htm") == std::string::npos);
    CHECK(closed);
    REQUIRE(boxes.GetCount() == 1);
    CHECK(std::string(boxes.GetBoxes()[0].text) == "Save changes to current Widget?");
    // No: the file keeps the old link.
    CHECK(ReadFileText((const char*)widget).find("home.htm") != std::string::npos);
}

TEST_CASE("Ctrl+S saves a width its check refuses as the page stores it; leaving the field then tells once")
{
    CString folder = Folder();
    CString widget = HomeWidget(folder);
    // The Preview window shown and refreshing, so that leaving the field
    // stores the page (and brings its check's message).
    SetAutoRefreshProfile(1);
    CModalScript script;
    std::vector<std::string> boxes;
    script.On("box:Verdale Kestrova", [&](HWND h) {
        boxes.push_back((const char*)CTestModalAnswer::GetMessageBoxText(h));
        CTestModalAnswer::PostCommand(h, IDOK);
    });
    script.On("Open", FileDialog((const char*)widget));
    bool typed = false;
    size_t boxesAtSave = 99;
    CString atSave = folder + "\\at save.wgf";
    HWND field = nullptr;
    RunMainStaged(theApp, script,
                  {
                      [&](CWidgetUIDlg& d, HWND h) {
                          SendMessageA(h, WM_COMMAND, ID_FILE_OPEN, 0);
                          d.GetWidget()->GetDispatch().SetShowPreview(1);
                          return true;
                      },
                      [&](CWidgetUIDlg& dlg, HWND h) {
                          HWND editor = dlg.GetConfigWindow();
                          HWND tree = GetDlgItem(editor, IDC_TREE);
                          Select(tree, NodeAt(tree, {}));
                          SetForegroundWindow(h);
                          field = pagetest::VisibleControl(editor, IDC_APPLET_WIDTH);
                          if (!field) return false;
                          pagetest::Type(field, "6000");
                          typed = GetFocus() == field;
                          PressKeys({VK_CONTROL, 'S'});
                          return true;
                      },
                      [&](CWidgetUIDlg&, HWND) {
                          CopyFileA(widget, atSave, FALSE);
                          boxesAtSave = boxes.size();
                          PressKeys({VK_TAB});
                          return true;
                      },
                      [&](CWidgetUIDlg& dlg, HWND) {
                          // Closing asks nothing more.
                          dlg.GetWidget()->GetDispatch().SetModified(0);
                          return true;
                      },
                  });
    CHECK_MESSAGE(script.Unexpected() == 0, (script.unexpected.empty() ? std::string() : script.unexpected[0]));
    CHECK(typed);
    CHECK(boxesAtSave == 0);
    CWidgetConfigFile file;
    REQUIRE(file.Read(atSave));
    CAppletParameters doc;
    doc.ReadParameters(&file, folder + "\\");
    CHECK(doc.m_nWidth == 6000);
    REQUIRE(boxes.size() == 1);
    CHECK(boxes[0] == "Please enter an integer between 0 and 5000.");
}
