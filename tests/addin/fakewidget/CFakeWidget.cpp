// A second widget component for the add-in's tests, registered under two
// ProgIDs of its own. It reads and writes real widget files; its HTML comes
// from the file's parameters "Segments", "Position" and "Body" (where "%P"
// stands for the preview path), and its Config asks in a message box whose
// OK means the user's OK.
#include "AutomationObject.h"
#include "ClassFactory.h"
#include "CWidgetConfigFile.h"
#include "WinApp.h"
#include <olectl.h>
#include <memory>

namespace {

// Used when the widget file has no "Body" parameter. Body() puts the preview path in place of %P,
// so the path "_wgfres/" gives codebase="_wgfres/".
const char kDefaultBody[] = "<applet code=\"fake.class\" codebase=\"%P\" width=\"10\" height=\"10\"></applet>";

// Each object keeps one widget file in memory, m_file. ReadConfigFile replaces it, the property
// puts and Config change it, and the two write methods save it. Position and body are worked out
// from its parameters at each call, so a changed parameter shows in the HTML without a save.
class CFakeWidget : public CAutomationObject {
public:
    // The lock taken here is given back in the destructor, so the DLL stays loaded as long as an
    // object lives.
    explicit CFakeWidget(const char* progID) : m_progID(progID)
    {
        EnableAutomation(s_members, s_count);
        AfxOleLockApp();
    }
    ~CFakeWidget() override { AfxOleUnlockApp(); }

    void GetProgID(CAutoCall& c) { c.ReturnString(m_file->GetProgID()); }
    void SetProgID(CAutoCall& c) { m_file->SetProgID(c.GetString(0)); }
    void GetTitle(CAutoCall& c) { c.ReturnString(m_file->GetTitle()); }
    void SetTitle(CAutoCall& c) { m_file->SetTitle(c.GetString(0)); }
    void GetDescription(CAutoCall& c) { c.ReturnString(m_file->GetDescription()); }
    void SetDescription(CAutoCall& c) { m_file->SetDescription(c.GetString(0)); }
    void GetPreviewPath(CAutoCall& c) { c.ReturnString(m_file->GetPreviewPath()); }
    void SetPreviewPath(CAutoCall& c) { m_file->SetPreviewPath(c.GetString(0)); }
    void GetLastUpdateTime(CAutoCall& c) { c.ReturnDate(m_file->GetLastUpdateTime()); }
    void SetLastUpdateTime(CAutoCall& c) { m_file->SetLastUpdateTime(c.GetDate(0)); }
    void ReadConfigFile(CAutoCall& c)
    {
        // The path is read into a scratch object first, so a file that can't be read leaves m_file
        // as it was. The second read goes into a new object, which keeps parameters of an earlier
        // file from lingering.
        CWidgetConfigFile probe;
        if (!probe.Read(c.GetString(0))) {
            c.ReturnBool(FALSE);
            return;
        }
        m_file.reset(new CWidgetConfigFile);
        c.ReturnBool(m_file->Read(c.GetString(0)));
    }
    void Write(const CString& path, CAutoCall& c)
    {
        // The object's own ProgID replaces whatever the file had, so a file of another component
        // becomes this one's when saved. Old segments go first, or each save would add one more.
        // One segment is written whatever "Segments" says.
        m_file->SetProgID(m_progID);
        m_file->RemoveAllSegments();
        m_file->AddSegment(Position(), Body());
        c.ReturnBool(m_file->Write(path));
    }
    void WriteConfigFile(CAutoCall& c) { Write(c.GetString(0), c); }
    // The second argument that the member table declares, a VT_I2, is ignored.
    void WriteConfigFileEx(CAutoCall& c) { Write(c.GetString(0), c); }
    void Config(CAutoCall& c)
    {
        // The call returns after the box is closed. OK marks the file in memory only, and the mark
        // reaches the disk with the next write; Cancel leaves m_file unchanged and returns FALSE.
        int answer = ::MessageBoxA(::GetActiveWindow(), "Edit the test widget?", "Fake widget editor", MB_OKCANCEL);
        if (answer == IDOK)
            m_file->SetParameter("Edited", "1");
        c.ReturnBool(answer == IDOK);
    }
    void GetHTMLSegmentNumber(CAutoCall& c) { c.ReturnShort((short)AfxAtoi(m_file->GetParameter("Segments", "1"))); }
    // The index arguments of this member and of GetHTMLBody are not looked at: each segment gets
    // the same position and body.
    void GetHTMLPosition(CAutoCall& c) { c.ReturnString(Position()); }
    void GetHTMLBody(CAutoCall& c) { c.ReturnString(Body()); }

private:
    CString Position() const { return m_file->GetParameter("Position", "cursor"); }
    CString Body()
    {
        // The replacement is made in a local copy, so the stored parameter keeps its %P and
        // follows a later change of the preview path.
        CString body = m_file->GetParameter("Body", kDefaultBody);
        body.Replace("%P", m_file->GetPreviewPath());
        return body;
    }

    static const AUTO_MEMBER s_members[];
    static const int s_count;
    CString m_progID;
    // Starts as an empty widget file and not as null, so the members can be called before
    // ReadConfigFile.
    std::unique_ptr<CWidgetConfigFile> m_file{new CWidgetConfigFile};
};

#define FAKE(fn) AUTO_HANDLER_OF(CFakeWidget, fn)
// A row holds the name, dispatch id, kind, result type, argument types and handler. A property has
// two rows with the same id, one to get and one to put. The argument types must fit what the
// handler fetches, such as GetString(0) for a first VT_BSTR.
const AUTO_MEMBER CFakeWidget::s_members[] = {
    {"ProgID", 1, autoPropGet, VT_BSTR, {}, FAKE(GetProgID)},
    {"ProgID", 1, autoPropPut, VT_EMPTY, {VT_BSTR}, FAKE(SetProgID)},
    {"Title", 2, autoPropGet, VT_BSTR, {}, FAKE(GetTitle)},
    {"Title", 2, autoPropPut, VT_EMPTY, {VT_BSTR}, FAKE(SetTitle)},
    {"Description", 3, autoPropGet, VT_BSTR, {}, FAKE(GetDescription)},
    {"Description", 3, autoPropPut, VT_EMPTY, {VT_BSTR}, FAKE(SetDescription)},
    {"PreviewPath", 5, autoPropGet, VT_BSTR, {}, FAKE(GetPreviewPath)},
    {"PreviewPath", 5, autoPropPut, VT_EMPTY, {VT_BSTR}, FAKE(SetPreviewPath)},
    {"LastUpdateTime", 6, autoPropGet, VT_DATE, {}, FAKE(GetLastUpdateTime)},
    {"LastUpdateTime", 6, autoPropPut, VT_EMPTY, {VT_DATE}, FAKE(SetLastUpdateTime)},
    {"ReadConfigFile", 7, autoMethod, VT_BOOL, {VT_BSTR}, FAKE(ReadConfigFile)},
    {"WriteConfigFile", 8, autoMethod, VT_BOOL, {VT_BSTR}, FAKE(WriteConfigFile)},
    {"Config", 9, autoMethod, VT_BOOL, {}, FAKE(Config)},
    {"GetHTMLSegmentNumber", 17, autoMethod, VT_I2, {}, FAKE(GetHTMLSegmentNumber)},
    {"GetHTMLPosition", 18, autoMethod, VT_BSTR, {VT_I2}, FAKE(GetHTMLPosition)},
    {"GetHTMLBody", 19, autoMethod, VT_BSTR, {VT_I2, VT_I2}, FAKE(GetHTMLBody)},
    {"WriteConfigFileEx", 28, autoMethod, VT_BOOL, {VT_BSTR, VT_I2}, FAKE(WriteConfigFileEx)},
};
// Counted from the table, so a new row needs no change here; it has to stand after the table,
// whose size is known only there.
const int CFakeWidget::s_count = (int)(sizeof(CFakeWidget::s_members) / sizeof(CFakeWidget::s_members[0]));

// {6D0B1F20-3C59-4E61-9A4B-0A1B2C3D4E51}, {6D0B1F20-3C59-4E61-9A4B-0A1B2C3D4E52}
const CLSID CLSID_FakeWidget = {0x6d0b1f20, 0x3c59, 0x4e61, {0x9a, 0x4b, 0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x51}};
const CLSID CLSID_FakeOther = {0x6d0b1f20, 0x3c59, 0x4e61, {0x9a, 0x4b, 0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x52}};

// The ProgID given here must match the one in the factory below, because Write stamps it into the
// files.
CAutomationObject* MakeWidget() { return new CFakeWidget("VerdaleTest.Widget"); }
CAutomationObject* MakeOther() { return new CFakeWidget("VerdaleTest.Other"); }

COleObjectFactory s_widget(CLSID_FakeWidget, MakeWidget, FALSE, "VerdaleTest.Widget");
COleObjectFactory s_other(CLSID_FakeOther, MakeOther, FALSE, "VerdaleTest.Other");

class CFakeApp : public CWinApp {
public:
    BOOL InitInstance() override { return COleObjectFactory::RegisterAll(); }
} theApp;

} // namespace

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    return COleObjectFactory::GetClassObject(rclsid, riid, ppv);
}
STDAPI DllCanUnloadNow() { return AfxDllCanUnloadNow(); }
// Any failure to update the registry is reported as SELFREG_E_CLASS, for registering (TRUE) and
// unregistering (FALSE) alike.
STDAPI DllRegisterServer() { return COleObjectFactory::UpdateRegistryAll(TRUE) ? S_OK : SELFREG_E_CLASS; }
STDAPI DllUnregisterServer() { return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS; }
