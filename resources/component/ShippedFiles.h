// The widget files and the sample page that the component folder ships:
// menus built with the document core and written the way the component
// writes a widget, so they hold exactly what the component would make.
#pragma once
#include "CString.h"

class CAppletParameters;
class CWidgetConfigFile;

// The component's ProgID, as every widget file of it names it.
#define KES_SHIPPED_PROGID "PlinketServer.Kestrova"
// Where the component is installed; the templates list the applet class
// file there.
#define KES_SHIPPED_LIBRARY_FOLDER "C:\\Program Files\\Marlowick\\Plinket Kestrova"
// The sample page, relative to the component folder.
#define KES_SAMPLE_FOLDER "Sample"
#define KES_SAMPLE_PAGE "sample.htm"

struct ShippedTemplate {
    const char* title; // the template's name: letters and digits only
    const char* description;
    void (*build)(CAppletParameters& document);
};

int GetShippedTemplateCount();
const ShippedTemplate& GetShippedTemplate(int index);
// The name the standalone editor gives a template: title, "_", ProgID.
CString GetShippedTemplateFileName(const ShippedTemplate& shipped);
// The template whose menu the sample page shows.
const ShippedTemplate& GetSampleTemplate();

// Fills file as the component's widget write does (parameters, support-file
// list, one "cursor" segment with the applet block of path mode 0) under the
// description the editor gives a template. Copies nothing.
void FillTemplateFile(const ShippedTemplate& shipped, CAppletParameters& document, CWidgetConfigFile& file);
// The sample page around the sample template's applet block.
CString MakeSamplePage();

// Writes every template, and the sample page into its sub-folder, below
// folder (a path of the running platform, without a trailing separator).
// FALSE when a file cannot be written.
BOOL WriteShippedFiles(const char* folder);
