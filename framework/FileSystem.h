// The few file-system calls the class library needs, so that the document
// core also builds and runs natively. Paths are 8-bit; on Windows they are
// handed to the ANSI API unchanged.
#pragma once
#include "CString.h"
#include <cstdint>

namespace FileSystem {

typedef intptr_t Handle;
const Handle InvalidHandle = -1;

enum OpenFlags : unsigned {
    openRead = 1,
    openWrite = 2,
    openCreate = 4,      // create or truncate
    openNoTruncate = 8,  // with openCreate: keep an existing file's bytes
};

Handle Open(const char* path, unsigned flags);
// Bytes read, 0 at the end, -1 on error.
long Read(Handle h, void* buf, unsigned long count);
// FALSE unless every byte was written.
BOOL Write(Handle h, const void* buf, unsigned long count);
// Commits written data to the disk.
BOOL Flush(Handle h);
BOOL Close(Handle h);
long long Seek(Handle h, long long offset, int origin); // origin 0 begin, 1 current, 2 end; -1 on error
long long Length(Handle h);

BOOL Exists(const char* path);
BOOL IsDirectory(const char* path);
BOOL Remove(const char* path);
// Puts source in place of target, replacing it, in one step where the
// platform allows.
BOOL Replace(const char* source, const char* target);
BOOL CreateDirectory(const char* path);
BOOL RemoveDirectory(const char* path);
BOOL CopyFile(const char* source, const char* target, BOOL failIfExists);

// Directory search for exactly this text (wildcards match as the platform
// matches them); on success gives the entry's name as the file system
// stores it.
BOOL FindFirst(const char* path, CString& foundName);

// A whole file mapped read-only; empty files map to no bytes.
class MappedFile {
public:
    MappedFile() {}
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    // FALSE when the file cannot be opened for reading with others allowed
    // to read it too (so not while someone writes it),
    // is 4 GiB or larger, or cannot be mapped.
    BOOL Open(const char* path);
    // FALSE when releasing the mapping or closing the file failed.
    BOOL Close();
    const BYTE* Data() const { return m_data; }
    unsigned long long Size() const { return m_size; }

private:
    Handle m_file = InvalidHandle;
    void* m_map = nullptr;
    const BYTE* m_data = nullptr;
    unsigned long long m_size = 0;
};

// Test seam: once this many more bytes have been written through Write,
// every further write fails as on a full disk. Negative switches it off.
void SetWriteFailureAfter(long long bytes);

} // namespace FileSystem
