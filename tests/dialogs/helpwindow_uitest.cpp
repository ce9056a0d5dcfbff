// The launcher with the real HTML Help: the help file built beside the test
// program opens in a help window; a folder without it gives the message.
#include <doctest/doctest.h>

#include "HelpTopics.h"
#include "TestHooks.h"

#include <htmlhelp.h>

#include <string>
#include <vector>

namespace {

// Loads the library at the first call and keeps the pointer. The library is never freed, so the
// pointer stays valid. After a failure it is still NULL and the next call tries again.
HtmlHelpFunction RealHtmlHelp()
{
    static HtmlHelpFunction fn = NULL;
    if (!fn) {
        HMODULE lib = LoadLibraryA("hhctrl.ocx");
        if (lib)
            fn = (HtmlHelpFunction)(void*)GetProcAddress(lib, "HtmlHelpA");
    }
    return fn;
}

// Entries with the same index in g_windows and g_topics come from the same call.
std::vector<HWND> g_windows;
std::vector<std::string> g_topics;

// Passes the call on and keeps what it gave.
HWND WINAPI WatchHtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data)
{
    HWND w = RealHtmlHelp()(owner, file, command, data);
    g_windows.push_back(w);
    g_topics.push_back(file ? file : "");
    return w;
}

void Pump(DWORD ms)
{
    // The signed difference survives the tick counter's wrap: from 0xFFFFFFF0, 200 ms ends at
    // 0xB8, and the difference still starts at 200. The loop body runs at least once, even for 0
    // ms.
    DWORD end = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while ((LONG)(end - GetTickCount()) > 0);
}

std::string ProgramFolder()
{
    char exe[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string s(exe, n);
    return s.substr(0, s.rfind('\\'));
}

// The launcher uses just the folder of this path, so host.exe need not exist.
DWORD FolderWithoutHelp(char* buf, DWORD size)
{
    lstrcpynA(buf, "C:\\windows\\nohelp\\host.exe", (int)size);
    return (DWORD)lstrlenA(buf);
}

const char kFailed[] = "Failed to launch help file. Please check if it is installed correctly.";

// The launcher runs with the real HTML Help behind the watcher and, unless a test sets another
// path function, with the program's real folder.
struct RealHelp {
    CMessageBoxRecorder boxes;

    RealHelp()
    {
        g_windows.clear();
        g_topics.clear();
        ResetHelpPath();
        SetHtmlHelpFunction(WatchHtmlHelp);
    }
    ~RealHelp()
    {
        // Goes straight to the real function, so the closing isn't recorded. Closing needs
        // messages, hence the pumping before the launcher's state is reset.
        if (RealHtmlHelp())
            RealHtmlHelp()(NULL, NULL, HH_CLOSE_ALL, 0);
        Pump(200);
        SetHtmlHelpFunction(NULL);
        SetHelpModulePathFunction(NULL);
        ResetHelpPath();
    }
};

} // namespace

TEST_CASE_FIXTURE(RealHelp, "the built help file opens in a help window beside the program")
{
    REQUIRE(RealHtmlHelp() != NULL);
    std::string chm = ProgramFolder() + "\\PlinketKestrova.chm";
    INFO("help file ", chm);
    // Stops here if the help file wasn't built, so that this isn't mistaken for a failure of the
    // launcher.
    REQUIRE(GetFileAttributesA(chm.c_str()) != INVALID_FILE_ATTRIBUTES);

    CHECK(ShowHelpTopic(LookupHelpTopic(139)));
    REQUIRE(g_windows.size() == 1);
    CHECK(g_topics[0] == chm + "::/dfont.htm");
    HWND help = g_windows[0];
    CHECK(IsWindow(help));
    CHECK(boxes.GetCount() == 0);
    Pump(100);

    // A second page reuses the window.
    CHECK(ShowHelpTopic(LookupHelpTopic(0)));
    REQUIRE(g_windows.size() == 2);
    CHECK(g_windows[1] == help);
    CHECK(g_topics[1] == chm + "::/index.htm");

    RealHtmlHelp()(NULL, NULL, HH_CLOSE_ALL, 0);
    Pump(300);
    CHECK_FALSE(IsWindow(help));
}

TEST_CASE_FIXTURE(RealHelp, "a folder without the help file: the message and FALSE")
{
    SetHelpModulePathFunction(FolderWithoutHelp);
    CHECK_FALSE(ShowHelpTopic("index.htm"));
    // One recorded call shows that the launcher doesn't look for the file itself: it asks HTML
    // Help and goes by the null result.
    REQUIRE(g_windows.size() == 1);
    CHECK(g_windows[0] == NULL);
    CHECK(g_topics[0] == "C:\\windows\\nohelp\\PlinketKestrova.chm::/index.htm");
    REQUIRE(boxes.GetCount() == 1);
    CHECK(boxes.GetLastText() == kFailed);
    CHECK(boxes.GetBoxes()[0].type == (UINT)(MB_ICONINFORMATION | MB_OK));
}

TEST_CASE("without a seam the launcher loads HTML Help itself")
{
    CMessageBoxRecorder boxes;
    ResetHelpPath();
    SetHelpModulePathFunction(FolderWithoutHelp);
    CHECK_FALSE(ShowHelpTopic("index.htm"));
    CHECK(boxes.GetCount() == 1);
    SetHelpModulePathFunction(NULL);
    // The path for the folder without help is still kept; without this reset the second call would
    // use it again. The box count staying at 1 shows that the second call gave no message.
    ResetHelpPath();
    CHECK(ShowHelpTopic("faq.htm"));
    CHECK(boxes.GetCount() == 1);
    if (RealHtmlHelp())
        RealHtmlHelp()(NULL, NULL, HH_CLOSE_ALL, 0);
    Pump(200);
    ResetHelpPath();
}
