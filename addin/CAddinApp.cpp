/*
 * Registers the class factories when the library starts and revokes them before the base class
 * shuts down.
 */
#include "CAddinApp.h"
#include "ClassFactory.h"
#include "Module1.h"

CAddinApp theApp;

CAddinApp::CAddinApp() : CWinApp(kAddinTitle) {}

BOOL CAddinApp::InitInstance()
{
    COleObjectFactory::RegisterAll();
    return TRUE;
}

int CAddinApp::ExitInstance()
{
    COleObjectFactory::RevokeAll();
    return CWinApp::ExitInstance();
}
