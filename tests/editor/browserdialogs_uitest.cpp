// The External Browsers and Add Browser dialogs driven with messages: the
// two lists, the Delete and OK rules, adding through the executable file
// dialog, refused additions and removals, with the profile section
// "Specify Browser" read back through a fresh browser list.
#include <doctest/doctest.h>

#include "CAddBrowserDlg.h"
#include "CBrowserList.h"
#include "CExternalBrowsersDlg.h"
#include "ProgramTestSupport.h"
#include "TestHooks.h"
#include "WinApp.h"
#include "../resources/BrowserDialogsIds.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlwapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

CWinApp theApp("BrowserDialogsTest");

typedef std::vector<std::string> Texts;

const char kAppPaths[] = "SOFTWARE\\Microsoft\\windows\\CurrentVersion\\App Paths\\";
const char kProfile[] = "Software\\Marlowick\\Verdale Kestrova";
const char kSection[] = "Software\\Marlowick\\Verdale Kestrova\\Specify Browser";
const char kUsedName[] = "Please give a new name to this browser!";
const char kTooLong[] = "Please enter no more than 255 characters.";

void SetString(HKEY root, const std::string& key, const char* name, const std::string& value)
{
    HKEY h = NULL;
    REQUIRE(RegCreateKeyExA(root, key.c_str(), 0, NULL, 0, KEY_SET_VALUE, NULL, &h, NULL) == ERROR_SUCCESS);
    LONG rc = RegSetValueExA(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    RegCloseKey(h);
    REQUIRE(rc == ERROR_SUCCESS);
}

std::string GetString(HKEY root, const std::string& key, const char* name)
{
    HKEY h = NULL;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return "(missing)";
    char buf[1024] = {};
    DWORD size = sizeof buf - 1;
    LONG rc = RegQueryValueExA(h, name, NULL, NULL, (BYTE*)buf, &size);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS ? std::string(buf) : std::string("(missing)");
}

void SetProfile(const char* name, const char* value)
{
    SetString(HKEY_CURRENT_USER, kSection, name, value);
}

std::string Profile(const char* name)
{
    return GetString(HKEY_CURRENT_USER, kSection, name);
}

// What a freshly built browser list reads: "name=path" of each user browser.
Texts UserBrowsers()
{
    CBrowserList list;
    Texts v;
    for (int i = 0; i < list.GetUserCount(); ++i)
        v.push_back(std::string(list.GetUserName(i)) + "=" + (const char*)list.GetUserPath(i));
    return v;
}

// One detected browser (Opera) and three profile slots, the second free:
// Zeta, (free), Alpha. What the prefix held for Internet Explorer is put
// back at the end; the other browser keys and the section are removed.
using editortest::CNoDetectedBrowsers;

struct BrowserRegistry {
    CMessageBoxRecorder boxes;
    CNoDetectedBrowsers clean;
    std::string exePath;

    BrowserRegistry()
    {
        theApp.SetRegistryKey("Marlowick");
        theApp.SetProfileName("Verdale Kestrova");
        SetString(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "Opera.EXE", "", "C:\\Opera\\opera.exe");
        SetProfile("BrowserNum", "3");
        SetProfile("Name1", "Zeta");
        SetProfile("Path1", "C:\\zeta.exe");
        SetProfile("Name2", "");
        SetProfile("Path2", "");
        SetProfile("Name3", "Alpha");
        SetProfile("Path3", "C:\\alpha.exe");

        char dir[MAX_PATH] = {};
        REQUIRE(GetTempPathA(MAX_PATH, dir) > 0);
        char file[MAX_PATH] = {};
        wsprintfA(file, "%sbrowser-%lu.exe", dir, GetCurrentProcessId());
        exePath = file;
        HANDLE f = CreateFileA(file, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        REQUIRE(f != INVALID_HANDLE_VALUE);
        CloseHandle(f);
    }
    ~BrowserRegistry()
    {
        CNoDetectedBrowsers::Clear();
        SHDeleteEmptyKeyA(HKEY_CURRENT_USER, kProfile);
        SHDeleteEmptyKeyA(HKEY_CURRENT_USER, "Software\\Marlowick");
        DeleteFileA(exePath.c_str());
    }
    Texts BoxTexts() const
    {
        Texts v;
        for (const auto& b : boxes.GetBoxes()) {
            CHECK(b.type == (UINT)(MB_OK | MB_ICONEXCLAMATION));
            v.push_back((const char*)b.text);
        }
        return v;
    }
};

Texts ListTexts(HWND dlg, int id)
{
    HWND list = GetDlgItem(dlg, id);
    Texts v;
    int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char buf[512] = {};
        SendMessageA(list, LB_GETTEXT, i, (LPARAM)buf);
        v.push_back(buf);
    }
    return v;
}

bool Enabled(HWND dlg, int id)
{
    return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE;
}

// A click as the button sends it: handled before this returns (a modal
// dialog it opens runs, and is answered, inside).
void Click(HWND dlg, int id)
{
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

// Selects an entry of the customized list as the user would (with the
// notification that LB_SETCURSEL does not send); -1 clears the selection.
void SelectCustomized(HWND dlg, int index)
{
    HWND list = GetDlgItem(dlg, IDC_BROWSERS_CUSTOMIZED);
    SendMessageA(list, LB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_BROWSERS_CUSTOMIZED, LBN_SELCHANGE), (LPARAM)list);
}

// Typing into an edit: WM_SETTEXT sends EN_CHANGE as typing does, and, like
// a paste past the limit, it is not cut at the edit's limit.
void SetText(HWND dlg, int id, const std::string& text)
{
    SetDlgItemTextA(dlg, id, text.c_str());
}

std::string GetText(HWND dlg, int id)
{
    char buf[1024] = {};
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}

// Answers the dialogs by caption: External Browsers, Add Browser, and the
// open-file dialog (any other dialog window).
struct Script {
    std::function<void(HWND)> external, add, file;
    int externals = 0, adds = 0, files = 0;
    void operator()(HWND h)
    {
        std::string caption = (const char*)CTestModalAnswer::GetWindowText(h);
        if (caption == "External Browsers") {
            ++externals;
            if (external) external(h);
            CTestModalAnswer::PostCommand(h, IDCANCEL);
        } else if (caption == "Add Browser") {
            ++adds;
            if (add) add(h);
            else CTestModalAnswer::PostCommand(h, IDCANCEL);
        } else {
            ++files;
            if (file) file(h);
            else CTestModalAnswer::PostCommand(h, IDCANCEL);
        }
    }
};

INT_PTR RunExternal(Script& script)
{
    CTestModalAnswer answer([&](HWND h) { script(h); });
    CExternalBrowsersDlg dlg;
    return dlg.DoModal();
}

// Fills both fields of Add Browser (the path as the file dialog would) and
// presses OK.
std::function<void(HWND)> AddBrowser(const std::string& name, const std::string& path)
{
    return [=](HWND h) {
        SetText(h, IDC_ADDBROWSER_NAME, name);
        SetText(h, IDC_ADDBROWSER_PATH, path);
        CHECK(Enabled(h, IDOK));
        Click(h, IDOK);
    };
}

} // namespace

TEST_CASE_FIXTURE(BrowserRegistry, "External Browsers shows both lists in the browser list's order")
{
    Script script;
    script.external = [&](HWND h) {
        HWND custom = GetDlgItem(h, IDC_BROWSERS_CUSTOMIZED);
        HWND known = GetDlgItem(h, IDC_BROWSERS_WELLKNOWN);
        for (HWND list : {custom, known}) {
            LONG style = GetWindowLongA(list, GWL_STYLE);
            CHECK((style & LBS_SORT) == 0);
            CHECK((style & LBS_NOTIFY) != 0);
        }
        CHECK(ListTexts(h, IDC_BROWSERS_WELLKNOWN) == Texts{"Opera"});
        // Unsorted: Zeta stays before Alpha; the free slot is not listed.
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED) == Texts{"Zeta", "Alpha"});
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
        SelectCustomized(h, 1);
        CHECK(Enabled(h, IDC_BROWSERS_DELETE));
        SelectCustomized(h, -1);
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
        // Selecting in the well-known list does not enable Delete.
        SendMessageA(known, LB_SETCURSEL, 0, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BROWSERS_WELLKNOWN, LBN_SELCHANGE), (LPARAM)known);
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
        char close[32] = {};
        GetDlgItemTextA(h, IDCANCEL, close, sizeof close);
        CHECK(std::string(close) == "Close");
        CHECK((GetWindowLongA(GetDlgItem(h, IDCANCEL), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0);
    };
    CHECK(RunExternal(script) == IDCANCEL);
    CHECK(script.externals == 1);
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(BrowserRegistry, "External Browsers with no customized browser")
{
    SHDeleteKeyA(HKEY_CURRENT_USER, kSection);
    Script script;
    script.external = [&](HWND h) {
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED).empty());
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
        SelectCustomized(h, 0);
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
        // A Delete command with nothing selected does nothing.
        Click(h, IDC_BROWSERS_DELETE);
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED).empty());
    };
    CHECK(RunExternal(script) == IDCANCEL);
    CHECK(UserBrowsers().empty());
    CHECK(Profile("BrowserNum") == "(missing)");
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(BrowserRegistry, "Delete empties the selected browser's slot, without a question")
{
    Script script;
    script.external = [&](HWND h) {
        SelectCustomized(h, 0);
        Click(h, IDC_BROWSERS_DELETE);
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED) == Texts{"Alpha"});
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
        CHECK(UserBrowsers() == Texts{"Alpha=C:\\alpha.exe"});
        // Deleting the only one left empties the list.
        SelectCustomized(h, 0);
        Click(h, IDC_BROWSERS_DELETE);
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED).empty());
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
    };
    CHECK(RunExternal(script) == IDCANCEL);
    CHECK(UserBrowsers().empty());
    CHECK(Profile("Name1") == "");
    CHECK(Profile("Path1") == "");
    CHECK(Profile("Name3") == "");
    CHECK(Profile("Path3") == "");
    CHECK(Profile("BrowserNum") == "3");
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(BrowserRegistry, "Delete of a browser the profile no longer has changes nothing")
{
    Script script;
    script.external = [&](HWND h) {
        // Renamed behind the dialog's back: its list still shows Zeta.
        SetProfile("Name1", "Renamed");
        SelectCustomized(h, 0);
        Click(h, IDC_BROWSERS_DELETE);
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED) == Texts{"Zeta", "Alpha"});
        CHECK(Enabled(h, IDC_BROWSERS_DELETE));
    };
    CHECK(RunExternal(script) == IDCANCEL);
    CHECK(UserBrowsers() == Texts{"Renamed=C:\\zeta.exe", "Alpha=C:\\alpha.exe"});
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(BrowserRegistry, "Add through Add Browser and the executable file dialog")
{
    Script script;
    std::string filter;
    script.external = [&](HWND h) {
        Click(h, IDC_BROWSERS_ADD);
        // Appended at the end although it went into the free slot 2.
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED) == Texts{"Zeta", "Alpha", "My Browser"});
        CHECK_FALSE(Enabled(h, IDC_BROWSERS_DELETE));
    };
    script.add = [&](HWND h) {
        CHECK_FALSE(Enabled(h, IDOK));
        CHECK((GetWindowLongA(GetDlgItem(h, IDC_ADDBROWSER_PATH), GWL_STYLE) & ES_READONLY) != 0);
        SetText(h, IDC_ADDBROWSER_NAME, "My Browser");
        // A name without a file keeps OK disabled.
        CHECK_FALSE(Enabled(h, IDOK));
        Click(h, IDC_ADDBROWSER_BROWSE);
        CHECK(GetText(h, IDC_ADDBROWSER_PATH) == exePath);
        CHECK(Enabled(h, IDOK));
        Click(h, IDOK);
    };
    script.file = [&](HWND h) {
        // The filter combo of the open-file dialog (cmb1) shows the one filter.
        char text[128] = {};
        GetDlgItemTextA(h, cmb1, text, sizeof text);
        filter = text;
        SendMessageA(h, CDM_SETCONTROLTEXT, cmb13, (LPARAM)exePath.c_str());
        CTestModalAnswer::PostCommand(h, IDOK);
    };
    CHECK(RunExternal(script) == IDCANCEL);
    CHECK(script.adds == 1);
    CHECK(script.files == 1);
    CHECK(filter == "Executable Files(*.exe)");
    CHECK(UserBrowsers() == Texts{"Zeta=C:\\zeta.exe", "My Browser=" + exePath, "Alpha=C:\\alpha.exe"});
    CHECK(Profile("BrowserNum") == "3");
    CHECK(Profile("Name2") == "My Browser");
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(BrowserRegistry, "Add: names the browser list refuses or accepts")
{
    struct Case {
        const char* name;
        bool added;
        const char* message;
    };
    const Case cases[] = {
        {"Zeta", false, kUsedName},  // a customized browser's name
        {"zeta", true, nullptr},     // differs only in case
        {"Opera", true, nullptr},    // a well-known browser's name
        {" ", true, nullptr},        // blanks count as a name
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        boxes.Clear();
        Texts before = UserBrowsers();
        Texts shown;
        Script script;
        script.external = [&](HWND h) {
            Click(h, IDC_BROWSERS_ADD);
            shown = ListTexts(h, IDC_BROWSERS_CUSTOMIZED);
        };
        script.add = AddBrowser(c.name, "C:\\new.exe");
        CHECK(RunExternal(script) == IDCANCEL);
        // The Add Browser dialog is not shown again after a refusal.
        CHECK(script.adds == 1);
        Texts after = UserBrowsers();
        if (c.added) {
            CHECK(boxes.GetCount() == 0);
            CHECK(after.size() == before.size() + 1);
            REQUIRE_FALSE(shown.empty());
            CHECK(shown.back() == c.name);
            CHECK(std::find(after.begin(), after.end(), std::string(c.name) + "=C:\\new.exe") != after.end());
        } else {
            CHECK(BoxTexts() == Texts{c.message});
            CHECK(after == before);
            CHECK(shown == Texts{"Zeta", "Alpha"});
        }
    }
}

TEST_CASE_FIXTURE(BrowserRegistry, "Cancel in Add Browser or in the file dialog changes nothing")
{
    Script script;
    script.external = [&](HWND h) {
        Click(h, IDC_BROWSERS_ADD);
        CHECK(ListTexts(h, IDC_BROWSERS_CUSTOMIZED) == Texts{"Zeta", "Alpha"});
    };
    script.add = [&](HWND h) {
        SetText(h, IDC_ADDBROWSER_NAME, "Unused");
        Click(h, IDC_ADDBROWSER_BROWSE); // answered with Cancel
        CHECK(GetText(h, IDC_ADDBROWSER_PATH) == "");
        CHECK_FALSE(Enabled(h, IDOK));
        CTestModalAnswer::PostCommand(h, IDCANCEL);
    };
    CHECK(RunExternal(script) == IDCANCEL);
    CHECK(script.files == 1);
    CHECK(UserBrowsers() == Texts{"Zeta=C:\\zeta.exe", "Alpha=C:\\alpha.exe"});
    CHECK(Profile("Name2") == "");
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(BrowserRegistry, "Add Browser on its own: the OK rule and the 255-character limit")
{
    const std::string longName(256, 'n');
    const std::string name255(255, 'm');
    CAddBrowserDlg dlg;
    bool stayedOpen = false;
    CTestModalAnswer answer([&](HWND h) {
        struct Step {
            const char* name;
            const char* path;
            bool ok;
        };
        const Step steps[] = {
            {"", "", false}, {"Name", "", false}, {"", "C:\\x.exe", false},
            {"Name", "C:\\x.exe", true}, {"  ", "C:\\x.exe", true}, {"", "C:\\x.exe", false},
        };
        for (const Step& s : steps) {
            CAPTURE(s.name);
            CAPTURE(s.path);
            SetText(h, IDC_ADDBROWSER_NAME, s.name);
            SetText(h, IDC_ADDBROWSER_PATH, s.path);
            CHECK(Enabled(h, IDOK) == s.ok);
        }
        CHECK(SendDlgItemMessageA(h, IDC_ADDBROWSER_NAME, EM_GETLIMITTEXT, 0, 0) == 255);
        SetText(h, IDC_ADDBROWSER_NAME, longName);
        Click(h, IDOK);
        stayedOpen = IsWindow(h) && IsWindowVisible(h);
        SetText(h, IDC_ADDBROWSER_NAME, name255);
        Click(h, IDOK);
    });
    CHECK(dlg.DoModal() == IDOK);
    CHECK(stayedOpen);
    CHECK(BoxTexts() == Texts{kTooLong});
    CHECK(std::string(dlg.m_strName) == name255);
    CHECK(std::string(dlg.m_strPath) == "C:\\x.exe");
    // Add Browser alone writes nothing.
    CHECK(UserBrowsers() == Texts{"Zeta=C:\\zeta.exe", "Alpha=C:\\alpha.exe"});
}
