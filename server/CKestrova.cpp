/*
 * Gives an automation host its access to one menu document: reading and writing its file, listing
 * its resources, producing its HTML and running its editor. A call finds its entry in the member
 * table, passes InvokeMember, which first stores pending page edits, and reaches a small Disp
 * adapter that unpacks the arguments and packs the result. Two objects carry the state: m_document
 * holds the menus, m_configFile the file's properties, parameters, resources and segments. Reading
 * fills the document from the file object, and writing rebuilds the file object from the document.
 * Resource queries build the resource list on demand.
 */
#include "CKestrova.h"
#include "AppGlobals.h"
#include "ClassFactory.h"
#include "CDlgConfig.h"
#include "DataExchange.h"
#include "PathHelpers.h"
#include "ServerIds.h"
#include "ServerResource.h"

IMPLEMENT_DYNCREATE(CKestrova, CAutomationObject)

#define KES_HANDLER(fn) AUTO_HANDLER_OF(CKestrova, fn)

const AUTO_MEMBER CKestrova::s_members[] = {
    {"ProgID", dispidProgID, autoPropGet, VT_BSTR, {}, KES_HANDLER(DispGetProgID)},
    {"ProgID", dispidProgID, autoPropPut, VT_EMPTY, {VT_BSTR}, KES_HANDLER(DispSetProgID)},
    {"Title", dispidTitle, autoPropGet, VT_BSTR, {}, KES_HANDLER(DispGetTitle)},
    {"Title", dispidTitle, autoPropPut, VT_EMPTY, {VT_BSTR}, KES_HANDLER(DispSetTitle)},
    {"Description", dispidDescription, autoPropGet, VT_BSTR, {}, KES_HANDLER(DispGetDescription)},
    {"Description", dispidDescription, autoPropPut, VT_EMPTY, {VT_BSTR}, KES_HANDLER(DispSetDescription)},
    {"BitmapFileName", dispidBitmapFileName, autoPropGet, VT_BSTR, {}, KES_HANDLER(DispGetBitmapFileName)},
    {"BitmapFileName", dispidBitmapFileName, autoPropPut, VT_EMPTY, {VT_BSTR}, KES_HANDLER(DispSetBitmapFileName)},
    {"PreviewPath", dispidPreviewPath, autoPropGet, VT_BSTR, {}, KES_HANDLER(DispGetPreviewPath)},
    {"PreviewPath", dispidPreviewPath, autoPropPut, VT_EMPTY, {VT_BSTR}, KES_HANDLER(DispSetPreviewPath)},
    {"LastUpdateTime", dispidLastUpdateTime, autoPropGet, VT_DATE, {}, KES_HANDLER(DispGetLastUpdateTime)},
    {"LastUpdateTime", dispidLastUpdateTime, autoPropPut, VT_EMPTY, {VT_DATE}, KES_HANDLER(DispSetLastUpdateTime)},
    {"ReadConfigFile", dispidReadConfigFile, autoMethod, VT_BOOL, {VT_BSTR}, KES_HANDLER(DispReadConfigFile)},
    {"WriteConfigFile", dispidWriteConfigFile, autoMethod, VT_BOOL, {VT_BSTR}, KES_HANDLER(DispWriteConfigFile)},
    {"Config", dispidConfig, autoMethod, VT_BOOL, {}, KES_HANDLER(DispConfig)},
    {"GetPlinketTypeID", dispidGetPlinketTypeID, autoMethod, VT_I4, {}, KES_HANDLER(DispGetPlinketTypeID)},
    {"GetPlinketNameID", dispidGetPlinketNameID, autoMethod, VT_I4, {}, KES_HANDLER(DispGetPlinketNameID)},
    {"GetMenuTextID", dispidGetMenuTextID, autoMethod, VT_I4, {}, KES_HANDLER(DispGetMenuTextID)},
    {"GetMessageTextID", dispidGetMessageTextID, autoMethod, VT_I4, {}, KES_HANDLER(DispGetMessageTextID)},
    {"GetTipsTextID", dispidGetTipsTextID, autoMethod, VT_I4, {}, KES_HANDLER(DispGetTipsTextID)},
    {"GetIconID", dispidGetIconID, autoMethod, VT_I4, {VT_I2}, KES_HANDLER(DispGetIconID)},
    {"GetHTMLSegmentNumber", dispidGetHTMLSegmentNumber, autoMethod, VT_I2, {}, KES_HANDLER(DispGetHTMLSegmentNumber)},
    {"GetHTMLPosition", dispidGetHTMLPosition, autoMethod, VT_BSTR, {VT_I2}, KES_HANDLER(DispGetHTMLPosition)},
    {"GetHTMLBody", dispidGetHTMLBody, autoMethod, VT_BSTR, {VT_I2, VT_I2}, KES_HANDLER(DispGetHTMLBody)},
    {"GetResourceInstance", dispidGetResourceInstance, autoMethod, VT_I4, {}, KES_HANDLER(DispGetResourceInstance)},
    {"GetResourceNumber", dispidGetResourceNumber, autoMethod, VT_I2, {}, KES_HANDLER(DispGetResourceNumber)},
    {"GetResourceName", dispidGetResourceName, autoMethod, VT_BSTR, {VT_I2}, KES_HANDLER(DispGetResourceName)},
    {"GetResourceLocalPath", dispidGetResourceLocalPath, autoMethod, VT_BSTR, {VT_I2},
     KES_HANDLER(DispGetResourceLocalPath)},
    {"GetResourceWebPath", dispidGetResourceWebPath, autoMethod, VT_BSTR, {VT_I2},
     KES_HANDLER(DispGetResourceWebPath)},
    {"GetResourceLocalPathByName", dispidGetResourceLocalPathByName, autoMethod, VT_BSTR, {VT_BSTR},
     KES_HANDLER(DispGetResourceLocalPathByName)},
    {"GetResourceWebPathByName", dispidGetResourceWebPathByName, autoMethod, VT_BSTR, {VT_BSTR},
     KES_HANDLER(DispGetResourceWebPathByName)},
    {"SetResourceLocalPath", dispidSetResourceLocalPath, autoMethod, VT_BOOL, {VT_BSTR},
     KES_HANDLER(DispSetResourceLocalPath)},
    {"WriteConfigFileEx", dispidWriteConfigFileEx, autoMethod, VT_BOOL, {VT_BSTR, VT_I2},
     KES_HANDLER(DispWriteConfigFileEx)},
    {"ConfigModeless", dispidConfigModeless, autoMethod, VT_I4, {VT_I4}, KES_HANDLER(DispConfigModeless)},
    {"EndConfigModeless", dispidEndConfigModeless, autoMethod, VT_I4, {}, KES_HANDLER(DispEndConfigModeless)},
    {"UpdateCmdUI", dispidUpdateCmdUI, autoMethod, VT_EMPTY, {}, KES_HANDLER(DispUpdateCmdUI)},
    {"PreparePreviewFile", dispidPreparePreviewFile, autoMethod, VT_BSTR, {}, KES_HANDLER(DispPreparePreviewFile)},
    {"RefreshPreview", dispidRefreshPreview, autoMethod, VT_EMPTY, {VT_I4}, KES_HANDLER(DispRefreshPreview)},
    {"Modified", dispidModified, autoPropGet, VT_I4, {}, KES_HANDLER(DispGetModified)},
    {"Modified", dispidModified, autoPropPut, VT_EMPTY, {VT_I4}, KES_HANDLER(DispSetModified)},
    {"ShowPreview", dispidShowPreview, autoPropGet, VT_I4, {}, KES_HANDLER(DispGetShowPreview)},
    {"ShowPreview", dispidShowPreview, autoPropPut, VT_EMPTY, {VT_I4}, KES_HANDLER(DispSetShowPreview)},
};

// Taken from the table itself, so a new entry needs no count to be adjusted.
const int CKestrova::s_memberCount = (int)(sizeof(s_members) / sizeof(s_members[0]));

CKestrova::CKestrova()
    : m_pCurrentMenu(nullptr), m_pCurrentItem(nullptr), m_bResourcesCollected(0), m_bItemPages(1),
      m_pEditor(nullptr), m_nShowPreview(0)
{
    // Hands over the table through which the host's calls are matched to handlers; the table is
    // static and shared by all objects of the class.
    EnableAutomation(s_members, s_memberCount, DIID_IKestrova);
    // Keeps the library loaded while the object lives.
    AfxOleLockApp();
}

CKestrova::~CKestrova()
{
    // The session has to end while the library is still locked in memory, so the unlock comes
    // last.
    EndSessionOnDestroy();
    AfxOleUnlockApp();
}

// Errors raised to the host name this component by its ProgID.
CString CKestrova::GetExceptionSource() const
{
    return CString(KES_PROGID);
}

// The gate between the host's call and the handler. Apart from the two members listed, a call
// first stores what the user has typed in the editor's front page, so the handler works on current
// data. A new member gets this by default and needs a case here only if it must not cause a save.
void CKestrova::InvokeMember(const AUTO_MEMBER& member, CAutoCall& call)
{
    switch (member.dispid) {
    case dispidConfig:      // a session of its own, with its own page saves
    case dispidUpdateCmdUI: // polled whenever the host falls idle; reads only the tree
        CAutomationObject::InvokeMember(member, call);
        return;
    default:
        break;
    }
    // Lives to the end of the method, so it covers both the commit and the member's own work.
    CQuietDataExchange quiet;
    // Without this, a WriteConfigFile call during a modeless session would miss the text still
    // standing in the open page.
    CommitEdits();
    CAutomationObject::InvokeMember(member, call);
}

void CKestrova::CommitEdits()
{
    // Both the editor object and its window are needed; with either one missing there is no page
    // to store.
    if (m_pEditor && m_pEditor->GetSafeHwnd()) m_pEditor->CommitFrontPage();
}

// ---------------------------------------------------------------- file members

BOOL CKestrova::ReadConfigFile(const char* path)
{
    // The file's own ProgID decides, not what earlier files left in the
    // object's description.
    CString progID;
    // A failed read is the one case that returns FALSE, and it leaves the document and the current
    // selection untouched.
    if (!m_configFile.Read(path, &progID))
        return FALSE;
    // A file of another component (or of none) is read but not loaded: the
    // hosts tell files apart by the ProgID property afterwards.
    if (progID != KES_PROGID)
        return TRUE;
    m_document.RemoveAllMenus(); // also restores the applet defaults
    // Both pointers referred to menus that have just been removed, so they must not outlive them.
    m_pCurrentMenu = nullptr;
    m_pCurrentItem = nullptr;
    m_bItemPages = 1;
    // The document receives the file's folder, closed with a backslash, along with the parameters
    // just read.
    m_document.ReadParameters(&m_configFile, GetFolderPart(CString(path)) + "\\");
    return TRUE;
}

// Rebuilds the file object from the document and then writes it. The steps build on each other:
// old content goes, support files are copied, parameters and resources are filled in, and the HTML
// is made last from the result.
BOOL CKestrova::WriteConfigFileEx(const char* path, short copyMode)
{
    // The file object lives as long as this one, so what an earlier read or write left in it would
    // otherwise be written again.
    m_configFile.RemoveAllParameters();
    m_configFile.RemoveAllResources();
    m_configFile.RemoveAllSegments();
    // The object may still carry the ProgID of another component's file, or one set by the host;
    // what is written here is marked as this component's own.
    m_configFile.SetProgID(KES_PROGID);
    m_document.CopySupportFiles(GetFolderPart(CString(path)) + "\\", copyMode);
    m_document.WriteParameters(&m_configFile);
    m_document.BuildResourceList(&m_configFile);
    // Made after the parameters and resources, because GetAppletHTML is given the file object they
    // were put into.
    m_configFile.AddSegment(GetHTMLPosition(), m_document.GetAppletHTML(&m_configFile, 0));
    // The list was just built, so the resource members need not build it again. This holds even if
    // the write below fails.
    m_bResourcesCollected = 1;
    return m_configFile.Write(path);
}

// Works on the file object as it stands; unlike the resource members, it does not collect the
// resources first.
CString CKestrova::GetHTMLBody(short mode)
{
    return m_document.GetAppletHTML(&m_configFile, mode);
}

// ------------------------------------------------------------ resource members

void CKestrova::CollectResources()
{
    // The flag makes repeated queries cheap and stops BuildResourceList from running again on a
    // list already filled. WriteConfigFileEx sets it too, after building the list from empty.
    if (!m_bResourcesCollected) {
        m_document.BuildResourceList(&m_configFile);
        m_bResourcesCollected = 1;
    }
}

short CKestrova::GetResourceNumber()
{
    // Collected here and in the members below, so the host may call them in any order without
    // having to ask for the number first.
    CollectResources();
    return m_configFile.GetResourceNumber();
}

CString CKestrova::GetResourceName(short index)
{
    CollectResources();
    return m_configFile.GetResourceName(index);
}

CString CKestrova::GetResourceLocalPath(short index)
{
    CollectResources();
    return m_configFile.GetResourceLocalPath(index);
}

CString CKestrova::GetResourceWebPath(short index)
{
    CollectResources();
    return m_configFile.GetResourceWebPath(index);
}

CString CKestrova::GetResourceLocalPathByName(const char* name)
{
    CollectResources();
    return m_configFile.GetResourceLocalPathByName(name);
}

CString CKestrova::GetResourceWebPathByName(const char* name)
{
    CollectResources();
    return m_configFile.GetResourceWebPathByName(name);
}

BOOL CKestrova::SetResourceLocalPath(const char* folder)
{
    // The list must exist before the folder is applied to it; a list built later would not have
    // gone through this call.
    CollectResources();
    m_configFile.SetResourceLocalPath(folder);
    // There is no failure to report, so the host gets TRUE whatever the folder is.
    return TRUE;
}

// ------------------------------------------------------------ dispatch adapters

void CKestrova::DispGetProgID(CAutoCall& c) { c.ReturnString(m_configFile.GetProgID()); }
// Arguments are counted from 0, and the type asked for must match the one given in the member
// table.
void CKestrova::DispSetProgID(CAutoCall& c) { m_configFile.SetProgID(c.GetString(0)); }
void CKestrova::DispGetTitle(CAutoCall& c) { c.ReturnString(m_configFile.GetTitle()); }
void CKestrova::DispSetTitle(CAutoCall& c) { m_configFile.SetTitle(c.GetString(0)); }
void CKestrova::DispGetDescription(CAutoCall& c) { c.ReturnString(m_configFile.GetDescription()); }
void CKestrova::DispSetDescription(CAutoCall& c) { m_configFile.SetDescription(c.GetString(0)); }
void CKestrova::DispGetBitmapFileName(CAutoCall& c) { c.ReturnString(m_configFile.GetBitmapFileName()); }
void CKestrova::DispSetBitmapFileName(CAutoCall& c) { m_configFile.SetBitmapFileName(c.GetString(0)); }
void CKestrova::DispGetPreviewPath(CAutoCall& c) { c.ReturnString(m_configFile.GetPreviewPath()); }
void CKestrova::DispSetPreviewPath(CAutoCall& c) { m_configFile.SetPreviewPath(c.GetString(0)); }
void CKestrova::DispGetLastUpdateTime(CAutoCall& c) { c.ReturnDate(m_configFile.GetLastUpdateTime()); }
void CKestrova::DispSetLastUpdateTime(CAutoCall& c) { m_configFile.SetLastUpdateTime(c.GetDate(0)); }

void CKestrova::DispReadConfigFile(CAutoCall& c) { c.ReturnBool(ReadConfigFile(c.GetString(0))); }
void CKestrova::DispWriteConfigFile(CAutoCall& c) { c.ReturnBool(WriteConfigFile(c.GetString(0))); }
// The second argument, declared VT_I2 in the table, is the copy mode that decides how
// CopySupportFiles treats the support files.
void CKestrova::DispWriteConfigFileEx(CAutoCall& c)
{
    c.ReturnBool(WriteConfigFileEx(c.GetString(0), c.GetShort(1)));
}

// This and the next few members return resource numbers, not texts. GetResourceInstance gives the
// host the module handle that goes with them.
void CKestrova::DispGetPlinketTypeID(CAutoCall& c) { c.ReturnLong(IDS_PLINKET_TYPE); }
void CKestrova::DispGetPlinketNameID(CAutoCall& c) { c.ReturnLong(IDS_PLINKET_NAME); }
void CKestrova::DispGetMenuTextID(CAutoCall& c) { c.ReturnLong(IDS_MENU_TEXT); }
void CKestrova::DispGetMessageTextID(CAutoCall& c) { c.ReturnLong(IDS_MESSAGE_TEXT); }
void CKestrova::DispGetTipsTextID(CAutoCall& c) { c.ReturnLong(IDS_TIPS_TEXT); }
// The table declares a VT_I2 argument, but it is not read: the same icon number is returned for
// any value.
void CKestrova::DispGetIconID(CAutoCall& c) { c.ReturnLong(IDI_PLINKET); }
void CKestrova::DispGetHTMLSegmentNumber(CAutoCall& c) { c.ReturnShort(GetHTMLSegmentNumber()); }
void CKestrova::DispGetHTMLPosition(CAutoCall& c) { c.ReturnString(GetHTMLPosition()); }
// Argument 1 is the mode; argument 0 is accepted and not used.
void CKestrova::DispGetHTMLBody(CAutoCall& c) { c.ReturnString(GetHTMLBody(c.GetShort(1))); }
void CKestrova::DispGetResourceInstance(CAutoCall& c)
{
    c.ReturnLong((long)(LONG_PTR)AfxGetInstanceHandle());
}

void CKestrova::DispGetResourceNumber(CAutoCall& c) { c.ReturnShort(GetResourceNumber()); }
void CKestrova::DispGetResourceName(CAutoCall& c) { c.ReturnString(GetResourceName(c.GetShort(0))); }
void CKestrova::DispGetResourceLocalPath(CAutoCall& c) { c.ReturnString(GetResourceLocalPath(c.GetShort(0))); }
void CKestrova::DispGetResourceWebPath(CAutoCall& c) { c.ReturnString(GetResourceWebPath(c.GetShort(0))); }
void CKestrova::DispGetResourceLocalPathByName(CAutoCall& c)
{
    c.ReturnString(GetResourceLocalPathByName(c.GetString(0)));
}
void CKestrova::DispGetResourceWebPathByName(CAutoCall& c)
{
    c.ReturnString(GetResourceWebPathByName(c.GetString(0)));
}
void CKestrova::DispSetResourceLocalPath(CAutoCall& c) { c.ReturnBool(SetResourceLocalPath(c.GetString(0))); }

// Reached without the commit in InvokeMember, unlike the two modeless members that follow.
void CKestrova::DispConfig(CAutoCall& c) { c.ReturnBool(Config()); }
void CKestrova::DispConfigModeless(CAutoCall& c) { c.ReturnLong(ConfigModeless(c.GetLong(0))); }
void CKestrova::DispEndConfigModeless(CAutoCall& c) { c.ReturnLong(EndConfigModeless()); }
// The table gives VT_EMPTY as the result, so the call object is not needed.
void CKestrova::DispUpdateCmdUI(CAutoCall&) { UpdateCmdUI(); }
void CKestrova::DispPreparePreviewFile(CAutoCall& c) { c.ReturnString(PreparePreviewFile()); }
void CKestrova::DispRefreshPreview(CAutoCall& c) { RefreshPreview(c.GetLong(0)); }
// InvokeMember has already stored the front page, so the value is read after pending edits have
// reached the document.
void CKestrova::DispGetModified(CAutoCall& c) { c.ReturnLong(GetModified()); }
void CKestrova::DispSetModified(CAutoCall& c) { SetModified(c.GetLong(0)); }
void CKestrova::DispGetShowPreview(CAutoCall& c) { c.ReturnLong(GetShowPreview()); }
// The host's way to switch the preview. When the user closes the window, CDlgPreview::OnClose
// reports it through SetShowPreviewFlag instead, having hidden the window itself.
void CKestrova::DispSetShowPreview(CAutoCall& c) { SetShowPreview(c.GetLong(0)); }
