// The editor's small rules: the name rule of templates and widgets, the
// folder picker's status shortening, the last error's text, a file error's
// message and the help table of the program.
#include <doctest/doctest.h>
#include "CFolderPicker.h"
#include "EditorHelpTopics.h"
#include "LastError.h"
#include "NameRule.h"
#include <string>

TEST_CASE("Names are runs of ASCII letters and digits")
{
    struct Row {
        const char* name;
        bool ok;
    } rows[] = {
        {"Normal", true}, {"Blue2", true}, {"0", true}, {"ABCxyz789", true},
        {"", false}, {"two words", false}, {"under_score", false}, {"hy-phen", false},
        {"full.stop", false}, {"caf\xe9", false}, {"tab\t", false}, {"..\\x", false},
    };
    // The row with 0xE9 is a letter in Western code pages, where a locale-dependent test could
    // accept it; the rule stops at ASCII.
    for (const Row& r : rows) {
        CAPTURE(r.name);
        // The conversion to bool lets any non-zero result count as true.
        CHECK(bool(IsAlphanumericName(r.name)) == r.ok);
    }
    CHECK_FALSE(IsAlphanumericName(nullptr));
}

TEST_CASE("The folder browser's status line shows at most 35 characters and an ellipsis")
{
    CHECK(std::string(CFolderPicker::ShortenForStatus("C:\\Documents and Settings\\All Users\\Application Data")) ==
          "C:\\Documents and Settings\\All Users...");
    // 35 characters of the path plus three dots make 38, so the limit applies to the path and not
    // to the finished text.
    CHECK(CFolderPicker::ShortenForStatus("C:\\Documents and Settings\\All Users\\Application Data").GetLength() == 38);
    const char exact[] = "C:\\12345678901234567890123456789012";
    // Pins the boundary: 35 characters fit and stay unchanged, without dots.
    REQUIRE(strlen(exact) == 35);
    CHECK(std::string(CFolderPicker::ShortenForStatus(exact)) == exact);
    CHECK(std::string(CFolderPicker::ShortenForStatus("")) == "");
}

TEST_CASE("The last error's text comes from the system, or names the code")
{
    char buf[256];
    // Set directly before the call, since other system calls in between could replace the thread's
    // last error.
    SetLastError(ERROR_FILE_NOT_FOUND);
    std::string known = GetLastErrorText(buf, sizeof(buf));
    CHECK_FALSE(known.empty());
    CHECK(known.find("error code is") == std::string::npos);
    // Bit 29 marks codes reserved for applications, for which the system has no message.
    // 0x2FFFFFF0 is 805306352 in decimal, the number expected in the text.
    SetLastError(0x2FFFFFF0);
    CHECK(std::string(GetLastErrorText(buf, sizeof(buf))) == "error code is 805306352");
}

TEST_CASE("A file error's message ends with the files that keep the new and the old text")
{
    const CString page = "C:\\Site\\index.htm";
    // The message without kept files, as the dialog has always shown it.
    const std::string error = (const char*)GetFileErrorText(page, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    struct Row {
        const char* newText;
        const char* oldText;
        std::string message;
    } rows[] = {
        {"C:\\Site\\~A1.tmp", "", error + "\n\nThe new text is kept in \"C:\\Site\\~A1.tmp\"."},
        {"C:\\Site\\~A1.tmp", "C:\\Site\\~B2.tmp",
         error + "\n\nThe new text is kept in \"C:\\Site\\~A1.tmp\".\nThe old text is kept in \"C:\\Site\\~B2.tmp\"."},
    };
    for (const Row& r : rows) {
        CAPTURE(r.oldText);
        CHECK(std::string(GetFileErrorText(page, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, r.newText, r.oldText)) ==
              r.message);
    }
}

TEST_CASE("The program's help table")
{
    const HelpTopicTable& t = EditorHelpTopics();
    struct Row {
        UINT id;
        const char* page;
    } rows[] = {
        {0, "index.htm"}, {102, "mainframe.htm"}, {130, "dnew.htm"}, {131, "drename.htm"},
        {143, "dsaveastemplate.htm"}, {144, "dmanagetemplate.htm"}, {148, "dviewcode.htm"},
        {132, "dinsert.htm"}, {141, "dsupportfiles.htm"}, {134, "dbrowser.htm"}, {100, "helpabout.htm"},
        {32801, "index.htm"}, {32802, "step.htm"}, {32803, "vhe1.htm"}, {32790, "faq.htm"},
        {146, "index.htm"}, {12345, "index.htm"},
    };
    // The ids 146 and 12345 expect index.htm, the same page as id 0.
    for (const Row& r : rows) {
        CAPTURE(r.id);
        CHECK(std::string(LookupHelpTopic(t, r.id)) == r.page);
    }
}
