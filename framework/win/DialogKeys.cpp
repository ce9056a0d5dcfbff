/*
 * Keeps, per thread, a message hook and the list of modeless dialogs it serves. AfxServeDialogKeys
 * adds a window and AfxStopDialogKeys removes it, while GetMessageHook finds the dialog a key
 * belongs to and offers it the message. One mutex guards the table, and it is released before a
 * dialog handles a key.
 */
#include "DialogKeys.h"
#include "Wnd.h"
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct ThreadKeys {
    DWORD dwThreadId;
    HHOOK hHook;
    std::vector<HWND> windows;
};

// Allocated and not deleted, like the table below, so both stay usable while other static objects
// are destroyed at exit.
std::mutex& Lock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

std::vector<ThreadKeys>& Threads()
{
    static auto* v = new std::vector<ThreadKeys>;
    return *v;
}

// Call with Lock() held; the pointer is good only until the table changes or the lock is released.
ThreadKeys* Find(DWORD dwThreadId)
{
    for (ThreadKeys& t : Threads())
        if (t.dwThreadId == dwThreadId) return &t;
    return nullptr;
}

BOOL IsDialogBox(HWND hWnd)
{
    char name[16] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return lstrcmpA(name, "#32770") == 0;
}

// The served window that holds hWnd, or NULL.
HWND ServingWindow(const std::vector<HWND>& windows, HWND hWnd)
{
    for (HWND hDlg : windows) {
        if (!::IsWindow(hDlg) || (hWnd != hDlg && !::IsChild(hDlg, hWnd))) continue;
        // The search ends here and does not try later windows: the key belongs to the dialog box's
        // own loop.
        if ((::GetWindowLongA(hDlg, GWL_STYLE) & WS_CHILD) && IsDialogBox(::GetAncestor(hDlg, GA_ROOT)))
            return nullptr;
        return hDlg;
    }
    return nullptr;
}

// Only PM_REMOVE counts, so a message that is first peeked at and then removed is not handled
// twice.
LRESULT CALLBACK GetMessageHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    MSG* pMsg = (MSG*)lParam;
    // Every message of the thread passes here: only key messages copy the
    // list of served windows.
    BOOL key = nCode == HC_ACTION && wParam == PM_REMOVE && pMsg && pMsg->hwnd && pMsg->message >= WM_KEYFIRST &&
               pMsg->message <= WM_KEYLAST;
    HHOOK hHook = nullptr;
    std::vector<HWND> windows;
    {
        std::lock_guard<std::mutex> lock(Lock());
        if (ThreadKeys* t = Find(::GetCurrentThreadId())) {
            hHook = t->hHook;
            // Copied so that handling runs without the lock: a key that closes the dialog may lead
            // to AfxStopDialogKeys, which takes the same non-recursive mutex.
            if (key) windows = t->windows;
        }
    }
    if (key) {
        HWND hDlg = ServingWindow(windows, pMsg->hwnd);
        // The handling may end the window and with it this hook.
        if (hDlg && CWnd::WalkPreTranslateTree(hDlg, pMsg)) {
            pMsg->message = WM_NULL;
            pMsg->wParam = 0;
            pMsg->lParam = 0;
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

} // namespace

void AfxServeDialogKeys(HWND hWnd)
{
    if (!hWnd) return;
    DWORD dwThreadId = ::GetWindowThreadProcessId(hWnd, nullptr);
    std::lock_guard<std::mutex> lock(Lock());
    ThreadKeys* t = Find(dwThreadId);
    if (!t) {
        // A thread's first window must be registered from that thread; later ones may come from
        // elsewhere. Adding a window twice has no effect.
        if (dwThreadId != ::GetCurrentThreadId()) return;
        HHOOK hHook = ::SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, dwThreadId);
        if (!hHook) return;
        Threads().push_back({dwThreadId, hHook, {}});
        t = &Threads().back();
    }
    if (std::find(t->windows.begin(), t->windows.end(), hWnd) == t->windows.end()) t->windows.push_back(hWnd);
}

// Searches the lists of all threads, so it works from whichever thread calls it; an unknown window
// is ignored.
void AfxStopDialogKeys(HWND hWnd)
{
    std::lock_guard<std::mutex> lock(Lock());
    auto& threads = Threads();
    for (auto it = threads.begin(); it != threads.end(); ++it) {
        auto w = std::find(it->windows.begin(), it->windows.end(), hWnd);
        if (w == it->windows.end()) continue;
        it->windows.erase(w);
        if (it->windows.empty()) {
            ::UnhookWindowsHookEx(it->hHook);
            threads.erase(it);
        }
        return;
    }
}

HHOOK AfxGetDialogKeysHook()
{
    std::lock_guard<std::mutex> lock(Lock());
    ThreadKeys* t = Find(::GetCurrentThreadId());
    return t ? t->hHook : nullptr;
}
