// Records of a widget file's resource list and HTML segment list.
#pragma once
#include "CString.h"

// One support file: its name, the folder it lies in (with a trailing
// backslash) and the web path that travels with it.
class CResourceEntry {
public:
    CResourceEntry() {}
    CResourceEntry(const char* name, const char* localPath, const char* webPath)
        : m_strName(name), m_strLocalPath(localPath), m_strWebPath(webPath) {}

    CString m_strName;
    CString m_strLocalPath;
    CString m_strWebPath;
};

// One block of HTML for a page: where it goes ("cursor") and the text,
// every line ending in CR LF.
class CHtmlSegment {
public:
    CHtmlSegment() {}
    CHtmlSegment(const char* position, const char* body) : m_strPosition(position), m_strBody(body) {}

    CString m_strPosition;
    CString m_strBody;
};
