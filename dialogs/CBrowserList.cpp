#include "CBrowserList.h"

#include "MessageBox.h"
#include "WinApp.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

const char kAppPaths[] = "SOFTWARE\\Microsoft\\windows\\CurrentVersion\\App Paths\\";
const char kNavigatorKey[] = "SOFTWARE\\Netscape\\Netscape Navigator";
const char kInstallDirectory[] = "Install Directory";
const char kNetscapeExe[] = "\\Program\\Netscape.exe";
const char kCommunicator[] = "Netscape Communicator ";
// Marks a version that was not found. It keeps the probe arrays at full length, so that an
// element's position still tells its version number.
const char kNoProbe[] = "empty";

const char kSection[] = "Specify Browser";
const char kBrowserNum[] = "BrowserNum";

// A count far beyond any real list only comes from a damaged profile; it
// must not turn every list into millions of registry reads.
const int kMaxSlots = 1000;

CString Decimal(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

CString SlotEntry(const char* prefix, int slot)
{
    return CString(prefix) + Decimal(slot);
}

BOOL IsExistingFile(const CString& path)
{
    DWORD attr = GetFileAttributesA(path);
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

CBrowserList::CBrowserList() : m_nCount(0), m_nUserCount(0)
{
    DetectBrowsers();
}

CBrowserList::~CBrowserList() {}

int CBrowserList::GetCount() const
{
    return m_nCount;
}

// An index out of range gives an empty string, as in the other getters that take an index.
CString CBrowserList::GetName(int index) const
{
    if (index < 0 || index >= m_astrNames.GetSize())
        return CString();
    return m_astrNames[index];
}

CString CBrowserList::GetPath(int index) const
{
    if (index < 0 || index >= m_astrPaths.GetSize())
        return CString();
    return m_astrPaths[index];
}

int CBrowserList::GetUserCount() const
{
    return m_nUserCount;
}

CString CBrowserList::GetUserName(int index) const
{
    if (index < 0 || index >= m_astrUserNames.GetSize())
        return CString();
    return m_astrUserNames[index];
}

CString CBrowserList::GetUserPath(int index) const
{
    if (index < 0 || index >= m_astrUserPaths.GetSize())
        return CString();
    return m_astrUserPaths[index];
}

// An empty path means the browser was not found and adds nothing. Both arrays and the count grow
// together here, which keeps GetCount valid as the bound for GetName and GetPath.
void CBrowserList::AddDetected(const CString& name, const CString& path)
{
    if (path.IsEmpty())
        return;
    m_astrNames.Add(name);
    m_astrPaths.Add(path);
    ++m_nCount;
}

// Appends to the detected arrays without clearing them, so run it once per object; the constructor
// already does.
void CBrowserList::DetectBrowsers()
{
    AddDetected("Internet Explorer", GetIEPath());

    // Must come before the two loops: besides returning the current installation it fills both
    // probe arrays and sets m_strNetscapeVersion.
    CString current = GetNetscape4Path();
    if (!current.IsEmpty()) {
        m_strNetscapeVersion.TrimRight();
        AddDetected(kCommunicator + m_strNetscapeVersion, current);
    }
    for (int n = 0; n <= 9; ++n) {
        const CString& probe = m_astrNetscape4n[n];
        CString version = "4." + Decimal(n);
        // Keeps the current installation from being listed twice: with "4.7" current, n = 7 is
        // passed over.
        if (probe != kNoProbe && version != m_strNetscapeVersion)
            AddDetected(kCommunicator + version, probe);
    }
    for (int n = 1; n <= 9; ++n) {
        const CString& probe = m_astrNetscape40n[n - 1];
        CString version = "4.0" + Decimal(n);
        if (probe != kNoProbe && version != m_strNetscapeVersion)
            AddDetected(kCommunicator + version, probe);
    }

    AddDetected("Netscape Navigator 3", GetNetscape3Path());
    AddDetected("Opera", GetOperaPath());
    AddDetected("HotJava", GetHotJavaPath());

    LoadUserBrowsers();
}

CString CBrowserList::GetIEPath()
{
    return ReadRegistryString(HKEY_LOCAL_MACHINE, CString(kAppPaths) + "IEXPLORE.EXE", "");
}

CString CBrowserList::GetOperaPath()
{
    return ReadRegistryString(HKEY_LOCAL_MACHINE, CString(kAppPaths) + "Opera.EXE", "");
}

CString CBrowserList::GetHotJavaPath()
{
    return ReadRegistryString(HKEY_LOCAL_MACHINE, CString(kAppPaths) + "HotJava.EXE", "");
}

// Returns the executable of the version named by CurrentVersion, or an empty string. The probe
// arrays are filled first, so they have their ten and nine entries even on the early returns;
// DetectBrowsers indexes them without a check.
CString CBrowserList::GetNetscape4Path()
{
    m_astrNetscape4n.RemoveAll();
    m_astrNetscape40n.RemoveAll();
    m_strNetscapeVersion.Empty();

    for (int n = 0; n <= 9; ++n) {
        CString key = CString(kNavigatorKey) + "\\4." + Decimal(n) + " (en)\\Main";
        CString dir = ReadRegistryString(HKEY_LOCAL_MACHINE, key, kInstallDirectory);
        m_astrNetscape4n.Add(dir.IsEmpty() ? CString(kNoProbe) : dir + kNetscapeExe);
    }
    for (int n = 1; n <= 9; ++n) {
        CString key = CString(kNavigatorKey) + "\\4.0" + Decimal(n) + " (en)\\Main";
        CString dir = ReadRegistryString(HKEY_LOCAL_MACHINE, key, kInstallDirectory);
        m_astrNetscape40n.Add(dir.IsEmpty() ? CString(kNoProbe) : dir + kNetscapeExe);
    }

    CString value = ReadRegistryString(HKEY_LOCAL_MACHINE, kNavigatorKey, "CurrentVersion");
    if (value.IsEmpty())
        return CString();
    // "4.79 (en)": the version ends before the blank that precedes "(".
    int paren = value.Find('(');
    // In that example Find gives 5, so Left(4) is "4.79". Without a parenthesis the version stays
    // empty, but the key below is still built from the whole value.
    m_strNetscapeVersion = paren > 0 ? value.Left(paren - 1) : CString();

    CString dir = ReadRegistryString(HKEY_LOCAL_MACHINE, CString(kNavigatorKey) + "\\" + value + "\\Main",
                                     kInstallDirectory);
    if (dir.IsEmpty())
        return CString();
    return dir + kNetscapeExe;
}

// Looks under the current user rather than the machine, and accepts the entry if its Mozilla value
// contains "3.0" and the executable exists on disk.
CString CBrowserList::GetNetscape3Path()
{
    CString key = CString(kNavigatorKey) + "\\Main";
    CString dir = ReadRegistryString(HKEY_CURRENT_USER, key, kInstallDirectory);
    CString mozilla = ReadRegistryString(HKEY_CURRENT_USER, key, "Mozilla");
    if (dir.IsEmpty() || mozilla.Find("3.0") < 0)
        return CString();
    CString path = dir + kNetscapeExe;
    return IsExistingFile(path) ? path : CString();
}

CString CBrowserList::ReadRegistryString(HKEY root, const char* subkey, const char* name)
{
    HKEY key = NULL;
    if (RegOpenKeyExA(root, subkey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return CString();
    // One byte beyond the 512 the value may fill, so that a value stored
    // without its terminating zero still ends.
    BYTE buf[513] = {};
    DWORD size = 512;
    LONG rc = RegQueryValueExA(key, name, NULL, NULL, buf, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return CString();
    if (size > 512)
        size = 512;
    buf[size] = 0;
    return CString((const char*)buf);
}

CString CBrowserList::ReadProfileValue(const char* section, const char* entry)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return CString();
    return app->GetProfileString(section, entry, NULL);
}

BOOL CBrowserList::WriteProfileValue(const char* section, const char* entry, const char* value)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    return app->WriteProfileString(section, entry, value) ? TRUE : FALSE;
}

// Text without a leading number gives 0, and "2500" or a number too large for long gives 1000. A
// small negative such as -5 passes through: loops from 1 to n then do not run, and AddUserBrowser
// starts at slot 1.
int CBrowserList::ReadSlotCount()
{
    // atoi's reading, kept inside the slot limit.
    CString text = ReadProfileValue(kSection, kBrowserNum);
    errno = 0;
    long n = strtol(text, NULL, 10);
    if (errno == ERANGE || n > kMaxSlots)
        n = n < 0 ? 0 : kMaxSlots;
    return (int)n;
}

void CBrowserList::LoadUserBrowsers()
{
    m_astrUserNames.RemoveAll();
    m_astrUserPaths.RemoveAll();
    m_nUserCount = 0;

    int n = ReadSlotCount();
    for (int i = 1; i <= n; ++i) {
        CString path = ReadProfileValue(kSection, SlotEntry("Path", i));
        CString name = ReadProfileValue(kSection, SlotEntry("Name", i));
        // A slot missing either half is skipped, so positions here are not slot numbers: with
        // slots 1 and 3 filled, slot 3 becomes index 1.
        if (!path.IsEmpty() && !name.IsEmpty()) {
            m_astrUserPaths.Add(path);
            m_astrUserNames.Add(name);
            ++m_nUserCount;
        }
    }
}

BOOL CBrowserList::AddUserBrowser(const char* path, const char* name)
{
    CString strName(name);
    if (strName.IsEmpty()) {
        AfxMessageBox("You must input a name for this browser!", MB_OK);
        return FALSE;
    }

    int n = ReadSlotCount();
    int freeSlot = 0;
    for (int i = 1; i <= n; ++i) {
        CString slotName = ReadProfileValue(kSection, SlotEntry("Name", i));
        if (slotName == strName) {
            AfxMessageBox("Please give a new name to this browser!", MB_OK);
            return FALSE;
        }
        if (slotName.IsEmpty())
            freeSlot = i;
    }

    // A free slot writes back the stored count as it was: the cap limits
    // only the slots read, and a count above it still covers slots beyond.
    int slot = freeSlot;
    CString count;
    if (slot > 0) {
        count = ReadProfileValue(kSection, kBrowserNum);
    } else {
        if (n >= kMaxSlots)
            return FALSE;
        slot = n > 0 ? n + 1 : 1;
        count = Decimal(slot);
    }
    if (!WriteProfileValue(kSection, kBrowserNum, count))
        return FALSE;
    if (!WriteProfileValue(kSection, SlotEntry("Path", slot), path ? path : ""))
        return FALSE;
    if (!WriteProfileValue(kSection, SlotEntry("Name", slot), strName))
        return FALSE;
    LoadUserBrowsers();
    return TRUE;
}

BOOL CBrowserList::RemoveUserBrowser(const char* name)
{
    CString strName(name);
    int n = ReadSlotCount();
    for (int i = 1; i <= n; ++i) {
        if (ReadProfileValue(kSection, SlotEntry("Name", i)) != strName)
            continue;
        if (!WriteProfileValue(kSection, SlotEntry("Path", i), ""))
            return FALSE;
        if (!WriteProfileValue(kSection, SlotEntry("Name", i), ""))
            return FALSE;
        LoadUserBrowsers();
        return TRUE;
    }
    return FALSE;
}
