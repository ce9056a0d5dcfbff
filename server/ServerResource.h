// Resource ids of the component library. Plain macros only: the resource
// script includes this file as well.
#ifndef KES_SERVERRESOURCE_H
#define KES_SERVERRESOURCE_H

// Texts a host loads through the ids the automation object hands out.
#define IDS_PLINKET_TYPE        1
#define IDS_PLINKET_NAME        2
#define IDS_MENU_TEXT           3
#define IDS_MESSAGE_TEXT        4
#define IDS_TIPS_TEXT           5
// The application title: caption of the library's message boxes.
#define IDS_APP_TITLE           57344

// "Failed to access directory "%s"": the tmp folder cannot be made.
#define IDS_ACCESS_DIR_FAILED   208

#define IDI_PLINKET             128

#define STR_PLINKET_TYPE        "Java Applet"
#define STR_PLINKET_NAME        "Verdale Kestrova 3.0"
#define STR_MENU_TEXT           "Verdale Kestrova 3.0"
#define STR_MESSAGE_TEXT        "Build a perfect navigation popup menu"
#define STR_TIPS_TEXT           "Verdale Kestrova 3.0"
#define STR_APP_TITLE           "Verdale Kestrova"

#endif
