// The add-in's shared routines and module-level state: ProgID to CLSID
// text, registry reads, path splitting, the toolbar's per-button tables,
// the add-in's message boxes and the checks on paths that come from pages.
#pragma once
#include "CString.h"
#include "LateBound.h"
#include <vector>

// The add-in's title: caption of its message boxes and application name of
// its setting.
extern const char kAddinTitle[];
// The toolbar's name.
extern const char kWidgetBarName[];

// Filled by Connect::AddCommandBar, read by the button handlers: ProgID and
// component folder (trailing backslash, or empty) of each button; index =
// the button's tag.
extern std::vector<CString> sProgIDs;
extern std::vector<CString> sWidgetPaths;
// The toolbar "Verdale Widgets" (null until it is built); held with a
// reference of its own until ReleaseWidgetBar.
IDispatch* GetWidgetBar();
void SetWidgetBar(IDispatch* bar);
void ReleaseWidgetBar();

// The host application object of the connection (null outside one); held
// with a reference of its own until it is set to null.
IDispatch* GetHostApplication();
void SetHostApplication(IDispatch* application);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, or "00000000".
CString ProgIDToCLSIDString(const char* progID);
// The number of a failure as automation reports it (its error code, as a
// signed 32-bit number), and "Error " + number + ": " + its text.
long ErrorNumber(const CException* e);
CString ErrorNumberMessage(const CException* e);
// width - length characters "0" (none when length >= width).
CString ZeroPad(int width, int length);
// Reads a REG_SZ (without its terminator) or REG_DWORD value of an open
// key into value: 0, the failure code, or -1 for another type.
LONG QueryRegValue(HKEY key, const char* valueName, COleVariant& value);
// A value of a key below HKEY_CLASSES_ROOT; empty when it can't be read.
COleVariant GetRegValueHKCR(const char* keyPath, const char* valueName);
// Splits after the last backslash; the folder keeps it.
void SplitPath(const CString& path, CString& folder, CString& fileName);

// The add-in's message box: caption kAddinTitle, owner the active window.
int AddinMessageBox(const char* text, UINT type = MB_OK);
// The failure's text in a plain box; the exception is deleted.
void ReportFailure(CException* e);

// A widget file path relative to the page's folder, as a widget marker
// holds it, that can only name a widget file inside that folder: no drive,
// no root, no "." or ".." part, no device name, no stream or wildcard
// characters, and the extension ".wgf".
BOOL IsSafeRelativeWidgetFile(const CString& relative);
// pageFolder + relative once both checks hold: the relative path is safe,
// and its full form lies below the page's folder. Else empty.
CString ResolveWidgetFile(const CString& pageFolder, const CString& relative);
// A page folder as GetCurrentFilePath gives it that names a local folder:
// "X:\...\" with a trailing backslash.
BOOL IsLocalFolderPath(const CString& folder);
// The message of a refused widget file.
CString UnsafeWidgetFileMessage(const CString& relative);
