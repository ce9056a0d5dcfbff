/*
 * Stores or loads numbers, strings, counts and objects through a byte buffer over a CFile, which
 * the archive neither closes nor deletes. Values pass through Write or Read, which refuse the
 * wrong mode. An object is preceded by its class: a record with the name the first time, an index
 * afterwards. Both directions number classes and objects in the same order, so data must be read
 * back in exactly the sequence and types it was written.
 */
#include "Archive.h"
#include <cstring>

// Tags of the object encoding.
static const WORD kNullTag = 0;
static const WORD kNewClassTag = 0xFFFF;
static const WORD kClassTag = 0x8000;
static const DWORD kBigClassTag = 0x80000000;
// Escape word: the real tag follows as a DWORD, so one-word tags carry indexes up to 0x7FFE.
static const WORD kBigObjectTag = 0x7FFF;
static const DWORD kMaxMapCount = 0x3FFFFFFE;
static const size_t kStoreBuffer = 4096;

CArchive::CArchive(CFile* file, UINT mode) : m_file(file), m_mode(mode) {
    m_classes.push_back(nullptr);
    m_isClass.push_back(0);
}

// The file must still exist here, since buffered bytes are written now. A failure is swallowed
// because a destructor must not throw; call Close first to learn of it.
CArchive::~CArchive() {
    if (IsStoring() && !m_buf.empty()) {
        try { FlushBuffer(); } catch (CException* e) { e->Delete(); }
    }
}

void CArchive::FlushBuffer() {
    if (m_buf.empty()) return;
    std::vector<BYTE> pending;
    // Emptying the buffer before the write means that a write that throws is not repeated by the
    // destructor.
    pending.swap(m_buf);
    m_file->Write(pending.data(), (UINT)pending.size());
}

void CArchive::Flush() { if (IsStoring()) FlushBuffer(); }
void CArchive::Close() { Flush(); }

void CArchive::Write(const void* p, UINT n) {
    if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly);
    const BYTE* b = (const BYTE*)p;
    m_buf.insert(m_buf.end(), b, b + n);
    if (m_buf.size() >= kStoreBuffer) FlushBuffer();
}

void CArchive::Read(void* p, UINT n) {
    if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly);
    BYTE* out = (BYTE*)p;
    while (n) {
        if (m_pos == m_buf.size()) {
            m_buf.resize(4096);
            m_pos = 0;
            UINT got = m_file->Read(m_buf.data(), (UINT)m_buf.size());
            m_buf.resize(got);
            // Bytes copied before the end was met stay in the caller's buffer.
            if (got == 0) AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        size_t take = m_buf.size() - m_pos;
        if (take > n) take = n;
        std::memcpy(out, m_buf.data() + m_pos, take);
        m_pos += take;
        out += take;
        n -= (UINT)take;
    }
}

long long CArchive::Remaining() const {
    if (!IsLoading()) return -1;
    long long len = m_file->GetLength(), pos = m_file->GetPosition();
    if (len < 0 || pos < 0) return -1;
    // The file position is already past the buffered bytes, so the unread ones are added back.
    // With a 10000-byte file, one 4096-byte fill and 100 bytes consumed, this gives 10000 - 4096 +
    // 3996 = 9900.
    return len - pos + (long long)(m_buf.size() - m_pos);
}

CArchive& CArchive::operator<<(WORD v) {
    BYTE b[2] = {(BYTE)v, (BYTE)(v >> 8)};
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD v) {
    BYTE b[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(double v) {
    BYTE b[8];
    std::memcpy(b, &v, 8);
    Write(b, 8);
    return *this;
}

CArchive& CArchive::operator>>(WORD& v) {
    BYTE b[2];
    Read(b, 2);
    v = (WORD)(b[0] | (b[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& v) {
    BYTE b[4];
    Read(b, 4);
    v = (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    BYTE b[8];
    Read(b, 8);
    std::memcpy(&v, b, 8);
    return *this;
}

CArchive& CArchive::operator<<(const CString& s) {
    DWORD len = (DWORD)s.GetLength();
    // A length up to 254 takes one byte; 300 becomes FF 2C 01. From 0xFFFE on the DWORD form is
    // used, because the word 0xFFFE would read back as the wide-string mark.
    if (len < 255) {
        *this << (BYTE)len;
    } else if (len < 0xFFFE) {
        *this << (BYTE)0xFF << (WORD)len;
    } else {
        *this << (BYTE)0xFF << (WORD)0xFFFF << len;
    }
    Write(s.GetString(), len);
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    BYTE b;
    *this >> b;
    DWORD len = b;
    if (b == 0xFF) {
        WORD w;
        *this >> w;
        len = w;
        // 0xFFFE marks a wide string, which this 8-bit library never writes.
        if (w == 0xFFFE) AfxThrowArchiveException(CArchiveException::generic);
        if (w == 0xFFFF) *this >> len;
    }
    long long left = Remaining();
    // Refuses a length beyond the data left before s is changed. When the file cannot tell its
    // size, the chunked loop still grows s only as bytes arrive.
    if (left >= 0 && (long long)len > left) AfxThrowArchiveException(CArchiveException::endOfFile);
    s.Empty();
    char chunk[4096];
    while (len) {
        UINT n = len < sizeof chunk ? len : (UINT)sizeof chunk;
        Read(chunk, n);
        s.Append(chunk, (int)n);
        len -= n;
    }
    return *this;
}

void CArchive::WriteCount(DWORD n) {
    // 0xFFFF itself needs the long form, since that word announces the DWORD.
    if (n < 0xFFFF) {
        *this << (WORD)n;
    } else {
        *this << (WORD)0xFFFF << n;
    }
}

DWORD CArchive::ReadCount() {
    WORD w;
    *this >> w;
    if (w != 0xFFFF) return w;
    DWORD n;
    *this >> n;
    return n;
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
    // The first class gets index 1 and its object index 2, so a second object of that class writes
    // only the tag 0x8001 and takes index 3.
    for (size_t i = 1; i < m_classes.size(); ++i) {
        if (m_isClass[i] && m_classes[i] == cls) {
            if (i < kBigObjectTag) {
                *this << (WORD)(kClassTag | i);
            } else {
                *this << kBigObjectTag << (DWORD)(kBigClassTag | i);
            }
            return;
        }
    }
    DWORD nameLen = (DWORD)std::strlen(cls->m_lpszClassName);
    *this << kNewClassTag << (WORD)cls->m_wSchema << (WORD)nameLen;
    Write(cls->m_lpszClassName, nameLen);
    m_classes.push_back(cls);
    m_isClass.push_back(1);
    ++m_mapCount;
}

void CArchive::WriteObjectHeader(const CObject* obj) {
    if (!obj) {
        *this << kNullTag;
        return;
    }
    WriteClass(obj->GetRuntimeClass());
    // Each stored object takes an index too; nothing refers back to it.
    m_classes.push_back(nullptr);
    m_isClass.push_back(0);
    ++m_mapCount;
}

void CArchive::WriteObject(const CObject* obj) {
    WriteObjectHeader(obj);
    if (obj) const_cast<CObject*>(obj)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* schema, DWORD* objTag) {
    WORD tag;
    *this >> tag;
    DWORD obTag;
    if (tag == kBigObjectTag) {
        *this >> obTag;
    } else {
        // Moves the class bit to the top of the DWORD so both tag sizes are tested alike: 0x8001
        // becomes 0x80000001.
        obTag = ((DWORD)(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    *objTag = obTag;
    const CRuntimeClass* cls = nullptr;
    // Must be tested before the class bit, which 0xFFFF also has set.
    if (tag == kNewClassTag) {
        WORD wSchema, nameLen;
        *this >> wSchema >> nameLen;
        // At most 64 characters, leaving room in name for the terminator.
        if (nameLen == 0 || nameLen > 64) AfxThrowArchiveException(CArchiveException::badClass);
        char name[65];
        Read(name, nameLen);
        name[nameLen] = 0;
        cls = CRuntimeClass::FromName(name);
        if (!cls || cls->m_wSchema == 0xFFFF) AfxThrowArchiveException(CArchiveException::badClass);
        if (cls->m_wSchema != wSchema) AfxThrowArchiveException(CArchiveException::badSchema);
        if (m_mapCount >= kMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex);
        m_classes.push_back(cls);
        m_isClass.push_back(1);
        ++m_mapCount;
        *schema = wSchema;
    } else if (obTag & kBigClassTag) {
        DWORD index = obTag & ~kBigClassTag;
        // An index must point to a class entry; one that belongs to an object is refused.
        if (index == 0 || index >= m_classes.size() || !m_isClass[index])
            AfxThrowArchiveException(CArchiveException::badIndex);
        cls = m_classes[index];
        *schema = cls->m_wSchema;
    } else {
        return nullptr; // null or object reference; the caller decides
    }
    if (expected && !cls->IsDerivedFrom(expected)) AfxThrowArchiveException(CArchiveException::badClass);
    return cls;
}

CObject* CArchive::ReadObjectHeader(const CRuntimeClass* expected) {
    UINT schema = 0;
    DWORD obTag = 0;
    const CRuntimeClass* cls = ReadClass(expected, &schema, &obTag);
    if (!cls) {
        if (obTag == kNullTag) return nullptr;
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    if (m_mapCount >= kMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex);
    // The object takes its index before its contents are loaded, as when storing, so nested
    // classes and objects get the same numbers on both sides.
    m_classes.push_back(nullptr);
    m_isClass.push_back(0);
    ++m_mapCount;
    CObject* obj = cls->CreateObject();
    if (!obj) AfxThrowArchiveException(CArchiveException::badClass);
    return obj;
}

// The caller owns the returned object. If loading its contents throws, the partly filled object is
// deleted and the exception passed on.
CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
    CObject* obj = ReadObjectHeader(expected);
    if (!obj) return nullptr;
    try {
        obj->Serialize(*this);
    } catch (...) {
        delete obj;
        throw;
    }
    return obj;
}

