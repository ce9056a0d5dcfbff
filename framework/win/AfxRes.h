/* Standard command and string ids of the class library. Plain defines, so
   that resource scripts can include this file too. */
#ifndef KES_AFXRES_H
#define KES_AFXRES_H

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

/* The application title string. */
#define AFX_IDS_APP_TITLE 0xE000

#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104

#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142
#define ID_HELP_FINDER 0xE143
#define ID_HELP_USING 0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP 0xE146
#define ID_DEFAULT_HELP 0xE147

/* Help contexts handed to WinHelp: a window's help id plus this base. */
#define HID_BASE_COMMAND 0x00010000UL
#define HID_BASE_RESOURCE 0x00020000UL

#endif
