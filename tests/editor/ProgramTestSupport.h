// Helpers of the editor's window tests: a script of answers for the modal
// windows that open one after another (our dialogs, common file dialogs,
// the platform's own message boxes), and file-dialog answers.
#pragma once
#include <doctest/doctest.h>
#include "TestHooks.h"
#include "UiTestSupport.h"
#include <windows.h>
#include <commdlg.h>
#include <commctrl.h>
#include <shlwapi.h>
#include <deque>
#include <functional>
#include <algorithm>
#include <map>
#include <vector>
#include <string>

namespace editortest {

// Runs step every 20 ms (from the message loop that is running then) until
// it returns true or the window is gone.
class CRetry {
public:
    typedef std::function<bool()> Step;
    static void Start(HWND h, Step step)
    {
        Items().push_back({h, std::move(step)});
        if (!s_timer)
            s_timer = ::SetTimer(nullptr, 0, 20, Tick);
    }

private:
    struct Item {
        HWND h;
        Step step;
    };
    static std::vector<Item>& Items()
    {
        static std::vector<Item> items;
        return items;
    }
    // Re-entrant: a step may run a modal loop in which other steps tick.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        std::vector<Item> now;
        now.swap(Items());
        for (Item& it : now) {
            Item item = std::move(it);
            if (::IsWindow(item.h) && !item.step())
                Items().push_back(std::move(item));
        }
        if (Items().empty()) {
            if (s_timer)
                ::KillTimer(nullptr, s_timer);
            s_timer = 0;
        } else if (!s_timer) {
            s_timer = ::SetTimer(nullptr, 0, 20, Tick);
        }
    }
    static inline UINT_PTR s_timer = 0;
};

// Answers the modal windows that open while it lives, by caption: each
// window takes the next action queued for its caption ("box:" and the
// caption for the platform's own message boxes). A window without an
// action is cancelled, so that nothing waits, and counted.
class CModalScript {
public:
    typedef std::function<void(HWND)> Action;
    CModalScript()
        : m_answer([this](HWND h) { Next(h); })
    {
    }
    void On(const std::string& caption, Action a) { m_actions[caption].push_back(std::move(a)); }
    // Windows of this caption are left alone (a modeless window of the
    // component, say).
    void Ignore(const std::string& caption) { m_ignored.push_back(caption); }
    int Unexpected() const { return (int)unexpected.size(); }
    int Remaining() const
    {
        int n = 0;
        for (auto& kv : m_actions)
            n += (int)kv.second.size();
        return n;
    }
    std::vector<std::string> seen;
    std::vector<std::string> unexpected;

    static std::string KeyOf(HWND h)
    {
        std::string caption = (const char*)CTestModalAnswer::GetWindowText(h);
        return ::GetDlgItem(h, 0xFFFF) && !::GetDlgItem(h, 1148) ? "box:" + caption : caption;
    }

private:
    void Next(HWND h)
    {
        std::string key = KeyOf(h);
        seen.push_back(key);
        if (std::find(m_ignored.begin(), m_ignored.end(), key) != m_ignored.end())
            return;
        auto it = m_actions.find(key);
        if (it == m_actions.end() || it->second.empty()) {
            unexpected.push_back(key + " / " + (const char*)CTestModalAnswer::GetMessageBoxText(h));
            CTestModalAnswer::PostCommand(h, IDCANCEL);
            return;
        }
        Action a = std::move(it->second.front());
        it->second.pop_front();
        a(h);
    }
    std::map<std::string, std::deque<Action>> m_actions;
    std::vector<std::string> m_ignored;
    CTestModalAnswer m_answer;
};

// Types the path into a common file dialog and presses its OK button.
inline void AnswerFileDialog(HWND h, const std::string& path)
{
    ::SendMessageA(h, CDM_SETCONTROLTEXT, 1148, (LPARAM)path.c_str());
    if (HWND edit = ::GetDlgItem(h, 1152))
        ::SetWindowTextA(edit, path.c_str());
    CTestModalAnswer::PostCommand(h, IDOK);
}

inline CModalScript::Action FileDialog(const std::string& path)
{
    return [path](HWND h) { AnswerFileDialog(h, path); };
}

inline CModalScript::Action Press(UINT id)
{
    return [id](HWND h) { CTestModalAnswer::PostCommand(h, id); };
}

inline std::string ReadFileText(const std::string& path)
{
    std::string text;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got)
        text.append(buf, got);
    CloseHandle(h);
    return text;
}

inline bool WriteFileText(const std::string& path, const std::string& text)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    bool ok = WriteFile(h, text.data(), (DWORD)text.size(), &done, nullptr) && done == text.size();
    CloseHandle(h);
    return ok;
}

inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline int CountMatching(const std::string& pattern)
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(pattern.c_str(), &f);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    do
        ++n;
    while (FindNextFileA(h, &f));
    FindClose(h);
    return n;
}

inline std::string WindowText(HWND h)
{
    char buf[1024] = "";
    ::GetWindowTextA(h, buf, sizeof(buf));
    return buf;
}

// The rich edit's whole text as it reads it back.
inline std::string ControlText(HWND dlg, int id)
{
    HWND h = ::GetDlgItem(dlg, id);
    int n = ::GetWindowTextLengthA(h);
    std::string s((size_t)n + 1, '\0');
    ::GetWindowTextA(h, &s[0], n + 1);
    s.resize((size_t)n);
    return s;
}

// The rows of a list view, columns joined with "|".
inline std::vector<std::string> ListRows(HWND list, int columns)
{
    std::vector<std::string> rows;
    int n = (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        std::string row;
        for (int col = 0; col < columns; ++col) {
            char buf[1024] = "";
            LVITEMA item = {};
            item.iSubItem = col;
            item.pszText = buf;
            item.cchTextMax = sizeof(buf);
            ::SendMessageA(list, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
            row += std::string(col ? "|" : "") + buf;
        }
        rows.push_back(row);
    }
    return rows;
}

inline int SelectedRow(HWND list) { return (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); }

inline void SelectRow(HWND list, int row)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&item);
}

inline void ClickButton(HWND dlg, int id)
{
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, id));
}

// While it lives the registry names no browser the browser list detects
// (App Paths, Netscape) and the profile no user browser; what the prefix
// held for Internet Explorer is put back afterwards.
class CNoDetectedBrowsers {
public:
    CNoDetectedBrowsers()
    {
        HKEY h = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, IEKey().c_str(), 0, KEY_QUERY_VALUE, &h) == ERROR_SUCCESS) {
            char buf[1024] = {};
            DWORD size = sizeof buf - 1;
            m_bHadIE = RegQueryValueExA(h, "", nullptr, nullptr, (BYTE*)buf, &size) == ERROR_SUCCESS;
            m_savedIE = buf;
            RegCloseKey(h);
        }
        Clear();
    }
    ~CNoDetectedBrowsers()
    {
        Clear();
        HKEY h = nullptr;
        if (m_bHadIE && RegCreateKeyExA(HKEY_LOCAL_MACHINE, IEKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                        &h, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(h, "", 0, REG_SZ, (const BYTE*)m_savedIE.c_str(), (DWORD)m_savedIE.size() + 1);
            RegCloseKey(h);
        }
    }
    CNoDetectedBrowsers(const CNoDetectedBrowsers&) = delete;
    CNoDetectedBrowsers& operator=(const CNoDetectedBrowsers&) = delete;
    static void Clear()
    {
        for (const char* exe : {"IEXPLORE.EXE", "Opera.EXE", "HotJava.EXE"})
            SHDeleteKeyA(HKEY_LOCAL_MACHINE, (AppPaths() + exe).c_str());
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Netscape");
        SHDeleteKeyA(HKEY_CURRENT_USER, "SOFTWARE\\Netscape");
        SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Marlowick\\Verdale Kestrova\\Specify Browser");
    }
    static std::string AppPaths() { return "SOFTWARE\\Microsoft\\windows\\CurrentVersion\\App Paths\\"; }

private:
    static std::string IEKey() { return AppPaths() + "IEXPLORE.EXE"; }
    bool m_bHadIE = false;
    std::string m_savedIE;
};

// Real key presses: the keys go down in order and up in reverse.
inline void PressKeys(std::vector<BYTE> keys)
{
    for (BYTE k : keys)
        keybd_event(k, (BYTE)MapVirtualKeyA(k, 0), 0, 0);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        keybd_event(*it, (BYTE)MapVirtualKeyA(*it, 0), KEYEVENTF_KEYUP, 0);
}

// A real left click in the middle of the window; the pointer then goes to
// a corner, away from every window and its tool tips.
inline void MouseClick(HWND h)
{
    RECT rc;
    ::GetWindowRect(h, &rc);
    ::SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

inline void PointerAway()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

// The pixels of a rectangle of a device context, bitCount (24 or 32) bits
// each, rows bottom-up, each row padded to four bytes.
inline std::vector<BYTE> CopyPixels(HDC from, int x, int y, int w, int ht, WORD bitCount)
{
    std::vector<BYTE> pixels;
    if (w <= 0 || ht <= 0)
        return pixels;
    HDC mem = ::CreateCompatibleDC(from);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = ht;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = bitCount;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, w, ht, from, x, y, SRCCOPY);
    ::GdiFlush();
    DWORD stride = ((DWORD)w * bitCount / 8 + 3) & ~3u;
    pixels.assign((BYTE*)bits, (BYTE*)bits + (size_t)stride * ht);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    return pixels;
}

// The pixels the screen shows of the window's client area.
inline std::vector<BYTE> ClientPixels(HWND h)
{
    RECT rc;
    ::GetClientRect(h, &rc);
    HDC dc = ::GetDC(h);
    std::vector<BYTE> pixels = CopyPixels(dc, 0, 0, rc.right, rc.bottom, 32);
    ::ReleaseDC(h, dc);
    return pixels;
}

// What the screen shows of the window (and what is over it), saved as a
// 24-bit BMP file in the current folder, for looking at.
inline void SaveWindowShot(HWND h, const std::string& name)
{
    ::UpdateWindow(h);
    RECT rc;
    ::GetWindowRect(h, &rc);
    int w = rc.right - rc.left, ht = rc.bottom - rc.top;
    HDC screen = ::GetDC(nullptr);
    std::vector<BYTE> pixels = CopyPixels(screen, rc.left, rc.top, w, ht, 24);
    ::ReleaseDC(nullptr, screen);
    if (pixels.empty())
        return;
    BITMAPINFOHEADER bh = {};
    bh.biSize = sizeof(bh);
    bh.biWidth = w;
    bh.biHeight = ht;
    bh.biPlanes = 1;
    bh.biBitCount = 24;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bh);
    fh.bfSize = fh.bfOffBits + (DWORD)pixels.size();
    HANDLE f = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD done;
        ::WriteFile(f, &fh, sizeof(fh), &done, nullptr);
        ::WriteFile(f, &bh, sizeof(bh), &done, nullptr);
        ::WriteFile(f, pixels.data(), (DWORD)pixels.size(), &done, nullptr);
        ::CloseHandle(f);
    }
}

} // namespace editortest
