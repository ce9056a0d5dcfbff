// The add-in library's registration and type library: its classes under
// their ProgIDs, the type library VerdaleWidget with its dual interfaces,
// the FrontPage add-in key, and what unregistering leaves.
#include <doctest/doctest.h>
#include "AddinTestSupport.h"
#include "ImportSlotPatch.h"
#include "VerdaleWidget_h.h"

using namespace addintest;

namespace {
// The same library id appears as text in the TypeLib checks of both test cases, so the binary and
// the written form have to change together.
const GUID kLibid = {0x9a7cd725, 0x6073, 0x11d5, {0x9a, 0x10, 0x00, 0x80, 0xc8, 0x2b, 0xc2, 0xde}};
const IID kIIDConnect = {0x9a7cd72a, 0x6073, 0x11d5, {0x9a, 0x10, 0x00, 0x80, 0xc8, 0x2b, 0xc2, 0xde}};
const IID kIIDPlinket = {0x9a7cd726, 0x6073, 0x11d5, {0x9a, 0x10, 0x00, 0x80, 0xc8, 0x2b, 0xc2, 0xde}};

// Lists the members in the order of the type description. A property's getter and setter share one
// name, so the setter gets a suffix: a get and a put of FormDisplayed come out as "FormDisplayed"
// and "FormDisplayed=", and a put by reference ends in ":=". If the attributes can't be read the
// list is empty, and the caller's comparison fails.
std::vector<std::string> FunctionNames(ITypeInfo* info)
{
    std::vector<std::string> names;
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr)))
        return names;
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FUNCDESC* f = nullptr;
        if (FAILED(info->GetFuncDesc(i, &f)))
            continue;
        BSTR name = nullptr;
        UINT n = 0;
        // Room for one name is enough: the member's own name comes first, and parameter names
        // would follow it.
        info->GetNames(f->memid, &name, 1, &n);
        std::string s = AfxStringFromBSTR(name).str();
        SysFreeString(name);
        if (f->invkind == INVOKE_PROPERTYPUT)
            s += "=";
        else if (f->invkind == INVOKE_PROPERTYPUTREF)
            s += ":=";
        names.push_back(s);
        info->ReleaseFuncDesc(f);
    }
    info->ReleaseTypeAttr(attr);
    return names;
}
} // namespace

TEST_CASE("registering puts the classes, the type library and the add-in key in place")
{
    Libs();
    struct ClassCase {
        const char* progID;
        const char* clsid;
    } classes[] = {{"VerdaleWidget.Connect", kConnectClsid}, {"VerdaleWidget.clsPlinket", kPlinketClsid}};
    for (const ClassCase& c : classes) {
        CAPTURE(c.progID);
        CHECK(RegText(CString(c.progID) + "\\CLSID") == c.clsid);
        CString key = CString("CLSID\\") + c.clsid;
        CHECK(RegText(key + "\\ProgID") == c.progID);
        // One file can be spelled in several ways on Windows, so both sides go through LongPath
        // and the comparison ignores case.
        CHECK(LongPath(RegText(key + "\\InProcServer32")).CompareNoCase(LongPath(Libs().addin.Dll())) == 0);
        CHECK(RegText(key + "\\InProcServer32", "ThreadingModel") == "Apartment");
        CHECK(RegText(key + "\\TypeLib") == "{9A7CD725-6073-11D5-9A10-0080C82BC2DE}");
    }

    ITypeLib* lib = nullptr;
    // LoadRegTypeLib looks up version 1.0 through the registry, which tests the registration and
    // not just the library's contents. REQUIRE stops the case here, since lib is used from now on.
    REQUIRE(SUCCEEDED(LoadRegTypeLib(kLibid, 1, 0, LOCALE_NEUTRAL, &lib)));
    BSTR name = nullptr, doc = nullptr;
    // Index -1 asks for the name and description of the library itself instead of one of its
    // types.
    REQUIRE(SUCCEEDED(lib->GetDocumentation(-1, &name, &doc, nullptr, nullptr)));
    CHECK(AfxStringFromBSTR(name) == "VerdaleWidget");
    CHECK(AfxStringFromBSTR(doc) == "Verdale Widget FrontPage Add-IN");
    SysFreeString(name);
    SysFreeString(doc);
    struct InterfaceCase {
        const IID* iid;
        std::vector<std::string> members;
    } interfaces[] = {
        {&kIIDConnect, {"FormDisplayed", "FormDisplayed=", "VBInstance", "VBInstance:=", "Hide", "Show", "AddCommandBar"}},
        {&kIIDPlinket,
         {"cbButton", "cbButton:=", "cbBars", "cbBars:=", "IsInsertable", "GetWgfFile", "InsertWidget", "ConfigWidget",
          "GetCurrentFilePath", "InsertHTML"}},
    };
    for (const InterfaceCase& c : interfaces) {
        ITypeInfo* info = nullptr;
        REQUIRE(SUCCEEDED(lib->GetTypeInfoOfGuid(*c.iid, &info)));
        TYPEATTR* attr = nullptr;
        REQUIRE(SUCCEEDED(info->GetTypeAttr(&attr)));
        CHECK((attr->wTypeFlags & TYPEFLAG_FDUAL) != 0);
        info->ReleaseTypeAttr(attr);
        // The dual interface's vtable half describes the members in order.
        HREFTYPE ref = 0;
        ITypeInfo* vtable = nullptr;
        // For a dual interface, index -1 leads from the dispatch description to its vtable twin.
        // The twin lists the interface's own members without those inherited from IDispatch, which
        // is why the expected lists name none of them.
        REQUIRE(SUCCEEDED(info->GetRefTypeOfImplType((UINT)-1, &ref)));
        REQUIRE(SUCCEEDED(info->GetRefTypeInfo(ref, &vtable)));
        // Comparing vectors also checks the order. A moved member would change its vtable slot and
        // break callers built against the old layout.
        CHECK(FunctionNames(vtable) == c.members);
        vtable->Release();
        info->Release();
    }
    lib->Release();

    // The objects answer through their vtables and by name, with type
    // information from the library.
    _Connect* connect = nullptr;
    REQUIRE(SUCCEEDED(CoCreateInstance(CLSID_Connect, nullptr, CLSCTX_INPROC_SERVER, kIIDConnect, (void**)&connect)));
    // Starts as true so that the check for false proves the getter wrote to it.
    VARIANT_BOOL shown = VARIANT_TRUE;
    CHECK(connect->get_FormDisplayed(&shown) == S_OK);
    CHECK(shown == VARIANT_FALSE);
    CHECK(connect->put_FormDisplayed(VARIANT_TRUE) == S_OK);
    // FALSE keeps the driver from releasing the pointer; the explicit Release below does that. The
    // lower-case name in the next check shows that lookup by name ignores case.
    COleDispatchDriver byName(connect, FALSE);
    CHECK(byName.GetProperty("formdisplayed").AsBool());
    UINT count = 0;
    CHECK(connect->GetTypeInfoCount(&count) == S_OK);
    CHECK(count == 1);
    IUnknown* addin = nullptr;
    const IID kIIDExtensibility = {0xb65ad801, 0xabaf, 0x11d0, {0xbb, 0x8b, 0x00, 0xa0, 0xc9, 0x0f, 0x27, 0x44}};
    CHECK(SUCCEEDED(connect->QueryInterface(kIIDExtensibility, (void**)&addin)));
    // CHECK lets the case go on after a failure, so the pointer may still be null here.
    if (addin)
        addin->Release();
    connect->Release();

    _clsPlinket* handler = nullptr;
    REQUIRE(SUCCEEDED(CoCreateInstance(CLSID_clsPlinket, nullptr, CLSCTX_INPROC_SERVER, kIIDPlinket, (void**)&handler)));
    // A non-null dummy, so that the null check proves the getter stored its result. It must not be
    // called or released.
    IDispatch* button = reinterpret_cast<IDispatch*>(1);
    CHECK(handler->get_cbButton(&button) == S_OK);
    CHECK(button == nullptr);
    handler->Release();

    // The add-in key belongs to the current user, and CStandInHost::LoadAddins enumerates the same
    // place.
    CString key = CString(CStandInHost::kAddinsKey) + "\\VerdaleWidget.Connect";
    CHECK(KeyExists(key, HKEY_CURRENT_USER));
}

TEST_CASE("unregistering removes the classes, the type library and the add-in key")
{
    Libs();
    REQUIRE(Register(Libs().addin.Dll(), TRUE) == 0);
    CHECK_FALSE(KeyExists("VerdaleWidget.Connect"));
    CHECK_FALSE(KeyExists("VerdaleWidget.clsPlinket"));
    CHECK_FALSE(KeyExists(CString("CLSID\\") + kConnectClsid));
    CHECK_FALSE(KeyExists("TypeLib\\{9A7CD725-6073-11D5-9A10-0080C82BC2DE}"));
    CHECK_FALSE(KeyExists(CString(CStandInHost::kAddinsKey) + "\\VerdaleWidget.Connect", HKEY_CURRENT_USER));
    // The component stays registered.
    CHECK(KeyExists("PlinketServer.Kestrova"));
    // The registry outlasts this case, so the registration is put back for whatever runs next.
    Libs().addin.RegisterIt();
    CHECK(KeyExists("VerdaleWidget.Connect"));
}

namespace {
// HKEY_CLASSES_ROOT, or HKEY_LOCAL_MACHINE\Software\Classes or a key below it.
bool IsMachineClasses(HKEY key, const char* subKey)
{
    if (key == HKEY_CLASSES_ROOT)
        return true;
    if (key != HKEY_LOCAL_MACHINE || !subKey)
        return false;
    const CString path(subKey), classes("Software\\Classes");
    const int n = classes.GetLength();
    return path.Left(n).CompareNoCase(classes) == 0 && (path.GetLength() == n || path[n] == '\\');
}

// RegCreateKeyExA as a standard user meets it on Windows: the machine's
// classes (HKEY_CLASSES_ROOT writes there) refuse to be created or opened
// for writing; everything else is the real function.
LONG WINAPI RegCreateKeyExAsStandardUser(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                                         REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                                         LPDWORD disposition)
{
    if (IsMachineClasses(key, subKey)) {
        if (result)
            *result = nullptr;
        return ERROR_ACCESS_DENIED;
    }
    return RegCreateKeyExA(key, subKey, reserved, keyClass, options, access, security, result, disposition);
}

// The add-in library loaded into this process with the machine's classes
// denied to it, as to a standard user (the registry here has no
// permissions): its own import of RegCreateKeyExA goes to the stand-in
// above. Register and Unregister call its entry points as regsvr32 does.
class CMachineClassesDenied {
public:
    explicit CMachineClassesDenied(const CString& dll)
        : m_library(dll), m_createKey(m_library.module, "advapi32.dll", "RegCreateKeyExA",
                                      (void*)&RegCreateKeyExAsStandardUser)
    {
        REQUIRE(m_library.module != nullptr);
        REQUIRE(m_createKey.IsPatched());
    }
    HRESULT Register() { return EntryPoint(m_library.module, "DllRegisterServer")(); }
    HRESULT Unregister() { return EntryPoint(m_library.module, "DllUnregisterServer")(); }

private:
    // Freed only after the slot is put back.
    struct Library {
        explicit Library(const CString& dll) : module(LoadLibraryA(dll)) {}
        ~Library()
        {
            if (module)
                FreeLibrary(module);
        }
        HMODULE module;
    } m_library;
    CImportSlotPatch m_createKey;
};

// The classes key of the machine (HKEY_LOCAL_MACHINE) or of the user.
const char kClasses[] = "Software\\Classes\\";
const char* const kProgIDs[] = {"VerdaleWidget.Connect", "VerdaleWidget.clsPlinket"};
const char* const kClsids[] = {kConnectClsid, kPlinketClsid};

BOOL TypeLibRegistered()
{
    ITypeLib* lib = nullptr;
    if (FAILED(LoadRegTypeLib(kLibid, 1, 0, LOCALE_NEUTRAL, &lib)))
        return FALSE;
    lib->Release();
    return TRUE;
}

// Whether any key of the library's two classes is below root's classes key.
BOOL AnyClassKey(HKEY root)
{
    for (int i = 0; i < 2; ++i) {
        if (KeyExists(CString(kClasses) + kProgIDs[i], root) ||
            KeyExists(CString(kClasses) + "CLSID\\" + kClsids[i], root))
            return TRUE;
    }
    return FALSE;
}
} // namespace

TEST_CASE("a standard user's registration writes the classes and the type library for that user")
{
    Libs();
    const CString dll = Libs().addin.Dll();
    const CString addinKey = CString(CStandInHost::kAddinsKey) + "\\VerdaleWidget.Connect";
    REQUIRE(Register(dll, TRUE) == 0);
    REQUIRE_FALSE(AnyClassKey(HKEY_LOCAL_MACHINE));
    {
        CMachineClassesDenied standardUser(dll);
        REQUIRE(standardUser.Register() == S_OK);
        for (int i = 0; i < 2; ++i) {
            CAPTURE(kProgIDs[i]);
            CString progID = CString(kClasses) + kProgIDs[i];
            CString clsid = CString(kClasses) + "CLSID\\" + kClsids[i];
            CHECK(RegText(progID, nullptr, nullptr, HKEY_CURRENT_USER) == kProgIDs[i]);
            CHECK(RegText(progID + "\\CLSID", nullptr, nullptr, HKEY_CURRENT_USER) == kClsids[i]);
            CHECK(RegText(clsid + "\\ProgID", nullptr, nullptr, HKEY_CURRENT_USER) == kProgIDs[i]);
            CString server = RegText(clsid + "\\InProcServer32", nullptr, nullptr, HKEY_CURRENT_USER);
            CHECK(LongPath(server).CompareNoCase(LongPath(dll)) == 0);
            CHECK(RegText(clsid + "\\InProcServer32", "ThreadingModel", nullptr, HKEY_CURRENT_USER) == "Apartment");
            CHECK(RegText(clsid + "\\TypeLib", nullptr, nullptr, HKEY_CURRENT_USER) ==
                  "{9A7CD725-6073-11D5-9A10-0080C82BC2DE}");
        }
        // Nothing machine-wide; the add-in key for this user as always.
        CHECK_FALSE(AnyClassKey(HKEY_LOCAL_MACHINE));
        CHECK(RegText(addinKey, "FriendlyName", nullptr, HKEY_CURRENT_USER) == "Verdale Widgets");
        // RegisterTypeLibForUser (Wine's writes it machine-wide).
        CHECK(TypeLibRegistered());

        REQUIRE(standardUser.Unregister() == S_OK);
        CHECK_FALSE(AnyClassKey(HKEY_CURRENT_USER));
        CHECK_FALSE(KeyExists(addinKey, HKEY_CURRENT_USER));
        CHECK_FALSE(TypeLibRegistered());
    }
    Libs().addin.RegisterIt();
    CHECK(AnyClassKey(HKEY_LOCAL_MACHINE));
    CHECK_FALSE(AnyClassKey(HKEY_CURRENT_USER));
}

TEST_CASE("a standard user's unregistration leaves an administrator's classes and says so; the administrator's "
          "removes both")
{
    Libs();
    const CString dll = Libs().addin.Dll();
    const CString addinKey = CString(CStandInHost::kAddinsKey) + "\\VerdaleWidget.Connect";
    Libs().addin.RegisterIt(); // an administrator's: machine-wide
    REQUIRE(AnyClassKey(HKEY_LOCAL_MACHINE));
    {
        CMachineClassesDenied standardUser(dll);
        REQUIRE(standardUser.Register() == S_OK);
        REQUIRE(AnyClassKey(HKEY_CURRENT_USER));
        CHECK(standardUser.Unregister() == E_ACCESSDENIED);
        CHECK_FALSE(AnyClassKey(HKEY_CURRENT_USER));
        CHECK_FALSE(KeyExists(addinKey, HKEY_CURRENT_USER));
        CHECK(AnyClassKey(HKEY_LOCAL_MACHINE));
        REQUIRE(standardUser.Register() == S_OK);
    }
    CHECK(Register(dll, TRUE) == 0);
    CHECK_FALSE(AnyClassKey(HKEY_LOCAL_MACHINE));
    CHECK_FALSE(AnyClassKey(HKEY_CURRENT_USER));
    CHECK_FALSE(KeyExists(addinKey, HKEY_CURRENT_USER));
    Libs().addin.RegisterIt();
}
