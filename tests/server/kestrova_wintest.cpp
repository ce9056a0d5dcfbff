// The automation object through real COM: created by its ProgID from a
// registered private copy of the library, called through IDispatch by name
// and by DISPID, as the two hosts do.
#include <doctest/doctest.h>
#include "AutomationDriver.h"
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "ServerTestSupport.h"
#include <memory>

using namespace servertest;

namespace {

// The private copy of the library that every test in this file shares through Lib(). It registers
// itself on construction and finds the loaded module later, because COM loads the library only
// when the first object is created.
struct Library : CRegisteredLibrary {
    CString registered; // the server path as registered (short form)
    HMODULE module = nullptr;
    Library() : CRegisteredLibrary("Kestrova Object Tests Library")
    {
        // The path is read back from the registry because that is the spelling under which COM
        // loads the library, and so the first one Module() asks for.
        registered = RegText(CString("CLSID\\") + kClsidText + "\\InProcServer32");
    }
    // The loaded library (after the first object was created).
    HMODULE Module()
    {
        // GetModuleHandleA only finds a module that is already loaded and adds no reference to it.
        // Before the first object exists the result is null, and since null is not kept as an
        // answer, the next call looks again.
        if (!module)
            module = GetModuleHandleA(registered);
        // The second try uses the path of the copy itself, in case the module is not found under
        // its registered spelling.
        if (!module)
            module = GetModuleHandleA(copy.Dll());
        return module;
    }
    // Needs a loaded module, so a test must create an object before its first call.
    HRESULT CanUnloadNow() { return EntryPoint(Module(), "DllCanUnloadNow")(); }
    CString TmpFolder() const { return copy.Folder() + "\\tmp"; }
};

// The function static registers the library when the first test asks for it, not at program start.
// All tests then share one copy and one tmp folder, which is why some of them remove that folder
// before they begin.
Library& Lib()
{
    static Library lib;
    return lib;
}

// One component object, created the way the add-in does (late bound by
// ProgID).
struct Widget : CKestrovaObject {
    // Calling Lib() here makes sure the ProgID is registered before the base class creates the
    // object from it.
    Widget() : CKestrovaObject(Lib()) {}
    // Calls a member by DISPID and insists on a real BSTR before converting, so a member that
    // answers with another type fails here instead of passing as converted text.
    CString Str(DISPID id, std::initializer_list<COleVariant> args = {})
    {
        COleVariant r = d.InvokeMethod(id, args);
        REQUIRE(r.vt == VT_BSTR);
        return r.AsString();
    }
    BOOL Read(const CString& path)
    {
        COleVariant r = d.InvokeMethod("ReadConfigFile", {COleVariant(path)});
        REQUIRE(r.vt == VT_BOOL);
        // An automation true is -1, not 1. A member that returned a plain C TRUE would pass the
        // test for non-zero below but is caught here.
        CHECK((r.boolVal == VARIANT_TRUE || r.boolVal == VARIANT_FALSE));
        return r.boolVal != VARIANT_FALSE;
    }
    // The mode is passed as a variant so that callers can send a short or an automation Boolean
    // and test how each is taken.
    BOOL WriteEx(const CString& path, const COleVariant& mode)
    {
        COleVariant r = d.InvokeMethod(28, {COleVariant(path), mode});
        REQUIRE(r.vt == VT_BOOL);
        return r.boolVal != VARIANT_FALSE;
    }
    // DISPID 19 is GetHTMLBody. Mode 0 puts the preview path before the file names, 1 their web
    // paths, and 2 leaves them bare; first is the segment index, which has no effect on the
    // result.
    CString Body(short first, short mode) { return Str(19, {COleVariant(first), COleVariant(mode)}); }
    // DISPIDs 21 to 24 are GetResourceNumber and the name, local path and web path of one entry.
    // Entries count from 0, and the first of these calls on a new object builds the list.
    short ResourceCount()
    {
        COleVariant r = d.InvokeMethod(21);
        REQUIRE(r.vt == VT_I2);
        return r.iVal;
    }
    CString ResName(short i) { return Str(22, {COleVariant(i)}); }
    CString ResLocal(short i) { return Str(23, {COleVariant(i)}); }
    CString ResWeb(short i) { return Str(24, {COleVariant(i)}); }
};

// Gives an empty folder under the current one. What an earlier run left is removed first, since
// the tests take the presence of a file as proof that the component wrote it. The path has no
// trailing backslash, so callers add their own.
CString MakeFolder(const char* name)
{
    CString folder = CurrentFolder() + "\\" + name;
    RemoveTree(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

// A widget file of the given ProgID (none when null) in folder: one menu
// of two items, the first with the image pic.gif, the second with the
// sound snd.au, both lying beside the file. stored: resource records the
// file lists in its Resource part (name=folder=web path).
CString MakeWidgetFile(const CString& folder, const char* fileName, const char* progID, const char* label,
                       std::initializer_list<const char*> stored = {})
{
    // The tests compare these exact texts with the copied files, so a change here must be made in
    // the checks too.
    WriteTextFile(folder + "\\pic.gif", "GIF89a picture bytes");
    WriteTextFile(folder + "\\snd.au", "sound bytes");
    CAppletParameters doc;
    CKestrovaBody* menu = doc.AddNewTopMenu();
    // InsertNewItem puts the new item in front of the others, so the second item has to be made
    // first.
    CKestrovaItem* second = menu->InsertNewItem();
    second->m_strLabel = "Second";
    second->m_strMouseOverAudio = folder + "\\snd.au";
    second->m_strMouseOverAudioWebPath = "sounds/";
    CKestrovaItem* first = menu->InsertNewItem();
    first->m_strLabel = label;
    first->m_strLinkURL = "index.htm";
    first->m_strNormalImage = folder + "\\pic.gif";
    first->m_strNormalImageWebPath = "images/";
    doc.m_strAppletWebPath = "applet/";
    CWidgetConfigFile file;
    // With a null progID the setter is not called at all, and the file that results reads back
    // with an empty ProgID.
    if (progID)
        file.SetProgID(progID);
    file.SetTitle(CString(label) + " title");
    file.SetDescription(CString(label) + " description");
    // Used in mode 0 of GetHTMLBody, where pic.gif becomes _wgfres/pic.gif and the codebase
    // becomes _wgfres/.
    file.SetPreviewPath("_wgfres/");
    doc.WriteParameters(&file);
    for (const char* line : stored) {
        CResourceEntry e;
        REQUIRE(CWidgetConfigFile::ParseResourceLine(line, e));
        file.AddResource(e);
    }
    CString path = folder + "\\" + fileName;
    REQUIRE(file.Write(path));
    return path;
}

// Compares two paths in their long form and without regard to case, because the library may report
// its own folder in the short form under which it was registered.
BOOL SameFolder(const CString& a, const CString& b)
{
    return LongPath(a).CompareNoCase(LongPath(b)) == 0;
}

} // namespace

TEST_CASE("the object answers IUnknown, IDispatch and its dispatch interface, without type information")
{
    Widget w;
    // Borrowed from the driver without a reference of its own, so it must not be released here.
    IDispatch* d = w.d.m_lpDispatch;
    IUnknown* unk = nullptr;
    IDispatch* custom = nullptr;
    REQUIRE(d->QueryInterface(IID_IUnknown, (void**)&unk) == S_OK);
    REQUIRE(d->QueryInterface(DIID_IKestrova, (void**)&custom) == S_OK);
    // All three interfaces share one address, so any of them can be used to tell whether two
    // pointers mean the same object.
    CHECK((void*)unk == (void*)d);
    CHECK((void*)custom == (void*)d);
    // Each successful QueryInterface added a reference. Left unreleased, they would keep the
    // object alive and make the later DllCanUnloadNow test see a library still in use.
    unk->Release();
    custom->Release();
    void* other = nullptr;
    CHECK(d->QueryInterface(IID_IClassFactory, &other) == E_NOINTERFACE);
    // Starts at 7 so that the 0 checked below must have been written by the call.
    UINT n = 7;
    CHECK(d->GetTypeInfoCount(&n) == S_OK);
    CHECK(n == 0);
}

TEST_CASE("all 34 members bind by name at their fixed DISPIDs, without regard to case")
{
    Widget w;
    struct { const char* name; DISPID id; } members[] = {
        {"ProgID", 1}, {"Title", 2}, {"Description", 3}, {"BitmapFileName", 4}, {"PreviewPath", 5},
        {"LastUpdateTime", 6}, {"ReadConfigFile", 7}, {"WriteConfigFile", 8}, {"Config", 9},
        {"GetPlinketTypeID", 10}, {"GetPlinketNameID", 11}, {"GetMenuTextID", 12}, {"GetMessageTextID", 13},
        {"GetTipsTextID", 14}, {"GetIconID", 15}, {"GetHTMLSegmentNumber", 17}, {"GetHTMLPosition", 18},
        {"GetHTMLBody", 19}, {"GetResourceInstance", 20}, {"GetResourceNumber", 21}, {"GetResourceName", 22},
        {"GetResourceLocalPath", 23}, {"GetResourceWebPath", 24}, {"GetResourceLocalPathByName", 25},
        {"GetResourceWebPathByName", 26}, {"SetResourceLocalPath", 27}, {"WriteConfigFileEx", 28},
        {"ConfigModeless", 29}, {"EndConfigModeless", 30}, {"UpdateCmdUI", 31}, {"PreparePreviewFile", 32},
        {"RefreshPreview", 33}, {"Modified", 34}, {"ShowPreview", 35},
    };
    // The ids run from 1 to 35 with 16 left out, which makes 34. The count guards against a row
    // being lost from the table.
    CHECK(sizeof(members) / sizeof(members[0]) == 34);
    for (auto& m : members) {
        CAPTURE(m.name);
        CString lower(m.name), upper(m.name);
        lower.MakeLower();
        upper.MakeUpper();
        CHECK(w.d.GetDispID(m.name) == m.id);
        CHECK(w.d.GetDispID(lower) == m.id);
        CHECK(w.d.GetDispID(upper) == m.id);
    }
    HRESULT hr = S_OK;
    // Near misses: a different ending, a bare prefix of ReadConfigFile, a real name with one
    // character too many, and the empty name. A lookup that compared only the beginning of a name
    // would accept some of them.
    for (const char* bad : {"GetHTMLBodies", "Read", "ReadConfigFile2", "", "Connect"}) {
        CAPTURE(bad);
        CHECK(w.d.GetDispID(bad, &hr) == DISPID_UNKNOWN);
        CHECK(hr == DISP_E_UNKNOWNNAME);
    }
    // DISPID 16 and the ids outside 1 to 35 bind to nothing, however called.
    for (DISPID id : {16, 0, 36, -1, 1000}) {
        CAPTURE(id);
        // Clients may ask for a method, a property, or both at once when they cannot tell which it
        // is, so each form has to be refused.
        for (WORD flags : {(WORD)DISPATCH_METHOD, (WORD)DISPATCH_PROPERTYGET, (WORD)(DISPATCH_METHOD | DISPATCH_PROPERTYGET)}) {
            COleVariant r;
            CHECK(w.d.TryInvoke(id, flags, nullptr, 0, &r) == DISP_E_MEMBERNOTFOUND);
        }
        COleVariant v(1L);
        CHECK(w.d.TryInvoke(id, DISPATCH_PROPERTYPUT, &v, 1) == DISP_E_MEMBERNOTFOUND);
    }
}

TEST_CASE("id members return their constants, and the resources they name are in the library")
{
    Widget w;
    // GetIconID (15) is called with 0 and with -9 and gives 128 both times: an index out of range
    // is not an error.
    struct { DISPID id; std::vector<COleVariant> args; long value; } ids[] = {
        {10, {}, 1}, {11, {}, 2}, {12, {}, 3}, {13, {}, 4}, {14, {}, 5},
        {15, {COleVariant((short)0)}, 128}, {15, {COleVariant((short)-9)}, 128},
    };
    for (auto& c : ids) {
        CAPTURE(c.id);
        COleVariant r;
        REQUIRE(w.d.TryInvoke(c.id, DISPATCH_METHOD, c.args.data(), (int)c.args.size(), &r) == S_OK);
        CHECK(r.vt == VT_I4);
        CHECK(r.lVal == c.value);
    }
    COleVariant segments = w.d.InvokeMethod(17);
    CHECK(segments.vt == VT_I2);
    CHECK(segments.iVal == 1);
    // The add-in passes the segment index by reference.
    short index = 0;
    // The short must outlive the call, since the variant holds only its address.
    CHECK(w.Str(18, {COleVariant::ByRef(VT_I2, &index)}) == "cursor");
    // Index 4 lies beyond the single segment reported above and still gets the same answer.
    CHECK(w.Str(18, {COleVariant((short)4)}) == "cursor");

    COleVariant inst = w.d.InvokeMethod(20);
    REQUIRE(inst.vt == VT_I4);
    // The instance handle travels as a 32-bit long and is widened before the cast. Matching it
    // with the module handle shows that a host will load its strings and icon from this library
    // and not from the calling program.
    HINSTANCE h = (HINSTANCE)(LONG_PTR)inst.lVal;
    CHECK(h == Lib().Module());
    // Ids 1 to 5 are the values that members 10 to 14 returned above, so this ties the numbers
    // handed to the host to real strings.
    struct { UINT id; const char* text; } strings[] = {
        {1, "Java Applet"},
        {2, "Verdale Kestrova 3.0"},
        {3, "Verdale Kestrova 3.0"},
        {4, "Build a perfect navigation popup menu"},
        {5, "Verdale Kestrova 3.0"},
        {57344, "Verdale Kestrova"},
        {102, "tavlink.class"},
        {204, "I%d-%d"},
        {208, "Failed to access directory \"%s\""},
    };
    for (auto& s : strings) {
        CAPTURE(s.id);
        // The zeroed buffer makes a missing string compare as empty text rather than as whatever
        // was in memory.
        char buf[256] = {};
        LoadStringA(h, s.id, buf, sizeof(buf));
        CHECK(CString(buf) == s.text);
    }
    CHECK(LoadIconA(h, MAKEINTRESOURCEA(128)) != nullptr);
}

TEST_CASE("description properties: gets, puts, dates and 8-bit text")
{
    Widget w, other;
    struct { const char* name; DISPID id; } props[] = {
        {"ProgID", 1}, {"Title", 2}, {"Description", 3}, {"BitmapFileName", 4}, {"PreviewPath", 5},
    };
    for (auto& p : props) {
        CAPTURE(p.name);
        CHECK(w.d.GetProperty(p.id).AsString() == "");
        CString value = CString("value of ") + p.name;
        // Set by name and read back by DISPID, so both routes are shown to reach the same value.
        w.d.SetProperty(p.name, COleVariant(value));
        CHECK(w.d.GetProperty(p.id).AsString() == value);
        CHECK(other.d.GetProperty(p.id).AsString() == ""); // objects share nothing
    }
    // Text outside ASCII goes through the system code page and back.
    const wchar_t wide[] = L"Men\u00fc \u00e9t\u00e9";
    w.d.SetProperty(2, COleVariant(AfxStringFromWide(wide, lstrlenW(wide))));
    COleVariant title = w.d.GetProperty(2);
    REQUIRE(title.vt == VT_BSTR);
    // Holds only where the system code page has both accented letters; the text passes through 8
    // bits on its way in and out.
    CHECK(lstrcmpW(title.bstrVal, wide) == 0);

    // A date that was never set comes back as a true date variant holding 0, not as an empty
    // variant.
    COleVariant none = w.d.GetProperty(6);
    CHECK(none.vt == VT_DATE);
    CHECK(none.date == 0.0);
    // Automation dates count days from 30 December 1899, with the time as the fraction: 36526.5 is
    // noon on 1 January 2000.
    w.d.SetProperty("LastUpdateTime", COleVariant::Date(36526.5));
    CHECK(w.d.GetProperty(6).AsDate() == 36526.5);
    w.d.SetProperty(6, COleVariant(38000.25)); // a double is coerced
    CHECK(w.d.GetProperty(6).AsDate() == 38000.25);
    CDispCallInfo info;
    COleVariant notDate("not a date");
    // The refused put has to leave the earlier date standing, which the last check confirms.
    CHECK(w.d.TryInvoke(6, DISPATCH_PROPERTYPUT, &notDate, 1, nullptr, &info) == DISP_E_TYPEMISMATCH);
    CHECK(info.argErr == 0);
    CHECK(w.d.GetProperty(6).AsDate() == 38000.25);
}

TEST_CASE("calls that do not fit fail with the standard results")
{
    Widget w;
    // argErr follows the order of DISPPARAMS, where arguments are stored last to first. For
    // GetHTMLBody a bad mode, the second argument, is therefore number 0 and a bad segment, the
    // first, is number 1.
    struct Case { const char* what; DISPID id; WORD flags; std::vector<COleVariant> args; HRESULT hr; UINT argErr; };
    // The value (UINT)-1 marks failures that belong to no single argument, such as a wrong count
    // or a put on a method. The 40000 row fails because a 16-bit index ends at 32767.
    Case cases[] = {
        {"text for an index", 22, DISPATCH_METHOD, {COleVariant("abc")}, DISP_E_TYPEMISMATCH, 0},
        {"text for the mode", 19, DISPATCH_METHOD, {COleVariant((short)0), COleVariant("x")}, DISP_E_TYPEMISMATCH, 0},
        {"text for the segment", 19, DISPATCH_METHOD, {COleVariant("x"), COleVariant((short)0)}, DISP_E_TYPEMISMATCH, 1},
        {"index out of 16 bits", 22, DISPATCH_METHOD, {COleVariant(40000L)}, DISP_E_TYPEMISMATCH, 0},
        {"copy mode not a number", 28, DISPATCH_METHOD, {COleVariant("a.wgf"), COleVariant("many")}, DISP_E_TYPEMISMATCH, 0},
        {"body with one argument", 19, DISPATCH_METHOD, {COleVariant((short)0)}, DISP_E_BADPARAMCOUNT, (UINT)-1},
        {"read without a path", 7, DISPATCH_METHOD, {}, DISP_E_BADPARAMCOUNT, (UINT)-1},
        {"count with an argument", 21, DISPATCH_METHOD, {COleVariant((short)0)}, DISP_E_BADPARAMCOUNT, (UINT)-1},
        {"put on a method", 7, DISPATCH_PROPERTYPUT, {COleVariant("x")}, DISP_E_MEMBERNOTFOUND, (UINT)-1},
        {"get with an argument", 2, DISPATCH_PROPERTYGET, {COleVariant("x")}, DISP_E_BADPARAMCOUNT, (UINT)-1},
    };
    for (auto& c : cases) {
        CAPTURE(c.what);
        // A new record for each case, so that an argument number from the case before cannot be
        // mistaken for this one's.
        CDispCallInfo info;
        COleVariant r;
        CHECK(w.d.TryInvoke(c.id, c.flags, c.args.data(), (int)c.args.size(), &r, &info) == c.hr);
        CHECK(info.argErr == c.argErr);
    }
    // Arguments of other automation types are coerced: the add-in's Boolean
    // copy mode, a long index, a numeric string.
    CHECK(w.d.InvokeMethod("GetResourceName", {COleVariant(99L)}).AsString() == "");
    // The text "3" is converted to a segment index, unlike "abc" in the table above, which cannot
    // be.
    CHECK(w.d.InvokeMethod("GetHTMLPosition", {COleVariant("3")}).AsString() == "cursor");
}

TEST_CASE("DllCanUnloadNow follows the objects, the factory and server locks")
{
    Library& lib = Lib();
    {
        // The object must come before the first CanUnloadNow, which needs the library to be
        // loaded.
        Widget a;
        CHECK(lib.CanUnloadNow() == S_FALSE);
        {
            Widget b;
            CHECK(lib.CanUnloadNow() == S_FALSE);
        }
        CHECK(lib.CanUnloadNow() == S_FALSE);
        // A reference kept beyond the driver keeps the object.
        IDispatch* kept = a.d.m_lpDispatch;
        kept->AddRef();
        // Drops the driver's own reference, leaving kept as the only one. The Release below then
        // destroys the object while a is still in scope.
        a.d.ReleaseDispatch();
        CHECK(lib.CanUnloadNow() == S_FALSE);
        kept->Release();
    }
    // Also depends on the tests that ran before: an object leaked by any of them in this process
    // would give S_FALSE here.
    CHECK(lib.CanUnloadNow() == S_OK);

    IClassFactory* cf = nullptr;
    REQUIRE(CoGetClassObject(CLSID_Kestrova, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, (void**)&cf) == S_OK);
    // No object exists at this point; the reference to the class factory alone keeps the library
    // in use.
    CHECK(lib.CanUnloadNow() == S_FALSE);
    CHECK(cf->LockServer(TRUE) == S_OK);
    IUnknown* obj = nullptr;
    CHECK(cf->CreateInstance(nullptr, IID_IUnknown, (void**)&obj) == S_OK);
    IUnknown* agg = nullptr;
    // Passing an outer object asks for aggregation, which the factory refuses, so agg receives
    // nothing that would need a release.
    CHECK(cf->CreateInstance(obj, IID_IUnknown, (void**)&agg) == CLASS_E_NOAGGREGATION);
    cf->Release();
    CHECK(lib.CanUnloadNow() == S_FALSE); // object and lock
    obj->Release();
    CHECK(lib.CanUnloadNow() == S_FALSE); // lock
    // The factory is static: the lock can be dropped through a new reference.
    REQUIRE(CoGetClassObject(CLSID_Kestrova, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, (void**)&cf) == S_OK);
    // Balances LockServer(TRUE) above. Without it the library would count as in use for the rest
    // of the process.
    CHECK(cf->LockServer(FALSE) == S_OK);
    cf->Release();
    CHECK(lib.CanUnloadNow() == S_OK);

    // Another class from this library: none.
    void* p = nullptr;
    // The entry point is called directly because COM would reject this unregistered class id
    // itself, before asking the library.
    auto getClass = (HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**))(void*)GetProcAddress(lib.Module(), "DllGetClassObject");
    REQUIRE(static_cast<bool>(getClass));
    CHECK(getClass(DIID_IKestrova, IID_IClassFactory, &p) == CLASS_E_CLASSNOTAVAILABLE);
    CHECK(p == nullptr);
}

TEST_CASE("ReadConfigFile loads its own widget files and only reads those of others")
{
    CString folder = MakeFolder("read files");
    CString own = MakeWidgetFile(folder, "own.wgf", kProgID, "Home");
    CString foreign = MakeWidgetFile(folder, "foreign.wgf", "Other.Widget", "Foreign");
    CString noProgID = MakeWidgetFile(folder, "none.wgf", nullptr, "Nobody");
    // The same ProgID in lower case. COM would take it as equal, but the reader compares the text
    // exactly and treats the file as another component's.
    CString lowerProgID = MakeWidgetFile(folder, "lower.wgf", "plinketserver.kestrova", "Lower");

    // The body of an object that has read nothing, against which the subcases test whether a
    // document was left empty. doctest runs the whole test case anew for each subcase, so the
    // folder and files are rebuilt each time.
    Widget empty;
    CString defaults = empty.Body(0, 2);

    SUBCASE("its own file fills the document")
    {
        Widget w;
        CHECK(w.Read(own));
        CHECK(w.Prop("ProgID") == kProgID);
        CHECK(w.Prop("Title") == "Home title");
        CString body = w.Body(0, 2);
        CHECK(body != defaults);
        CHECK(body.Find("Home") >= 0);
        CHECK(body.Find(",pic.gif,") >= 0);
    }
    SUBCASE("a file of another component is read, the document left alone")
    {
        Widget w;
        REQUIRE(w.Read(own));
        CString before = w.Body(0, 2);
        // The call succeeds and the description properties change to those of the file; only the
        // menu stays as it was. A true result therefore does not mean that the document was
        // loaded.
        CHECK(w.Read(foreign));
        CHECK(w.Prop("ProgID") == "Other.Widget");
        CHECK(w.Prop("Title") == "Foreign title");
        CHECK(w.Prop("Description") == "Foreign description");
        CHECK(w.Body(0, 2) == before);
        // The ProgID comparison is exact.
        Widget x;
        CHECK(x.Read(lowerProgID));
        CHECK(x.Body(0, 2) == defaults);
    }
    SUBCASE("a file without a ProgID is read, the document left alone")
    {
        Widget fresh;
        CHECK(fresh.Read(noProgID));
        CHECK(fresh.Prop("ProgID") == "");
        CHECK(fresh.Body(0, 2) == defaults);
        // Also after a file of this component: the file's own ProgID decides.
        Widget w;
        REQUIRE(w.Read(own));
        CString before = w.Body(0, 2);
        CHECK(w.Read(noProgID));
        CHECK(w.Body(0, 2) == before);
        CHECK(w.Body(0, 2).Find("Nobody") < 0);
    }
    SUBCASE("a missing file fails and changes nothing")
    {
        Widget w;
        REQUIRE(w.Read(own));
        // A title that differs from the file's, so that a failed read which reset or reloaded the
        // properties would show.
        w.d.SetProperty("Title", COleVariant("Kept"));
        CString before = w.Body(0, 2);
        CHECK_FALSE(w.Read(folder + "\\missing.wgf"));
        CHECK(w.Prop("Title") == "Kept");
        CHECK(w.Prop("ProgID") == kProgID);
        CHECK(w.Body(0, 2) == before);
    }
}

TEST_CASE("GetHTMLBody: the applet block of the live document in each path mode")
{
    CString folder = MakeFolder("html modes");
    CString own = MakeWidgetFile(folder, "own.wgf", kProgID, "Home");
    Widget w;
    REQUIRE(w.Read(own));
    CString preview = w.Body(0, 0), web = w.Body(0, 1), bare = w.Body(0, 2);
    CHECK(preview.Find("<applet ") == 0);
    CHECK(preview.Find(",_wgfres/pic.gif,") > 0);
    // In mode 0 the class files and the pictures share the preview folder. In mode 1 the codebase
    // is the applet's own web path, while each picture keeps the one stored with its item.
    CHECK(preview.Find("codebase=\"_wgfres/\"") > 0);
    CHECK(web.Find(",images/pic.gif,") > 0);
    CHECK(web.Find("codebase=\"applet/\"") > 0);
    CHECK(bare.Find(",pic.gif,") > 0);
    CHECK(bare.Find("codebase") < 0);
    // A mode outside 0 to 2 gives bare names, as mode 2 does.
    CHECK(w.Body(0, 7) == bare);
    // The first argument is ignored.
    for (short mode : {0, 1, 2}) {
        CAPTURE(mode);
        CHECK(w.Body(5, mode) == w.Body(0, mode));
        CHECK(w.Body(-3, mode) == w.Body(0, mode));
    }
    // The preview path is read at each call.
    w.d.SetProperty(5, COleVariant("other/"));
    CHECK(w.Body(0, 0).Find(",other/pic.gif,") > 0);
    // Every call hands out a new string.
    COleVariant a = w.d.InvokeMethod(19, {COleVariant((short)0), COleVariant((short)2)});
    COleVariant b = w.d.InvokeMethod(19, {COleVariant((short)0), COleVariant((short)2)});
    // Compares addresses, not text. Both variants are still alive, so equal pointers would mean
    // that two owners were going to free one string.
    CHECK(a.bstrVal != b.bstrVal);
}

TEST_CASE("resource members: built from the document on first use, then kept")
{
    CString folder = MakeFolder("resources");
    CString own = MakeWidgetFile(folder, "own.wgf", kProgID, "Home", {"bogus.gif=C:\\Nowhere\\=x/"});
    CString second = MakeWidgetFile(folder, "second.wgf", kProgID, "Second",
                                    {"stored1.gif=C:\\Stored\\=s1/", "stored2.gif=C:\\Stored\\=s2/"});
    Widget w;
    REQUIRE(w.Read(own));
    // The list stored in the file is not used: the first call builds one.
    REQUIRE(w.ResourceCount() == 3);
    // The applet's class file leads the list, and the files used by the menu follow in item order:
    // the picture of the first item, then the sound of the second.
    CHECK(w.ResName(0) == "tavlink.class");
    CHECK(SameFolder(w.ResLocal(0), Lib().copy.Folder() + "\\"));
    // Local folders end in a backslash, so a host can append the file name directly.
    CHECK(w.ResLocal(0).Right(1) == "\\");
    CHECK(w.ResWeb(0) == "applet/");
    CHECK(w.ResName(1) == "pic.gif");
    CHECK(w.ResLocal(1) == folder + "\\");
    CHECK(w.ResWeb(1) == "images/");
    CHECK(w.ResName(2) == "snd.au");
    CHECK(w.ResWeb(2) == "sounds/");
    // With three entries 3 is the first index past the end; the others are -1 and the two ends of
    // the 16-bit range. All of them give empty text and no error.
    for (short bad : {(short)-1, (short)3, (short)32767, (short)-32768}) {
        CAPTURE(bad);
        CHECK(w.ResName(bad) == "");
        CHECK(w.ResLocal(bad) == "");
        CHECK(w.ResWeb(bad) == "");
    }
    CHECK(w.Str(25, {COleVariant("pic.gif")}) == folder + "\\");
    CHECK(w.Str(26, {COleVariant("snd.au")}) == "sounds/");
    // Lookup by name is case-sensitive, although Windows file names are not.
    CHECK(w.Str(25, {COleVariant("PIC.GIF")}) == "");
    CHECK(w.Str(26, {COleVariant("bogus.gif")}) == "");

    // Once built, the list stays: a later file's stored list is used as read.
    REQUIRE(w.Read(second));
    // The two stored records replace the three built before, even though the folders they name
    // were never created by this test.
    REQUIRE(w.ResourceCount() == 2);
    CHECK(w.ResName(0) == "stored1.gif");
    CHECK(w.ResWeb(1) == "s2/");

    // Takes no index: one call gives every entry in the list the new folder.
    COleVariant set = w.d.InvokeMethod("SetResourceLocalPath", {COleVariant("X:\\Lib\\")});
    CHECK(set.vt == VT_BOOL);
    CHECK(set.boolVal == VARIANT_TRUE);
    CHECK(w.ResLocal(0) == "X:\\Lib\\");
    CHECK(w.ResLocal(1) == "X:\\Lib\\");

    // A fresh object answers with a list built from its (empty) document.
    Widget fresh;
    // Even an empty menu needs the applet's class file, so the list is never empty here.
    CHECK(fresh.ResourceCount() == 1);
    CHECK(fresh.ResName(0) == "tavlink.class");
    // A missing file drops out of the list and the menu.
    Widget gone;
    CString third = MakeWidgetFile(folder, "third.wgf", kProgID, "Third");
    REQUIRE(gone.Read(third));
    // Deleted after the file is read but before the first resource call. The list is built only at
    // that call, so it finds the sound missing and has 2 entries instead of 3.
    REQUIRE(DeleteFileA(folder + "\\snd.au"));
    CHECK(gone.ResourceCount() == 2);
    CHECK(gone.Str(25, {COleVariant("snd.au")}) == "");
}

TEST_CASE("WriteConfigFileEx and WriteConfigFile: the file, the copies and the copy modes")
{
    CString source = MakeFolder("write source");
    CString own = MakeWidgetFile(source, "own.wgf", kProgID, "Home");

    SUBCASE("copy all leaves the paths; the file names this component whatever ProgID said")
    {
        CString dest = MakeFolder("write copy all");
        Widget w;
        REQUIRE(w.Read(own));
        w.d.SetProperty("ProgID", COleVariant("Someone.Else"));
        w.d.SetProperty("Title", COleVariant("Written"));
        // Mode 1 copies the support files beside the written file but leaves the document pointing
        // at their old folder; mode 0 also moves the document's paths there.
        REQUIRE(w.WriteEx(dest + "\\out.wgf", COleVariant((short)1)));
        std::string text = ReadTextFile(dest + "\\out.wgf");
        CHECK(text.find("ProgID = PlinketServer.Kestrova\r\n") != std::string::npos);
        CHECK(text.find("Someone.Else") == std::string::npos);
        CHECK(text.find("Title = Written\r\n") != std::string::npos);
        CHECK(text.find("Segment Number = 1\r\n") != std::string::npos);
        CHECK(Count(text, "Segment Position = ") == 1);
        CHECK(text.find("Segment Position = cursor\r\n<applet ") != std::string::npos);
        CHECK(ReadTextFile(dest + "\\pic.gif") == "GIF89a picture bytes");
        CHECK(ReadTextFile(dest + "\\snd.au") == "sound bytes");
        CHECK(ReadTextFile(dest + "\\tavlink.class") == "class file stand-in");
        // Writing also sets the property back to this component's ProgID, not just the line in the
        // file.
        CHECK(w.Prop("ProgID") == kProgID);
        // The model still points at the source folder.
        CHECK(w.ResLocal(1) == source + "\\");
        // The add-in's copy mode: an automation Boolean, overwriting.
        CString over = MakeFolder("write boolean mode");
        WriteTextFile(over + "\\pic.gif", "a different picture");
        // As a number, an automation true is -1, so the copy mode has to work for values other
        // than exactly 1.
        REQUIRE(w.WriteEx(over + "\\x.wgf", COleVariant::Bool(TRUE)));
        CHECK(ReadTextFile(over + "\\pic.gif") == "GIF89a picture bytes");
    }
    SUBCASE("copy when needed moves the paths to the written file's folder")
    {
        CString dest = MakeFolder("write when needed");
        Widget w;
        REQUIRE(w.Read(own));
        COleVariant r = w.d.InvokeMethod("WriteConfigFile", {COleVariant(dest + "\\w.wgf")});
        REQUIRE(r.vt == VT_BOOL);
        CHECK(r.boolVal == VARIANT_TRUE);
        CHECK(ReadTextFile(dest + "\\pic.gif") == "GIF89a picture bytes");
        // Unlike copy all above, the document now refers to the copies, so later edits and writes
        // no longer depend on the source folder.
        CHECK(w.ResLocal(1) == dest + "\\");
        CHECK(w.ResLocal(2) == dest + "\\");
        // The written file reads back into the same menu.
        Widget back;
        REQUIRE(back.Read(dest + "\\w.wgf"));
        // Modes 1 and 2 hold no local folders, so the bodies can match even though the two objects
        // came by their menus differently.
        CHECK(back.Body(0, 2) == w.Body(0, 2));
        CHECK(back.Body(0, 1) == w.Body(0, 1));
        // Mode 0 as a Boolean false does the same.
        CString again = MakeFolder("write boolean false");
        REQUIRE(back.WriteEx(again + "\\w.wgf", COleVariant::Bool(FALSE)));
        CHECK(back.ResLocal(1) == again + "\\");
    }
    SUBCASE("a file that cannot be created gives false")
    {
        Widget w;
        REQUIRE(w.Read(own));
        // Both modes are tried because each treats the support files differently. A missing folder
        // is reported as false, not raised as an error, and is not created.
        CHECK_FALSE(w.WriteEx(CurrentFolder() + "\\no such folder\\x.wgf", COleVariant((short)1)));
        CHECK_FALSE(w.WriteEx(CurrentFolder() + "\\no such folder\\x.wgf", COleVariant((short)0)));
    }
}

TEST_CASE("session state members that need no editor: Modified, ShowPreview, the tmp folder")
{
    Library& lib = Lib();
    Widget w;
    CHECK(w.d.GetProperty(34).AsLong() == 0);
    // The values 2 and -1 come back unchanged, so the property keeps the number as given and does
    // not reduce it to 0 or 1.
    for (long v : {1L, 2L, 0L, -1L}) {
        w.d.SetProperty("Modified", COleVariant(v));
        CHECK(w.d.GetProperty("modified").AsLong() == v);
    }
    // Without a Preview window the value is only stored.
    CHECK(w.d.GetProperty(35).AsLong() == 0);
    w.d.SetProperty(35, COleVariant(1L));
    CHECK(w.d.GetProperty(35).AsLong() == 1);
    // Starts without the folder, so that its absence after the two calls shows that neither
    // prepared a preview.
    RemoveTree(lib.TmpFolder());
    w.d.InvokeMethod("RefreshPreview", {COleVariant(1L)});
    w.d.InvokeMethod("UpdateCmdUI");
    CHECK_FALSE(FolderExists(lib.TmpFolder()));

    // Ending a session empties the tmp folder; sub-folders survive, and so
    // does the folder that holds them.
    CreateDirectoryA(lib.TmpFolder(), nullptr);
    CreateDirectoryA(lib.TmpFolder() + "\\sub", nullptr);
    WriteTextFile(lib.TmpFolder() + "\\a.htm", "a");
    WriteTextFile(lib.TmpFolder() + "\\sub\\b.htm", "b");
    // DISPID 30 is EndConfigModeless. It may be called when no editor was ever opened, and then
    // returns 0 after the clean-up.
    COleVariant end = w.d.InvokeMethod(30);
    CHECK(end.vt == VT_I4);
    CHECK(end.lVal == 0);
    CHECK_FALSE(FileExists(lib.TmpFolder() + "\\a.htm"));
    CHECK(FileExists(lib.TmpFolder() + "\\sub\\b.htm"));
    // With the sub-folder gone, nothing keeps the tmp folder, and the second call removes the
    // folder itself.
    RemoveTree(lib.TmpFolder() + "\\sub");
    w.d.InvokeMethod(30);
    CHECK_FALSE(FolderExists(lib.TmpFolder()));
}

TEST_CASE("PreparePreviewFile writes the preview page beside copies of the support files")
{
    Library& lib = Lib();
    CString folder = MakeFolder("preview source");
    CString own = MakeWidgetFile(folder, "own.wgf", kProgID, "Home");
    Widget w;
    REQUIRE(w.Read(own));
    RemoveTree(lib.TmpFolder());
    // DISPID 32 returns the full path of the page it wrote, creating the tmp folder if need be.
    CString page = w.Str(32);
    CHECK(SameFolder(page, lib.TmpFolder() + "\\Preview.htm"));
    std::string text = ReadTextFile(page);
    const std::string head =
        "<HTML>\r\n<HEAD>\r\n<TITLE>Preview</TITLE>\r\n</HEAD>\r\n<BODY TOPMARGIN=\"5\" LEFTMARGIN=\"5\">\r\n<applet ";
    // Only the two ends of the page are compared in full; the applet block between them is checked
    // for its paths alone.
    CHECK(text.compare(0, head.size(), head) == 0);
    const std::string tail = "</applet>\r\n\r\n</BODY>\r\n</HTML>";
    CHECK(text.size() > tail.size());
    CHECK(text.compare(text.size() - tail.size(), tail.size(), tail) == 0);
    CHECK(text.find(",pic.gif,") != std::string::npos);
    // The page lies in the same folder as the copies, so the names must be bare; a preview path in
    // front would point to a sub-folder that is not there. The PreviewPath property itself keeps
    // its value.
    CHECK(text.find("_wgfres/") == std::string::npos);
    CHECK(w.Prop("PreviewPath") == "_wgfres/");
    CHECK(ReadTextFile(lib.TmpFolder() + "\\pic.gif") == "GIF89a picture bytes");
    CHECK(ReadTextFile(lib.TmpFolder() + "\\tavlink.class") == "class file stand-in");
    // The model keeps its paths (copy all).
    CHECK(w.ResLocal(1) == folder + "\\");
    // Ending the session removes the page and the copies, leaving no files behind for the next
    // test.
    w.d.InvokeMethod(30);
    CHECK_FALSE(FolderExists(lib.TmpFolder()));
}

TEST_CASE("ConfigModeless without a host window makes no editor, and the object goes on working")
{
    Widget w;
    // A host handle of 0 gives 0 in place of an editor handle, which a caller has to test for
    // before using the result.
    COleVariant r = w.d.InvokeMethod("ConfigModeless", {COleVariant(0L)});
    CHECK(r.vt == VT_I4);
    CHECK(r.lVal == 0);
    // Ending a session that never opened is allowed, so a host can make this call without tracking
    // whether an editor was made.
    COleVariant end = w.d.InvokeMethod("EndConfigModeless");
    CHECK(end.lVal == 0);
    CHECK(w.Str(18, {COleVariant((short)0)}) == "cursor");
}
