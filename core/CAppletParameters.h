// The whole menu document: applet settings and the owned list of
// top-level menus, with the list operations, searches, layout boxes and
// the named-parameter encoding of a widget file.
#pragma once
#include "CKestrovaBody.h"
#include "CKestrovaItem.h"
#include "Collections.h"
#include "Object.h"

class CWidgetConfigFile;
class CCopiedFileList;

// left, top, right, bottom in pixels.
struct KestrovaRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    BOOL IsEmpty() const { return right <= left || bottom <= top; }
    void SetEmpty() { left = top = right = bottom = 0; }
    // Union with the platform's rule: empty rectangles add nothing, and two
    // empty ones give all zeros.
    void Unite(const KestrovaRect& box);
    bool operator==(const KestrovaRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class CAppletParameters : public CObject {
    DECLARE_SERIAL(CAppletParameters)
public:
    CAppletParameters();
    CAppletParameters(const CAppletParameters&) = delete;
    CAppletParameters& operator=(const CAppletParameters&) = delete;
    ~CAppletParameters() override;

    void SetDefaults();
    // Replaces this document with a deep copy of the source; returns this.
    CAppletParameters* Copy(const CAppletParameters* source);

    // Top-level menus.
    CKestrovaBody* AddNewTopMenu();
    BOOL AddTopMenu(CKestrovaBody* menu, BOOL front);
    BOOL AddTopMenuCopy(const CKestrovaBody* menu);
    BOOL RemoveAllMenus();
    BOOL DeleteTopMenu(CKestrovaBody* menu);
    BOOL MoveTopMenuUp(CKestrovaBody* menu);
    BOOL MoveTopMenuDown(CKestrovaBody* menu);
    int GetTopMenuCount() const { return m_topMenus.GetSize(); }
    CKestrovaBody* GetTopMenu(int index) const;
    // Position in the top-level list, or -1.
    int FindTopMenu(const CKestrovaBody* menu) const;

    // Searches and bulk setters. FindMenuAtDepth searches the top-level
    // menus; the others work on the given menu only.
    CKestrovaBody* FindParentMenu(CKestrovaBody* menu, const CKestrovaItem* item) const;
    CKestrovaBody* FindMenuAtDepth(int depth) const;
    void ApplyImages(const char* normalImage, const char* normalWebPath, const char* mouseOverImage,
                     const char* mouseOverWebPath, const char* clickImage, const char* clickWebPath,
                     CKestrovaBody* menu, BOOL recursive);
    void ApplyAudio(const char* mouseOverAudio, const char* mouseOverWebPath, const char* clickAudio,
                    const char* clickWebPath, CKestrovaBody* menu, BOOL recursive);

    // Levels of the deepest top-level menu (CKestrovaBody::GetLevels); 0
    // without menus.
    int GetLevels() const;

    // Layout boxes. Coordinates saturate at +-LayoutLimit, so a caller's
    // right - left + 4 always fits an int whatever a widget file held.
    enum { LayoutLimit = 0x3FFFFFFF };
    void AddMenuRect(const CKestrovaBody* menu, int x, int y);
    KestrovaRect GetTopMenusRect() const;

    // Named parameters of a widget file.
    BOOL WriteParameters(CWidgetConfigFile* file);
    void WriteMenuParameters(CWidgetConfigFile* file, CKestrovaBody* menu, int n);
    // Appends the menus stored in the file's parameters; folder ends with a
    // backslash. FALSE when a record was missing and the menus were dropped.
    BOOL ReadParameters(CWidgetConfigFile* file, const char* folder);
    // Piece n (from 0) between separators, not unescaped; empty past the end.
    static CString GetListToken(const CString& text, int n, char separator);

    // Applet HTML
    // The applet block for a page; rebuilds the file's resource list first.
    // Mode 0: preview path prefix, 1: web paths, other: bare file names.
    CString GetAppletHTML(CWidgetConfigFile* file, short mode);
    void WriteMenuHTML(CWidgetConfigFile* file, CString& output, CKestrovaBody* menu, int n, short mode);
    static CString ColorToHex(COLORREF color);

    // Support files
    // Lists the support files in the file's resource list and clears the
    // paths of files that no longer exist; the number of records.
    short BuildResourceList(CWidgetConfigFile* file);
    void NumberMenus(CKestrovaBody* menu, int n);
    // destination ends with a backslash; mode nonzero copies everything over
    // and keeps the paths, 0 copies what is missing and moves the paths.
    void CopySupportFiles(const char* destination, int mode);
    // FALSE: a different file of that name is in the way (path unchanged).
    BOOL CopyResourceFile(CString& path, const char* destination, CCopiedFileList& copied, int mode);

    CString m_strName;
    int m_nReserved;
    int m_nWidth;
    int m_nHeight;
    COLORREF m_crBackColor;
    CString m_strBackImage;
    int m_nImagePosMode; // 0 at (m_nImageX, m_nImageY), 1 tiled
    int m_nImageX;
    int m_nImageY;
    CString m_strBackAudio;
    BOOL m_bProgressBar;
    CString m_strLoadingMessage;
    CArray<CKestrovaBody*> m_topMenus; // owned
    // Working values of the writers' numbering passes.
    CString m_strMisc;
    CArray<CKestrovaItem*> m_numberedItems; // not owned
    int m_nMenuCounter;
    KestrovaRect m_rcLayout;
    BOOL m_bModified;
    CString m_strAudioWebPath;
    CString m_strImageWebPath;
    CString m_strAppletWebPath;
};

// The two four-character escapes of list values.
#define KES_ESCAPE_COMMA "~@^`"
#define KES_ESCAPE_CRLF "|_#`"
// Line breaks first, then commas.
CString EscapeListText(const CString& text);
// Commas first, then line breaks.
CString UnescapeListText(const CString& text);
// Appends the unescaped fields of a list value, then pads or cuts the array
// to exactly count entries. TRUE.
BOOL SplitListValue(const CString& text, int count, CStringArray& fields, const char* separator);
