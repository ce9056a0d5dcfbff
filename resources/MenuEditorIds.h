/* Resource and command ids of the menu editor (the tree editor, its
   popup menus and the Preview window). Plain defines: the resource script
   includes this file too. */
#ifndef KES_MENUEDITORIDS_H
#define KES_MENUEDITORIDS_H

/* Dialog templates */
#define IDD_CONFIG                 5001 /* the modal editor */
#define IDD_CONFIG_CHILD           4010 /* the editor as a child of a host window */
#define IDD_PREVIEW                4011

/* Controls of the editor */
#define IDC_CONFIG_TREE            5004
#define IDC_SHEET_PLACEHOLDER      4020
#define IDC_PREVIEW_IN_BROWSER     4015

/* Commands of the editor */
#define ID_CONFIG_CUT              57635
#define ID_CONFIG_COPY             57634
#define ID_CONFIG_PASTE            57637
#define ID_CONFIG_INSERT           4016
#define ID_CONFIG_INSERT_MENU      32771
#define ID_CONFIG_DELETE           32772
#define ID_CONFIG_MOVE_UP          4007
#define ID_CONFIG_MOVE_DOWN        4006
#define ID_CONFIG_VISIBLE          4008
#define ID_USE_DEFAULT_BROWSER     32781
#define ID_BROWSER_FIRST           32001
#define ID_BROWSER_LAST            33099

/* Menus */
#define IDR_CONFIG_POPUP           4009
#define IDR_BROWSER_POPUP          143

/* Node icons, in image-list order */
#define IDI_NODE_ROOT              4000
#define IDI_NODE_MENU              5008
#define IDI_NODE_MENU_DISABLED     5005
#define IDI_NODE_BRANCH            5009
#define IDI_NODE_BRANCH_HIDDEN     5006
#define IDI_NODE_LEAF              5007
#define IDI_NODE_LEAF_HIDDEN       5004

/* Button icons */
#define IDI_CONFIG_OK              134
#define IDI_CONFIG_CANCEL          133
#define IDI_PREVIEW_IN_BROWSER     4024
#define IDI_PREVIEW                4021

/* Toolbar bitmaps */
#define IDB_CONFIG_CUT             4024
#define IDB_CONFIG_COPY            4026
#define IDB_CONFIG_PASTE           4025
#define IDB_CONFIG_INSERT          4022
#define IDB_CONFIG_DELETE          4023
#define IDB_CONFIG_MOVE_UP         4027
#define IDB_CONFIG_MOVE_DOWN       4028
#define IDB_AUTO_REFRESH           4012
#define IDB_REFRESH                135
#define IDB_PREVIEW_HELP           4029

/* Controls of the Preview window */
#define IDC_PREVIEW_AUTO_REFRESH   1010
#define IDC_PREVIEW_REFRESH        1008
#define IDC_PREVIEW_HELP           57670
#define IDC_PREVIEW_BROWSER        1005

/* Strings */
#define IDS_PROPERTY_SHEET         101

#endif
