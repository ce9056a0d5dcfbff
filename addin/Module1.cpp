/*
 * Keeps the state the add-in's classes share (the host application, the toolbar and the lists
 * describing its buttons) together with common helpers: ProgID and registry lookups, error texts,
 * message boxes and checks of widget file paths. The setters hold a reference of their own until
 * the pointer is replaced or cleared. ResolveWidgetFile combines the path checks: it tests the
 * text of folder and name first, then compares the full paths the system makes of them.
 */
#include "Module1.h"
#include "MessageBox.h"
#include <vector>

const char kAddinTitle[] = "Verdale Widgets";
const char kWidgetBarName[] = "Verdale Widgets";

// Parallel lists: entry i of both belongs to the button whose tag is i. Connect::AddCommandBar
// clears and fills them together.
std::vector<CString> sProgIDs;
std::vector<CString> sWidgetPaths;
static IDispatch* s_widgetBar;
static IDispatch* s_hostApplication;

IDispatch* GetHostApplication() { return s_hostApplication; }

void SetHostApplication(IDispatch* application)
{
    // The new reference is taken before the old one is dropped, so setting the same object again
    // can't destroy it. Null just clears the pointer.
    if (application)
        application->AddRef();
    IDispatch* old = s_hostApplication;
    s_hostApplication = application;
    if (old)
        old->Release();
}

IDispatch* GetWidgetBar() { return s_widgetBar; }

void SetWidgetBar(IDispatch* bar)
{
    if (bar)
        bar->AddRef();
    ReleaseWidgetBar();
    s_widgetBar = bar;
}

void ReleaseWidgetBar()
{
    if (s_widgetBar) {
        // The pointer is cleared before Release, so code that runs during the release finds no bar
        // rather than a dying one.
        IDispatch* old = s_widgetBar;
        s_widgetBar = nullptr;
        old->Release();
    }
}

// Only the padding is returned: width 4 and length 1 give "000", and a length at or above the
// width gives an empty string.
CString ZeroPad(int width, int length)
{
    CString pad;
    for (int i = length; i < width; ++i)
        pad += '0';
    return pad;
}

// Hex(0x1F, 4) gives "001F". A value with more digits than width is not cut.
static CString Hex(unsigned long value, int width)
{
    CString digits;
    digits.Format("%lX", value);
    return ZeroPad(width, digits.GetLength()) + digits;
}

// Writes the id in the registry's form, in braces. A ProgID that can't be resolved gives
// "00000000" without braces instead of an exception.
CString ProgIDToCLSIDString(const char* progID)
{
    try {
        CLSID clsid;
        BSTR wide = AfxAllocBSTR(progID ? progID : "");
        HRESULT hr = CLSIDFromProgID(wide, &clsid);
        SysFreeString(wide);
        if (FAILED(hr))
            return CString("00000000");
        CString text = "{" + Hex(clsid.Data1, 8) + "-" + Hex(clsid.Data2, 4) + "-" + Hex(clsid.Data3, 4) + "-";
        for (int i = 0; i < 8; ++i) {
            // The first two bytes of Data4 form the fourth group and the other six the last, as in
            // BB8B-00A0C90F2744.
            if (i == 2)
                text += "-";
            text += Hex(clsid.Data4[i], 2);
        }
        return text + "}";
    } catch (CException* e) {
        CString message = ErrorNumberMessage(e);
        e->Delete();
        AddinMessageBox(message);
        return CString("00000000");
    }
}

long ErrorNumber(const CException* e)
{
    if (auto* ole = dynamic_cast<const COleException*>(e))
        return (long)ole->m_sc;
    if (auto* dispatch = dynamic_cast<const COleDispatchException*>(e))
        return (long)dispatch->m_scError;
    if (dynamic_cast<const CMemoryException*>(e))
        return (long)E_OUTOFMEMORY;
    // Exceptions of other classes carry no code that is read here, so they share E_FAIL.
    return (long)E_FAIL;
}

CString ErrorNumberMessage(const CException* e)
{
    CString message;
    // The code is printed as a signed decimal: E_FAIL appears as "Error -2147467259: ". The
    // exception must not be null and stays the caller's to delete.
    message.Format("Error %ld: ", ErrorNumber(e));
    return message + e->GetErrorMessage();
}

LONG QueryRegValue(HKEY key, const char* valueName, COleVariant& value)
{
    DWORD type = 0, size = 0;
    // Asks only for type and size, so that the buffer can be made to fit. Types other than REG_SZ
    // and REG_DWORD end in -1 with value unchanged.
    LONG rc = RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (type == REG_SZ) {
        std::vector<char> buf((size_t)size + 1, '\0');
        DWORD got = size;
        rc = RegQueryValueExA(key, valueName, nullptr, &type, (BYTE*)buf.data(), &got);
        if (rc != ERROR_SUCCESS) {
            value = COleVariant("");
            return rc;
        }
        // The reported size counts the terminator; a value stored without
        // one keeps all its characters.
        int len = (int)got;
        if (len > 0 && buf[(size_t)len - 1] == '\0')
            --len;
        value = COleVariant(CString(buf.data(), len));
        return 0;
    }
    if (type == REG_DWORD) {
        DWORD number = 0, got = sizeof(number);
        rc = RegQueryValueExA(key, valueName, nullptr, &type, (BYTE*)&number, &got);
        if (rc != ERROR_SUCCESS)
            return rc;
        // The number becomes signed: a stored 0xFFFFFFFF reads as -1.
        value = COleVariant((long)number);
        return 0;
    }
    return -1;
}

COleVariant GetRegValueHKCR(const char* keyPath, const char* valueName)
{
    COleVariant value;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    // The result code isn't needed: a missing key or value leaves the variant empty, and callers
    // test its type.
    QueryRegValue(key, valueName, value);
    RegCloseKey(key);
    return value;
}

void SplitPath(const CString& path, CString& folder, CString& fileName)
{
    // "C:\W\a.dll" splits into "C:\W\" and "a.dll". The folder keeps its backslash, so a file name
    // can be appended directly; a path without one is all file name.
    int at = path.ReverseFindMB('\\');
    if (at < 0) {
        folder.Empty();
        fileName = path;
        return;
    }
    folder = path.Left(at + 1);
    fileName = path.Mid(at + 1);
}

int AddinMessageBox(const char* text, UINT type)
{
    return AfxMessageBoxCore(::GetActiveWindow(), text, kAddinTitle, type);
}

// Takes ownership of e, as AddinCallResult does, but shows the text instead of passing it to a COM
// caller.
void ReportFailure(CException* e)
{
    CString text = e ? e->GetErrorMessage() : CString("Unexpected error.");
    if (e)
        e->Delete();
    AddinMessageBox(text);
}

// ------------------------------------------------------------ path checks

static BOOL IsDeviceName(CString part)
{
    // A device name stays one with any extension and trailing blanks.
    int dot = part.Find('.');
    if (dot >= 0)
        part = part.Left(dot);
    part.TrimRight();
    part.MakeUpper();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* d : kDevices)
        if (part == d)
            return TRUE;
    // Covers the numbered ports: "lpt1.wgf" has become "LPT1" by now and matches, while "COM10"
    // has five characters and doesn't.
    if (part.GetLength() == 4 && (part.Left(3) == "COM" || part.Left(3) == "LPT") && part[3] >= '0' && part[3] <= '9')
        return TRUE;
    return FALSE;
}

BOOL IsSafeRelativeWidgetFile(const CString& relative)
{
    if (relative.IsEmpty() || relative.GetLength() > MAX_PATH)
        return FALSE;
    for (int i = 0; i < relative.GetLength(); ++i) {
        unsigned char c = (unsigned char)relative[i];
        // The colon rules out drives and named streams. Refusing the forward slash leaves the
        // backslash as the only separator the loop below must split at.
        if (c < 32 || strchr(":*?\"<>|/", c))
            return FALSE;
    }
    if (relative[0] == '\\')
        return FALSE;
    CString lower = relative;
    lower.MakeLower();
    // Five characters are the least that leave a name before ".wgf".
    if (lower.GetLength() < 5 || lower.Right(4) != ".wgf")
        return FALSE;
    int start = 0;
    // Checks the name part by part: "a\..\b.wgf" passes "a", then fails at "..", which trims to
    // nothing. A doubled or trailing backslash gives an empty part and fails the same way.
    for (;;) {
        int end = relative.Find('\\', start);
        CString part = end < 0 ? relative.Mid(start) : relative.Mid(start, end - start);
        CString trimmed = part;
        while (!trimmed.IsEmpty() && (trimmed.Right(1) == " " || trimmed.Right(1) == "."))
            trimmed = trimmed.Left(trimmed.GetLength() - 1);
        // Empty parts, "." and ".." (also as ". ." forms the system trims).
        if (trimmed.IsEmpty() || IsDeviceName(part))
            return FALSE;
        if (end < 0)
            break;
        start = end + 1;
    }
    return TRUE;
}

static CString FullPath(const CString& path)
{
    char buf[MAX_PATH * 2];
    char* filePart = nullptr;
    DWORD n = GetFullPathNameA(path, sizeof(buf), buf, &filePart);
    // On success the result is the length without the terminator; when the buffer is too small it
    // is the size needed. Both that and 0 give an empty string, which callers take as failure.
    if (n == 0 || n >= sizeof(buf))
        return CString();
    return CString(buf);
}

BOOL IsLocalFolderPath(const CString& folder)
{
    if (folder.GetLength() < 3 || folder.GetLength() > MAX_PATH)
        return FALSE;
    char drive = folder[0];
    if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')) || folder[1] != ':' || folder[2] != '\\')
        return FALSE;
    if (folder.Right(1) != "\\")
        return FALSE;
    // Starts at 2 to pass over the drive's colon; a colon further on is refused. The shortest
    // accepted folder is a drive root such as "C:\".
    for (int i = 2; i < folder.GetLength(); ++i) {
        unsigned char c = (unsigned char)folder[i];
        if (c < 32 || strchr(":*?\"<>|", c))
            return FALSE;
    }
    return TRUE;
}

CString ResolveWidgetFile(const CString& pageFolder, const CString& relative)
{
    if (!IsLocalFolderPath(pageFolder) || !IsSafeRelativeWidgetFile(relative))
        return CString();
    CString base = FullPath(pageFolder);
    CString full = FullPath(pageFolder + relative);
    if (base.IsEmpty() || full.IsEmpty())
        return CString();
    // With the backslash in place, a base "C:\Site\" can't match a neighbour such as
    // "C:\Site2\x.wgf".
    if (base.Right(1) != "\\")
        base += "\\";
    // The full path must be longer than the base and start with it, ignoring case, so it lies
    // below the page's folder. An empty result means refused; otherwise the joined path is
    // returned as given, not the expanded one.
    if (full.GetLength() <= base.GetLength() || full.Left(base.GetLength()).CompareNoCase(base) != 0)
        return CString();
    return pageFolder + relative;
}

CString UnsafeWidgetFileMessage(const CString& relative)
{
    // A page can hold any length of text there.
    const int kShown = 120;
    CString shown = relative.GetLength() > kShown ? relative.Left(kShown) + "..." : relative;
    return "The widget file \"" + shown +
           "\" is not a widget file in the folder of this page. The widget can't be opened.";
}
