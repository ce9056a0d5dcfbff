/*
 * Finds the help page for a window id and opens it with HTML Help. Lookups search the table
 * g_table points to; ShowHelpTopic adds the page to a path prefix that is made on first use and
 * kept in g_helpPath. The help call and the program path go through replaceable function pointers,
 * and a new path function has no effect on a path already made until ResetHelpPath is called.
 */
#include "HelpTopics.h"

#include "CString.h"
#include "MessageBox.h"

#include <htmlhelp.h>

namespace {

// The search runs from the top, so row 0 must stay first as the fallback: id 999 gives
// "index.htm".
const HelpTopic kComponentRows[] = {
    {0, "index.htm"},
    {5001, "dconfigureface.htm"},
    {4011, "dpreview.htm"},
    {103, "dapplet.htm"},
    {146, "ditem.htm"},
    {141, "dmenu.htm"},
    {144, "dnormal.htm"},
    {147, "dmouseover.htm"},
    {148, "dclick.htm"},
    {139, "dfont.htm"},
    {150, "dimage.htm"},
    {151, "daudio.htm"},
};

const HelpTopicTable kComponentTable = MakeHelpTopicTable(kComponentRows);
const HelpTopicTable* g_table = &kComponentTable;

const char kHelpFileSuffix[] = "\\PlinketKestrova.chm::/";
const char kLaunchFailed[] = "Failed to launch help file. Please check if it is installed correctly.";

CString g_helpPath;

DWORD RunningProgramPath(char* buf, DWORD size)
{
    DWORD n = GetModuleFileNameA(NULL, buf, size);
    // A path cut short by the buffer is no path at all.
    if (n == 0 || n >= size)
        return 0;
    return n;
}

ModulePathFunction g_modulePath = RunningProgramPath;

HWND WINAPI HtmlHelpFromLibrary(HWND owner, LPCSTR file, UINT command, DWORD_PTR data)
{
    // Loaded on first use and kept: the help window lives in this library.
    static HMODULE lib = NULL;
    // A failed lookup is not remembered: the next call tries again, without reloading a library
    // that is already there.
    static HtmlHelpFunction fn = NULL;
    if (!fn) {
        if (!lib)
            lib = LoadLibraryA("hhctrl.ocx");
        if (lib)
            fn = (HtmlHelpFunction)(void*)GetProcAddress(lib, "HtmlHelpA");
        if (!fn)
            return NULL;
    }
    return fn(owner, file, command, data);
}

HtmlHelpFunction g_htmlHelp = HtmlHelpFromLibrary;

BOOL MakeHelpPath()
{
    char path[MAX_PATH + 1] = {};
    DWORD n = g_modulePath(path, MAX_PATH);
    // Checked here too, since a replacement function need not keep to the limit it was given.
    if (n == 0 || n > MAX_PATH)
        return FALSE;
    CString exe(path, (int)n);
    int slash = exe.ReverseFind('\\');
    // "C:\Apps\Edit.exe" becomes "C:\Apps\PlinketKestrova.chm::/", ready for a page name to
    // follow.
    g_helpPath = (slash >= 0 ? exe.Left(slash) : CString()) + kHelpFileSuffix;
    return TRUE;
}

} // namespace

const HelpTopicTable& ComponentHelpTopics()
{
    return kComponentTable;
}

void SetHelpTopicTable(const HelpTopicTable* table)
{
    // Only the pointer is kept, so an installed table must live as long as it is in use.
    g_table = table ? table : &kComponentTable;
}

const HelpTopicTable& GetHelpTopicTable()
{
    return *g_table;
}

const char* LookupHelpTopic(const HelpTopicTable& table, UINT id)
{
    // An empty table has no row 0 to fall back on.
    if (!table.rows || table.count <= 0)
        return "index.htm";
    for (int i = 0; i < table.count; ++i) {
        if (table.rows[i].id == id)
            return table.rows[i].page;
    }
    return table.rows[0].page;
}

const char* LookupHelpTopic(UINT id)
{
    return LookupHelpTopic(*g_table, id);
}

BOOL ShowHelpTopic(const char* page)
{
    if (g_helpPath.IsEmpty() && !MakeHelpPath())
        return FALSE;
    if (!page)
        return FALSE;
    CString topic = g_helpPath + page;
    if (!g_htmlHelp(NULL, topic, HH_DISPLAY_TOPIC, 0)) {
        AfxMessageBox(kLaunchFailed, MB_ICONINFORMATION | MB_OK);
        return FALSE;
    }
    return TRUE;
}

void SetHtmlHelpFunction(HtmlHelpFunction fn)
{
    g_htmlHelp = fn ? fn : HtmlHelpFromLibrary;
}

void SetHelpModulePathFunction(ModulePathFunction fn)
{
    g_modulePath = fn ? fn : RunningProgramPath;
}

void ResetHelpPath()
{
    g_helpPath.Empty();
}

const char* GetHelpPath()
{
    // Points into g_helpPath, so it holds only until the path is reset or made again.
    return g_helpPath;
}
