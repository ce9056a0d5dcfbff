#include "PathHelpers.h"
#include "FileSystem.h"

// The backslash search follows the code page's lead bytes, so the trail
// byte of a double-byte character is never taken for a separator.
CString GetFileNamePart(const CString& path) {
    int at = path.ReverseFindMB('\\');
    return at < 0 ? path : path.Mid(at + 1);
}

CString GetFolderPart(const CString& path) {
    int at = path.ReverseFindMB('\\');
    return at < 0 ? CString() : path.Left(at);
}

BOOL IsDirectory(const char* path) {
    return path && *path && FileSystem::IsDirectory(path);
}
