// Server side of automation: an object that serves a table of dispatch
// members through IUnknown and IDispatch (and one extra dispatch IID).
//
// A derived class lists its members in a static table and hands it to
// EnableAutomation() in its constructor:
//
//   const AUTO_MEMBER CThing::s_members[] = {
//       {"Title", 2, autoPropGet, VT_BSTR, {}, AUTO_HANDLER_OF(CThing, GetTitle)},
//       {"Title", 2, autoPropPut, VT_EMPTY, {VT_BSTR}, AUTO_HANDLER_OF(CThing, SetTitle)},
//       {"Load", 7, autoMethod, VT_BOOL, {VT_BSTR, VT_I2}, AUTO_HANDLER_OF(CThing, Load)},
//   };
//
// Handlers take a CAutoCall: its arguments are already coerced to the
// declared types (standard automation coercion, by value or by reference),
// strings arrive as 8-bit text; the handler sets the result with one of the
// Return* calls (coerced to the declared result type afterwards) or fails
// the call with AfxThrowOleDispatchException (DISP_E_EXCEPTION with that
// description). Any other class-library exception fails the call the same
// way with its message.
//
// Names are matched without regard to case; there is no type information.
#pragma once
#include "Automation.h"
#include "CmdTarget.h"

class CAutomationObject;
class CAutoCall;

enum AutoMemberKind { autoMethod, autoPropGet, autoPropPut };

typedef void (CAutomationObject::*AUTO_HANDLER)(CAutoCall& call);
#define AUTO_HANDLER_OF(cls, fn) static_cast<AUTO_HANDLER>(&cls::fn)

enum { AUTO_MAX_PARAMS = 4 };

struct AUTO_MEMBER {
    const char* name;
    DISPID dispid;
    AutoMemberKind kind;
    VARTYPE result;                  // VT_EMPTY: the member returns nothing
    VARTYPE params[AUTO_MAX_PARAMS]; // VT_EMPTY ends the list; a put's value is its last parameter
    AUTO_HANDLER handler;            // null: the member exists but is not available
};

int AfxAutoParamCount(const AUTO_MEMBER& member);

// One call of a member: coerced arguments in, one result out.
class CAutoCall {
public:
    const AUTO_MEMBER& GetMember() const { return *m_member; }
    int GetArgCount() const { return m_count; }

    // Arguments by position (0 = first as the caller writes them; for a put
    // the value is the last). Each reads the value as its declared type.
    const CString& GetString(int i) const;
    short GetShort(int i) const;
    long GetLong(int i) const;
    BOOL GetBool(int i) const; // an automation Boolean: nonzero is TRUE
    DATE GetDate(int i) const;
    const VARIANT& GetArg(int i) const;

    void ReturnString(const char* text);
    void ReturnShort(short value);
    void ReturnLong(long value);
    void ReturnBool(BOOL value); // -1 or 0
    void ReturnDate(DATE value);
    // Any variant; copied.
    void ReturnVariant(const VARIANT& value);

    CAutoCall(const AUTO_MEMBER& member);
    ~CAutoCall();
    CAutoCall(const CAutoCall&) = delete;
    CAutoCall& operator=(const CAutoCall&) = delete;

private:
    friend class CAutomationObject;
    void Check(int i, VARTYPE vt) const;
    const AUTO_MEMBER* m_member;
    int m_count;
    VARIANT m_args[AUTO_MAX_PARAMS];
    CString m_strings[AUTO_MAX_PARAMS];
    VARIANT m_result;
};

// A command target with automation enabled.
class CAutomationObject : public CCmdTarget {
    DECLARE_DYNAMIC(CAutomationObject)
public:
    // The object's IDispatch (the same pointer answers IUnknown and the
    // extra dispatch IID).
    IDispatch* GetIDispatch(BOOL addRef);
    IUnknown* GetIUnknown(BOOL addRef) { return GetIDispatch(addRef); }

    ULONG ExternalAddRef();
    ULONG ExternalRelease();
    HRESULT ExternalQueryInterface(REFIID iid, void** ppv);
    ULONG GetRefCount() const { return m_dwRef; }

    // IDispatch work, callable in-process as well.
    HRESULT DispGetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
    HRESULT DispInvoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                       VARIANT* result, EXCEPINFO* excep, UINT* argErr);

protected:
    // Reference count starts at 1: the creator's reference.
    CAutomationObject();
    ~CAutomationObject() override;

    void EnableAutomation(const AUTO_MEMBER* members, int count, REFIID dispatchIID = IID_IDispatch);
    // Called when the last reference goes; deletes the object.
    virtual void OnFinalRelease();
    // Source text of the EXCEPINFO of failed calls.
    virtual CString GetExceptionSource() const { return CString(); }
    // Further interfaces of a derived class (a dual interface, a connection
    // point container), asked before the standard ones but never for
    // IUnknown, which keeps the object's identity. Returned without AddRef.
    virtual void* GetInterfaceHook(REFIID) { return nullptr; }
    // Runs the handler of every call from outside; a derived class may do
    // what all its members need first. Exceptions fail the call as above.
    virtual void InvokeMember(const AUTO_MEMBER& member, CAutoCall& call);

private:
    struct XDispatch : public IDispatch {
        CAutomationObject* m_pOuter = nullptr;
        STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(GetTypeInfoCount)(UINT* count) override;
        STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** info) override;
        STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
        STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                          VARIANT* result, EXCEPINFO* excep, UINT* argErr) override;
    };

    const AUTO_MEMBER* FindMember(DISPID id, WORD flags, BOOL* idKnown) const;

    XDispatch m_xDispatch;
    volatile LONG m_dwRef;
    const AUTO_MEMBER* m_pMembers;
    int m_nMembers;
    IID m_iidDispatch;
};
