// The dispatch base, class factory and client driver with a tiny object.
#include <doctest/doctest.h>
#include "AutomationDriver.h"
#include "AutomationObject.h"
#include "ClassFactory.h"
#include "File.h"
#include <vector>

// {5B1D3E40-2A77-4C1B-9E0B-6A7F2C9D1E01}
static const IID IID_ICounter = {0x5b1d3e40, 0x2a77, 0x4c1b, {0x9e, 0x0b, 0x6a, 0x7f, 0x2c, 0x9d, 0x1e, 0x01}};
// {5B1D3E40-2A77-4C1B-9E0B-6A7F2C9D1E02}
static const CLSID CLSID_Counter = {0x5b1d3e40, 0x2a77, 0x4c1b, {0x9e, 0x0b, 0x6a, 0x7f, 0x2c, 0x9d, 0x1e, 0x02}};

// Live CCounter objects: the constructor adds one and the destructor takes one away. Tests compare
// it with an earlier reading, so a change proves that an object was really created or destroyed.
static int g_alive;

class CCounter : public CAutomationObject {
    // The factory below gets the runtime class and no constructor, so the class has to support
    // dynamic creation.
    DECLARE_DYNCREATE(CCounter)
public:
    CCounter();
    // Mirrors the constructor. A live object holds one module lock, and the class factory test
    // sees that lock go when the last reference is released.
    ~CCounter() override
    {
        --g_alive;
        AfxOleUnlockApp();
    }

    CString m_name;
    // An Automation date: days as a double, with the time of day in the fraction. 36526.0 is
    // midnight on 1 January 2000.
    DATE m_stamp = 0;
    // Keeps the 8-bit text that Echo received, so a test can look at the handler's input apart
    // from the BSTR that came back.
    CString m_lastArg;

    void GetName(CAutoCall& c) { c.ReturnString(m_name); }
    void SetName(CAutoCall& c) { m_name = c.GetString(0); }
    // Indexes follow the declared parameter order, although IDispatch passes arguments reversed.
    // The accessor types have to agree with the Add row of the table, VT_I2 then VT_I4.
    void Add(CAutoCall& c) { c.ReturnLong(c.GetShort(0) + c.GetLong(1)); }
    // The comparison is strict: 500 gives true, while 100 itself would give false.
    void IsBig(CAutoCall& c) { c.ReturnBool(c.GetLong(0) > 100); }
    void GetStamp(CAutoCall& c) { c.ReturnDate(m_stamp); }
    void SetStamp(CAutoCall& c) { m_stamp = c.GetDate(0); }
    void Fail(CAutoCall&) { AfxThrowOleDispatchException("Counter failed"); }
    // Raises a class-library exception instead of a dispatch exception, so the call layer has to
    // supply the description itself. The test accepts any text that is not empty.
    void FileFail(CAutoCall&) { AfxThrowFileException(CFileException::fileNotFound, "x.wgf"); }
    void Echo(CAutoCall& c)
    {
        m_lastArg = c.GetString(0);
        c.ReturnString(m_lastArg);
    }
    void Flag(CAutoCall& c) { c.ReturnShort(c.GetBool(0) ? 1 : 0); }
    // Returns a long on purpose while its table row declares VT_I2, which makes the result
    // coercion visible.
    void Narrow(CAutoCall& c) { c.ReturnLong(5); }
    // Reads a long from a parameter declared VT_I2. The mismatch surfaces as DISP_E_EXCEPTION and
    // not as a converted value.
    void WrongAccess(CAutoCall& c) { c.ReturnLong(c.GetLong(0)); }

    // A row gives name, DISPID, kind, result type, parameter types and handler. A property has two
    // rows with the same name and DISPID, told apart by kind, and a null handler marks a member
    // without a body.
    static const AUTO_MEMBER s_members[];
};

IMPLEMENT_DYNCREATE(CCounter, CAutomationObject)

const AUTO_MEMBER CCounter::s_members[] = {
    {"Name", 1, autoPropGet, VT_BSTR, {}, AUTO_HANDLER_OF(CCounter, GetName)},
    {"Name", 1, autoPropPut, VT_EMPTY, {VT_BSTR}, AUTO_HANDLER_OF(CCounter, SetName)},
    {"Add", 2, autoMethod, VT_I4, {VT_I2, VT_I4}, AUTO_HANDLER_OF(CCounter, Add)},
    {"IsBig", 3, autoMethod, VT_BOOL, {VT_I4}, AUTO_HANDLER_OF(CCounter, IsBig)},
    {"Stamp", 4, autoPropGet, VT_DATE, {}, AUTO_HANDLER_OF(CCounter, GetStamp)},
    {"Stamp", 4, autoPropPut, VT_EMPTY, {VT_DATE}, AUTO_HANDLER_OF(CCounter, SetStamp)},
    {"Fail", 5, autoMethod, VT_EMPTY, {}, AUTO_HANDLER_OF(CCounter, Fail)},
    {"FileFail", 6, autoMethod, VT_EMPTY, {}, AUTO_HANDLER_OF(CCounter, FileFail)},
    {"Missing", 7, autoMethod, VT_BOOL, {}, nullptr},
    {"Echo", 8, autoMethod, VT_BSTR, {VT_BSTR}, AUTO_HANDLER_OF(CCounter, Echo)},
    {"Flag", 9, autoMethod, VT_I2, {VT_BOOL}, AUTO_HANDLER_OF(CCounter, Flag)},
    {"Narrow", 10, autoMethod, VT_I2, {}, AUTO_HANDLER_OF(CCounter, Narrow)},
    {"WrongAccess", 11, autoMethod, VT_I4, {VT_I2}, AUTO_HANDLER_OF(CCounter, WrongAccess)},
};

// Has to stand after the table: inside the class s_members has no known size, and sizeof needs the
// complete array.
CCounter::CCounter()
{
    // The count is worked out from the array, so a new row needs no change here. Passing
    // IID_ICounter makes QueryInterface answer for that interface too.
    EnableAutomation(s_members, (int)(sizeof(s_members) / sizeof(s_members[0])), IID_ICounter);
    AfxOleLockApp();
    ++g_alive;
}

// Shared by the whole test program. The class factory test revokes it and registers it again, so
// its state outlasts a single test case.
static COleObjectFactory g_factory(CLSID_Counter, RUNTIME_CLASS(CCounter), FALSE, "KesTest.Counter");

// A counter reached through its IDispatch only, as a client sees it.
struct CounterFixture {
    // A plain pointer for looking inside the object. It holds no reference, so it is valid just as
    // long as d is, and it must stay declared before d, whose initializer uses it.
    CCounter* obj = new CCounter;
    COleDispatchDriver d{obj->GetIDispatch(FALSE)}; // takes over the creation reference
};

// Calls Invoke without the driver, so a test can pass flags, named arguments and null pointers of
// its own choosing. The caller puts the last argument first, as DISPPARAMS requires.
static HRESULT RawInvoke(IDispatch* d, DISPID id, WORD flags, VARIANT* argsReversed, UINT count, UINT named,
                         DISPID* namedIds, VARIANT* result, EXCEPINFO* ex, UINT* argErr)
{
    // DISPPARAMS takes the argument array, the named ids, the argument count and the named count,
    // which is not the order of this function's parameters.
    DISPPARAMS p = {argsReversed, namedIds, count, named};
    return d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &p, result, ex, argErr);
}

TEST_CASE("interfaces, reference count and final release")
{
    int before = g_alive;
    CCounter* obj = new CCounter;
    // FALSE adds no reference, so d now stands for the one that creation gave.
    IDispatch* d = obj->GetIDispatch(FALSE);
    IUnknown* unk = nullptr;
    IDispatch* disp = nullptr;
    IUnknown* custom = nullptr;
    // Starts as a non-null dummy, so the null check below proves that the failed query cleared the
    // pointer.
    IUnknown* other = reinterpret_cast<IUnknown*>(1);
    CHECK(d->QueryInterface(IID_IUnknown, (void**)&unk) == S_OK);
    CHECK(d->QueryInterface(IID_IDispatch, (void**)&disp) == S_OK);
    CHECK(d->QueryInterface(IID_ICounter, (void**)&custom) == S_OK);
    CHECK(d->QueryInterface(IID_IClassFactory, (void**)&other) == E_NOINTERFACE);
    CHECK(other == nullptr);
    CHECK(unk == d);
    CHECK(disp == d);
    CHECK(custom == d);
    // One creation reference plus three successful queries make 4. The refused IID_IClassFactory
    // query must not add one.
    CHECK(obj->GetRefCount() == 4);
    unk->Release();
    disp->Release();
    custom->Release();
    // 99 is a marker that the call has to overwrite with 0, since the object offers no type
    // information.
    UINT n = 99;
    CHECK(d->GetTypeInfoCount(&n) == S_OK);
    CHECK(n == 0);
    ITypeInfo* ti = reinterpret_cast<ITypeInfo*>(1);
    CHECK(FAILED(d->GetTypeInfo(0, 0, &ti)));
    CHECK(ti == nullptr);
    CHECK(g_alive == before + 1);
    // The last reference goes here and the object deletes itself, so neither d nor obj may be used
    // afterwards.
    CHECK(d->Release() == 0);
    CHECK(g_alive == before);
}

TEST_CASE("GetIDsOfNames matches without regard to case")
{
    CounterFixture f;
    IDispatch* d = f.d.m_lpDispatch;
    // The last four names are near misses: a prefix, a longer name, an empty one and one with a
    // trailing space. They show that the whole name must match and that nothing is trimmed.
    struct { const wchar_t* name; DISPID id; } cases[] = {
        {L"Add", 2}, {L"add", 2}, {L"ADD", 2}, {L"iSbIg", 3}, {L"name", 1}, {L"STAMP", 4},
        {L"Ad", DISPID_UNKNOWN}, {L"Addd", DISPID_UNKNOWN}, {L"", DISPID_UNKNOWN}, {L"Add ", DISPID_UNKNOWN},
    };
    for (auto& c : cases) {
        CAPTURE(AfxStringFromWide(c.name, lstrlenW(c.name)).GetString());
        LPOLESTR names[1] = {const_cast<LPOLESTR>(c.name)};
        // No case expects 12345, so an id left unwritten on failure would be noticed.
        DISPID id = 12345;
        HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        CHECK(id == c.id);
        CHECK(hr == (c.id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK));
    }
    // Parameter names are not known; the member's id still comes back.
    LPOLESTR two[2] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"x")};
    DISPID ids[2] = {0, 0};
    // The first name is the member and the rest are its parameters. The call fails because of "x",
    // yet both slots are filled.
    CHECK(d->GetIDsOfNames(IID_NULL, two, 2, 0, ids) == DISP_E_UNKNOWNNAME);
    CHECK(ids[0] == 2);
    CHECK(ids[1] == DISPID_UNKNOWN);
    DISPID id = 0;
    // The interface id is a reserved argument and must be IID_NULL; another value is refused even
    // though "Add" exists.
    CHECK(d->GetIDsOfNames(IID_ICounter, two, 1, 0, &id) == DISP_E_UNKNOWNINTERFACE);
    // Looking up a name through the driver reports a missing one as DISPID_UNKNOWN, while
    // InvokeMethod with an unknown name throws.
    CHECK(f.d.GetDispID("echo") == 8);
    CHECK(f.d.GetDispID("nope") == DISPID_UNKNOWN);
}

TEST_CASE("arguments are coerced to the declared types, by value and by reference")
{
    CounterFixture f;
    // These variables and boxed must outlive the loop, because the by-reference variants point at
    // them. With s = 7 and l = 30 the sums are 7 + 1 = 8 and 1 + 30 = 31.
    short s = 7;
    long l = 30;
    VARIANT_BOOL vb = VARIANT_TRUE;
    COleVariant boxed(l);
    struct Case { const char* what; COleVariant first; COleVariant second; long sum; };
    Case cases[] = {
        {"short and long", COleVariant((short)2), COleVariant(3L), 5},
        {"long for short", COleVariant(4L), COleVariant(5L), 9},
        {"numeric strings", COleVariant("12"), COleVariant("-2"), 10},
        {"doubles", COleVariant(3.0), COleVariant(1.0), 4},
        {"Boolean true is -1", COleVariant::Bool(TRUE), COleVariant(1L), 0},
        {"short by reference", COleVariant::ByRef(VT_I2, &s), COleVariant(1L), 8},
        {"long by reference", COleVariant(1L), COleVariant::ByRef(VT_I4, &l), 31},
        {"Boolean by reference", COleVariant::ByRef(VT_BOOL, &vb), COleVariant(1L), 0},
        {"variant by reference", COleVariant(1L), COleVariant::ByRef(VT_VARIANT, &boxed), 31},
    };
    for (auto& c : cases) {
        CAPTURE(c.what);
        // DISPID 2 is Add. Arguments are given in declared order, and the result must be VT_I4
        // whatever types went in.
        COleVariant r = f.d.InvokeMethod(2, {c.first, c.second});
        CHECK(r.vt == VT_I4);
        CHECK(r.lVal == c.sum);
    }
    // Booleans come back as -1 and 0, and a Boolean parameter takes numbers.
    CHECK(f.d.InvokeMethod("IsBig", {COleVariant(500L)}).vt == VT_BOOL);
    // VARIANT_TRUE is -1, not 1, so a comparison with TRUE would fail here.
    CHECK(f.d.InvokeMethod("IsBig", {COleVariant(500L)}).boolVal == -1);
    CHECK(f.d.InvokeMethod("IsBig", {COleVariant(5L)}).boolVal == 0);
    CHECK(f.d.InvokeMethod("Flag", {COleVariant((short)-1)}).iVal == 1);
    CHECK(f.d.InvokeMethod("Flag", {COleVariant::Bool(FALSE)}).iVal == 0);
    CHECK(f.d.InvokeMethod("Flag", {COleVariant("True")}).iVal == 1);
    // The result is coerced to the declared type.
    COleVariant narrow = f.d.InvokeMethod(10);
    // Narrow returned a long 5, and the table's VT_I2 decides what the client receives.
    CHECK(narrow.vt == VT_I2);
    CHECK(narrow.iVal == 5);
}

TEST_CASE("strings reach handlers as 8-bit text and come back as new BSTRs")
{
    CounterFixture f;
    // "Caf\xe9" in the system code page round-trips through wide strings.
    CString latin = AfxStringFromWide(L"Caf\u00e9 \"x\"", 8);
    COleVariant r = f.d.InvokeMethod(8, {COleVariant(latin)});
    REQUIRE(r.vt == VT_BSTR);
    CHECK(r.bstrVal != nullptr);
    // Comparing wide text covers both conversions: from 8-bit to BSTR for the argument and back to
    // BSTR for the result.
    CHECK(lstrcmpW(r.bstrVal, L"Caf\u00e9 \"x\"") == 0);
    CHECK(f.obj->m_lastArg == latin);
    // A null BSTR is an empty string; numbers convert to their text.
    VARIANT nullStr;
    VariantInit(&nullStr);
    nullStr.vt = VT_BSTR;
    nullStr.bstrVal = nullptr;
    r = f.d.InvokeMethod(8, {COleVariant(nullStr)});
    // SysStringLen gives 0 for a null pointer as well, so the check holds whether the reply is a
    // null or an empty BSTR.
    CHECK(SysStringLen(r.bstrVal) == 0);
    CHECK(f.obj->m_lastArg == "");
    CHECK(f.d.InvokeMethod(8, {COleVariant(42L)}).AsString() == "42");
    // Every call returns a fresh BSTR.
    COleVariant a = f.d.InvokeMethod(8, {COleVariant("same")});
    COleVariant b = f.d.InvokeMethod(8, {COleVariant("same")});
    // Both results are still held at this point, so different pointers mean two separate
    // allocations and not reused memory.
    CHECK(a.bstrVal != b.bstrVal);
    // Properties: put by name, get by DISPID; dates keep their value.
    f.d.SetProperty("NAME", COleVariant("Menu 1"));
    CHECK(f.d.GetProperty(1).AsString() == "Menu 1");
    CHECK(f.obj->m_name == "Menu 1");
    // Noon on 31 December 1999. One half is exact in binary, so the equality check on the returned
    // double is sound.
    f.d.SetProperty(4, COleVariant::Date(36525.5));
    COleVariant stamp = f.d.GetProperty("stamp");
    CHECK(stamp.vt == VT_DATE);
    CHECK(stamp.date == 36525.5);
    // The text is coerced to VT_DATE before SetStamp runs, which gives midnight on 1 January 2000,
    // 36526.0.
    f.d.SetProperty(4, COleVariant("2000-01-01"));
    CHECK(f.obj->m_stamp == 36526.0);
}

TEST_CASE("calls that do not fit a member fail with the standard results")
{
    CounterFixture f;
    IDispatch* d = f.d.m_lpDispatch;
    COleVariant one(1L), text("abc"), two((short)2);
    struct Case {
        const char* what; DISPID id; WORD flags; std::vector<COleVariant> args; HRESULT hr; UINT argErr;
    };
    // An argErr of -1 means that no single argument is to blame. For {two, text} the reversed list
    // is {text, two}, so the bad one has index 0. 70000 does not fit a short, whose maximum is
    // 32767.
    Case cases[] = {
        {"unknown DISPID", 99, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, (UINT)-1},
        {"DISPID 0", 0, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, (UINT)-1},
        {"put on a method", 2, DISPATCH_PROPERTYPUT, {one}, DISP_E_MEMBERNOTFOUND, (UINT)-1},
        {"too few", 2, DISPATCH_METHOD, {one}, DISP_E_BADPARAMCOUNT, (UINT)-1},
        {"too many", 3, DISPATCH_METHOD, {one, one}, DISP_E_BADPARAMCOUNT, (UINT)-1},
        {"get with an argument", 1, DISPATCH_PROPERTYGET, {one}, DISP_E_BADPARAMCOUNT, (UINT)-1},
        // argErr indexes the reversed list: the first of two arguments is 1.
        {"text for a short", 2, DISPATCH_METHOD, {text, one}, DISP_E_TYPEMISMATCH, 1},
        {"text for a long", 2, DISPATCH_METHOD, {two, text}, DISP_E_TYPEMISMATCH, 0},
        {"text for a date", 4, DISPATCH_PROPERTYPUT, {text}, DISP_E_TYPEMISMATCH, 0},
        {"overflow of a short", 2, DISPATCH_METHOD, {COleVariant(70000L), one}, DISP_E_TYPEMISMATCH, 1},
    };
    for (auto& c : cases) {
        CAPTURE(c.what);
        CDispCallInfo info;
        // Starts as a long 7, so finding VT_EMPTY afterwards proves that a failed call clears the
        // old result.
        COleVariant r(7L);
        // TryInvoke returns the HRESULT and fills info, where InvokeMethod would throw.
        HRESULT hr = f.d.TryInvoke(c.id, c.flags, c.args.data(), (int)c.args.size(), &r, &info);
        CHECK(hr == c.hr);
        CHECK(info.argErr == c.argErr);
        CHECK(r.vt == VT_EMPTY);
    }
    // A put must name its value DISPID_PROPERTYPUT; methods take no named arguments.
    VARIANT v = one;
    // 5 is just an id other than DISPID_PROPERTYPUT, for the put whose value carries the wrong
    // name.
    DISPID put = DISPID_PROPERTYPUT, other = 5;
    CHECK(RawInvoke(d, 1, DISPATCH_PROPERTYPUT, &v, 1, 0, nullptr, nullptr, nullptr, nullptr) == DISP_E_PARAMNOTFOUND);
    CHECK(RawInvoke(d, 1, DISPATCH_PROPERTYPUT, &v, 1, 1, &other, nullptr, nullptr, nullptr) == DISP_E_NONAMEDARGS);
    CHECK(RawInvoke(d, 3, DISPATCH_METHOD, &v, 1, 1, &put, nullptr, nullptr, nullptr) == DISP_E_NONAMEDARGS);
    // This call and the next both pass null DISPPARAMS. The different results show that the
    // interface id is checked before the parameters.
    CHECK(d->Invoke(3, IID_ICounter, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr) == DISP_E_UNKNOWNINTERFACE);
    CHECK(d->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr) == E_INVALIDARG);
    // No result wanted, no excepinfo given: still fine.
    CHECK(RawInvoke(d, 3, DISPATCH_METHOD, &v, 1, 0, nullptr, nullptr, nullptr, nullptr) == S_OK);
    // A property is reachable with METHOD|PROPERTYGET as late-bound callers send it.
    f.obj->m_name = "n";
    VARIANT r;
    VariantInit(&r);
    // DISPID 1 has a get row and a put row but no method row, so the combined flags must settle on
    // the get.
    CHECK(RawInvoke(d, 1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, nullptr, 0, 0, nullptr, &r, nullptr, nullptr) == S_OK);
    CHECK(r.vt == VT_BSTR);
    // The caller owns the returned BSTR, and a plain VARIANT has no destructor to free it.
    VariantClear(&r);
    // The client's own arguments are untouched by the call.
    CHECK(one.vt == VT_I4);
    CHECK(text.vt == VT_BSTR);
    CHECK(AfxStringFromBSTR(text.bstrVal) == "abc");
}

TEST_CASE("failures inside a member become DISP_E_EXCEPTION with a description")
{
    CounterFixture f;
    // A null text means that the wording is not fixed; the description then just has to be
    // non-empty.
    struct Case { const char* what; DISPID id; std::vector<COleVariant> args; const char* text; };
    Case cases[] = {
        {"dispatch exception", 5, {}, "Counter failed"},
        {"class-library exception", 6, {}, nullptr},
        {"member without a body", 7, {}, "This operation is not available."},
        {"handler reading a wrong type", 11, {COleVariant((short)1)}, nullptr},
    };
    for (auto& c : cases) {
        CAPTURE(c.what);
        CDispCallInfo info;
        COleVariant r;
        // All four failures give the same HRESULT, so the description and scode in info are what
        // tell the client more.
        CHECK(f.d.TryInvoke(c.id, DISPATCH_METHOD, c.args.data(), (int)c.args.size(), &r, &info) == DISP_E_EXCEPTION);
        CHECK(!info.description.IsEmpty());
        if (c.text)
            CHECK(info.description == c.text);
        CHECK(FAILED(info.scode));
        CHECK(r.vt == VT_EMPTY);
    }
    // Without an EXCEPINFO the result is the same.
    IDispatch* d = f.d.m_lpDispatch;
    CHECK(RawInvoke(d, 5, DISPATCH_METHOD, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr) == DISP_E_EXCEPTION);
    // The throwing layer of the driver.
    bool dispatchThrown = false, oleThrown = false;
    // The flags are checked after the blocks, so a call that fails to throw is caught too. A
    // member's own failure arrives as COleDispatchException with its description.
    try {
        f.d.InvokeMethod("Fail");
    } catch (COleDispatchException* e) {
        dispatchThrown = e->m_strDescription == "Counter failed";
        // These exceptions are thrown by pointer, and the handler that ends their journey has to
        // free them with Delete.
        e->Delete();
    }
    try {
        f.d.InvokeMethod(99);
    } catch (COleException* e) {
        oleThrown = e->m_sc == DISP_E_MEMBERNOTFOUND;
        e->Delete();
    }
    CHECK(dispatchThrown);
    CHECK(oleThrown);
    bool unknownName = false;
    try {
        // A name fails earlier than a DISPID does: the lookup gives DISP_E_UNKNOWNNAME before any
        // Invoke, while 99 above got DISP_E_MEMBERNOTFOUND.
        f.d.InvokeMethod("Nope");
    } catch (COleException* e) {
        unknownName = e->m_sc == DISP_E_UNKNOWNNAME;
        e->Delete();
    }
    CHECK(unknownName);
    // The object survives all of it.
    CHECK(f.obj->GetRefCount() == 1);
}

TEST_CASE("class factory and module lock")
{
    // Lock counts below are relative to this reading, because other parts of the program may hold
    // locks.
    LONG base = AfxOleGetLockCount();
    void* p = reinterpret_cast<void*>(1);
    // Not marked available yet.
    g_factory.Revoke();
    CHECK(COleObjectFactory::GetClassObject(CLSID_Counter, IID_IClassFactory, &p) == CLASS_E_CLASSNOTAVAILABLE);
    CHECK(p == nullptr);
    COleObjectFactory::RegisterAll();
    CHECK(g_factory.IsRegistered());
    // Here an interface id serves as a class id that g_factory does not carry, so the lookup must
    // fail although factories are registered.
    CHECK(COleObjectFactory::GetClassObject(IID_ICounter, IID_IClassFactory, &p) == CLASS_E_CLASSNOTAVAILABLE);

    IClassFactory* cf = nullptr;
    REQUIRE(COleObjectFactory::GetClassObject(CLSID_Counter, IID_IClassFactory, (void**)&cf) == S_OK);
    CHECK(AfxDllCanUnloadNow() == S_FALSE); // a client holds the factory
    IDispatch* d = nullptr;
    int alive = g_alive;
    CHECK(cf->CreateInstance(nullptr, IID_IDispatch, (void**)&d) == S_OK);
    CHECK(g_alive == alive + 1);
    // Any non-null outer pointer asks for aggregation, so the existing object will do.
    IUnknown* outer = reinterpret_cast<IUnknown*>(d);
    void* agg = reinterpret_cast<void*>(1);
    CHECK(cf->CreateInstance(outer, IID_IUnknown, &agg) == CLASS_E_NOAGGREGATION);
    CHECK(agg == nullptr);
    // A refused interface leaves no object behind.
    CHECK(cf->CreateInstance(nullptr, IID_IClassFactory, &agg) == E_NOINTERFACE);
    // Still just the first object: the aggregation attempt and the refused interface have left
    // nothing alive.
    CHECK(g_alive == alive + 1);
    cf->Release();
    CHECK(AfxOleGetLockCount() == base + 1); // the live object
    CHECK(cf->LockServer(TRUE) == S_OK);
    // The live object and the server lock share one count: base + 1 + 1.
    CHECK(AfxOleGetLockCount() == base + 2);
    d->Release();
    CHECK(g_alive == alive);
    // Releasing the object ran its destructor, which dropped one lock; the one from LockServer
    // remains.
    CHECK(AfxOleGetLockCount() == base + 1);
    CHECK(cf->LockServer(FALSE) == S_OK);
    CHECK(AfxOleGetLockCount() == base);
    // With locks held elsewhere the module could not unload, so this check makes sense just for a
    // base of 0.
    if (base == 0)
        CHECK(AfxDllCanUnloadNow() == S_OK);
}

TEST_CASE("registry helpers write and remove whole trees")
{
    const char* root = "Software\\KesAutomationTest";
    // Writing the deepest key first makes A come into being on the way. The next call then gives A
    // a value of its own and must leave B in place.
    REQUIRE(AfxSetRegKey(HKEY_CURRENT_USER, "Software\\KesAutomationTest\\A\\B", "b"));
    REQUIRE(AfxSetRegKey(HKEY_CURRENT_USER, "Software\\KesAutomationTest\\A", "a"));
    // The extra argument names the value; without it the key's default value is set, which is what
    // RegQueryValueA reads below.
    REQUIRE(AfxSetRegKey(HKEY_CURRENT_USER, "Software\\KesAutomationTest\\C", "v", "named"));
    char buf[16];
    LONG len = sizeof(buf);
    CHECK(RegQueryValueA(HKEY_CURRENT_USER, "Software\\KesAutomationTest\\A\\B", buf, &len) == ERROR_SUCCESS);
    CHECK(CString(buf) == "b");
    // Windows' RegDeleteKey refuses a key that has subkeys, so the helper has to empty the tree
    // from the bottom up. A with its child B exercises that.
    CHECK(AfxDeleteRegKeyTree(HKEY_CURRENT_USER, root));
    HKEY h;
    // The open is expected to fail, so there is no handle to close.
    CHECK(RegOpenKeyExA(HKEY_CURRENT_USER, root, 0, KEY_READ, &h) == ERROR_FILE_NOT_FOUND);
    CHECK(AfxDeleteRegKeyTree(HKEY_CURRENT_USER, root)); // already gone
    CHECK(AfxStringFromCLSID(CLSID_Counter) == "{5B1D3E40-2A77-4C1B-9E0B-6A7F2C9D1E02}");
    CString shortPath = AfxGetModuleShortFileName(nullptr);
    CHECK(!shortPath.IsEmpty());
    CHECK(shortPath.Find(' ') < 0);
}
