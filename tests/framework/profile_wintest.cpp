// The application object's registry profile in the Wine registry: the key
// path, the value types, defaults, deletion, and the module's names.
#include <doctest/doctest.h>

#include "WinApp.h"

#include <shlwapi.h>

#include <climits>
#include <string>

namespace {

// SetRegistryKey with the same name leads to this path, so deleting this one key clears what a
// test stored.
const char kRoot[] = "Software\\KesFrameworkProfileTest";

struct Stored {
    DWORD type = 0; // 0: missing
    std::string bytes;
};

// Reads past the application object, so a test sees the stored type and bytes instead of what the
// profile functions make of them. A missing key and a missing value both leave type 0. A value
// over 4096 bytes fails the query and also looks missing.
Stored ReadRaw(const std::string& key, const char* name)
{
    Stored s;
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return s;
    char buf[4096];
    DWORD size = sizeof buf, type = 0;
    if (RegQueryValueExA(h, name, nullptr, &type, (BYTE*)buf, &size) == ERROR_SUCCESS) {
        s.type = type;
        // The size is taken from the registry, so zero bytes are kept and a REG_SZ terminator
        // counts: "Lynx" gives five bytes.
        s.bytes.assign(buf, size);
    }
    RegCloseKey(h);
    return s;
}

// Stores values that the profile functions would not write themselves. The size goes to the
// registry as given, so the caller decides whether a string's terminator is stored: "12" with 3
// includes it, "abc" with 3 does not.
void WriteRaw(const std::string& key, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY h = nullptr;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) ==
            ERROR_SUCCESS);
    RegSetValueExA(h, name, 0, type, (const BYTE*)data, size);
    RegCloseKey(h);
}

bool KeyExists(const std::string& key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// An application with the test's registry key; the key is removed before
// and after.
struct ProfileFixture {
    CWinApp app{"Profile Test"};
    ProfileFixture()
    {
        // Removes the subkeys as well, which RegDeleteKey would refuse to do. A key that does not
        // exist only gives an error code, which does not matter here.
        SHDeleteKeyA(HKEY_CURRENT_USER, kRoot);
        app.SetRegistryKey("KesFrameworkProfileTest");
    }
    // Runs also when a REQUIRE throws out of the test, so a failed test leaves no values for the
    // next one.
    ~ProfileFixture() { SHDeleteKeyA(HKEY_CURRENT_USER, kRoot); }
};

} // namespace

TEST_CASE_FIXTURE(ProfileFixture, "integers and strings round-trip under HKCU\\Software\\<key>\\<profile>\\<section>")
{
    CHECK(std::string(app.m_pszRegistryKey) == "KesFrameworkProfileTest");
    CHECK(std::string(app.m_pszProfileName) == "Profile Test"); // the title, until changed
    REQUIRE(app.WriteProfileInt("Preview", "Show Preview", 1));
    REQUIRE(app.WriteProfileString("Specify Browser", "Name1", "Lynx"));

    Stored i = ReadRaw("Software\\KesFrameworkProfileTest\\Profile Test\\Preview", "Show Preview");
    CHECK(i.type == (DWORD)REG_DWORD);
    // A DWORD is stored low byte first. The length 4 is given because the text would otherwise end
    // at the first zero byte.
    CHECK(i.bytes == std::string("\x01\x00\x00\x00", 4));
    Stored s = ReadRaw("Software\\KesFrameworkProfileTest\\Profile Test\\Specify Browser", "Name1");
    CHECK(s.type == (DWORD)REG_SZ);
    CHECK(s.bytes == std::string("Lynx\0", 5));

    CHECK(app.GetProfileInt("Preview", "Show Preview", 0) == 1u);
    CHECK(app.GetProfileString("Specify Browser", "Name1") == "Lynx");

    // The profile name of the program and the component, and a nested section.
    app.SetProfileName("Verdale Kestrova");
    // The backslash in the section name makes a key inside a key. The -8 is stored as the unsigned
    // 0xFFFFFFF8, and the cast below turns it back.
    REQUIRE(app.WriteProfileInt("Windows\\Main", "Left", -8));
    CHECK(ReadRaw("Software\\KesFrameworkProfileTest\\Verdale Kestrova\\Windows\\Main", "Left").type == (DWORD)REG_DWORD);
    CHECK((int)app.GetProfileInt("Windows\\Main", "Left", 0) == -8);
}

TEST_CASE_FIXTURE(ProfileFixture, "integer values keep their full range")
{
    for (int v : {0, 1, -1, 5000, INT_MAX, INT_MIN}) {
        CAPTURE(v);
        REQUIRE(app.WriteProfileInt("Numbers", "Value", v));
        // The default 12345 is none of the values in the list, so a read that fell back to the
        // default cannot pass.
        CHECK((int)app.GetProfileInt("Numbers", "Value", 12345) == v);
    }
}

TEST_CASE_FIXTURE(ProfileFixture, "strings keep their text exactly")
{
    std::string longText(10000, 'x');
    for (const std::string& v : {std::string(""), std::string("C:\\Program Files\\a b.exe"), longText}) {
        REQUIRE(app.WriteProfileString("Texts", "Value", v.c_str()));
        // With a default that differs from the empty text, a stored empty string is told apart
        // from a missing value.
        CHECK(app.GetProfileString("Texts", "Value", "default").str() == v);
    }
}

TEST_CASE_FIXTURE(ProfileFixture, "a missing or mistyped value gives the default")
{
    const std::string section = "Software\\KesFrameworkProfileTest\\Profile Test\\Mixed";
    // Nothing at all yet: no key for the application.
    CHECK(app.GetProfileInt("Mixed", "Missing", 77) == 77u);
    CHECK(app.GetProfileString("Mixed", "Missing", "def") == "def");
    CHECK(app.GetProfileString("Mixed", "Missing") == "");
    // This has to come before the first WriteRaw, which creates the key.
    CHECK_FALSE(KeyExists("Software\\KesFrameworkProfileTest")); // reading creates nothing

    DWORD dw = 5;
    WriteRaw(section, "Dword", REG_DWORD, &dw, sizeof dw);
    WriteRaw(section, "Text", REG_SZ, "12", 3);
    WriteRaw(section, "Binary", REG_BINARY, "\x01\x02\x03\x04", 4);
    WriteRaw(section, "Unterminated", REG_SZ, "abc", 3); // written without its terminator
    // The text "12" is not converted to a number. The type decides, and the default -1 comes back
    // as unsigned.
    CHECK(app.GetProfileInt("Mixed", "Text", -1) == (UINT)-1);
    // Four bytes are just the size of a DWORD, so only the type check can turn this value away.
    CHECK(app.GetProfileInt("Mixed", "Binary", -1) == (UINT)-1);
    CHECK(app.GetProfileString("Mixed", "Dword", "def") == "def");
    CHECK(app.GetProfileString("Mixed", "Binary", "def") == "def");
    // The reader must go by the stored size of 3 and not look for a terminator that is not in the
    // data.
    CHECK(app.GetProfileString("Mixed", "Unterminated") == "abc");
    CHECK(app.GetProfileInt("Mixed", "Dword", 0) == 5u);
    // Here the application's key exists and only the section is missing, unlike the reads at the
    // top.
    CHECK(app.GetProfileInt("Other Section", "Dword", 9) == 9u);
}

TEST_CASE_FIXTURE(ProfileFixture, "NULL values delete entries and NULL entries delete sections")
{
    REQUIRE(app.WriteProfileString("Gone", "A", "1"));
    REQUIRE(app.WriteProfileString("Gone", "B", "2"));
    // A null value removes just this entry; B in the same section must survive.
    CHECK(app.WriteProfileString("Gone", "A", nullptr));
    CHECK(app.GetProfileString("Gone", "A", "none") == "none");
    CHECK(app.GetProfileString("Gone", "B") == "2");
    // A null entry removes the whole section, B included, while the profile's key above it stays.
    CHECK(app.WriteProfileString("Gone", nullptr, nullptr));
    CHECK_FALSE(KeyExists("Software\\KesFrameworkProfileTest\\Profile Test\\Gone"));
    CHECK(KeyExists("Software\\KesFrameworkProfileTest\\Profile Test"));
}

TEST_CASE("without a registry key nothing is read or written")
{
    // This case has no fixture, so it clears any leftovers itself.
    SHDeleteKeyA(HKEY_CURRENT_USER, kRoot);
    CWinApp app("No Key");
    // SetRegistryKey is not called here, and that alone turns the profile off: writes report
    // failure and reads give the caller's default.
    CHECK(app.m_pszRegistryKey == nullptr);
    CHECK_FALSE(app.WriteProfileInt("S", "E", 1));
    CHECK_FALSE(app.WriteProfileString("S", "E", "x"));
    CHECK(app.GetProfileInt("S", "E", 3) == 3u);
    CHECK(app.GetProfileString("S", "E", "d") == "d");
    CHECK(app.GetAppRegistryKey() == nullptr);
}

TEST_CASE("the application object knows its module, title and profile")
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string path = exe;
    std::string folder = path.substr(0, path.rfind('\\'));
    std::string base = path.substr(path.rfind('\\') + 1);
    base = base.substr(0, base.rfind('.'));

    SUBCASE("a title given to the constructor")
    {
        CWinApp app("Verdale Kestrova");
        CHECK(AfxGetApp() == &app);
        CHECK(std::string(AfxGetAppName()) == "Verdale Kestrova");
        CHECK(app.m_hInstance == GetModuleHandleA(nullptr));
        CHECK(app.GetModulePath().str() == path);
        CHECK(app.GetModuleFolder().str() == folder);
        CHECK(std::string(app.m_pszExeName) == base);
        app.SetRegistryKey("Marlowick");
        // Setting the registry key must not replace the profile name that came from the title.
        CHECK(std::string(app.m_pszProfileName) == "Verdale Kestrova");
    }
    SUBCASE("without one: string 57344, else the module's name")
    {
        {
            // The inner block ends this object before the next one is made, so the two never exist
            // together.
            CWinApp app;
            CHECK(std::string(AfxGetAppName()) == base);
        }
        // 0xE000 is the 57344 of the subcase's name. Static storage keeps the entries valid after
        // the case has ended.
        static const StringTableEntry title[] = {{0xE000, "Title From Strings"}};
        AfxRegisterStringTable(title, 1);
        CWinApp app;
        CHECK(std::string(AfxGetAppName()) == "Title From Strings");
        static const StringTableEntry none[] = {{0xE000, ""}};
        AfxRegisterStringTable(none, 1);
    }
    // The test runs again from the top for each subcase, so the objects of the others are gone
    // here. A global CWinApp linked into the same program would break these checks.
    SUBCASE("no application object at all")
    {
        CHECK(AfxGetApp() == nullptr);
        CHECK(std::string(AfxGetAppName()) == base);
        CHECK(AfxGetMainWnd() == nullptr);
    }
}
