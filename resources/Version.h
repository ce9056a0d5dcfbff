// Version of all three deliverables, for their VERSIONINFO resources.
#pragma once

#define KES_VERSION_BIN     1,0,0,0
#define KES_VERSION_TEXT    "1.0.0.0"
#define KES_COMPANY_NAME    "Marlowick"
#define KES_COPYRIGHT       "Copyright (C) Marlowick"
