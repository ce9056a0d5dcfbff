// The menu component as its hosts see it: one automation object per widget,
// holding the widget file and the menu document built from it.
#pragma once
#include "AutomationObject.h"
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"

class CDlgConfig;

// Fixed dispatch ids of the interface; 16 is not assigned.
enum KestrovaDispid {
    dispidProgID = 1,
    dispidTitle = 2,
    dispidDescription = 3,
    dispidBitmapFileName = 4,
    dispidPreviewPath = 5,
    dispidLastUpdateTime = 6,
    dispidReadConfigFile = 7,
    dispidWriteConfigFile = 8,
    dispidConfig = 9,
    dispidGetPlinketTypeID = 10,
    dispidGetPlinketNameID = 11,
    dispidGetMenuTextID = 12,
    dispidGetMessageTextID = 13,
    dispidGetTipsTextID = 14,
    dispidGetIconID = 15,
    dispidGetHTMLSegmentNumber = 17,
    dispidGetHTMLPosition = 18,
    dispidGetHTMLBody = 19,
    dispidGetResourceInstance = 20,
    dispidGetResourceNumber = 21,
    dispidGetResourceName = 22,
    dispidGetResourceLocalPath = 23,
    dispidGetResourceWebPath = 24,
    dispidGetResourceLocalPathByName = 25,
    dispidGetResourceWebPathByName = 26,
    dispidSetResourceLocalPath = 27,
    dispidWriteConfigFileEx = 28,
    dispidConfigModeless = 29,
    dispidEndConfigModeless = 30,
    dispidUpdateCmdUI = 31,
    dispidPreparePreviewFile = 32,
    dispidRefreshPreview = 33,
    dispidModified = 34,
    dispidShowPreview = 35,
};

class CKestrova : public CAutomationObject {
    DECLARE_DYNCREATE(CKestrova)
public:
    CKestrova();
    ~CKestrova() override;

    // The widget (read and written by the editor's windows in-process).
    CWidgetConfigFile m_configFile;
    CAppletParameters m_document;
    CKestrovaBody* m_pCurrentMenu; // into m_document, or null
    CKestrovaItem* m_pCurrentItem; // into m_document, or null
    int m_bResourcesCollected;     // the file's resource list was built from the document
    int m_bItemPages;              // the tree editor shows the item sheet for item nodes
    CDlgConfig* m_pEditor;         // the running editing session's editor, owned
    int m_nShowPreview;
    int m_bModalSession = 0;           // inside Config
    void* m_hTmpFolderUse = nullptr;   // held while a session uses the tmp folder

    // File, HTML, resource and id members.
    BOOL ReadConfigFile(const char* path);
    BOOL WriteConfigFile(const char* path) { return WriteConfigFileEx(path, 0); }
    BOOL WriteConfigFileEx(const char* path, short copyMode);
    CString GetHTMLBody(short mode);
    short GetHTMLSegmentNumber() const { return 1; }
    CString GetHTMLPosition() const { return CString("cursor"); }
    short GetResourceNumber();
    CString GetResourceName(short index);
    CString GetResourceLocalPath(short index);
    CString GetResourceWebPath(short index);
    CString GetResourceLocalPathByName(const char* name);
    CString GetResourceWebPathByName(const char* name);
    BOOL SetResourceLocalPath(const char* folder);

    // Editing sessions and the preview.
    BOOL Config();
    long ConfigModeless(long parentWindow);
    long EndConfigModeless();
    void UpdateCmdUI();
    CString PreparePreviewFile();
    void RefreshPreview(int force);
    // The same for the component's own windows: a page that cannot be
    // written is given up without a report.
    void RefreshPreviewQuietly(int force);
    int GetModified() const;
    void SetModified(int value);
    int GetShowPreview() const { return m_nShowPreview; }
    void SetShowPreview(int value);
    // The Preview window's close: stores the value, nothing else.
    void SetShowPreviewFlag(int value) { m_nShowPreview = value; }

    static const AUTO_MEMBER s_members[];
    static const int s_memberCount;

    // What the editor's page in front shows goes into the document (its
    // quiet commit); nothing without an editor.
    void CommitEdits();

protected:
    CString GetExceptionSource() const override;
    // A host's call of a member that reads or changes the document, its
    // files or its modified state commits the editor's page in front first,
    // and no page save during the call tells the user of a refused value.
    void InvokeMember(const AUTO_MEMBER& member, CAutoCall& call) override;

private:
    // Builds the file's resource list from the document unless it holds one.
    void CollectResources();
    // Ends what a session left behind when the object goes: the editor and
    // the Preview window's binding to this object.
    void EndSessionOnDestroy();
    // Empties the tmp folder below the library folder and removes it.
    static void RemoveTmpFolder();
    // The session's mark on the tmp folder; the end of a session empties
    // the folder only when no other session still marks it.
    void BeginTmpFolderUse();
    void EndTmpFolderUse();
    void EndSessionTmpFolder();

    // Dispatch adapters, one per member and kind.
    void DispGetProgID(CAutoCall& c);
    void DispSetProgID(CAutoCall& c);
    void DispGetTitle(CAutoCall& c);
    void DispSetTitle(CAutoCall& c);
    void DispGetDescription(CAutoCall& c);
    void DispSetDescription(CAutoCall& c);
    void DispGetBitmapFileName(CAutoCall& c);
    void DispSetBitmapFileName(CAutoCall& c);
    void DispGetPreviewPath(CAutoCall& c);
    void DispSetPreviewPath(CAutoCall& c);
    void DispGetLastUpdateTime(CAutoCall& c);
    void DispSetLastUpdateTime(CAutoCall& c);
    void DispReadConfigFile(CAutoCall& c);
    void DispWriteConfigFile(CAutoCall& c);
    void DispConfig(CAutoCall& c);
    void DispGetPlinketTypeID(CAutoCall& c);
    void DispGetPlinketNameID(CAutoCall& c);
    void DispGetMenuTextID(CAutoCall& c);
    void DispGetMessageTextID(CAutoCall& c);
    void DispGetTipsTextID(CAutoCall& c);
    void DispGetIconID(CAutoCall& c);
    void DispGetHTMLSegmentNumber(CAutoCall& c);
    void DispGetHTMLPosition(CAutoCall& c);
    void DispGetHTMLBody(CAutoCall& c);
    void DispGetResourceInstance(CAutoCall& c);
    void DispGetResourceNumber(CAutoCall& c);
    void DispGetResourceName(CAutoCall& c);
    void DispGetResourceLocalPath(CAutoCall& c);
    void DispGetResourceWebPath(CAutoCall& c);
    void DispGetResourceLocalPathByName(CAutoCall& c);
    void DispGetResourceWebPathByName(CAutoCall& c);
    void DispSetResourceLocalPath(CAutoCall& c);
    void DispWriteConfigFileEx(CAutoCall& c);
    void DispConfigModeless(CAutoCall& c);
    void DispEndConfigModeless(CAutoCall& c);
    void DispUpdateCmdUI(CAutoCall& c);
    void DispPreparePreviewFile(CAutoCall& c);
    void DispRefreshPreview(CAutoCall& c);
    void DispGetModified(CAutoCall& c);
    void DispSetModified(CAutoCall& c);
    void DispGetShowPreview(CAutoCall& c);
    void DispSetShowPreview(CAutoCall& c);
};
