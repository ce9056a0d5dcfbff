// The add-in library's registration and type library: its classes under
// their ProgIDs, the type library VerdaleWidget with its dual interfaces,
// the FrontPage add-in key, and what unregistering leaves.
#include <doctest/doctest.h>
#include "AddinTestSupport.h"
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
