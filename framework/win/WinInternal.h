// Shared by the window part's sources only.
#pragma once
#include "Wnd.h"
#include "Exception.h"
#include <unordered_map>

struct AfxThreadState {
    MSG msgCur = {};            // the message being handled (for Default)
    int nWndProcDepth = 0;      // nesting of our window procedures
    CWnd* pWndInit = nullptr;   // window to take at the next creation
    HHOOK hHookCreate = nullptr;
    HWND hLockoutNotifyWindow = nullptr; // UpdateData in progress
    POINT ptLastMouse = {-1, -1};
    UINT nLastMouseMsg = 0;
};
AfxThreadState& AfxGetThreadState();

// FALSE for messages that do not end an idle period (repeated mouse moves
// at the same point, paints, caret blinks).
BOOL AfxIsIdleMessage(const MSG* pMsg);

// Tells the user about an exception that reached a window procedure or a
// callback (a data-exchange failure has already been told) and deletes it.
void AfxReportException(CException* e);
void AfxReportStdException(const char* what);

// The handle an owning wrapper (image list, device context, menu, drawing
// object) holds: taken only into an empty wrapper, given up without being
// freed, or freed with the wrapper's function (FALSE when there is none).
template <class H>
BOOL AfxAttachHandle(H& hOwned, H h)
{
    if (!h || hOwned) return FALSE;
    hOwned = h;
    return TRUE;
}

template <class H>
H AfxDetachHandle(H& hOwned)
{
    H h = hOwned;
    hOwned = nullptr;
    return h;
}

template <class H, class Free>
BOOL AfxFreeHandle(H& hOwned, Free pfnFree)
{
    if (!hOwned) return FALSE;
    return pfnFree(AfxDetachHandle(hOwned));
}

// Wrappers made for handles that have no object of their own; they are
// freed together at idle time (AfxDeleteTempMaps).
template <class T, class H, H T::*Member>
class CTempMap {
public:
    static T* Get(H h)
    {
        if (!h) return nullptr;
        auto& m = Map();
        auto it = m.find(h);
        if (it != m.end()) return it->second;
        T* p = new T;
        p->*Member = h;
        m.emplace(h, p);
        return p;
    }
    static void Clear()
    {
        auto& m = Map();
        std::unordered_map<H, T*> old;
        old.swap(m);
        for (auto& e : old) {
            e.second->*Member = nullptr; // the wrapper owns nothing
            delete e.second;
        }
    }

private:
    static std::unordered_map<H, T*>& Map()
    {
        thread_local std::unordered_map<H, T*> m;
        return m;
    }
};

// Start of a modal run: the owner is disabled while the run lasts. TRUE when
// this disabled it, so that the end of the run enables it again.
inline BOOL AfxDisableModalOwner(HWND hWndOwner)
{
    if (!hWndOwner || hWndOwner == ::GetDesktopWindow() || !::IsWindowEnabled(hWndOwner)) return FALSE;
    ::EnableWindow(hWndOwner, FALSE);
    return TRUE;
}

// End of a modal run of hWnd: the owner is enabled again before the window
// is hidden, so that activation goes back to it and not to some other
// program's window.
inline void AfxHideModalWindow(HWND hWnd, HWND hWndOwner, BOOL bEnableOwner)
{
    if (bEnableOwner) ::EnableWindow(hWndOwner, TRUE);
    if (!hWnd) return;
    HWND hWndActive = ::GetActiveWindow();
    BOOL bWasActive = hWndActive == hWnd || ::IsChild(hWnd, hWndActive);
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (bWasActive && hWndOwner) ::SetActiveWindow(hWndOwner);
}
