// Ids of the editor's property pages and their sub-dialogs. Plain macros
// only: the resource script includes this file as well. Control ids are
// per dialog (the same number means different fields in different pages).
#ifndef KES_SERVERPAGESIDS_H
#define KES_SERVERPAGESIDS_H

// Dialog template numbers. A dialog class hands its number to its base class constructor, as
// CDlgAppletParam does with 103 and CDlgAudio with 151, so the number must match the template that
// the resource script compiles under it.
#define IDD_APPLET_PARAM            103
#define IDD_WEBPATH_FILE            130
#define IDD_FONT                    139
#define IDD_MENU_STYLE              141
#define IDD_ITEM_NORMAL             144
#define IDD_ITEM_GENERAL            146
#define IDD_ITEM_MOUSEOVER          147
#define IDD_ITEM_CLICK              148
#define IDD_IMAGE                   150
#define IDD_AUDIO                   151

// Pictures of the Style page: pop-up directions and the size sample.
#define IDB_POPUP_RIGHT_DOWN        155
#define IDB_POPUP_LEFT_DOWN         156
#define IDB_POPUP_RIGHT_UP          157
#define IDB_POPUP_LEFT_UP           158
#define IDB_STYLE_SAMPLE            4003

// Applet Parameters (103).
#define IDC_APPLET_COLOR            1002
#define IDC_APPLET_WIDTH            1003
#define IDC_APPLET_HEIGHT           1004
#define IDC_APPLET_IMAGE            1005
#define IDC_APPLET_TILED            1006
#define IDC_APPLET_SPECIFY_POS      1007
#define IDC_APPLET_X                1008
#define IDC_APPLET_Y                1009
#define IDC_APPLET_BROWSE_IMAGE     1010
#define IDC_APPLET_WIDTH_SPIN       1011
#define IDC_APPLET_HEIGHT_SPIN      1012
#define IDC_APPLET_AUDIO            1013
#define IDC_APPLET_BROWSE_AUDIO     1014
#define IDC_APPLET_AUTO_SIZE        4012
#define IDC_APPLET_MESSAGE          4013
#define IDC_APPLET_PROGRESS         4014
#define IDC_APPLET_WEBPATH          4024

// General (146).
#define IDC_ITEM_TARGET             1022
#define IDC_ITEM_DESCRIPTION        1024
#define IDC_ITEM_IMAGE              1028
#define IDC_ITEM_AUDIO              1029
#define IDC_ITEM_LABEL              1037
#define IDC_ITEM_LINK               1039

// Image (150) and Audio (151).
#define IDC_IMAGE_NORMAL            1029
// 1029 is also IDC_ITEM_AUDIO in template 146. Such a repeat does no harm while a control is
// looked up in its own dialog window; the same macro used on another dialog's window would
// silently reach a different control.
#define IDC_IMAGE_MOUSEOVER         1030
#define IDC_IMAGE_CLICK             1031
#define IDC_IMAGE_BROWSE_NORMAL     1033
#define IDC_IMAGE_BROWSE_MOUSEOVER  1034
#define IDC_IMAGE_BROWSE_CLICK      1035
#define IDC_AUDIO_MOUSEOVER         1037
#define IDC_AUDIO_CLICK             1038
// 1034 and 1035 repeat two browse buttons of the Image dialog, so a message map entry for them
// must sit in the class of the dialog it is meant for. A shared base class could not tell them
// apart by number.
#define IDC_AUDIO_BROWSE_MOUSEOVER  1034
#define IDC_AUDIO_BROWSE_CLICK      1035
// The three scope ids are not consecutive. A from-to range such as 1012 to 1036 would also take in
// the Image dialog's fields and browse buttons at 1029 to 1035, so name the ids one by one.
#define IDC_APPLY_ITEM              1036
#define IDC_APPLY_LEVEL             1012
#define IDC_APPLY_ALL               1013
// The class library's Help command (ID_HELP).
#define IDC_DIALOG_HELP             57670

// Child template of the web-path file dialog (130).
#define IDC_WEBPATH_STC32           1119
// 1119 is the system's own stc32 number: an Explorer-style file dialog arranges its standard
// controls by the static control that carries it, so it must not be renumbered. The edit field's
// number only has to differ from it.
#define IDC_WEBPATH_EDIT            1000

// Normal, Mouse Over and Clicked (144, 147, 148).
#define IDC_STATE_BGCOLOR           1002
#define IDC_STATE_BORDER_RAISED     1012
#define IDC_STATE_BORDER_SUNKEN     1013
#define IDC_STATE_GRADIENT_BI       1014
#define IDC_STATE_GRADIENT_SINGLE   1019
#define IDC_STATE_TEXT_OFFSET       1021
#define IDC_STATE_IMAGE_OFFSET      1022
#define IDC_STATE_TEXT_SPIN         1023
#define IDC_STATE_IMAGE_SPIN        1024
#define IDC_STATE_TEXT_ALIGN        1036
#define IDC_STATE_BGSTYLE           1045
#define IDC_STATE_BORDER_PLAIN      1048
#define IDC_STATE_FONT              1069
#define IDC_STATE_IMAGE_ALIGN       1072

// Font (139).
#define IDC_FONT_COLOR              1015
#define IDC_FONT_NAME               1033
#define IDC_FONT_EFFECTS            1043
#define IDC_FONT_PLAIN              1049
#define IDC_FONT_BOLD               1050
#define IDC_FONT_ITALIC             1051
#define IDC_FONT_SIZE               1072
#define IDC_FONT_SIZE_SPIN          1073

// Style (141).
#define IDC_STYLE_BGCOLOR           1002
#define IDC_STYLE_HORIZONTAL        1012
// The four corners lie at 1016, 1019, 1052 and 1054, with the size fields and IDC_STYLE_VERTICAL
// (1053) in between, so they cannot be handled as a range either.
#define IDC_STYLE_CORNER_TOP_RIGHT  1016
#define IDC_STYLE_CORNER_BOTTOM_RIGHT 1019
#define IDC_STYLE_X                 1008
#define IDC_STYLE_Y                 1009
#define IDC_STYLE_ITEM_WIDTH        1027
#define IDC_STYLE_ITEM_HEIGHT       1028
#define IDC_STYLE_ITEM_GAPS         1029
#define IDC_STYLE_BORDER            1030
#define IDC_STYLE_CORNER_BOTTOM_LEFT 1052
#define IDC_STYLE_VERTICAL          1053
#define IDC_STYLE_CORNER_TOP_LEFT   1054
#define IDC_STYLE_BGSTYLE           1064

#endif
