// The stand-in host's command bars: the collection (with its update event),
// bars, their controls and buttons (with their click event and a face
// pasted from the clipboard).
#pragma once
#include "StandInObject.h"
#include "StandInEvents.h"
#include "CString.h"
#include <vector>

// These ids name the outgoing interfaces: a client passes one to FindConnectionPoint, and its sink
// must answer to the same id in Advise.
extern const IID DIID_StandInCommandBarsEvents;
extern const IID DIID_StandInCommandBarButtonEvents;

class CStandInBar;

class CStandInButton : public CStandInObject {
public:
    explicit CStandInButton(CStandInBar* bar);
    ~CStandInButton() override;

    CString caption, tooltip, tag;
    long style = 0;
    BOOL enabled = TRUE;
    long type = 1;
    // The pasted face, 0x00RRGGBB top row first; empty before PasteFace.
    std::vector<DWORD> face;
    int faceWidth = 0, faceHeight = 0;
    int pasteCount = 0;
    // GetClipboardOwner() when the face was last pasted.
    HWND pasteOwner = nullptr;
    // Not a counted reference. The bar clears it when it removes the button or is itself
    // destroyed.
    CStandInBar* bar; // null once deleted

    // What the host does on a click: raises Click(Ctrl, CancelDefault).
    void Click();
    // Shows whether a client has connected to the click event, and whether it has disconnected
    // again.
    int ClickSinkCount() const { return m_events.SinkCount(); }

    static const AUTO_MEMBER s_members[];
    static const int s_count;

protected:
    void* GetInterfaceHook(REFIID iid) override { return m_events.Answer(iid); }

private:
    void GetCaption(CAutoCall& c) { c.ReturnString(caption); }
    void SetCaption(CAutoCall& c) { caption = c.GetString(0); }
    void GetTooltip(CAutoCall& c) { c.ReturnString(tooltip); }
    void SetTooltip(CAutoCall& c) { tooltip = c.GetString(0); }
    void GetTag(CAutoCall& c) { c.ReturnString(tag); }
    void SetTag(CAutoCall& c) { tag = c.GetString(0); }
    void GetStyle(CAutoCall& c) { c.ReturnLong(style); }
    void SetStyle(CAutoCall& c) { style = c.GetLong(0); }
    void GetEnabled(CAutoCall& c) { c.ReturnBool(enabled); }
    void SetEnabled(CAutoCall& c);
    void GetType(CAutoCall& c) { c.ReturnLong(type); }
    void Delete(CAutoCall& c);
    void PasteFace(CAutoCall& c);
    // Forwards its reference counting to this button, so a client holding the connection point
    // keeps the button alive.
    CStandInEvents m_events;
};

class CStandInBar : public CStandInObject {
public:
    CStandInBar(const CString& barName, BOOL temporary);
    ~CStandInBar() override;

    CString name;
    // Hidden bars get no row in the window and their buttons can't be hit.
    BOOL visible = FALSE;
    BOOL temporary = FALSE;
    long rowIndex = 0;
    long protection = 0;
    // In display order from left to right; automation index 1 is element 0.
    std::vector<CStandInButton*> buttons; // references held
    // Called when something the window shows changes.
    void (*onChange)(void* context) = nullptr;
    // Passed back to onChange untouched. AddBar copies both from the collection, and the host's
    // layout sets them again.
    void* changeContext = nullptr;
    // Without a callback this does nothing, so a bar also works without a host window.
    void Changed() const
    {
        if (onChange)
            onChange(changeContext);
    }

    CStandInButton* AddButton(long type);
    void Remove(CStandInButton* button);

    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetName(CAutoCall& c) { c.ReturnString(name); }
    void GetVisible(CAutoCall& c) { c.ReturnBool(visible); }
    void SetVisible(CAutoCall& c)
    {
        visible = c.GetBool(0);
        Changed();
    }
    void GetRowIndex(CAutoCall& c) { c.ReturnLong(rowIndex); }
    void SetRowIndex(CAutoCall& c) { rowIndex = c.GetLong(0); }
    void GetProtection(CAutoCall& c) { c.ReturnLong(protection); }
    void SetProtection(CAutoCall& c) { protection = c.GetLong(0); }
    void GetControls(CAutoCall& c);
    // Null until Controls is first read; the bar releases it in its destructor.
    CAutomationObject* m_pControls = nullptr;
};

// Keeps no list of its own: count and items come straight from the bar's buttons, so a client
// holding this object sees additions and deletions at once.
class CStandInControls : public CStandInObject {
public:
    explicit CStandInControls(CStandInBar* bar);
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetCount(CAutoCall& c);
    void Item(CAutoCall& c);
    void Add(CAutoCall& c);
    CStandInBar* m_bar; // the bar owns this object
};

class CStandInCommandBars : public CStandInObject {
public:
    CStandInCommandBars();
    ~CStandInCommandBars() override;

    std::vector<CStandInBar*> bars; // references held
    CStandInBar* Find(const char* name) const;
    CStandInBar* AddBar(const CString& name, BOOL temporary);
    // The host's update of its toolbars.
    void FireUpdate();
    int UpdateSinkCount() const { return m_events.SinkCount(); }
    void (*onChange)(void* context) = nullptr;
    void* changeContext = nullptr;
    // A broken host: with a failure code set, Add fails with it and its
    // text (empty: a bare code), and so do Count and Item unless only
    // adding fails.
    SCODE failCode = S_OK;
    CString failText;
    BOOL failAddOnly = FALSE;

    static const AUTO_MEMBER s_members[];
    static const int s_count;

protected:
    void* GetInterfaceHook(REFIID iid) override { return m_events.Answer(iid); }

private:
    void Check(BOOL adding) const;
    void GetCount(CAutoCall& c)
    {
        Check(FALSE);
        c.ReturnLong((long)bars.size());
    }
    void Item(CAutoCall& c);
    void Add(CAutoCall& c);
    CStandInEvents m_events;
};
