// Ids of the Copy Support Files dialog. Plain macros only: the resource
// script includes this file as well.
#ifndef KES_COPYSUPPORTFILESIDS_H
#define KES_COPYSUPPORTFILESIDS_H

#define IDD_COPY_SUPPORT_FILES      4003
#define IDC_COPY_FILE_LIST          4009
#define IDC_COPY_DESTINATION        4010
#define IDC_COPY_RENAME             4012
#define IDC_COPY_RENAME_ALL         4013

#endif
