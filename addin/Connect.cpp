/*
 * Builds a toolbar in the host with a button for each creatable component listed in Plinket.ini,
 * and shows or hides the add-in form. The host's connection call arrives at the extensibility
 * part, stores the application object and leads to AddCommandBar, Show or both; disconnection
 * records whether the form was displayed, for a later connection to read. The dual interface and
 * the late-bound member table end in the same Hide, Show and AddCommandBar methods. Many host
 * calls run inside Step, so that one failure doesn't stop the rest.
 */
#include "Connect.h"
#include "clsPlinket.h"
#include "frmAddIn.h"
#include "frmNewWidget.h"
#include "Module1.h"
#include "ClassFactory.h"
#include "WinApp.h"
#include <functional>

IMPLEMENT_DYNCREATE(Connect, CAutomationObject)

const IID IID_IDTExtensibility2 = {0xb65ad801, 0xabaf, 0x11d0, {0xbb, 0x8b, 0x00, 0xa0, 0xc9, 0x0f, 0x27, 0x44}};

namespace {
// The platform's per-user store of application settings.
const char kSettingsRoot[] = "Software\\VB and VBA Program Settings";
const char kSettingsSection[] = "Settings";
const char kDisplayOnConnect[] = "DisplayOnConnect";
const int kIniBufferSize = 255;
const long kControlButton = 1;
const long kStyleIconAndCaption = 3;

// Gives "Software\VB and VBA Program Settings\Verdale Widgets\Settings", used for both reading and
// saving.
CString SettingsKey()
{
    return CString(kSettingsRoot) + "\\" + kAddinTitle + "\\" + kSettingsSection;
}

// A failing step is skipped and the next one runs.
void Step(const std::function<void()>& step)
{
    try {
        step();
    } catch (CException* e) {
        e->Delete();
    }
}

// The section names that a buffer of kIniBufferSize characters holds
// whole. A return of its size - 2 does not tell a cut name from a list that
// just fills it, so the list is read with a larger buffer, whose text is
// exact well past that size, and a name is used when its terminator (and
// the list's) still fit in kIniBufferSize.
std::vector<CString> SectionNames(const CString& ini)
{
    // 4 * 256 = 1024 characters, far beyond the 255 that decide which names count.
    const DWORD size = 4 * (kIniBufferSize + 1);
    std::vector<char> names(size + 1, '\0');
    DWORD got = GetPrivateProfileSectionNamesA(names.data(), size, ini);
    std::vector<CString> sections;
    for (DWORD at = 0; at < got && names[at];) {
        CString name(names.data() + at);
        DWORD end = at + (DWORD)name.GetLength(); // its terminator
        // Names lie end to end, each with its terminator: a 3-character name at 0 ends at 3 and
        // the next starts at 4. A terminator at 253 is accepted, since the list's own then fits at
        // 254, the last place of 255. One at 254 ends the list, and later names are dropped too.
        if (end > (DWORD)kIniBufferSize - 2)
            break;
        sections.push_back(name);
        at = end + 1;
    }
    return sections;
}

// A missing key or file gives an empty string, and text beyond 254 characters is cut.
CString IniValue(const CString& section, const char* key, const CString& ini)
{
    char buf[kIniBufferSize + 1] = {};
    DWORD n = GetPrivateProfileStringA(section, key, "", buf, kIniBufferSize, ini);
    return CString(buf, (int)n);
}
} // namespace

// Falls back to "0" when the key or value is missing, isn't a REG_SZ, or is too long for the
// buffer. The size passed is 63 of 64 bytes, so the last byte stays zero and ends the text even if
// it was stored without a terminator.
CString GetDisplayOnConnect()
{
    CString value("0");
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        char buf[64] = {};
        DWORD type = 0, size = sizeof(buf) - 1;
        if (RegQueryValueExA(key, kDisplayOnConnect, nullptr, &type, (BYTE*)buf, &size) == ERROR_SUCCESS &&
            type == REG_SZ)
            value = CString(buf);
        RegCloseKey(key);
    }
    return value;
}

void SaveDisplayOnConnect(const char* value)
{
    if (!AfxSetRegKey(HKEY_CURRENT_USER, SettingsKey(), value, kDisplayOnConnect))
        AfxThrowOleDispatchException("The setting DisplayOnConnect can't be saved.");
}

#define CONNECT_HANDLER(fn) AUTO_HANDLER_OF(Connect, fn)

// A property has two rows with one id, told apart by the get or put flag.
const AUTO_MEMBER Connect::s_members[] = {
    {"FormDisplayed", 1, autoPropGet, VT_BOOL, {}, CONNECT_HANDLER(DispGetFormDisplayed)},
    {"FormDisplayed", 1, autoPropPut, VT_EMPTY, {VT_BOOL}, CONNECT_HANDLER(DispSetFormDisplayed)},
    {"VBInstance", 2, autoPropGet, VT_DISPATCH, {}, CONNECT_HANDLER(DispGetVBInstance)},
    {"VBInstance", 2, autoPropPut, VT_EMPTY, {VT_DISPATCH}, CONNECT_HANDLER(DispSetVBInstance)},
    {"Hide", 3, autoMethod, VT_EMPTY, {}, CONNECT_HANDLER(DispHide)},
    {"Show", 4, autoMethod, VT_EMPTY, {}, CONNECT_HANDLER(DispShow)},
    {"AddCommandBar", 5, autoMethod, VT_EMPTY, {}, CONNECT_HANDLER(DispAddCommandBar)},
};
const int Connect::s_memberCount = (int)(sizeof(s_members) / sizeof(s_members[0]));

// Both interface parts forward their reference counting to this object, so their outer pointers
// must be set before either is handed out. The lock on the module lasts until the destructor.
Connect::Connect()
{
    EnableAutomation(s_members, s_memberCount, IID__Connect);
    m_xDual.m_pOuter = this;
    m_xDual.m_piid = &IID__Connect;
    m_xExtensibility.m_pOuter = this;
    AfxOleLockApp();
}

Connect::~Connect()
{
    ReleaseHandlers();
    delete mfrmAddIn;
    delete m_pStagingForm;
    DestroyNewWidgetDialog();
    ReleaseWidgetBar();
    // Clears the shared host pointer only while it is still the one this object set, so another
    // connection's application stays in place.
    if (GetHostApplication() == VBInstance.m_lpDispatch)
        SetHostApplication(nullptr);
    AfxOleUnlockApp();
}

void* Connect::GetInterfaceHook(REFIID iid)
{
    // IDispatch is answered with the dual part, not with the extensibility part, whose own
    // dispatch methods expose no members.
    if (IsEqualIID(iid, IID__Connect) || IsEqualIID(iid, IID_IDispatch))
        return static_cast<_Connect*>(&m_xDual);
    if (IsEqualIID(iid, IID_IDTExtensibility2))
        return static_cast<IDTExtensibility2*>(&m_xExtensibility);
    return nullptr;
}

void Connect::ReleaseHandlers()
{
    std::vector<clsPlinket*> handlers;
    // The member list is emptied before any handler is touched, so a call that comes back in
    // during the release finds no half-released entries. Button and bars are detached first
    // because a handler may outlive this reference.
    handlers.swap(ButtonHandlers);
    for (clsPlinket* h : handlers) {
        h->SetButton(nullptr);
        h->SetBars(nullptr);
        h->ExternalRelease();
    }
}

// --------------------------------------------------------------- connection

void Connect::AddinInstance_OnConnection(IDispatch* Application, long ConnectMode, IDispatch*, SAFEARRAY**)
{
    try {
        VBInstance = CLateObject::Of(Application);
        SetHostApplication(Application);
        // A connection made from outside the host's own start-up only shows the form. The other
        // modes build the toolbar, and one made after start-up also shows the form if it was
        // displayed at the last disconnection.
        if (ConnectMode == ext_cm_External)
            Show();
        else
            AddCommandBar();
        if (ConnectMode == ext_cm_AfterStartup && GetDisplayOnConnect() == "1")
            Show();
    } catch (CException* e) {
        ReportFailure(e);
    }
}

void Connect::AddinInstance_OnDisconnection(long, SAFEARRAY**)
{
    // The form's state is turned off even when the setting can't be saved.
    if (FormDisplayed) {
        Step([&] { SaveDisplayOnConnect("1"); });
        FormDisplayed = FALSE;
    } else {
        Step([&] { SaveDisplayOnConnect("0"); });
    }
    // Only the form goes here, and the null pointer makes a later Show create a new one. The
    // toolbar handlers and the staging form stay until the destructor.
    Step([&] {
        delete mfrmAddIn;
        mfrmAddIn = nullptr;
    });
}

void Connect::Show()
{
    // Each step tests mfrmAddIn again, because a creation that failed in the first one leaves it
    // null.
    Step([&] {
        if (!mfrmAddIn)
            mfrmAddIn = new frmAddIn;
    });
    Step([&] {
        if (mfrmAddIn) {
            mfrmAddIn->VBInstance = CLateObject::Of(VBInstance.m_lpDispatch);
            mfrmAddIn->m_pConnect = this;
        }
    });
    FormDisplayed = TRUE;
    Step([&] {
        if (mfrmAddIn && mfrmAddIn->Load())
            mfrmAddIn->ShowWindow(SW_SHOW);
    });
}

void Connect::Hide()
{
    FormDisplayed = FALSE;
    // The window is hidden, not destroyed, so the next Show reuses the same form. The handle test
    // covers a form whose window was never made.
    Step([&] {
        if (mfrmAddIn && mfrmAddIn->GetSafeHwnd())
            mfrmAddIn->ShowWindow(SW_HIDE);
    });
}

// --------------------------------------------------------------- toolbar

void Connect::AddCommandBar()
{
    // The staging instance makes no form window (a hidden top-level window
    // could take the activation from the host); it stages the faces through
    // a message-only window.
    if (!m_pStagingForm)
        m_pStagingForm = new frmAddIn;

    // Finding or making the bar runs outside Step: without a bar there is nothing to fill, so a
    // failure here goes to the caller.
    CLateObject bars = VBInstance.Object("CommandBars");
    CLateObject bar;
    long count = bars.Long("Count");
    // Host collections count from 1. The loop ends at the first bar with the widget bar's name.
    for (long i = 1; i <= count && !bar.IsBound(); ++i) {
        CLateObject candidate(bars.GetItem("Item", COleVariant(i)));
        if (candidate.Text("Name") == kWidgetBarName)
            bar = std::move(candidate);
    }
    if (bar.IsBound()) {
        // The bar is reused but its old buttons go. Deleting from the last to the first keeps the
        // remaining indexes valid: with three controls the order is 3, 2, 1.
        CLateObject controls = bar.Object("Controls");
        for (long j = controls.Long("Count"); j >= 1; --j)
            CLateObject(controls.GetItem("Item", COleVariant(j))).Call("Delete");
    } else {
        // The last argument is Temporary: with FALSE the host keeps the bar after it closes, which
        // is why a later session can find it by name above.
        bar = CLateObject(bars.Call("Add", {COleVariant(kWidgetBarName), AfxMissingArgument(), AfxMissingArgument(),
                                            COleVariant::Bool(FALSE)}));
        bar.Put("RowIndex", COleVariant(1L));
    }
    SetWidgetBar(bar.m_lpDispatch);

    CString ini = AfxGetApp()->GetModuleFolder() + "\\Plinket.ini";
    std::vector<CString> sections = SectionNames(ini);

    // The lists and handlers describe the previous set of buttons, so they are cleared before new
    // ones are added.
    sProgIDs.clear();
    sWidgetPaths.clear();
    ReleaseHandlers();
    CLateObject controls;
    Step([&] { controls = bar.Object("Controls"); });
    long made = 0;
    for (const CString& progID : sections) {
        BOOL creatable = FALSE;
        // The component is created only as a test and released when the step ends. If creation
        // throws, creatable stays FALSE and the section gets no button.
        Step([&] {
            CLateObject probe = CLateObject::Create(progID);
            creatable = TRUE;
        });
        if (!creatable)
            continue;
        // The index counts buttons made, not sections read. With sections A, B and C where B can't
        // be created, C gets index 1, tag "1" and the toolbar's second control.
        size_t i = (size_t)made;
        sProgIDs.resize(i + 1);
        sWidgetPaths.resize(i + 1);
        sProgIDs[i] = progID;
        CLateObject button;
        Step([&] { button = CLateObject(controls.Call("Add", {COleVariant(kControlButton)})); });
        Step([&] { button.Put("Style", COleVariant(kStyleIconAndCaption)); });
        Step([&] { button.Put("Caption", COleVariant(IniValue(progID, "name", ini))); });
        Step([&] { button.Put("TooltipText", COleVariant(IniValue(progID, "des", ini))); });
        CString server;
        Step([&] {
            // The default value of the class's server key is the path of its library. The folder
            // is kept with its trailing backslash; server stays empty if the value isn't a string.
            COleVariant value = GetRegValueHKCR("CLSID\\" + ProgIDToCLSIDString(progID) + "\\InProcServer32", "");
            if (value.vt == VT_BSTR)
                server = value.AsString();
            CString folder, file;
            SplitPath(server, folder, file);
            sWidgetPaths[i] = folder;
        });
        // PasteFace takes its picture from the clipboard, so both calls share a step: if the copy
        // throws, nothing unrelated is pasted.
        Step([&] {
            m_pStagingForm->CopyIcon(server);
            button.Call("PasteFace");
        });
        Step([&] {
            CString tag;
            tag.Format("%ld", made);
            button.Put("Tag", COleVariant(tag));
        });
        ++made;
    }

    bar.Put("Visible", COleVariant::Bool(TRUE));
    // Handlers are attached in a second pass, once all the buttons exist.
    if (made > 0) {
        CLateObject allBars = VBInstance.Object("CommandBars");
        CLateObject barControls = bar.Object("Controls");
        for (long m = 0; m < made; ++m) {
            clsPlinket* handler = new clsPlinket;
            // The list owns the handler before any host call is made on its behalf, so
            // ReleaseHandlers still frees it if one throws.
            ButtonHandlers.push_back(handler);
            handler->SetBars(allBars.m_lpDispatch);
            // Handlers count from 0 and controls from 1: handler 0 takes item 1.
            CLateObject control(barControls.GetItem("Item", COleVariant(m + 1)));
            handler->SetButton(control.m_lpDispatch);
        }
    }
}

// --------------------------------------------------------------- dispatch

void Connect::DispGetFormDisplayed(CAutoCall& c) { c.ReturnBool(FormDisplayed); }
void Connect::DispSetFormDisplayed(CAutoCall& c) { FormDisplayed = c.GetBool(0); }
void Connect::DispGetVBInstance(CAutoCall& c)
{
    COleVariant v;
    v.vt = VT_DISPATCH;
    v.pdispVal = VBInstance.m_lpDispatch;
    // The variant releases what it holds when it is destroyed, so the pointer needs a reference of
    // its own here.
    if (v.pdispVal)
        v.pdispVal->AddRef();
    c.ReturnVariant(v);
}
void Connect::DispSetVBInstance(CAutoCall& c) { VBInstance = CLateObject::Of(c.GetArg(0).pdispVal); }

STDMETHODIMP Connect::XConnect::get_FormDisplayed(VARIANT_BOOL* value)
{
    if (!value)
        return E_POINTER;
    *value = Outer()->FormDisplayed ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
STDMETHODIMP Connect::XConnect::put_FormDisplayed(VARIANT_BOOL value)
{
    // Any value other than VARIANT_FALSE counts as true, not just VARIANT_TRUE (-1).
    Outer()->FormDisplayed = value != VARIANT_FALSE;
    return S_OK;
}
STDMETHODIMP Connect::XConnect::get_VBInstance(IDispatch** value)
{
    if (!value)
        return E_POINTER;
    *value = Outer()->VBInstance.m_lpDispatch;
    // The caller receives its own reference. Before a connection the result is null, still with
    // S_OK.
    if (*value)
        (*value)->AddRef();
    return S_OK;
}
STDMETHODIMP Connect::XConnect::putref_VBInstance(IDispatch* value)
{
    Outer()->VBInstance = CLateObject::Of(value);
    return S_OK;
}
STDMETHODIMP Connect::XConnect::Hide()
{
    Outer()->Hide();
    return S_OK;
}
STDMETHODIMP Connect::XConnect::Show()
{
    Outer()->Show();
    return S_OK;
}
// Show and Hide trap exceptions in their steps, but AddCommandBar can throw, and no C++ exception
// may cross the COM boundary.
STDMETHODIMP Connect::XConnect::AddCommandBar()
{
    try {
        Outer()->AddCommandBar();
        return S_OK;
    } catch (CException* e) {
        return AddinCallResult(e);
    }
}

// The host calls the add-in interface through its vtable; as a dispatch
// interface it has no members of its own here.
STDMETHODIMP Connect::XExtensibility::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}
STDMETHODIMP Connect::XExtensibility::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return DISP_E_BADINDEX;
}
STDMETHODIMP Connect::XExtensibility::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return DISP_E_UNKNOWNNAME;
}
STDMETHODIMP Connect::XExtensibility::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return DISP_E_MEMBERNOTFOUND;
}
STDMETHODIMP Connect::XExtensibility::OnConnection(IDispatch* Application, ext_ConnectMode ConnectMode,
                                                   IDispatch* AddInInst, SAFEARRAY** custom)
{
    // Failures are trapped and shown to the user inside this call, so the host gets S_OK in either
    // case.
    m_pOuter->AddinInstance_OnConnection(Application, (long)ConnectMode, AddInInst, custom);
    return S_OK;
}
STDMETHODIMP Connect::XExtensibility::OnDisconnection(ext_DisconnectMode RemoveMode, SAFEARRAY** custom)
{
    m_pOuter->AddinInstance_OnDisconnection((long)RemoveMode, custom);
    return S_OK;
}
