// Message maps: tables that bind window messages, commands and control
// notifications to handler methods, chained from a class to its base.
#pragma once
#include "Types.h"
#include "CString.h"
#include "Object.h"
#include <commctrl.h>

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

typedef void (CCmdTarget::*AFX_PMSG)();

// Handlers are stored in one pointer-to-member type and cast back to their
// own signature by the dispatcher; the round trip is exact.
template <class To, class From>
inline To AfxMemberCast(From pfn)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    return reinterpret_cast<To>(pfn);
#pragma GCC diagnostic pop
}

// Handler signatures; each names the argument list the dispatcher builds.
enum AfxSig {
    AfxSig_end = 0,
    AfxSigCmd_v,          // void ()                      commands, control notifications
    AfxSigCmd_RANGE,      // void (UINT id)               command ranges
    AfxSigCmdUI,          // void (CCmdUI*)               update handlers
    AfxSigNotify_v,       // void (NMHDR*, LRESULT*)      WM_NOTIFY
    AfxSigNotify_RANGE,   // void (UINT id, NMHDR*, LRESULT*)
    AfxSig_lwl,           // LRESULT (WPARAM, LPARAM)     ON_MESSAGE
    AfxSig_vv,            // void ()
    AfxSig_is,            // int (LPCREATESTRUCT)
    AfxSig_vwii,          // void (UINT, int, int)        WM_SIZE
    AfxSig_vii,           // void (int, int)              WM_MOVE
    AfxSig_vt,            // void (UINT_PTR)              WM_TIMER
    AfxSig_bHELPINFO,     // BOOL (HELPINFO*)
    AfxSig_vDRAWITEM,     // void (int, LPDRAWITEMSTRUCT)
    AfxSig_vMEASUREITEM,  // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_vwp,           // void (UINT, CPoint)          mouse buttons and moves
    AfxSig_vwl,           // void (UINT, LPARAM)          WM_SYSCOMMAND
    AfxSig_hDWw,          // HBRUSH (CDC*, CWnd*, UINT)   WM_CTLCOLOR*
    AfxSig_hDw,           // HBRUSH (CDC*, UINT)          reflected WM_CTLCOLOR*
    AfxSig_bD,            // BOOL (CDC*)                  WM_ERASEBKGND
    AfxSig_bWww,          // BOOL (CWnd*, UINT, UINT)     WM_SETCURSOR
    AfxSig_vwww,          // void (UINT, UINT, UINT)      key messages
    AfxSig_vWp,           // void (CWnd*, CPoint)         WM_CONTEXTMENU
    AfxSig_vMINMAX,       // void (MINMAXINFO*)
    AfxSig_vwWb,          // void (UINT, CWnd*, BOOL)     WM_ACTIVATE
    AfxSig_vW,            // void (CWnd*)                 focus and capture
    AfxSig_vb,            // void (BOOL)                  WM_ENABLE
    AfxSig_vbw,           // void (BOOL, UINT)            WM_SHOWWINDOW
    AfxSig_vMwb,          // void (CMenu*, UINT, BOOL)    WM_INITMENUPOPUP
    AfxSig_h,             // HCURSOR ()                   WM_QUERYDRAGICON
    AfxSig_vwwS,          // void (UINT, UINT, CScrollBar*) scroll messages
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;    // control notification, CN_COMMAND, CN_UPDATE_COMMAND_UI
    UINT nID;
    UINT nLastID;
    int nSig;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled instead of calling when a caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// Notifications reflected to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// Stands for the WM_CTLCOLOR* family in message maps.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() {}
    ~CCmdTarget() override {}

    // nCode: CN_COMMAND, a control notification code, CN_UPDATE_COMMAND_UI,
    // or MAKELONG(notify code, WM_NOTIFY) with pExtra an AFX_NOTIFY*.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // First entry along the chain from pMap that matches.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    friend class CWnd;
};

// The state an update handler sets for one menu item or one dialog control.
class CCmdUI {
public:
    virtual ~CCmdUI() {}
    UINT m_nID = 0;
    UINT m_nIndex = 0;          // menu item position
    CMenu* m_pMenu = nullptr;   // set when updating a menu
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;   // set when updating a control
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs pTarget's update handler; with bDisableIfNoHndler an item whose
    // command has no handler at all is disabled. TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, (AFX_PMSG) nullptr} \
        }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

// Pointer-to-member casts: the inner static_cast checks the handler's
// signature at compile time; the outer one stores it in the common type.
#define AFX_CMD_PMSG(sigType, fn) AfxMemberCast<AFX_PMSG>(static_cast<sigType>(&ThisClass::fn))

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSigCmd_RANGE, \
     AFX_CMD_PMSG(void (CCmdTarget::*)(UINT), memberFxn)},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSigCmdUI, \
     AFX_CMD_PMSG(void (CCmdTarget::*)(CCmdUI*), memberFxn)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AfxSigCmdUI, \
     AFX_CMD_PMSG(void (CCmdTarget::*)(CCmdUI*), memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigCmd_v, \
     static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigCmd_RANGE, \
     AFX_CMD_PMSG(void (CCmdTarget::*)(UINT), memberFxn)},
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigNotify_v, \
     AFX_CMD_PMSG(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigNotify_RANGE, \
     AFX_CMD_PMSG(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},

// Control notifications by name.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
