/*
 * Turns a ProgID or CLSID into a running component and gathers what belongs to it.
 * CreateFromProgID only resolves the class; CreateFromCLSID reads the registry for the ProgID and
 * the server path, derives the folder, help file and sample page from that path, then creates the
 * instance and loads its texts. EnumTemplates needs the class, ProgID and folder stored by that
 * call, and repeats the creation for each candidate file.
 */
#include "CPlinket.h"
#include "AppGlobals.h"
#include "Automation.h"
#include "PathHelpers.h"
#include <string.h>

IMPLEMENT_SERIAL(CPlinket, CObject, 1)

namespace {

BOOL FileExists(const CString& path)
{
    DWORD attributes = GetFileAttributesA(path);
    // A directory of the same name does not count as the file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes another module the source of resources until it goes.
class CResourceModuleScope {
public:
    // Restoring in the destructor puts the old module back also when a call inside the scope
    // throws.
    explicit CResourceModuleScope(HINSTANCE module) : m_previous(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(module);
    }
    ~CResourceModuleScope() { AfxSetResourceHandle(m_previous); }
    CResourceModuleScope(const CResourceModuleScope&) = delete;
    CResourceModuleScope& operator=(const CResourceModuleScope&) = delete;

private:
    HINSTANCE m_previous;
};

} // namespace

CPlinket::CPlinket() : m_clsid(CLSID_NULL) {}

CPlinket::~CPlinket() { m_dispatch.ReleaseDispatch(); }

BOOL CPlinket::CreateFromProgID(LPCTSTR progID)
{
    CLSID clsid;
    BSTR wide = AfxAllocBSTR(progID ? progID : "");
    HRESULT hr = CLSIDFromProgID(wide, &clsid);
    SysFreeString(wide);
    if (FAILED(hr))
        return FALSE;
    return CreateFromCLSID(clsid);
}

BOOL CPlinket::ReadServerPath(REFCLSID clsid, CString& path)
{
    path.Empty();
    WCHAR wide[64];
    // A GUID in text form takes 38 characters and a terminator, so 64 is ample.
    if (!StringFromGUID2(clsid, wide, 64))
        return FALSE;
    CString key = "CLSID\\" + AfxStringFromWide(wide, lstrlenW(wide));
    HKEY hKey;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    HKEY hServer;
    if (RegOpenKeyExA(hKey, "InprocServer32", 0, KEY_READ, &hServer) == ERROR_SUCCESS) {
        char buf[520];
        DWORD size = sizeof(buf), type = 0;
        // A value of another type, or one longer than the 520 byte buffer, leaves the path empty.
        if (RegQueryValueExA(hServer, nullptr, nullptr, &type, (BYTE*)buf, &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            // The stored text need not end in a terminator.
            path = CString(buf, (int)strnlen(buf, size));
        }
        RegCloseKey(hServer);
    }
    RegCloseKey(hKey);
    // TRUE says only that the class key was opened; the path may still be empty.
    return TRUE;
}

// On FALSE the members set so far keep their values, so a filled ProgID or folder does not prove
// that there is an instance.
BOOL CPlinket::CreateFromCLSID(REFCLSID clsid)
{
    LPOLESTR wideProgID = nullptr;
    if (FAILED(ProgIDFromCLSID(clsid, &wideProgID)) || !wideProgID)
        return FALSE;
    // The ProgID is the one registered for the class, not the text the caller passed.
    // EnumTemplates compares against it.
    m_strProgID = AfxStringFromWide(wideProgID, lstrlenW(wideProgID));
    CoTaskMemFree(wideProgID);
    m_clsid = clsid;

    CString serverPath;
    if (!ReadServerPath(clsid, serverPath))
        return FALSE;
    m_strComponentFolder = GetFolderPart(serverPath);

    // The long name of the server file names the help file, also when the
    // path is registered in its short form.
    m_strHelpFile.Empty();
    m_strSamplePage.Empty();
    WIN32_FIND_DATAA found;
    HANDLE hFind = serverPath.IsEmpty() ? INVALID_HANDLE_VALUE : FindFirstFileA(serverPath, &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        FindClose(hFind);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            CString title(found.cFileName);
            // Only the last extension goes: "clock.v2.ocx" gives "clock.v2.hlp".
            int dot = title.ReverseFind('.');
            if (dot >= 0)
                title = title.Left(dot);
            m_strHelpFile = m_strComponentFolder + "\\" + title + ".hlp";
            if (!FileExists(m_strHelpFile))
                m_strHelpFile.Empty();
            m_strSamplePage = m_strComponentFolder + "\\Sample\\sample.htm";
            if (!FileExists(m_strSamplePage))
                m_strSamplePage.Empty();
        }
    }

    if (!m_dispatch.IsBound() && !m_dispatch.CreateDispatch(clsid))
        return FALSE;

    // A component that fails these basic calls cannot be used: the
    // creation fails and the instance goes.
    try {
        LoadTexts();
        m_dispatch.SetTitle("Normal");
        m_dispatch.SetDescription("");
    } catch (CException* e) {
        e->Delete();
        // Unbinds the instance, so that IsBound does not report a component that failed its first
        // calls.
        m_dispatch.ReleaseDispatch();
        return FALSE;
    }
    return TRUE;
}

void CPlinket::LoadTexts()
{
    HINSTANCE module = (HINSTANCE)(INT_PTR)m_dispatch.GetResourceInstance();
    // The string IDs come from the component and have meaning only in its own module, so the scope
    // must outlive the four loads.
    CResourceModuleScope scope(module);
    m_strTypeText.LoadString((UINT)m_dispatch.GetPlinketTypeID());
    m_strNameText.LoadString((UINT)m_dispatch.GetPlinketNameID());
    m_strMessageText.LoadString((UINT)m_dispatch.GetMessageTextID());
    m_strMenuText.LoadString((UINT)m_dispatch.GetMenuTextID());
}

void CPlinket::EnumTemplates(CStringArray& titles, CStringArray& descriptions, CStringArray& paths)
{
    titles.RemoveAll();
    descriptions.RemoveAll();
    paths.RemoveAll();
    if (!m_dispatch.IsBound() || m_strComponentFolder.IsEmpty())
        return;
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA(m_strComponentFolder + "\\*.wgf", &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        // In this loop continue goes on to FindNextFileA, so a skipped entry does not stall the
        // search.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        CString path = m_strComponentFolder + "\\" + found.cFileName;
        // Each file is read by a fresh instance, so that nothing left from
        // the file before can pass for this one; a file the component
        // cannot take is not a template, and one failing call does not end
        // the listing.
        CPlinket reader;
        if (!reader.CreateFromCLSID(m_clsid))
            continue;
        CWidgetDispatch& d = reader.GetDispatch();
        try {
            if (!d.ReadConfigFile(path))
                continue;
            if (d.GetProgID() != m_strProgID)
                continue;
            // Both texts are fetched before the first Add. If either call throws, none of the
            // arrays has grown and equal indexes still mean the same template.
            CString title = d.GetTitle();
            CString description = d.GetDescription();
            titles.Add(title);
            descriptions.Add(description);
            paths.Add(path);
        } catch (CException* e) {
            e->Delete();
        }
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
}
