#include "LibraryFolder.h"

// Function-local, so that it exists whenever a static constructor asks.
static CString& Folder() {
    static CString folder;
    return folder;
}

const CString& GetLibraryFolder() { return Folder(); }

void SetLibraryFolder(const char* folder) { Folder() = folder; }
