/*
 * Keeps two module handles with fallbacks: an unset resource handle yields the instance, an unset
 * instance the running executable's module.
 */
#include "AppGlobals.h"
#ifdef _WIN32
static HINSTANCE g_instance;
static HINSTANCE g_resources;

HINSTANCE AfxGetInstanceHandle() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
HINSTANCE AfxGetResourceHandle() { return g_resources ? g_resources : AfxGetInstanceHandle(); }
void AfxSetInstanceHandle(HINSTANCE h) { g_instance = h; }
void AfxSetResourceHandle(HINSTANCE h) { g_resources = h; }
#endif
