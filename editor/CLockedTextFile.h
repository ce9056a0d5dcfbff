// A user's text file (an HTML page) held open while it is edited, so that
// other programs can read but not write it, and saved so that a failed
// write never damages it: the new text is written and flushed into a new
// file beside it, which then takes the old file's place through the
// platform's replace (keeping the file's attributes, security and other
// streams), the old file going to a backup name of our own beside it until
// the new one is in place. Where the file cannot be replaced because another
// program has it open, it is rewritten in place from that flushed copy.
#pragma once
#include "CString.h"
#include "FileSystem.h"
#include <vector>

class CLockedTextFile {
public:
    CLockedTextFile() {}
    ~CLockedTextFile() { Close(); }
    CLockedTextFile(const CLockedTextFile&) = delete;
    CLockedTextFile& operator=(const CLockedTextFile&) = delete;

    // Opens for reading and writing, denying others write access, and reads
    // the whole file; the text ends at a zero byte. FALSE with the system's
    // error code in errorCode when it cannot be opened or read.
    BOOL Open(const CString& path, CString& text, DWORD& errorCode);
    // Replaces the file's content with the text. On FALSE errorCode holds
    // the reason, and the file its old content unless a kept file is named
    // below. The file is held open again afterwards in either case (when it
    // can be).
    BOOL Save(const CString& text, DWORD& errorCode);
    void Close();

    BOOL IsOpen() const { return m_h != FileSystem::InvalidHandle; }
    const CString& GetPath() const { return m_strPath; }
    // TRUE when the text read by Open gives back the file's bytes exactly:
    // no zero byte cut it short and the program's code page carries every
    // byte there and back. Saving any other file would change it.
    BOOL IsWhole() const { return m_bWhole; }
    // Where the last Save failed with the file's name holding neither text:
    // the files beside it that keep the new text and the old one, left for
    // the user. Empty when not kept; a rewrite in place that fails and
    // cannot be undone keeps the new text alone.
    const CString& GetNewTextKept() const { return m_strNewTextKept; }
    const CString& GetOldTextKept() const { return m_strOldTextKept; }

    // TRUE when the bytes come back unchanged from the program's (ANSI)
    // code page through Unicode, as a text control takes and gives them.
    static BOOL SurvivesCodePage(const char* bytes, size_t count);

    // Test seam: stand-ins for the platform's ReplaceFileA and MoveFileExA
    // in Save, so that a test can make them fail as the platform may. Null
    // (as in the product) calls the platform.
    typedef BOOL(WINAPI* ReplaceFileCall)(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID);
    typedef BOOL(WINAPI* MoveFileCall)(LPCSTR, LPCSTR, DWORD);
    static void SetFileCallsForTest(ReplaceFileCall replace, MoveFileCall move);

private:
    BOOL Reopen();
    BOOL ReadAll(FileSystem::Handle h, std::vector<char>& bytes);
    // Writes the bytes over the open file's content and cuts it after them.
    BOOL Overwrite(const std::vector<char>& bytes);
    BOOL SaveInPlace(const char* temp, DWORD& errorCode);
    // After a replace that left the old file under the backup's name: the
    // new text takes the file's name, or else the old text takes it back.
    BOOL FinishSwap(const char* temp, const char* backup, DWORD attributes, DWORD replaceError, DWORD& errorCode);

    FileSystem::Handle m_h = FileSystem::InvalidHandle;
    CString m_strPath;
    BOOL m_bWhole = FALSE;
    CString m_strNewTextKept;
    CString m_strOldTextKept;
};
