// Speed of the parameter encoding and of the widget file around it, for
// documents of 1,000, 10,000 and 100,000 items. Prints figures; the cost
// per item should stay flat as the documents grow.
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "File.h"
#include "FileSystem.h"
#include <chrono>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif
#include <cstdio>
#include <vector>

namespace {

const int kFanOut = 10;
const int kItemLevels = 3;

// Ten items per menu, three item levels below each top-level menu, until
// the budget is spent.
void Fill(CKestrovaBody* menu, int level, int& budget) {
    for (int i = 0; i < kFanOut && budget > 0; ++i, --budget) {
        CKestrovaItem* item = new CKestrovaItem("Item, with a comma");
        item->m_strLinkURL.Format("page%d.htm", budget);
        item->m_strNormalImage = "C:\\Web\\pictures\\arrow.gif";
        item->m_strNormalImageWebPath = "images/";
        item->m_strTargetFrame = "_blank";
        menu->AddItem(item, FALSE);
    }
    if (level + 1 >= kItemLevels) return;
    for (CKestrovaItem* item : menu->m_items) Fill(item->m_pSubMenu, level + 1, budget);
}

void Build(CAppletParameters& doc, int items) {
    int budget = items;
    while (budget > 0) {
        CKestrovaBody* menu = new CKestrovaBody;
        doc.AddTopMenu(menu, FALSE);
        Fill(menu, 0, budget);
    }
}

int CountItems(const CKestrovaBody* menu) {
    int n = menu->GetItemCount(TRUE);
    for (const CKestrovaItem* item : menu->m_items) n += CountItems(item->m_pSubMenu);
    return n;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Report(const char* what, int items, double s) {
    std::printf("  %-28s %9.4f s  %12.0f items/s  %8.3f us/item\n", what, s, s > 0 ? items / s : 0.0,
                items ? s * 1e6 / items : 0.0);
}

// ---- Applet HTML and support-file list

// Every item's image points at one real file, so each lookup finds it.
void PointImages(CKestrovaBody* menu, const CString& image) {
    for (CKestrovaItem* item : menu->m_items) {
        item->m_strNormalImage = image;
        PointImages(item->m_pSubMenu, image);
    }
}

// A file in the working folder, named as the model names files (the
// native build maps backslashes back at the file-system boundary).
CString MakeImage() {
    const char* name = "html_bench.gif";
    char cwd[4096] = "";
#ifdef _WIN32
    GetCurrentDirectoryA(sizeof cwd, cwd);
#else
    if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
#endif
    FileSystem::Handle h = FileSystem::Open(name, FileSystem::openWrite | FileSystem::openCreate);
    if (h != FileSystem::InvalidHandle) {
        FileSystem::Write(h, "GIF89a", 6);
        FileSystem::Close(h);
    }
    std::string path = std::string(cwd) + "\\" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return CString(path.c_str());
}

void BenchHtml(int items, const CString& image) {
    CAppletParameters doc;
    Build(doc, items);
    for (CKestrovaBody* menu : doc.m_topMenus) PointImages(menu, image);
    CWidgetConfigFile file;
    auto t = std::chrono::steady_clock::now();
    short records = doc.BuildResourceList(&file);
    Report("BuildResourceList", items, Seconds(t));
    t = std::chrono::steady_clock::now();
    CString html = doc.GetAppletHTML(&file, 1);
    Report("GetAppletHTML (mode 1)", items, Seconds(t));
    std::printf("  html: %d bytes, %d resource records\n", html.GetLength(), (int)records);
}

} // namespace

int main() {
    const char* path = "param_bench.wgf";
    std::printf("parameter encoding: %d items per menu, %d item levels\n", kFanOut, kItemLevels);
    for (int items : {1000, 10000, 100000}) {
        std::printf("%d items\n", items);
        CAppletParameters doc;
        Build(doc, items);

        CWidgetConfigFile file;
        auto t = std::chrono::steady_clock::now();
        doc.WriteParameters(&file);
        Report("WriteParameters", items, Seconds(t));

        CAppletParameters back;
        back.RemoveAllMenus();
        t = std::chrono::steady_clock::now();
        BOOL ok = back.ReadParameters(&file, "C:\\Web\\menus\\");
        Report("ReadParameters", items, Seconds(t));
        int read = 0;
        for (const CKestrovaBody* menu : back.m_topMenus) read += CountItems(menu);
        if (!ok || read != items) {
            std::printf("  read back %d items (%s)\n", read, ok ? "complete" : "stopped early");
            return 1;
        }

        t = std::chrono::steady_clock::now();
        if (!file.Write(path)) {
            std::printf("  cannot write %s\n", path);
            return 1;
        }
        Report("CWidgetConfigFile::Write", items, Seconds(t));

        long long bytes = 0;
        t = std::chrono::steady_clock::now();
        {
            CFile raw;
            if (raw.Open(path, CFile::modeRead)) {
                std::vector<char> buf(1 << 16);
                UINT n;
                while ((n = raw.Read(buf.data(), (UINT)buf.size())) > 0) bytes += n;
            }
        }
        Report("raw read of the file", items, Seconds(t));

        CWidgetConfigFile in;
        t = std::chrono::steady_clock::now();
        in.Read(path);
        Report("CWidgetConfigFile::Read", items, Seconds(t));
        std::printf("  file: %lld bytes, %d parameters\n", bytes, in.GetParameterMap().GetCount());
        FileSystem::Remove(path);
    }

    const CString image = MakeImage();
    std::printf("applet HTML and support files: every item with one image\n");
    for (int items : {1000, 10000, 100000}) {
        std::printf("%d items\n", items);
        BenchHtml(items, image);
    }
    FileSystem::Remove("html_bench.gif");
    return 0;
}
