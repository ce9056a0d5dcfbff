// A user's text file (an HTML page) held open while it is edited, so that
// other programs can read but not write it, and saved so that a failed
// write never damages it: the new text is written and flushed into a new
// file beside it, which then takes the old file's place through the
// platform's replace (keeping the file's attributes, security and other
// streams). Where the file cannot be replaced because another program has
// it open, it is rewritten in place from that flushed copy.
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
    // Replaces the file's content with the text. On FALSE the file holds
    // its old content and errorCode the reason. The file is held open again
    // afterwards in either case (when it can be).
    BOOL Save(const CString& text, DWORD& errorCode);
    void Close();

    BOOL IsOpen() const { return m_h != FileSystem::InvalidHandle; }
    const CString& GetPath() const { return m_strPath; }
    // TRUE when the text read by Open gives back the file's bytes exactly:
    // no zero byte cut it short and the program's code page carries every
    // byte there and back. Saving any other file would change it.
    BOOL IsWhole() const { return m_bWhole; }

    // TRUE when the bytes come back unchanged from the program's (ANSI)
    // code page through Unicode, as a text control takes and gives them.
    static BOOL SurvivesCodePage(const char* bytes, size_t count);

private:
    BOOL Reopen();
    BOOL ReadAll(FileSystem::Handle h, std::vector<char>& bytes);
    // Writes the bytes over the open file's content and cuts it after them.
    BOOL Overwrite(const std::vector<char>& bytes);
    BOOL SaveInPlace(const char* temp, DWORD& errorCode);

    FileSystem::Handle m_h = FileSystem::InvalidHandle;
    CString m_strPath;
    BOOL m_bWhole = FALSE;
};
