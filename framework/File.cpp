/*
 * Carries file access on three levels: CFile passes calls to a FileSystem handle and turns
 * failures into CFileException, CStdioFile puts a read and a write buffer in front of it, and
 * CMemFile works on a byte vector without a handle. Text written to CStdioFile reaches the handle
 * once 64 KB has gathered, or on Flush, Seek or Close, so a write error can surface in a later
 * call. Reading runs ahead of the caller, and Seek and GetPosition correct for that.
 */
#include "File.h"
#include <cstring>

using namespace FileSystem;

CFile::~CFile() {
    if (IsOpen()) FileSystem::Close(m_h);
}

static unsigned ToFsFlags(UINT flags) {
    unsigned f = 0;
    // modeRead is 0 and cannot be tested, so reading is what remains when neither write flag is
    // set. The share and type flags are not passed on.
    if (flags & CFile::modeReadWrite) f |= openRead | openWrite;
    else if (flags & CFile::modeWrite) f |= openWrite;
    else f |= openRead;
    if (flags & CFile::modeCreate) f |= openCreate;
    if (flags & CFile::modeNoTruncate) f |= openNoTruncate;
    return f;
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
    if (IsOpen()) Abort();
    m_h = FileSystem::Open(path, ToFsFlags(flags));
    m_path = path;
    if (m_h == InvalidHandle) {
        if (error) { error->m_cause = CFileException::generic; error->m_strFileName = path; }
        return FALSE;
    }
    return TRUE;
}

UINT CFile::Read(void* buf, UINT count) {
    long n = FileSystem::Read(m_h, buf, count);
    if (n < 0) AfxThrowFileException(CFileException::generic, m_path);
    return (UINT)n;
}

void CFile::Write(const void* buf, UINT count) {
    if (count && !FileSystem::Write(m_h, buf, count)) AfxThrowFileException(CFileException::diskFull, m_path);
}

void CFile::Flush() {
    if (IsOpen() && !FileSystem::Flush(m_h)) AfxThrowFileException(CFileException::generic, m_path);
}

void CFile::Close() {
    if (!IsOpen()) return;
    BOOL ok = FileSystem::Close(m_h);
    // Reset before the throw, so the destructor does not close the handle a second time.
    m_h = InvalidHandle;
    if (!ok) AfxThrowFileException(CFileException::generic, m_path);
}

void CFile::Abort() {
    if (IsOpen()) FileSystem::Close(m_h);
    m_h = InvalidHandle;
}

long long CFile::Seek(long long offset, UINT from) {
    long long r = FileSystem::Seek(m_h, offset, (int)from);
    if (r < 0) AfxThrowFileException(CFileException::generic, m_path);
    return r;
}

long long CFile::GetLength() const { return FileSystem::Length(m_h); }
long long CFile::GetPosition() const { return FileSystem::Seek(m_h, 0, 1); }

// ---------------------------------------------------------------- CStdioFile

static const size_t kBufSize = 1 << 16;

CStdioFile::~CStdioFile() {
    // A destructor cannot report a lost write: callers that care Close().
    if (IsOpen()) {
        try { FlushWrite(); } catch (CException* e) { e->Delete(); }
    }
}

BOOL CStdioFile::Open(const char* path, UINT flags, CFileException* error) {
    m_rbuf.clear();
    m_rpos = 0;
    // Text still pending from an earlier file is dropped, so Close() has to come before a reopen
    // that must keep it.
    m_wbuf.clear();
    m_eof = FALSE;
    return CFile::Open(path, flags, error);
}

BOOL CStdioFile::Fill() {
    if (m_eof) return FALSE;
    // Bytes already consumed are cut off and the unread tail moves to the front, so pointers and
    // offsets into m_rbuf do not survive this step.
    if (m_rpos > 0) { m_rbuf.erase(m_rbuf.begin(), m_rbuf.begin() + (long)m_rpos); m_rpos = 0; }
    size_t old = m_rbuf.size();
    m_rbuf.resize(old + kBufSize);
    long n = FileSystem::Read(m_h, m_rbuf.data() + old, (unsigned long)kBufSize);
    if (n < 0) { m_rbuf.resize(old); AfxThrowFileException(CFileException::generic, m_path); }
    m_rbuf.resize(old + (size_t)n);
    if (n == 0) m_eof = TRUE;
    return n > 0;
}

BOOL CStdioFile::ReadString(CString& line) {
    line.Empty();
    // Marks where the search for LF resumes, so a long line is not searched again from its start
    // after each Fill(). With m_rpos 5 and 8 bytes held, 3 are unread; Fill() moves them to offset
    // 0 and the search goes on at 3.
    size_t scanFrom = m_rpos;
    for (;;) {
        const char* base = m_rbuf.data();
        size_t avail = m_rbuf.size();
        const void* nl = avail > scanFrom ? std::memchr(base + scanFrom, '\n', avail - scanFrom) : nullptr;
        if (nl) {
            size_t at = (size_t)((const char*)nl - base);
            size_t end = at;
            // The bound keeps an empty line from looking at the byte before it; "ab\r\n" gives
            // "ab", while a CR inside a line stays.
            if (end > m_rpos && base[end - 1] == '\r') --end;
            line.Append(base + m_rpos, (int)(end - m_rpos));
            m_rpos = at + 1;
            return TRUE;
        }
        size_t consumed = avail - m_rpos;
        if (!Fill()) {
            // Last line without a line end.
            if (m_rbuf.size() > m_rpos) {
                line.Append(m_rbuf.data() + m_rpos, (int)(m_rbuf.size() - m_rpos));
                m_rpos = m_rbuf.size();
                return TRUE;
            }
            return FALSE;
        }
        scanFrom = m_rpos + consumed; // Fill moved the unread bytes to the front
    }
}

UINT CStdioFile::Read(void* buf, UINT count) {
    UINT done = 0;
    while (done < count) {
        if (m_rpos >= m_rbuf.size() && !Fill()) break;
        size_t n = m_rbuf.size() - m_rpos;
        if (n > count - done) n = count - done;
        std::memcpy((char*)buf + done, m_rbuf.data() + m_rpos, n);
        m_rpos += n;
        done += (UINT)n;
    }
    return done;
}

void CStdioFile::Write(const void* buf, UINT count) {
    const char* p = (const char*)buf;
    m_wbuf.insert(m_wbuf.end(), p, p + count);
    if (m_wbuf.size() >= kBufSize) FlushWrite();
}

void CStdioFile::WriteString(const char* text) {
    if (text) Write(text, (UINT)std::strlen(text));
}

void CStdioFile::FlushWrite() {
    if (m_wbuf.empty()) return;
    // Emptied before the write, so a failed write is not repeated; the
    // buffer keeps its room for the next lines.
    std::vector<char> pending;
    pending.swap(m_wbuf);
    CFile::Write(pending.data(), (UINT)pending.size());
    pending.clear();
    m_wbuf.swap(pending);
}

void CStdioFile::Flush() {
    FlushWrite();
    CFile::Flush();
}

void CStdioFile::Close() {
    if (!IsOpen()) return;
    try {
        FlushWrite();
    } catch (CException*) {
        // The handle is closed even when the flush fails; Abort() does not throw, so the flush
        // error is the one that reaches the caller.
        CFile::Abort();
        throw;
    }
    CFile::Close();
}

void CStdioFile::Abort() {
    m_wbuf.clear();
    CFile::Abort();
}

long long CStdioFile::Seek(long long offset, UINT from) {
    FlushWrite();
    // The handle stands past the unread bytes. With 100 bytes read and 30 consumed, a move by 10
    // becomes 10 - 70 = -60, from 100 to 40.
    if (from == current) offset -= (long long)(m_rbuf.size() - m_rpos);
    m_rbuf.clear();
    m_rpos = 0;
    m_eof = FALSE;
    return CFile::Seek(offset, from);
}

long long CStdioFile::GetPosition() const {
    return CFile::GetPosition() - (long long)(m_rbuf.size() - m_rpos) + (long long)m_wbuf.size();
}

// ------------------------------------------------------------------ CMemFile

void CMemFile::Attach(const void* data, UINT size) {
    const BYTE* p = (const BYTE*)data;
    m_data.assign(p, p + size);
    m_pos = 0;
}

UINT CMemFile::Read(void* buf, UINT count) {
    size_t n = m_pos < m_data.size() ? m_data.size() - m_pos : 0;
    if (n > count) n = count;
    if (n) std::memcpy(buf, m_data.data() + m_pos, n);
    m_pos += n;
    return (UINT)n;
}

void CMemFile::Write(const void* buf, UINT count) {
    if (!count) return;
    // After a seek past the end the gap is filled with zeros: size 4, position 6 and 2 bytes give
    // size 8.
    if (m_pos + count > m_data.size()) m_data.resize(m_pos + count);
    std::memcpy(m_data.data() + m_pos, buf, count);
    m_pos += count;
}

long long CMemFile::Seek(long long offset, UINT from) {
    long long base = from == begin ? 0 : from == current ? (long long)m_pos : (long long)m_data.size();
    long long p = base + offset;
    // Thrown before m_pos changes; a position past the end is allowed, and Read() then returns 0.
    if (p < 0) AfxThrowFileException(CFileException::badPath);
    m_pos = (size_t)p;
    return p;
}
