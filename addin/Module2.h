// Icons as picture objects, for the toolbar buttons' faces.
#pragma once
#include "Types.h"
#include <ole2.h>
#include <olectl.h>

// The first small icon of a file as a picture, or null (nothing found, or a
// failure, which is shown in a message box).
IPictureDisp* IconFromFile(const char* filePath);
// A picture of the icon type that owns the handle from now on (it frees it
// when released), or null; on failure the handle is freed here.
IPictureDisp* IconToPicture(HICON icon);
