// String ids and texts of the menu document core. Plain macros only, so the
// component's resource script can build its STRINGTABLE from the same texts.
#ifndef KES_CORESTRINGS_H
#define KES_CORESTRINGS_H

#define IDS_APPLET_CLASS        102
#define IDS_KEY_APSTYLE         200
#define IDS_KEY_MSTYLE          202
#define IDS_KEY_ISTYLE          203
#define IDS_KEY_ITEM            204
#define IDS_KEY_MISC            205
#define IDS_MENU_BACKSTYLE_0    356
#define IDS_MENU_BACKSTYLE_1    357
#define IDS_MENU_BACKSTYLE_2    358
#define IDS_MENU_BACKSTYLE_3    359

#define STR_APPLET_CLASS        "tavlink.class"
#define STR_KEY_APSTYLE         "ApStyle"
#define STR_KEY_MSTYLE          "MStyle-%d"
#define STR_KEY_ISTYLE          "IStyle-%d"
#define STR_KEY_ITEM            "I%d-%d"
#define STR_KEY_MISC            "Misc"
#define STR_MENU_BACKSTYLE_0    "01"
#define STR_MENU_BACKSTYLE_1    "02"
#define STR_MENU_BACKSTYLE_2    "11"
#define STR_MENU_BACKSTYLE_3    "12"

// Value of the applet block's "Notice" line; no string id, the same in
// every block.
#define STR_APPLET_NOTICE       "Verdale Kestrova 3.0 pop-up menu"

#endif
