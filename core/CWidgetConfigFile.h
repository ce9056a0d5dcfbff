// A widget file in memory: description and parameter maps, support-file
// list and HTML segments, with the reader and writer of the *.wgf format.
#pragma once
#include "CResourceEntry.h"
#include "Collections.h"
#ifdef _WIN32
#include <wtypes.h> // DATE
#endif

class CStdioFile;

class CWidgetConfigFile {
public:
    // The counts travel as 16-bit numbers: signed for the resource
    // accessors, unsigned in the file.
    enum { MaxResources = 32767, MaxSegments = 65535 };

    CWidgetConfigFile();
    virtual ~CWidgetConfigFile();

    // FALSE only when the file cannot be opened or a read fails; keys read
    // are added to what the object holds.
    BOOL Read(const char* path);
    // Read that also gives the file's own "ProgID" value (empty when the
    // file has none), whatever the object held before.
    BOOL Read(const char* path, CString* fileProgID);
    // Writes beside the target and then replaces it, so a failure leaves
    // the old file whole. FALSE when any step fails.
    BOOL Write(const char* path) const;

    // Description values; a getter creates its key, empty, when absent.
    CString GetProgID();
    BOOL SetProgID(const char* value);
    CString GetTitle();
    BOOL SetTitle(const char* value);
    CString GetDescription();
    BOOL SetDescription(const char* value);
    CString GetBitmapFileName();
    BOOL SetBitmapFileName(const char* value);
    CString GetPreviewPath();
    BOOL SetPreviewPath(const char* value);
    DATE GetLastUpdateTime();
    BOOL SetLastUpdateTime(DATE time);

    // Parameters; an absent key gives the default and is not created.
    CString GetParameter(const char* key, const char* def) const;
    BOOL SetParameter(const char* key, const char* value);
    // The same, taking the texts over instead of copying them.
    BOOL SetParameter(CString&& key, CString&& value);
    // The stored value, or null; no copy.
    const CString* FindParameter(const char* key) const;
    BOOL RemoveAllParameters();

    // Support files.
    short GetResourceNumber() const;
    BOOL RemoveAllResources();
    // FALSE when memory runs out or the list is full.
    BOOL AddResource(const CResourceEntry& entry);
    CString GetResourceName(short index) const;
    CString GetResourceLocalPath(short index) const;
    CString GetResourceWebPath(short index) const;
    CString GetResourceLocalPathByName(const char* name) const;
    CString GetResourceWebPathByName(const char* name) const;
    BOOL SetResourceLocalPath(const char* folder);
    // name=local folder=web path; FALSE for a line without "=".
    static BOOL ParseResourceLine(const CString& line, CResourceEntry& entry);

    // HTML segments.
    BOOL RemoveAllSegments();
    // FALSE when memory runs out or the list is full.
    BOOL AddSegment(const char* position, const char* body);
    const CArray<CHtmlSegment>& GetSegments() const { return m_segments; }

    const CMapStringToString& GetDescriptionMap() const { return m_description; }
    const CMapStringToString& GetParameterMap() const { return m_parameters; }

private:
    CString GetDescriptionValue(const char* key);
    BOOL SetDescriptionValue(const char* key, const char* value);

    class LineReader;
    BOOL ReadMapPart(LineReader& in, const char* begin, const char* end, CMapStringToString& map, CString* progID);
    BOOL ReadResourcePart(LineReader& in);
    void ReadHtmlPart(LineReader& in);
    void WriteLines(CStdioFile& file) const;

    CMapStringToString m_description;
    CMapStringToString m_parameters;
    CArray<CResourceEntry> m_resources;
    CArray<CHtmlSegment> m_segments;
};
