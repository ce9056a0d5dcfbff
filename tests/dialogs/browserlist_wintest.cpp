// Browser detection from the registry and the user browsers of the profile
// section "Specify Browser", with the keys written into the Wine registry
// for each case and removed afterwards.
#include <doctest/doctest.h>

#include "CBrowserList.h"
#include "TestHooks.h"
#include "WinApp.h"

#include <shlwapi.h>

#include <string>
#include <vector>

namespace {

// Exercises CBrowserList against real registry keys: a case writes the keys and values it needs,
// builds a list, then compares what the getters return and what the profile section holds
// afterwards. CleanRegistry is the fixture under the cases; it empties the keys involved before
// and after, and doctest builds a new one for each pass through a case, so each SUBCASE also
// starts from an empty registry. Lists are compared whole through Detected and Users, which turn
// the getters into name and path pairs. Because the constructor already reads the registry, values
// have to be written before the list is created, or be followed by LoadUserBrowsers.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("BrowserListTest") {}
};
// The fixture sets the registry key and profile name on this one object, and those settings decide
// which section holds the user browsers.
CTestApp theApp;

// Ends in a backslash so that an executable name can be appended directly; the two constants after
// it do not, so code using them adds its own separator.
const char kAppPaths[] = "SOFTWARE\\Microsoft\\windows\\CurrentVersion\\App Paths\\";
const char kNavigator[] = "SOFTWARE\\Netscape\\Netscape Navigator";
const char kProfile[] = "Software\\Marlowick\\Verdale Kestrova";
// Must stay the path that results from the registry key and profile name set in the CleanRegistry
// constructor. If they drift apart, the tests write to one section and the list reads another.
const char kSection[] = "Software\\Marlowick\\Verdale Kestrova\\Specify Browser";

// Creates the key with any missing parents, then writes one value. An empty name writes the key's
// default value.
void SetValue(HKEY root, const std::string& key, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY h = NULL;
    REQUIRE(RegCreateKeyExA(root, key.c_str(), 0, NULL, 0, KEY_SET_VALUE, NULL, &h, NULL) == ERROR_SUCCESS);
    LONG rc = RegSetValueExA(h, name, 0, type, (const BYTE*)data, size);
    // Closed before the result is checked, because a failing REQUIRE throws and would skip the
    // close.
    RegCloseKey(h);
    REQUIRE(rc == ERROR_SUCCESS);
}

void SetString(HKEY root, const std::string& key, const char* name, const std::string& value)
{
    // The size of a REG_SZ value counts the terminating zero, hence the extra byte: "4.5" is
    // stored as 4 bytes.
    SetValue(root, key, name, REG_SZ, value.c_str(), (DWORD)value.size() + 1);
}

// Stored without a terminating zero.
void SetBinary(HKEY root, const std::string& key, const char* name, const std::string& bytes)
{
    SetValue(root, key, name, REG_BINARY, bytes.data(), (DWORD)bytes.size());
}

struct StoredValue {
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
};

// Every value of a key, to put back later; empty when the key is missing.
std::vector<StoredValue> SaveValues(HKEY root, const std::string& key)
{
    // Only the values directly under the key are collected, not its subkeys.
    std::vector<StoredValue> values;
    HKEY h = NULL;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Both lengths are set again on each pass, since RegEnumValueA overwrites them with the
        // lengths of the value just read.
        DWORD nameLen = sizeof name, type = 0, size = 4096;
        std::vector<BYTE> data(size);
        // Any result other than success ends the loop; the normal end is the index passing the
        // last value.
        if (RegEnumValueA(h, i, name, &nameLen, NULL, &type, data.data(), &size) != ERROR_SUCCESS)
            break;
        data.resize(size);
        // On return nameLen excludes the terminating zero, so the name is built from exactly that
        // many characters. The default value comes back with an empty name and is restored under
        // it.
        values.push_back({std::string(name, nameLen), type, data});
    }
    RegCloseKey(h);
    return values;
}

void RestoreValues(HKEY root, const std::string& key, const std::vector<StoredValue>& values)
{
    // Nothing saved means there is nothing to write, and returning here avoids creating a key that
    // did not exist before.
    if (values.empty())
        return;
    HKEY h = NULL;
    // Failures are passed over without a REQUIRE because this runs from the fixture's destructor,
    // where a throwing assertion would end the program.
    if (RegCreateKeyExA(root, key.c_str(), 0, NULL, 0, KEY_SET_VALUE, NULL, &h, NULL) != ERROR_SUCCESS)
        return;
    for (const StoredValue& v : values)
        RegSetValueExA(h, v.name.c_str(), 0, v.type, v.data.data(), (DWORD)v.data.size());
    RegCloseKey(h);
}

// The value as stored (type and text), or type 0 when missing.
std::pair<DWORD, std::string> GetStored(HKEY root, const std::string& key, const char* name)
{
    HKEY h = NULL;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return {0, ""};
    char buf[1024] = {};
    // The buffer is zeroed and one byte is held back from the size, so the text ends inside it
    // even when the value was stored without a terminating zero.
    DWORD size = sizeof buf - 1, type = 0;
    LONG rc = RegQueryValueExA(h, name, NULL, &type, (BYTE*)buf, &size);
    RegCloseKey(h);
    if (rc != ERROR_SUCCESS)
        return {0, ""};
    return {type, buf};
}

void DeleteTree(HKEY root, const std::string& key)
{
    // Removes the key with everything below it. The result is ignored, since most cases never
    // create all of the keys that are cleared.
    SHDeleteKeyA(root, key.c_str());
}

void SetProfile(const char* name, const char* value)
{
    SetString(HKEY_CURRENT_USER, kSection, name, value);
}

// Three slots, the second emptied: Lynx, a free slot, Mosaic.
void SetSecondOfThreeSlotsEmptied()
{
    SetProfile("BrowserNum", "3");
    SetProfile("Name1", "Lynx");
    SetProfile("Path1", "C:\\lynx.exe");
    SetProfile("Name2", "");
    SetProfile("Path2", "");
    SetProfile("Name3", "Mosaic");
    SetProfile("Path3", "C:\\mosaic.exe");
}

// Tells a value that was never written, "(missing)", from one that was emptied, "". The removal
// tests depend on this, because removing a browser leaves empty strings behind instead of deleting
// the values.
std::string Profile(const char* name)
{
    auto v = GetStored(HKEY_CURRENT_USER, kSection, name);
    if (v.first == 0)
        return "(missing)";
    CHECK(v.first == (DWORD)REG_SZ);
    return v.second;
}

// A registry without any browser and without the profile section; what the
// prefix held under these keys is put back at the end.
struct CleanRegistry {
    CMessageBoxRecorder boxes;
    const std::string ieKey = std::string(kAppPaths) + "IEXPLORE.EXE";
    // Filled before the first Clear and written back after the last one.
    std::vector<StoredValue> savedIE;
    // Stays empty unless MakeNetscape3Folder runs; the destructor uses that to decide whether
    // there are files to delete.
    char tempDir[MAX_PATH] = {};

    CleanRegistry()
    {
        theApp.SetRegistryKey("Marlowick");
        theApp.SetProfileName("Verdale Kestrova");
        // Has to come before Clear, which deletes this very key.
        savedIE = SaveValues(HKEY_LOCAL_MACHINE, ieKey);
        Clear();
    }
    ~CleanRegistry()
    {
        // Clearing first removes what the test wrote, so that only the saved values are in the key
        // after the restore.
        Clear();
        RestoreValues(HKEY_LOCAL_MACHINE, ieKey, savedIE);
        // SHDeleteEmptyKeyA deletes a key only if it has no values or subkeys, so anything else
        // stored there survives. The child goes first, as the parent is not empty while it exists.
        SHDeleteEmptyKeyA(HKEY_CURRENT_USER, kProfile);
        SHDeleteEmptyKeyA(HKEY_CURRENT_USER, "Software\\Marlowick");
        if (tempDir[0]) {
            std::string dir = tempDir;
            // RemoveDirectoryA takes only empty folders, so the order is the file, then Program,
            // then the folder around it.
            DeleteFileA((dir + "\\Program\\Netscape.exe").c_str());
            RemoveDirectoryA((dir + "\\Program").c_str());
            RemoveDirectoryA(dir.c_str());
        }
    }
    // Runs both before and after each test. The executables named here are the ones the tests
    // register, so a test that registers another one needs it added to this list.
    void Clear()
    {
        for (const char* exe : {"IEXPLORE.EXE", "Opera.EXE", "HotJava.EXE"})
            DeleteTree(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + exe);
        DeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE\\Netscape");
        DeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\Netscape");
        DeleteTree(HKEY_CURRENT_USER, kSection);
    }
    // A folder holding Program\Netscape.exe.
    std::vector<std::string> Texts() const
    {
        // Gives the texts of the recorded message boxes in order, and checks on the way that each
        // was an exclamation box with just an OK button.
        std::vector<std::string> v;
        for (const auto& b : boxes.GetBoxes()) {
            CHECK(b.type == (UINT)(MB_OK | MB_ICONEXCLAMATION));
            v.push_back((const char*)b.text);
        }
        return v;
    }
    // Creates an empty program file on disk, because version 3 is listed only when its file
    // exists; the version 4 tests get by with registry values alone. Returns the folder to store
    // as "Install Directory".
    std::string MakeNetscape3Folder()
    {
        char base[MAX_PATH] = {};
        REQUIRE(GetTempPathA(MAX_PATH, base) > 0);
        // GetTempPathA returns a path ending in a backslash, so none is added. The process id
        // keeps test runs going on at the same time apart. The name is in tempDir before anything
        // is created, so the destructor cleans up even if a REQUIRE below fails.
        wsprintfA(tempDir, "%sns3-%lu", base, GetCurrentProcessId());
        std::string dir = tempDir;
        CreateDirectoryA(dir.c_str(), NULL);
        CreateDirectoryA((dir + "\\Program").c_str(), NULL);
        HANDLE f = CreateFileA((dir + "\\Program\\Netscape.exe").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
        REQUIRE(f != INVALID_HANDLE_VALUE);
        CloseHandle(f);
        return dir;
    }
};

// Pairs of name and path in list order, so one comparison covers the count, the order and both
// texts.
typedef std::vector<std::pair<std::string, std::string>> Entries;

// The names and paths of one of the list's two lists, through its getters.
Entries Collect(const CBrowserList& list, int (CBrowserList::*count)() const,
                CString (CBrowserList::*name)(int) const, CString (CBrowserList::*path)(int) const)
{
    Entries v;
    for (int i = 0; i < (list.*count)(); ++i)
        v.push_back({(const char*)(list.*name)(i), (const char*)(list.*path)(i)});
    return v;
}

Entries Detected(const CBrowserList& list)
{
    return Collect(list, &CBrowserList::GetCount, &CBrowserList::GetName, &CBrowserList::GetPath);
}

Entries Users(const CBrowserList& list)
{
    return Collect(list, &CBrowserList::GetUserCount, &CBrowserList::GetUserName, &CBrowserList::GetUserPath);
}

// Takes the version exactly as it appears in the key name, including a suffix such as " (en)",
// since that whole text is the subkey the list looks up.
void SetNetscape4(const std::string& version, const std::string& dir)
{
    SetString(HKEY_LOCAL_MACHINE, std::string(kNavigator) + "\\" + version + "\\Main", "Install Directory", dir);
}

} // namespace

TEST_CASE_FIXTURE(CleanRegistry, "nothing registered: no browsers, and every getter is empty")
{
    CBrowserList list;
    CHECK(list.GetCount() == 0);
    CHECK(list.GetUserCount() == 0);
    // With both lists empty even index 0 is out of range, so each of the three indexes must give
    // an empty string.
    for (int i : {-1, 0, 1}) {
        CHECK(list.GetName(i).IsEmpty());
        CHECK(list.GetPath(i).IsEmpty());
        CHECK(list.GetUserName(i).IsEmpty());
        CHECK(list.GetUserPath(i).IsEmpty());
    }
    CHECK(list.GetIEPath().IsEmpty());
    CHECK(list.GetNetscape4Path().IsEmpty());
    CHECK(list.GetNetscape3Path().IsEmpty());
}

TEST_CASE_FIXTURE(CleanRegistry, "App Paths browsers in their order, and the range of the getters")
{
    // Written in the reverse of the expected order, so the order checked below must come from the
    // list itself and not from the order of writing.
    SetString(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "HotJava.EXE", "", "C:\\HJ\\hotjava.exe");
    SetString(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "Opera.EXE", "", "C:\\Opera\\opera.exe");
    SetString(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "IEXPLORE.EXE", "", "C:\\IE\\iexplore.exe");
    // A named value beside the default one is not what is read.
    SetString(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "IEXPLORE.EXE", "Path", "C:\\IE");

    CBrowserList list;
    CHECK(Detected(list) == Entries{{"Internet Explorer", "C:\\IE\\iexplore.exe"},
                                    {"Opera", "C:\\Opera\\opera.exe"},
                                    {"HotJava", "C:\\HJ\\hotjava.exe"}});
    // Three browsers are listed, so 3 is the first index past the end.
    CHECK(list.GetName(3).IsEmpty());
    CHECK(list.GetName(-1).IsEmpty());
    CHECK(list.GetPath(list.GetCount()).IsEmpty());
    CHECK(list.GetOperaPath() == "C:\\Opera\\opera.exe");
}

TEST_CASE_FIXTURE(CleanRegistry, "Netscape 4: the current version first, then the probes in digit order")
{
    // 4.79 is not a version the probes try; it gets listed only because CurrentVersion names it.
    SetString(HKEY_LOCAL_MACHINE, kNavigator, "CurrentVersion", "4.79 (en)");
    SetNetscape4("4.79 (en)", "C:\\NS479");
    SetNetscape4("4.7 (en)", "C:\\NS47");
    SetNetscape4("4.5 (en)", "C:\\NS45");
    SetNetscape4("4.05 (en)", "C:\\NS405");
    SetNetscape4("4.0 (en)", "C:\\NS40");
    // Not probed: two digits after 4.x, another language, no " (en)".
    SetNetscape4("4.75 (en)", "C:\\NS475");
    SetNetscape4("4.6 (de)", "C:\\NS46de");
    SetNetscape4("4.8", "C:\\NS48");
    SetString(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "IEXPLORE.EXE", "", "C:\\IE\\iexplore.exe");

    CBrowserList list;
    // The expected order shows the passes: the App Paths browser, the current version, the probes
    // with one digit after the point (4.0, 4.5, 4.7), then those with a zero and a digit. That is
    // why 4.05 comes after 4.7 and not between 4.0 and 4.5.
    CHECK(Detected(list) == Entries{{"Internet Explorer", "C:\\IE\\iexplore.exe"},
                                    {"Netscape Communicator 4.79", "C:\\NS479\\Program\\Netscape.exe"},
                                    {"Netscape Communicator 4.0", "C:\\NS40\\Program\\Netscape.exe"},
                                    {"Netscape Communicator 4.5", "C:\\NS45\\Program\\Netscape.exe"},
                                    {"Netscape Communicator 4.7", "C:\\NS47\\Program\\Netscape.exe"},
                                    {"Netscape Communicator 4.05", "C:\\NS405\\Program\\Netscape.exe"}});
}

TEST_CASE_FIXTURE(CleanRegistry, "Netscape 4: the current version is listed once, under its own name")
{
    SUBCASE("4.7 found by its probe too")
    {
        // Version 4.7 can be found twice, as the current version and by the one-digit probe. It
        // must appear once, in the leading place of the current version, with 4.08 from the later
        // probes behind it.
        SetString(HKEY_LOCAL_MACHINE, kNavigator, "CurrentVersion", "4.7 (en)");
        SetNetscape4("4.7 (en)", "C:\\NS47");
        SetNetscape4("4.08 (en)", "C:\\NS408");
        CBrowserList list;
        CHECK(Detected(list) == Entries{{"Netscape Communicator 4.7", "C:\\NS47\\Program\\Netscape.exe"},
                                        {"Netscape Communicator 4.08", "C:\\NS408\\Program\\Netscape.exe"}});
    }
    SUBCASE("4.01 found by its probe too")
    {
        // The same duplicate as above, but met in the probes with a zero and a digit, so both
        // groups of probes are covered.
        SetString(HKEY_LOCAL_MACHINE, kNavigator, "CurrentVersion", "4.01 (en)");
        SetNetscape4("4.01 (en)", "C:\\NS401");
        CBrowserList list;
        CHECK(Detected(list) == Entries{{"Netscape Communicator 4.01", "C:\\NS401\\Program\\Netscape.exe"}});
    }
    SUBCASE("blanks before the bracket are stripped from the name")
    {
        SetString(HKEY_LOCAL_MACHINE, kNavigator, "CurrentVersion", "4.79   (en)");
        // The subkey keeps all three blanks: the lookup uses the text of CurrentVersion unchanged,
        // and only the displayed name is trimmed.
        SetNetscape4("4.79   (en)", "C:\\NS479");
        CBrowserList list;
        CHECK(Detected(list) == Entries{{"Netscape Communicator 4.79", "C:\\NS479\\Program\\Netscape.exe"}});
    }
}

TEST_CASE_FIXTURE(CleanRegistry, "Netscape 4: a current version without an install folder is not listed")
{
    SetString(HKEY_LOCAL_MACHINE, kNavigator, "CurrentVersion", "4.76 (en)");
    // The Main key exists but has no "Install Directory", so it is the missing value, not a
    // missing key, that keeps 4.76 off the list.
    SetString(HKEY_LOCAL_MACHINE, std::string(kNavigator) + "\\4.76 (en)\\Main", "Program", "C:\\other");
    SetNetscape4("4.5 (en)", "C:\\NS45");
    CBrowserList list;
    CHECK(Detected(list) == Entries{{"Netscape Communicator 4.5", "C:\\NS45\\Program\\Netscape.exe"}});
    // Stays empty although 4.5 is listed: this getter reports the current version and does not
    // fall back to one found by a probe.
    CHECK(list.GetNetscape4Path().IsEmpty());
}

TEST_CASE_FIXTURE(CleanRegistry, "Netscape 4: a version text without a bracket gives an empty version")
{
    // The version is the text before the bracket, so without one it is empty, while the whole text
    // "4.5" still serves as the subkey name.
    SetString(HKEY_LOCAL_MACHINE, kNavigator, "CurrentVersion", "4.5");
    SetNetscape4("4.5", "C:\\NS45plain");
    SetNetscape4("4.5 (en)", "C:\\NS45");
    CBrowserList list;
    // The current entry has no version in its name, and the 4.5 probe is
    // not taken for it.
    CHECK(Detected(list) == Entries{{"Netscape Communicator ", "C:\\NS45plain\\Program\\Netscape.exe"},
                                    {"Netscape Communicator 4.5", "C:\\NS45\\Program\\Netscape.exe"}});
}

TEST_CASE_FIXTURE(CleanRegistry, "Netscape Navigator 3 needs \"3.0\" in Mozilla and the program file")
{
    const std::string main = std::string(kNavigator) + "\\Main";
    std::string dir = MakeNetscape3Folder();
    // Shared by the subcases: the folder is valid from the start, and each subcase then varies the
    // "Mozilla" value, the folder, the file or the root key.
    SetString(HKEY_CURRENT_USER, main, "Install Directory", dir);

    SUBCASE("listed")
    {
        // "3.0" is searched for inside the text and need not be all of it; here it occurs within
        // "3.04" and again in "3.0x".
        SetString(HKEY_CURRENT_USER, main, "Mozilla", "Mozilla/3.04 Gold (Win95; I) 3.0x");
        CBrowserList list;
        CHECK(Detected(list) == Entries{{"Netscape Navigator 3", dir + "\\Program\\Netscape.exe"}});
    }
    SUBCASE("another version")
    {
        SetString(HKEY_CURRENT_USER, main, "Mozilla", "Mozilla/4.04");
        CBrowserList list;
        CHECK(list.GetCount() == 0);
    }
    SUBCASE("no Mozilla value")
    {
        CBrowserList list;
        CHECK(list.GetCount() == 0);
    }
    SUBCASE("program file missing")
    {
        // The version text is acceptable here, so only the absent file can keep the entry off the
        // list.
        SetString(HKEY_CURRENT_USER, main, "Mozilla", "3.0");
        SetString(HKEY_CURRENT_USER, main, "Install Directory", dir + "\\nowhere");
        CBrowserList list;
        CHECK(list.GetCount() == 0);
    }
    SUBCASE("the install folder names a folder called Netscape.exe")
    {
        SetString(HKEY_CURRENT_USER, main, "Mozilla", "3.0");
        std::string fake = dir + "\\Program\\Netscape.exe";
        // The file has to go first, because a folder cannot be created under a name that is in
        // use. The path then exists but is a folder, which must not count as the program.
        DeleteFileA(fake.c_str());
        REQUIRE(CreateDirectoryA(fake.c_str(), NULL));
        CBrowserList list;
        CHECK(list.GetCount() == 0);
        // Removed here because the destructor's DeleteFileA does not delete folders, and Program
        // could then not be removed either.
        RemoveDirectoryA(fake.c_str());
    }
    // In HKEY_LOCAL_MACHINE the same key is not looked at.
    SUBCASE("machine key")
    {
        // Drops the install folder written at the top of the case, leaving the machine key as the
        // only possible source.
        DeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\Netscape");
        SetString(HKEY_LOCAL_MACHINE, main, "Install Directory", dir);
        SetString(HKEY_LOCAL_MACHINE, main, "Mozilla", "3.0");
        CBrowserList list;
        CHECK(list.GetCount() == 0);
    }
}

TEST_CASE_FIXTURE(CleanRegistry, "ReadRegistryString: text of up to 511 characters, empty on any failure")
{
    CBrowserList list;
    const std::string key = std::string(kNavigator) + "\\Probe";
    SetString(HKEY_LOCAL_MACHINE, key, "", "default");
    // The limit is 512 bytes of data. 511 characters and the terminating zero fill it exactly,
    // while 512 characters and the zero make 513 and are refused as a whole, not cut short.
    SetString(HKEY_LOCAL_MACHINE, key, "fits", std::string(511, 'a'));
    SetString(HKEY_LOCAL_MACHINE, key, "too long", std::string(512, 'b'));
    // Without a terminating zero 512 characters are just 512 bytes, so this one fits where the
    // string of the same length does not.
    SetBinary(HKEY_LOCAL_MACHINE, key, "bare", std::string(512, 'c'));
    SetBinary(HKEY_LOCAL_MACHINE, key, "short bare", "xyz");

    CHECK(list.ReadRegistryString(HKEY_LOCAL_MACHINE, key.c_str(), "") == "default");
    CHECK(list.ReadRegistryString(HKEY_LOCAL_MACHINE, key.c_str(), "fits") == CString(std::string(511, 'a').c_str()));
    CHECK(list.ReadRegistryString(HKEY_LOCAL_MACHINE, key.c_str(), "too long").IsEmpty());
    // Values stored without a terminating zero still end inside the buffer.
    CHECK(list.ReadRegistryString(HKEY_LOCAL_MACHINE, key.c_str(), "bare") == CString(std::string(512, 'c').c_str()));
    CHECK(list.ReadRegistryString(HKEY_LOCAL_MACHINE, key.c_str(), "short bare") == "xyz");
    CHECK(list.ReadRegistryString(HKEY_LOCAL_MACHINE, key.c_str(), "missing").IsEmpty());
    CHECK(list.ReadRegistryString(HKEY_LOCAL_MACHINE, (key + "\\none").c_str(), "").IsEmpty());
    // The key was written under the machine root only, so the same path under the user root finds
    // nothing.
    CHECK(list.ReadRegistryString(HKEY_CURRENT_USER, key.c_str(), "").IsEmpty());
}

TEST_CASE_FIXTURE(CleanRegistry, "user browsers: listed slots, skipped empty ones, and the slot count rules")
{
    SUBCASE("three slots, the second emptied")
    {
        SetSecondOfThreeSlotsEmptied();
        CBrowserList list;
        // Listed browsers close up over the gap: slots 1 and 3 become indexes 0 and 1, which makes
        // index 2 out of range below. An index in the list is therefore not a slot number.
        CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}, {"Mosaic", "C:\\mosaic.exe"}});
        CHECK(list.GetUserName(2).IsEmpty());
        CHECK(list.GetUserPath(-1).IsEmpty());
    }
    SUBCASE("a slot with a name but no path is not listed")
    {
        SetProfile("BrowserNum", "2");
        SetProfile("Name1", "NoPath");
        SetProfile("Name2", "Lynx");
        SetProfile("Path2", "C:\\lynx.exe");
        CBrowserList list;
        CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}});
    }
    SUBCASE("slots beyond the count are not read")
    {
        SetProfile("BrowserNum", "1");
        SetProfile("Name1", "Lynx");
        SetProfile("Path1", "C:\\lynx.exe");
        SetProfile("Name2", "Hidden");
        SetProfile("Path2", "C:\\hidden.exe");
        CBrowserList list;
        CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}});
    }
    SUBCASE("a count that is not a positive number means none")
    {
        SetProfile("Name1", "Lynx");
        SetProfile("Path1", "C:\\lynx.exe");
        // One list is built per count, since the count is read when the list is constructed. The
        // name and path in slot 1 are complete, so only the count can hide them.
        for (const char* num : {"0", "-2", "abc", ""}) {
            SetProfile("BrowserNum", num);
            CBrowserList list;
            INFO("BrowserNum ", num);
            CHECK(list.GetUserCount() == 0);
        }
        // Leading digits are enough: "1x" is read as 1, whereas "abc" above has none and gives 0.
        SetProfile("BrowserNum", "1x");
        CBrowserList list;
        CHECK(list.GetUserCount() == 1);
    }
}

TEST_CASE_FIXTURE(CleanRegistry, "adding: the last free slot is reused, else a new slot is counted")
{
    SUBCASE("no section yet")
    {
        CBrowserList list;
        CHECK(list.AddUserBrowser("C:\\lynx.exe", "Lynx"));
        CHECK(Profile("BrowserNum") == "1");
        CHECK(Profile("Path1") == "C:\\lynx.exe");
        CHECK(Profile("Name1") == "Lynx");
        // The same list object shows the new browser without a call to LoadUserBrowsers, so adding
        // also refreshes the user lists.
        CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}});

        CHECK(list.AddUserBrowser("C:\\w3m.exe", "w3m"));
        CHECK(Profile("BrowserNum") == "2");
        CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}, {"w3m", "C:\\w3m.exe"}});
        CHECK(boxes.GetCount() == 0);
    }
    SUBCASE("slot 2 of 3 emptied")
    {
        SetSecondOfThreeSlotsEmptied();
        CBrowserList list;
        CHECK(list.AddUserBrowser("C:\\new.exe", "New"));
        // Reusing slot 2 leaves the count at 3. The new entry is also listed in the middle, as the
        // list follows slot order and not the order of adding.
        CHECK(Profile("BrowserNum") == "3");
        CHECK(Profile("Name2") == "New");
        CHECK(Profile("Path2") == "C:\\new.exe");
        CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}, {"New", "C:\\new.exe"}, {"Mosaic", "C:\\mosaic.exe"}});
    }
    SUBCASE("two free slots: the later one is used")
    {
        // Slots 1 and 2 are within the count but were never written, and a missing name makes a
        // slot free just as an empty one does.
        SetProfile("BrowserNum", "3");
        SetProfile("Name3", "Mosaic");
        SetProfile("Path3", "C:\\mosaic.exe");
        CBrowserList list;
        CHECK(list.AddUserBrowser("C:\\new.exe", "New"));
        CHECK(Profile("Name2") == "New");
        CHECK(Profile("Name1") == "(missing)");
        CHECK(Profile("BrowserNum") == "3");
    }
    SUBCASE("a slot with a name but no path is taken, not free")
    {
        SetProfile("BrowserNum", "1");
        // The name alone decides whether a slot is free. Slot 1 is not listed for lack of a path,
        // yet it is kept and the new browser gets slot 2.
        SetProfile("Name1", "NoPath");
        CBrowserList list;
        CHECK(list.AddUserBrowser("C:\\new.exe", "New"));
        CHECK(Profile("BrowserNum") == "2");
        CHECK(Profile("Name2") == "New");
    }
    SUBCASE("the path is stored as given, also empty")
    {
        CBrowserList list;
        CHECK(list.AddUserBrowser("", "Nothing"));
        CHECK(Profile("Path1") == "");
        CHECK(Profile("Name1") == "Nothing");
        // The addition succeeds and is stored, but a slot without a path is not listed, so the
        // count of listed browsers stays 0.
        CHECK(list.GetUserCount() == 0);
    }
}

TEST_CASE_FIXTURE(CleanRegistry, "adding: an empty or used name is refused with its message")
{
    SetProfile("BrowserNum", "1");
    SetProfile("Name1", "Lynx");
    SetProfile("Path1", "C:\\lynx.exe");
    CBrowserList list;

    CHECK_FALSE(list.AddUserBrowser("C:\\x.exe", ""));
    // A null name is treated like an empty one and gets the same message.
    CHECK_FALSE(list.AddUserBrowser("C:\\x.exe", NULL));
    CHECK_FALSE(list.AddUserBrowser("C:\\x.exe", "Lynx"));
    CHECK(Texts() == std::vector<std::string>{"You must input a name for this browser!",
                                               "You must input a name for this browser!",
                                               "Please give a new name to this browser!"});
    // A refused addition must leave the profile as it was: the count is unchanged and no second
    // slot has been started.
    CHECK(Profile("BrowserNum") == "1");
    CHECK(Profile("Name2") == "(missing)");

    // Names are compared with their case.
    boxes.Clear();
    CHECK(list.AddUserBrowser("C:\\x.exe", "lynx"));
    CHECK(boxes.GetCount() == 0);
    CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}, {"lynx", "C:\\x.exe"}});
}

TEST_CASE_FIXTURE(CleanRegistry, "removing empties the first slot of that name and keeps the count")
{
    // Two slots share a name, which AddUserBrowser would refuse, so they are written straight into
    // the profile.
    SetProfile("BrowserNum", "3");
    SetProfile("Name1", "Twin");
    SetProfile("Path1", "C:\\twin1.exe");
    SetProfile("Name2", "Other");
    SetProfile("Path2", "C:\\other.exe");
    SetProfile("Name3", "Twin");
    SetProfile("Path3", "C:\\twin3.exe");
    CBrowserList list;
    REQUIRE(list.GetUserCount() == 3);

    CHECK(list.RemoveUserBrowser("Twin"));
    CHECK(Profile("Name1") == "");
    CHECK(Profile("Path1") == "");
    CHECK(Profile("Name3") == "Twin");
    // The count is the number of slots, not of browsers. Lowering it to 2 would put slot 3, still
    // in use, out of reach.
    CHECK(Profile("BrowserNum") == "3");
    CHECK(Users(list) == Entries{{"Other", "C:\\other.exe"}, {"Twin", "C:\\twin3.exe"}});

    // Neither is a stored name: "twin3" occurs only in a path, and "other" differs from "Other" in
    // case.
    CHECK_FALSE(list.RemoveUserBrowser("twin3"));
    CHECK_FALSE(list.RemoveUserBrowser("other"));
    // An empty name finds the first free slot, which is emptied again:
    // nothing listed changes.
    CHECK(list.RemoveUserBrowser(""));
    CHECK(Profile("Name1") == "");
    CHECK(Profile("Path1") == "");
    CHECK(Users(list) == Entries{{"Other", "C:\\other.exe"}, {"Twin", "C:\\twin3.exe"}});

    // The emptied slot is the one an addition takes.
    CHECK(list.AddUserBrowser("C:\\again.exe", "Again"));
    // Slot 1 is the only free one of the three, so it is taken and the count does not grow.
    CHECK(Profile("Name1") == "Again");
    CHECK(Profile("BrowserNum") == "3");
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(CleanRegistry, "removing without a positive count finds nothing")
{
    SetProfile("Name1", "Lynx");
    SetProfile("Path1", "C:\\lynx.exe");
    CBrowserList list;
    // No count has been written yet, which has to behave like the explicit 0 tried next, even
    // though slot 1 holds the name.
    CHECK_FALSE(list.RemoveUserBrowser("Lynx"));
    SetProfile("BrowserNum", "0");
    CHECK_FALSE(list.RemoveUserBrowser("Lynx"));
    CHECK(Profile("Name1") == "Lynx");
}

TEST_CASE_FIXTURE(CleanRegistry, "a damaged slot count does not make every list endless")
{
    // The largest 32-bit signed integer. Taken literally it would mean over two billion slots to
    // read for each load, addition or removal.
    SetProfile("BrowserNum", "2147483647");
    SetProfile("Name1", "Lynx");
    SetProfile("Path1", "C:\\lynx.exe");
    CBrowserList list;
    CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}});
    // The last free slot within reach is taken.
    CHECK(list.AddUserBrowser("C:\\new.exe", "New"));
    CHECK(list.GetUserCount() == 2);
    CHECK(list.RemoveUserBrowser("New"));
    CHECK(list.GetUserCount() == 1);
}

TEST_CASE_FIXTURE(CleanRegistry, "adding below a count over the cap keeps the stored count and the slots beyond")
{
    // The count reads only the first 1000 slots; what it says stays.
    for (std::string num : {"5000", "1001", "99999999999999999999"}) {
        CAPTURE(num);
        // The fixture clears only once per case, so each round does it again. Otherwise "New" from
        // the round before would still be in slot 1000, and adding it would be refused as a used
        // name.
        DeleteTree(HKEY_CURRENT_USER, kSection);
        SetProfile("BrowserNum", num.c_str());
        SetProfile("Name1", "Lynx");
        SetProfile("Path1", "C:\\lynx.exe");
        // Slot 1001 is the first one beyond the cap. It must be neither listed nor overwritten.
        SetProfile("Name1001", "Far");
        SetProfile("Path1001", "C:\\far.exe");
        CBrowserList list;
        CHECK(list.AddUserBrowser("C:\\new.exe", "New"));
        CHECK(Profile("BrowserNum") == num);
        // The last free slot within the reach of the list.
        CHECK(Profile("Name1000") == "New");
        CHECK(Profile("Path1000") == "C:\\new.exe");
        CHECK(Profile("Name1") == "Lynx");
        CHECK(Profile("Name1001") == "Far");
        CHECK(Profile("Path1001") == "C:\\far.exe");
        CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}, {"New", "C:\\new.exe"}});
    }
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(CleanRegistry, "the user lists reload only when asked")
{
    CBrowserList list;
    SetProfile("BrowserNum", "1");
    SetProfile("Name1", "Lynx");
    SetProfile("Path1", "C:\\lynx.exe");
    // The values were written after the list was constructed, so it still shows the empty state it
    // read then.
    CHECK(list.GetUserCount() == 0);
    list.LoadUserBrowsers();
    CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}});
    // Changes only the name of slot 1; the path stays, which is why the reloaded entry pairs the
    // new name with the old path.
    CHECK(list.WriteProfileValue("Specify Browser", "Name1", "Renamed"));
    list.LoadUserBrowsers();
    CHECK(Users(list) == Entries{{"Renamed", "C:\\lynx.exe"}});
}

TEST_CASE_FIXTURE(CleanRegistry, "removing an empty name empties the first nameless slot, a stale path with it")
{
    SetProfile("BrowserNum", "3");
    SetProfile("Name1", "Lynx");
    SetProfile("Path1", "C:\\lynx.exe");
    SetProfile("Name2", "");
    SetProfile("Path2", "C:\\stale.exe");
    SetProfile("Name3", "");
    SetProfile("Path3", "C:\\stale3.exe");
    CBrowserList list;
    // Slots 2 and 3 have paths but no names, so only slot 1 is listed.
    REQUIRE(list.GetUserCount() == 1);
    CHECK(list.RemoveUserBrowser(""));
    // The empty name matches slot 2 first, and its path is emptied along with it. Slot 3 matches
    // as well but is left alone, since one call empties one slot.
    CHECK(Profile("Path2") == "");
    CHECK(Profile("Path3") == "C:\\stale3.exe");
    CHECK(Profile("Name1") == "Lynx");
    CHECK(Profile("BrowserNum") == "3");
    CHECK(Users(list) == Entries{{"Lynx", "C:\\lynx.exe"}});
    CHECK(boxes.GetCount() == 0);
}
