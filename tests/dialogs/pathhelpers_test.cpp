/*
 * Checks how a path is split into file name and folder, and which strings count as an existing
 * folder, using a table of paths, a code page switch and a temporary file.
 */
#include <doctest/doctest.h>
#include "File.h"
#include "FileSystem.h"
#include "PathHelpers.h"

TEST_CASE("file-name and folder parts split at the last backslash") {
    struct Case { const char* path; const char* name; const char* folder; };
    // The backslash at the cut belongs to neither part. Without one, the whole string is the name
    // and the folder is empty; a forward slash does not cut.
    const Case cases[] = {
        {"C:\\Web\\a.gif", "a.gif", "C:\\Web"},
        {"a.gif", "a.gif", ""},
        {"C:\\Web\\", "", "C:\\Web"},
        {"C:\\a.gif", "a.gif", "C:"},
        {"images/a.gif", "images/a.gif", ""},
        {"C:\\x\\images/a.gif", "images/a.gif", "C:\\x"},
        {"", "", ""},
        {"\\", "", ""},
        {"\\\\server\\share\\f", "f", "\\\\server\\share"},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.path));
        CHECK(GetFileNamePart(c.path) == c.name);
        CHECK(GetFolderPart(c.path) == c.folder);
    }
}

#ifndef _WIN32
TEST_CASE("a double-byte character's trail byte is no backslash") {
    // Shift-JIS 0x95 0x5C: the trail byte has the backslash's value.
    const CString path("C:\\dir\\\x95\x5C.gif");
    AfxSetNativeCodePage(932);
    CHECK(GetFileNamePart(path) == "\x95\x5C.gif");
    CHECK(GetFolderPart(path) == "C:\\dir");
    // The same bytes now count singly, so the cut moves to the 0x5C. Page 932 must not stay set
    // for later tests.
    AfxSetNativeCodePage(0);
    CHECK(GetFileNamePart(path) == ".gif");
}
#endif

TEST_CASE("IsDirectory") {
    const char* file = "pathhelpers_test.tmp";
    {
        CFile f;
        // Without this file the IsDirectory check on it would pass merely because the path is
        // missing.
        REQUIRE(f.Open(file, CFile::modeCreate | CFile::modeWrite));
        f.Write("x", 1);
        f.Close();
    }
    CHECK(IsDirectory("."));
    CHECK_FALSE(IsDirectory(file));
    CHECK_FALSE(IsDirectory("no such folder here"));
    CHECK_FALSE(IsDirectory(""));
    CHECK_FALSE(IsDirectory(nullptr));
    FileSystem::Remove(file);
}
