// Fuzz target for the widget file: any bytes go through the file reader,
// the parameter reader and writer, and two rounds that must be stable:
// the file written, read and written again gives the same bytes, and the
// menus read from it, written, read back and written again give the same
// parameters (so a document the component writes always reads back whole).
// Built and run by run_fuzz.sh, not by CTest.
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "FileSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const char* name) {
    const char* dir = std::getenv("WIDGET_FUZZ_TMP");
    std::string path = dir && *dir ? dir : "/tmp";
    return path + "/widget_fuzz_" + std::to_string((long)getpid()) + "_" + name;
}

void Put(const std::string& path, const uint8_t* data, size_t size) {
    FileSystem::Handle h = FileSystem::Open(path.c_str(), FileSystem::openWrite | FileSystem::openCreate);
    if (h == FileSystem::InvalidHandle) abort();
    if (size && !FileSystem::Write(h, data, (unsigned long)size)) abort();
    FileSystem::Close(h);
}

std::string Get(const std::string& path) {
    std::string out;
    FileSystem::Handle h = FileSystem::Open(path.c_str(), FileSystem::openRead);
    if (h == FileSystem::InvalidHandle) abort();
    char buf[65536];
    long n;
    while ((n = FileSystem::Read(h, buf, sizeof buf)) > 0) out.append(buf, (size_t)n);
    FileSystem::Close(h);
    return out;
}

bool SameMap(const CMapStringToString& a, const CMapStringToString& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (int i = 0; i < a.GetCount(); ++i)
        if (a.GetKeyAt(i) != b.GetKeyAt(i) || a.GetValueAt(i) != b.GetValueAt(i)) return false;
    return true;
}

// The document's parameters written to path and read back from it.
void WriteAndRead(CAppletParameters& document, const std::string& path, CWidgetConfigFile& back) {
    CWidgetConfigFile encoded;
    document.WriteParameters(&encoded);
    if (!encoded.Write(path.c_str())) abort();
    if (!back.Read(path.c_str())) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = TempPath("in.wgf");
    static const std::string first = TempPath("first.wgf");
    static const std::string second = TempPath("second.wgf");

    Put(input, data, size);
    CWidgetConfigFile file;
    if (!file.Read(input.c_str())) abort();

    // Menus read from whatever the file held, written, read and written
    // again: the second file holds the parameters of the first.
    CAppletParameters document;
    document.ReadParameters(&file, "C:\\Web\\");
    CWidgetConfigFile once;
    WriteAndRead(document, first, once);
    CAppletParameters again;
    if (!again.ReadParameters(&once, "C:\\Web\\")) abort();
    CWidgetConfigFile twice;
    WriteAndRead(again, second, twice);
    if (!SameMap(once.GetParameterMap(), twice.GetParameterMap())) abort();
    again.GetAppletHTML(&twice, 0);

    // What the writer produces reads back into the same file.
    if (!file.Write(first.c_str())) abort();
    CWidgetConfigFile reread;
    if (!reread.Read(first.c_str())) abort();
    if (!reread.Write(second.c_str())) abort();
    if (Get(first) != Get(second)) abort();
    return 0;
}
