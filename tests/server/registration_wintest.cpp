// Self-registration of the component library through the prefix's regsvr32:
// the keys written, the keys removed and what stays.
#include <doctest/doctest.h>
#include "ServerTestSupport.h"
#include "../framework/StaticClassFactory.h"
#include <algorithm>

using namespace servertest;

static const CString kProgIDKey = kProgID;
static const CString kClsidKey = CString("CLSID\\") + kClsidText;
static const CString kCategoryKey = CString("Component Categories\\") + kCatidText;

static std::vector<std::string> Sorted(std::vector<std::string> v)
{
    for (auto& s : v)
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return (char)tolower((unsigned char)c); });
    std::sort(v.begin(), v.end());
    return v;
}

// The copy loaded into this process by its long path, with COM started.
static HMODULE LoadCopy(const CLibraryCopy& lib)
{
    REQUIRE(lib.IsCopied());
    REQUIRE(CoInitialize(nullptr) == S_OK);
    HMODULE h = LoadLibraryA(lib.Dll());
    REQUIRE(h != nullptr);
    return h;
}

TEST_CASE("registering writes exactly the class's keys; unregistering removes them and keeps the category")
{
    CLibraryCopy lib("Component Folder With A Long Name");
    REQUIRE(lib.IsCopied());
    // Start from nothing, whatever an earlier run or an install left.
    lib.RegisterIt();
    REQUIRE(lib.UnregisterIt() == 0);
    REQUIRE_FALSE(KeyExists(kClsidKey));

    REQUIRE(lib.RegisterIt() == 0);

    CHECK(RegText(kProgIDKey) == kProgID);
    CHECK(RegText(kProgIDKey + "\\CLSID") == kClsidText);
    CHECK(Sorted(SubKeys(kProgIDKey)) == std::vector<std::string>{"clsid"});
    CHECK(RegText(kClsidKey) == kProgID);
    CHECK(RegText(kClsidKey + "\\ProgID") == kProgID);
    CHECK(Sorted(SubKeys(kClsidKey)) ==
          std::vector<std::string>{"implemented categories", "inprocserver32", "progid"});

    // The server path in its short form, naming our copy; no threading model.
    CString server = RegText(kClsidKey + "\\InProcServer32");
    char shortForm[MAX_PATH * 2];
    REQUIRE(GetShortPathNameA(lib.Dll(), shortForm, sizeof(shortForm)) > 0);
    CHECK(server == shortForm);
    CHECK(server.Find(' ') < 0);
    CHECK(server.CompareNoCase(lib.Dll()) != 0); // the long form has blanks
    CHECK(LongPath(server).CompareNoCase(lib.Dll()) == 0);
    CHECK(ValueNames(kClsidKey + "\\InProcServer32") == std::vector<std::string>{""});
    BOOL found = TRUE;
    RegText(kClsidKey + "\\InProcServer32", "ThreadingModel", &found);
    CHECK_FALSE(found);

    // The category, and the class marked as implementing it.
    CHECK(KeyExists(kClsidKey + "\\Implemented Categories\\" + kCatidText));
    CHECK(Sorted(SubKeys(kClsidKey + "\\Implemented Categories")) ==
          Sorted(std::vector<std::string>{kCatidText}));
    CHECK(RegText(kCategoryKey, "409") == "Marlowick Plinkets");

    // Registering again changes nothing.
    REQUIRE(lib.RegisterIt() == 0);
    CHECK(RegText(kClsidKey + "\\InProcServer32") == server);
    CHECK(Sorted(SubKeys(kClsidKey)) ==
          std::vector<std::string>{"implemented categories", "inprocserver32", "progid"});

    // Unregistering removes the class's keys, the emptied category key of
    // the class included, and keeps the category itself.
    REQUIRE(lib.UnregisterIt() == 0);
    CHECK_FALSE(KeyExists(kProgIDKey));
    CHECK_FALSE(KeyExists(kClsidKey));
    CHECK(KeyExists(kCategoryKey));
    CHECK(RegText(kCategoryKey, "409") == "Marlowick Plinkets");
}

TEST_CASE("the entry points called directly: unregistering an unregistered class fails and creates nothing")
{
    CLibraryCopy lib("Direct Calls");
    HMODULE h = LoadCopy(lib);
    ServerEntry reg = EntryPoint(h, "DllRegisterServer");
    ServerEntry unreg = EntryPoint(h, "DllUnregisterServer");
    ServerEntry canUnload = EntryPoint(h, "DllCanUnloadNow");

    CHECK(reg() == S_OK);
    CHECK(KeyExists(kClsidKey + "\\Implemented Categories\\" + kCatidText));
    // Loaded by its long path here: the registered path still is the short one.
    CHECK(RegText(kClsidKey + "\\InProcServer32").Find(' ') < 0);
    CHECK(unreg() == S_OK);
    CHECK_FALSE(KeyExists(kClsidKey));
    CHECK_FALSE(KeyExists(kProgIDKey));

    HRESULT again = unreg();
    CHECK(FAILED(again));
    CHECK_FALSE(KeyExists(kClsidKey));
    CHECK_FALSE(KeyExists(kProgIDKey));
    CHECK(KeyExists(kCategoryKey));

    // A damaged ProgID value naming another class's key: that key is not
    // ours and stays; the class's own CLSID key still goes.
    const CString decoy = "Kestrova Decoy.Class";
    const char* decoyClsid = "{0D0D0D0D-1111-2222-3333-444455556666}";
    REQUIRE(RegSetValueA(HKEY_CLASSES_ROOT, decoy + "\\CLSID", REG_SZ, decoyClsid, 0) == ERROR_SUCCESS);
    REQUIRE(reg() == S_OK);
    REQUIRE(RegSetValueA(HKEY_CLASSES_ROOT, kClsidKey + "\\ProgID", REG_SZ, decoy, 0) == ERROR_SUCCESS);
    CHECK(unreg() == S_OK);
    CHECK(RegText(decoy + "\\CLSID") == decoyClsid);
    CHECK_FALSE(KeyExists(kClsidKey));
    // Clean up: the decoy, and the class's ProgID key the damage hid.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, decoy + "\\CLSID");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, decoy);
    REQUIRE(reg() == S_OK);
    REQUIRE(unreg() == S_OK);
    CHECK_FALSE(KeyExists(kProgIDKey));

    // Nothing of the library is in use.
    CHECK(canUnload() == S_OK);
    FreeLibrary(h);
    CoUninitialize();
}

// Stands in for the component-category manager and refuses to make one.
struct RefusingFactory : CStaticClassFactory {
    STDMETHODIMP CreateInstance(IUnknown*, REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_ACCESSDENIED;
    }
};

TEST_CASE("without the component-category manager: the standard keys still come and go")
{
    static const CLSID CLSID_StdCategoriesManager = {
        0x0002e005, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    CLibraryCopy lib("Without Categories");
    HMODULE h = LoadCopy(lib);
    ServerEntry reg = EntryPoint(h, "DllRegisterServer");
    ServerEntry unreg = EntryPoint(h, "DllUnregisterServer");
    unreg();
    REQUIRE_FALSE(KeyExists(kClsidKey));

    RefusingFactory refusing;
    DWORD cookie = 0;
    REQUIRE(CoRegisterClassObject(CLSID_StdCategoriesManager, &refusing, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &cookie) == S_OK);
    // Registration reports the manager's failure, after writing the keys.
    CHECK(reg() == E_ACCESSDENIED);
    CHECK(RegText(kProgIDKey + "\\CLSID") == kClsidText);
    CHECK(RegText(kClsidKey + "\\ProgID") == kProgID);
    CHECK_FALSE(RegText(kClsidKey + "\\InProcServer32").IsEmpty());
    CHECK_FALSE(KeyExists(kClsidKey + "\\Implemented Categories"));
    CoRevokeClassObject(cookie);

    // Registered with the category; unregistering without the manager
    // still removes the class and does not report the category.
    REQUIRE(reg() == S_OK);
    REQUIRE(KeyExists(kClsidKey + "\\Implemented Categories\\" + kCatidText));
    REQUIRE(CoRegisterClassObject(CLSID_StdCategoriesManager, &refusing, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &cookie) == S_OK);
    CHECK(unreg() == S_OK);
    CHECK_FALSE(KeyExists(kClsidKey));
    CHECK_FALSE(KeyExists(kProgIDKey));
    CoRevokeClassObject(cookie);

    FreeLibrary(h);
    CoUninitialize();
}
