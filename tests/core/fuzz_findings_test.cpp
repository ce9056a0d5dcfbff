// The properties the two fuzz targets check (tests/core/fuzz), run on the
// inputs kept in tests/core/data: the saved findings of each target and
// the sample widget file. A widget file's menus, written and read back,
// write the same parameters again; an item's clipboard form that loads
// stores, loads and stores the same bytes, and so does a pasted copy.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "FileSystem.h"
#include "ModelTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

using namespace modeltest;

namespace {

std::string DataPath(const char* relative) {
    const char* root = std::getenv("KES_TEST_DATA");
    REQUIRE_MESSAGE(root, "KES_TEST_DATA is not set");
    return (std::filesystem::path(root) / "core" / "data" / relative).string();
}

std::vector<std::string> FilesIn(const char* folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath(folder), ec))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    return files;
}

std::vector<BYTE> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAndRead(CAppletParameters& document, const char* path, CWidgetConfigFile& back) {
    CWidgetConfigFile encoded;
    document.WriteParameters(&encoded);
    REQUIRE(encoded.Write(path));
    REQUIRE(back.Read(path));
    FileSystem::Remove(path);
}

std::string Parameters(const CWidgetConfigFile& file) {
    std::string out;
    const CMapStringToString& map = file.GetParameterMap();
    for (int i = 0; i < map.GetCount(); ++i) out += map.GetKeyAt(i).str() + " = " + map.GetValueAt(i).str() + "\n";
    return out;
}

void CheckParametersReadBackWhole(const std::string& path) {
    CWidgetConfigFile file;
    REQUIRE(file.Read(path.c_str()));
    CAppletParameters document;
    document.ReadParameters(&file, "C:\\Web\\");
    CWidgetConfigFile once, twice;
    WriteAndRead(document, "findings_once.wgf", once);
    CAppletParameters again;
    CHECK(again.ReadParameters(&once, "C:\\Web\\"));
    WriteAndRead(again, "findings_twice.wgf", twice);
    CHECK(Parameters(twice) == Parameters(once));
}

void CheckClipboardForm(const std::vector<BYTE>& bytes) {
    CKestrovaItem item("item");
    if (LoadItem(bytes, item) != -1) return; // refused: nothing more to hold
    const std::vector<BYTE> stored = StoreItem(item);
    CKestrovaItem back("item");
    REQUIRE(LoadItem(stored, back) == -1);
    CHECK(StoreItem(back) == stored);
    CKestrovaBody target(2);
    CKestrovaItem* pasted = target.AddItemCopy(&back);
    REQUIRE(pasted);
    CHECK(StoreItem(*pasted) == stored);
}

} // namespace

TEST_CASE("widget files kept as fuzz findings give menus that write the same parameters twice") {
    std::vector<std::string> files = FilesIn("fuzz-regress");
    files.push_back(DataPath("widget-sample.wgf"));
    for (const std::string& path : files) {
        CAPTURE(path);
        CheckParametersReadBackWhole(path);
    }
}

TEST_CASE("clipboard forms kept as fuzz findings load, store and paste stably or are refused") {
    for (const std::string& path : FilesIn("archive-regress")) {
        CAPTURE(path);
        CheckClipboardForm(ReadBytes(path));
    }
    // And every cut of a well-formed form, as the fuzz target's seeds.
    CKestrovaItem item("root");
    FillItem(item, "r");
    BuildTree(*item.m_pSubMenu, 3, 2, "t");
    const std::vector<BYTE> bytes = StoreItem(item);
    for (size_t keep = 0; keep <= bytes.size(); keep += 7) {
        CAPTURE(keep);
        CheckClipboardForm(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)keep));
    }
    CheckClipboardForm(bytes);
}
