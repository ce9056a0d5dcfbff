// Speed of the widget document's read and write paths for documents of
// 1,000, 10,000 and 100,000 items, each figure beside two yardsticks
// measured on the same file in the same run: a raw read of its bytes, and a
// naive parse (read it, split it into lines, fill a hash map with what is
// left and right of each "="). Figures are the best of three runs of
// processor time (user and system; wall-clock time on Windows), so a busy
// machine disturbs them little.
// Prints figures; the cost per item should stay flat as documents grow.
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "File.h"
#include "FileSystem.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

const int kFanOut = 10;
const int kItemLevels = 3;
const int kRuns = 3;

// Ten items per menu, three item levels below each top-level menu, until
// the budget is spent. Every item's image is the given file.
void Fill(CKestrovaBody* menu, int level, int& budget, const CString& image) {
    for (int i = 0; i < kFanOut && budget > 0; ++i, --budget) {
        CKestrovaItem* item = new CKestrovaItem("Item, with a comma");
        item->m_strLinkURL.Format("page%d.htm", budget);
        item->m_strNormalImage = image;
        item->m_strNormalImageWebPath = "images/";
        item->m_strTargetFrame = "_blank";
        menu->AddItem(item, FALSE);
    }
    if (level + 1 >= kItemLevels) return;
    for (CKestrovaItem* item : menu->m_items) Fill(item->m_pSubMenu, level + 1, budget, image);
}

void Build(CAppletParameters& doc, int items, const CString& image) {
    doc.RemoveAllMenus();
    int budget = items;
    while (budget > 0) {
        CKestrovaBody* menu = new CKestrovaBody;
        doc.AddTopMenu(menu, FALSE);
        Fill(menu, 0, budget, image);
    }
}

int CountItems(const CKestrovaBody* menu) {
    int n = menu->GetItemCount(TRUE);
    for (const CKestrovaItem* item : menu->m_items) n += CountItems(item->m_pSubMenu);
    return n;
}

// Processor time where it is fine-grained; Windows counts it in 15.6 ms
// ticks (and Wine not at all), so there the wall clock stands in.
double Seconds() {
#ifdef _WIN32
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#else
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
#endif
}

#ifdef _WIN32
const char kClock[] = "wall-clock time";
#else
const char kClock[] = "processor time";
#endif

// Best of kRuns: prepare (untimed), then the timed step.
double Measure(const std::function<void()>& prepare, const std::function<void()>& step) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        double t = Seconds();
        step();
        t = Seconds() - t;
        if (t < best) best = t;
    }
    return best;
}

struct Yardsticks {
    double raw;
    double naive;
};

void Report(const char* what, int items, double s, const Yardsticks& y) {
    std::printf("  %-34s %9.4f s %8.3f us/item %8.1f x raw read %7.2f x naive parse\n", what, s,
                items ? s * 1e6 / items : 0.0, y.raw > 0 ? s / y.raw : 0.0, y.naive > 0 ? s / y.naive : 0.0);
}

std::string ReadAll(const char* path) {
    std::string bytes;
    CFile raw;
    if (!raw.Open(path, CFile::modeRead)) return bytes;
    std::vector<char> buf(1 << 16);
    UINT n;
    while ((n = raw.Read(buf.data(), (UINT)buf.size())) > 0) bytes.append(buf.data(), n);
    return bytes;
}

// What a few lines of a scripting language would do with the file.
size_t NaiveParse(const char* path) {
    const std::string text = ReadAll(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::unordered_map<std::string, std::string> map;
    for (const std::string& line : lines) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) map[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return map.size();
}

// The same naive parse in Python, when there is a Python to run: its
// best time in seconds, or a negative number.
double PythonParse(const char* path) {
#ifdef _WIN32
    (void)path;
    return -1;
#else
    const std::string command = std::string("python3 -c '") +
                                "import sys, time\n"
                                "best = 1e9\n"
                                "for _ in range(3):\n"
                                "    t = time.process_time()\n"
                                "    d = {}\n"
                                "    for line in open(sys.argv[1], \"rb\").read().split(b\"\\n\"):\n"
                                "        k, sep, v = line.partition(b\"=\")\n"
                                "        if sep: d[k] = v\n"
                                "    best = min(best, time.process_time() - t)\n"
                                "print(best)' " +
                                path + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    pclose(pipe);
    return seconds;
#endif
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

bool BenchSize(int items, const CString& image) {
    const char* path = "param_bench.wgf";
    std::printf("%d items\n", items);
    CAppletParameters doc;
    Build(doc, items, image);

    // The write path of WriteConfigFile after the copy step.
    CWidgetConfigFile file;
    double writeParameters = Measure([] {}, [&] { doc.WriteParameters(&file); });
    double resources = Measure([] {}, [&] { doc.BuildResourceList(&file); });
    CString html;
    double htmlTime = Measure([] {}, [&] { html = doc.GetAppletHTML(&file, 1); });
    file.RemoveAllSegments();
    file.AddSegment("cursor", doc.GetAppletHTML(&file, 0));
    bool written = true;
    double write = Measure([] {}, [&] { written = written && file.Write(path); });
    if (!written) {
        std::printf("  cannot write %s\n", path);
        return false;
    }

    long long bytes = 0;
    Yardsticks y;
    y.raw = Measure([] {}, [&] { bytes = (long long)ReadAll(path).size(); });
    size_t naiveKeys = 0;
    y.naive = Measure([] {}, [&] { naiveKeys = NaiveParse(path); });

    // The read path of ReadConfigFile: the file, then the menus from it.
    CWidgetConfigFile in;
    double read = Measure([&] { in = CWidgetConfigFile(); }, [&] { in.Read(path); });
    CAppletParameters back;
    BOOL ok = FALSE;
    double readParameters = Measure([&] { back.RemoveAllMenus(); }, [&] { ok = back.ReadParameters(&in, "C:\\Web\\"); });
    int read_items = 0;
    for (const CKestrovaBody* menu : back.m_topMenus) read_items += CountItems(menu);
    if (!ok || read_items != items) {
        std::printf("  read back %d items (%s)\n", read_items, ok ? "complete" : "stopped early");
        return false;
    }

    std::printf("  file: %lld bytes, %d parameters (naive parse: %d keys), html %d bytes, %d resource records\n",
                bytes, in.GetParameterMap().GetCount(), (int)naiveKeys, html.GetLength(),
                (int)file.GetResourceNumber());
    const double python = PythonParse(path);
    Report("raw read of the file", items, y.raw, y);
    Report("naive line-split parse", items, y.naive, y);
    Report("CWidgetConfigFile::Read", items, read, y);
    Report("ReadParameters (the tree built)", items, readParameters, y);
    Report("= read path (ReadConfigFile)", items, read + readParameters, y);
    if (python > 0)
        std::printf("  %-34s %9.4f s %8.3f us/item: the read path takes %.2f x its time\n",
                    "naive parse in Python", python, python * 1e6 / items,
                    (read + readParameters) / python);
    Report("WriteParameters", items, writeParameters, y);
    Report("BuildResourceList", items, resources, y);
    Report("GetAppletHTML (GetHTMLBody)", items, htmlTime, y);
    Report("CWidgetConfigFile::Write", items, write, y);
    // WriteConfigFile builds the resource list twice: once itself, once
    // for the HTML it stores.
    Report("= write path (WriteConfigFile)", items, writeParameters + 2 * resources + htmlTime + write, y);
    FileSystem::Remove(path);
    return true;
}

} // namespace

int main() {
    std::printf("widget documents: %d items per menu, %d item levels, every item with one image;\n"
                "%s, best of %d\n",
                kFanOut, kItemLevels, kClock, kRuns);
    const CString image = MakeImage();
    bool ok = true;
    for (int items : {1000, 10000, 100000}) ok = ok && BenchSize(items, image);
    FileSystem::Remove("html_bench.gif");
    return ok ? 0 : 1;
}
