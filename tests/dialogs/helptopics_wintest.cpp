// Help table lookup and the launcher's help path, topic and failure message,
// with the help call and the program path replaced by probes.
#include <doctest/doctest.h>

#include "HelpTopics.h"
#include "TestHooks.h"

#include <string>
#include <vector>

namespace {

// Each call is copied field by field, the file name into a string of its own, so the checks made
// after the launcher returns don't depend on a buffer of its.
struct HelpCall {
    HWND owner;
    std::string file;
    UINT command;
    DWORD_PTR data;
};

std::vector<HelpCall> g_helpCalls;
// Any value but null would do: the tests never use it as a window, and the launcher takes null as
// failure.
HWND g_helpResult = (HWND)(UINT_PTR)0x1234;

// Records the call, then returns g_helpResult, so a test picks success or failure by setting that
// variable first. A null file is stored as "(null)", since a std::string can't be built from a
// null pointer.
HWND WINAPI ProbeHtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data)
{
    g_helpCalls.push_back({owner, file ? file : "(null)", command, data});
    return g_helpResult;
}

int g_pathCalls = 0;
const char* g_fakePath = "C:\\Hosts\\Editor\\VerdaleKestrova.exe";

// Keeps the contract of GetModuleFileNameA: the length without the terminator, or 0 for failure.
// The default path gives 35.
DWORD ProbeModulePath(char* buf, DWORD size)
{
    // Counted before the failure exit, so an attempt that yields no path counts as well.
    ++g_pathCalls;
    if (!g_fakePath)
        return 0;
    lstrcpynA(buf, g_fakePath, (int)size);
    return (DWORD)lstrlenA(buf);
}

// Every test starts with no help path and probes in place.
struct LauncherFixture {
    CMessageBoxRecorder boxes;

    LauncherFixture()
    {
        g_helpCalls.clear();
        g_pathCalls = 0;
        g_fakePath = "C:\\Hosts\\Editor\\VerdaleKestrova.exe";
        g_helpResult = (HWND)(UINT_PTR)0x1234;
        // The launcher keeps its help path between calls, so one made by an earlier test would
        // otherwise be used here without asking the probe.
        ResetHelpPath();
        SetHtmlHelpFunction(ProbeHtmlHelp);
        SetHelpModulePathFunction(ProbeModulePath);
    }
    ~LauncherFixture()
    {
        // NULL puts the launcher back on the real functions. The path is dropped too, or the
        // made-up folder would reach the next test.
        SetHtmlHelpFunction(NULL);
        SetHelpModulePathFunction(NULL);
        ResetHelpPath();
    }
};

const char kFailed[] = "Failed to launch help file. Please check if it is installed correctly.";

} // namespace

TEST_CASE("the component's help table gives each window its page")
{
    struct Row {
        UINT id;
        const char* page;
    };
    const Row rows[] = {
        {0, "index.htm"},         {5001, "dconfigureface.htm"}, {4011, "dpreview.htm"},
        {103, "dapplet.htm"},     {146, "ditem.htm"},           {141, "dmenu.htm"},
        {144, "dnormal.htm"},     {147, "dmouseover.htm"},      {148, "dclick.htm"},
        {139, "dfont.htm"},       {150, "dimage.htm"},          {151, "daudio.htm"},
        // Windows without a row of their own.
        {4003, "index.htm"},      {4010, "index.htm"},          {102, "index.htm"},
        {57670, "index.htm"},     {0xFFFFFFFFu, "index.htm"},
    };
    // With NULL the plain lookup uses the component's table, so both forms of lookup in the loop
    // must agree.
    SetHelpTopicTable(NULL);
    for (const Row& r : rows) {
        INFO("id ", r.id);
        CHECK(std::string(LookupHelpTopic(r.id)) == r.page);
        CHECK(std::string(LookupHelpTopic(ComponentHelpTopics(), r.id)) == r.page);
    }
    // The lookups can't reveal a surplus row, but the count can: 12 is the number of ids above
    // that have a row.
    CHECK(ComponentHelpTopics().count == 12);
}

TEST_CASE("a program's own table replaces the component's for the plain lookup")
{
    static const HelpTopic editorRows[] = {
        {0, "index.htm"},          {102, "mainframe.htm"}, {144, "dmanagetemplate.htm"},
        {148, "dviewcode.htm"},    {32802, "step.htm"},
    };
    // Static because the table is used through its address after it is set, as the address
    // comparison below shows; it must live as long as it is in use.
    static const HelpTopicTable editorTable = MakeHelpTopicTable(editorRows);
    CHECK(editorTable.count == 5);

    SetHelpTopicTable(&editorTable);
    CHECK(&GetHelpTopicTable() == &editorTable);
    CHECK(std::string(LookupHelpTopic(144)) == "dmanagetemplate.htm");
    CHECK(std::string(LookupHelpTopic(32802)) == "step.htm");
    // The tables aren't merged: 5001 has a page in the component's table, but here it falls back
    // to row 0 of the editor's.
    CHECK(std::string(LookupHelpTopic(5001)) == "index.htm");
    // The component's table stays reachable by itself.
    CHECK(std::string(LookupHelpTopic(ComponentHelpTopics(), 144)) == "dnormal.htm");

    // The chosen table is global and no fixture restores it, so later lookups would otherwise go
    // to the editor's rows.
    SetHelpTopicTable(NULL);
    CHECK(&GetHelpTopicTable() == &ComponentHelpTopics());
    CHECK(std::string(LookupHelpTopic(144)) == "dnormal.htm");
}

TEST_CASE("lookup: first match wins, default is row 0's page, empty table is safe")
{
    // Row 0 has a page other than "index.htm", which tells the row 0 default for id 8 apart from
    // the fixed page an empty table gives.
    static const HelpTopic rows[] = {{0, "start.htm"}, {7, "first.htm"}, {7, "second.htm"}};
    HelpTopicTable table = MakeHelpTopicTable(rows);
    CHECK(std::string(LookupHelpTopic(table, 7)) == "first.htm");
    CHECK(std::string(LookupHelpTopic(table, 8)) == "start.htm");

    HelpTopicTable empty = {NULL, 0};
    CHECK(std::string(LookupHelpTopic(empty, 8)) == "index.htm");
}

TEST_CASE_FIXTURE(LauncherFixture, "the topic is the program folder, the help file, ::/ and the page")
{
    CHECK(ShowHelpTopic("dfont.htm"));
    REQUIRE(g_helpCalls.size() == 1);
    CHECK(g_helpCalls[0].file == "C:\\Hosts\\Editor\\PlinketKestrova.chm::/dfont.htm");
    CHECK(g_helpCalls[0].owner == NULL);
    CHECK(g_helpCalls[0].command == 0u); // HH_DISPLAY_TOPIC
    CHECK(g_helpCalls[0].data == 0u);
    // The stored path ends with "::/", so each call has just the page name to append.
    CHECK(std::string(GetHelpPath()) == "C:\\Hosts\\Editor\\PlinketKestrova.chm::/");
    CHECK(boxes.GetCount() == 0);
}

TEST_CASE_FIXTURE(LauncherFixture, "the help path is made once per process")
{
    CHECK(ShowHelpTopic("index.htm"));
    // A path built anew would now start with D:, so both the topic and the count of 1 show that
    // the first one was kept.
    g_fakePath = "D:\\Elsewhere\\Other.exe";
    CHECK(ShowHelpTopic(LookupHelpTopic(4011)));
    CHECK(g_pathCalls == 1);
    REQUIRE(g_helpCalls.size() == 2);
    CHECK(g_helpCalls[1].file == "C:\\Hosts\\Editor\\PlinketKestrova.chm::/dpreview.htm");
}

TEST_CASE_FIXTURE(LauncherFixture, "no program path: FALSE without a message, and the next call tries again")
{
    // The probe now returns 0. The launcher stops before the help call, and the path stays empty,
    // which makes the next call ask again: two path calls, one help call.
    g_fakePath = NULL;
    CHECK_FALSE(ShowHelpTopic("index.htm"));
    CHECK(g_helpCalls.empty());
    CHECK(boxes.GetCount() == 0);
    CHECK(std::string(GetHelpPath()).empty());

    g_fakePath = "C:\\Hosts\\Editor\\VerdaleKestrova.exe";
    CHECK(ShowHelpTopic("index.htm"));
    CHECK(g_pathCalls == 2);
    REQUIRE(g_helpCalls.size() == 1);
}

TEST_CASE_FIXTURE(LauncherFixture, "a null page gives FALSE but the help path is made")
{
    // The path is built before the page is looked at, so it is complete although nothing is
    // launched.
    CHECK_FALSE(ShowHelpTopic(NULL));
    CHECK(g_helpCalls.empty());
    CHECK(boxes.GetCount() == 0);
    CHECK(std::string(GetHelpPath()) == "C:\\Hosts\\Editor\\PlinketKestrova.chm::/");
}

TEST_CASE_FIXTURE(LauncherFixture, "no help window: the information message and FALSE")
{
    g_helpResult = NULL;
    CHECK_FALSE(ShowHelpTopic("daudio.htm"));
    REQUIRE(boxes.GetCount() == 1);
    CHECK(boxes.GetBoxes()[0].text == kFailed);
    CHECK(boxes.GetBoxes()[0].type == (UINT)(MB_ICONINFORMATION | MB_OK));
}

TEST_CASE_FIXTURE(LauncherFixture, "the real program path: the test program's own folder")
{
    // The help call stays with the probe, so no window opens and the help file need not exist.
    SetHelpModulePathFunction(NULL);
    CHECK(ShowHelpTopic("index.htm"));
    char exe[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(NULL, exe, MAX_PATH);
    // With 0 the string would be empty, rfind would find nothing and erase would throw.
    REQUIRE(n > 0);
    std::string folder(exe, n);
    folder.erase(folder.rfind('\\'));
    REQUIRE(g_helpCalls.size() == 1);
    CHECK(g_helpCalls[0].file == folder + "\\PlinketKestrova.chm::/index.htm");
}
