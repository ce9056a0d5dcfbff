// The add-in library's application object: start-up and shut-down inside
// the host, and the add-in's title.
#pragma once
#include "WinApp.h"

class CAddinApp : public CWinApp {
public:
    CAddinApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
};

extern CAddinApp theApp;
