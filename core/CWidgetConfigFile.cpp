#include "CWidgetConfigFile.h"
#include "File.h"
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

const char kDescriptionBegin[] = "========== Description Part Begin ==========";
const char kDescriptionEnd[] = "========== Description Part End ==========";
const char kParameterBegin[] = "========== Parameter Part Begin ==========";
const char kParameterEnd[] = "========== Parameter Part End ==========";
const char kResourceBegin[] = "========== Resource Part Begin ==========";
const char kResourceEnd[] = "========== Resource Part End ==========";
const char kHtmlBegin[] = "========== HTML Part Begin ==========";
const char kHtmlEnd[] = "========== HTML Part End ==========";
const char kSegmentEnd[] = "===== Segment End =====";
const char kResourceNumber[] = "Resource Number";
const char kSegmentNumber[] = "Segment Number";
const char kSegmentPosition[] = "Segment Position";

// Whole-text comparison without regard to case. The length test first, so
// that a line with a NUL after the marker text is not taken for it.
bool EqualsNoCase(const CString& text, const char* expected) {
    return text.GetLength() == (int)std::strlen(expected) && text.CompareNoCase(expected) == 0;
}

bool IsSpace(char c) { return std::isspace((unsigned char)c) != 0; }

// The text from begin to end without the spaces around it.
CString Trimmed(const char* begin, const char* end) {
    while (begin < end && IsSpace(*begin)) ++begin;
    while (end > begin && IsSpace(end[-1])) --end;
    return CString(begin, (int)(end - begin));
}

// Key before the first "=", value after it, both trimmed.
bool Split(const CString& line, CString& key, CString& value) {
    int eq = line.Find('=');
    if (eq < 0) return false;
    const char* s = line.GetString();
    key = Trimmed(s, s + eq);
    value = Trimmed(s + eq + 1, s + line.GetLength());
    return true;
}

bool HasKey(const CString& line, const char* wanted, CString& value) {
    CString key;
    return Split(line, key, value) && EqualsNoCase(key, wanted);
}

// The file's counts: atoi taken as a 16-bit unsigned number. Out-of-range
// text saturates as the Windows runtime's atoi does, so that every build
// reads the same count.
int ToCount(const CString& text) { return (int)((unsigned)AfxAtoi(text) & 0xFFFFu); }

// Record i of a list being read; lists grow one record at a time, so a
// count in the file reserves nothing ahead of the lines that exist.
template <class T>
T& Slot(CArray<T>& list, int i) {
    if (i >= list.GetSize()) list.Add(T());
    return list[i];
}

// Gives the list the file's count n: records beyond n go; missing records
// are added empty only when the file had at least n lines, i.e. could have
// held them. A huge count in a short file thus costs nothing.
template <class T>
void FitToCount(CArray<T>& list, int n, long long linesRead) {
    if (list.GetSize() > n) list.SetSize(n);
    if (list.GetSize() < n && linesRead >= n) list.SetSize(n);
}

// One value per line: line breaks inside a text would split its entry.
CString OneLine(const CString& text) {
    if (text.FindOneOf("\r\n") < 0) return text;
    CString out(text);
    out.Replace("\r\n", " ");
    out.Replace('\r', ' ');
    out.Replace('\n', ' ');
    return out;
}

void WriteText(CStdioFile& file, const CString& text) {
    if (!text.IsEmpty()) file.Write(text.GetString(), (UINT)text.GetLength());
}

void WriteLine(CStdioFile& file, const CString& text) {
    WriteText(file, text);
    file.Write("\r\n", 2);
}

// A text on one line; copied only when it holds a line break.
void WriteOneLine(CStdioFile& file, const CString& text) {
    const size_t n = (size_t)text.GetLength();
    if (!std::memchr(text.GetString(), '\r', n) && !std::memchr(text.GetString(), '\n', n)) WriteText(file, text);
    else WriteText(file, OneLine(text));
}

void WriteMap(CStdioFile& file, const CMapStringToString& map) {
    for (int i = 0; i < map.GetCount(); ++i) {
        WriteOneLine(file, map.GetKeyAt(i));
        file.Write(" = ", 3);
        WriteOneLine(file, map.GetValueAt(i));
        file.Write("\r\n", 2);
    }
}

// A name beside the target that no file uses yet.
CString TempPathFor(const char* path) {
    for (int i = 0; i < 100; ++i) {
        CString candidate(path);
        if (i) candidate.AppendFormat(".%d", i);
        candidate += ".tmp";
        if (!FileSystem::Exists(candidate)) return candidate;
    }
    return CString();
}

} // namespace

// The lines of the whole file, read at once: lines end in CR LF or a lone
// LF, and the last one may have no line end.
class CWidgetConfigFile::LineReader {
public:
    explicit LineReader(const std::vector<char>& text) : m_text(text) {}
    BOOL Next(CString& line) {
        const size_t size = m_text.size();
        if (m_pos >= size) return FALSE;
        const char* base = m_text.data();
        const void* nl = std::memchr(base + m_pos, '\n', size - m_pos);
        size_t end = nl ? (size_t)((const char*)nl - base) : size;
        const size_t next = nl ? end + 1 : size;
        if (nl && end > m_pos && base[end - 1] == '\r') --end;
        line.SetString(base + m_pos, (int)(end - m_pos));
        m_pos = next;
        ++m_lines;
        return TRUE;
    }
    long long Lines() const { return m_lines; }

private:
    const std::vector<char>& m_text;
    size_t m_pos = 0;
    long long m_lines = 0;
};

namespace {

// The whole file; FALSE when it cannot be opened or read.
BOOL ReadWholeFile(const char* path, std::vector<char>& text) {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return FALSE;
    const long long length = file.GetLength();
    if (length > 0 && (unsigned long long)length < (unsigned long long)INT_MAX) text.reserve((size_t)length);
    char buf[1 << 16];
    for (UINT n; (n = file.Read(buf, sizeof buf)) > 0;) text.insert(text.end(), buf, buf + n);
    return TRUE;
}

} // namespace

CWidgetConfigFile::CWidgetConfigFile() {}

CWidgetConfigFile::~CWidgetConfigFile() {}

// ------------------------------------------------------------ description

CString CWidgetConfigFile::GetDescriptionValue(const char* key) { return m_description[key]; }

BOOL CWidgetConfigFile::SetDescriptionValue(const char* key, const char* value) {
    m_description.SetAt(key, CString(value));
    return TRUE;
}

CString CWidgetConfigFile::GetProgID() { return GetDescriptionValue("ProgID"); }
BOOL CWidgetConfigFile::SetProgID(const char* value) { return SetDescriptionValue("ProgID", value); }
CString CWidgetConfigFile::GetTitle() { return GetDescriptionValue("Title"); }
BOOL CWidgetConfigFile::SetTitle(const char* value) { return SetDescriptionValue("Title", value); }
CString CWidgetConfigFile::GetDescription() { return GetDescriptionValue("Description"); }
BOOL CWidgetConfigFile::SetDescription(const char* value) { return SetDescriptionValue("Description", value); }
CString CWidgetConfigFile::GetBitmapFileName() { return GetDescriptionValue("BitmapFileName"); }
BOOL CWidgetConfigFile::SetBitmapFileName(const char* value) { return SetDescriptionValue("BitmapFileName", value); }
CString CWidgetConfigFile::GetPreviewPath() { return GetDescriptionValue("PreviewPath"); }
BOOL CWidgetConfigFile::SetPreviewPath(const char* value) { return SetDescriptionValue("PreviewPath", value); }

DATE CWidgetConfigFile::GetLastUpdateTime() { return std::atof(GetDescriptionValue("LastUpdateTime")); }

BOOL CWidgetConfigFile::SetLastUpdateTime(DATE time) {
    CString text;
    text.Format("%.9f", (double)time);
    return SetDescriptionValue("LastUpdateTime", text);
}

// ------------------------------------------------------------- parameters

CString CWidgetConfigFile::GetParameter(const char* key, const char* def) const {
    const CString* value = FindParameter(key);
    return value ? *value : CString(def);
}

const CString* CWidgetConfigFile::FindParameter(const char* key) const { return m_parameters.Find(key ? key : ""); }

// Runs a change that may run out of memory; FALSE when it did, the
// container keeping its previous content.
template <class Change>
static BOOL UnlessOutOfMemory(Change change) {
    try {
        change();
    } catch (const std::bad_alloc&) {
        return FALSE;
    } catch (CMemoryException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CWidgetConfigFile::SetParameter(const char* key, const char* value) {
    return UnlessOutOfMemory([&] { m_parameters.SetAt(key ? key : "", CString(value)); });
}

BOOL CWidgetConfigFile::SetParameter(CString&& key, CString&& value) {
    if (key.Find('\0') >= 0) return SetParameter(key.GetString(), value.GetString());
    return UnlessOutOfMemory([&] { m_parameters.Assign(std::move(key), std::move(value)); });
}

BOOL CWidgetConfigFile::RemoveAllParameters() {
    m_parameters.RemoveAll();
    return TRUE;
}

// -------------------------------------------------------------- resources

short CWidgetConfigFile::GetResourceNumber() const { return (short)m_resources.GetSize(); }

BOOL CWidgetConfigFile::RemoveAllResources() {
    m_resources.RemoveAll();
    return TRUE;
}

BOOL CWidgetConfigFile::AddResource(const CResourceEntry& entry) {
    // Beyond this the 16-bit counts of the accessors would wrap.
    if (m_resources.GetSize() >= MaxResources) return FALSE;
    return UnlessOutOfMemory([&] { m_resources.Add(entry); });
}

CString CWidgetConfigFile::GetResourceName(short index) const {
    return index >= 0 && index < m_resources.GetSize() ? m_resources[index].m_strName : CString();
}

CString CWidgetConfigFile::GetResourceLocalPath(short index) const {
    return index >= 0 && index < m_resources.GetSize() ? m_resources[index].m_strLocalPath : CString();
}

CString CWidgetConfigFile::GetResourceWebPath(short index) const {
    return index >= 0 && index < m_resources.GetSize() ? m_resources[index].m_strWebPath : CString();
}

CString CWidgetConfigFile::GetResourceLocalPathByName(const char* name) const {
    CString wanted(name);
    for (const CResourceEntry& entry : m_resources)
        if (entry.m_strName == wanted) return entry.m_strLocalPath;
    return CString();
}

CString CWidgetConfigFile::GetResourceWebPathByName(const char* name) const {
    CString wanted(name);
    for (const CResourceEntry& entry : m_resources)
        if (entry.m_strName == wanted) return entry.m_strWebPath;
    return CString();
}

BOOL CWidgetConfigFile::SetResourceLocalPath(const char* folder) {
    CString value(folder);
    for (CResourceEntry& entry : m_resources) entry.m_strLocalPath = value;
    return TRUE;
}

BOOL CWidgetConfigFile::ParseResourceLine(const CString& line, CResourceEntry& entry) {
    int first = line.Find('=');
    if (first < 0) return FALSE;
    int last = line.ReverseFind('=');
    CString name = line.Left(first);
    CString local, web;
    if (last > first) {
        local = line.Mid(first + 1, last - first - 1);
        web = line.Mid(last + 1);
    } else {
        local = line.Mid(first + 1);
    }
    entry.m_strName = name.Trim();
    entry.m_strLocalPath = local.Trim();
    entry.m_strWebPath = web.Trim();
    return TRUE;
}

// --------------------------------------------------------------- segments

BOOL CWidgetConfigFile::RemoveAllSegments() {
    m_segments.RemoveAll();
    return TRUE;
}

BOOL CWidgetConfigFile::AddSegment(const char* position, const char* body) {
    if (m_segments.GetSize() >= MaxSegments) return FALSE;
    return UnlessOutOfMemory([&] { m_segments.Add(CHtmlSegment(position, body)); });
}

// ---------------------------------------------------------------- reading

BOOL CWidgetConfigFile::Read(const char* path) { return Read(path, nullptr); }

BOOL CWidgetConfigFile::Read(const char* path, CString* fileProgID) {
    if (fileProgID) fileProgID->Empty();
    if (!path) return FALSE;
    try {
        // All of the file first: a read that fails leaves the object as
        // it was.
        std::vector<char> text;
        if (!ReadWholeFile(path, text)) return FALSE;
        LineReader in(text);
        // Each part starts where the one before stopped; FALSE means the
        // file has ended.
        if (ReadMapPart(in, kDescriptionBegin, kDescriptionEnd, m_description, fileProgID) &&
            ReadMapPart(in, kParameterBegin, kParameterEnd, m_parameters, nullptr) && ReadResourcePart(in))
            ReadHtmlPart(in);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CWidgetConfigFile::ReadMapPart(LineReader& in, const char* begin, const char* end, CMapStringToString& map,
                                     CString* progID) {
    CString line;
    do {
        if (!in.Next(line)) return FALSE;
    } while (!EqualsNoCase(line, begin));
    for (;;) {
        if (!in.Next(line)) return FALSE;
        if (EqualsNoCase(line, end)) return TRUE;
        CString key, value;
        if (!Split(line, key, value)) continue;
        // The map keeps keys as C strings: cut at a NUL here, so that
        // what it keeps is still trimmed.
        int nul = key.Find('\0');
        if (nul >= 0) {
            key = key.Left(nul);
            key.Trim();
        }
        if (progID && key == "ProgID") *progID = value;
        map.Assign(std::move(key), std::move(value));
    }
}

BOOL CWidgetConfigFile::ReadResourcePart(LineReader& in) {
    CString line, value;
    do {
        if (!in.Next(line)) return FALSE;
    } while (!EqualsNoCase(line, kResourceBegin));
    // The count line is looked for past the part's end marker too.
    do {
        if (!in.Next(line)) return FALSE;
    } while (!HasKey(line, kResourceNumber, value));

    int n = ToCount(value);
    // Records past what the accessors can count are read over, not kept.
    int keep = n < MaxResources ? n : MaxResources;
    BOOL more = in.Next(line);
    for (int i = 0; more && i < n; ++i) {
        while (more && line.Find('=') < 0) more = in.Next(line);
        if (!more) break;
        if (i < keep) {
            CResourceEntry entry;
            ParseResourceLine(line, entry);
            Slot(m_resources, i) = entry;
        }
        more = in.Next(line);
    }
    if (n) FitToCount(m_resources, keep, in.Lines());
    if (!more) return FALSE;
    while (!EqualsNoCase(line, kResourceEnd))
        if (!in.Next(line)) return FALSE;
    return TRUE;
}

void CWidgetConfigFile::ReadHtmlPart(LineReader& in) {
    CString line, value;
    do {
        if (!in.Next(line)) return;
    } while (!EqualsNoCase(line, kHtmlBegin));
    do {
        if (!in.Next(line)) return;
    } while (!HasKey(line, kSegmentNumber, value));

    int n = ToCount(value);
    BOOL more = in.Next(line);
    if (n == 0) {
        while (more && !EqualsNoCase(line, kHtmlEnd)) more = in.Next(line);
        return;
    }
    for (int i = 0; more && i < n; ++i) {
        while (more && !HasKey(line, kSegmentPosition, value)) more = in.Next(line);
        if (!more) break;
        Slot(m_segments, i).m_strPosition = value;
        // At the end of the file here the body stays as it was.
        if (!(more = in.Next(line))) break;
        CString body;
        while (more && !EqualsNoCase(line, kSegmentEnd)) {
            body += line;
            body += "\r\n";
            more = in.Next(line);
        }
        m_segments[i].m_strBody = std::move(body);
        if (more) more = in.Next(line);
    }
    while (more && !EqualsNoCase(line, kHtmlEnd)) more = in.Next(line);
    FitToCount(m_segments, n, in.Lines());
}

// ---------------------------------------------------------------- writing

BOOL CWidgetConfigFile::Write(const char* path) const {
    if (!path || !*path) return FALSE;
    CString temp;
    CStdioFile file;
    try {
        temp = TempPathFor(path);
        if (temp.IsEmpty()) return FALSE;
        if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) return FALSE;
        WriteLines(file);
        // On the disk before it takes the old file's place.
        file.Flush();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        if (!temp.IsEmpty()) FileSystem::Remove(temp);
        return FALSE;
    } catch (const std::bad_alloc&) {
        file.Abort();
        if (!temp.IsEmpty()) FileSystem::Remove(temp);
        return FALSE;
    }
    if (!FileSystem::Replace(temp, path)) {
        FileSystem::Remove(temp);
        return FALSE;
    }
    return TRUE;
}

void CWidgetConfigFile::WriteLines(CStdioFile& file) const {
    CString text;

    WriteLine(file, kDescriptionBegin);
    WriteMap(file, m_description);
    WriteLine(file, kDescriptionEnd);
    WriteLine(file, CString());

    WriteLine(file, kParameterBegin);
    WriteMap(file, m_parameters);
    WriteLine(file, kParameterEnd);
    WriteLine(file, CString());

    WriteLine(file, kResourceBegin);
    text.Format("Resource Number = %d", m_resources.GetSize());
    WriteLine(file, text);
    for (const CResourceEntry& entry : m_resources)
        WriteLine(file, OneLine(entry.m_strName) + "=" + OneLine(entry.m_strLocalPath) + "=" + OneLine(entry.m_strWebPath));
    WriteLine(file, kResourceEnd);
    WriteLine(file, CString());

    WriteLine(file, kHtmlBegin);
    text.Format("Segment Number = %d", m_segments.GetSize());
    WriteLine(file, text);
    for (const CHtmlSegment& segment : m_segments) {
        WriteLine(file, "Segment Position = " + OneLine(segment.m_strPosition));
        const CString& body = segment.m_strBody;
        WriteText(file, body);
        // A body without its final line end would swallow the end marker.
        if (!body.IsEmpty() && body[body.GetLength() - 1] != '\n') file.Write("\r\n", 2);
        WriteLine(file, kSegmentEnd);
    }
    WriteLine(file, kHtmlEnd);
    WriteLine(file, CString());
}
