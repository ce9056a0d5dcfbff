// Ids of the standalone editor's About box. Plain macros only: the resource
// script includes this file as well.
#ifndef KES_ABOUTBOXIDS_H
#define KES_ABOUTBOXIDS_H

#define IDD_ABOUTBOX                100
#define IDC_ABOUT_CREDITS           1044
#define IDC_ABOUT_SUPPORT_LINK      1053
#define IDC_ABOUT_WEBSITE_LINK      1055
#define IDS_ABOUT_WEBSITE_URL       63003
#define IDS_ABOUT_SUPPORT_URL       63004

#endif
