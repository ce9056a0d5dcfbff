// Test helpers: answering modal windows (message boxes, common dialogs, our
// own modal dialogs) from a test, so that no test waits on a window.
#pragma once
#include "Types.h"
#include "CString.h"
#include "MessageBox.h"
#include <functional>
#include <vector>

// While it lives, each new dialog-class window ("#32770": message boxes,
// common dialogs, dialogs from templates) that the thread activates is
// handed to the handler, once. The handler runs from the window's own
// modal loop shortly after activation (not inside the hook), so it may
// send messages, set texts and post or send the command that ends it.
class CTestModalAnswer {
public:
    typedef std::function<void(HWND hWnd)> Handler;
    // bAnyTopLevel: every top-level window, not only dialog-class ones.
    explicit CTestModalAnswer(Handler handler, BOOL bAnyTopLevel = FALSE);
    ~CTestModalAnswer();
    CTestModalAnswer(const CTestModalAnswer&) = delete;
    CTestModalAnswer& operator=(const CTestModalAnswer&) = delete;

    // Windows handed to the handler so far, in order.
    const std::vector<HWND>& GetWindows() const { return m_windows; }
    int GetCount() const { return (int)m_windows.size(); }

    // Helpers for handlers.
    // Posts WM_COMMAND for button nID as a click would (BN_CLICKED).
    static void PostCommand(HWND hWnd, UINT nID);
    static CString GetWindowText(HWND hWnd);
    // The text of a message box (its static control 0xFFFF).
    static CString GetMessageBoxText(HWND hWnd);
    static CString GetClassName(HWND hWnd);

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    void Deliver();

    Handler m_handler;
    BOOL m_bAnyTopLevel;
    HHOOK m_hHook = nullptr;
    UINT_PTR m_nTimer = 0;
    std::vector<HWND> m_windows; // every window handed over, in order
    std::vector<HWND> m_live;    // those still alive (a handle may come again)
    std::vector<HWND> m_pending;
    static const int kMaxWaits = 100; // 5 ms each
    int m_nWaits = 0;
    CTestModalAnswer* m_pPrev = nullptr;
};

// Records every message box while it lives (through AfxSetMessageBoxHook)
// and answers each with the next reply of the queue, IDOK when it is empty.
class CMessageBoxRecorder {
public:
    struct Box {
        CString text;
        CString caption;
        UINT type;
    };
    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    void QueueReply(int nButton) { m_replies.push_back(nButton); }
    const std::vector<Box>& GetBoxes() const { return m_boxes; }
    int GetCount() const { return (int)m_boxes.size(); }
    // Text of the last box, empty when there was none.
    CString GetLastText() const { return m_boxes.empty() ? CString() : m_boxes.back().text; }
    void Clear() { m_boxes.clear(); }

private:
    static int Hook(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
    std::vector<Box> m_boxes;
    std::vector<int> m_replies;
    AFX_MSGBOX_HOOK m_pPrevHook = nullptr;
    CMessageBoxRecorder* m_pPrev = nullptr;
};
