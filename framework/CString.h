// Counted 8-bit string with the operations the model, files and dialogs use.
#pragma once
#include "Types.h"
#include <cstdarg>
#include <string>

class CString {
public:
    CString() {}
    CString(const CString& s) : m_s(s.m_s) {}
    CString(CString&& s) noexcept : m_s(std::move(s.m_s)) {}
    CString(const char* psz) : m_s(psz ? psz : "") {}
    CString(const char* p, int len) : m_s(p ? p : "", p && len > 0 ? (size_t)len : 0) {}
    CString(char ch, int repeat = 1) : m_s(repeat > 0 ? (size_t)repeat : 0, ch) {}
    explicit CString(const std::string& s) : m_s(s) {}

    int GetLength() const { return (int)m_s.size(); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const { return m_s[(size_t)i]; }
    void SetAt(int i, char ch) { m_s[(size_t)i] = ch; }
    char operator[](int i) const { return m_s[(size_t)i]; }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    CString& operator=(const CString& s) { m_s = s.m_s; return *this; }
    CString& operator=(CString&& s) noexcept { m_s = std::move(s.m_s); return *this; }
    CString& operator=(const char* psz) { m_s = psz ? psz : ""; return *this; }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_s += psz; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }
    void Append(const char* p, int len) { if (p && len > 0) m_s.append(p, (size_t)len); }
    // Replaces the text with len bytes from p; keeps the buffer.
    void SetString(const char* p, int len) { if (p && len > 0) m_s.assign(p, (size_t)len); else m_s.clear(); }

    friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
    friend bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // -1 when not found; start is clamped like the class library does.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;
    // Last occurrence of a single-byte character, never matching the trail
    // byte of a double-byte character in the current code page.
    int ReverseFindMB(char ch) const;

    void Format(const char* fmt, ...);
    void FormatV(const char* fmt, va_list args);
    void AppendFormat(const char* fmt, ...);
    // Decimal digits, as "%d" / "%lld" write them.
    void AppendInt(long long value);
    // Format for a format whose only conversions are up to two "%d", as
    // record names are, without the general formatter's cost.
    void FormatNumbers(const char* fmt, int first, int second = 0);

    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { TrimRight(); return TrimLeft(); }
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    void MakeUpper();
    void MakeLower();
    int Replace(const char* from, const char* to);
    int Replace(char from, char to);
    int Remove(char ch);
    int Insert(int index, const char* psz);
    int Delete(int index, int count = 1);

    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // Loads a string resource of the module's resource instance (on Windows),
    // or from the registered fallback table; FALSE when the id is unknown.
    BOOL LoadString(UINT id);

private:
    std::string m_s;
};

// atoi with the Windows run time's saturation at the int range, so that
// out-of-range numbers read the same on every platform.
int AfxAtoi(const char* text);

struct StringTableEntry { UINT id; const char* text; };
// Registers strings used when no resource is reachable (native builds, tests).
void AfxRegisterStringTable(const StringTableEntry* entries, int count);
// Multibyte lead-byte test of the current code page; natively a settable seam.
BOOL AfxIsLeadByte(BYTE b);
#ifndef _WIN32
void AfxSetNativeCodePage(UINT cp); // 0 = single-byte, 932 = Shift-JIS lead bytes
#endif
