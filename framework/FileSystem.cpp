/*
 * Implements the file primitives twice, for Windows and for POSIX systems, behind the same
 * functions. Failures come back as FALSE, -1 or InvalidHandle, and the caller decides whether to
 * throw. Both Write functions pass through Allowed(), whose byte budget is one global shared by
 * the open handles, so a write can be made to fail part way. MappedFile gives a read-only view of
 * a whole file; its Open() first releases the previous file and undoes a partly finished open
 * through Close().
 */
#include "FileSystem.h"
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/mman.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileSystem {

static long long g_failAfter = -1;

void SetWriteFailureAfter(long long bytes) { g_failAfter = bytes; }

// Applies the test seam; returns how many of count bytes may be written.
static unsigned long Allowed(unsigned long count) {
    if (g_failAfter < 0) return count;
    // With 10 left, a write of 8 leaves 2; the next write of 8 gets 2 and fails, yet those 2 bytes
    // go to the file. The budget then stays at 0 until it is set again.
    unsigned long n = (long long)count <= g_failAfter ? count : (unsigned long)g_failAfter;
    g_failAfter -= n;
    return n;
}

#ifdef _WIN32

Handle Open(const char* path, unsigned flags) {
    DWORD access = 0;
    if (flags & openRead) access |= GENERIC_READ;
    if (flags & openWrite) access |= GENERIC_WRITE;
    DWORD disp = OPEN_EXISTING;
    if (flags & openCreate) disp = (flags & openNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // A reader lets others write to the file meanwhile; a writer shuts out other writers.
    HANDLE h = CreateFileA(path, access, FILE_SHARE_READ | ((flags & openWrite) ? 0 : FILE_SHARE_WRITE), nullptr, disp,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return h == INVALID_HANDLE_VALUE ? InvalidHandle : (Handle)h;
}

long Read(Handle h, void* buf, unsigned long count) {
    DWORD got = 0;
    if (!ReadFile((HANDLE)h, buf, count, &got, nullptr)) return -1;
    return (long)got;
}

BOOL Write(Handle h, const void* buf, unsigned long count) {
    unsigned long allowed = Allowed(count);
    DWORD done = 0;
    if (allowed && !WriteFile((HANDLE)h, buf, allowed, &done, nullptr)) return FALSE;
    // Compares with count, not allowed, so a write cut by the budget reports failure.
    return done == count;
}

BOOL Flush(Handle h) { return FlushFileBuffers((HANDLE)h); }
BOOL Close(Handle h) { return CloseHandle((HANDLE)h); }

long long Seek(Handle h, long long offset, int origin) {
    LARGE_INTEGER d, out;
    d.QuadPart = offset;
    DWORD method = origin == 0 ? FILE_BEGIN : origin == 1 ? FILE_CURRENT : FILE_END;
    if (!SetFilePointerEx((HANDLE)h, d, &out, method)) return -1;
    return out.QuadPart;
}

long long Length(Handle h) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx((HANDLE)h, &size)) return -1;
    return size.QuadPart;
}

BOOL Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

BOOL IsDirectory(const char* path) {
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL Remove(const char* path) { return DeleteFileA(path); }

BOOL Replace(const char* source, const char* target) {
    // Write-through makes the call wait until the move has reached the disk.
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

BOOL CreateDirectory(const char* path) { return ::CreateDirectoryA(path, nullptr); }
BOOL RemoveDirectory(const char* path) { return ::RemoveDirectoryA(path); }
BOOL CopyFile(const char* source, const char* target, BOOL failIfExists) {
    return ::CopyFileA(source, target, failIfExists);
}

BOOL FindFirst(const char* path, CString& foundName) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path, &fd);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    FindClose(h);
    foundName = fd.cFileName;
    return TRUE;
}

MappedFile::~MappedFile() { Close(); }

BOOL MappedFile::Open(const char* path) {
    Close();
    // No write sharing: others cannot open the file for writing while it is held here.
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return FALSE;
    m_file = (Handle)f;
    LARGE_INTEGER size;
    // Sizes from 4 GB up are refused, so m_size fits 32 bits.
    if (!GetFileSizeEx(f, &size) || size.QuadPart >= 0x100000000LL) { Close(); return FALSE; }
    m_size = (unsigned long long)size.QuadPart;
    // Windows cannot map an empty file, so it opens successfully with m_data null and m_size 0.
    if (m_size == 0) return TRUE;
    HANDLE map = CreateFileMappingA(f, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!map) { Close(); return FALSE; }
    m_map = map;
    m_data = (const BYTE*)MapViewOfFile(map, FILE_MAP_READ, 0, 0, 0);
    if (!m_data) { Close(); return FALSE; }
    return TRUE;
}

BOOL MappedFile::Close() {
    BOOL ok = TRUE;
    // Goes from the view to the mapping to the file, and a failed step does not stop the later
    // ones. The resets below let it be called again, as the destructor does.
    if (m_data && !UnmapViewOfFile(m_data)) ok = FALSE;
    if (m_map && !CloseHandle((HANDLE)m_map)) ok = FALSE;
    if (m_file != InvalidHandle && !CloseHandle((HANDLE)m_file)) ok = FALSE;
    m_data = nullptr;
    m_map = nullptr;
    m_file = InvalidHandle;
    m_size = 0;
    return ok;
}

#else

Handle Open(const char* path, unsigned flags) {
    int mode = (flags & openRead) && (flags & openWrite) ? O_RDWR : (flags & openWrite) ? O_WRONLY : O_RDONLY;
    if (flags & openCreate) mode |= O_CREAT | ((flags & openNoTruncate) ? 0 : O_TRUNC);
    int fd = ::open(path, mode | O_CLOEXEC, 0644);
    if (fd < 0) return InvalidHandle;
    struct stat st;
    // open() accepts a directory for reading, so it is refused here.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) { ::close(fd); return InvalidHandle; }
    return fd;
}

long Read(Handle h, void* buf, unsigned long count) {
    for (;;) {
        ssize_t n = ::read((int)h, buf, count);
        // A signal can interrupt the call before any byte arrives; that is no error, so the read
        // is repeated.
        if (n < 0 && errno == EINTR) continue;
        return (long)n;
    }
}

BOOL Write(Handle h, const void* buf, unsigned long count) {
    unsigned long allowed = Allowed(count);
    const char* p = (const char*)buf;
    unsigned long left = allowed;
    while (left) {
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = ::write((int)h, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FALSE;
        p += n;
        left -= (unsigned long)n;
    }
    return allowed == count;
}

BOOL Flush(Handle h) { return ::fsync((int)h) == 0; }
BOOL Close(Handle h) { return ::close((int)h) == 0; }

long long Seek(Handle h, long long offset, int origin) {
    return ::lseek((int)h, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
}

long long Length(Handle h) {
    struct stat st;
    if (fstat((int)h, &st) != 0) return -1;
    return st.st_size;
}

BOOL Exists(const char* path) { struct stat st; return ::stat(path, &st) == 0; }
BOOL IsDirectory(const char* path) { struct stat st; return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode); }
BOOL Remove(const char* path) { return ::unlink(path) == 0; }
// Replaces an existing target in one step; both paths must be on the same file system.
BOOL Replace(const char* source, const char* target) { return ::rename(source, target) == 0; }
BOOL CreateDirectory(const char* path) { return ::mkdir(path, 0755) == 0; }
BOOL RemoveDirectory(const char* path) { return ::rmdir(path) == 0; }

BOOL CopyFile(const char* source, const char* target, BOOL failIfExists) {
    if (failIfExists && Exists(target)) return FALSE;
    // Copying a file onto itself would truncate it; the platform refuses.
    struct stat a, b;
    // Device and inode identify the file, so links and differently spelled paths are caught too.
    // This has to precede opening the target, which empties it.
    if (::stat(source, &a) == 0 && ::stat(target, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return FALSE;
    Handle in = Open(source, openRead);
    if (in == InvalidHandle) return FALSE;
    Handle out = Open(target, openWrite | openCreate);
    if (out == InvalidHandle) { Close(in); return FALSE; }
    std::vector<char> buf(1 << 16);
    BOOL ok = TRUE;
    for (;;) {
        long n = Read(in, buf.data(), (unsigned long)buf.size());
        if (n < 0) { ok = FALSE; break; }
        if (n == 0) break;
        if (!Write(out, buf.data(), (unsigned long)n)) { ok = FALSE; break; }
    }
    Close(in);
    // Some write errors show only at close, so its result counts. A failed copy leaves the partial
    // target in place.
    if (!Close(out)) ok = FALSE;
    return ok;
}

BOOL FindFirst(const char* path, CString& foundName) {
    // Match the last component in its directory, wildcards included.
    std::string p(path);
    size_t slash = p.find_last_of('/');
    // "data/a*" gives "data" and "a*", "/a*" gives "/" and "a*", and "a*" alone searches ".".
    std::string dir = slash == std::string::npos ? "." : p.substr(0, slash ? slash : 1);
    std::string pattern = slash == std::string::npos ? p : p.substr(slash + 1);
    if (pattern.empty()) return FALSE;
    DIR* d = opendir(dir.c_str());
    if (!d) return FALSE;
    BOOL found = FALSE;
    while (struct dirent* e = readdir(d)) {
        // FNM_PERIOD stops a leading "*" or "?" from matching names that begin with a dot,
        // including "." and "..". The first match follows directory order, which is not sorted.
        if (fnmatch(pattern.c_str(), e->d_name, FNM_PERIOD) == 0) {
            foundName = e->d_name;
            found = TRUE;
            break;
        }
    }
    closedir(d);
    return found;
}

MappedFile::~MappedFile() { Close(); }

BOOL MappedFile::Open(const char* path) {
    Close();
    m_file = FileSystem::Open(path, openRead);
    if (m_file == InvalidHandle) return FALSE;
    long long size = Length(m_file);
    if (size < 0 || size >= 0x100000000LL) { Close(); return FALSE; }
    m_size = (unsigned long long)size;
    // mmap rejects a length of 0, so an empty file succeeds with m_data null.
    if (m_size == 0) return TRUE;
    void* p = mmap(nullptr, (size_t)m_size, PROT_READ, MAP_PRIVATE, (int)m_file, 0);
    if (p == MAP_FAILED) { Close(); return FALSE; }
    m_map = p;
    m_data = (const BYTE*)p;
    return TRUE;
}

BOOL MappedFile::Close() {
    BOOL ok = TRUE;
    // Unmapping needs the length, so m_size may be reset only after this.
    if (m_map && munmap(m_map, (size_t)m_size) != 0) ok = FALSE;
    if (m_file != InvalidHandle && !FileSystem::Close(m_file)) ok = FALSE;
    m_map = nullptr;
    m_data = nullptr;
    m_file = InvalidHandle;
    m_size = 0;
    return ok;
}

#endif

} // namespace FileSystem
