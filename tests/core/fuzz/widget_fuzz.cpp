// Fuzz target for the widget file: any bytes go through the file reader,
// the parameter reader and writer, and a write/read/write round that must
// give the same file twice. Built and run by run_fuzz.sh, not by CTest.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = TempPath("in.wgf");
    static const std::string first = TempPath("first.wgf");
    static const std::string second = TempPath("second.wgf");

    Put(input, data, size);
    CWidgetConfigFile file;
    if (!file.Read(input.c_str())) abort();

    // The parameter encoding on whatever the file held.
    CAppletParameters document;
    document.ReadParameters(&file, "C:\\Web\\");
    CWidgetConfigFile encoded;
    document.WriteParameters(&encoded);
    CAppletParameters again;
    again.ReadParameters(&encoded, "C:\\Web\\");

    // What the writer produces reads back into the same file.
    if (!file.Write(first.c_str())) abort();
    CWidgetConfigFile reread;
    if (!reread.Read(first.c_str())) abort();
    if (!reread.Write(second.c_str())) abort();
    if (Get(first) != Get(second)) abort();
    return 0;
}
