// Path splitting and directory test shared by the component and the editor.
#pragma once
#include "CString.h"

// Text after the last backslash; the whole text when there is none.
CString GetFileNamePart(const CString& path);
// Text before the last backslash, without it; empty when there is none.
CString GetFolderPart(const CString& path);
// TRUE when the path names an existing directory.
BOOL IsDirectory(const char* path);
