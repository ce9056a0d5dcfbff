/*
 * Compares string slicing, searching, editing, formatting, string table loading and number parsing
 * with fixed results. Most cases work on local strings and can run in any order. Two change state
 * that the whole program shares: one registers a string table and leaves it registered, the other
 * sets the native code page and puts it back to 0.
 */
#include <doctest/doctest.h>
#include "CString.h"

TEST_CASE("CString slicing and searching clamp like the class library") {
    CString s("C:\\Web\\a.gif");
    CHECK(s.Mid(3) == "Web\\a.gif");
    CHECK(s.Mid(3, 3) == "Web");
    CHECK(s.Mid(50) == "");
    // A negative start counts as 0.
    CHECK(s.Mid(-2, 2) == "C:");
    // The text has 12 characters, so only two remain from index 10.
    CHECK(s.Mid(10, 50) == "if");
    CHECK(s.Left(2) == "C:");
    CHECK(s.Left(99) == s);
    CHECK(s.Left(-1) == "");
    CHECK(s.Right(5) == "a.gif");
    CHECK(s.Right(99) == s);
    CHECK(s.Find('\\') == 2);
    CHECK(s.Find('\\', 3) == 6);
    CHECK(s.Find('\\', 99) == -1);
    CHECK(s.Find("Web") == 3);
    CHECK(s.Find("web") == -1);
    CHECK(s.ReverseFind('\\') == 6);
    CHECK(s.ReverseFind('/') == -1);
    // The colon at 1 comes before the dot at 8; the order within the set does not matter.
    CHECK(s.FindOneOf(":.") == 1);
}

TEST_CASE("CString comparison, trimming and editing") {
    CHECK(CString("Segment Number").CompareNoCase("SEGMENT number") == 0);
    CHECK(CString("abc").CompareNoCase("abd") < 0);
    CHECK(CString("b").Compare("a") > 0);
    CString t(" \t key = value \r\n");
    t.Trim();
    CHECK(t == "key = value");
    CString r("a,b,,c");
    CHECK(r.Replace(",", "~@^`") == 3);
    CHECK(r == "a~@^`b~@^`~@^`c");
    CHECK(r.Replace("~@^`", ",") == 3);
    CHECK(r == "a,b,,c");
    CString e;
    // An empty search text matches nothing, where a plain loop might never end.
    CHECK(e.Replace("", "x") == 0);
    CString d("abcdef");
    d.Delete(1, 2);
    CHECK(d == "adef");
    d.Insert(1, "bc");
    CHECK(d == "abcdef");
    d.MakeUpper();
    CHECK(d == "ABCDEF");
}

TEST_CASE("CString formatting has no length limit") {
    CString s;
    s.Format("%d,%s,%02x", -5, "x", 10);
    CHECK(s == "-5,x,0a");
    CString big(std::string(5000, 'q'));
    CString f;
    f.Format("<%s>", (const char*)big);
    CHECK(f.GetLength() == 5002);
    s.AppendFormat("%.9f", 1.5);
    CHECK(s == "-5,x,0a1.500000000");
}

TEST_CASE("CString string table fallback") {
    static const StringTableEntry table[] = {{9001, "Hello %s"}};
    AfxRegisterStringTable(table, 1);
    CString s;
    CHECK(s.LoadString(9001));
    CHECK(s == "Hello %s");
    CHECK_FALSE(s.LoadString(9002));
    // The failed load also clears the text of the earlier one.
    CHECK(s.IsEmpty());
}

#ifndef _WIN32
TEST_CASE("ReverseFindMB skips trail bytes of double-byte characters") {
    // 0x95 0x5C is one Shift-JIS character whose trail byte is a backslash.
    CString s("C:\\dir\\\x95\x5C" "b");
    AfxSetNativeCodePage(0);
    // The trail byte at 8 looks like a backslash when bytes are read singly; in code page 932 the
    // real one at 6 is found.
    CHECK(s.ReverseFindMB('\\') == 8);
    AfxSetNativeCodePage(932);
    CHECK(s.ReverseFindMB('\\') == 6);
    AfxSetNativeCodePage(0);
}
#endif

TEST_CASE("AfxAtoi reads like the Windows run time's atoi") {
    // Values out of range stop at the limits of int. The smallest is written as a subtraction
    // because 2147483648 does not fit an int.
    struct Case { const char* text; int value; } cases[] = {
        {"42", 42}, {"  -7x", -7}, {"+3", 3}, {"", 0}, {"abc", 0}, {"\t\r\n 5", 5},
        {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-99999999999999999999", -2147483647 - 1}, {"1,2", 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(AfxAtoi(c.text) == c.value);
    }
    CHECK(AfxAtoi(nullptr) == 0);
}
