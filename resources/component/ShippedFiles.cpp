/*
 * Builds three ready-made menus in memory and writes each as a widget file, plus an HTML page that
 * shows one of them. A table row pairs a title and a description with a build function;
 * FillTemplateFile runs that function on a document and then turns the document into parameters, a
 * resource list and one HTML segment. The sample page takes its applet block from that same
 * segment, so page and template agree. The library folder is state shared with the rest of the
 * program: it is switched while a file is filled and put back afterwards. Build functions size the
 * applet last, when all entries are in place.
 */
#include "ShippedFiles.h"
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "FileSystem.h"
#include "LibraryFolder.h"

namespace {

#ifdef _WIN32
// Joins the paths that are written to on the running platform. The library folder recorded in the
// templates is a Windows path with its own backslashes and does not use this.
const char kSeparator[] = "\\";
#else
const char kSeparator[] = "/";
#endif

// When the shipped files were last made (an automation date, noon of
// 18 December 2026); fixed, so that making them again gives the same bytes.
const double kMadeOn = 46374.5;

// Fonts, styles and backgrounds by their positions in the editor's lists.
enum { fontHelvetica = 1 };
// These numbers go into the state blocks unchanged, so reordering one of the editor's lists would
// give the shipped menus a different look without any compile error.
enum { stylePlain = 0, styleBold = 1 };
enum { borderPlain = 0, borderRaised = 1, borderSunken = 2 };
enum { backSolid = 1, backVerticalWhiteToColor = 7 };
enum { effectNormal = 0, effectShadow = 4 };
enum { alignLeft = 0, alignCenter = 1 };

// The part of an entry's appearance that may differ between its three states. Font style, size and
// text placement are kept in MenuLooks, because a menu uses the same ones in all states.
struct Looks {
    COLORREF back;
    COLORREF font;
    int backStyle;
    int border;
    int effects;
};

// Copies the values into one state block and leaves its other fields alone. A COLORREF keeps red
// in the lowest byte and zero in the top one, so the cast to int stays positive: RGB(0, 102, 204)
// becomes 0xCC6600.
void SetBlock(KestrovaStateBlock& block, const Looks& looks, int fontStyle, int fontSize, int textAlign,
              int textOffset) {
    block.nBackColor = (int)looks.back;
    block.nFontColor = (int)looks.font;
    block.nBackStyle = looks.backStyle;
    block.nBorderStyle = looks.border;
    block.nGradientDirection = 1;
    block.nEffects = looks.effects;
    block.nFont = fontHelvetica;
    block.nFontSize = fontSize;
    block.nFontStyle = fontStyle;
    block.nTextAlign = textAlign;
    block.nTextOffset = textOffset;
}

// Filled by position in the build functions: three Looks, then style, size, alignment and offset.
// The last four are plain ints, so two swapped values would compile and only show in the menu.
struct MenuLooks {
    Looks normal, mouseOver, click;
    int fontStyle, fontSize, textAlign, textOffset;
};

// Gives a menu its layout and all three state blocks. An align of 0 stacks the entries and 1 puts
// them side by side; a sub-menu's x and y count from the entry that opens it.
void SetMenu(CKestrovaBody* menu, const MenuLooks& looks, int align, int x, int y, int width, int height, int gap) {
    menu->m_nItemsAlign = align;
    menu->m_nPopupCorner = 0;
    menu->m_nX = x;
    menu->m_nY = y;
    menu->m_nItemWidth = width;
    menu->m_nItemHeight = height;
    menu->m_nItemGap = gap;
    menu->m_nBackStyle = 0;
    menu->m_nBorderThickness = 0;
    SetBlock(menu->m_normal, looks.normal, looks.fontStyle, looks.fontSize, looks.textAlign, looks.textOffset);
    SetBlock(menu->m_mouseOver, looks.mouseOver, looks.fontStyle, looks.fontSize, looks.textAlign, looks.textOffset);
    SetBlock(menu->m_click, looks.click, looks.fontStyle, looks.fontSize, looks.textAlign, looks.textOffset);
}

// Creates an entry and hands it to the menu; nothing here deletes it. The returned pointer lets a
// build function go on to the entry's sub-menu.
CKestrovaItem* AddItem(CKestrovaBody* menu, const char* label, const char* description, const char* link) {
    CKestrovaItem* item = new CKestrovaItem(label);
    item->m_strDescription = description;
    item->m_strLinkURL = link;
    menu->AddItem(item, FALSE);
    return item;
}

// The applet's size as the Applet Parameters page's Auto-calculate gives
// it, so that no pop-up is cut off.
void FitApplet(CAppletParameters& doc) {
    // The rectangle is emptied first because the AddMenuRect calls collect into it, and an earlier
    // layout would otherwise still count. Disabled menus are left out.
    doc.m_rcLayout.SetEmpty();
    for (CKestrovaBody* menu : doc.m_topMenus)
        if (menu->m_bEnabled) doc.AddMenuRect(menu, 0, 0);
    // Width and height are the extent of the collected rectangle plus 4: a left edge of 2 and a
    // right edge of 122 give 124.
    doc.m_nWidth = doc.m_rcLayout.right - doc.m_rcLayout.left + 4;
    doc.m_nHeight = doc.m_rcLayout.bottom - doc.m_rcLayout.top + 4;
}

// Five plain entries stacked: navy, steel blue under the mouse, gold when
// clicked.
void BuildVertical(CAppletParameters& doc) {
    // The rows are the normal, mouse-over and clicked state, in that order; the tail means bold,
    // size 12, left aligned, text offset 8.
    const MenuLooks looks = {{RGB(0, 0, 128), RGB(255, 255, 255), backSolid, borderRaised, effectNormal},
                             {RGB(70, 130, 180), RGB(255, 255, 255), backSolid, borderRaised, effectNormal},
                             {RGB(255, 204, 0), RGB(0, 0, 128), backSolid, borderSunken, effectNormal},
                             styleBold,
                             12,
                             alignLeft,
                             8};
    CKestrovaBody* menu = doc.AddNewTopMenu();
    SetMenu(menu, looks, 0, 2, 2, 120, 22, 2);
    AddItem(menu, "Home", "Back to the home page", "index.htm");
    AddItem(menu, "Products", "What we make", "products.htm");
    AddItem(menu, "Services", "What we do for you", "services.htm");
    AddItem(menu, "Support", "Help and downloads", "support.htm");
    AddItem(menu, "Contact", "How to reach us", "contact.htm");
    FitApplet(doc);
}

// A grey bar of four entries side by side; each opens a list below it.
void BuildMenuBar(CAppletParameters& doc) {
    const Looks grey = {RGB(192, 192, 192), RGB(0, 0, 0), backSolid, borderRaised, effectNormal};
    const Looks navy = {RGB(0, 0, 128), RGB(255, 255, 255), backSolid, borderRaised, effectNormal};
    const Looks pressed = {RGB(128, 128, 128), RGB(255, 255, 255), backSolid, borderSunken, effectNormal};
    // Bar and lists share their colours and differ only in text placement: centred without offset
    // on the bar, left aligned with an offset of 6 in the lists.
    const MenuLooks bar = {grey, navy, pressed, stylePlain, 12, alignCenter, 0};
    const MenuLooks list = {grey, navy, pressed, stylePlain, 12, alignLeft, 6};

    CKestrovaBody* menu = doc.AddNewTopMenu();
    SetMenu(menu, bar, 1, 2, 2, 90, 22, 1);
    struct Entry {
        const char* label;
        const char* description;
        const char* link;
        // Three rows of label, description and link. An entry with fewer rows would leave null
        // pointers here, and the loop below would still pass them to AddItem.
        const char* items[3][3];
    };
    const Entry entries[] = {
        {"Home", "Back to the home page", "index.htm",
         {{"Welcome", "About this site", "index.htm"},
          {"News", "What is new", "news.htm"},
          {"Site Map", "Every page at a glance", "sitemap.htm"}}},
        {"Products", "What we make", "products.htm",
         {{"Software", "Programs for your desk", "software.htm"},
          {"Hardware", "Machines and parts", "hardware.htm"},
          {"Prices", "Our price list", "prices.htm"}}},
        {"Support", "Help and downloads", "support.htm",
         {{"Questions", "Frequently asked questions", "faq.htm"},
          {"Downloads", "Updates and drivers", "downloads.htm"},
          {"Forum", "Ask other users", "forum.htm"}}},
        {"About", "Who we are", "about.htm",
         {{"Company", "Our history", "company.htm"},
          {"Jobs", "Work with us", "jobs.htm"},
          {"Contact", "How to reach us", "contact.htm"}}},
    };
    for (const Entry& e : entries) {
        CKestrovaItem* item = AddItem(menu, e.label, e.description, e.link);
        // The list's y of 23 is the bar's entry height of 22 plus 1, so a change of the bar's
        // height has to be carried over to it.
        CKestrovaBody* sub = item->GetSubMenu();
        // Below the entry that opens it, its left edge under the entry's.
        SetMenu(sub, list, 0, 0, 23, 120, 20, 0);
        for (const auto& s : e.items) AddItem(sub, s[0], s[1], s[2]);
    }
    FitApplet(doc);
}

// Two levels of gradient entries with shadowed labels; the sub-menus open
// to the right of their entries.
void BuildGradient(CAppletParameters& doc) {
    const MenuLooks looks = {{RGB(0, 102, 204), RGB(255, 255, 255), backVerticalWhiteToColor, borderRaised, effectShadow},
                             {RGB(255, 153, 0), RGB(255, 255, 255), backVerticalWhiteToColor, borderRaised, effectShadow},
                             {RGB(204, 0, 0), RGB(255, 255, 255), backSolid, borderSunken, effectShadow},
                             styleBold,
                             13,
                             alignLeft,
                             10};
    CKestrovaBody* menu = doc.AddNewTopMenu();
    SetMenu(menu, looks, 0, 2, 2, 130, 24, 3);
    AddItem(menu, "Home", "Back to the home page", "index.htm");
    // The pointers of these two entries are kept because they get sub-menus; Home and Contact stay
    // without one.
    CKestrovaItem* products = AddItem(menu, "Products", "What we make", "products.htm");
    CKestrovaItem* services = AddItem(menu, "Services", "What we do for you", "services.htm");
    AddItem(menu, "Contact", "How to reach us", "contact.htm");

    CKestrovaBody* sub = products->GetSubMenu();
    // x is the parent's entry width of 130 plus 2, which leaves a small gap, and y of 0 lines the
    // sub-menu up with the top of its entry.
    SetMenu(sub, looks, 0, 132, 0, 120, 22, 1);
    AddItem(sub, "Software", "Programs for your desk", "software.htm");
    AddItem(sub, "Hardware", "Machines and parts", "hardware.htm");
    AddItem(sub, "Accessories", "Everything else", "accessories.htm");

    sub = services->GetSubMenu();
    SetMenu(sub, looks, 0, 132, 0, 120, 22, 1);
    AddItem(sub, "Training", "Courses and workshops", "training.htm");
    AddItem(sub, "Consulting", "We plan it with you", "consulting.htm");
    FitApplet(doc);
}

// The order matters: GetSampleTemplate picks its row by position.
const ShippedTemplate kTemplates[] = {
    {"Vertical", "A vertical menu of five entries in navy and white", BuildVertical},
    {"MenuBar", "A horizontal menu bar with a pop-up sub-menu below each entry", BuildMenuBar},
    {"Gradient", "A two-level menu of gradient entries whose sub-menus open to the right", BuildGradient},
};

const int kTemplateCount = (int)(sizeof kTemplates / sizeof kTemplates[0]);

// Writes the text's bytes as they are, without a terminating zero. The handle is closed after a
// failed write too, and a failing close also gives FALSE, since data may not have reached the
// file.
BOOL WriteText(const CString& path, const CString& text) {
    FileSystem::Handle h = FileSystem::Open(path, FileSystem::openWrite | FileSystem::openCreate);
    if (h == FileSystem::InvalidHandle) return FALSE;
    BOOL ok = FileSystem::Write(h, text.GetString(), (unsigned long)text.GetLength());
    if (!FileSystem::Close(h)) ok = FALSE;
    return ok;
}

} // namespace

int GetShippedTemplateCount() { return kTemplateCount; }

// The index must lie between 0 and GetShippedTemplateCount() - 1.
const ShippedTemplate& GetShippedTemplate(int index) { return kTemplates[index]; }

// Row 1 is MenuBar. A row inserted before it would change the menu on the sample page.
const ShippedTemplate& GetSampleTemplate() { return kTemplates[1]; }

// For the title MenuBar this gives MenuBar_PlinketServer.Kestrova.wgf.
CString GetShippedTemplateFileName(const ShippedTemplate& shipped) {
    CString name;
    name.Format("%s_%s.wgf", shipped.title, KES_SHIPPED_PROGID);
    return name;
}

void FillTemplateFile(const ShippedTemplate& shipped, CAppletParameters& document, CWidgetConfigFile& file) {
    // The folder is replaced before the document is written out, so the file's content does not
    // depend on where this program runs. Any return added further down must restore it as well.
    const CString savedFolder = GetLibraryFolder();
    SetLibraryFolder(KES_SHIPPED_LIBRARY_FOLDER);

    // Clears menus the caller's document may already hold; the build function only adds.
    document.RemoveAllMenus();
    shipped.build(document);

    file.SetProgID(KES_SHIPPED_PROGID);
    file.SetTitle(shipped.title);
    file.SetDescription(shipped.description);
    file.SetLastUpdateTime(kMadeOn);
    // Empties the file object as well, so a second fill does not append to the first.
    // MakeSamplePage relies on this when it reads segment 0.
    file.RemoveAllParameters();
    file.RemoveAllResources();
    file.RemoveAllSegments();
    document.WriteParameters(&file);
    document.BuildResourceList(&file);
    file.AddSegment("cursor", document.GetAppletHTML(&file, 0));

    SetLibraryFolder(savedFolder);
}

CString MakeSamplePage() {
    CAppletParameters document;
    CWidgetConfigFile file;
    FillTemplateFile(GetSampleTemplate(), document, file);
    // Segment 0 is the "cursor" segment that FillTemplateFile has just added as the only one.
    const CString block = file.GetSegments()[0].m_strBody;

    CString page;
    page += "<HTML>\r\n<HEAD>\r\n<TITLE>Verdale Kestrova Sample</TITLE>\r\n</HEAD>\r\n";
    page += "<BODY>\r\n";
    page += "<H2>A pop-up navigation menu</H2>\r\n";
    page += "<P>This page holds a navigation menu made with Verdale Kestrova from its ";
    page += GetSampleTemplate().title;
    page += " template. Move the mouse over the menu bar: each entry opens its sub-menu, and a click "
            "on an item follows its link (the links of this sample lead to example pages).</P>\r\n";
    page += "<P>The menu is a Java applet. Its class file, tavlink.class, must lie beside this page "
            "for the menu to run. The block below is exactly the HTML that Verdale Kestrova puts into "
            "a page for this menu.</P>\r\n";
    page += block;
    page += "</BODY>\r\n</HTML>\r\n";
    return page;
}

BOOL WriteShippedFiles(const char* folder) {
    const CString base(folder ? folder : "");
    BOOL ok = TRUE;
    for (int i = 0; i < kTemplateCount; ++i) {
        // A new document and file for each template, so that no setting carries over from one to
        // the next.
        CAppletParameters document;
        CWidgetConfigFile file;
        FillTemplateFile(kTemplates[i], document, file);
        if (!file.Write(base + kSeparator + GetShippedTemplateFileName(kTemplates[i]))) ok = FALSE;
    }
    const CString sampleFolder = base + kSeparator + KES_SAMPLE_FOLDER;
    // The result is not looked at here; if the folder could not be made, the write below fails and
    // gives FALSE. A failure does not stop the other files from being written.
    if (!FileSystem::IsDirectory(sampleFolder)) FileSystem::CreateDirectory(sampleFolder);
    if (!WriteText(sampleFolder + kSeparator + KES_SAMPLE_PAGE, MakeSamplePage())) ok = FALSE;
    return ok;
}
