// The folder of the component library's own file, without a trailing
// backslash. The library's application object sets it at load; the
// support files take the applet class file from there.
#pragma once
#include "CString.h"

const CString& GetLibraryFolder();
void SetLibraryFolder(const char* folder);
