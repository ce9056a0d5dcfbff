// Ids of the FrontPage add-in's forms.
#pragma once

#define IDD_ADDIN_FORM          2001
#define IDC_ADDIN_PICTURE1      2002

#define IDD_NEW_WIDGET          2100
#define IDC_NEWWIDGET_OPT_BLANK     2101
#define IDC_NEWWIDGET_OPT_TEMPLATE  2102
#define IDC_NEWWIDGET_OPT_FILE      2103
#define IDC_NEWWIDGET_PREVIEW       2104
#define IDC_NEWWIDGET_TEMPLATES     2105
#define IDC_NEWWIDGET_FILE          2106
#define IDC_NEWWIDGET_BROWSE        2107
#define IDC_NEWWIDGET_CHKPREVIEW    2108
