// The add-in's shared routines: CLSID text, registry values, path
// splitting and the checks on widget file paths that come from pages.
#include <doctest/doctest.h>
#include "Module1.h"
#include "ServerTestSupport.h"
#include "ClassFactory.h"

using namespace servertest;

namespace {
// A ProgID of our own, for CLSIDs with small bytes.
struct TestProgID {
    const char* name = "VerdaleTest.SmallBytes";
    TestProgID()
    {
        AfxSetRegKey(HKEY_CLASSES_ROOT, name, name);
        // Many bytes of this CLSID are below 0x10. Without zero padding, 0A would come out as "A"
        // and the text would no longer match the registry's.
        AfxSetRegKey(HKEY_CLASSES_ROOT, CString(name) + "\\CLSID", "{0000A5B0-0001-0A02-050A-000102030F10}");
    }
    // Runs at the end of the test's scope, also when a check ends it early, so the key does not
    // stay in the registry.
    ~TestProgID() { AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, name); }
};
} // namespace

TEST_CASE("ProgIDs become their CLSID's registry text")
{
    CoInitialize(nullptr);
    TestProgID small;
    CHECK(ProgIDToCLSIDString(small.name) == "{0000A5B0-0001-0A02-050A-000102030F10}");
    // An unknown and an empty ProgID both give eight zeros without braces, which can't be mistaken
    // for a CLSID's text.
    CHECK(ProgIDToCLSIDString("No.Such.ProgID.Anywhere") == "00000000");
    CHECK(ProgIDToCLSIDString("") == "00000000");
    // The result is only the missing zeros, not the padded text: width 8 and length 3 give five. A
    // text as long as the width, or longer, needs none.
    CHECK(ZeroPad(8, 3) == "00000");
    CHECK(ZeroPad(2, 2) == "");
    CHECK(ZeroPad(2, 5) == "");
    CoUninitialize();
}

TEST_CASE("a failure's message carries its own number and the platform's text for a bare code")
{
    const SCODE kNoText = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x7ABC); // no system has a text for it
    struct Case {
        CException* e;
        const char* message; // null: the system's own text follows the number
    } cases[] = {
        {new COleDispatchException("The host refused.", E_INVALIDARG), "Error -2147024809: The host refused."},
        {new COleDispatchException("", kNoText), "Error -2147190084: OLE error 0x80047ABC"},
        {new COleException(kNoText), "Error -2147190084: OLE error 0x80047ABC"},
        {new COleDispatchException("", E_FAIL), nullptr},
        {new COleException(E_ACCESSDENIED), nullptr},
    };
    for (const Case& c : cases) {
        CString message = ErrorNumberMessage(c.e);
        CAPTURE(message.str());
        if (c.message) {
            CHECK(message == c.message);
        } else {
            CString prefix;
            prefix.Format("Error %ld: ", ErrorNumber(c.e));
            CHECK(ErrorNumber(c.e) != 0);
            REQUIRE(message.Left(prefix.GetLength()) == prefix);
            CString text = message.Mid(prefix.GetLength());
            CHECK_FALSE(text.IsEmpty());
            CHECK(text.Left(9) != "OLE error");
            CHECK(text.Right(1) != "\n");
        }
        c.e->Delete();
    }
}

TEST_CASE("registry values by type")
{
    HKEY key;
    REQUIRE(RegCreateKeyExA(HKEY_CLASSES_ROOT, "VerdaleTest.Values", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) == ERROR_SUCCESS);
    // The sizes of the text values count the terminating zero: ten characters and one make 11, and
    // the empty text has size 1.
    RegSetValueExA(key, "text", 0, REG_SZ, (const BYTE*)"C:\\x\\y.dll", 11);
    DWORD number = 42;
    RegSetValueExA(key, "number", 0, REG_DWORD, (const BYTE*)&number, sizeof(number));
    RegSetValueExA(key, "binary", 0, REG_BINARY, (const BYTE*)"ab", 2);
    RegSetValueExA(key, "empty", 0, REG_SZ, (const BYTE*)"", 1);
    // The same variant takes each value in turn, so every successful query has to replace both the
    // content and the type left by the one before.
    COleVariant v("untouched");
    CHECK(QueryRegValue(key, "text", v) == 0);
    CHECK(v.AsString() == "C:\\x\\y.dll");
    CHECK(QueryRegValue(key, "number", v) == 0);
    CHECK(v.vt == VT_I4);
    CHECK(v.lVal == 42);
    CHECK(QueryRegValue(key, "empty", v) == 0);
    CHECK(v.AsString() == "");
    COleVariant kept("kept");
    // A value of an unsupported type gives -1, a missing one the system's error code. Both must
    // leave the caller's variant alone, which the text "kept" shows.
    CHECK(QueryRegValue(key, "binary", kept) == -1);
    CHECK(kept.AsString() == "kept");
    CHECK(QueryRegValue(key, "missing", kept) == ERROR_FILE_NOT_FOUND);
    CHECK(kept.AsString() == "kept");
    RegCloseKey(key);
    CHECK(GetRegValueHKCR("VerdaleTest.Values", "text").AsString() == "C:\\x\\y.dll");
    // Here the key itself is missing: the caller gets an empty variant and no error code.
    CHECK(GetRegValueHKCR("VerdaleTest.No.Such.Key", "text").vt == VT_EMPTY);
    AfxDeleteRegKeyTree(HKEY_CLASSES_ROOT, "VerdaleTest.Values");
}

TEST_CASE("paths split after the last backslash")
{
    struct Case {
        const char* path;
        const char* folder;
        const char* file;
    } cases[] = {
        {"C:\\a\\b.dll", "C:\\a\\", "b.dll"},
        {"b.dll", "", "b.dll"},
        {"C:\\a\\", "C:\\a\\", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.path);
        // Filled beforehand, so that an empty result proves SplitPath has set both strings. The
        // folder keeps its backslash, and folder plus file gives the path again.
        CString folder("x"), file("y");
        SplitPath(c.path, folder, file);
        CHECK(folder == c.folder);
        CHECK(file == c.file);
    }
}

TEST_CASE("widget file paths from pages stay inside the page's folder")
{
    // Accepted are plain relative paths whose name ends in .wgf, in either case. Refused are drive
    // and root forms, empty or dotted parts, device names, streams, wildcards and forward slashes.
    // Windows drops trailing dots and spaces from names, so ". ." and "con " are refused like "."
    // and "con".
    struct Case {
        const char* relative;
        bool safe;
    } cases[] = {
        {"_wgfres\\a.wgf", true},
        {"_wgfres\\37012,5483912037_PlinketServer.Kestrova.wgf", true},
        {"sub\\deeper\\b.WGF", true},
        {"a.wgf", true},
        {"", false},
        {"C:\\x.wgf", false},
        {"C:x.wgf", false},
        {"\\x.wgf", false},
        {"\\\\server\\share\\x.wgf", false},
        {"\\\\?\\C:\\x.wgf", false},
        {"..\\x.wgf", false},
        {"_wgfres\\..\\..\\x.wgf", false},
        {"_wgfres\\.\\x.wgf", false},
        {"_wgfres\\. .\\x.wgf", false},
        {"_wgfres\\...\\x.wgf", false},
        {"_wgfres\\\\x.wgf", false},
        {"_wgfres/x.wgf", false},
        {"_wgfres\\CON.wgf", false},
        {"_wgfres\\con .wgf", false},
        {"_wgfres\\LPT1.wgf", false},
        {"_wgfres\\COM9.x.wgf", false},
        {"nul\\x.wgf", false},
        {"_wgfres\\a.wgf:s.wgf", false},
        {"_wgfres\\a*.wgf", false},
        {"_wgfres\\a\".wgf", false},
        {"_wgfres\\a.htm", false},
        {"_wgfres\\a.wgf.", false},
        {".wgf", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.relative);
        CHECK((IsSafeRelativeWidgetFile(c.relative) != FALSE) == c.safe);
        // The resolver must agree with the check: empty text for each refused path, otherwise the
        // folder and the path joined unchanged.
        CString resolved = ResolveWidgetFile("C:\\site\\", c.relative);
        CHECK(resolved.IsEmpty() == !c.safe);
        if (c.safe)
            CHECK(resolved == CString("C:\\site\\") + c.relative);
    }
    // A folder needs a drive, a root backslash and a closing backslash. "C:site\" has a drive but
    // depends on that drive's current folder.
    struct FolderCase {
        const char* folder;
        bool local;
    } folders[] = {
        {"C:\\site\\", true}, {"d:\\", true},           {"C:\\site", false},       {"\\server\\share\\", false},
        {"page.htm", false},  {"C:site\\", false},      {"C:\\a|b\\", false},       {"", false},
    };
    for (const FolderCase& f : folders) {
        CAPTURE(f.folder);
        CHECK((IsLocalFolderPath(f.folder) != FALSE) == f.local);
    }
    // The relative path is a good one, so the refusal comes from the folder. Without its closing
    // backslash the join would give "C:\site_wgfres\a.wgf".
    CHECK(ResolveWidgetFile("C:\\site", "_wgfres\\a.wgf").IsEmpty());
    // Over-long paths are refused, and the message shows only their start.
    CString longPath = CString('a', 300) + ".wgf";
    // At 304 characters only the length is wrong with this name. The message below keeps 120 of
    // them and adds three dots.
    CHECK_FALSE(IsSafeRelativeWidgetFile(longPath));
    CHECK(UnsafeWidgetFileMessage(longPath) == "The widget file \"" + CString('a', 120) +
                                                   "...\" is not a widget file in the folder of this page. "
                                                   "The widget can't be opened.");
}
