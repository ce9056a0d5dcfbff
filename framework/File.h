// Binary file, buffered text file and memory file.
#pragma once
#include "Exception.h"
#include "FileSystem.h"
#include <vector>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        shareDenyWrite = 0x0020,
        modeNoTruncate = 0x2000,
        modeCreate = 0x1000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() {}
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
    // Bytes read; 0 at the end. Throws CFileException on a read error.
    virtual UINT Read(void* buf, UINT count);
    // Throws CFileException unless every byte is written.
    virtual void Write(const void* buf, UINT count);
    virtual void Flush();
    virtual void Close();
    // Closes without throwing; for error paths.
    virtual void Abort();
    virtual long long Seek(long long offset, UINT from);
    virtual long long GetLength() const;
    virtual long long GetPosition() const;
    long long SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    BOOL IsOpen() const { return m_h != FileSystem::InvalidHandle; }
    const CString& GetFilePath() const { return m_path; }

protected:
    FileSystem::Handle m_h = FileSystem::InvalidHandle;
    CString m_path;
};

// Buffered text file. Reads lines ending in CR LF or a lone LF, of any
// length; writes text as given (callers end lines with CR LF themselves).
class CStdioFile : public CFile {
public:
    CStdioFile() {}
    ~CStdioFile() override;
    BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
    // FALSE at the end of the file when nothing was left to read.
    BOOL ReadString(CString& line);
    void WriteString(const char* text);
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    void Flush() override;
    void Close() override;
    void Abort() override;
    long long Seek(long long offset, UINT from) override;
    long long GetPosition() const override;

private:
    BOOL Fill();
    void FlushWrite();
    std::vector<char> m_rbuf;
    size_t m_rpos = 0;
    std::vector<char> m_wbuf;
    BOOL m_eof = FALSE;
};

// File in memory; grows as written.
class CMemFile : public CFile {
public:
    CMemFile() {}
    CMemFile(const void* data, UINT size) { Attach(data, size); }
    void Attach(const void* data, UINT size);
    BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    void Flush() override {}
    void Close() override { m_data.clear(); m_pos = 0; }
    void Abort() override { Close(); }
    long long Seek(long long offset, UINT from) override;
    long long GetLength() const override { return (long long)m_data.size(); }
    long long GetPosition() const override { return (long long)m_pos; }
    const std::vector<BYTE>& Data() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
};
