// The editor's hold on a user's HTML file: read whole, closed to other
// writers while it is open, saved so that a shorter text leaves no old
// tail, a write failing part-way leaves the old content whole, the page
// keeps its attributes, and a page that another program reads is saved
// all the same; a replace that fails leaves the page whole or both texts
// in files the caller is told; pages whose bytes the code page would
// change are told.
#include <doctest/doctest.h>
#include "CLockedTextFile.h"
#include "FileSystem.h"
#include <windows.h>
#include <string.h>
#include <map>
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

// Files in the folder that match the pattern, "." and ".." left out.
int CountFiles(const char* folder, const char* pattern)
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((std::string(folder) + "\\" + pattern).c_str(), &f);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    do
        n += strcmp(f.cFileName, ".") && strcmp(f.cFileName, "..");
    while (FindNextFileA(h, &f));
    FindClose(h);
    return n;
}

// The temporary files of a save: names starting with "~".
int TempFiles(const char* folder) { return CountFiles(folder, "~*"); }

// The full path of each temporary file in the folder, with its content.
std::map<std::string, std::string> TempFileTexts(const std::string& folder)
{
    std::map<std::string, std::string> texts;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((folder + "\\~*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE)
        return texts;
    do {
        std::string file = folder + "\\" + f.cFileName;
        texts[file] = ReadAll(file.c_str());
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return texts;
}
int Entries(const char* folder) { return CountFiles(folder, "*"); }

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

// Stand-ins for the platform's replace and move in a save. The replace
// fails with the error asked for and leaves the files as the platform's
// documentation says it does then; the move fails for the new text's file
// (the move that follows the replace) or for the backup (the move that
// puts the old text back) when asked, and moves otherwise.
struct FailingFileCalls {
    static DWORD replaceError;
    static bool moveFails, restoreFails;
    static std::string replacement, backup;

    FailingFileCalls(DWORD error, bool move, bool restore)
    {
        replaceError = error;
        moveFails = move;
        restoreFails = restore;
        replacement.clear();
        backup.clear();
        CLockedTextFile::SetFileCallsForTest(Replace, Move);
    }
    ~FailingFileCalls() { CLockedTextFile::SetFileCallsForTest(nullptr, nullptr); }

    static BOOL WINAPI Replace(LPCSTR replaced, LPCSTR replacementName, LPCSTR backupName, DWORD, LPVOID, LPVOID)
    {
        replacement = replacementName;
        backup = backupName ? backupName : "";
        if (replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT && !backupName) {
            DeleteFileA(replaced);
        } else if (replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // The replacement took the replaced file's attributes; the
            // replaced file lives on under the backup name, or without
            // one under a name the caller is not told.
            SetFileAttributesA(replacementName, GetFileAttributesA(replaced));
            MoveFileA(replaced, backupName ? backupName : (replacement + ".old").c_str());
        }
        // Any other error: both keep their names, and there is no backup.
        SetLastError(replaceError);
        return FALSE;
    }
    static BOOL WINAPI Move(LPCSTR from, LPCSTR to, DWORD flags)
    {
        if ((moveFails && replacement == from) || (restoreFails && !backup.empty() && backup == from)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return MoveFileExA(from, to, flags);
    }
};
DWORD FailingFileCalls::replaceError = 0;
bool FailingFileCalls::moveFails = false;
bool FailingFileCalls::restoreFails = false;
std::string FailingFileCalls::replacement;
std::string FailingFileCalls::backup;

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

TEST_CASE_FIXTURE(OpenOldPage, "A page another program reads, sharing reading and writing but not deleting, is saved in place")
{
    // Most readers open a file this way: it cannot be replaced meanwhile.
    HANDLE reader = CreateFileA(page.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    REQUIRE(reader != INVALID_HANDLE_VALUE);
    REQUIRE(file.Save("<p>in place</p>", code));
    CHECK(code == 0);
    CHECK(ReadAll(page.c_str()) == "<p>in place</p>");
    CHECK(TempFiles(path.c_str()) == 0);
    CHECK(Entries(path.c_str()) == 1); // the page alone
    CHECK(file.IsOpen());
    CHECK_FALSE(OthersCanWrite(page.c_str()));
    // The reader's own handle sees the new text: the same file, not a new one.
    char buf[64] = "";
    DWORD got = 0;
    SetFilePointer(reader, 0, nullptr, FILE_BEGIN);
    ReadFile(reader, buf, sizeof(buf) - 1, &got, nullptr);
    CHECK(std::string(buf, got) == "<p>in place</p>");

    // Longer than before, then a write failing part-way: the old text stays.
    std::string longer(20000, 'y'), lost(5000, 'l');
    REQUIRE(file.Save(longer.c_str(), code));
    CHECK(ReadAll(page.c_str()).size() == longer.size());
    for (long long after : {0LL, 100LL, 4999LL}) {
        CAPTURE(after);
        FileSystem::SetWriteFailureAfter(after);
        CHECK_FALSE(file.Save(lost.c_str(), code));
        FileSystem::SetWriteFailureAfter(-1);
        CHECK(code != 0);
        CHECK((ReadAll(page.c_str()) == longer));
        CHECK(TempFiles(path.c_str()) == 0);
        CHECK(Entries(path.c_str()) == 1);
    }
    CloseHandle(reader);
}

TEST_CASE_FIXTURE(OpenOldPage, "An in-place write that fails keeps the new text's flushed copy beside the page")
{
    HANDLE reader = CreateFileA(page.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    REQUIRE(reader != INVALID_HANDLE_VALUE);
    // The copy beside the page goes through whole; the disk fills while the
    // page itself is rewritten, so that it cannot even be put back.
    std::string text(3000, 'n');
    FileSystem::SetWriteFailureAfter(3000 + 1000);
    CHECK_FALSE(file.Save(text.c_str(), code));
    FileSystem::SetWriteFailureAfter(-1);
    CHECK(code != 0);
    REQUIRE(TempFiles(path.c_str()) == 1);
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((path + "\\~*").c_str(), &found);
    REQUIRE(h != INVALID_HANDLE_VALUE);
    FindClose(h);
    std::string copy = path + "\\" + found.cFileName;
    CHECK(ReadAll(copy.c_str()) == text);
    // The caller is told where it is; the old text is in no file.
    CHECK(std::string(file.GetNewTextKept()) == copy);
    CHECK(file.GetOldTextKept().IsEmpty());
    DeleteFileA(copy.c_str());
    CloseHandle(reader);
    // The next save forgets it.
    REQUIRE(file.Save("<p>again</p>", code));
    CHECK(file.GetNewTextKept().IsEmpty());
    CHECK(ReadAll(page.c_str()) == "<p>again</p>");
}

TEST_CASE_FIXTURE(Folder, "A replace that fails as documented leaves the page whole, or both texts in files the caller is told")
{
    const std::string fresh = "<p>the new text</p>";
    enum PageHolds { oldText, newText, nothing };
    struct Case {
        const char* what;
        DWORD replaceError;
        bool moveFails, restoreFails;
        BOOL saved;
        PageHolds page;
    } cases[] = {
        {"page renamed to the backup, the new text moved in", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, false, TRUE,
         newText},
        {"page renamed to the backup, the new text not moved, the old one put back",
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false, FALSE, oldText},
        {"page renamed to the backup, neither text moved", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, true, FALSE,
         nothing},
        // Both files keep their names: saved in place, no move needed.
        {"replacement not renamed", ERROR_UNABLE_TO_MOVE_REPLACEMENT, true, true, TRUE, newText},
        {"replaced file not removed", ERROR_UNABLE_TO_REMOVE_REPLACED, true, true, TRUE, newText},
        {"any other error", ERROR_INVALID_PARAMETER, true, true, TRUE, newText},
    };
    CLockedTextFile file;
    CString text;
    DWORD code = 0;
    for (const Case& c : cases) {
        CAPTURE(c.what);
        WriteAll(page.c_str(), kOld);
        REQUIRE(file.Open(page.c_str(), text, code));
        BOOL saved;
        {
            FailingFileCalls calls(c.replaceError, c.moveFails, c.restoreFails);
            saved = file.Save(fresh.c_str(), code);
        }
        CHECK(saved == c.saved);
        CHECK(code == (c.saved ? 0 : c.replaceError));
        std::map<std::string, std::string> temps = TempFileTexts(path);
        if (c.page == nothing) {
            CHECK(GetFileAttributesA(page.c_str()) == INVALID_FILE_ATTRIBUTES);
            CHECK_FALSE(file.IsOpen());
            // Exactly the two files named, each with its text.
            CHECK(temps.size() == 2);
            CHECK(temps[std::string(file.GetNewTextKept())] == fresh);
            CHECK(temps[std::string(file.GetOldTextKept())] == kOld);
        } else {
            CHECK(ReadAll(page.c_str()) == (c.page == newText ? fresh : kOld));
            CHECK(temps.empty());
            CHECK(file.GetNewTextKept().IsEmpty());
            CHECK(file.GetOldTextKept().IsEmpty());
            CHECK(file.IsOpen());
            CHECK_FALSE(OthersCanWrite(page.c_str()));
        }
        file.Close();
        for (const auto& t : temps)
            DeleteFileA(t.first.c_str());
    }
}

TEST_CASE_FIXTURE(OpenOldPage, "Saving keeps the page's attributes; a page made read-only meanwhile is not written")
{
    // Another program marks the open page.
    REQUIRE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    REQUIRE(file.Save("<p>new</p>", code));
    CHECK(ReadAll(page.c_str()) == "<p>new</p>");
    DWORD kept = GetFileAttributesA(page.c_str());
    CHECK((kept & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    CHECK(TempFiles(path.c_str()) == 0);

    REQUIRE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    CHECK_FALSE(file.Save("<p>newer</p>", code));
    CHECK(code == ERROR_ACCESS_DENIED);
    CHECK(ReadAll(page.c_str()) == "<p>new</p>");
    CHECK((GetFileAttributesA(page.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)) ==
          (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    CHECK(TempFiles(path.c_str()) == 0);
    CHECK(file.IsOpen());
    SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_CASE("A page is whole only when its bytes come back unchanged through the code page and hold no zero byte")
{
    Folder f;
    CLockedTextFile file;
    CString text;
    DWORD code = 0;
    struct Case {
        const char* what;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"plain text", "<p>plain</p>\r\n", true},
        {"empty", "", true},
        {"UTF-16 with its zero bytes", std::string("\xFF\xFE<\0p\0>\0", 8), false},
        {"a zero byte inside", std::string("<p>a\0b</p>", 10), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        WriteAll(f.page.c_str(), c.bytes);
        REQUIRE(file.Open(f.page.c_str(), text, code));
        CHECK(bool(file.IsWhole()) == c.whole);
        file.Close();
    }
    // Each byte above 127 as the running code page carries it: the rule
    // agrees with a round trip through Unicode measured here, whatever the
    // code page.
    for (int b = 0x80; b < 0x100; ++b) {
        char c = (char)b;
        wchar_t w[4] = {};
        int n = MultiByteToWideChar(CP_ACP, 0, &c, 1, w, 4);
        char back[8] = {};
        int m = n > 0 ? WideCharToMultiByte(CP_ACP, 0, w, n, back, sizeof(back), nullptr, nullptr) : 0;
        bool survives = m == 1 && back[0] == c;
        CAPTURE(b);
        CHECK(bool(CLockedTextFile::SurvivesCodePage(&c, 1)) == survives);
    }
    // A byte that starts a sequence which never ends changes on the way
    // under every double-byte code page; a lone one stays under single-byte
    // ones.
    CPINFO info = {};
    GetCPInfo(CP_ACP, &info);
    if (info.MaxCharSize > 1) {
        char lead = 0;
        for (int b = 0x81; b < 0x100 && !lead; ++b)
            if (IsDBCSLeadByte((BYTE)b))
                lead = (char)b;
        REQUIRE(lead != 0);
        CHECK_FALSE(CLockedTextFile::SurvivesCodePage(&lead, 1));
    }
}
