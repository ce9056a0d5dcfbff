// The template store and its dialogs against the registered component: the
// enumeration (only the component's own readable files), the New, Save As
// Template, Templates and Rename dialogs driven through their windows, and
// their view settings in the profile.
#include <doctest/doctest.h>
#include "CNewWidgetDlg.h"
#include "CPlinket.h"
#include "CSaveAsTemplateDlg.h"
#include "CTemplatesDlg.h"
#include "ProgramTestSupport.h"
#include "PathHelpers.h"
#include <algorithm>
#include <memory>
#include "ServerTestSupport.h"
#include "WinApp.h"
#include "../../resources/EditorIds.h"

using namespace editortest;
using namespace servertest;

namespace {

CWinApp theApp("Verdale Kestrova");

// SetProfileInt and ProfileInt reach the dialogs' settings through this key, so it must be
// "Software\" followed by the registry key and the profile name that Lib() gives to theApp. If the
// two differ, the tests prepare and read values that the dialogs don't use.
const char kProfileKey[] = "Software\\Marlowick\\Verdale Kestrova";

// The registered component that the tests share. Both statics are initialised on the first call
// only, so OLE and the profile names are set up once, and the object stays alive until the program
// ends. Code that creates a CPlinket or opens a dialog has to come after a first call; Store's
// constructor takes care of that for the tests.
servertest::CRegisteredLibrary& Lib()
{
    static servertest::CRegisteredLibrary lib("Template Store Component");
    static bool once = [] {
        OleInitialize(nullptr);
        theApp.SetRegistryKey("Marlowick");
        theApp.SetProfileName("Verdale Kestrova");
        return true;
    }();
    (void)once;
    return lib;
}

// The component folder as registered (and as the wrapper finds it).
std::string Folder()
{
    Lib();
    // The registry value is the path of the component's module. Cutting at the last backslash
    // removes the file name and the backslash too, so callers add their own separator.
    CString registered = RegText(CString("CLSID\\") + kClsidText + "\\InProcServer32");
    return (const char*)registered.Left(registered.ReverseFind('\\'));
}

// The template's name is only the first part of the file name: "Blue" gives
// Blue_PlinketServer.Kestrova.wgf in the component folder. The title is stored inside the file, so
// the two can differ after a rename.
std::string TemplatePath(const std::string& name) { return Folder() + "\\" + name + "_PlinketServer.Kestrova.wgf"; }

// A template written by the component itself.
void MakeTemplate(const std::string& name, const std::string& title, const std::string& description)
{
    CPlinket p;
    REQUIRE(p.CreateFromProgID(kProgID));
    p.GetDispatch().SetTitle(title.c_str());
    p.GetDispatch().SetDescription(description.c_str());
    REQUIRE(p.GetDispatch().WriteConfigFile(TemplatePath(name).c_str()));
}

// Replaces from left to right and resumes behind the inserted text, so a replacement that contains
// the searched text is not replaced again. The searched text must not be empty, because an empty
// one matches at each position and the loop would not end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Blue and Green of this component, a file of another component and one
// that cannot be read.
struct Store {
    // Clearing first removes what an earlier, interrupted run may have left; otherwise the row
    // counts in the tests would be off. Blue must be written before the other component's file,
    // which is made from its text.
    Store()
    {
        Lib();
        Clear();
        MakeTemplate("Blue", "Blue", "A blue menu");
        MakeTemplate("Green", "Green", "Green items");
        std::string other = ReadFileText(TemplatePath("Blue"));
        // The foreign file is a complete widget file that differs from Blue only in the ProgID.
        // Without a ProgID in the text the replacement would change nothing, and the copy would
        // count as a third template of this component.
        REQUIRE(other.find("PlinketServer.Kestrova") != std::string::npos);
        REQUIRE(WriteFileText(Folder() + "\\Other_Other.Widget.wgf",
                              ReplaceAll(other, "PlinketServer.Kestrova", "Other.Widget")));
        REQUIRE(WriteFileText(Folder() + "\\Broken.wgf", "not a widget file"));
    }
    // A failed REQUIRE leaves the test by an exception, which still runs this destructor, so the
    // folder is emptied for the next test. If the constructor itself fails, the destructor doesn't
    // run and the next Store's Clear does the work.
    ~Store() { Clear(); }
    // Deletes each .wgf file in the component folder, whichever component it belongs to. It is
    // static so that a test can empty the folder while its Store is still alive.
    static void Clear()
    {
        WIN32_FIND_DATAA f;
        HANDLE h = FindFirstFileA((Folder() + "\\*.wgf").c_str(), &f);
        // An empty folder ends here as well, since the search then finds no first file. Clearing
        // twice is therefore harmless.
        if (h == INVALID_HANDLE_VALUE)
            return;
        do {
            std::string path = Folder() + "\\" + f.cFileName;
            // DeleteFile refuses a file with the read-only attribute, so the attributes are reset
            // first.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        } while (FindNextFileA(h, &f));
        FindClose(h);
    }
};

// Lets a test compare rows without relying on the order in which the folder search returned the
// files.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Reads one DWORD setting of a dialog. The result starts as the missing value and is overwritten
// only by a successful query, so 999 means that the section or the value is absent, which a stored
// 0 could not be told from otherwise.
DWORD ProfileInt(const char* section, const char* name, DWORD missing = 999)
{
    HKEY h;
    DWORD value = missing, size = sizeof(value);
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\" + section).c_str(), 0, KEY_READ, &h) ==
        ERROR_SUCCESS) {
        RegQueryValueExA(h, name, nullptr, nullptr, (BYTE*)&value, &size);
        RegCloseKey(h);
    }
    return value;
}

// Prepares a setting before the dialog object is made. The key is created if it doesn't exist yet,
// so this also works in a fresh profile.
void SetProfileInt(const char* section, const char* name, DWORD value)
{
    HKEY h;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\" + section).c_str(), 0, nullptr, 0,
                            KEY_WRITE, nullptr, &h, nullptr) == ERROR_SUCCESS);
    RegSetValueExA(h, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    RegCloseKey(h);
}

// The view type must be compared as a whole after masking. LVS_REPORT is 1 and LVS_LIST is 3, so a
// plain test of the report bit would also accept the List view.
bool ReportView(HWND list) { return (GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT; }

// Reads the file back with a new component object, so the result shows what is on disk and not
// what a dialog still holds in its list. The form is "title|description", for example "Navy|A blue
// menu"; a file that can't be read gives a text that no test expects.
std::string TitleOf(const std::string& path)
{
    CPlinket p;
    REQUIRE(p.CreateFromProgID(kProgID));
    if (!p.GetDispatch().ReadConfigFile(path.c_str()))
        return "(unreadable)";
    return std::string(p.GetDispatch().GetTitle()) + "|" + (const char*)p.GetDispatch().GetDescription();
}

} // namespace

TEST_CASE("Templates are the component folder's widget files that the component reads as its own")
{
    Store store;
    CPlinket p;
    REQUIRE(p.CreateFromProgID(kProgID));
    CStringArray titles, descriptions, paths;
    // EnumTemplates has to empty the arrays before it fills them. If this entry survived, there
    // would be three titles against two paths.
    titles.Add("stale");
    p.EnumTemplates(titles, descriptions, paths);
    // The three arrays are parallel, one index for each template, so their sizes are required to
    // agree before the loop indexes them together.
    REQUIRE(titles.GetSize() == 2);
    REQUIRE(descriptions.GetSize() == 2);
    REQUIRE(paths.GetSize() == 2);
    std::vector<std::string> rows;
    for (int i = 0; i < titles.GetSize(); ++i)
        rows.push_back(std::string(titles[i]) + "|" + (const char*)descriptions[i] + "|" +
                       (const char*)GetFileNamePart(paths[i]));
    CHECK(Sorted(rows) == std::vector<std::string>{"Blue|A blue menu|Blue_PlinketServer.Kestrova.wgf",
                                                   "Green|Green items|Green_PlinketServer.Kestrova.wgf"});
    CHECK(std::string(GetFolderPart(paths[0])) == std::string(p.GetComponentFolder()));

    // The arrays still hold the two rows from above, so this shows that they are also emptied when
    // the folder has no template at all.
    Store::Clear();
    p.EnumTemplates(titles, descriptions, paths);
    CHECK(titles.GetSize() == 0);
    CHECK(paths.GetSize() == 0);
}

TEST_CASE("New: rows, the name rule, a template or blank, the preview and the view settings")
{
    Store store;
    // 7 is neither the report value 1 nor the list value 3. The dialog is expected to open in
    // Report view all the same, which reportAtStart records.
    SetProfileInt("New Widget", "List Style", 7);
    SetProfileInt("New Widget", "Preview", 1);
    CMessageBoxRecorder boxes;
    CNewWidgetDlg dlg;
    std::vector<std::string> rows;
    // The results start with values that differ from the expected ones, so the checks after
    // DoModal fail if the handler didn't run.
    int selectedAtStart = 0;
    bool reportAtStart = false;
    std::string blankPreview, rowPreview, releasedPreview;
    std::vector<std::string> texts;
    CModalScript script;
    // The handler runs while DoModal is still waiting and stores what it sees in the test's
    // locals, which it holds by reference. Most checks follow after the dialog has closed.
    script.On("New ", [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
        rows = ListRows(list, 2);
        selectedAtStart = SelectedRow(list);
        reportAtStart = ReportView(list);
        blankPreview = dlg.GetPreviewUrl();
        // Create with neither a template nor the blank flag.
        ClickButton(h, IDC_CREATE);
        texts.push_back((const char*)boxes.GetLastText());
        // A name that breaks the rule.
        SetDlgItemTextA(h, IDC_NEW_NAME, "My Menu");
        ClickButton(h, IDC_CREATE);
        texts.push_back((const char*)boxes.GetLastText());
        // The row of Green, previewed.
        int green = rows[0].find("Green") == 0 ? 0 : 1;
        SelectRow(list, green);
        rowPreview = dlg.GetPreviewUrl();
        // Preview released: the list covers the pane; List view.
        SendMessageA(GetDlgItem(h, IDC_TOGGLE_PREVIEW), BM_SETCHECK, 0, 0);
        // The toggle is put in the released state through its window and through the dialog's
        // member before the click, so that the click is handled with the preview off. The preview
        // then returns to about:blank and 0 is stored when the dialog closes.
        dlg.m_btnPreview.SetCheck(0);
        ClickButton(h, IDC_TOGGLE_PREVIEW);
        releasedPreview = dlg.GetPreviewUrl();
        ClickButton(h, IDC_TOGGLE_LIST);
        SetDlgItemTextA(h, IDC_NEW_NAME, "MyMenu2");
        SetDlgItemTextA(h, IDC_NEW_DESCRIPTION, "From green");
        // The third attempt has a row selected and a name without a space, so it is accepted and
        // ends DoModal with IDOK.
        ClickButton(h, IDC_CREATE);
    });
    REQUIRE(dlg.DoModal() == IDOK);
    CHECK(script.Unexpected() == 0);
    CHECK(Sorted(rows) == std::vector<std::string>{"Blue|A blue menu", "Green|Green items"});
    CHECK(selectedAtStart == -1);
    CHECK(reportAtStart);
    CHECK(blankPreview == "about:blank");
    // A selected row is previewed from a file below a tmp folder, while the template itself lies
    // directly in the component folder.
    CHECK(rowPreview.find("\\tmp\\") != std::string::npos);
    CHECK(releasedPreview == "about:blank");
    REQUIRE(texts.size() == 2);
    CHECK(texts[0] == "Please select a template or select \"Create blank Widget\"");
    CHECK(texts[1].find("You haven't input a name") == 0);
    CHECK(std::string(dlg.m_strTemplatePath) == TemplatePath("Green"));
    CHECK(std::string(dlg.m_strName) == "MyMenu2");
    CHECK(std::string(dlg.m_strDescription) == "From green");
    // Stored when the window went.
    CHECK(ProfileInt("New Widget", "List Style") == 3);
    CHECK(ProfileInt("New Widget", "Preview") == 0);

    // Blank: no template path whatever is selected; list view comes back.
    CNewWidgetDlg blank;
    bool listView = false;
    CModalScript script2;
    script2.On("New ", [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
        listView = !ReportView(list);
        // A row is selected on purpose, to show that the blank box wins over it and the template
        // path stays empty. The name field is not touched, so its default "Normal" comes back.
        SelectRow(list, 0);
        CheckDlgButton(h, IDC_CREATE_BLANK, BST_CHECKED);
        CTestModalAnswer::PostCommand(h, IDOK); // Enter
    });
    REQUIRE(blank.DoModal() == IDOK);
    CHECK(listView);
    CHECK(blank.m_strTemplatePath.IsEmpty());
    CHECK(std::string(blank.m_strName) == "Normal");
}

TEST_CASE("New: as it opens, the name field has the focus, the rows their image, the list stands beside the preview")
{
    Store store;
    SetProfileInt("New Widget", "List Style", 1);
    SetProfileInt("New Widget", "Preview", 1);
    CNewWidgetDlg dlg;
    bool focusOnName = false, hasImages = false, paneShown = false;
    std::string name, columns;
    RECT list = {}, pane = {};
    CModalScript script;
    script.On("New ", [&](HWND h) {
        HWND l = GetDlgItem(h, IDC_TEMPLATE_LIST);
        // GetFocus only knows the focus of the calling thread, so this works because the handler
        // runs on the dialog's own thread. It is read before the row is selected, which might move
        // the focus.
        focusOnName = GetFocus() == GetDlgItem(h, IDC_NEW_NAME);
        name = WindowText(GetDlgItem(h, IDC_NEW_NAME));
        hasImages = SendMessageA(l, LVM_GETIMAGELIST, LVSIL_SMALL, 0) != 0;
        for (int col = 0; col < 2; ++col) {
            // The list copies the header text into a buffer that the caller supplies. It starts
            // empty, so a missing column adds an empty name and the comparison with
            // "Name|Description" fails.
            char buf[64] = "";
            LVCOLUMNA c = {};
            c.mask = LVCF_TEXT;
            c.pszText = buf;
            c.cchTextMax = sizeof(buf);
            SendMessageA(l, LVM_GETCOLUMNA, col, (LPARAM)&c);
            columns += std::string(col ? "|" : "") + buf;
        }
        GetWindowRect(l, &list);
        GetWindowRect(GetDlgItem(h, IDC_PREVIEW_PANE), &pane);
        paneShown = IsWindowVisible(GetDlgItem(h, IDC_PREVIEW_PANE)) != FALSE;
        SelectRow(l, 0);
        SaveWindowShot(h, "newwidget.bmp");
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    CHECK(dlg.DoModal() == IDCANCEL);
    CHECK(script.Unexpected() == 0);
    CHECK(focusOnName);
    CHECK(name == "Normal");
    CHECK(hasImages);
    CHECK(columns == "Name|Description");
    CHECK(paneShown);
    // Both rectangles are in screen coordinates and can be compared directly. The list ends 3
    // pixels left of the pane; with the pane at 400, its right edge is 397. The check on top and
    // bottom rules out a list that lies wholly below the pane.
    CHECK(list.right == pane.left - 3);
    CHECK(list.top < pane.bottom);
}

TEST_CASE("Save As Template: a row fills the fields; an existing name asks 62009; No stays, Yes saves")
{
    Store store;
    CMessageBoxRecorder boxes;
    // Replies are used in the order they are queued: No answers the first click on OK and Yes the
    // second. They must be queued before the dialog runs, since the question appears during the
    // click.
    boxes.QueueReply(IDNO);
    boxes.QueueReply(IDYES);
    CSaveAsTemplateDlg dlg;
    dlg.m_strName = "Mine";
    dlg.m_strDescription = "Mine described";
    std::string nameAfterRow, descAfterRow, afterNo;
    std::vector<std::string> rows;
    CModalScript script;
    script.On("Save As Template", [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
        rows = ListRows(list, 2);
        int blue = rows[0].find("Blue") == 0 ? 0 : 1;
        SelectRow(list, blue);
        char buf[256];
        GetDlgItemTextA(h, IDC_NAME, buf, sizeof(buf));
        nameAfterRow = buf;
        GetDlgItemTextA(h, IDC_DESCRIPTION, buf, sizeof(buf));
        descAfterRow = buf;
        // File names are compared without regard to case, so "BLUE" meets the existing Blue file
        // and the question appears. The path handed back keeps the case as typed, and the
        // description is still the one filled in from the row, not "Mine described".
        SetDlgItemTextA(h, IDC_NAME, "BLUE"); // the same file
        ClickButton(h, IDOK);                 // No
        afterNo = IsWindowVisible(h) ? "open" : "closed";
        ClickButton(h, IDOK);                 // Yes
    });
    REQUIRE(dlg.DoModal() == IDOK);
    CHECK(script.Unexpected() == 0);
    CHECK(nameAfterRow == "Blue");
    CHECK(descAfterRow == "A blue menu");
    CHECK(afterNo == "open");
    REQUIRE(boxes.GetCount() == 2);
    CHECK(std::string(boxes.GetBoxes()[0].text) == "Template \"BLUE\" already exists. Do you want to replace it?");
    CHECK((boxes.GetBoxes()[0].type & MB_YESNO) == MB_YESNO);
    CHECK(std::string(dlg.m_strTemplatePath) == TemplatePath("BLUE"));
    CHECK(std::string(dlg.m_strDescription) == "A blue menu");

    // A new name is taken at once; a bad one is refused.
    boxes.Clear();
    CSaveAsTemplateDlg dlg2;
    dlg2.m_strName = "Bad_Name";
    CModalScript script2;
    script2.On("Save As Template", [&](HWND h) {
        ClickButton(h, IDOK);
        SetDlgItemTextA(h, IDC_NAME, "Fresh");
        ClickButton(h, IDOK);
    });
    REQUIRE(dlg2.DoModal() == IDOK);
    REQUIRE(boxes.GetCount() == 1);
    CHECK(std::string(boxes.GetLastText()).find("You haven't input a name") == 0);
    CHECK(std::string(dlg2.m_strTemplatePath) == TemplatePath("Fresh"));
    // The dialog only decides on the path and the texts. It writes no file, so saving is left to
    // its caller.
    CHECK_FALSE(Exists(TemplatePath("Fresh")));
}

TEST_CASE("Templates: Rename rewrites the title only, Delete removes the file and moves the selection")
{
    Store store;
    MakeTemplate("Red", "Red", "Red one");
    CMessageBoxRecorder boxes;
    CTemplatesDlg dlg;
    std::vector<std::string> rowsAfterRename, rowsAfterDelete;
    bool enabledAtStart = true, enabledWithRow = false, enabledAtEnd = true;
    int selectedAfterLastDelete = -2, selectedAtEnd = -2;
    std::string redPath;
    CModalScript script;
    script.On("Templates", [&](HWND h) {
        HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
        enabledAtStart = IsWindowEnabled(GetDlgItem(h, IDC_RENAME_TEMPLATE)) ||
                         IsWindowEnabled(GetDlgItem(h, IDC_DELETE_TEMPLATE));
        std::vector<std::string> rows = ListRows(list, 2);
        int red = -1;
        // Red is looked up by title because its row index depends on the order of the enumeration.
        // The bar in the searched text makes sure the whole title matches.
        for (int i = 0; i < (int)rows.size(); ++i)
            if (rows[i].find("Red|") == 0)
                red = i;
        REQUIRE(red >= 0);
        SelectRow(list, red);
        enabledWithRow = IsWindowEnabled(GetDlgItem(h, IDC_RENAME_TEMPLATE)) &&
                         IsWindowEnabled(GetDlgItem(h, IDC_DELETE_TEMPLATE));
        SaveWindowShot(h, "templates.bmp");
        // The click returns only after the Rename dialog has closed, so the "Rename" handler below
        // runs inside it and the list can be read right afterwards.
        ClickButton(h, IDC_RENAME_TEMPLATE); // the Rename dialog answers below
        rowsAfterRename = ListRows(list, 2);
        // Delete the last row, then the rest.
        int last = (int)rows.size() - 1;
        SelectRow(list, last);
        boxes.QueueReply(IDYES);
        ClickButton(h, IDC_DELETE_TEMPLATE);
        selectedAfterLastDelete = SelectedRow(list);
        rowsAfterDelete = ListRows(list, 2);
        // The guard limits the loop to five rounds, so a deletion that has no effect makes the
        // test fail instead of running forever.
        for (int guard = 0; guard < 5 && ListRows(list, 2).size() > 0; ++guard) {
            SelectRow(list, 0);
            boxes.QueueReply(IDYES);
            ClickButton(h, IDC_DELETE_TEMPLATE);
        }
        selectedAtEnd = SelectedRow(list);
        enabledAtEnd = IsWindowEnabled(GetDlgItem(h, IDC_RENAME_TEMPLATE));
        ClickButton(h, IDC_DELETE_TEMPLATE); // no row: nothing happens
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    script.On("Rename", [&](HWND h) {
        char buf[256];
        GetDlgItemTextA(h, IDC_NAME, buf, sizeof(buf));
        CHECK(std::string(buf) == "Red");
        SetDlgItemTextA(h, IDC_NAME, "Crimson");
        SetDlgItemTextA(h, IDC_DESCRIPTION, "Deep red");
        ClickButton(h, IDOK);
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    CHECK_FALSE(enabledAtStart);
    CHECK(enabledWithRow);
    CHECK(std::find(rowsAfterRename.begin(), rowsAfterRename.end(), "Crimson|Deep red") != rowsAfterRename.end());
    CHECK_FALSE(Exists(TemplatePath("Red")));    // all deleted at the end
    CHECK(selectedAfterLastDelete == (int)rowsAfterDelete.size() - 1);
    CHECK(rowsAfterDelete.size() == 2);
    CHECK(selectedAtEnd == -1);
    CHECK_FALSE(enabledAtEnd);
    // Every deletion asked first.
    CHECK(boxes.GetCount() == 3);
    CHECK(std::string(boxes.GetBoxes()[0].text).find("Are you sure to delete template \"") == 0);
}

TEST_CASE("Templates: the renamed file keeps its name; failed writes and deletions are reported")
{
    Store store;
    CMessageBoxRecorder boxes;
    {
        CTemplatesDlg dlg;
        CModalScript script;
        script.On("Templates", [&](HWND h) {
            HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
            std::vector<std::string> rows = ListRows(list, 2);
            int blue = rows[0].find("Blue") == 0 ? 0 : 1;
            SelectRow(list, blue);
            // This first rename happens while the file is still free, and it succeeds: the title
            // becomes "Navy" and no message appears.
            ClickButton(h, IDC_RENAME_TEMPLATE);
            // Held by another program now: renaming and deleting fail.
            HANDLE held = CreateFileA(TemplatePath("Blue").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            CHECK(held != INVALID_HANDLE_VALUE);
            ClickButton(h, IDC_RENAME_TEMPLATE);
            boxes.QueueReply(IDYES);
            ClickButton(h, IDC_DELETE_TEMPLATE);
            CloseHandle(held);
            // After both failures the list must still match the disk: two rows, and the title is
            // "Navy", not the refused "Sky".
            CHECK(ListRows(list, 2).size() == 2);
            CHECK(ListRows(list, 2)[blue] == "Navy|A blue menu");
            CTestModalAnswer::PostCommand(h, IDCANCEL);
        });
        script.On("Rename", [&](HWND h) {
            SetDlgItemTextA(h, IDC_NAME, "Navy");
            ClickButton(h, IDOK);
        });
        // Two handlers wait for the same title and are used in turn: the first answers the rename
        // that succeeds, this one the rename that fails.
        script.On("Rename", [&](HWND h) {
            SetDlgItemTextA(h, IDC_NAME, "Sky");
            ClickButton(h, IDOK);
        });
        dlg.DoModal();
        CHECK(script.Unexpected() == 0);
    }
    CHECK(TitleOf(TemplatePath("Blue")) == "Navy|A blue menu");
    // In order: the failed rename, the question before deleting, the failed deletion. The question
    // names the new title "Navy", while both failure messages name the file, which is still called
    // Blue.
    REQUIRE(boxes.GetCount() == 3);
    CHECK(std::string(boxes.GetBoxes()[0].text) ==
          "Failed to rename this template. Either the template file \"" + TemplatePath("Blue") +
              "\" is read-only, or you don't have right to change it.");
    CHECK(std::string(boxes.GetBoxes()[1].text).find("Are you sure to delete template \"Navy\"") == 0);
    CHECK(std::string(boxes.GetBoxes()[2].text) ==
          "Failed to delete this template. Either the template file \"" + TemplatePath("Blue") +
              "\" is read-only, or you don't have right to change it.");
    CHECK(Exists(TemplatePath("Blue")));
}

TEST_CASE("Templates: switching between List and Report repaints the list with its own rows")
{
    Store store;
    MakeTemplate("Red", "Red", "Red one");
    SetProfileInt("Templates", "List Style", 1);
    CTemplatesDlg dlg;
    std::vector<std::string> rows;
    std::vector<int> matches;
    CModalScript script;
    script.On("Templates", [&](HWND h) {
        // The retry callback runs again after this handler has returned, so it needs a counter
        // that outlives the handler. That is why h and stage are captured by value; the test's own
        // locals may be captured by reference because they live until DoModal is over.
        auto stage = std::make_shared<int>(0);
        CRetry::Start(h, [&, h, stage] {
            HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
            // The dialog opens in Report view, so even stages press List and odd ones Report.
            // Clicks happen at stages 0 to 3 and comparisons at stages 1 to 4, which gives four
            // results, two for each view.
            HWND toggle = GetDlgItem(h, *stage % 2 == 0 ? IDC_TOGGLE_LIST : IDC_TOGGLE_REPORT);
            if (*stage == 0) {
                rows = ListRows(list, 2);
                SetForegroundWindow(h);
            }
            if (*stage > 0) {
                // What the screen shows now against a full repaint.
                std::vector<BYTE> shown = ClientPixels(list);
                RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
                matches.push_back(shown == ClientPixels(list) ? 1 : 0);
            }
            if (*stage == 4) {
                CTestModalAnswer::PostCommand(h, IDCANCEL);
                return true;
            }
            MouseClick(toggle);
            PointerAway();
            ++*stage;
            // Returning false asks for another call later, which gives the dialog time to handle
            // the click and paint by itself before its pixels are compared.
            return false;
        });
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    CHECK(rows.size() == 3);
    CHECK(matches == std::vector<int>{1, 1, 1, 1});
}

TEST_CASE("Templates: after the Delete question Esc closes the dialog at once")
{
    // Each answer gets its own Store, because Yes really deletes a template and the next round
    // must start with two rows again.
    for (int answer : {IDNO, IDYES}) {
        CAPTURE(answer);
        Store store;
        CTemplatesDlg dlg;
        bool closedByEsc = false;
        int rowsLeft = -1;
        CModalScript script;
        // There is no message box recorder in this test: the script answers the question in its
        // own window, so that activation returns to the dialog as it does for a user.
        script.On("box:Verdale Kestrova", Press((UINT)answer));
        script.On("Templates", [&](HWND h) {
            auto stage = std::make_shared<int>(0);
            CRetry::Start(h, [&, h, stage] {
                HWND list = GetDlgItem(h, IDC_TEMPLATE_LIST);
                ++*stage;
                if (*stage == 1) {
                    SetForegroundWindow(h);
                    SelectRow(list, 0);
                    MouseClick(GetDlgItem(h, IDC_DELETE_TEMPLATE));
                    PointerAway();
                    return false;
                }
                // Esc may only be sent once the question has been seen and the dialog is active
                // again. If that hasn't happened after 200 passes, the dialog is cancelled with
                // closedByEsc still false and rowsLeft at -1, and the checks fail.
                if (std::count(script.seen.begin(), script.seen.end(), "box:Verdale Kestrova") == 0 ||
                    GetActiveWindow() != h)
                    return *stage > 200 ? (CTestModalAnswer::PostCommand(h, IDCANCEL), true) : false;
                // rowsLeft is still negative only on the first pass after the question. Success is
                // assumed as soon as Esc is sent, and a later pass takes it back if it still finds
                // the dialog open.
                if (rowsLeft < 0) {
                    rowsLeft = (int)ListRows(list, 2).size();
                    PressKeys({VK_ESCAPE});
                    closedByEsc = true;
                    return false;
                }
                // Still open a while after Esc: not taken.
                if (*stage > 60) {
                    closedByEsc = false;
                    CTestModalAnswer::PostCommand(h, IDCANCEL);
                    return true;
                }
                return false;
            });
        });
        dlg.DoModal();
        CHECK(script.Unexpected() == 0);
        CHECK(closedByEsc);
        // Two templates are stored, so Yes leaves one row and No leaves both.
        CHECK(rowsLeft == (answer == IDYES ? 1 : 2));
    }
}

namespace {
// The Templates dialog as it is where the web browser control cannot be
// made.
class CNoBrowserTemplatesDlg : public CTemplatesDlg {
protected:
    // Returning FALSE puts the dialog on its path for a failed creation, so the test needs no
    // machine that lacks the control.
    BOOL CreatePreviewControl(const CRect&) override { return FALSE; }
};

struct PaneLayout {
    int listRight = 0, paneLeft = 0, paneRight = 0;
    bool paneShown = false;
};

// Measures in screen coordinates. A hidden window keeps its rectangle, so the pane's edges are
// still valid when the list covers its place. Both controls must exist, which the caller checks
// for the pane through framePresent.
PaneLayout LayoutOf(HWND h)
{
    PaneLayout l;
    RECT list, pane;
    GetWindowRect(GetDlgItem(h, IDC_TEMPLATE_LIST), &list);
    HWND p = GetDlgItem(h, IDC_PREVIEW_PANE);
    GetWindowRect(p, &pane);
    l.listRight = list.right;
    l.paneLeft = pane.left;
    l.paneRight = pane.right;
    l.paneShown = IsWindowVisible(p) != FALSE;
    return l;
}
} // namespace

TEST_CASE("Templates without a browser pane: the Preview toggle still uncovers and covers the pane's place")
{
    Store store;
    SetProfileInt("Templates", "Preview", 1);
    CNoBrowserTemplatesDlg dlg;
    std::vector<PaneLayout> seen;
    bool framePresent = false;
    CModalScript script;
    script.On("Templates", [&](HWND h) {
        auto stage = std::make_shared<int>(0);
        CRetry::Start(h, [&, h, stage] {
            if (*stage == 0) {
                framePresent = GetDlgItem(h, IDC_PREVIEW_PANE) != nullptr;
                SetForegroundWindow(h);
            }
            // The layout is recorded before each click: at stage 0 as opened, at stage 1 after one
            // click, at stage 2 after two. That gives three entries.
            if (framePresent)
                seen.push_back(LayoutOf(h));
            if (*stage == 2 || !framePresent) {
                CTestModalAnswer::PostCommand(h, IDCANCEL);
                return true;
            }
            MouseClick(GetDlgItem(h, IDC_TOGGLE_PREVIEW));
            PointerAway();
            ++*stage;
            return false;
        });
    });
    dlg.DoModal();
    CHECK(script.Unexpected() == 0);
    REQUIRE(framePresent);
    REQUIRE(seen.size() == 3);
    // Pressed, released, pressed again.
    for (int i : {0, 2}) {
        CHECK(seen[i].paneShown);
        CHECK(seen[i].listRight == seen[i].paneLeft - 3);
    }
    CHECK_FALSE(seen[1].paneShown);
    // With the preview released the list reaches the pane's right edge and so takes over its whole
    // place, without the gap of 3 pixels.
    CHECK(seen[1].listRight == seen[1].paneRight);
    // Two clicks bring the toggle back to pressed, so the stored value is 1 again.
    CHECK(ProfileInt("Templates", "Preview") == 1);
}

TEST_CASE("Templates without the component: 62000, no rows, and Rename and Delete enabled act on nothing")
{
    // The templates are written by the component itself, so the Store must be made before the
    // ProgID is removed.
    Store store;
    // The ProgID no longer leads to the class; registered again after.
    Lib();
    // RegDeleteKey doesn't delete a key that still has subkeys, so CLSID goes first. The class's
    // own registration stays, and Folder() and TemplatePath() keep working because they read that.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "PlinketServer.Kestrova\\CLSID");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "PlinketServer.Kestrova");
    CMessageBoxRecorder boxes;
    CTemplatesDlg dlg;
    int rows = -1;
    bool renameEnabled = false, deleteEnabled = false;
    CModalScript script;
    script.On("Templates", [&](HWND h) {
        rows = (int)ListRows(GetDlgItem(h, IDC_TEMPLATE_LIST), 2).size();
        renameEnabled = IsWindowEnabled(GetDlgItem(h, IDC_RENAME_TEMPLATE)) != FALSE;
        deleteEnabled = IsWindowEnabled(GetDlgItem(h, IDC_DELETE_TEMPLATE)) != FALSE;
        ClickButton(h, IDC_RENAME_TEMPLATE);
        ClickButton(h, IDC_DELETE_TEMPLATE);
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    });
    dlg.DoModal();
    // Registered again right after the dialog and before the first REQUIRE below, so that a
    // failure there can't leave the later tests without the component.
    CHECK(Lib().copy.RegisterIt() == 0);
    CHECK(script.Unexpected() == 0);
    CHECK(rows == 0);
    // Unlike an emptied list, which disables Rename, this state leaves both buttons enabled. The
    // clicks must still open no dialog and ask nothing, which the single recorded box confirms.
    CHECK(renameEnabled);
    CHECK(deleteEnabled);
    // Only the creation failure was told; both templates are still there.
    REQUIRE(boxes.GetCount() == 1);
    CHECK(std::string(boxes.GetLastText()) == "Failed to create object PlinketServer.Kestrova. Please reinstall the program.");
    CHECK(Exists(TemplatePath("Blue")));
    CHECK(Exists(TemplatePath("Green")));
}
