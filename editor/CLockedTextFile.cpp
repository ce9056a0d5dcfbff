/*
 * Holds a text file open between loading and saving. Open reads it and keeps the handle; Save
 * writes a temporary file, drops the handle for the swap and takes it again through Reopen.
 * m_strPath is set only while a file is in use, and Save refuses to run without it.
 */
#include "CLockedTextFile.h"
#include "PathHelpers.h"
#include <string.h>
#include <vector>

BOOL CLockedTextFile::Open(const CString& path, CString& text, DWORD& errorCode)
{
    Close();
    errorCode = 0;
    text.Empty();
    if (!m_file.Open(path, CFile::modeReadWrite | CFile::typeBinary)) {
        errorCode = ::GetLastError();
        return FALSE;
    }
    m_strPath = path;
    try {
        std::vector<char> bytes;
        char buf[16384];
        for (;;) {
            UINT n = m_file.Read(buf, sizeof(buf));
            if (n == 0)
                break;
            bytes.insert(bytes.end(), buf, buf + n);
        }
        // The text ends at the first zero byte, if there is one: of a, b, 0, c only "ab" is
        // returned.
        size_t len = strnlen(bytes.data(), bytes.size());
        text = CString(bytes.data(), (int)len);
    } catch (CException* e) {
        e->Delete();
        errorCode = ::GetLastError();
        // Callers build their message from the code, so a failure must not report 0.
        if (!errorCode)
            errorCode = ERROR_READ_FAULT;
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CLockedTextFile::Reopen()
{
    return m_file.Open(m_strPath, CFile::modeReadWrite | CFile::typeBinary);
}

BOOL CLockedTextFile::Save(const CString& text, DWORD& errorCode)
{
    errorCode = 0;
    if (m_strPath.IsEmpty()) {
        errorCode = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    CString folder = GetFolderPart(m_strPath);
    char temp[MAX_PATH + 16];
    // Created in the file's own folder, so the swap stays on one volume. A bare file name has no
    // folder part and uses the current one.
    if (!::GetTempFileNameA(folder.IsEmpty() ? "." : (const char*)folder, "~", 0, temp)) {
        errorCode = ::GetLastError();
        return FALSE;
    }

    // The whole new text goes to disk beside the file first.
    CFile out;
    BOOL written = FALSE;
    if (out.Open(temp, CFile::modeWrite | CFile::modeCreate | CFile::typeBinary)) {
        try {
            out.Write((const char*)text, (UINT)text.GetLength());
            out.Flush();
            out.Close();
            written = TRUE;
        } catch (CException* e) {
            e->Delete();
            errorCode = ::GetLastError();
            if (!errorCode)
                errorCode = ERROR_WRITE_FAULT;
            out.Abort();
        }
    } else {
        errorCode = ::GetLastError();
    }
    // The original has not been touched up to here, so a failed write costs only the temporary
    // file.
    if (!written) {
        ::DeleteFileA(temp);
        return FALSE;
    }

    // Our own handle keeps the file from being replaced: let go of it for
    // the moment of the swap.
    m_file.Abort();
    BOOL replaced = FileSystem::Replace(temp, m_strPath);
    if (!replaced) {
        // Taken before DeleteFileA, which could overwrite it.
        errorCode = ::GetLastError();
        ::DeleteFileA(temp);
    }
    // Done after a failed swap too. It needs m_strPath, which is why the handle was dropped with
    // Abort and not with Close.
    Reopen();
    return replaced;
}

void CLockedTextFile::Close()
{
    m_file.Abort();
    m_strPath.Empty();
}
