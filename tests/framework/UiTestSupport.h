// Helpers of the window tests: a message pump with a time limit.
#pragma once
#include <windows.h>

// Dispatches messages until pred() holds or timeoutMs passes; the result
// is pred()'s last value.
template <class Pred>
bool PumpUntil(Pred pred, DWORD timeoutMs = 3000)
{
    DWORD start = GetTickCount();
    MSG msg;
    while (!pred()) {
        if (GetTickCount() - start > timeoutMs) return false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!pred()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Dispatches what is queued now.
inline void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
