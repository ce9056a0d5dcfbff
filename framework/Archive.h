// Binary archive in the class library's encoding: little-endian numbers,
// length-prefixed strings, counts and class tags, so that stored objects
// can be read back by class name.
#pragma once
#include "File.h"
#include "Object.h"
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CFile* file, UINT mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return m_mode == store; }
    BOOL IsLoading() const { return m_mode == load; }
    CFile* GetFile() const { return m_file; }
    void Flush();
    // Flushes a storing archive; the file stays open.
    void Close();

    void Write(const void* p, UINT n);
    // Throws CArchiveException(endOfFile) unless n bytes are there.
    void Read(void* p, UINT n);

    CArchive& operator<<(BYTE v) { Write(&v, 1); return *this; }
    CArchive& operator<<(WORD v);
    CArchive& operator<<(int v) { return *this << (DWORD)v; }
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);
    CArchive& operator>>(BYTE& v) { Read(&v, 1); return *this; }
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(int& v) { DWORD d; *this >> d; v = (int)d; return *this; }
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);

    void WriteCount(DWORD n);
    DWORD ReadCount();
    // A class reference (new-class record or tag) followed by the object's
    // own form.
    void WriteObject(const CObject* obj);
    // The class must derive from `expected` (when given). A null reference
    // gives nullptr; a reference back to an already loaded object is
    // refused, since nothing stored by this library shares objects.
    CObject* ReadObject(const CRuntimeClass* expected);
    // The two halves of WriteObject and ReadObject, for a form that walks
    // its own nested objects instead of recursing: the class reference
    // (and the object's place in the map), and a new object of the class
    // read, whose own form the caller then stores or loads.
    void WriteObjectHeader(const CObject* obj);
    CObject* ReadObjectHeader(const CRuntimeClass* expected);

    // Bytes a loading archive can still read, when the file knows.
    long long Remaining() const;

private:
    void FlushBuffer();
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* expected, UINT* schema, DWORD* objTag);

    CFile* m_file;
    UINT m_mode;
    std::vector<BYTE> m_buf;
    size_t m_pos = 0;
    // Store: classes already written, by index. Load: classes read, by index.
    std::vector<const CRuntimeClass*> m_classes; // index 0 unused
    std::vector<int> m_isClass;                  // parallel to the map: class (1) or object (0)
    DWORD m_mapCount = 1;
};
