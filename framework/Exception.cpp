/*
 * Turns cause codes into message text and throws the exceptions; each helper allocates with new,
 * so the code that catches the pointer owns the object and must call Delete().
 */
#include "Exception.h"

CString CFileException::GetErrorMessage() const {
    // Indexed by m_cause, so the texts must stay in the order of the Cause enum: diskFull is 5 and
    // picks "disk full".
    static const char* const texts[] = {"no error", "file error", "file not found", "bad path",
                                        "access denied", "disk full", "unexpected end of file"};
    CString s;
    s.Format("%s: %s", texts[m_cause], (const char*)m_strFileName);
    return s;
}

CString CArchiveException::GetErrorMessage() const {
    static const char* const texts[] = {"no error", "archive error", "archive is read-only",
                                        "unexpected end of archive", "archive is write-only",
                                        "bad class index in archive", "unknown class in archive",
                                        "unexpected schema in archive"};
    return CString(texts[m_cause]);
}

void AfxThrowMemoryException() { throw new CMemoryException(); }
void AfxThrowFileException(CFileException::Cause cause, const CString& file) { throw new CFileException(cause, file); }
void AfxThrowArchiveException(CArchiveException::Cause cause) { throw new CArchiveException(cause); }
