#include "CoreStringTable.h"
#include "CoreStrings.h"
#include <map>

static const StringTableEntry kCoreStrings[] = {
    {IDS_APPLET_CLASS, STR_APPLET_CLASS},
    {IDS_KEY_APSTYLE, STR_KEY_APSTYLE},
    {IDS_KEY_MSTYLE, STR_KEY_MSTYLE},
    {IDS_KEY_ISTYLE, STR_KEY_ISTYLE},
    {IDS_KEY_ITEM, STR_KEY_ITEM},
    {IDS_KEY_MISC, STR_KEY_MISC},
    {IDS_MENU_BACKSTYLE_0, STR_MENU_BACKSTYLE_0},
    {IDS_MENU_BACKSTYLE_1, STR_MENU_BACKSTYLE_1},
    {IDS_MENU_BACKSTYLE_2, STR_MENU_BACKSTYLE_2},
    {IDS_MENU_BACKSTYLE_3, STR_MENU_BACKSTYLE_3},
};

CString LoadCoreString(UINT id) {
    // Registration waits for the first call and comes before any LoadString, so callers need no
    // setup step.
    static bool registered = false;
    if (!registered) {
        AfxRegisterStringTable(kCoreStrings, (int)(sizeof kCoreStrings / sizeof kCoreStrings[0]));
        registered = true;
    }
    // The writers ask for the same keys once per menu and item; a resource
    // lookup each time would dominate large documents.
    static std::map<UINT, CString> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    CString text;
    // Only a successful load is cached; an id that fails is looked up afresh on each call.
    if (text.LoadString(id)) cache[id] = text;
    return text;
}
