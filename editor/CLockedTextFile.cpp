#include "CLockedTextFile.h"
#include "PathHelpers.h"
#include <string.h>
#include <windows.h>

namespace {

// The reason of a failed call, or fallback where the call left none (the
// file layer's test seam fails writes without one).
DWORD LastErrorOr(DWORD fallback)
{
    DWORD code = ::GetLastError();
    return code ? code : fallback;
}

CLockedTextFile::ReplaceFileCall g_replaceFile = nullptr;
CLockedTextFile::MoveFileCall g_moveFile = nullptr;

BOOL ReplaceWithBackup(const char* page, const char* replacement, const char* backup)
{
    return g_replaceFile ? g_replaceFile(page, replacement, backup, 0, nullptr, nullptr)
                         : ::ReplaceFileA(page, replacement, backup, 0, nullptr, nullptr);
}

// Never over a file that took the name meanwhile: it is not ours.
BOOL MoveToName(const char* from, const char* to)
{
    return g_moveFile ? g_moveFile(from, to, MOVEFILE_WRITE_THROUGH) : ::MoveFileExA(from, to, MOVEFILE_WRITE_THROUGH);
}

} // namespace

void CLockedTextFile::SetFileCallsForTest(ReplaceFileCall replace, MoveFileCall move)
{
    g_replaceFile = replace;
    g_moveFile = move;
}

BOOL CLockedTextFile::SurvivesCodePage(const char* bytes, size_t count)
{
    if (count == 0)
        return TRUE;
    if (count > 0x7FFFFFF0)
        return FALSE;
    int wide = ::MultiByteToWideChar(CP_ACP, 0, bytes, (int)count, nullptr, 0);
    if (wide <= 0)
        return FALSE;
    std::vector<wchar_t> w((size_t)wide);
    ::MultiByteToWideChar(CP_ACP, 0, bytes, (int)count, w.data(), wide);
    int back = ::WideCharToMultiByte(CP_ACP, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    if (back != (int)count)
        return FALSE;
    std::vector<char> again((size_t)back);
    ::WideCharToMultiByte(CP_ACP, 0, w.data(), wide, again.data(), back, nullptr, nullptr);
    return memcmp(again.data(), bytes, count) == 0;
}

BOOL CLockedTextFile::ReadAll(FileSystem::Handle h, std::vector<char>& bytes)
{
    bytes.clear();
    if (FileSystem::Seek(h, 0, 0) < 0)
        return FALSE;
    char buf[16384];
    for (;;) {
        long n = FileSystem::Read(h, buf, sizeof(buf));
        if (n < 0)
            return FALSE;
        if (n == 0)
            return TRUE;
        bytes.insert(bytes.end(), buf, buf + n);
    }
}

BOOL CLockedTextFile::Open(const CString& path, CString& text, DWORD& errorCode)
{
    Close();
    errorCode = 0;
    text.Empty();
    m_h = FileSystem::Open(path, FileSystem::openRead | FileSystem::openWrite);
    if (m_h == FileSystem::InvalidHandle) {
        errorCode = LastErrorOr(ERROR_OPEN_FAILED);
        return FALSE;
    }
    m_strPath = path;
    std::vector<char> bytes;
    size_t len = 0;
    try {
        if (!ReadAll(m_h, bytes)) {
            errorCode = LastErrorOr(ERROR_READ_FAULT);
            Close();
            return FALSE;
        }
        len = strnlen(bytes.data(), bytes.size());
        text = CString(bytes.data(), (int)len);
    } catch (...) {
        errorCode = ERROR_NOT_ENOUGH_MEMORY;
        Close();
        return FALSE;
    }
    m_bWhole = len == bytes.size() && SurvivesCodePage(bytes.data(), bytes.size());
    return TRUE;
}

BOOL CLockedTextFile::Reopen()
{
    if (IsOpen())
        return TRUE;
    m_h = FileSystem::Open(m_strPath, FileSystem::openRead | FileSystem::openWrite);
    return IsOpen();
}

BOOL CLockedTextFile::Overwrite(const std::vector<char>& bytes)
{
    if (FileSystem::Seek(m_h, 0, 0) < 0)
        return FALSE;
    ::SetLastError(0);
    if (!bytes.empty() && !FileSystem::Write(m_h, bytes.data(), (unsigned long)bytes.size()))
        return FALSE;
    return ::SetEndOfFile((HANDLE)m_h) && FileSystem::Flush(m_h);
}

BOOL CLockedTextFile::SaveInPlace(const char* temp, DWORD& errorCode)
{
    // The page as it is now (nobody else could write it), to put back if
    // the new text does not go in whole.
    std::vector<char> old, fresh;
    FileSystem::Handle copy = FileSystem::Open(temp, FileSystem::openRead);
    BOOL ready = copy != FileSystem::InvalidHandle && ReadAll(copy, fresh) && ReadAll(m_h, old);
    if (copy != FileSystem::InvalidHandle)
        FileSystem::Close(copy);
    if (!ready) {
        errorCode = LastErrorOr(ERROR_READ_FAULT);
        ::DeleteFileA(temp);
        return FALSE;
    }
    if (Overwrite(fresh)) {
        ::DeleteFileA(temp);
        return TRUE;
    }
    errorCode = LastErrorOr(ERROR_WRITE_FAULT);
    // The flushed copy of the new text stays beside the page until the
    // page is whole again.
    if (Overwrite(old))
        ::DeleteFileA(temp);
    else
        m_strNewTextKept = temp;
    return FALSE;
}

BOOL CLockedTextFile::FinishSwap(const char* temp, const char* backup, DWORD attributes, DWORD replaceError,
                                 DWORD& errorCode)
{
    if (MoveToName(temp, m_strPath)) {
        if (attributes != INVALID_FILE_ATTRIBUTES)
            ::SetFileAttributesA(m_strPath, attributes);
        ::DeleteFileA(backup);
        Reopen();
        return TRUE;
    }
    errorCode = replaceError;
    if (MoveToName(backup, m_strPath)) {
        ::DeleteFileA(temp);
        Reopen();
        return FALSE;
    }
    // The page's name holds neither text: both stay, for the user to be told.
    m_strNewTextKept = temp;
    m_strOldTextKept = backup;
    return FALSE;
}

BOOL CLockedTextFile::Save(const CString& text, DWORD& errorCode)
{
    errorCode = 0;
    m_strNewTextKept.Empty();
    m_strOldTextKept.Empty();
    if (m_strPath.IsEmpty()) {
        errorCode = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // Made read-only since it was opened: it is not to be written.
    DWORD attributes = ::GetFileAttributesA(m_strPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        errorCode = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    CString folderPart = GetFolderPart(m_strPath);
    const char* folder = folderPart.IsEmpty() ? "." : (const char*)folderPart;
    char temp[MAX_PATH + 16];
    if (!::GetTempFileNameA(folder, "~", 0, temp)) {
        errorCode = LastErrorOr(ERROR_CANNOT_MAKE);
        return FALSE;
    }

    // The whole new text goes to disk beside the file first.
    FileSystem::Handle out = FileSystem::Open(temp, FileSystem::openWrite | FileSystem::openCreate);
    BOOL written = FALSE;
    if (out != FileSystem::InvalidHandle) {
        ::SetLastError(0);
        written = (text.IsEmpty() || FileSystem::Write(out, (const char*)text, (unsigned long)text.GetLength())) &&
                  FileSystem::Flush(out);
        if (!written)
            errorCode = LastErrorOr(ERROR_WRITE_FAULT);
        if (!FileSystem::Close(out) && written) {
            errorCode = LastErrorOr(ERROR_WRITE_FAULT);
            written = FALSE;
        }
    } else {
        errorCode = LastErrorOr(ERROR_OPEN_FAILED);
    }
    if (!written) {
        ::DeleteFileA(temp);
        return FALSE;
    }

    // Our own handle keeps the file from being replaced: let go of it for
    // the moment of the swap.
    if (IsOpen())
        FileSystem::Close(m_h);
    m_h = FileSystem::InvalidHandle;
    // A page another program holds without sharing deletion cannot be
    // replaced: asked first, so that no replace is tried part-way.
    BOOL inUse = FALSE;
    HANDLE probe = ::CreateFileA(m_strPath, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE)
        ::CloseHandle(probe);
    else
        inUse = ::GetLastError() == ERROR_SHARING_VIOLATION;
    DWORD replaceError = ERROR_SHARING_VIOLATION;
    if (inUse) {
        if (Reopen())
            return SaveInPlace(temp, errorCode);
    } else {
        // The old page goes to a name of our own during the swap, so that
        // each outcome the platform documents leaves both texts under names
        // we know.
        char backup[MAX_PATH + 16];
        if (!::GetTempFileNameA(folder, "~", 0, backup)) {
            errorCode = LastErrorOr(ERROR_CANNOT_MAKE);
            ::DeleteFileA(temp);
            Reopen();
            return FALSE;
        }
        // The name only is reserved: what the replace does with a backup
        // file that exists is not documented.
        ::DeleteFileA(backup);
        if (ReplaceWithBackup(m_strPath, temp, backup)) {
            ::DeleteFileA(backup);
            // The page's attributes go over with it where the platform
            // leaves them behind.
            if (attributes != INVALID_FILE_ATTRIBUTES && ::GetFileAttributesA(m_strPath) != attributes)
                ::SetFileAttributesA(m_strPath, attributes);
            Reopen();
            return TRUE;
        }
        replaceError = LastErrorOr(ERROR_WRITE_FAULT);
        // The page went to the backup's name, the new text kept its own.
        if (replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            return FinishSwap(temp, backup, attributes, replaceError, errorCode);
        // Any other failure leaves both under their own names, and no backup.
    }
    if (!Reopen()) {
        // The page is whole but can no longer be held.
        errorCode = LastErrorOr(replaceError);
        ::DeleteFileA(temp);
        return FALSE;
    }
    // In use by another program: rewrite it in place through our handle.
    return SaveInPlace(temp, errorCode);
}

void CLockedTextFile::Close()
{
    if (IsOpen())
        FileSystem::Close(m_h);
    m_h = FileSystem::InvalidHandle;
    m_strPath.Empty();
    m_bWhole = FALSE;
}
