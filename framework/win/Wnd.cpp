#include "Wnd.h"
#include "WinInternal.h"
#include "AppGlobals.h"
#include "CommonCtrls.h"
#include "Controls.h"
#include "DataExchange.h"
#include "DialogKeys.h"
#include "MessageBox.h"
#include "WinApp.h"
#include <exception>
#include <mutex>
#include <set>
#include <string>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// --- thread state

AfxThreadState& AfxGetThreadState()
{
    // The current message, the nesting depth and the pending creation belong to one thread's call
    // stack, so they need no lock.
    thread_local AfxThreadState state;
    return state;
}

// The depth is raised in AfxCallWndProc, so messages for windows without an object do not count.
BOOL AfxInsideWndProc() { return AfxGetThreadState().nWndProcDepth > 0; }

BOOL AfxIsIdleMessage(const MSG* pMsg)
{
    AfxThreadState& ts = AfxGetThreadState();
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Windows also sends mouse moves when the mouse has not moved. Two WM_MOUSEMOVE at (10,
        // 20) give TRUE, then FALSE; a WM_NCMOUSEMOVE at that point gives TRUE again, since the
        // message differs.
        if (pMsg->message == ts.nLastMouseMsg && pMsg->pt.x == ts.ptLastMouse.x && pMsg->pt.y == ts.ptLastMouse.y)
            return FALSE;
        ts.ptLastMouse = pMsg->pt;
        ts.nLastMouseMsg = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118; // 0x0118: system timer (caret)
}

void AfxReportException(CException* e)
{
    if (!e) return;
    if (!dynamic_cast<CUserException*>(e)) {
        CString text = e->GetErrorMessage();
        if (text.IsEmpty()) text = "An unexpected error occurred.";
        AfxMessageBox(text, MB_ICONEXCLAMATION);
    }
    // The exception belongs to this function, so callers must not use or delete it afterwards.
    e->Delete();
}

void AfxReportStdException(const char* what)
{
    AfxMessageBox(what && *what ? what : "An unexpected error occurred.", MB_ICONEXCLAMATION);
}

// --- the permanent map

namespace {

// Either half can exist alone. An attached but not subclassed window has just pWnd; one detached
// while AfxWndProc is still installed has just pfnSuper. The entry can go once both are null.
struct WndEntry {
    CWnd* pWnd = nullptr;
    WNDPROC pfnSuper = nullptr; // set while the window runs through AfxWndProc
};

// Guards the map and the library's hold on itself (below) together. A
// critical section: XP has no slim reader/writer locks. Never destroyed:
// static CWnd objects (wndTop...) consult the map at exit.
CRITICAL_SECTION& MapSection()
{
    static CRITICAL_SECTION* cs = [] {
        auto* p = new CRITICAL_SECTION;
        ::InitializeCriticalSection(p);
        return p;
    }();
    return *cs;
}

class MapLock {
public:
    MapLock() { ::EnterCriticalSection(&MapSection()); }
    ~MapLock() { ::LeaveCriticalSection(&MapSection()); }
    MapLock(const MapLock&) = delete;
    MapLock& operator=(const MapLock&) = delete;
};

std::unordered_map<HWND, WndEntry>& WndMap()
{
    static auto* m = new std::unordered_map<HWND, WndEntry>;
    return *m;
}

BOOL LookupWnd(HWND hWnd, CWnd** ppWnd, WNDPROC* ppfnSuper)
{
    MapLock lock;
    auto it = WndMap().find(hWnd);
    if (it == WndMap().end()) return FALSE;
    if (ppWnd) *ppWnd = it->second.pWnd;
    if (ppfnSuper) *ppfnSuper = it->second.pfnSuper;
    return TRUE;
}

WNDPROC SuperOf(HWND hWnd)
{
    WNDPROC pfn = nullptr;
    LookupWnd(hWnd, nullptr, &pfn);
    return pfn;
}

// Inside a library, the window procedures of the map's windows are our
// code: while any of them lives the library keeps a reference to itself,
// so that a host's forced unload (CoUninitialize frees every library) never
// leaves a window without its code. Given up in AfxReleaseModuleForWindows.
// Taken and given up inside the same lock of the map as the map's change or
// the count of live windows: else a window made on another thread between
// the count and the release finds the hold still there, keeps none of its
// own, and loses it as DllCanUnloadNow answers yes.
HMODULE g_hHeldModule = nullptr;

// Called with the map's lock held, after a window entered the map.
void HoldModuleForWindowsLocked()
{
    if (g_hHeldModule || !AfxIsLibraryModule()) return;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)&HoldModuleForWindowsLocked,
                         &g_hHeldModule);
}

// Live windows of the map; called with its lock held.
int LiveWindowCountLocked()
{
    int n = 0;
    for (auto& e : WndMap())
        if (::IsWindow(e.first)) ++n;
    return n;
}

// Routes hWnd through AfxWndProc, remembering the procedure it had.
void SubclassHandle(HWND hWnd)
{
    WNDPROC old = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    if (old == AfxWndProc) return;
    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    MapLock lock;
    WndMap()[hWnd].pfnSuper = old;
    HoldModuleForWindowsLocked();
}

// Puts the original procedure back when ours is still the current one.
// A window someone else subclassed after us keeps going through
// AfxWndProc, which then forwards to the procedure we replaced.
void RestoreHandle(HWND hWnd)
{
    WNDPROC super = SuperOf(hWnd);
    if (!super) return;
    if ((WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == AfxWndProc) {
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)super);
        MapLock lock;
        auto it = WndMap().find(hWnd);
        if (it != WndMap().end()) {
            it->second.pfnSuper = nullptr;
            if (!it->second.pWnd) WndMap().erase(it);
        }
    }
}

void EraseEntry(HWND hWnd)
{
    MapLock lock;
    WndMap().erase(hWnd);
}

// Creating a thread's first window can make Windows create an input method window along the way.
// The creation hook must not mistake that one for the window it waits for.
BOOL IsImeWindow(HWND hWnd)
{
    if (::GetClassLongA(hWnd, GCL_STYLE) & CS_IME) return TRUE;
    char name[16] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return lstrcmpiA(name, "IME") == 0;
}

LRESULT CALLBACK CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& ts = AfxGetThreadState();
    // Read up front, because PreSubclassWindow may create a window of its own and so change the
    // thread's hook.
    HHOOK hHook = ts.hHookCreate;
    if (nCode == HCBT_CREATEWND && ts.pWndInit) {
        HWND hWnd = (HWND)wParam;
        if (!IsImeWindow(hWnd)) {
            CWnd* pWnd = ts.pWndInit;
            // Cleared before further code runs, so that child windows created from here on are not
            // attached to this object. It also tells AfxUnhookWindowCreate that the window was
            // taken.
            ts.pWndInit = nullptr;
            if (pWnd->Attach(hWnd)) {
                try {
                    // m_hWnd is valid here, but the window has not received WM_CREATE yet.
                    // Exceptions end in the handlers below because they must not pass through the
                    // system's hook call.
                    pWnd->PreSubclassWindow();
                } catch (CException* e) {
                    AfxReportException(e);
                } catch (const std::exception& e) {
                    AfxReportStdException(e.what());
                } catch (...) {
                }
                // AfxWndProc is installed before the first message, which is how handlers get to
                // see WM_NCCREATE and WM_CREATE.
                SubclassHandle(hWnd);
            }
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

// Only notes whether an update handler disabled the command.
class CTestCmdUI : public CCmdUI {
public:
    // Starts as TRUE, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    // The overrides touch no menu or control; the update handler runs just for its answer.
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

// Holds the wrappers that FromHandle makes for windows without an object, separately for each
// thread.
typedef CTempMap<CWnd, HWND, &CWnd::m_hWnd> TempWndMap;

} // namespace

void AfxHookWindowCreate(CWnd* pWnd)
{
    AfxThreadState& ts = AfxGetThreadState();
    if (!ts.hHookCreate)
        ts.hHookCreate = ::SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
    // The next window created on this thread goes to pWnd. AfxUnhookWindowCreate must follow on
    // the same thread, or an unrelated window could be taken.
    ts.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    AfxThreadState& ts = AfxGetThreadState();
    if (ts.hHookCreate) {
        ::UnhookWindowsHookEx(ts.hHookCreate);
        ts.hHookCreate = nullptr;
    }
    // Read before the pointer is cleared: still set means that the hook never saw a window, and
    // the object has had no WM_NCDESTROY.
    BOOL bTaken = ts.pWndInit == nullptr;
    ts.pWndInit = nullptr;
    return bTaken;
}

int AfxGetPermanentWindowCount()
{
    MapLock lock;
    int n = 0;
    for (auto& e : WndMap())
        if (e.second.pWnd) ++n;
    return n;
}

BOOL AfxIsLibraryModule()
{
    static const BOOL bLibrary = [] {
        HMODULE hOwn = nullptr;
        ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             (LPCSTR)&AfxIsLibraryModule, &hOwn);
        return hOwn && hOwn != ::GetModuleHandleA(nullptr);
    }();
    return bLibrary;
}

int AfxGetLiveWindowCount()
{
    MapLock lock;
    return LiveWindowCountLocked();
}

BOOL AfxReleaseModuleForWindows()
{
    HMODULE hHeld = nullptr;
    {
        MapLock lock;
        if (LiveWindowCountLocked() > 0) return FALSE;
        hHeld = g_hHeldModule;
        g_hHeldModule = nullptr;
    }
    // Our caller holds the library too (it called into it): this is never
    // the last reference. A window made since takes a hold of its own.
    if (hHeld) ::FreeLibrary(hHeld);
    return TRUE;
}

// Pointers returned by the FromHandle functions end here, so they must not be stored beyond the
// handling of a message. Just the calling thread's wrappers are freed.
void AfxDeleteTempMaps()
{
    TempWndMap::Clear();
    CTempMap<CMenu, HMENU, &CMenu::m_hMenu>::Clear();
    CTempMap<CDC, HDC, &CDC::m_hDC>::Clear();
    CTempMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>::Clear();
    CTempMap<CImageList, HIMAGELIST, &CImageList::m_hImageList>::Clear();
}

void AfxInitCommonControls()
{
    static std::once_flag once;
    // CreateEx calls this for each window, so the registration is limited to the first call.
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
    });
}

// A null text counts as empty. Leaving an equal text alone avoids a needless repaint, which
// matters when CCmdUI::SetText repeats the same text.
void AfxSetWindowText(HWND hWnd, LPCTSTR lpszNew)
{
    if (!lpszNew) lpszNew = "";
    int nNewLen = lstrlenA(lpszNew);
    // Short texts are compared first, so that equal ones are not set again.
    char szOld[256];
    if (nNewLen > (int)sizeof szOld - 1 || ::GetWindowTextA(hWnd, szOld, sizeof szOld) != nNewLen ||
        lstrcmpA(szOld, lpszNew) != 0)
        ::SetWindowTextA(hWnd, lpszNew);
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex lock;
    // The set owns the class names. Its elements do not move when others are added, so a returned
    // pointer stays valid for the life of the process.
    static auto* names = new std::set<std::string>;
    HINSTANCE hInst = AfxGetInstanceHandle();
    char name[96];
    // The name is built from the arguments, so equal requests share one class. With 16-digit
    // addresses it takes at most 4 + 4 * 16 + 8 + 4 = 80 characters, which fits the buffer.
    wsprintfA(name, "Kes:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor, (void*)hbrBackground,
              (void*)hIcon);
    // Held over the check and the registration, so that two threads asking for the same class do
    // not both register it.
    std::lock_guard<std::mutex> guard(lock);
    auto it = names->insert(name).first;
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(hInst, name, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProcA; // AfxWndProc takes over at creation
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = it->c_str();
        if (!::RegisterClassA(&wc)) return nullptr;
    }
    return it->c_str();
}

// --- window procedure

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& ts = AfxGetThreadState();
    MSG saved = ts.msgCur;
    ts.msgCur.hwnd = hWnd;
    ts.msgCur.message = message;
    ts.msgCur.wParam = wParam;
    ts.msgCur.lParam = lParam;
    ++ts.nWndProcDepth;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // The failed message gets a neutral result: creation fails, a paint
        // is not repeated for ever.
        if (message == WM_CREATE) lResult = -1;
        if (message == WM_PAINT) ::ValidateRect(hWnd, nullptr);
        AfxReportException(e);
    } catch (const std::exception& e) {
        if (message == WM_CREATE) lResult = -1;
        if (message == WM_PAINT) ::ValidateRect(hWnd, nullptr);
        AfxReportStdException(e.what());
    } catch (...) {
        if (message == WM_CREATE) lResult = -1;
    }
    --ts.nWndProcDepth;
    ts.msgCur = saved;

    if (message == WM_NCDESTROY) {
        AfxStopDialogKeys(hWnd);
        // The window is gone: forget it, give the object its last call.
        CWnd* pMapped = nullptr;
        if (LookupWnd(hWnd, &pMapped, nullptr)) {
            RestoreHandle(hWnd);
            EraseEntry(hWnd);
        }
        if (pMapped == pWnd) {
            pWnd->m_hWnd = nullptr;
            CWinApp* pApp = AfxGetApp();
            if (pApp && pApp->m_pMainWnd == pWnd) pApp->m_pMainWnd = nullptr;
            try {
                pWnd->PostNcDestroy();
            } catch (CException* e) {
                AfxReportException(e);
            } catch (...) {
            }
        }
    }
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = nullptr;
    WNDPROC pfnSuper = nullptr;
    LookupWnd(hWnd, &pWnd, &pfnSuper);
    // The procedure for windows with an object also removes the entry at WM_NCDESTROY; below, that
    // has to be done here.
    if (pWnd) return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
    // Detached, or subclassed over by someone else: pass it on.
    LRESULT lResult = pfnSuper ? ::CallWindowProcA(pfnSuper, hWnd, message, wParam, lParam)
                               : ::DefWindowProcA(hWnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) EraseEntry(hWnd);
    return lResult;
}

// --- CCmdTarget and CCmdUI

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    // The end of the chain: no base map and no entries, so a search that gets this far finds
    // nothing.
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived map first and then its bases, so a derived entry hides a base one;
// within a map the first match wins. An entry for IDs 100 to 110 matches 105. Plain window
// messages are looked up with code 0 and ID 0.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage == nMsg && e->nCode == nCode && e->nID <= nID && nID <= e->nLastID) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg, nEntryCode;
    // Compared as a whole before any splitting, because this value is a marker and not a packed
    // message and code.
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
        nMsg = WM_COMMAND;
        nEntryCode = CN_UPDATE_COMMAND_UI;
    } else {
        // The high word names the message and the low word the notification code. A high word of 0
        // stands for WM_COMMAND, so callers can pass a plain button code; OnNotify packs WM_NOTIFY
        // there.
        nMsg = HIWORD(nCode) ? HIWORD(nCode) : WM_COMMAND;
        nEntryCode = LOWORD(nCode);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nMsg, nEntryCode, nID);
    if (!e) return FALSE;
    // The caller just asks whether a handler exists: it is reported and not run. DoUpdate relies
    // on this.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pmf = e->pfn;
        return TRUE;
    }
    // The signature decides the type to which the stored pointer is cast back, so it must match
    // the handler's real parameters.
    switch (e->nSig) {
    case AfxSigCmd_v:
        (this->*e->pfn)();
        return TRUE;
    case AfxSigCmd_RANGE:
        (this->*AfxMemberCast<void (CCmdTarget::*)(UINT)>(e->pfn))(nID);
        return TRUE;
    case AfxSigCmdUI: {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        if (!pCmdUI) return FALSE;
        // Reset for each handler; one that sets it to TRUE declines, and the command counts as not
        // handled.
        pCmdUI->m_bContinueRouting = FALSE;
        (this->*AfxMemberCast<void (CCmdTarget::*)(CCmdUI*)>(e->pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case AfxSigNotify_v: {
        // For notifications pExtra must point to an AFX_NOTIFY, as OnNotify supplies; without it
        // the handler has nothing to work on.
        AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
        if (!pNotify) return FALSE;
        (this->*AfxMemberCast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    }
    case AfxSigNotify_RANGE: {
        AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
        if (!pNotify) return FALSE;
        (this->*AfxMemberCast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(e->pfn))(nID, pNotify->pNMHDR,
                                                                                        pNotify->pResult);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu) {
        // An entry that opens a submenu keeps its state, though the request is still noted at the
        // end.
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // Never leave the focus on a control being disabled.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            HWND hParent = ::GetParent(m_pOther->m_hWnd);
            if (hParent) ::SendMessageA(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Set even when nothing was changed: it tells DoUpdate that the handler made the decision, so
    // the default rule is not applied on top.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        // A menu knows just checked and unchecked, so 2 shows as checked. A button below receives
        // the number itself, and 2 is its indeterminate state.
        if (!m_pSubMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // BM_SETCHECK is a button message, so the control is first asked whether it is a button.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        if (m_pSubMenu) return;
        // ModifyMenu replaces the state together with the text, so the greyed, disabled and
        // checked bits are read first and passed back.
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther) {
        AfxSetWindowText(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE; // separators, static texts
    // The same object may serve several items in turn, so the previous item's answer is cleared.
    m_bEnableChanged = FALSE;
    BOOL bHandled = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // No update handler called Enable, so the item is enabled exactly when a command handler
        // exists. The filled info argument makes this second OnCmdMsg a lookup that runs nothing.
        AFX_CMDHANDLERINFO info = {nullptr, nullptr};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bHandled;
}

// --- CWnd

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // A temporary holder or a constant such as wndTop has a handle but no map entry of its own, so
    // its end does not destroy a window.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The derived part is gone already: only our own cleanup runs.
        ::DestroyWindow(m_hWnd);
        // DestroyWindow can fail, for instance from another thread. Detaching keeps the map from
        // pointing at a dead object.
        if (m_hWnd) Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    CWnd* pWnd = nullptr;
    if (hWnd) LookupWnd(hWnd, &pWnd, nullptr);
    return pWnd;
}

// Gives null only for a null handle. A window without an object gets a temporary wrapper that the
// next AfxDeleteTempMaps frees, so the result is for use at once.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd) return nullptr;
    CWnd* pWnd = FromHandlePermanent(hWnd);
    return pWnd ? pWnd : TempWndMap::Get(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew || m_hWnd) return FALSE;
    {
        MapLock lock;
        WndEntry& e = WndMap()[hWndNew];
        if (e.pWnd && e.pWnd != this) return FALSE; // has an object already
        e.pWnd = this;
        HoldModuleForWindowsLocked();
    }
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd) {
        MapLock lock;
        auto it = WndMap().find(hWnd);
        if (it != WndMap().end() && it->second.pWnd == this) {
            it->second.pWnd = nullptr;
            if (!it->second.pfnSuper) WndMap().erase(it);
        }
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
    // Attach comes first so that an override can already use m_hWnd.
    PreSubclassWindow();
    SubclassHandle(hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    if (!hWnd) return nullptr;
    // If another subclass sits on top, the procedure cannot be restored; Detach then keeps the
    // entry, and AfxWndProc goes on forwarding.
    RestoreHandle(hWnd);
    Detach();
    return hWnd;
}

// Last chance to change the creation data. A null class name is replaced by a registered default
// class, and FALSE stops the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1));
    return cs.lpszClass != nullptr;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rectangle becomes a position and size: (10, 20, 110, 70) gives x 10, y 20, width 100 and
    // height 50. For a child window the menu argument carries the control ID.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object holds one window at a time; the existing one is left as it is.
    if (m_hWnd) return FALSE;
    AfxInitCommonControls();
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // Called on failure too, so that an object which deletes itself there is not leaked. The
        // caller must then not use such an object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If the hook did take the window and creation failed later, WM_NCDESTROY has already made
    // this call; a second one could delete the object twice.
    if (!AfxUnhookWindowCreate()) PostNcDestroy(); // never got a window
    // Judged by the local handle, since the object may be gone by now.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    HWND hWnd = m_hWnd;
    if (!hWnd) return FALSE;
    // A permanent object is detached (and may be deleted) by WM_NCDESTROY.
    return ::DestroyWindow(hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The message map has first choice; what it leaves goes to the replaced procedure or the
    // system.
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a subclassed control this is the control's own procedure, which gives it its normal
    // behaviour.
    WNDPROC pfnSuper = SuperOf(m_hWnd);
    if (pfnSuper) return ::CallWindowProcA(pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the message that AfxCallWndProc recorded, with its original parameters. A handler that
// changes its own arguments does not affect what is forwarded; it must call DefWindowProc for
// that.
LRESULT CWnd::Default()
{
    const MSG& m = AfxGetThreadState().msgCur;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &AfxGetThreadState().msgCur; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        // An unhandled command returns FALSE, so WindowProc still passes it to the default
        // procedure.
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    UINT nLookup = message;
    // The whole range of colour messages shares one map entry. The original number is still passed
    // on, because the control type is worked out from it.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) nLookup = WM_CTLCOLOR;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nLookup, 0, 0);
    if (!e) return FALSE;
    return DispatchWndMsg(e, message, wParam, lParam, pResult);
}

// Unpacks the parameters into the form that the entry's signature names. Void handlers leave the
// result at 0 unless a case sets it; an unknown signature returns FALSE and the message gets
// default handling.
BOOL CWnd::DispatchWndMsg(const AFX_MSGMAP_ENTRY* e, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
#define KES_PFN(type) (this->*AfxMemberCast<type>(e->pfn))
    LRESULT lResult = 0;
    switch (e->nSig) {
    case AfxSig_lwl:
        lResult = KES_PFN(LRESULT (CWnd::*)(WPARAM, LPARAM))(wParam, lParam);
        break;
    case AfxSig_vv:
        KES_PFN(void (CWnd::*)())();
        break;
    case AfxSig_is:
        lResult = KES_PFN(int (CWnd::*)(LPCREATESTRUCT))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_vwii:
        KES_PFN(void (CWnd::*)(UINT, int, int))((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vii:
        // The casts to short keep the sign: a low word of 0xFFF6 is -10, as for a window left of
        // the main monitor, and not 65526.
        KES_PFN(void (CWnd::*)(int, int))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vt:
        KES_PFN(void (CWnd::*)(UINT_PTR))((UINT_PTR)wParam);
        break;
    case AfxSig_bHELPINFO:
        lResult = KES_PFN(BOOL (CWnd::*)(HELPINFO*))((HELPINFO*)lParam);
        break;
    case AfxSig_vDRAWITEM:
        KES_PFN(void (CWnd::*)(int, LPDRAWITEMSTRUCT))((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        // TRUE tells the sender that the item was drawn.
        lResult = TRUE;
        break;
    case AfxSig_vMEASUREITEM:
        KES_PFN(void (CWnd::*)(int, LPMEASUREITEMSTRUCT))((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_vwp:
        KES_PFN(void (CWnd::*)(UINT, CPoint))((UINT)wParam, CPoint(lParam));
        break;
    case AfxSig_vwl:
        KES_PFN(void (CWnd::*)(UINT, LPARAM))((UINT)wParam, lParam);
        break;
    case AfxSig_hDWw:
        // The type is the distance from the first colour message, so WM_CTLCOLORSTATIC gives 6,
        // which is CTLCOLOR_STATIC.
        lResult = (LRESULT)KES_PFN(HBRUSH (CWnd::*)(CDC*, CWnd*, UINT))(
            CDC::FromHandle((HDC)wParam), FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX);
        break;
    case AfxSig_bD:
        lResult = KES_PFN(BOOL (CWnd::*)(CDC*))(CDC::FromHandle((HDC)wParam));
        break;
    case AfxSig_bWww:
        lResult = KES_PFN(BOOL (CWnd::*)(CWnd*, UINT, UINT))(FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwww:
        KES_PFN(void (CWnd::*)(UINT, UINT, UINT))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vWp:
        KES_PFN(void (CWnd::*)(CWnd*, CPoint))(FromHandle((HWND)wParam), CPoint(lParam));
        break;
    case AfxSig_vMINMAX:
        KES_PFN(void (CWnd::*)(MINMAXINFO*))((MINMAXINFO*)lParam);
        break;
    case AfxSig_vwWb:
        // The low word is the activation state and the high word tells whether the window is
        // minimised.
        KES_PFN(void (CWnd::*)(UINT, CWnd*, BOOL))(LOWORD(wParam), FromHandle((HWND)lParam), HIWORD(wParam));
        break;
    case AfxSig_vW:
        // The capture message names the other window in lParam, the focus messages in wParam.
        KES_PFN(void (CWnd::*)(CWnd*))(FromHandle((HWND)(message == WM_CAPTURECHANGED ? lParam : (LPARAM)wParam)));
        break;
    case AfxSig_vb:
        KES_PFN(void (CWnd::*)(BOOL))((BOOL)wParam);
        break;
    case AfxSig_vbw:
        KES_PFN(void (CWnd::*)(BOOL, UINT))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_vMwb:
        KES_PFN(void (CWnd::*)(CMenu*, UINT, BOOL))(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_h:
        lResult = (LRESULT)KES_PFN(HCURSOR (CWnd::*)())();
        break;
    case AfxSig_vwwS:
        KES_PFN(void (CWnd::*)(UINT, UINT, CScrollBar*))(LOWORD(wParam), (UINT)(short)HIWORD(wParam),
                                                          (CScrollBar*)FromHandle((HWND)lParam));
        break;
    default:
        return FALSE;
    }
#undef KES_PFN
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // Menu or accelerator: a command that its update handler disabled
        // does not run.
        if (nID == 0) return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        // Reported as handled, so the disabled command stops here and is not offered to the
        // default procedure.
        if (!state.m_bEnabled) return TRUE;
        // The high word is 0 for a menu and 1 for an accelerator; both become the same command
        // code and so reach the same handler.
        nCode = CN_COMMAND;
    } else {
        // UpdateData sets controls one by one, and their change notifications would run handlers
        // while the members are half transferred.
        if (AfxGetThreadState().hLockoutNotifyWindow == m_hWnd) return TRUE; // data exchange running
        LRESULT lResult = 0;
        // The control's own object is asked first; the parent's handler runs only if it declines.
        if (ReflectChildNotify(hWndCtrl, WM_COMMAND, wParam, lParam, &lResult)) return TRUE;
        if (nID == 0) return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (AfxGetThreadState().hLockoutNotifyWindow == m_hWnd) return TRUE;
    if (ReflectChildNotify(pNMHDR->hwndFrom, WM_NOTIFY, pNMHDR->idFrom, lParam, pResult)) return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // Notification codes are mostly negative and are cut to 16 bits, so NM_CLICK (-2) becomes
    // 0xFFFE. WM_NOTIFY in the high word lets OnCmdMsg tell them from command codes.
    return OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG((WORD)pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only permanent objects are asked: a temporary wrapper has no handlers of its own.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (!pChild) return FALSE;
    return pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotifyToMap(message, wParam, lParam, pResult);
}

// Reflected entries are stored under the message number plus WM_REFLECT_BASE, with ID 0, so they
// cannot be confused with the control's handlers for messages from its own children.
BOOL CWnd::ReflectChildNotifyToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP* pMap = GetMessageMap();
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMap, WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        if (!e || e->nSig != AfxSigCmd_v) return FALSE;
        (static_cast<CCmdTarget*>(this)->*e->pfn)();
        if (pResult) *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMap, WM_REFLECT_BASE + WM_NOTIFY, (WORD)pNMHDR->code, 0);
        if (!e || e->nSig != AfxSigNotify_v) return FALSE;
        LRESULT lResult = 0;
        (static_cast<CCmdTarget*>(this)->*AfxMemberCast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR,
                                                                                                          &lResult);
        if (pResult) *pResult = lResult;
        return TRUE;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMap, WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
        if (!e || e->nSig != AfxSig_hDw) return FALSE;
        HBRUSH hbr = (this->*AfxMemberCast<HBRUSH (CWnd::*)(CDC*, UINT)>(e->pfn))(CDC::FromHandle((HDC)wParam),
                                                                                   message - WM_CTLCOLORMSGBOX);
        // Without a brush the control has declined, and the parent's colour handling goes on.
        if (!hbr) return FALSE;
        if (pResult) *pResult = (LRESULT)hbr;
        return TRUE;
    }
    // Drawing and measuring requests end here as unhandled; a control that wants them overrides
    // OnChildNotify.
    return FALSE;
}

// Offers the message to the target window and then to its parents until one takes it. hWndStop is
// itself still asked; null walks to the top. For a pop-up GetParent gives the owner, so owners are
// asked too.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp) pApp->WinHelp(dwData, nCmd);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Control notifications caused by the exchange itself are not routed.
    struct Lockout {
        HWND old;
        explicit Lockout(HWND h) : old(AfxGetThreadState().hLockoutNotifyWindow)
        {
            AfxGetThreadState().hLockoutNotifyWindow = h;
        }
        ~Lockout() { AfxGetThreadState().hLockoutNotifyWindow = old; }
    } lockout(m_hWnd);
    try {
        DoDataExchange(&dx);
        return !dx.m_bRefused;
    } catch (CUserException* e) {
        e->Delete(); // the user has been told
    } catch (CException* e) {
        AfxReportException(e);
    }
    return FALSE;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        UINT nID = (UINT)::GetDlgCtrlID(hWndChild);
        // Static texts commonly share such IDs, so no command can be tied to them.
        if (nID == 0 || LOWORD(nID) == 0xFFFF) continue;
        CWnd wndTemp(hWndChild); // unmapped holder for the update
        state.m_nID = nID;
        state.m_pOther = &wndTemp;
        // Only push buttons are disabled for lack of a handler; check boxes,
        // radio buttons and group boxes work on their own.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            if (!(::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
                bDisable = FALSE;
            } else {
                // The low four bits hold the button type. Just the automatic types and group boxes
                // are exempt; a plain BS_CHECKBOX depends on its parent to change state and is
                // treated like a push button.
                UINT nStyle = (UINT)::GetWindowLongA(hWndChild, GWL_STYLE) & 0x0F;
                if (nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_GROUPBOX ||
                    nStyle == BS_AUTORADIOBUTTON)
                    bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
        wndTemp.m_hWnd = nullptr;
    }
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = GetStyle();
    // Removing comes before adding, so a bit named in both ends up set: style 5, remove 1, add 2
    // gives 6.
    DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew) return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (LONG)dwNew);
    // Windows caches frame data, so a change to border or caption styles shows only when nFlags
    // contains SWP_FRAMECHANGED.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = GetExStyle();
    DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew) return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, (LONG)dwNew);
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const
{
    int nLen = ::GetWindowTextLengthA(m_hWnd);
    char* p = rString.GetBuffer(nLen + 1);
    int nGot = ::GetWindowTextA(m_hWnd, p, nLen + 1);
    // The reported length can be larger than the text, so the number of characters really copied
    // sets the final length.
    rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    // A missing control gives 0 and an empty string, the same as a control without text.
    if (!hWnd) return 0;
    CWnd wnd(hWnd);
    wnd.GetWindowText(rString);
    wnd.m_hWnd = nullptr;
    return rString.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return (HICON)::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return (HICON)::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    // Windows rejects the structure unless its length is filled in, so the caller need not do it.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    // The caller's structure is const, so the length is set in a copy.
    WINDOWPLACEMENT wp = *lpwndpl;
    wp.length = sizeof wp;
    return ::SetWindowPlacement(m_hWnd, &wp);
}

// Treats the rectangle as two points, top left and bottom right, and converts each.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    // Without an alternate, a child is centred on its parent and a top-level window on its owner.
    if (!hWndCenter) hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndCenter && !(dwStyle & WS_CHILD)) {
        // An invisible or minimised owner is no place to centre on.
        DWORD dwCenterStyle = (DWORD)::GetWindowLongA(hWndCenter, GWL_STYLE);
        if (!(dwCenterStyle & WS_VISIBLE) || (dwCenterStyle & WS_MINIMIZE)) hWndCenter = nullptr;
    }
    // The three rectangles must share one coordinate system: the screen's for a top-level window,
    // the parent's client area for a child.
    RECT rcDlg, rcArea, rcCenter;
    ::GetWindowRect(m_hWnd, &rcDlg);
    if (!(dwStyle & WS_CHILD)) {
        MONITORINFO mi = {};
        mi.cbSize = sizeof mi;
        // The owner's monitor is used, so that a dialog appears on the screen where its owner is.
        HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        if (hMonitor && ::GetMonitorInfoA(hMonitor, &mi))
            rcArea = mi.rcWork;
        else
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
        if (hWndCenter)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    } else {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        // Here the limits always come from the parent, while the centre may be another window,
        // whose rectangle is mapped into the parent's coordinates.
        if (!hWndCenter) hWndCenter = hWndParent;
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, (LPPOINT)&rcCenter, 2);
        // rcDlg in the parent's client coordinates
        ::MapWindowPoints(nullptr, hWndParent, (LPPOINT)&rcDlg, 2);
    }
    int cx = rcDlg.right - rcDlg.left, cy = rcDlg.bottom - rcDlg.top;
    // An area from 0 to 800 and a window 300 wide give 400 - 150 = 250.
    int x = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
    if (x + cx > rcArea.right) x = rcArea.right - cx;
    // The left and top limits are applied last, so they win for a window larger than the area:
    // 1000 wide in 0 to 800 first gives -200, then 0, and the caption's start stays visible.
    if (x < rcArea.left) x = rcArea.left;
    if (y + cy > rcArea.bottom) y = rcArea.bottom - cy;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWnd = m_hWnd;
    for (;;) {
        // The climb goes through parents for child windows and owners for the rest, so it ends at
        // the outermost owner and not at the first top-level window.
        HWND hNext = (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
        if (!hNext) break;
        hWnd = hNext;
    }
    return FromHandle(hWnd);
}

HWND CWnd::GetSafeOwner_(HWND hParent)
{
    HWND hWnd = hParent;
    if (!hWnd) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain ? pMain->GetSafeHwnd() : nullptr;
        // Falls back to the active window when there is no main window or its handle is dead.
        if (!hWnd || !::IsWindow(hWnd)) hWnd = ::GetActiveWindow();
    }
    // A pop-up cannot be owned by a child window.
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    // Applies only when no parent was given: if the chosen window already has a dialog open, the
    // new window belongs above that one.
    if (!hParent && hWnd) hWnd = ::GetLastActivePopup(hWnd);
    return hWnd;
}

int CWnd::GetCheckedRadioButton(int nIDFirst, int nIDLast) const
{
    for (int nID = nIDFirst; nID <= nIDLast; ++nID)
        if (::IsDlgButtonChecked(m_hWnd, nID)) return nID;
    // 0 means that no button in the range is checked.
    return 0;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        ::SendMessageA(hChild, message, wParam, lParam);
        // Each child gets the message before its own children do, and siblings are visited from
        // the top of the Z order.
        if (bDeep && ::GetTopWindow(hChild)) {
            // An unmapped holder, so the recursion needs no permanent object or temporary wrapper
            // for the child.
            CWnd child(hChild);
            child.SendMessageToDescendants(message, wParam, lParam, TRUE);
            child.m_hWnd = nullptr;
        }
    }
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxMessageBoxCore(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// --- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// These handlers forward the recorded message, not their arguments. An override may call its base
// version while that same message is being handled, to keep the default behaviour.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu, hwndItem holds a menu handle and not a window, so there is no control to ask.
    if (lpDrawItemStruct->CtlType != ODT_MENU) {
        LRESULT lResult = 0;
        if (ReflectChildNotify(lpDrawItemStruct->hwndItem, WM_DRAWITEM, (WPARAM)nIDCtl, (LPARAM)lpDrawItemStruct,
                               &lResult))
            return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        LRESULT lResult = 0;
        // This structure carries no window handle, so the control is found by its ID.
        HWND hWndCtl = ::GetDlgItem(m_hWnd, (int)lpMeasureItemStruct->CtlID);
        if (hWndCtl && ReflectChildNotify(hWndCtl, WM_MEASUREITEM, (WPARAM)nIDCtl, (LPARAM)lpMeasureItemStruct, &lResult))
            return;
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT lResult = 0;
    // Rebuilds the original message number from the control type, undoing the subtraction made in
    // DispatchWndMsg, and lets the control choose its own brush first.
    if (pWnd && ReflectChildNotify(pWnd->m_hWnd, WM_CTLCOLORMSGBOX + nCtlColor, (WPARAM)pDC->GetSafeHdc(),
                                   (LPARAM)pWnd->m_hWnd, &lResult))
        return (HBRUSH)lResult;
    return (HBRUSH)Default();
}
