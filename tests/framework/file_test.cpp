/*
 * Checks the file classes and the FileSystem functions against real files in the current directory
 * and, for CMemFile, against memory. The disk tests write exact bytes, read them back through the
 * class under test, compare, and remove their files at the end. The simulated write failure is a
 * setting shared by the whole process, so the test that turns it on has to turn it off again.
 */
#include <doctest/doctest.h>
#include "File.h"
#include <string>
#include <vector>

static CString TempPath(const char* name) {
    CString p;
    p.Format("kes_file_test_%s.tmp", name);
    return p;
}

// Goes through CFile and not CStdioFile, so line endings and zero bytes reach the disk exactly as
// given.
static void WriteBytes(const CString& path, const std::string& bytes) {
    CFile f;
    REQUIRE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
    f.Write(bytes.data(), (UINT)bytes.size());
    f.Close();
}

static std::vector<std::string> ReadLines(const CString& path) {
    CStdioFile f;
    REQUIRE(f.Open(path, CFile::modeRead));
    std::vector<std::string> lines;
    CString line;
    while (f.ReadString(line)) lines.push_back(line.str());
    return lines;
}

TEST_CASE("CStdioFile line reading") {
    struct Case { const char* name; std::string bytes; std::vector<std::string> lines; };
    std::string longLine(200000, 'x');
    // A line ends at LF and loses a CR directly before it; any other CR stays. A line end at the
    // very end of the file adds no empty line. The zero-byte case gives its lengths, 5 and 3,
    // because a plain literal would stop at the zero.
    const Case cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"mixed", "a\r\nb\nc", {"a", "b", "c"}},
        {"lone cr stays", "a\rb\r\n", {"a\rb"}},
        {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"no end", "last", {"last"}},
        {"empty file", "", {}},
        {"long", longLine + "\r\nz\r\n", {longLine, "z"}},
        {"nul bytes", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CString path = TempPath("lines");
        WriteBytes(path, c.bytes);
        CHECK(ReadLines(path) == c.lines);
        FileSystem::Remove(path);
    }
}

TEST_CASE("CStdioFile writes text as given and reports a failed write") {
    CString path = TempPath("write");
    {
        CStdioFile f;
        REQUIRE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
        f.WriteString("one\r\n");
        f.WriteString("two\r\n");
        f.Close();
    }
    CHECK(ReadLines(path) == std::vector<std::string>{"one", "two"});

    CStdioFile f;
    REQUIRE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
    FileSystem::SetWriteFailureAfter(10);
    bool threw = false;
    try {
        // About 1.2 MB in total, so output held in a buffer has to be written on the way. Close is
        // inside the try as well, since it can be the call that reports the failure.
        for (int i = 0; i < 100000; ++i) f.WriteString("0123456789\r\n");
        f.Close();
    } catch (CException* e) {
        threw = true;
        e->Delete();
    }
    FileSystem::SetWriteFailureAfter(-1);
    // Lets go of the file without raising another error, so that it can be removed.
    f.Abort();
    CHECK(threw);
    FileSystem::Remove(path);
}

TEST_CASE("CFile open failures and file-system seam") {
    CFile f;
    CFileException err;
    CHECK_FALSE(f.Open("no_such_dir_kes/x.txt", CFile::modeRead, &err));
    CHECK(err.m_strFileName == "no_such_dir_kes/x.txt");
    CHECK_FALSE(f.Open(".", CFile::modeRead));
    CHECK(FileSystem::IsDirectory("."));
    CString a = TempPath("a"), b = TempPath("b");
    WriteBytes(a, "new");
    WriteBytes(b, "old");
    CHECK(FileSystem::Replace(a, b));
    CHECK_FALSE(FileSystem::Exists(a));
    CHECK(ReadLines(b) == std::vector<std::string>{"new"});
    CHECK(FileSystem::CopyFile(b, a, TRUE));
    // The TRUE forbids overwriting, and the copy made one line earlier now exists.
    CHECK_FALSE(FileSystem::CopyFile(b, a, TRUE));
    FileSystem::Remove(a);
    FileSystem::Remove(b);
}

TEST_CASE("CMemFile reads back what was written and seeks") {
    CMemFile m;
    m.Write("hello", 5);
    CHECK(m.GetLength() == 5);
    m.SeekToBegin();
    char buf[8] = {};
    // Asks for 8 bytes but only 5 are there. The rest of the buffer stays zero and ends the
    // string.
    CHECK(m.Read(buf, 8) == 5);
    CHECK(std::string(buf) == "hello");
    CHECK(m.Read(buf, 1) == 0);
    m.Seek(1, CFile::begin);
    m.Write("EL", 2);
    CHECK(std::string((const char*)m.Data().data(), 5) == "hELlo");
}

TEST_CASE("copying a file onto itself fails and keeps its bytes") {
    CString a = TempPath("self");
    WriteBytes(a, "keep");
    CHECK_FALSE(FileSystem::CopyFile(a, a, FALSE));
    CHECK(ReadLines(a) == std::vector<std::string>{"keep"});
    FileSystem::Remove(a);
}
