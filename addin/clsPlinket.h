// The handler of one toolbar button: keeps the buttons' enabled states in
// step with the page, and on a click inserts a new widget of its component
// into the page or reopens the selected one.
#pragma once
#include "AddinTypeLib.h"
#include "CEventSink.h"
#include "LateBound.h"

// The host's command-bar event interfaces.
extern const IID DIID_CommandBarsEvents;
extern const IID DIID_CommandBarButtonEvents;

class clsPlinket : public CAutomationObject {
    DECLARE_DYNCREATE(clsPlinket)
public:
    clsPlinket();
    ~clsPlinket() override;

    // Object properties, each held with its events.
    void SetButton(IDispatch* button);
    void SetBars(IDispatch* bars);
    IDispatch* GetButton() const { return m_cbButton.m_lpDispatch; }
    IDispatch* GetBars() const { return m_cbBars.m_lpDispatch; }

    // Event handlers.
    void cbBars_OnUpdate();
    void cbButton_Click(IDispatch* ctrl, VARIANT_BOOL* CancelDefault);

    BOOL IsInsertable();
    CString GetWgfFile();
    void InsertWidget(short nIndex);
    void ConfigWidget(const CString& sProgID, const CString& sWgfFile);
    // Throws what the host raises; the callers report it.
    CString GetCurrentFilePath();
    void InsertHTML(const CLateObject& obPlinket, const CString& sRelativeWgfFile);

    static const AUTO_MEMBER s_members[];
    static const int s_memberCount;

protected:
    void* GetInterfaceHook(REFIID iid) override;

private:
    // What GetWgfFile reads, failures thrown.
    CString SelectedWgfFile();
    // The page window and document of the host's active page.
    static CLateObject HostApplication();
    // Writes the widget file through a copy beside it that takes its place
    // only when written whole; FALSE leaves the old file as it was.
    static BOOL WriteWidgetFile(const CLateObject& widget, const CString& path, BOOL copyMode, BOOL ex);
    void EnableAll(const CLateObject& controls, long count, BOOL enable);

    CLateObject m_cbButton;
    CLateObject m_cbBars;
    CEventSink* m_pButtonSink = nullptr;
    CEventSink* m_pBarsSink = nullptr;

    struct XClsPlinket : CDualPart<_clsPlinket> {
        clsPlinket* Outer() const { return static_cast<clsPlinket*>(m_pOuter); }
        STDMETHODIMP get_cbButton(IDispatch** value) override;
        STDMETHODIMP putref_cbButton(IDispatch* value) override;
        STDMETHODIMP get_cbBars(IDispatch** value) override;
        STDMETHODIMP putref_cbBars(IDispatch* value) override;
        STDMETHODIMP IsInsertable(VARIANT_BOOL* result) override;
        STDMETHODIMP GetWgfFile(BSTR* result) override;
        STDMETHODIMP InsertWidget(short nIndex) override;
        STDMETHODIMP ConfigWidget(BSTR sProgID, BSTR sWgfFile) override;
        STDMETHODIMP GetCurrentFilePath(BSTR* result) override;
        STDMETHODIMP InsertHTML(IDispatch* obPlinket, BSTR sRelativeWgfFile) override;
    } m_xDual;

    void DispGetButton(CAutoCall& c);
    void DispSetButton(CAutoCall& c);
    void DispGetBars(CAutoCall& c);
    void DispSetBars(CAutoCall& c);
    void DispIsInsertable(CAutoCall& c);
    void DispGetWgfFile(CAutoCall& c);
    void DispInsertWidget(CAutoCall& c);
    void DispConfigWidget(CAutoCall& c);
    void DispGetCurrentFilePath(CAutoCall& c);
    void DispInsertHTML(CAutoCall& c);
};
