// The standalone editor program.
#include "CWidgetUIApp.h"

// The application object is global, so it is constructed before WinMain runs.
CWidgetUIApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    return AfxWinMain(instance, previous, commandLine, show);
}
