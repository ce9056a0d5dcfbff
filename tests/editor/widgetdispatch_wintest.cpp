// The dispatch driver's calls as the component sees them: a recording
// IDispatch checks the dispatch id, the call kind and the argument types
// and order of every member, and answers with results and failures.
#include <doctest/doctest.h>
#include "CWidgetDispatch.h"
#include <functional>
#include <string>
#include <vector>

namespace {

// One Invoke as the component received it. The two vectors run in parallel, so entry i of each
// describes the same argument. The value in named means something only when namedCount is not
// zero.
struct RecordedCall {
    DISPID id = 0;
    WORD flags = 0;
    std::vector<VARTYPE> types;   // in the member's declared order
    std::vector<std::string> text; // BSTR arguments, others as numbers
    UINT namedCount = 0;
    DISPID named = 0;
    bool wantsResult = false;
};

class CRecordingDispatch : public IDispatch {
public:
    // Starts at one for whoever attaches the object. Release only counts down and never deletes,
    // so the object can live on the stack and its count can still be read after the driver is
    // gone.
    ULONG refs = 1;
    std::vector<RecordedCall> calls;
    COleVariant answer;          // returned from every call
    // DISP_E_EXCEPTION also fills in the exception record. Other codes are returned bare, and the
    // result is left untouched.
    HRESULT failure = S_OK;      // when set, the call fails with it
    const wchar_t* description = L"The menu editor is not available.";

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *out = this;
            // The caller gets a counted reference, as COM requires, and has to release it.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // The editor binds by number: a name lookup is a fault.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        ++nameLookups;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT*) override
    {
        RecordedCall c;
        c.id = id;
        c.flags = flags;
        c.namedCount = params->cNamedArgs;
        c.named = params->cNamedArgs ? params->rgdispidNamedArgs[0] : 0;
        c.wantsResult = result != nullptr;
        // Automation passes arguments last first, so walking down from the end restores the
        // declared order. GetHTMLBody(0, 1) arrives as rgvarg[0] = 1 and rgvarg[1] = 0 and is
        // recorded as "0", "1". Testing before the decrement keeps the unsigned index from
        // wrapping when there are no arguments.
        for (UINT i = params->cArgs; i-- > 0;) {
            const VARIANT& v = params->rgvarg[i];
            c.types.push_back(v.vt);
            if (v.vt == VT_BSTR)
                c.text.push_back((const char*)AfxStringFromBSTR(v.bstrVal));
            else {
                // Dates are printed with std::to_string on the double, just as the expected value
                // in the table is made, so both texts round alike.
                COleVariant copy(v);
                c.text.push_back(copy.vt == VT_DATE ? std::to_string(copy.dblVal) : std::to_string(copy.AsLong()));
            }
        }
        // Stored before the outcome is decided, so failing calls are recorded too.
        calls.push_back(c);
        if (failure == DISP_E_EXCEPTION) {
            // The caller may pass no exception record. The strings allocated here pass to the
            // caller, which has to free them.
            if (excep) {
                excep->bstrDescription = SysAllocString(description);
                excep->bstrSource = SysAllocString(L"PlinketServer.Kestrova");
                excep->scode = E_FAIL;
            }
            return DISP_E_EXCEPTION;
        }
        if (failure != S_OK)
            return failure;
        // A null result means the caller wants none. VariantCopy gives the caller its own copy, so
        // clearing it leaves the answer intact for the next call.
        if (result)
            VariantCopy(result, &answer);
        return S_OK;
    }
    int nameLookups = 0;
};

// The member order matters: d is destroyed before fake, so its final Release still reaches a live
// object. Attaching with TRUE hands over the initial reference without adding one.
struct Fixture {
    CRecordingDispatch fake;
    CWidgetDispatch d;
    Fixture() { d.AttachDispatch(&fake, TRUE); }
    const RecordedCall& Last()
    {
        // Calling back() on an empty vector is undefined, so the test stops here instead.
        REQUIRE_FALSE(fake.calls.empty());
        return fake.calls.back();
    }
};

const WORD kGet = DISPATCH_PROPERTYGET;
const WORD kPut = DISPATCH_PROPERTYPUT;
const WORD kMethod = DISPATCH_METHOD;

// One table row: the call to make and the record it must leave behind. The vectors follow the
// declared argument order, as in RecordedCall.
struct Case {
    const char* member;
    DISPID id;
    WORD flags;
    std::vector<VARTYPE> types;
    std::vector<std::string> values;
    std::function<void(CWidgetDispatch&)> call;
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "Each member calls its fixed dispatch id with the declared argument types")
{
    // One answer serves the whole table, because a zero long can be coerced to text, to a number
    // or to a Boolean.
    fake.answer = COleVariant(0L);
    const std::vector<Case> cases = {
        {"ProgID get", 1, kGet, {}, {}, [](CWidgetDispatch& d) { d.GetProgID(); }},
        {"Title get", 2, kGet, {}, {}, [](CWidgetDispatch& d) { d.GetTitle(); }},
        {"Title put", 2, kPut, {VT_BSTR}, {"Normal"}, [](CWidgetDispatch& d) { d.SetTitle("Normal"); }},
        {"Description get", 3, kGet, {}, {}, [](CWidgetDispatch& d) { d.GetDescription(); }},
        {"Description put", 3, kPut, {VT_BSTR}, {""}, [](CWidgetDispatch& d) { d.SetDescription(""); }},
        {"PreviewPath put", 5, kPut, {VT_BSTR}, {"w/"}, [](CWidgetDispatch& d) { d.SetPreviewPath("w/"); }},
        {"LastUpdateTime put", 6, kPut, {VT_DATE}, {std::to_string(40000.25)},
         [](CWidgetDispatch& d) { d.SetLastUpdateTime(40000.25); }},
        {"ReadConfigFile", 7, kMethod, {VT_BSTR}, {"C:\\a b\\x.wgf"},
         [](CWidgetDispatch& d) { d.ReadConfigFile("C:\\a b\\x.wgf"); }},
        {"WriteConfigFile", 8, kMethod, {VT_BSTR}, {"y.wgf"}, [](CWidgetDispatch& d) { d.WriteConfigFile("y.wgf"); }},
        {"GetPlinketTypeID", 10, kMethod, {}, {}, [](CWidgetDispatch& d) { d.GetPlinketTypeID(); }},
        {"GetPlinketNameID", 11, kMethod, {}, {}, [](CWidgetDispatch& d) { d.GetPlinketNameID(); }},
        {"GetMenuTextID", 12, kMethod, {}, {}, [](CWidgetDispatch& d) { d.GetMenuTextID(); }},
        {"GetMessageTextID", 13, kMethod, {}, {}, [](CWidgetDispatch& d) { d.GetMessageTextID(); }},
        {"GetHTMLSegmentNumber", 17, kMethod, {}, {}, [](CWidgetDispatch& d) { d.GetHTMLSegmentNumber(); }},
        {"GetHTMLPosition", 18, kMethod, {VT_I2}, {"3"}, [](CWidgetDispatch& d) { d.GetHTMLPosition(3); }},
        {"GetHTMLBody", 19, kMethod, {VT_I2, VT_I2}, {"0", "1"}, [](CWidgetDispatch& d) { d.GetHTMLBody(0, 1); }},
        {"GetResourceInstance", 20, kMethod, {}, {}, [](CWidgetDispatch& d) { d.GetResourceInstance(); }},
        {"GetResourceNumber", 21, kMethod, {}, {}, [](CWidgetDispatch& d) { d.GetResourceNumber(); }},
        {"GetResourceName", 22, kMethod, {VT_I2}, {"-1"}, [](CWidgetDispatch& d) { d.GetResourceName(-1); }},
        {"GetResourceLocalPath", 23, kMethod, {VT_I2}, {"2"}, [](CWidgetDispatch& d) { d.GetResourceLocalPath(2); }},
        {"GetResourceWebPath", 24, kMethod, {VT_I2}, {"4"}, [](CWidgetDispatch& d) { d.GetResourceWebPath(4); }},
        {"WriteConfigFileEx", 28, kMethod, {VT_BSTR, VT_I2}, {"z.wgf", "1"},
         [](CWidgetDispatch& d) { d.WriteConfigFileEx("z.wgf", 1); }},
        {"ConfigModeless", 29, kMethod, {VT_I4}, {"4660"}, [](CWidgetDispatch& d) { d.ConfigModeless(0x1234); }},
        {"EndConfigModeless", 30, kMethod, {}, {}, [](CWidgetDispatch& d) { d.EndConfigModeless(); }},
        {"UpdateCmdUI", 31, kMethod, {}, {}, [](CWidgetDispatch& d) { d.UpdateCmdUI(); }},
        {"PreparePreviewFile", 32, kMethod, {}, {}, [](CWidgetDispatch& d) { d.PreparePreviewFile(); }},
        {"RefreshPreview", 33, kMethod, {VT_I4}, {"1"}, [](CWidgetDispatch& d) { d.RefreshPreview(1); }},
        {"Modified get", 34, kGet, {}, {}, [](CWidgetDispatch& d) { d.GetModified(); }},
        {"Modified put", 34, kPut, {VT_I4}, {"1"}, [](CWidgetDispatch& d) { d.SetModified(1); }},
        {"ShowPreview get", 35, kGet, {}, {}, [](CWidgetDispatch& d) { d.GetShowPreview(); }},
        {"ShowPreview put", 35, kPut, {VT_I4}, {"0"}, [](CWidgetDispatch& d) { d.SetShowPreview(0); }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.member);
        // The count shows that a member makes exactly one call. Without the REQUIRE below, a
        // member that called nothing would be compared with the record of the previous row.
        size_t before = fake.calls.size();
        c.call(d);
        REQUIRE(fake.calls.size() == before + 1);
        const RecordedCall& r = Last();
        CHECK(r.id == c.id);
        CHECK(r.flags == c.flags);
        // Comparing whole vectors checks the number of arguments as well as their types.
        CHECK(r.types == c.types);
        CHECK(r.text == c.values);
        // A property put names its value; nothing else has named arguments.
        CHECK(r.namedCount == (c.flags == kPut ? 1u : 0u));
        // The recorded name is 0 when there are no named arguments, so it is compared for puts
        // only.
        if (c.flags == kPut)
            CHECK(r.named == DISPID_PROPERTYPUT);
    }
    // Checked once after the loop, so it covers every row of the table.
    CHECK(fake.nameLookups == 0);
}

TEST_CASE_FIXTURE(Fixture, "Results are converted to the program's types")
{
    fake.answer = COleVariant("C:\\Kestrova\\tmp\\Preview.htm");
    CHECK(d.PreparePreviewFile() == "C:\\Kestrova\\tmp\\Preview.htm");
    CHECK(d.GetTitle() == "C:\\Kestrova\\tmp\\Preview.htm");

    // Automation Booleans: -1 and any other nonzero value are TRUE.
    fake.answer = COleVariant::Bool(TRUE);
    // TRUE is 1 and the comparison is exact, so an Automation -1 handed through unchanged would
    // fail here.
    CHECK(d.ReadConfigFile("a.wgf") == TRUE);
    fake.answer = COleVariant::Bool(FALSE);
    CHECK(d.WriteConfigFile("a.wgf") == FALSE);
    // An integer 1 rather than a Boolean -1, for a component that answers with the wrong type.
    fake.answer = COleVariant::Short(1);
    CHECK(d.WriteConfigFileEx("a.wgf", 0) == TRUE);

    // Numbers in another integer type are coerced.
    fake.answer = COleVariant::Short(7);
    CHECK(d.GetResourceInstance() == 7);
    fake.answer = COleVariant(3L);
    CHECK(d.GetHTMLSegmentNumber() == 3);
    CHECK(d.GetResourceNumber() == 3);
    // Text holding digits is coerced as well: "12" must come out as the number 12.
    fake.answer = COleVariant("12");
    CHECK(d.GetModified() == 12);

    // A result that cannot be converted is a failure, not a zero.
    fake.answer = COleVariant("not a number");
    bool threw = false;
    // The flag is checked after the block, so a call that returns normally fails the test. The
    // exception is caught by pointer and has to be freed with Delete.
    try {
        d.GetShowPreview();
    } catch (COleException* e) {
        threw = true;
        e->Delete();
    }
    CHECK(threw);
}

TEST_CASE_FIXTURE(Fixture, "A component's failure reaches the caller as an automation exception")
{
    // doctest runs the test body again for each subcase with a new fixture, so the failure set in
    // one does not carry over to the other. The lines after the subcases run in both passes.
    SUBCASE("dispatch exception with the component's text")
    {
        fake.failure = DISP_E_EXCEPTION;
        bool threw = false;
        try {
            d.ConfigModeless(0x10);
        } catch (COleDispatchException* e) {
            threw = true;
            // These three values come from the exception record that Invoke filled in. The error
            // is the record's scode, E_FAIL, and not the DISP_E_EXCEPTION that Invoke returned.
            CHECK(e->m_strDescription == "The menu editor is not available.");
            CHECK(e->m_strSource == "PlinketServer.Kestrova");
            CHECK(e->m_scError == E_FAIL);
            e->Delete();
        }
        CHECK(threw);
        // Methods without a result fail the same way.
        threw = false;
        // UpdateCmdUI takes no arguments and gives nothing back, so the exception is the caller's
        // only sign of the failure.
        try {
            d.UpdateCmdUI();
        } catch (COleDispatchException* e) {
            threw = true;
            e->Delete();
        }
        CHECK(threw);
    }
    SUBCASE("any other failure")
    {
        // None of these codes fills the exception record, so the driver has just the HRESULT to
        // report, and it must arrive unchanged in m_sc.
        static const HRESULT failures[] = {DISP_E_MEMBERNOTFOUND, DISP_E_TYPEMISMATCH, E_UNEXPECTED};
        for (HRESULT hr : failures) {
            CAPTURE(hr);
            fake.failure = hr;
            bool threw = false;
            try {
                // A property put, so the failure path is covered for puts as well as for methods.
                // The same driver is used again on each pass of the loop.
                d.SetTitle("x");
            } catch (COleException* e) {
                threw = true;
                CHECK(e->m_sc == hr);
                e->Delete();
            }
            CHECK(threw);
        }
    }
    // The driver keeps its interface after a failure.
    fake.failure = S_OK;
    fake.answer = COleVariant("Normal");
    CHECK(d.GetTitle() == "Normal");
}

TEST_CASE("The driver releases the interface it holds")
{
    // Declared outside the inner block so that it outlives the driver and its count can be read
    // afterwards.
    CRecordingDispatch fake;
    {
        CWidgetDispatch d;
        CHECK_FALSE(d.IsBound());
        d.AttachDispatch(&fake, TRUE);
        // A second reference, held by the test. The count goes from 1 to 2, which also shows that
        // attaching added none, and the driver's release at the end of the block brings it back to
        // 1.
        fake.AddRef();
        CHECK(fake.refs == 2);
    }
    CHECK(fake.refs == 1);

    // Without an interface every call fails instead of crashing.
    CWidgetDispatch empty;
    bool threw = false;
    // This driver was never attached. The failure has to arrive as a COleException, since another
    // exception type would escape the handler and fail the test.
    try {
        empty.GetTitle();
    } catch (COleException* e) {
        threw = true;
        e->Delete();
    }
    CHECK(threw);
}
