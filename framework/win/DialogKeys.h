// Dialog keys (Tab, Enter, Esc, arrows) for the modeless dialogs of a
// library. A host's own message loop knows nothing of them, so a thread
// message hook (WH_GETMESSAGE) offers each key message aimed at one of them
// to its PreTranslateMessage chain (IsDialogMessage) before the host sees
// it; a message taken there reaches the host as WM_NULL.
#pragma once
#include <windows.h>

// Serves a modeless dialog of this module; the thread's hook comes with the
// first such window. A child dialog is served only while its top-level
// window is not a dialog box: a dialog box's own loop gives it the keys.
void AfxServeDialogKeys(HWND hWnd);
// Forgets the window (at its WM_NCDESTROY); the hook goes with the thread's
// last one.
void AfxStopDialogKeys(HWND hWnd);
// The thread's hook, NULL when none is set (for tests).
HHOOK AfxGetDialogKeysHook();
