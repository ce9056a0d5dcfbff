// A user's text file (an HTML page) held open while it is edited, so that
// other programs can read but not write it, and saved so that a failed
// write never damages it: the new text is written and flushed into a new
// file beside it, which then takes the old file's place in one step.
#pragma once
#include "CString.h"
#include "File.h"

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

    BOOL IsOpen() const { return m_file.IsOpen(); }
    const CString& GetPath() const { return m_strPath; }

private:
    BOOL Reopen();
    CFile m_file;
    CString m_strPath;
};
