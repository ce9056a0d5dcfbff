// The user's actions on controls, answers to the modal dialogs that the
// editor's pages open (common dialogs included), and screenshots: for the
// window tests of the pages, in a stand-in editor or in the real one.
#pragma once
#include <doctest/doctest.h>

#include "CString.h"
#include "TestHooks.h"
#include "../framework/UiTestSupport.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

namespace pagetest {

enum {
    // The colour dialog's red, green and blue fields.
    IDC_COLOR_RED = 706,
    IDC_COLOR_GREEN = 707,
    IDC_COLOR_BLUE = 708,
    // The open-file dialog's name field, and the web path of ours.
    IDC_FILE_NAME = 1148,
    IDC_WEB_PATH = 1000,
};

// ------------------------------------------------------------ user actions

inline CString TextOf(HWND h)
{
    char buf[1024] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return CString(buf);
}

// Keys as the keyboard gives them to the window with the focus.
inline void Key(UINT vk)
{
    HWND h = GetFocus();
    SendMessageA(h, WM_KEYDOWN, vk, 1);
    SendMessageA(h, WM_KEYUP, vk, 0xC0000001);
}

// Focus into the field, everything in it selected, then the characters
// ('\r' makes a new line in a multi-line field).
inline void Type(HWND h, const char* text)
{
    SetFocus(h);
    HWND target = GetFocus(); // the edit inside a combo box
    SendMessageA(target, EM_SETSEL, 0, -1);
    for (const char* p = text; *p; ++p) SendMessageA(target, WM_CHAR, (WPARAM)(BYTE)*p, 1);
}

// Tab to the next control of the page, as the dialog manager does.
inline void TabAway(HWND hPage) { SendMessageA(hPage, WM_NEXTDLGCTL, 0, 0); }

// A row of a closed combo box chosen with the arrow keys.
inline void Pick(HWND combo, int row)
{
    SetFocus(combo);
    int cur = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (cur == CB_ERR) {
        for (int i = 0; i <= row; ++i) Key(VK_DOWN);
    } else {
        for (; cur < row; ++cur) Key(VK_DOWN);
        for (; cur > row; --cur) Key(VK_UP);
    }
}

inline void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// The first window below hRoot (in the order the system walks them) for
// which pred holds, or null.
inline HWND FirstChild(HWND hRoot, const std::function<bool(HWND)>& pred)
{
    struct Find {
        const std::function<bool(HWND)>* pred;
        HWND found;
        static BOOL CALLBACK Proc(HWND h, LPARAM lp)
        {
            Find* f = (Find*)lp;
            if (!f->found && (*f->pred)(h)) f->found = h;
            return TRUE;
        }
    } find{&pred, nullptr};
    EnumChildWindows(hRoot, Find::Proc, (LPARAM)&find);
    return find.found;
}

// The visible control nID somewhere below hRoot (on the page in front of
// an editor), or null.
inline HWND VisibleControl(HWND hRoot, int nID)
{
    return FirstChild(hRoot, [nID](HWND h) { return GetDlgCtrlID(h) == nID && IsWindowVisible(h); });
}

inline bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// --------------------------------------------------------- modal answers

// Answers each modal dialog the thread opens with the next handler of the
// queue, in order; dialogs beyond the queue are cancelled. Handlers may open
// further dialogs (a browse button of a sub-dialog): those take the next
// handlers.
struct Answers {
    typedef std::function<void(HWND)> Handler;
    std::deque<Handler> queue;
    std::vector<CString> captions;
    std::vector<HWND> before; // windows that were there already (the editor)
    CTestModalAnswer answer{[this](HWND h) {
        if (std::find(before.begin(), before.end(), h) != before.end()) return;
        captions.push_back(CTestModalAnswer::GetWindowText(h));
        if (queue.empty()) {
            CTestModalAnswer::PostCommand(h, IDCANCEL);
            return;
        }
        Handler f = queue.front();
        queue.pop_front();
        f(h);
    }};
    Answers()
    {
        EnumThreadWindows(GetCurrentThreadId(), Collect, (LPARAM)&before);
    }
    static BOOL CALLBACK Collect(HWND h, LPARAM lp)
    {
        ((std::vector<HWND>*)lp)->push_back(h);
        return TRUE;
    }
    Answers& Then(Handler f)
    {
        queue.push_back(std::move(f));
        return *this;
    }
};

inline Answers::Handler PickColor(int r, int g, int b)
{
    return [=](HWND h) {
        SetDlgItemInt(h, IDC_COLOR_RED, r, FALSE);
        SetDlgItemInt(h, IDC_COLOR_GREEN, g, FALSE);
        SetDlgItemInt(h, IDC_COLOR_BLUE, b, FALSE);
        CTestModalAnswer::PostCommand(h, IDOK);
    };
}

inline Answers::Handler Cancel()
{
    return [](HWND h) { CTestModalAnswer::PostCommand(h, IDCANCEL); };
}

// The child dialog that holds control nID, below hDlg.
inline HWND ChildWithControl(HWND hDlg, int nID)
{
    return FirstChild(hDlg, [nID](HWND h) { return GetDlgItem(h, nID) != nullptr; });
}

// What the file dialog showed when it opened.
struct FileDialogSeen {
    CString webPath;
    CString fileName;
    BOOL hadWebPathField = FALSE;
};

// The open-file dialog: types the web path into our field (when given),
// puts the file's name into the name field and presses Open.
inline Answers::Handler ChooseFile(CString path, const char* webPath, FileDialogSeen* seen = nullptr)
{
    CString typed = webPath ? CString(webPath) : CString();
    bool bType = webPath != nullptr;
    return [=](HWND h) {
        HWND child = ChildWithControl(h, IDC_WEB_PATH);
        if (seen) {
            seen->hadWebPathField = child != nullptr;
            if (child) seen->webPath = TextOf(GetDlgItem(child, IDC_WEB_PATH));
            char buf[MAX_PATH] = {};
            SendMessageA(h, CDM_GETSPEC, sizeof buf, (LPARAM)buf);
            seen->fileName = buf;
        }
        if (child && bType) {
            HWND edit = GetDlgItem(child, IDC_WEB_PATH);
            SetFocus(edit);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            if (typed.IsEmpty()) SendMessageA(edit, WM_CHAR, VK_BACK, 1);
            for (int i = 0; i < typed.GetLength(); ++i) SendMessageA(edit, WM_CHAR, (WPARAM)(BYTE)typed[i], 1);
        }
        SendMessageA(h, CDM_SETCONTROLTEXT, IDC_FILE_NAME, (LPARAM)(const char*)path);
        CTestModalAnswer::PostCommand(h, IDOK);
    };
}

// ------------------------------------------------------------ screenshots

// With KES_SHOTS naming a folder: asks for a picture of the screen by
// writing <name>.req there, and keeps the windows painting until a watcher
// outside (scripts: import of the X display) answers with <name>.done.
inline void Screenshot(HWND h, const char* name)
{
    const char* dir = getenv("KES_SHOTS");
    if (!dir || !*dir || !h) return;
    // Once per name: sub-cases run their test case's body again.
    static std::vector<CString> taken;
    if (std::find(taken.begin(), taken.end(), CString(name)) != taken.end()) return;
    taken.push_back(name);
    // A modal dialog shows itself when its loop first runs dry; a handler
    // runs before that.
    if (!IsWindowVisible(h)) ShowWindow(h, SW_SHOW);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntil([] { return false; }, 200);
    CString base = CString(dir) + "\\" + name;
    if (FILE* f = fopen(base + ".req", "wb")) fclose(f);
    PumpUntil([&] { return GetFileAttributesA(base + ".done") != INVALID_FILE_ATTRIBUTES; }, 8000);
}

// A file that exists, in the temporary folder.
inline CString TempFile(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    CString path = CString(dir) + name;
    if (FILE* f = fopen(path, "wb")) {
        fputs("x", f);
        fclose(f);
    }
    return path;
}

} // namespace pagetest
