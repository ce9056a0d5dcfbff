// Support files on the Windows file system: names and folders in other
// case, wildcards, sharing, and that the comparison leaves no file open.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "SupportFileTestSupport.h"

#include <windows.h>

#include <cctype>
#include <string>

using sftest::ReadFile;
using sftest::RecordingConflicts;
using sftest::TempFolder;
using sftest::WriteFile;

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for letters outside ASCII.
std::string Upper(std::string s) {
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

// Creates the top-level menu on the first call and adds to that same menu afterwards, so two calls
// give two items side by side. The returned pointer is for setting fields; the item belongs to the
// menu's list.
CKestrovaItem* AddItem(CAppletParameters& applet, const char* label) {
    if (applet.GetTopMenuCount() == 0) applet.AddTopMenu(new CKestrovaBody(0, "top-level Menu"), FALSE);
    CKestrovaItem* item = new CKestrovaItem(label);
    applet.GetTopMenu(0)->AddItem(item, FALSE);
    return item;
}

CString P(const std::string& s) { return CString(s.c_str()); }

} // namespace

TEST_CASE("a record takes the stored name and the folder as typed") {
    TempFolder dir("case_record");
    const std::string pics = dir.Folder("pics");
    WriteFile(pics + "arrow.gif", "GIF");
    // Folder returns the path with its trailing backslash. It is cut here and added again where
    // the full path is built.
    const std::string typedFolder = Upper(pics.substr(0, pics.size() - 1));

    CAppletParameters applet;
    CWidgetConfigFile file;
    CKestrovaItem* item = AddItem(applet, "i");
    item->m_strNormalImage = P(typedFolder + "\\Arrow.GIF");
    item->m_strNormalImageWebPath = "images/";
    applet.m_strBackImage = P(pics + "*.gif"); // a pattern finds the first file that fits
    // Record 0 is the class file, so the background image is record 1 and the item's image record
    // 2.
    REQUIRE(applet.BuildResourceList(&file) == 3);
    CHECK(file.GetResourceName(1) == "arrow.gif");
    CHECK(file.GetResourceLocalPath(1) == pics.c_str());
    CHECK(file.GetResourceName(2) == "arrow.gif");
    // The file name takes the spelling stored on disk, while the folder keeps the upper case of
    // the field. The field itself is not rewritten.
    CHECK(file.GetResourceLocalPath(2) == (typedFolder + "\\").c_str());
    CHECK(file.GetResourceWebPath(2) == "images/");
    CHECK(item->m_strNormalImage == P(typedFolder + "\\Arrow.GIF"));
}

TEST_CASE("copy mode 0 into the same folder written in other case") {
    TempFolder dir("case_folder");
    const std::string dst = dir.Folder("dst");
    WriteFile(dst + "x.gif", "X");
    RecordingConflicts conflicts;
    CAppletParameters applet;
    CKestrovaItem* item = AddItem(applet, "i");
    // Names the same folder in other letters, so the path does not match the destination text
    // exactly although both lead to one file.
    const std::string typed = Upper(dst) + "x.gif";
    item->m_strNormalImage = P(typed);
    applet.CopySupportFiles(dst.c_str(), 0);
    // Compared with itself, found identical, and moved to the folder's text.
    CHECK(item->m_strNormalImage == P(dst + "x.gif"));
    CHECK(ReadFile(dst + "x.gif") == "X");
    CHECK(conflicts.runs == 0);
}

TEST_CASE("one file under two spellings is copied once and both fields move") {
    TempFolder dir("case_copied");
    const std::string src = dir.Folder("src"), dst = dir.Folder("dst");
    WriteFile(src + "Pic.gif", "PIC");
    RecordingConflicts conflicts;
    CAppletParameters applet;
    CKestrovaItem* a = AddItem(applet, "a");
    CKestrovaItem* b = AddItem(applet, "b");
    a->m_strNormalImage = P(src + "Pic.gif");
    b->m_strClickImage = P(Upper(src) + "PIC.GIF");
    applet.CopySupportFiles(dst.c_str(), 0);
    CHECK(a->m_strNormalImage == P(dst + "Pic.gif"));
    // The first copy is remembered without regard to case, so the second field moves without
    // another copy. Each field keeps its own spelling of the file name.
    CHECK(b->m_strClickImage == P(dst + "PIC.GIF"));
    CHECK(ReadFile(dst + "Pic.gif") == "PIC");
    CHECK(conflicts.runs == 0);
}

TEST_CASE("FilesDiffer shares, refuses locked files and closes what it opened") {
    TempFolder dir("case_differ");
    const std::string f = dir.Folder("f");
    // Both files hold the same 3,145,728 bytes, so a "differs" result in the locking cases can
    // only come from a failed open, not from the content. The files are written anew for each
    // subcase, because doctest runs the whole test again for every one.
    const std::string big(3 << 20, 'k');
    WriteFile(f + "a", big);
    WriteFile(f + "b", big);
    WriteFile(f + "c", "short");

    SUBCASE("a file that others may only read is compared") {
        HANDLE h = CreateFileA((f + "b").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        REQUIRE(h != INVALID_HANDLE_VALUE);
        // CHECK goes on after a failure, so CloseHandle is still reached; a REQUIRE here would
        // leave the handle open.
        CHECK_FALSE(FilesDiffer((f + "a").c_str(), (f + "b").c_str()));
        CloseHandle(h);
    }
    SUBCASE("a file open for writing by someone else cannot be shared for reading, so it differs") {
        // Windows lets a second opener in only if its share mode allows the access already
        // granted. This handle holds write access, so an opener that shares just reading is turned
        // away.
        HANDLE h = CreateFileA((f + "b").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        REQUIRE(h != INVALID_HANDLE_VALUE);
        CHECK(FilesDiffer((f + "a").c_str(), (f + "b").c_str()));
        CloseHandle(h);
    }
    SUBCASE("a file nobody may share differs from everything") {
        HANDLE h = CreateFileA((f + "b").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        REQUIRE(h != INVALID_HANDLE_VALUE);
        CHECK(FilesDiffer((f + "a").c_str(), (f + "b").c_str()));
        // The locked file is tried in both positions, since either of the two opens may be the one
        // that fails.
        CHECK(FilesDiffer((f + "b").c_str(), (f + "a").c_str()));
        CloseHandle(h);
    }
    SUBCASE("no file stays open on any outcome") {
        // Covers three ways out: equal content, different length and a file that does not exist.
        // The deletions below then prove that each one released its files.
        CHECK_FALSE(FilesDiffer((f + "a").c_str(), (f + "b").c_str()));
        CHECK(FilesDiffer((f + "a").c_str(), (f + "c").c_str()));
        CHECK(FilesDiffer((f + "a").c_str(), (f + "missing").c_str()));
        // Deleting fails on Windows while a handle or mapping holds the file.
        CHECK(DeleteFileA((f + "a").c_str()));
        CHECK(DeleteFileA((f + "b").c_str()));
        CHECK(DeleteFileA((f + "c").c_str()));
    }
}
