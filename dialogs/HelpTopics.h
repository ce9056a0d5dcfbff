// Help pages by window id, and the launcher that opens a page of the help
// file beside the running program.
#pragma once
#include "Types.h"

struct HelpTopic {
    UINT id;
    const char* page;
};

// An ordered table; row 0 holds the default page.
struct HelpTopicTable {
    const HelpTopic* rows;
    int count;
};

template <int N>
constexpr HelpTopicTable MakeHelpTopicTable(const HelpTopic (&rows)[N])
{
    return HelpTopicTable{rows, N};
}

// The component library's table.
const HelpTopicTable& ComponentHelpTopics();

// The table that LookupHelpTopic(id) and the help-enabled windows use: the
// component's unless a program installs its own at start-up (NULL restores
// the component's).
void SetHelpTopicTable(const HelpTopicTable* table);
const HelpTopicTable& GetHelpTopicTable();

// Page of the first row with that id, row 0's page when none matches.
const char* LookupHelpTopic(const HelpTopicTable& table, UINT id);
const char* LookupHelpTopic(UINT id);

// Opens the page (NULL gives FALSE) in PlinketKestrova.chm beside the
// running program; a help file that cannot be opened is reported in a
// message box.
BOOL ShowHelpTopic(const char* page);

#ifdef _WIN32
// Seams for tests. NULL restores the real source.
typedef HWND(WINAPI* HtmlHelpFunction)(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);
void SetHtmlHelpFunction(HtmlHelpFunction fn);
// Fills buf with the running program's path; returns its length, 0 on failure.
typedef DWORD (*ModulePathFunction)(char* buf, DWORD size);
void SetHelpModulePathFunction(ModulePathFunction fn);
// Forgets the help path so that the next call makes it again.
void ResetHelpPath();
// The help path as made so far (empty before the first successful call).
const char* GetHelpPath();
#endif
