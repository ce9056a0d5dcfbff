// Ids of the standalone editor's main window, menus, code, support-file and
// template dialogs. Plain macros only: the resource scripts include this
// file as well.
#ifndef KES_EDITORIDS_H
#define KES_EDITORIDS_H

// Dialogs
#define IDD_WIDGETUI_DIALOG         102
#define IDD_NEW_WIDGET              130
#define IDD_RENAME                  131
#define IDD_INSERT_CODE             132
#define IDD_SUPPORT_FILES           141
#define IDD_SAVEAS_TEMPLATE         143
#define IDD_TEMPLATES               144
#define IDD_VIEW_CODE               148

// Icons, menus, accelerators, bitmaps, cursor
#define IDR_MAINFRAME               128
#define IDR_MAINMENU                129
#define IDR_NEWBUTTON_MENU          154
#define IDB_NEW_WIDGET              130
#define IDB_SAVE_WIDGET             134
#define IDB_OPEN_WIDGET             137
#define IDB_LIST                    140
#define IDB_REPORT                  141
#define IDB_TEMPLATE_ROW            142
#define IDB_PREVIEW                 145
#define IDB_GENERATE_CODE           147
#define IDB_SUPPORT_FILES           152
#define IDC_HAND_CURSOR             155

// Main window controls
#define IDC_NEW_WIDGET              1000
#define IDC_OPEN_WIDGET             1001
#define IDC_SAVE_WIDGET             1002
#define IDC_GENERATE_CODE           1004
#define IDC_PANEL                   1006
#define IDC_SUPPORT_FILES           1028

// View Code, Insert Code to File, Support Files
#define IDC_CODE                    1025
#define IDC_COPY_CLIPBOARD          1026
#define IDC_INSERT_TO_FILE          1023
#define IDC_SUPPORT_LINK            1035
#define IDC_FILE_TEXT               1030
#define IDC_COPY_SUPPORT            1034
#define IDC_INSERT                  1023
#define IDC_SAVE                    1002
#define IDC_SAVE_CLOSE              1032
#define IDC_FILE_LIST               1011
#define IDC_COPY_TO                 1037

// Template dialogs
#define IDC_TEMPLATE_LIST           1011
#define IDC_TOGGLE_PREVIEW          1003
#define IDC_TOGGLE_REPORT           1015
#define IDC_TOGGLE_LIST             1014
#define IDC_NEW_NAME                1012
#define IDC_NEW_DESCRIPTION         1013
#define IDC_PREVIEW_PANE            1020
#define IDC_CREATE_BLANK            1030
#define IDC_CREATE                  1000
#define IDC_NAME                    1016
#define IDC_DESCRIPTION             1017
#define IDC_RENAME_TEMPLATE         1018
#define IDC_DELETE_TEMPLATE         1019

// Commands
#define ID_SAVE_AS_TEMPLATE         32779
#define ID_SUPPORT_FILES            32780
#define ID_EDIT_BROWSER_LIST        32782
#define ID_MANAGE_TEMPLATES         32784
#define ID_RENAME                   32785
#define ID_SHOW_PREVIEW             32789
#define ID_FAQ                      32790
#define ID_DEFAULT_BROWSER          32797
#define ID_NEW_BLANK                32799
#define ID_NEW_FROM_TEMPLATE        32800
#define ID_HELP_TOPICS              32801
#define ID_TUTORIAL                 32802
#define ID_HELP_HTML_EDITOR         32803
#define ID_VIEW_SAMPLE              32805
#define ID_ORDER_INFO               32806
#define ID_BROWSER_FIRST            33001
#define ID_BROWSER_LAST             33099

// Strings
#define IDS_OLE_INIT_FAILED         129
#define IDS_CREATE_FAILED           62000
#define IDS_AUTOMATION_ERROR        62001
#define IDS_BAD_NAME                62002
#define IDS_SAVE_CHANGES            62003
#define IDS_NOT_CONFIG_FILE         62006
#define IDS_SAVE_ERROR              62007
#define IDS_TEMPLATE_EXISTS         62009
#define IDS_TEMPLATE_SAVED          62010
#define IDS_TEMPLATE_SAVE_FAILED    62011
#define IDS_COPY_ERROR              62012
#define IDS_COPY_DONE               62013
#define IDS_RENAME_TEMPLATE_FAILED  62014
#define IDS_DELETE_TEMPLATE_ASK     62015
#define IDS_DELETE_TEMPLATE_FAILED  62016
#define IDS_SELECT_TEMPLATE         62018
#define IDS_PAGE_NOT_EDITABLE       62019
#define IDS_TEMPLATE_COLUMNS        63000
#define IDS_SUPPORT_COLUMNS         63001
// The next two numbers, 63003 and 63004, are the About box's URL strings in AboutBoxIds.h, so a
// new string here should start at 63005 or later.
#define IDS_ORDER_URL               63002

#endif
