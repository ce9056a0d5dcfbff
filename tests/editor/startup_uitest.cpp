// The real program VerdaleKestrova.exe started as a user starts it: with
// the component registered (main window, embedded editor, Preview window,
// the "My Widget" folder), with "My Widget" taken by a file, and with the
// component not registered (message 62000, then the program ends).
#include <doctest/doctest.h>
#include "ProgramTestSupport.h"
#include "ServerTestSupport.h"
#include <windows.h>
#include <string>
#include <vector>

using namespace editortest;
using namespace servertest;

namespace {

// These cases drive the program from outside, as a process of its own: Program copies the
// executable into a fresh folder and starts it there, and the tests then look for its top-level
// windows, post messages to them and read the exit code. The component's registration and the
// profile values under HKEY_CURRENT_USER are what the two processes share, so both must be in
// place before Start. The library object is declared ahead of Program and therefore destroyed
// after it, once the process has been dealt with.
const char kProfileKey[] = "Software\\Marlowick\\Verdale Kestrova";

// The built program copied into a folder of its own.
struct Program {
    std::string folder, exe;
    // Zeroed so that the destructor can tell from a null hProcess that no process was started.
    PROCESS_INFORMATION pi = {};
    explicit Program(const char* name)
    {
        folder = std::string(CurrentFolder()) + "\\" + name;
        // Clears what an earlier run left, so a "My Widget" found later was made by this run.
        RemoveTree(folder.c_str());
        CreateDirectoryA(folder.c_str(), nullptr);
        exe = folder + "\\VerdaleKestrova.exe";
        REQUIRE(CopyFileA((std::string(ExeFolder()) + "\\VerdaleKestrova.exe").c_str(), exe.c_str(), FALSE));
    }
    ~Program()
    {
        if (pi.hProcess) {
            // A zero timeout only asks whether the process still runs, which is so when a failed
            // REQUIRE left the test early.
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(pi.hProcess, 99);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        RemoveTree(folder.c_str());
    }
    void Start()
    {
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        // Quoted because the test folders have spaces in their names; the buffer below is a vector
        // because CreateProcessA takes a writable command line.
        std::string cmd = "\"" + exe + "\"";
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back(0);
        REQUIRE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi));
    }
    // Exit code, or -1 when it has not ended in time.
    int Wait(DWORD ms = 15000)
    {
        if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        return (int)code;
    }
    // A visible top-level window of the program with this caption.
    HWND Find(const std::string& caption, bool messageBox = false) const
    {
        struct Q {
            DWORD pid;
            std::string caption;
            HWND found;
        } q = {pi.dwProcessId, caption, nullptr};
        // Walks the top-level windows from the top of the Z order. The message box has the same
        // caption as the main window, so messageBox also asks for a control with id 0xFFFF, the
        // one the message text is read from.
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == q.pid && IsWindowVisible(h) && WindowText(h) == q.caption &&
                (!messageBox || GetDlgItem(h, 0xFFFF)))
                return h;
        }
        return q.found;
    }
    HWND WaitFor(const std::string& caption, DWORD ms = 15000, bool messageBox = false) const
    {
        HWND h = nullptr;
        // Each try overwrites h, so after a timeout it holds the null of the last failed Find.
        PumpUntil([&] { return (h = Find(caption, messageBox)) != nullptr; }, ms);
        return h;
    }
};

int CountChildren(HWND h)
{
    int n = 0;
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        ++n;
    return n;
}

void SetShowPreview(DWORD value)
{
    HKEY h;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\Preview").c_str(), 0, nullptr, 0,
                            KEY_WRITE, nullptr, &h, nullptr) == ERROR_SUCCESS);
    RegSetValueExA(h, "Show Preview", 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    RegCloseKey(h);
    // Drops what an earlier run stored for the main window; a missing key does no harm, as the
    // result is ignored.
    RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\Windows\\Main").c_str());
}

} // namespace

TEST_CASE("Registered: the main window with the embedded editor and the Preview window; My Widget made")
{
    servertest::CRegisteredLibrary lib("Startup Component");
    SetShowPreview(1);
    Program program("Startup Program");
    program.Start();
    HWND main = program.WaitFor("Verdale Kestrova");
    REQUIRE(main);
    // The panel, five buttons and the editor.
    PumpUntil([&] { return CountChildren(main) >= 7; }, 10000);
    CHECK(CountChildren(main) >= 7);
    HWND preview = program.WaitFor("Preview", 10000);
    CHECK(preview);
    CHECK(GetWindow(preview, GW_OWNER) == main);
    DWORD attributes = GetFileAttributesA((program.folder + "\\My Widget").c_str());
    CHECK(attributes != INVALID_FILE_ATTRIBUTES);
    CHECK((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    // The condition is never true, so this simply pumps messages for half a second before the
    // picture is taken.
    PumpUntil([] { return false; }, 500);
    SaveWindowShot(GetDesktopWindow(), "startup.bmp");
    PostMessageA(main, WM_CLOSE, 0, 0);
    CHECK(program.Wait() == 0);
}

TEST_CASE("My Widget taken by a file: the program starts all the same and leaves the file alone")
{
    servertest::CRegisteredLibrary lib("Startup Component");
    Program program("Startup File Program");
    REQUIRE(WriteFileText(program.folder + "\\My Widget", "a file"));
    program.Start();
    HWND main = program.WaitFor("Verdale Kestrova");
    REQUIRE(main);
    CHECK(ReadFileText(program.folder + "\\My Widget") == "a file");
    PostMessageA(main, WM_CLOSE, 0, 0);
    CHECK(program.Wait() == 0);
}

TEST_CASE("Not registered: message 62000 naming the ProgID, then the program ends")
{
    servertest::CLibraryCopy copy("Startup Unregistered Component");
    REQUIRE(copy.IsCopied());
    REQUIRE(copy.RegisterIt() == 0);
    REQUIRE(copy.UnregisterIt() == 0);
    Program program("Startup Unregistered Program");
    program.Start();
    // The last argument is needed here: the caption alone would also match a main window.
    HWND box = program.WaitFor("Verdale Kestrova", 15000, true);
    REQUIRE(box);
    char text[512] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
    CHECK(std::string(text) == "Failed to create object PlinketServer.Kestrova. Please reinstall the program.");
    CHECK(GetDlgItem(box, IDOK) != nullptr);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
    // Exit code 1 tells this ending from the 0 of a normal close.
    CHECK(program.Wait() == 1);
}
