// The standard message box through its test hook: caption, icon, owner-free
// text and the button handed back. (The platform box itself is driven in
// dialog_uitest.)
#include <doctest/doctest.h>

#include "MessageBox.h"
#include "TestHooks.h"
#include "WinApp.h"

#include <string>
#include <vector>

namespace {

// Owns copies of the texts, since the hook's pointers need not stay valid after it returns.
struct Call {
    std::string text, caption;
    UINT type;
};
// The hook is a plain function without a context argument, so its record and its reply have to be
// globals. A test sets both before use.
std::vector<Call> g_calls;
int g_reply = IDOK;

int RecordingHook(LPCTSTR text, LPCTSTR caption, UINT type)
{
    g_calls.push_back({text, caption, type});
    return g_reply;
}

} // namespace

TEST_CASE("every box gets the application title as caption and an icon when it asks for none")
{
    CWinApp app("Verdale Kestrova");
    struct Case {
        UINT asked, shown;
    };
    // An icon is added only when the flags contain none. MB_DEFBUTTON2 is not an icon, so that box
    // still gets the exclamation mark, while the last three keep their own.
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONEXCLAMATION},
        {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},
        {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
        {MB_YESNOCANCEL | MB_ICONQUESTION, MB_YESNOCANCEL | MB_ICONQUESTION},
    };
    CMessageBoxRecorder boxes;
    for (const Case& c : cases) {
        CAPTURE(c.asked);
        boxes.Clear();
        AfxMessageBox("Failed to launch help file. Please check if it is installed correctly.", c.asked);
        REQUIRE(boxes.GetCount() == 1);
        CHECK(boxes.GetBoxes()[0].type == c.shown);
        CHECK(boxes.GetBoxes()[0].caption == "Verdale Kestrova");
        CHECK(boxes.GetBoxes()[0].text == "Failed to launch help file. Please check if it is installed correctly.");
    }
}

TEST_CASE("the hook's answer is the box's result, replies come in order")
{
    CWinApp app("Answers");
    CMessageBoxRecorder boxes;
    // Replies are used up first in, first out. Once the queue is empty a box is answered with
    // IDOK, as the third call shows.
    boxes.QueueReply(IDNO);
    boxes.QueueReply(IDCANCEL);
    CHECK(AfxMessageBox("first", MB_YESNOCANCEL) == IDNO);
    CHECK(AfxMessageBox("second", MB_YESNOCANCEL) == IDCANCEL);
    CHECK(AfxMessageBox("third") == IDOK); // queue empty
    CHECK(boxes.GetCount() == 3);
}

TEST_CASE("a box from a string id shows the string; other funnels use the same hook")
{
    CWinApp app("Strings");
    // Static, so the table stays in memory after it has been registered.
    static const StringTableEntry strings[] = {{62003, "Save changes to current Widget?"}};
    AfxRegisterStringTable(strings, 1);
    g_calls.clear();
    g_reply = IDYES;
    AFX_MSGBOX_HOOK previous = AfxSetMessageBoxHook(RecordingHook);
    // Fails if an earlier test left a hook installed.
    CHECK((void*)previous == nullptr);
    CHECK(AfxMessageBox(62003, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES);
    // A window's own MessageBox: caption defaults to the title, type as given.
    CWnd none;
    // Works on a CWnd without a window. The type arrives as plain MB_OK: no icon is added here,
    // unlike with AfxMessageBox.
    CHECK(none.MessageBox("plain") == IDYES);
    CHECK(none.MessageBox("captioned", "Own Caption", MB_OKCANCEL) == IDYES);
    // Removes the hook again, so later tests do not run into it, and shows that it was still the
    // installed one.
    CHECK((void*)AfxSetMessageBoxHook(nullptr) == (void*)RecordingHook);
    REQUIRE(g_calls.size() == 3);
    CHECK(g_calls[0].text == "Save changes to current Widget?");
    CHECK(g_calls[0].type == (UINT)(MB_YESNOCANCEL | MB_ICONQUESTION));
    CHECK(g_calls[1].caption == "Strings");
    CHECK(g_calls[1].type == (UINT)MB_OK);
    CHECK(g_calls[2].caption == "Own Caption");
}

TEST_CASE("recorders nest and put the previous hook back")
{
    CWinApp app("Nesting");
    CMessageBoxRecorder outer;
    {
        // While it lives it takes the boxes instead of the outer one. Its destructor hands them
        // back, so the outer one counts 1 and not 2.
        CMessageBoxRecorder inner;
        AfxMessageBox("to the inner one");
        CHECK(inner.GetCount() == 1);
    }
    AfxMessageBox("to the outer one");
    CHECK(outer.GetCount() == 1);
    CHECK(outer.GetLastText() == "to the outer one");
}

TEST_CASE("%1 and %2 in a message are replaced by the arguments")
{
    // %1 takes the first element and %2 the second, in whatever order the text names them.
    const char* args[] = {"0", "5000"};
    CHECK(AfxFormatStrings("Please enter an integer between %1 and %2.", args, 2) ==
          "Please enter an integer between 0 and 5000.");
    CHECK(AfxFormatStrings("%2 before %1", args, 2) == "5000 before 0");
    // With two arguments %3 has no replacement and stays, and so does a percent sign without a
    // digit after it.
    CHECK(AfxFormatStrings("%3 stays, 100% too", args, 2) == "%3 stays, 100% too");
    CHECK(AfxFormatStrings("", args, 2) == "");
    static const StringTableEntry strings[] = {{61000, "Failed to access directory \"%1\""}};
    AfxRegisterStringTable(strings, 1);
    CString text;
    // The variant for a string id and one argument; the quotes in the stored text are kept.
    AfxFormatString1(text, 61000, "C:\\tmp");
    CHECK(text == "Failed to access directory \"C:\\tmp\"");
}
