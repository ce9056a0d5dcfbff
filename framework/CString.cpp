/*
 * Implements a byte string on top of std::string, with searching, cutting, formatting and loading
 * from string tables. Positions out of range are mostly clamped rather than reported. Printf-style
 * formatting meets in AppendFormatted, and Left and both forms of Mid end in one routine.
 * LoadString tries the module's resources first on Windows, then the registered fallback table. Of
 * the searches, only ReverseFindMB knows double-byte characters.
 */
#include "CString.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>
#ifdef _WIN32
#include "AppGlobals.h"
#endif

// The cast matters: tolower is undefined for negative values, which bytes from 0x80 have where
// char is signed.
static int FoldChar(int c) { return std::tolower((unsigned char)c); }

int CString::Compare(const char* psz) const { return std::strcmp(m_s.c_str(), psz ? psz : ""); }

int CString::CompareNoCase(const char* psz) const {
    const unsigned char* a = (const unsigned char*)m_s.c_str();
    const unsigned char* b = (const unsigned char*)(psz ? psz : "");
    for (;; ++a, ++b) {
        int ca = FoldChar(*a), cb = FoldChar(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

// A start past the end gives a negative count, which the two-argument form turns into an empty
// result.
CString CString::Mid(int first) const { return Mid(first, GetLength() - (first < 0 ? 0 : first)); }

CString CString::Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    int len = GetLength();
    if (first >= len) return CString();
    // Compared by subtraction, since first + count could overflow for a huge count. Mid(1, 10) of
    // "abc" takes 2 characters.
    if (count > len - first) count = len - first;
    return CString(m_s.substr((size_t)first, (size_t)count));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    if (count < 0) count = 0;
    int len = GetLength();
    if (count >= len) return *this;
    return CString(m_s.substr((size_t)(len - count)));
}

int CString::Find(char ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    size_t p = m_s.find(ch, (size_t)start);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::Find(const char* sub, int start) const {
    if (!sub) return -1;
    if (start < 0) start = 0;
    // Unlike in the character search, start may equal the length, where an empty sub is still
    // found.
    if (start > GetLength()) return -1;
    size_t p = m_s.find(sub, (size_t)start);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::ReverseFind(char ch) const {
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::FindOneOf(const char* set) const {
    if (!set) return -1;
    bool wanted[256] = {};
    for (const unsigned char* c = (const unsigned char*)set; *c; ++c) wanted[*c] = true;
    for (size_t i = 0; i < m_s.size(); ++i)
        if (wanted[(unsigned char)m_s[i]]) return (int)i;
    return -1;
}

// Runs forward, since a trail byte can't be recognised when reading backwards. In code page 932
// the pair 0x83 0x5C has the value of a backslash as its second byte; skipping the pair keeps it
// from matching.
int CString::ReverseFindMB(char ch) const {
    int found = -1;
    int len = GetLength();
    for (int i = 0; i < len; ++i) {
        BYTE b = (BYTE)m_s[(size_t)i];
        if (AfxIsLeadByte(b) && i + 1 < len) { ++i; continue; }
        if (m_s[(size_t)i] == ch) found = i;
    }
    return found;
}

// Formats onto the end of out: one pass into a stack buffer for the usual
// short text, a second one only for longer output.
static void AppendFormatted(std::string& out, const char* fmt, va_list args) {
    char small[256];
    va_list copy;
    // vsnprintf uses up its argument list, so the first pass works on a copy and the second on the
    // original.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the terminator: 255 characters fit, 256 need the second pass.
    if ((size_t)n < sizeof small) { out.append(small, (size_t)n); return; }
    // Apart from out: an argument may point into it.
    std::vector<char> buf((size_t)n + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    out.append(buf.data(), (size_t)n);
}

void CString::FormatV(const char* fmt, va_list args) {
    // Built separately, so that an argument may point into this string. A formatting error leaves
    // the result empty.
    std::string text;
    AppendFormatted(text, fmt, args);
    m_s.swap(text);
}

void CString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    AppendFormatted(m_s, fmt, args);
    va_end(args);
}

void CString::AppendInt(long long value) {
    char digits[24];
    char* p = digits + sizeof digits;
    // Negating in unsigned arithmetic also handles the lowest long long, whose positive value
    // doesn't fit the signed type. Digits are then filled in from the back.
    unsigned long long v = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        *--p = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0) *--p = '-';
    m_s.append(p, (size_t)(digits + sizeof digits - p));
}

void CString::FormatNumbers(const char* fmt, int first, int second) {
    // Only "%d" (and "%%") are expanded here; anything else goes through
    // the full formatter.
    for (const char* p = fmt ? std::strchr(fmt, '%') : nullptr; p; p = std::strchr(p + 2, '%')) {
        // A lone % at the end also leaves through Format, so the step to p + 2 stays within the
        // string.
        if (p[1] != 'd' && p[1] != '%') {
            Format(fmt, first, second);
            return;
        }
    }
    m_s.clear();
    if (!fmt) return;
    int used = 0;
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') {
            m_s += *p;
        } else if (p[1] == '%') {
            m_s += '%';
            ++p;
        } else {
            AppendInt(used++ == 0 ? first : second);
            ++p;
        }
    }
}

static bool IsSpace(char c) { return std::isspace((unsigned char)c) != 0; }

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = m_s.size();
    while (n > 0 && IsSpace(m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight(char ch) {
    size_t n = m_s.size();
    while (n > 0 && m_s[n - 1] == ch) --n;
    m_s.resize(n);
    return *this;
}

void CString::MakeUpper() { for (auto& c : m_s) c = (char)std::toupper((unsigned char)c); }
void CString::MakeLower() { for (auto& c : m_s) c = (char)std::tolower((unsigned char)c); }

int CString::Replace(const char* from, const char* to) {
    if (!from || !*from) return 0;
    std::string repl = to ? to : "";
    size_t flen = std::strlen(from);
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(m_s, pos, hit - pos);
        out += repl;
        // The search resumes behind the match and doesn't look into inserted text: replacing "aa"
        // with "b" in "aaa" gives "ba" and count 1.
        pos = hit + flen;
        ++count;
    }
    if (count) { out.append(m_s, pos, std::string::npos); m_s.swap(out); }
    return count;
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (auto& c : m_s) if (c == from) { c = to; ++count; }
    return count;
}

int CString::Remove(char ch) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return (int)(before - m_s.size());
}

int CString::Insert(int index, const char* psz) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    if (psz) m_s.insert((size_t)index, psz);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) m_s.erase((size_t)index, (size_t)count);
    return GetLength();
}

// Only grows the string, padding with zero bytes that GetLength counts until ReleaseBuffer sets
// the real length; a negative length there means up to the first zero byte.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_s.resize((size_t)minLength);
    return &m_s[0];
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) newLength = (int)std::strlen(m_s.c_str());
    m_s.resize((size_t)newLength);
}

int AfxAtoi(const char* p) {
    if (!p) return 0;
    while (std::isspace((unsigned char)*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    // Digits are no longer added once v exceeds INT_MAX + 1, so v can't overflow yet stays large
    // enough for the clamp below: "9999999999" gives INT_MAX, "-2147483648" comes through exactly.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v <= (long long)INT_MAX + 1) v = v * 10 + (*p - '0');
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

// A static inside a function is created on first use, so tables can be registered from
// constructors of global objects.
static std::map<UINT, const char*>& FallbackTable() {
    static std::map<UINT, const char*> table;
    return table;
}

void AfxRegisterStringTable(const StringTableEntry* entries, int count) {
    // Only pointers are stored, so the texts must outlive the table; a repeated id takes the newer
    // text.
    for (int i = 0; i < count; ++i) FallbackTable()[entries[i].id] = entries[i].text;
}

BOOL CString::LoadString(UINT id) {
#ifdef _WIN32
    // String resources live in blocks of 16; read the counted entry directly
    // so that any length loads.
    HINSTANCE inst = AfxGetResourceHandle();
    // Type 6 is the string table. Id 100 lies in block 7 (100 / 16 + 1) as entry 4.
    HRSRC res = FindResourceA(inst, MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6));
    if (res) {
        HGLOBAL h = LoadResource(inst, res);
        const WORD* p = h ? (const WORD*)LockResource(h) : nullptr;
        if (p) {
            // Each entry is a length word and that many wide characters without a terminator, so
            // earlier entries are stepped over one by one. Length 0 means no text, and the
            // fallback table is asked.
            for (UINT i = 0; i < (id & 15); ++i) p += 1 + *p;
            if (*p) {
                int wlen = *p;
                int n = WideCharToMultiByte(CP_ACP, 0, (LPCWSTR)(p + 1), wlen, nullptr, 0, nullptr, nullptr);
                std::string s((size_t)n, '\0');
                WideCharToMultiByte(CP_ACP, 0, (LPCWSTR)(p + 1), wlen, &s[0], n, nullptr, nullptr);
                m_s = s;
                return TRUE;
            }
        }
    }
#endif
    auto it = FallbackTable().find(id);
    // An unknown id empties the string instead of leaving the old text in place.
    if (it == FallbackTable().end()) { m_s.clear(); return FALSE; }
    m_s = it->second;
    return TRUE;
}

#ifdef _WIN32
BOOL AfxIsLeadByte(BYTE b) { return IsDBCSLeadByte(b); }
#else
static UINT g_nativeCodePage = 0;
void AfxSetNativeCodePage(UINT cp) { g_nativeCodePage = cp; }
BOOL AfxIsLeadByte(BYTE b) {
    // Lead byte ranges of code page 932 (Shift-JIS); with another page set, each byte stands
    // alone.
    if (g_nativeCodePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return FALSE;
}
#endif
