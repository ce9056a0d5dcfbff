// Helpers of the menu editor's tests: a host window, widget documents made
// in the test, the editor's tree read back node by node, commands sent as
// a menu would, and the document read back from a written widget file.
#pragma once
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "ServerTestSupport.h"
#include <commctrl.h>
#include "TestHooks.h"
#include "../framework/UiTestSupport.h"
#include <mutex>
#include <string>
#include <vector>

namespace editortest {

using namespace servertest;

enum {
    IDC_TREE = 5004,
    IDC_PLACEHOLDER = 4020,
    IDC_PREVIEW_IN_BROWSER = 4015,
    ID_CUT = 57635,
    ID_COPY = 57634,
    ID_PASTE = 57637,
    ID_INSERT = 4016,
    ID_INSERT_MENU = 32771,
    ID_DELETE = 32772,
    ID_MOVE_UP = 4007,
    ID_MOVE_DOWN = 4006,
    ID_VISIBLE = 4008,
    ID_USE_DEFAULT = 32781,
};

// A top-level window standing for a host's main window.
class CHostWindow {
public:
    CHostWindow(int width = 760, int height = 560)
    {
        m_hWnd = CreateWindowExA(0, "STATIC", "Editor Host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20,
                                 20, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        REQUIRE(m_hWnd != nullptr);
        // The hover buttons run a 1 ms timer while the cursor is over one,
        // which keeps longer timers (the tests' answers) from coming.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    ~CHostWindow()
    {
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    }
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;
    HWND m_hWnd;
    long Handle() const { return (long)(LONG_PTR)m_hWnd; }
};

// The user's last Auto Refresh choice, with which a new Preview window
// starts.
inline void SetAutoRefreshProfile(DWORD on)
{
    HKEY key;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Marlowick\\Verdale Kestrova\\Preview", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    RegSetValueExA(key, "Auto Refresh", 0, REG_DWORD, (const BYTE*)&on, sizeof on);
    RegCloseKey(key);
}

// ---------------------------------------------------------------- documents

inline CKestrovaItem* AddItem(CKestrovaBody* menu, const char* label, BOOL visible = TRUE)
{
    CKestrovaItem* item = new CKestrovaItem(label);
    item->m_bVisible = visible;
    menu->AddItem(item, FALSE);
    return item;
}

inline CKestrovaBody* AddMenu(CAppletParameters& doc, const char* name, BOOL enabled = TRUE)
{
    CKestrovaBody* menu = new CKestrovaBody;
    doc.AddTopMenu(menu, FALSE);
    menu->m_strName = name;
    menu->m_bEnabled = enabled;
    return menu;
}

// Writes the document as a widget file of this component.
inline CString WriteWidget(CAppletParameters& doc, const CString& path)
{
    CWidgetConfigFile file;
    file.SetProgID(kProgID);
    file.SetTitle("test widget");
    doc.WriteParameters(&file);
    REQUIRE(file.Write(path));
    return path;
}

// "name[child,child[...]]": menus as name, items as label, with ! for a
// disabled menu or a hidden item.
inline std::string Describe(const CKestrovaItem* item);
inline std::string DescribeItems(const CKestrovaBody* menu)
{
    std::string s;
    if (menu->GetItemCount(TRUE) == 0) return s;
    s += "[";
    for (int i = 0; i < menu->GetItemCount(TRUE); ++i) {
        if (i) s += ",";
        s += Describe(menu->GetItem(i));
    }
    return s + "]";
}
inline std::string Describe(const CKestrovaItem* item)
{
    return std::string(item->m_bVisible ? "" : "!") + item->m_strLabel.GetString() + DescribeItems(item->m_pSubMenu);
}
inline std::string Describe(const CAppletParameters& doc)
{
    std::string s;
    for (int i = 0; i < doc.GetTopMenuCount(); ++i) {
        const CKestrovaBody* menu = doc.GetTopMenu(i);
        if (i) s += " ";
        s += std::string(menu->m_bEnabled ? "" : "!") + menu->m_strName.GetString() + DescribeItems(menu);
    }
    return s;
}

// ------------------------------------------------------------------ the tree

inline HTREEITEM Next(HWND tree, HTREEITEM h, UINT code)
{
    return (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, code, (LPARAM)h);
}
inline HTREEITEM Root(HWND tree) { return Next(tree, nullptr, TVGN_ROOT); }
inline HTREEITEM Child(HWND tree, HTREEITEM h) { return Next(tree, h, TVGN_CHILD); }
inline HTREEITEM Sibling(HWND tree, HTREEITEM h) { return Next(tree, h, TVGN_NEXT); }
inline HTREEITEM Parent(HWND tree, HTREEITEM h) { return Next(tree, h, TVGN_PARENT); }
inline HTREEITEM Selected(HWND tree) { return Next(tree, nullptr, TVGN_CARET); }

inline std::string Text(HWND tree, HTREEITEM h)
{
    char buf[1024] = {};
    TVITEMA item = {};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = h;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&item);
    return buf;
}

inline int Image(HWND tree, HTREEITEM h, int* selected = nullptr)
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = h;
    SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&item);
    if (selected) *selected = item.iSelectedImage;
    return item.iImage;
}

inline BOOL Expanded(HWND tree, HTREEITEM h)
{
    return (SendMessageA(tree, TVM_GETITEMSTATE, (WPARAM)h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// The tree below the root in Describe's form, hidden and disabled nodes
// told by their images (2, 4, 6); also checks that every node's image
// agrees with its children (3/4 with, 5/6 without) and that the normal
// and selected images are equal.
inline std::string DescribeChildren(HWND tree, HTREEITEM parent, int depth)
{
    std::string s;
    HTREEITEM h = Child(tree, parent);
    if (!h) return s;
    if (depth > 0) s += "[";
    for (BOOL first = TRUE; h; h = Sibling(tree, h), first = FALSE) {
        if (!first) s += depth > 0 ? "," : " ";
        int selected = -1;
        int image = Image(tree, h, &selected);
        CHECK(image == selected);
        BOOL hasChildren = Child(tree, h) != nullptr;
        if (depth == 0)
            CHECK((image == 1 || image == 2));
        else
            CHECK(image == (hasChildren ? (image == 4 ? 4 : 3) : (image == 6 ? 6 : 5)));
        BOOL off = image == 2 || image == 4 || image == 6;
        s += std::string(off ? "!" : "") + Text(tree, h) + DescribeChildren(tree, h, depth + 1);
    }
    if (depth > 0) s += "]";
    return s;
}
inline std::string DescribeTree(HWND tree) { return DescribeChildren(tree, Root(tree), 0); }

// The node reached from the root by child positions: {0} the first
// top-level menu, {0, 1} its second item...
inline HTREEITEM NodeAt(HWND tree, const std::vector<int>& path)
{
    HTREEITEM h = Root(tree);
    for (int index : path) {
        h = Child(tree, h);
        for (int i = 0; h && i < index; ++i) h = Sibling(tree, h);
        REQUIRE(h != nullptr);
    }
    return h;
}

inline void Select(HWND tree, HTREEITEM h) { SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)h); }

// A command as the popup menu sends it (refused while its rule disables it).
inline void Command(HWND editor, UINT id) { SendMessageA(editor, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// ------------------------------------------------------------ the component

// A component object created late bound by ProgID, with helpers for the
// members these tests call by name.
struct EditorWidget : CKestrovaObject {
    explicit EditorWidget(CRegisteredLibrary& lib) : CKestrovaObject(lib) {}
    BOOL Read(const CString& path) { return d.InvokeMethod("ReadConfigFile", {COleVariant(path)}).boolVal != 0; }
    HWND Embed(const CHostWindow& host)
    {
        COleVariant r = d.InvokeMethod("ConfigModeless", {COleVariant(host.Handle())});
        REQUIRE(r.vt == VT_I4);
        return (HWND)(LONG_PTR)r.lVal;
    }
    long End() { return d.InvokeMethod("EndConfigModeless").lVal; }
    void UpdateCmdUI() { d.InvokeMethod("UpdateCmdUI"); }
    long Modified() { return d.GetProperty("Modified").AsLong(); }
    void SetModified(long v) { d.SetProperty("Modified", COleVariant(v)); }
    long ShowPreview() { return d.GetProperty("ShowPreview").AsLong(); }
    void SetShowPreview(long v) { d.SetProperty("ShowPreview", COleVariant(v)); }
    // The live document, through a widget file written into folder.
    void ReadBack(const CString& folder, CAppletParameters& doc)
    {
        CString path = folder + "\\snapshot.wgf";
        long modified = Modified();
        COleVariant r = d.InvokeMethod("WriteConfigFileEx", {COleVariant(path), COleVariant((short)1)});
        REQUIRE(r.boolVal != 0);
        SetModified(modified);
        CWidgetConfigFile file;
        REQUIRE(file.Read(path));
        doc.ReadParameters(&file, folder + "\\");
    }
    std::string Document(const CString& folder)
    {
        CAppletParameters doc;
        ReadBack(folder, doc);
        return Describe(doc);
    }
};

// Answers the message boxes of this thread shown while it lives, in order,
// and keeps their texts; IDOK when the replies run out. A watcher thread
// looks for them, so that neither activation nor timers (which the hover
// buttons' 1 ms timer can hold back) are needed.
struct CBoxAnswers {
    std::vector<std::string> texts;
    std::vector<UINT> replies;

    CBoxAnswers() : m_uiThread(GetCurrentThreadId())
    {
        m_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
    }
    ~CBoxAnswers()
    {
        SetEvent(m_stop);
        WaitForSingleObject(m_thread, 5000);
        CloseHandle(m_thread);
        CloseHandle(m_stop);
    }
    CBoxAnswers(const CBoxAnswers&) = delete;
    CBoxAnswers& operator=(const CBoxAnswers&) = delete;

    // The texts seen so far (the watcher adds to them).
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return texts;
    }
    size_t Count() { return Texts().size(); }

private:
    static BOOL CALLBACK EachWindow(HWND hWnd, LPARAM lParam)
    {
        CBoxAnswers* self = (CBoxAnswers*)lParam;
        char cls[32] = {};
        GetClassNameA(hWnd, cls, sizeof cls);
        if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(hWnd) || !GetDlgItem(hWnd, 0xFFFF)) return TRUE;
        for (HWND h : self->m_answered)
            if (h == hWnd) return TRUE;
        self->m_answered.push_back(hWnd);
        char text[4096] = {};
        GetDlgItemTextA(hWnd, 0xFFFF, text, sizeof text);
        UINT reply = IDOK;
        {
            std::lock_guard<std::mutex> lock(self->m_lock);
            self->texts.push_back(text);
            if (!self->replies.empty()) {
                reply = self->replies.front();
                self->replies.erase(self->replies.begin());
            }
        }
        // A box with only OK answers IDOK to its Cancel too.
        CTestModalAnswer::PostCommand(hWnd, GetDlgItem(hWnd, (int)reply) ? reply : IDOK);
        return TRUE;
    }
    static DWORD WINAPI Watch(LPVOID p)
    {
        CBoxAnswers* self = (CBoxAnswers*)p;
        while (WaitForSingleObject(self->m_stop, 10) == WAIT_TIMEOUT) {
            // A handle answered before may come again for a new box.
            std::vector<HWND> alive;
            for (HWND h : self->m_answered)
                if (IsWindow(h)) alive.push_back(h);
            self->m_answered.swap(alive);
            EnumThreadWindows(self->m_uiThread, EachWindow, (LPARAM)self);
        }
        return 0;
    }

    DWORD m_uiThread;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
    std::mutex m_lock;
    std::vector<HWND> m_answered;
};

inline CString TestFolder(const char* name)
{
    CString folder = CurrentFolder() + "\\" + name;
    RemoveTree(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

} // namespace editortest
