// The support files of a menu: their list in the widget file's resource
// part, and their copying beside a widget file or into the preview folder.
#include "SupportFiles.h"
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "CoreStringTable.h"
#include "CoreStrings.h"
#include "FileSystem.h"
#include "LibraryFolder.h"
#include "MenuWalk.h"
#include "PathHelpers.h"
#include <cctype>
#include <memory>
#include <unordered_map>

namespace {

// The model holds Windows paths. The native build (tests) maps them onto
// the host's separator at the file-system boundary.
CString FsPath(const CString& path) {
#ifdef _WIN32
    return path;
#else
    CString p(path);
    p.Replace('\\', '/');
    return p;
#endif
}

// A path "exists" when a directory search for its exact text finds an
// entry; the entry gives the file's name as the file system stores it.
BOOL Lookup(const CString& path, CString& foundName) { return FileSystem::FindFirst(FsPath(path), foundName); }

BOOL Exists(const CString& path) {
    CString name;
    return Lookup(path, name);
}

// Copies over an existing file. Copying a file onto itself (same text) is
// left out: Windows refuses it anyway, and elsewhere it would empty the file.
void CopyOver(const CString& source, const CString& target) {
    if (source == target) return;
    FileSystem::CopyFile(FsPath(source), FsPath(target), FALSE);
}

// The directory searches of one listing, by path text: a menu names the
// same few files over and over.
class FileLookups {
public:
    // FALSE when the file is gone; else its stored name and its folder
    // with a trailing backslash.
    BOOL Find(const CString& path, const CString*& name, const CString*& folder) {
        auto at = m_found.find(path.str());
        if (at == m_found.end()) {
            Entry entry;
            entry.exists = Lookup(path, entry.name);
            if (entry.exists) entry.folder = GetFolderPart(path) + "\\";
            at = m_found.emplace(path.str(), entry).first;
        }
        name = &at->second.name;
        folder = &at->second.folder;
        return at->second.exists;
    }

private:
    struct Entry {
        BOOL exists = FALSE;
        CString name, folder;
    };
    std::unordered_map<std::string, Entry> m_found;
};

// Lists one model path, or clears it when its file is gone.
void ListFile(CWidgetConfigFile* file, FileLookups& lookups, CString& path, const CString& webPath) {
    if (path.IsEmpty()) return;
    const CString *name, *folder;
    if (lookups.Find(path, name, folder))
        file->AddResource(CResourceEntry(*name, *folder, webPath));
    else
        path.Empty();
}

// Every menu gets a number and every item joins the numbered-items list,
// hidden ones and those of disabled menus included.
void NumberAll(CAppletParameters& applet) {
    applet.m_nMenuCounter = 0;
    applet.m_strMisc.Empty();
    applet.m_numberedItems.RemoveAll();
    for (CKestrovaBody* menu : applet.m_topMenus) applet.NumberMenus(menu, applet.m_nMenuCounter);
}

SupportFileConflictsFactory g_conflictsFactory = nullptr;

// Without a dialog the conflicting paths simply stay where they point.
class UnresolvedConflicts : public CSupportFileConflicts {
public:
    void AddFile(CString*) override {}
    void Run() override {}
};

} // namespace

void SetSupportFileConflictsFactory(SupportFileConflictsFactory factory) { g_conflictsFactory = factory; }

CSupportFileConflicts* CreateSupportFileConflicts(const char* destination) {
    if (g_conflictsFactory) {
        if (CSupportFileConflicts* handler = g_conflictsFactory(destination ? destination : "")) return handler;
    }
    return new UnresolvedConflicts;
}

std::string CCopiedFileList::Key(const CString& path) {
    std::string key = path.str();
    // The same folding as CString::CompareNoCase.
    for (char& c : key) c = (char)std::tolower((unsigned char)c);
    return key;
}

BOOL CCopiedFileList::Contains(const CString& path) const { return m_paths.count(Key(path)) != 0; }

void CCopiedFileList::Add(const CString& path) { m_paths.insert(Key(path)); }

BOOL CCopiedFileList::SourceExists(const CString& path) {
    if (m_existing.count(path.str())) return TRUE;
    if (!Exists(path)) return FALSE;
    m_existing.insert(path.str());
    return TRUE;
}

BOOL FilesDiffer(const char* first, const char* second) {
    if (!first || !second) return TRUE;
    // Each mapping closes its file in any case; Close reports whether the
    // release and close went well.
    FileSystem::MappedFile a, b;
    BOOL differ = TRUE;
    if (a.Open(FsPath(first)) && b.Open(FsPath(second)) && a.Size() == b.Size()) {
        const BYTE* pa = a.Data();
        const BYTE* pb = b.Data();
        unsigned long long size = a.Size(), i = 0;
        while (i < size && pa[i] == pb[i]) ++i;
        differ = i < size;
    }
    if (!a.Close()) differ = TRUE;
    if (!b.Close()) differ = TRUE;
    return differ;
}

void CAppletParameters::NumberMenus(CKestrovaBody* menu, int n) {
    // The root takes n; each menu below, the count numbered before it.
    bool first = true;
    WalkMenus(
        menu,
        [&](CKestrovaBody* each) {
            each->m_nIndex = first ? n : m_nMenuCounter;
            first = false;
            for (CKestrovaItem* item : each->m_items) m_numberedItems.Add(item);
            ++m_nMenuCounter;
            return true;
        },
        [](CKestrovaItem*) { return true; });
}

short CAppletParameters::BuildResourceList(CWidgetConfigFile* file) {
    if (!file) return 0;
    file->RemoveAllResources();
    file->AddResource(
        CResourceEntry(LoadCoreString(IDS_APPLET_CLASS), GetLibraryFolder() + "\\", m_strAppletWebPath));
    FileLookups lookups;
    ListFile(file, lookups, m_strBackImage, m_strImageWebPath);
    ListFile(file, lookups, m_strBackAudio, m_strAudioWebPath);

    NumberAll(*this);
    for (CKestrovaItem* item : m_numberedItems) {
        ListFile(file, lookups, item->m_strNormalImage, item->m_strNormalImageWebPath);
        ListFile(file, lookups, item->m_strMouseOverImage, item->m_strMouseOverImageWebPath);
        ListFile(file, lookups, item->m_strClickImage, item->m_strClickImageWebPath);
        ListFile(file, lookups, item->m_strMouseOverAudio, item->m_strMouseOverAudioWebPath);
        ListFile(file, lookups, item->m_strClickAudio, item->m_strClickAudioWebPath);
    }
    return file->GetResourceNumber();
}

void CAppletParameters::CopySupportFiles(const char* destination, int mode) {
    if (!destination) return;
    const CString dest(destination);
    CCopiedFileList copied;
    std::unique_ptr<CSupportFileConflicts> conflicts(CreateSupportFileConflicts(dest));
    int handed = 0;

    const CString classFile = LoadCoreString(IDS_APPLET_CLASS);
    CopyOver(GetLibraryFolder() + "\\" + classFile, dest + classFile);

    auto copy = [&](CString& path) {
        if (!CopyResourceFile(path, dest, copied, mode)) {
            conflicts->AddFile(&path);
            ++handed;
        }
    };
    copy(m_strBackImage);
    copy(m_strBackAudio);

    NumberAll(*this);
    for (CKestrovaItem* item : m_numberedItems) {
        copy(item->m_strNormalImage);
        copy(item->m_strMouseOverImage);
        copy(item->m_strClickImage);
        copy(item->m_strMouseOverAudio);
        copy(item->m_strClickAudio);
    }

    if (handed) conflicts->Run();
}

BOOL CAppletParameters::CopyResourceFile(CString& path, const char* destination, CCopiedFileList& copied, int mode) {
    if (path.IsEmpty()) return TRUE;
    const CString dest(destination ? destination : "");
    const CString name = GetFileNamePart(path);
    const CString source = GetFolderPart(path) + "\\" + name;
    const CString target = dest + name;

    if (mode != 0) {
        CopyOver(source, target);
        return TRUE;
    }
    if (!copied.SourceExists(path)) {
        path.Empty();
        return TRUE;
    }
    if (GetFolderPart(path) + "\\" == dest) return TRUE;
    if (copied.Contains(path)) {
        path = target;
        return TRUE;
    }
    if (!Exists(target)) {
        CopyOver(source, target);
        copied.Add(path);
        path = target;
        return TRUE;
    }
    if (!FilesDiffer(path, target)) {
        copied.Add(path);
        path = target;
        return TRUE;
    }
    return FALSE;
}
