// The add-in's connection class: receives the host's connection and
// disconnection, builds the toolbar "Verdale Widgets" with one handler per
// button, and shows the add-in form on request.
#pragma once
#include "AddinDesigner.h"
#include "AddinTypeLib.h"
#include "LateBound.h"
#include <vector>

class frmAddIn;
class clsPlinket;

class Connect : public CAutomationObject {
    DECLARE_DYNCREATE(Connect)
public:
    Connect();
    ~Connect() override;

    // The host's events.
    void AddinInstance_OnConnection(IDispatch* Application, long ConnectMode, IDispatch* AddInInst,
                                    SAFEARRAY** custom);
    void AddinInstance_OnDisconnection(long RemoveMode, SAFEARRAY** custom);

    BOOL FormDisplayed = FALSE;
    CLateObject VBInstance;

    void Hide();
    void Show();
    void AddCommandBar();

    // The handler of button m (0-based), for the host and the tests.
    int GetHandlerCount() const { return (int)ButtonHandlers.size(); }
    clsPlinket* GetHandler(int m) const { return ButtonHandlers[(size_t)m]; }

    static const AUTO_MEMBER s_members[];
    static const int s_memberCount;

protected:
    void* GetInterfaceHook(REFIID iid) override;

private:
    void ReleaseHandlers();

    frmAddIn* mfrmAddIn = nullptr;    // the form Show and Hide use
    frmAddIn* m_pStagingForm = nullptr; // the hidden one that stages button faces
    std::vector<clsPlinket*> ButtonHandlers;

    struct XConnect : CDualPart<_Connect> {
        Connect* Outer() const { return static_cast<Connect*>(m_pOuter); }
        STDMETHODIMP get_FormDisplayed(VARIANT_BOOL* value) override;
        STDMETHODIMP put_FormDisplayed(VARIANT_BOOL value) override;
        STDMETHODIMP get_VBInstance(IDispatch** value) override;
        STDMETHODIMP putref_VBInstance(IDispatch* value) override;
        STDMETHODIMP Hide() override;
        STDMETHODIMP Show() override;
        STDMETHODIMP AddCommandBar() override;
    } m_xDual;

    struct XExtensibility : IDTExtensibility2 {
        Connect* m_pOuter = nullptr;
        STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override { return m_pOuter->ExternalQueryInterface(iid, ppv); }
        STDMETHODIMP_(ULONG) AddRef() override { return m_pOuter->ExternalAddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_pOuter->ExternalRelease(); }
        STDMETHODIMP GetTypeInfoCount(UINT* count) override;
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
        STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
        STDMETHODIMP OnConnection(IDispatch* Application, ext_ConnectMode ConnectMode, IDispatch* AddInInst,
                                  SAFEARRAY** custom) override;
        STDMETHODIMP OnDisconnection(ext_DisconnectMode RemoveMode, SAFEARRAY** custom) override;
        STDMETHODIMP OnAddInsUpdate(SAFEARRAY**) override { return S_OK; }
        STDMETHODIMP OnStartupComplete(SAFEARRAY**) override { return S_OK; }
        STDMETHODIMP OnBeginShutdown(SAFEARRAY**) override { return S_OK; }
    } m_xExtensibility;

    void DispGetFormDisplayed(CAutoCall& c);
    void DispSetFormDisplayed(CAutoCall& c);
    void DispGetVBInstance(CAutoCall& c);
    void DispSetVBInstance(CAutoCall& c);
    void DispHide(CAutoCall&) { Hide(); }
    void DispShow(CAutoCall&) { Show(); }
    void DispAddCommandBar(CAutoCall&) { AddCommandBar(); }
};

// The setting "DisplayOnConnect" of section "Settings" in the per-user
// application settings of "Verdale Widgets".
CString GetDisplayOnConnect();
void SaveDisplayOnConnect(const char* value);
