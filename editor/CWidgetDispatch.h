// Client proxy of the widget component's dispatch interface. The editor
// binds every member by its fixed dispatch id; no name is looked up.
// A failing call throws the class library's automation exceptions
// (COleDispatchException when the component raised one, COleException
// otherwise); the catcher deletes them.
#pragma once
#include "AutomationDriver.h"

class CWidgetDispatch : public COleDispatchDriver {
public:
    // The component's dispatch ids (those this program uses).
    enum : DISPID {
        idProgID = 1,
        idTitle = 2,
        idDescription = 3,
        idPreviewPath = 5,
        idLastUpdateTime = 6,
        idReadConfigFile = 7,
        idWriteConfigFile = 8,
        idGetPlinketTypeID = 10,
        idGetPlinketNameID = 11,
        idGetMenuTextID = 12,
        idGetMessageTextID = 13,
        idGetHTMLSegmentNumber = 17,
        idGetHTMLPosition = 18,
        idGetHTMLBody = 19,
        idGetResourceInstance = 20,
        idGetResourceNumber = 21,
        idGetResourceName = 22,
        idGetResourceLocalPath = 23,
        idGetResourceWebPath = 24,
        idWriteConfigFileEx = 28,
        idConfigModeless = 29,
        idEndConfigModeless = 30,
        idUpdateCmdUI = 31,
        idPreparePreviewFile = 32,
        idRefreshPreview = 33,
        idModified = 34,
        idShowPreview = 35,
    };

    CWidgetDispatch() {}
    explicit CWidgetDispatch(IDispatch* dispatch, BOOL autoRelease = TRUE) : COleDispatchDriver(dispatch, autoRelease) {}

    CString GetProgID() const;
    CString GetTitle() const;
    void SetTitle(LPCTSTR title) const;
    CString GetDescription() const;
    void SetDescription(LPCTSTR description) const;
    void SetPreviewPath(LPCTSTR path) const;
    void SetLastUpdateTime(DATE time) const;

    BOOL ReadConfigFile(LPCTSTR path) const;
    BOOL WriteConfigFile(LPCTSTR path) const;
    BOOL WriteConfigFileEx(LPCTSTR path, short copyMode) const;

    long GetPlinketTypeID() const;
    long GetPlinketNameID() const;
    long GetMenuTextID() const;
    long GetMessageTextID() const;
    long GetResourceInstance() const;

    short GetHTMLSegmentNumber() const;
    CString GetHTMLPosition(short segment) const;
    CString GetHTMLBody(short segment, short pathMode) const;

    short GetResourceNumber() const;
    CString GetResourceName(short index) const;
    CString GetResourceLocalPath(short index) const;
    CString GetResourceWebPath(short index) const;

    long ConfigModeless(long parentWindow) const;
    long EndConfigModeless() const;
    void UpdateCmdUI() const;
    CString PreparePreviewFile() const;
    void RefreshPreview(long force) const;
    long GetModified() const;
    void SetModified(long modified) const;
    long GetShowPreview() const;
    void SetShowPreview(long show) const;
};
