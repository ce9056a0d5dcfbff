// The web browsers a widget can be previewed in: the well-known ones found
// installed (read from the registry once, at construction) and the ones the
// user named in the profile section "Specify Browser".
#pragma once
#include "Collections.h"
#include "CString.h"
#include "Types.h"

class CBrowserList {
public:
    CBrowserList();
    virtual ~CBrowserList();

    int GetCount() const;
    CString GetName(int index) const;
    CString GetPath(int index) const;

    int GetUserCount() const;
    CString GetUserName(int index) const;
    CString GetUserPath(int index) const;

    void DetectBrowsers();
    void LoadUserBrowsers();

    CString GetIEPath();
    CString GetOperaPath();
    CString GetHotJavaPath();
    CString GetNetscape4Path();
    CString GetNetscape3Path();

    // The value's text (an empty name reads the default value), or empty
    // on any failure.
    CString ReadRegistryString(HKEY root, const char* subkey, const char* name);

    // Editor operations on the user browsers.
    BOOL AddUserBrowser(const char* path, const char* name);
    BOOL RemoveUserBrowser(const char* name);
    BOOL WriteProfileValue(const char* section, const char* entry, const char* value);

private:
    CString ReadProfileValue(const char* section, const char* entry);
    int ReadSlotCount();
    void AddDetected(const CString& name, const CString& path);

    CString m_strNetscapeVersion;
    CStringArray m_astrNetscape40n; // 4.01 to 4.09: executable path or "empty"
    CStringArray m_astrNetscape4n;  // 4.0 to 4.9
    CStringArray m_astrPaths;
    CStringArray m_astrNames;
    int m_nCount;
    int m_nUserCount;
    CStringArray m_astrUserNames;
    CStringArray m_astrUserPaths;
};
