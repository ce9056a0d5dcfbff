// Support-file copying: the name-conflict handler the copier hands its
// conflicting path fields to, the copied-files list of one copy run, and
// the byte comparison of two files.
#pragma once
#include "CString.h"
#include <string>
#include <unordered_set>

// Receives, during one copy run, every model path field whose file name
// the destination already uses for different bytes, and then resolves them
// all at once (copies them under other names and moves the fields there).
// In the component this is the Copy Support Files dialog; the default, used
// natively, leaves the fields as they are.
class CSupportFileConflicts {
public:
    virtual ~CSupportFileConflicts() {}
    // path is a field of the model; it stays valid until Run returns.
    virtual void AddFile(CString* path) = 0;
    // Called once, after the last AddFile, and only when there was one.
    virtual void Run() = 0;
};

// Makes the handler of one copy run; destination ends with a backslash.
typedef CSupportFileConflicts* (*SupportFileConflictsFactory)(const char* destination);

// Installs the factory every later copy run uses; null restores the
// default. The component installs the dialog's factory at load (an adapter
// in CDlgCopySupportFiles.cpp that constructs the dialog without a parent,
// sets its destination folder, forwards AddFile and runs it modally in
// Run); tests install a fake.
void SetSupportFileConflictsFactory(SupportFileConflictsFactory factory);
CSupportFileConflicts* CreateSupportFileConflicts(const char* destination);

// Source paths that one copy run has copied or found already in place,
// compared without regard to case.
class CCopiedFileList {
public:
    BOOL Contains(const CString& path) const;
    void Add(const CString& path);
    int GetCount() const { return (int)m_paths.size(); }
    // Whether a source file exists. A file found once in the run is taken
    // as still there (the run only adds files), so a menu that names one
    // image a thousand times searches for it once.
    BOOL SourceExists(const CString& path);

private:
    static std::string Key(const CString& path);
    std::unordered_set<std::string> m_paths;
    std::unordered_set<std::string> m_existing; // exact texts
};

// FALSE only when both files can be read and hold the same bytes.
BOOL FilesDiffer(const char* first, const char* second);
