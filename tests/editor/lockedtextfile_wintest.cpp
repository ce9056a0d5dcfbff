// The editor's hold on a user's HTML file: read whole, closed to other
// writers while it is open, saved so that a shorter text leaves no old
// tail and a write failing part-way leaves the old content whole.
#include <doctest/doctest.h>
#include "CLockedTextFile.h"
#include "FileSystem.h"
#include <windows.h>
#include <string>

namespace {

// Shares writing as well as reading, so the page can be read while another handle holds it with
// write access. A failed open gives a text of its own, since an empty string would pass for an
// empty file.
std::string ReadAll(const char* path)
{
    std::string text;
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "(unreadable)";
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got)
        text.append(buf, got);
    CloseHandle(h);
    return text;
}

void WriteAll(const char* path, const std::string& text)
{
    // Nothing is shared and CREATE_ALWAYS cuts the file to nothing first, so no earlier content
    // survives; a handle still open on the page makes the open fail, and REQUIRE stops the test.
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    REQUIRE(h != INVALID_HANDLE_VALUE);
    DWORD done = 0;
    WriteFile(h, text.data(), (DWORD)text.size(), &done, nullptr);
    CloseHandle(h);
}

// Files in the folder whose names start with "~".
int TempFiles(const char* folder)
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((std::string(folder) + "\\~*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    // FindFirstFileA has already delivered one match, so the loop counts before it asks for the
    // next.
    int n = 0;
    do
        ++n;
    while (FindNextFileA(h, &f));
    FindClose(h);
    return n;
}

BOOL OthersCanWrite(const char* path)
{
    // This call shares both kinds of access, so a refusal on an existing page comes from the
    // holder's share mode. OPEN_EXISTING leaves the content as it is.
    HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    CloseHandle(h);
    return TRUE;
}

struct Folder {
    std::string path;
    std::string page;
    Folder()
    {
        char cwd[MAX_PATH];
        GetCurrentDirectoryA(sizeof(cwd), cwd);
        path = std::string(cwd) + "\\Locked Page Folder";
        CreateDirectoryA(path.c_str(), nullptr);
        page = path + "\\page.htm";
    }
    ~Folder()
    {
        // The setting outlives a test that stops early, so it is put back here. The page must go
        // before the folder, as RemoveDirectoryA takes only an empty one.
        FileSystem::SetWriteFailureAfter(-1);
        DeleteFileA(page.c_str());
        RemoveDirectoryA(path.c_str());
    }
};

const std::string kOld = "<html>\r\n<body>\r\n<p>The old page, long enough to leave a tail.</p>\r\n</body>\r\n</html>\r\n";

// The folder's page holding kOld, open in the file under test.
struct OpenOldPage : Folder {
    CLockedTextFile file;
    CString text;
    DWORD code = 0;
    OpenOldPage()
    {
        WriteAll(page.c_str(), kOld);
        REQUIRE(file.Open(page.c_str(), text, code));
    }
};

} // namespace

TEST_CASE("Opening reads the whole file up to a zero byte and shuts out other writers only")
{
    Folder f;
    // The count takes in the literal's own closing zero: 11 characters of markup, the zero, 14
    // after it and the closing one make 27.
    WriteAll(f.page.c_str(), std::string("<p>text</p>\0after the zero", 27));
    CLockedTextFile file;
    CString text;
    // Starts non-zero so that the check after Open proves a 0 was written.
    DWORD code = 1;
    REQUIRE(file.Open(f.page.c_str(), text, code));
    CHECK(code == 0);
    CHECK(std::string(text) == "<p>text</p>");
    CHECK_FALSE(OthersCanWrite(f.page.c_str()));
    CHECK(ReadAll(f.page.c_str()).size() == 27);
    file.Close();
    CHECK(OthersCanWrite(f.page.c_str()));

    // A file that another program holds for writing cannot be taken.
    HANDLE other = CreateFileA(f.page.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    REQUIRE(other != INVALID_HANDLE_VALUE);
    // The other handle shares reading only, so an open that wants write access is refused.
    CHECK_FALSE(file.Open(f.page.c_str(), text, code));
    CHECK(code == ERROR_SHARING_VIOLATION);
    CHECK_FALSE(file.IsOpen());
    CloseHandle(other);

    CHECK_FALSE(file.Open((f.path + "\\missing.htm").c_str(), text, code));
    CHECK(code != 0);
}

TEST_CASE_FIXTURE(OpenOldPage, "A shorter save leaves no trace of the old tail, and the file stays locked")
{
    REQUIRE(std::string(text) == kOld);

    REQUIRE(file.Save("<p>short</p>", code));
    CHECK(ReadAll(page.c_str()) == "<p>short</p>");
    CHECK(TempFiles(path.c_str()) == 0);
    CHECK(file.IsOpen());
    CHECK_FALSE(OthersCanWrite(page.c_str()));

    // Longer again, then empty.
    REQUIRE(file.Save(kOld.c_str(), code));
    CHECK(ReadAll(page.c_str()) == kOld);
    REQUIRE(file.Save("", code));
    CHECK(ReadAll(page.c_str()).empty());
}

TEST_CASE_FIXTURE(OpenOldPage, "A write that fails part-way is reported and leaves the old content whole")
{
    std::string longer(20000, 'x');
    // From nothing written to one short of the 20000 characters. Each pass needs the page to hold
    // kOld at its start, which the failed save before it must have left.
    for (long long after : {0LL, 10LL, 4096LL, 19999LL}) {
        CAPTURE(after);
        FileSystem::SetWriteFailureAfter(after);
        CHECK_FALSE(file.Save(longer.c_str(), code));
        FileSystem::SetWriteFailureAfter(-1);
        CHECK(code != 0);
        CHECK(ReadAll(page.c_str()) == kOld);
        CHECK(TempFiles(path.c_str()) == 0);
        CHECK(file.IsOpen());
        CHECK_FALSE(OthersCanWrite(page.c_str()));
    }
    // The next save goes through.
    REQUIRE(file.Save(longer.c_str(), code));
    CHECK(ReadAll(page.c_str()) == longer);
}
