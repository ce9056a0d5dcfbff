// Real files for the HTML and support-file tests, in a folder below the
// test's working folder, named by the Windows paths the model holds. The
// native build stores them under the same names with its own separator.
#pragma once
#include <doctest/doctest.h>

#include "CString.h"
#include "SupportFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace sftest {

// A model path (backslashes) as the host's file system names it.
inline std::string HostPath(const std::string& modelPath) {
#ifdef _WIN32
    return modelPath;
#else
    std::string p(modelPath);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
#endif
}

// A host path as the model would hold it.
inline std::string ModelPath(const std::string& hostPath) {
#ifdef _WIN32
    return hostPath;
#else
    std::string p(hostPath);
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
#endif
}

// An empty folder of its own per test, removed again at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        std::error_code ec;
        m_host = std::filesystem::current_path() / "sf_tmp" / name;
        std::filesystem::remove_all(m_host, ec);
        std::filesystem::create_directories(m_host);
        m_model = ModelPath(m_host.string());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_host, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Model path of a folder below this one (created), ending in a backslash.
    std::string Folder(const std::string& name) const {
        std::filesystem::create_directories(HostPath(m_model + "\\" + name));
        return m_model + "\\" + name + "\\";
    }
    // Model path of the folder itself, without a trailing backslash.
    const std::string& Path() const { return m_model; }

private:
    std::filesystem::path m_host;
    std::string m_model;
};

inline void WriteFile(const std::string& modelPath, const std::string& bytes) {
    std::ofstream out(HostPath(modelPath), std::ios::binary | std::ios::trunc);
    REQUIRE_MESSAGE(out.good(), modelPath);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    REQUIRE(out.good());
}

inline bool FileExists(const std::string& modelPath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(HostPath(modelPath), ec);
}

// The file's bytes, or "<missing>".
inline std::string ReadFile(const std::string& modelPath) {
    std::ifstream in(HostPath(modelPath), std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void RemoveFile(const std::string& modelPath) {
    std::error_code ec;
    std::filesystem::remove(HostPath(modelPath), ec);
    REQUIRE_FALSE(ec);
}

// Records what the copier hands its conflict handler; installed for the
// lifetime of the object.
class RecordingConflicts {
public:
    struct Handler : CSupportFileConflicts {
        RecordingConflicts* owner;
        explicit Handler(RecordingConflicts* o) : owner(o) {}
        void AddFile(CString* path) override {
            CHECK_MESSAGE(owner->runs == 0, "AddFile after Run");
            owner->fields.push_back(path);
            owner->texts.push_back(path->str());
        }
        void Run() override {
            ++owner->runs;
            for (CString* f : owner->fields) *f = CString(owner->resolveTo.c_str());
        }
        ~Handler() override { ++owner->destroyed; }
    };

    RecordingConflicts() {
        Current() = this;
        SetSupportFileConflictsFactory(&Create);
    }
    ~RecordingConflicts() {
        SetSupportFileConflictsFactory(nullptr);
        Current() = nullptr;
    }
    RecordingConflicts(const RecordingConflicts&) = delete;
    RecordingConflicts& operator=(const RecordingConflicts&) = delete;

    std::vector<std::string> destinations; // one per handler made
    std::vector<CString*> fields;
    std::vector<std::string> texts;      // the fields' texts when handed
    int runs = 0;
    int destroyed = 0;
    // Run sets every handed field to this, as the dialog moves them.
    std::string resolveTo = "resolved";

private:
    static RecordingConflicts*& Current() {
        static RecordingConflicts* current = nullptr;
        return current;
    }
    static CSupportFileConflicts* Create(const char* destination) {
        Current()->destinations.push_back(destination);
        return new Handler(Current());
    }
};

} // namespace sftest
