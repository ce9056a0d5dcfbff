// Helpers of the server tests: a private copy of the component library in a
// folder with a long name, registered with the prefix's regsvr32, and the
// registry reads the checks need. The registration that was there before
// (the installed library) is put back when the test ends.
#pragma once
#include <doctest/doctest.h>
#include "Automation.h"
#include "AutomationDriver.h"
#include "CString.h"
#include <windows.h>
#include <string>
#include <vector>

namespace servertest {

static const CLSID CLSID_Kestrova = {0x3673bdd0, 0xf2e8, 0x11d2, {0x9e, 0xa9, 0x00, 0x00, 0xe8, 0xe0, 0xae, 0xb1}};
static const IID DIID_IKestrova = {0x7ea44a29, 0x79d0, 0x11d2, {0xb5, 0x3f, 0x00, 0x40, 0x05, 0x3e, 0x35, 0xc8}};
static const char kProgID[] = "PlinketServer.Kestrova";
static const char kClsidText[] = "{3673BDD0-F2E8-11D2-9EA9-0000E8E0AEB1}";
static const char kCatidText[] = "{2542EDC1-7EFB-11D2-8CA5-0088CC081531}";

inline CString ExeFolder()
{
    char buf[MAX_PATH * 2];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof(buf));
    CString path(buf, (int)n);
    return path.Left(path.ReverseFind('\\'));
}

inline CString CurrentFolder()
{
    char buf[MAX_PATH * 2];
    DWORD n = GetCurrentDirectoryA(sizeof(buf), buf);
    return CString(buf, (int)n);
}

// The freshly built library lies beside the test programs.
inline CString BuiltLibrary() { return ExeFolder() + "\\PlinketKestrova.dll"; }

inline BOOL KeyExists(const char* key, HKEY root = HKEY_CLASSES_ROOT)
{
    HKEY h;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(h);
    return TRUE;
}

// A text value of a key; found says whether the value exists.
inline CString RegText(const char* key, const char* valueName = nullptr, BOOL* found = nullptr,
                       HKEY root = HKEY_CLASSES_ROOT)
{
    if (found)
        *found = FALSE;
    HKEY h;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return CString();
    char buf[1024];
    DWORD size = sizeof(buf) - 1, type = 0;
    LONG rc = RegQueryValueExA(h, valueName, nullptr, &type, (BYTE*)buf, &size);
    RegCloseKey(h);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return CString();
    if (found)
        *found = TRUE;
    buf[size] = 0;
    return CString(buf);
}

// The names that nameAt(h, i, name, &len) gives for i = 0, 1, ... until
// it fails, in a key of HKEY_CLASSES_ROOT; none when the key is missing.
template <class NameAt>
std::vector<std::string> EnumNames(const char* key, NameAt nameAt)
{
    std::vector<std::string> names;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD len = sizeof(name);
        if (nameAt(h, i, name, &len) != ERROR_SUCCESS)
            break;
        names.push_back(std::string(name, len));
    }
    RegCloseKey(h);
    return names;
}

inline std::vector<std::string> SubKeys(const char* key)
{
    return EnumNames(key, [](HKEY h, DWORD i, char* name, DWORD* len) {
        return RegEnumKeyExA(h, i, name, len, nullptr, nullptr, nullptr, nullptr);
    });
}

// Names of the values of a key (the default value as "").
inline std::vector<std::string> ValueNames(const char* key)
{
    return EnumNames(key, [](HKEY h, DWORD i, char* name, DWORD* len) {
        return RegEnumValueA(h, i, name, len, nullptr, nullptr, nullptr, nullptr);
    });
}

// Runs a program of the prefix and waits; its exit code, or -1.
inline int RunAndWait(const CString& commandLine, DWORD timeoutMs = 60000)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::vector<char> cmd(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

// The 32-bit regsvr32 of the prefix (syswow64 in a WoW64 prefix).
inline CString Regsvr32()
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof(windows));
    CString wow = CString(windows) + "\\syswow64\\regsvr32.exe";
    if (GetFileAttributesA(wow) != INVALID_FILE_ATTRIBUTES)
        return wow;
    return CString(windows) + "\\system32\\regsvr32.exe";
}

inline int Register(const CString& dll, BOOL unregister = FALSE)
{
    CString cmd = "\"" + Regsvr32() + "\" /s " + (unregister ? "/u " : "") + "\"" + dll + "\"";
    return RunAndWait(cmd);
}

inline CString LongPath(const CString& path)
{
    char buf[MAX_PATH * 2];
    DWORD n = GetLongPathNameA(path, buf, sizeof(buf));
    return n && n < sizeof(buf) ? CString(buf) : CString();
}

inline BOOL WriteTextFile(const CString& path, const std::string& text)
{
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    BOOL ok = WriteFile(h, text.data(), (DWORD)text.size(), &written, nullptr) && written == text.size();
    CloseHandle(h);
    return ok;
}

inline std::string ReadTextFile(const CString& path)
{
    std::string text;
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return text;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got)
        text.append(buf, got);
    CloseHandle(h);
    return text;
}

inline BOOL FileExists(const CString& path)
{
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

inline BOOL FolderExists(const CString& path)
{
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// How often what stands in text, overlapping places counted.
inline int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Removes a folder with everything in it.
inline void RemoveTree(const CString& folder)
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(folder + "\\*", &f);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            CString name(f.cFileName);
            if (name == "." || name == "..")
                continue;
            CString path = folder + "\\" + name;
            if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path);
        } while (FindNextFileA(h, &f));
        FindClose(h);
    }
    RemoveDirectoryA(folder);
}

// A copy of the built library in <current folder>\<folder name>, with an
// applet class file beside it; registered with regsvr32 on request. When
// it goes, whatever registration was there before it came is restored.
class CLibraryCopy {
public:
    explicit CLibraryCopy(const char* folderName)
    {
        m_previous = RegText(CString("CLSID\\") + kClsidText + "\\InProcServer32");
        m_folder = CurrentFolder() + "\\" + folderName;
        RemoveTree(m_folder);
        CreateDirectoryA(m_folder, nullptr);
        m_dll = m_folder + "\\PlinketKestrova.dll";
        m_copied = CopyFileA(BuiltLibrary(), m_dll, FALSE);
        WriteTextFile(m_folder + "\\tavlink.class", "class file stand-in");
    }
    ~CLibraryCopy()
    {
        if (!m_previous.IsEmpty() && LongPath(m_previous).CompareNoCase(LongPath(m_dll)) != 0 &&
            FileExists(m_previous))
            Register(m_previous);
        else if (m_previous.IsEmpty() || !FileExists(m_previous))
            Register(m_dll, TRUE);
    }
    CLibraryCopy(const CLibraryCopy&) = delete;
    CLibraryCopy& operator=(const CLibraryCopy&) = delete;

    BOOL IsCopied() const { return m_copied; }
    const CString& Folder() const { return m_folder; }
    const CString& Dll() const { return m_dll; }
    int RegisterIt() { return Register(m_dll); }
    int UnregisterIt() { return Register(m_dll, TRUE); }

private:
    CString m_previous;
    CString m_folder;
    CString m_dll;
    BOOL m_copied = FALSE;
};

typedef HRESULT(STDAPICALLTYPE* ServerEntry)();

// An entry point of a loaded library (DllRegisterServer, DllCanUnloadNow,
// ...); the test stops when it is missing.
inline ServerEntry EntryPoint(HMODULE h, const char* name)
{
    auto fn = (ServerEntry)(void*)GetProcAddress(h, name);
    REQUIRE(static_cast<bool>(fn));
    return fn;
}

// A library copy registered for the whole test program, with COM started:
// once COM has loaded the library it stays loaded and cannot be replaced.
class CRegisteredLibrary {
public:
    explicit CRegisteredLibrary(const char* folderName) : copy(folderName)
    {
        CoInitialize(nullptr);
        REQUIRE(copy.IsCopied());
        REQUIRE(copy.RegisterIt() == 0);
    }
    ~CRegisteredLibrary() { CoUninitialize(); }
    CRegisteredLibrary(const CRegisteredLibrary&) = delete;
    CRegisteredLibrary& operator=(const CRegisteredLibrary&) = delete;

    CLibraryCopy copy;
};

// A component object, created late bound by ProgID as the hosts do; the
// library it comes from is registered before.
class CKestrovaObject {
public:
    explicit CKestrovaObject(CRegisteredLibrary& /*registered*/)
    {
        HRESULT hr = E_FAIL;
        REQUIRE(d.CreateDispatch(kProgID, &hr));
        REQUIRE(hr == S_OK);
    }
    CString Prop(const char* name) { return d.GetProperty(name).AsString(); }

    COleDispatchDriver d;
};

} // namespace servertest
