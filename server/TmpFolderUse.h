// The named object through which every session, in any process and any
// user session of the machine, marks the tmp folder as in use: a session's
// end empties the folder only when no one else holds it.
#pragma once
#include "CString.h"
#include <windows.h>

// The machine-wide name for the folder (the path's case and slashes do not
// matter).
CString TmpFolderUseName(const CString& tmpFolder);
// A handle that marks the folder in use until it is closed; NULL when the
// object can be neither made nor opened.
HANDLE HoldTmpFolderUse(const CString& tmpFolder);
// TRUE while anyone holds the folder; an object that exists but may not be
// opened (another user's) counts as held.
BOOL IsTmpFolderInUse(const CString& tmpFolder);
