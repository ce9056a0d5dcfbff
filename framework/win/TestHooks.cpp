/*
 * Lets a test answer modal windows and message boxes without a user. A thread hook notices
 * activated windows and queues them, and a timer then hands them to the handler from the modal
 * loop; message boxes can instead be caught through the message box hook and answered from a
 * queue. Both kinds of object form a chain through a previous pointer, so nested ones must be
 * destroyed in the reverse order of creation.
 */
#include "TestHooks.h"
#include <algorithm>

namespace {
// Per thread, as the CBT hook is, while the recorder below is shared by the whole process.
thread_local CTestModalAnswer* t_pAnswer = nullptr;
CMessageBoxRecorder* g_pRecorder = nullptr;

bool Contains(const std::vector<HWND>& v, HWND h) { return std::find(v.begin(), v.end(), h) != v.end(); }
} // namespace

CTestModalAnswer::CTestModalAnswer(Handler handler, BOOL bAnyTopLevel)
    : m_handler(std::move(handler)), m_bAnyTopLevel(bAnyTopLevel)
{
    m_pPrev = t_pAnswer;
    t_pAnswer = this;
    m_hHook = ::SetWindowsHookExA(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
}

CTestModalAnswer::~CTestModalAnswer()
{
    // The hook goes first, so that no new window can be queued and start another timer while the
    // object is torn down.
    if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
    if (m_nTimer) ::KillTimer(nullptr, m_nTimer);
    t_pAnswer = m_pPrev;
}

LRESULT CALLBACK CTestModalAnswer::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Every instance of the thread has a hook here; the innermost answers.
    CTestModalAnswer* p = t_pAnswer;
    if (p && nCode == HCBT_ACTIVATE) {
        HWND hWnd = (HWND)wParam;
        BOOL bTake = !(::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) &&
                     (p->m_bAnyTopLevel || GetClassName(hWnd) == "#32770");
        // A dialog is activated again whenever the user or a nested box returns to it. Being in
        // either list means it was already seen, so it is not handed over twice.
        if (bTake && !Contains(p->m_pending, hWnd) && !Contains(p->m_live, hWnd)) {
            p->m_pending.push_back(hWnd);
            // Answered from the modal loop, not from inside the hook.
            if (!p->m_nTimer) p->m_nTimer = ::SetTimer(nullptr, 0, 1, TimerProc);
        }
    } else if (p && nCode == HCBT_DESTROYWND) {
        // A later window may get the same handle.
        HWND hWnd = (HWND)wParam;
        p->m_live.erase(std::remove(p->m_live.begin(), p->m_live.end(), hWnd), p->m_live.end());
        p->m_pending.erase(std::remove(p->m_pending.begin(), p->m_pending.end(), hWnd), p->m_pending.end());
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void CALLBACK CTestModalAnswer::TimerProc(HWND, UINT, UINT_PTR nID, DWORD)
{
    CTestModalAnswer* p = t_pAnswer;
    // The tick belongs to another instance or to a timer already replaced; it is cancelled and
    // delivers nothing.
    if (!p || p->m_nTimer != nID) {
        ::KillTimer(nullptr, nID);
        return;
    }
    p->Deliver();
}

void CTestModalAnswer::Deliver()
{
    ::KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
    // A modal dialog is shown only once its loop first goes idle, and the
    // timer may fire before that: answer a window as a user would, once it
    // is on screen (or after about half a second, for one that never shows).
    std::vector<HWND> pending, waiting;
    // The list is emptied before handlers run. A handler may open another window, whose activation
    // then fills m_pending and starts a new timer without disturbing this loop.
    pending.swap(m_pending);
    for (HWND hWnd : pending) {
        if (!::IsWindow(hWnd)) continue;
        // For a single hidden window, 99 ticks put it back in the queue and the 100th, when
        // m_nWaits reaches kMaxWaits, delivers it anyway.
        if (!::IsWindowVisible(hWnd) && ++m_nWaits < kMaxWaits) {
            waiting.push_back(hWnd);
            continue;
        }
        m_windows.push_back(hWnd);
        m_live.push_back(hWnd);
        try {
            // An exception must not leave through the system's timer callback, so it ends here.
            if (m_handler) m_handler(hWnd);
        } catch (...) {
        }
    }
    if (!waiting.empty()) {
        m_pending.insert(m_pending.end(), waiting.begin(), waiting.end());
        if (!m_nTimer) m_nTimer = ::SetTimer(nullptr, 0, 5, TimerProc);
    } else {
        m_nWaits = 0;
    }
}

void CTestModalAnswer::PostCommand(HWND hWnd, UINT nID)
{
    ::PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hWnd, (int)nID));
}

CString CTestModalAnswer::GetWindowText(HWND hWnd)
{
    char buf[1024] = {};
    ::GetWindowTextA(hWnd, buf, sizeof buf);
    return CString(buf);
}

CString CTestModalAnswer::GetMessageBoxText(HWND hWnd)
{
    char buf[4096] = {};
    ::GetDlgItemTextA(hWnd, 0xFFFF, buf, sizeof buf);
    return CString(buf);
}

CString CTestModalAnswer::GetClassName(HWND hWnd)
{
    char buf[256] = {};
    ::GetClassNameA(hWnd, buf, sizeof buf);
    return CString(buf);
}

CMessageBoxRecorder::CMessageBoxRecorder()
{
    m_pPrev = g_pRecorder;
    g_pRecorder = this;
    m_pPrevHook = AfxSetMessageBoxHook(Hook);
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    AfxSetMessageBoxHook(m_pPrevHook);
    g_pRecorder = m_pPrev;
}

int CMessageBoxRecorder::Hook(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    CMessageBoxRecorder* p = g_pRecorder;
    // IDOK lets the caller go on when no recorder is alive.
    if (!p) return IDOK;
    p->m_boxes.push_back(Box{CString(lpszText), CString(lpszCaption), nType});
    if (p->m_replies.empty()) return IDOK;
    int nReply = p->m_replies.front();
    // Replies are used up in the order queued: after IDNO and IDYES, the first box gets IDNO, the
    // second IDYES and the third IDOK.
    p->m_replies.erase(p->m_replies.begin());
    return nReply;
}
