/*
 * Turns the first small icon of a file into a picture object and passes the icon handle along, so
 * that it has one owner at a time.
 */
#include "Module2.h"
#include "Module1.h"
#include <shellapi.h>

IPictureDisp* IconToPicture(HICON icon)
{
    if (!icon)
        return nullptr;
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_ICON;
    desc.icon.hicon = icon;
    IPictureDisp* picture = nullptr;
    // TRUE gives the icon to the picture, so it may be destroyed here only when no picture was
    // made.
    if (FAILED(OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, (void**)&picture)) || !picture) {
        DestroyIcon(icon);
        return nullptr;
    }
    return picture;
}

IPictureDisp* IconFromFile(const char* filePath)
{
    HICON small = nullptr;
    if (!filePath || !*filePath)
        return nullptr;
    UINT n = ExtractIconExA(filePath, 0, nullptr, &small, 1);
    if (n == 0 || n == (UINT)-1 || !small)
        return nullptr;
    IPictureDisp* picture = IconToPicture(small);
    if (!picture)
        AddinMessageBox("The icon of the widget can't be made into a picture.");
    return picture;
}
