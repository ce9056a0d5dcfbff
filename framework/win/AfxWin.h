// The window part of the class library in one include.
#pragma once
#include "AfxRes.h"
#include "CmdTarget.h"
#include "Gdi.h"
#include "Menu.h"
#include "Wnd.h"
#include "WinApp.h"
#include "MessageBox.h"
#include "Dialog.h"
#include "DataExchange.h"
#include "Controls.h"
#include "CommonCtrls.h"
#include "RichEdit.h"
