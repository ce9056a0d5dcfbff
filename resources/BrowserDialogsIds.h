// Ids of the External Browsers and Add Browser dialogs. Plain macros only:
// the resource script includes this file as well.
#ifndef KES_BROWSERDIALOGSIDS_H
#define KES_BROWSERDIALOGSIDS_H

#define IDD_EXTERNAL_BROWSERS       134
#define IDD_ADD_BROWSER             146
#define IDI_WELLKNOWN_BROWSERS      149
#define IDI_CUSTOMIZED_BROWSERS     150

// External Browsers
#define IDC_BROWSERS_CUSTOMIZED     1026
#define IDC_BROWSERS_ADD            1027
#define IDC_BROWSERS_DELETE         1019
#define IDC_BROWSERS_WELLKNOWN      1053

// Add Browser
#define IDC_ADDBROWSER_BROWSE       1010
#define IDC_ADDBROWSER_NAME         1016
#define IDC_ADDBROWSER_PATH         1039

#endif
