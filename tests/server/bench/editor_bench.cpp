// Speed of the menu editor on large documents, through the registered
// component as a host drives it: building the tree (ConfigModeless), a
// paste of a 1,001-item branch and a move of a 2,002-item top-level menu,
// for documents of 1,000 and 10,000 items beside that branch. Prints figures; the cost per item
// should stay flat as the documents grow.
#include "AutomationDriver.h"
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include <windows.h>
#include <commctrl.h>
#include <chrono>
#include <cstdio>

namespace {

const char kProgID[] = "PlinketServer.Kestrova";
enum { IDC_TREE = 5004, ID_COPY = 57634, ID_PASTE = 57637, ID_MOVE_DOWN = 4006 };

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Report(const char* what, int items, double s)
{
    std::printf("  %-34s %9.4f s  %10.0f items/s  %8.2f us/item\n", what, s, s > 0 ? items / s : 0.0,
                items ? s * 1e6 / items : 0.0);
}

// The first top-level menu holds one branch of 1,001 items (10 items of
// 99 leaves each); the rest is ten items per menu, three levels deep.
int Build(CAppletParameters& doc, int items)
{
    CKestrovaBody* first = new CKestrovaBody;
    doc.AddTopMenu(first, FALSE);
    CKestrovaItem* big = new CKestrovaItem("big");
    first->AddItem(big, FALSE);
    int made = 1;
    for (int i = 0; i < 10; ++i) {
        CKestrovaItem* mid = new CKestrovaItem("middle");
        big->m_pSubMenu->AddItem(mid, FALSE);
        ++made;
        for (int j = 0; j < 99; ++j, ++made) mid->m_pSubMenu->AddItem(new CKestrovaItem("leaf"), FALSE);
    }
    while (made < items) {
        CKestrovaBody* menu = new CKestrovaBody;
        doc.AddTopMenu(menu, FALSE);
        for (int i = 0; i < 10 && made < items; ++i, ++made) {
            CKestrovaItem* item = new CKestrovaItem("item");
            menu->AddItem(item, FALSE);
            for (int j = 0; j < 10 && made + 1 < items; ++j, ++made) {
                CKestrovaItem* sub = new CKestrovaItem("sub");
                item->m_pSubMenu->AddItem(sub, FALSE);
                for (int k = 0; k < 9 && made + 1 < items; ++k, ++made)
                    sub->m_pSubMenu->AddItem(new CKestrovaItem("leaf"), FALSE);
            }
        }
    }
    return made;
}

HTREEITEM Next(HWND tree, HTREEITEM h, UINT code) { return (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, code, (LPARAM)h); }

} // namespace

int main()
{
    CoInitialize(nullptr);
    char folder[MAX_PATH];
    GetCurrentDirectoryA(sizeof folder, folder);
    HWND host = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, nullptr, nullptr);
    for (int items : {1000, 10000}) {
        CAppletParameters doc;
        // The branch, then the given number of items.
        int made = Build(doc, items + 1001);
        {
            // The model alone, in this process: a deep copy of the branch.
            auto t0 = std::chrono::steady_clock::now();
            CKestrovaItem* copy = new CKestrovaItem(*doc.GetTopMenu(0)->GetItem(0));
            Report("Deep copy of the branch (model)", 1001, Seconds(t0));
            delete copy;
        }
        CWidgetConfigFile file;
        file.SetProgID(kProgID);
        doc.WriteParameters(&file);
        CString path = CString(folder) + "\\bench.wgf";
        if (!file.Write(path)) return 1;
        COleDispatchDriver d;
        if (!d.CreateDispatch(kProgID)) {
            std::printf("the component is not registered\n");
            return 1;
        }
        d.InvokeMethod("ReadConfigFile", {COleVariant(path)});
        std::printf("%d items:\n", made);
        {
            // The same copy after a file read like the component's: the
            // heap that the read leaves behind makes allocation dearer.
            CWidgetConfigFile again;
            again.Read(path);
            CAppletParameters loaded;
            loaded.ReadParameters(&again, "C:\\");
            auto t0 = std::chrono::steady_clock::now();
            CKestrovaItem* copy = new CKestrovaItem(*loaded.GetTopMenu(0)->GetItem(0));
            Report("Deep copy after a file read (model)", 1001, Seconds(t0));
            delete copy;
        }

        auto t = std::chrono::steady_clock::now();
        HWND editor = (HWND)(LONG_PTR)d.InvokeMethod("ConfigModeless", {COleVariant((long)(LONG_PTR)host)}).lVal;
        Report("ConfigModeless (tree build)", made, Seconds(t));
        if (!editor) return 1;
        // The commands without the preview's refresh (which makes the page
        // of the whole document after each edit).
        d.SetProperty("ShowPreview", COleVariant(0L));
        HWND tree = GetDlgItem(editor, IDC_TREE);
        HTREEITEM firstMenu = Next(tree, Next(tree, nullptr, TVGN_ROOT), TVGN_CHILD);
        HTREEITEM big = Next(tree, firstMenu, TVGN_CHILD);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)big);
        t = std::chrono::steady_clock::now();
        SendMessageA(editor, WM_COMMAND, ID_COPY, 0);
        Report("Copy of a 1,001-item branch", 1001, Seconds(t));
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)firstMenu);
        t = std::chrono::steady_clock::now();
        SendMessageA(editor, WM_COMMAND, ID_PASTE, 0);
        Report("Paste of a 1,001-item branch", 1001, Seconds(t));
        // The first menu now holds 2,002 items: moved below the next one.
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)firstMenu);
        t = std::chrono::steady_clock::now();
        SendMessageA(editor, WM_COMMAND, ID_MOVE_DOWN, 0);
        Report("Move Down of a 2,002-item menu", 2002, Seconds(t));
        t = std::chrono::steady_clock::now();
        d.InvokeMethod("EndConfigModeless");
        Report("EndConfigModeless", made + 1001, Seconds(t));
    }
    DestroyWindow(host);
    CoUninitialize();
    return 0;
}
