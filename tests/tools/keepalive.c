/* Holds one hidden window for the length of a test run. Wine's desktop
 * process ends about a second after its last window goes, and takes the
 * clipboard's contents with it; tests that pass data between processes need
 * it to stay.
 *
 *   keepalive         run until WM_CLOSE or the stop event is set
 *   keepalive /stop   set the stop event of a running instance
 */
#include <windows.h>
#include <string.h>

static const char kEventName[] = "KesKeepAliveStop";
static const char kClassName[] = "KesKeepAlive";

static LRESULT CALLBACK KeepAliveProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

static int StopRunning(void)
{
    HANDLE ev = OpenEventA(EVENT_MODIFY_STATE, FALSE, kEventName);
    if (!ev)
        return 1; /* none running */
    SetEvent(ev);
    CloseHandle(ev);
    return 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prev, LPSTR cmdLine, int show)
{
    HANDLE stop;
    WNDCLASSA wc;
    HWND hwnd;
    MSG msg;
    int running = 1;

    (void)prev;
    (void)show;
    if (cmdLine && (strstr(cmdLine, "/stop") || strstr(cmdLine, "-stop")))
        return StopRunning();

    stop = CreateEventA(NULL, TRUE, FALSE, kEventName);
    if (!stop)
        return 2;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(stop); /* one instance is enough */
        return 0;
    }

    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = KeepAliveProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    if (!RegisterClassA(&wc))
        return 3;
    /* A top-level window (not message-only): it is what keeps the desktop. */
    hwnd = CreateWindowA(kClassName, kClassName, WS_OVERLAPPED, 0, 0, 1, 1,
                         NULL, NULL, instance, NULL);
    if (!hwnd)
        return 4;

    while (running) {
        DWORD r = MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) {
            DestroyWindow(hwnd);
        } else if (r != WAIT_OBJECT_0 + 1) {
            break;
        }
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                running = 0;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    CloseHandle(stop);
    return 0;
}
