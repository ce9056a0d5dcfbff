// The exception family of the class library. Thrown by pointer, as the
// callers catch them, and deleted by the catcher with Delete().
#pragma once
#include "CString.h"

class CException {
public:
    // Virtual because Delete() destroys through a base pointer; without it, m_strFileName in a
    // CFileException would not be released.
    virtual ~CException() {}
    // The object must come from new, as the AfxThrow helpers make it, and the pointer is dead
    // after this call.
    void Delete() { delete this; }
    virtual CString GetErrorMessage() const { return CString("error"); }
};

class CMemoryException : public CException {
public:
    CString GetErrorMessage() const override { return CString("out of memory"); }
};

class CFileException : public CException {
public:
    // The values index the text table in GetErrorMessage(), so a new cause goes in both places at
    // the same position.
    enum Cause { none, generic, fileNotFound, badPath, accessDenied, diskFull, endOfFile };
    CFileException(Cause cause = generic, const CString& file = CString()) : m_cause(cause), m_strFileName(file) {}
    CString GetErrorMessage() const override;
    Cause m_cause;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum Cause { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    CArchiveException(Cause cause = generic) : m_cause(cause) {}
    CString GetErrorMessage() const override;
    Cause m_cause;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(CFileException::Cause cause, const CString& file = CString());
[[noreturn]] void AfxThrowArchiveException(CArchiveException::Cause cause);
