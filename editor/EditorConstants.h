// Texts the whole editor shares.
#pragma once

// Main window title and the caption of every message box.
#define KES_PRODUCT_TITLE "Verdale Kestrova"
// Default file names of untitled widgets.
#define KES_SHORT_NAME "Kestrova"
// The only component this program creates.
#define KES_COMPONENT_PROGID "PlinketServer.Kestrova"
#define KES_WIDGET_EXTENSION "wgf"
#define KES_BLANK_PAGE "about:blank"
// The registry profile: HKEY_CURRENT_USER\Software\Marlowick\Verdale Kestrova.
#define KES_REGISTRY_KEY "Marlowick"
#define KES_PROFILE_NAME "Verdale Kestrova"
