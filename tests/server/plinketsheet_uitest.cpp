// The editor's sheet and page bases on real windows inside a dialog, owned
// by a real automation object: which edits set its Modified property and
// when, loading and storing of pages, a store after a failed check, help of
// the page in front, and the sheets' end with the dialog.
#include <doctest/doctest.h>

#include "CAppletPropertySheet.h"
#include "CItemPropertySheet.h"
#include "CKestrova.h"
#include "CPlinketPropertyPage.h"
#include "CPlinketPropertySheet.h"
#include "CPropertySheetHelp.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "HelpTopics.h"
#include "TestHooks.h"
#include "../framework/UiTestSupport.h"
#include "PageActions.h"

#include <string>
#include <vector>

namespace {

// The ids serve two sets of templates: the test's own and, once ComponentResources is in place,
// the component's, where IDC_TARGET is looked up again on the real General page.
enum {
    IDD_GENERAL = 146,
    IDD_MOUSEOVER = 147,
    IDD_APPLET = 103,
    IDD_EDITOR = 400,
    IDS_SHEET = 101,
    IDC_LABEL = 1037,
    IDC_DESCRIPTION = 1024,
    IDC_TARGET = 1022,
    IDC_ALIGN = 1036,
    IDC_LIST = 1040,
    IDC_IMAGE = 1028,
    IDC_OVER_TEXT = 1025,
    IDC_OVER_OFFSET = 1021,
    IDC_WIDTH = 1003,
    IDC_HEIGHT = 1004,
    IDC_MESSAGE = 4013,
    IDC_TREE = 1101,
};

// Gives null for a page in no sheet and for a page in some other kind of sheet, since dynamic_cast
// turns both into null. The callers then skip the document but still run the exchange.
CKestrova* OwnerOf(CPropertyPage* pPage)
{
    CPlinketPropertySheet* pSheet = dynamic_cast<CPlinketPropertySheet*>(pPage->GetParentSheet());
    return pSheet ? pSheet->m_pOwner : nullptr;
}

// Pages as the editor's pages are made: load on activation, store on
// deactivation, the store going ahead whatever the exchange reported.
class CTestPage : public CPlinketPropertyPage {
public:
    explicit CTestPage(UINT nIDTemplate) : CPlinketPropertyPage(nIDTemplate) {}
    // Both counts rise before the work starts, so a store whose exchange fails is counted too.
    int m_loads = 0;
    int m_stores = 0;

    BOOL OnSetActive() override
    {
        LoadSettings();
        return CPlinketPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // The store comes before the base's answer, so the document takes the values even when the
        // base then refuses to let the page go.
        SaveSettings();
        return CPlinketPropertyPage::OnKillActive();
    }
    void LoadSettings()
    {
        ++m_loads;
        // Members first, controls second: UpdatePageData(FALSE) shows whatever the members hold at
        // that moment. Without an owner the page shows its members as they stand.
        if (CKestrova* pOwner = OwnerOf(this)) FromDocument(pOwner->m_document);
        UpdatePageData(FALSE);
    }
    // Reached in two ways: from OnKillActive when the page is left, and through the virtual call
    // when the sheet's SaveActivePage stores the page in front.
    void SaveSettings() override
    {
        ++m_stores;
        // The result is ignored on purpose. A failed exchange stops at its field, so the members
        // after it keep the values from the last load, and those go back to the document.
        UpdatePageData(TRUE);
        if (CKestrova* pOwner = OwnerOf(this)) ToDocument(pOwner->m_document);
    }
    virtual void FromDocument(const CAppletParameters& doc) = 0;
    virtual void ToDocument(CAppletParameters& doc) = 0;
};

class CGeneralPage : public CTestPage {
public:
    CGeneralPage() : CTestPage(IDD_GENERAL) {}
    CString m_target, m_description, m_label;
    BOOL m_bClickDuringInit = FALSE;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_CBString(pDX, IDC_TARGET, m_target);
        DDX_Text(pDX, IDC_DESCRIPTION, m_description);
        DDX_Text(pDX, IDC_LABEL, m_label);
    }
    // The optional click goes out before the base's OnInitDialog has run, while the page is still
    // being set up.
    BOOL OnInitDialog() override
    {
        // What the dialog's creation sends is no edit.
        if (m_bClickDuringInit)
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IMAGE, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, IDC_IMAGE));
        // The rows must be there before the first exchange, because DDX_CBString looks its text up
        // among them; "_top" from the document selects the third string added here.
        for (const char* s : {"_self", "_parent", "_top", "_blank"})
            SendDlgItemMessage(IDC_TARGET, CB_ADDSTRING, 0, (LPARAM)s);
        for (const char* s : {"Left", "Center", "Right"}) SendDlgItemMessage(IDC_ALIGN, CB_ADDSTRING, 0, (LPARAM)s);
        for (const char* s : {"One", "Two"}) SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, (LPARAM)s);
        return CTestPage::OnInitDialog();
    }
    void FromDocument(const CAppletParameters& doc) override
    {
        m_label = doc.m_strName;
        m_description = doc.m_strBackImage;
        m_target = doc.m_strAppletWebPath;
    }
    void ToDocument(CAppletParameters& doc) override
    {
        doc.m_strName = m_label;
        doc.m_strBackImage = m_description;
        doc.m_strAppletWebPath = m_target;
    }
};

class CMouseOverPage : public CTestPage {
public:
    CMouseOverPage() : CTestPage(IDD_MOUSEOVER) {}
    CString m_text;
    int m_offset = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The text is read before the number, so a number that does not parse leaves the new text
        // already in m_text. The test of a store on leaving depends on this order.
        DDX_Text(pDX, IDC_OVER_TEXT, m_text);
        DDX_Text(pDX, IDC_OVER_OFFSET, m_offset);
    }
    void FromDocument(const CAppletParameters& doc) override
    {
        m_text = doc.m_strBackAudio;
        m_offset = doc.m_nImageX;
    }
    void ToDocument(CAppletParameters& doc) override
    {
        doc.m_strBackAudio = m_text;
        doc.m_nImageX = m_offset;
    }
};

class CAppletPage : public CTestPage {
public:
    CAppletPage() : CTestPage(IDD_APPLET) {}
    int m_height = 0, m_width = 0;
    CString m_message;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The order of the exchange decides what a failed check leaves behind: height is read
        // before width, and the message only after both have passed.
        DDX_Text(pDX, IDC_HEIGHT, m_height);
        DDV_MinMaxInt(pDX, m_height, 0, 5000);
        DDX_Text(pDX, IDC_WIDTH, m_width);
        // Checks the value DDX_Text has just put in the member, so it must follow directly. With
        // 6000 typed, m_width is already 6000 when the range 0 to 5000 refuses it, and the
        // exchange ends before the message is read.
        DDV_MinMaxInt(pDX, m_width, 0, 5000);
        DDX_Text(pDX, IDC_MESSAGE, m_message);
    }
    void FromDocument(const CAppletParameters& doc) override
    {
        m_height = doc.m_nHeight;
        m_width = doc.m_nWidth;
        m_message = doc.m_strLoadingMessage;
    }
    void ToDocument(CAppletParameters& doc) override
    {
        doc.m_nHeight = m_height;
        doc.m_nWidth = m_width;
        doc.m_strLoadingMessage = m_message;
    }
};

// Sheets as the editor's are made: they belong to their windows.
class CItemSheet : public CPlinketPropertySheet {
public:
    CItemSheet(CWnd* pParent, CKestrova* pOwner) : CPlinketPropertySheet(IDS_SHEET, pParent, 0)
    {
        // The owner must be set before Create, since the first page loads during creation and
        // finds the document through this pointer.
        m_pOwner = pOwner;
        // The sheet keeps pointers to its pages, which are its own members and so live as long as
        // it does. The order gives the indexes used with SetActivePage: 0 for General, 1 for the
        // mouse-over page.
        AddPage(&m_general);
        AddPage(&m_mouseOver);
    }
    // The sheet must therefore come from new, and no pointer to it may be used once its window is
    // gone. A sheet that never got a window is not deleted this way.
    void PostNcDestroy() override { delete this; }
    CGeneralPage m_general;
    CMouseOverPage m_mouseOver;
};

class CAppletSheet : public CPlinketPropertySheet {
public:
    CAppletSheet(CWnd* pParent, CKestrova* pOwner) : CPlinketPropertySheet(IDS_SHEET, pParent, 0)
    {
        m_pOwner = pOwner;
        AddPage(&m_applet);
    }
    void PostNcDestroy() override { delete this; }
    CAppletPage m_applet;
};

// The editor's situation: a dialog with both sheets inside, editing a live
// automation object's document.
struct Editor {
    // Counted by reference, so it is given up with ExternalRelease and not with delete.
    CKestrova* owner = new CKestrova;
    CDialog dialog{IDD_EDITOR};
    CItemSheet* item = nullptr;
    CAppletSheet* applet = nullptr;

    explicit Editor(BOOL bClickDuringInit = FALSE)
    {
        // These values have to be in the document before the sheets are created, because each
        // sheet loads its first page while it is being created.
        owner->m_document.m_strName = "Home";
        owner->m_document.m_strAppletWebPath = "_top";
        owner->m_document.m_nWidth = 300;
        owner->m_document.m_nHeight = 20;
        owner->m_document.m_strLoadingMessage = "Loading";
        REQUIRE(dialog.Create(IDD_EDITOR));
        dialog.ShowWindow(SW_SHOW);
        SetForegroundWindow(dialog.GetSafeHwnd());
        item = new CItemSheet(&dialog, owner);
        // Set between construction and Create, as OnInitDialog reads the flag inside Create.
        item->m_general.m_bClickDuringInit = bClickDuringInit;
        REQUIRE(item->Create(&dialog, WS_CHILD | WS_VISIBLE));
        applet = new CAppletSheet(&dialog, owner);
        // Created without WS_VISIBLE: the sheet stays hidden, but its page has a window and loaded
        // fields, which is enough to set texts and store them.
        REQUIRE(applet->Create(&dialog, WS_CHILD));
        owner->SetModified(0);
    }
    ~Editor()
    {
        // The window goes before the owner does, because the sheets hold a plain pointer to the
        // owner and delete themselves along with their windows. A test may have destroyed the
        // dialog already, hence the check.
        if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
        owner->ExternalRelease();
    }
    HWND General() const { return item->m_general.GetSafeHwnd(); }
    HWND Control(int nID) const { return GetDlgItem(General(), nID); }
    int Modified() const { return owner->GetModified(); }
    // What a control sends its page.
    void Notify(int nID, int nCode, BOOL bFromControl = TRUE)
    {
        // A control's notification carries its window in lParam, while a menu or accelerator sends
        // 0. GetDlgItem gives null for an id the template lacks, so an id meant to act as a
        // control's needs a real control there.
        SendMessageA(General(), WM_COMMAND, MAKEWPARAM(nID, nCode), bFromControl ? (LPARAM)Control(nID) : 0);
    }
    void Type(HWND hWnd, const char* text)
    {
        // The characters are sent straight to the window, so nothing waits in a queue. The cast to
        // BYTE keeps a character above 127 from being sign-extended: 0xE9 stays 0xE9.
        for (const char* p = text; *p; ++p) SendMessageA(hWnd, WM_CHAR, (WPARAM)(BYTE)*p, 1);
    }
};

// The built component's resources in place of the test's while it lives.
struct ComponentResources {
    HINSTANCE prev = AfxGetResourceHandle();
    HMODULE module = nullptr;
    ComponentResources()
    {
        char buf[MAX_PATH];
        DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
        CString path(buf, (int)n);
        // Replaces the program's name after the last backslash: "C:\out\tests.exe" becomes
        // "C:\out\PlinketKestrova.dll", so the component must lie beside the test program.
        path = path.Left(path.ReverseFind('\\')) + "\\PlinketKestrova.dll";
        // Loaded as data, the component gives its resources without running any of its code.
        module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // Checked before the resource handle is switched: if this throws, the destructor does not
        // run, and the test's own resources must still be in force.
        REQUIRE(module != nullptr);
        AfxSetResourceHandle(module);
    }
    ~ComponentResources()
    {
        // The handle is put back before the module is freed, so it does not point at an unloaded
        // module.
        AfxSetResourceHandle(prev);
        if (module) FreeLibrary(module);
    }
    // A copy would restore the handle and free the module a second time.
    ComponentResources(const ComponentResources&) = delete;
    ComponentResources& operator=(const ComponentResources&) = delete;
};

enum { IDC_REAL_APPLET_TILED = 1006 };

// Back at 0 only when every counted sheet's destructor has run, which dead window handles alone
// would not prove.
int g_liveRealSheets = 0;

// The editor's sheets, counted as they go.
class CRealItemSheet : public CItemPropertySheet {
public:
    CRealItemSheet(CWnd* pParent, CKestrova* pOwner) : CItemPropertySheet(pParent, pOwner) { ++g_liveRealSheets; }
    ~CRealItemSheet() override { --g_liveRealSheets; }
};

class CRealAppletSheet : public CAppletPropertySheet {
public:
    CRealAppletSheet(CWnd* pParent, CKestrova* pOwner) : CAppletPropertySheet(pParent, pOwner)
    {
        ++g_liveRealSheets;
    }
    ~CRealAppletSheet() override { --g_liveRealSheets; }
};

// Both sheets made and created as the tree editor makes them.
struct CEditorSheets {
    // Plain pointers without ownership: the sheets delete themselves with the dialog, and after
    // that only the two flags below may be read.
    CRealAppletSheet* applet;
    CRealItemSheet* item;
    // The sheets keep the addresses of these flags and set them when they go, so this object must
    // stay where it is until both sheets are gone.
    BOOL appletGone = FALSE, itemGone = FALSE;
    CEditorSheets(CDialog& dialog, CKestrova* owner)
    {
        applet = new CRealAppletSheet(&dialog, owner);
        applet->m_pDeletedFlag = &appletGone;
        REQUIRE(applet->Create(&dialog, WS_CHILD | WS_VISIBLE));
        item = new CRealItemSheet(&dialog, owner);
        item->m_pDeletedFlag = &itemGone;
        REQUIRE(item->Create(&dialog, WS_CHILD));
    }
};

std::vector<std::string> g_helpFiles;

HWND WINAPI ProbeHtmlHelp(HWND, LPCSTR file, UINT, DWORD_PTR)
{
    // A null file is recorded as an empty string, because a std::string cannot be made from a null
    // pointer.
    g_helpFiles.push_back(file ? file : "");
    // HtmlHelp answers with a window handle or null, so anything but null stands for help that
    // opened.
    return (HWND)(UINT_PTR)0x4321;
}

DWORD ProbeModulePath(char* buf, DWORD size)
{
    // The help file is expected in this folder: the help test builds its prefix from C:\Host. The
    // length is returned as GetModuleFileName does.
    lstrcpynA(buf, "C:\\Host\\host.exe", (int)size);
    return (DWORD)lstrlenA(buf);
}

// As the test's fixture it is built before the Editor and destroyed after it, so the real help
// viewer stays out of reach for the Editor's whole life.
struct HelpProbe {
    HelpProbe()
    {
        g_helpFiles.clear();
        ResetHelpPath();
        SetHelpModulePathFunction(ProbeModulePath);
        SetHtmlHelpFunction(ProbeHtmlHelp);
    }
    ~HelpProbe()
    {
        SetHtmlHelpFunction(NULL);
        SetHelpModulePathFunction(NULL);
        ResetHelpPath();
    }
};

// Builds the message Windows sends for F1. A control that does not handle it passes it on to its
// parent, so a request from a field climbs through the page to the sheet.
LRESULT SendHelp(HWND hWnd)
{
    HELPINFO hi = {};
    hi.cbSize = sizeof hi;
    hi.iContextType = HELPINFO_WINDOW;
    hi.hItemHandle = hWnd;
    hi.iCtrlId = GetDlgCtrlID(hWnd);
    return SendMessageA(hWnd, WM_HELP, 0, (LPARAM)&hi);
}

// A null window gives an empty string, since the buffer starts zeroed, and a text longer than 255
// characters is cut.
CString Text(HWND hWnd)
{
    char buf[256] = {};
    GetWindowTextA(hWnd, buf, sizeof buf);
    return CString(buf);
}

} // namespace

TEST_CASE("typing marks the document modified once, when the field is left")
{
    // doctest runs the whole case again for each subcase, so every one starts with a fresh editor
    // and an unmodified document.
    Editor e;
    HWND hLabel = e.Control(IDC_LABEL);
    SetFocus(hLabel);
    REQUIRE(GetFocus() == hLabel);

    SUBCASE("an edit field")
    {
        e.Type(hLabel, "abc");
        CHECK(e.Modified() == 0);
        CHECK(e.item->m_general.m_bChangePending == 1);
        // SetFocus delivers EN_KILLFOCUS to the page before it returns, so the result can be
        // checked at once without pumping messages.
        SetFocus(e.Control(IDC_DESCRIPTION));
        CHECK(e.Modified() == 1);
        // Nothing is pending any more: leaving again reports nothing.
        e.owner->SetModified(0);
        SetFocus(hLabel);
        SetFocus(e.Control(IDC_DESCRIPTION));
        CHECK(e.Modified() == 0);
        // The report stores nothing; the page's store does.
        CHECK(e.owner->m_document.m_strName == "Home");
    }
    SUBCASE("the edit field of a combo box")
    {
        HWND hTarget = e.Control(IDC_TARGET);
        SetFocus(hTarget);
        // The characters must go to the edit window inside the combo box; the combo box then
        // reports the change to the page as its own CBN_EDITCHANGE.
        HWND hInner = GetWindow(hTarget, GW_CHILD);
        REQUIRE(hInner != nullptr);
        e.Type(hInner, "frame");
        CHECK(e.Modified() == 0);
        SetFocus(hLabel);
        CHECK(e.Modified() == 1);
    }
    SUBCASE("a click while a change is pending reports it once")
    {
        e.Type(hLabel, "abc");
        // The click is sent without moving the focus, so the typed change is still pending. The
        // page reports both as one edit and clears the flag, which is why the later loss of focus
        // reports nothing.
        e.Notify(IDC_IMAGE, BN_CLICKED);
        CHECK(e.Modified() == 1);
        CHECK(e.item->m_general.m_bChangePending == 0);
        e.owner->SetModified(0);
        SetFocus(e.Control(IDC_DESCRIPTION));
        CHECK(e.Modified() == 0);
    }
}

TEST_CASE("which commands of a page count as edits")
{
    struct Case {
        int id;
        int code;
        BOOL fromControl;
        int expected;
    };
    // IDOK is 1 and IDCANCEL is 2, so both lie below the lowest id that counts. The rows for 7 and
    // 8 and for 0xDFFF and 0xE000 hold the two edges of the range.
    const Case cases[] = {
        {IDC_IMAGE, BN_CLICKED, TRUE, 1},
        {IDC_ALIGN, CBN_SELCHANGE, TRUE, 1},
        {IDC_LIST, LBN_SELCHANGE, TRUE, 1},
        {8, BN_CLICKED, TRUE, 1},         // the lowest control id that counts
        {0xDFFF, BN_CLICKED, TRUE, 1},    // the highest
        {0xE000, BN_CLICKED, TRUE, 0},    // the class library's commands
        {IDOK, BN_CLICKED, TRUE, 0},
        {IDCANCEL, BN_CLICKED, TRUE, 0},
        {7, BN_CLICKED, TRUE, 0},
        {IDC_IMAGE, BN_CLICKED, FALSE, 0}, // a menu or an accelerator
        {IDC_TARGET, CBN_DROPDOWN, TRUE, 0},
        {IDC_LABEL, EN_SETFOCUS, TRUE, 0},
        {IDC_LABEL, EN_CHANGE, TRUE, 0},   // pending only
        {IDC_TARGET, CBN_EDITCHANGE, TRUE, 0},
        {IDC_LABEL, EN_KILLFOCUS, TRUE, 0}, // nothing pending
        {IDC_TARGET, CBN_KILLFOCUS, TRUE, 0},
    };
    Editor e;
    for (const Case& c : cases) {
        CAPTURE(c.id);
        CAPTURE(c.code);
        CAPTURE(c.fromControl);
        e.owner->SetModified(0);
        // The EN_CHANGE and CBN_EDITCHANGE rows leave a change pending; without this reset the
        // EN_KILLFOCUS row would report it and give 1 where 0 is expected.
        e.item->m_general.m_bChangePending = 0;
        e.Notify(c.id, c.code, c.fromControl);
        CHECK(e.Modified() == c.expected);
    }
    SUBCASE("a loss of focus after typing counts, in either kind of field")
    {
        for (int code : {CBN_KILLFOCUS, EN_KILLFOCUS}) {
            e.owner->SetModified(0);
            e.Notify(IDC_TARGET, CBN_EDITCHANGE);
            CHECK(e.Modified() == 0);
            // The label sends the loss of focus although the combo box was edited, once even with
            // the combo box's code: the pending flag belongs to the page, not to one field.
            e.Notify(IDC_LABEL, code);
            CHECK(e.Modified() == 1);
        }
    }
}

TEST_CASE("loading a page and creating its dialog report nothing")
{
    Editor e(TRUE); // the General page clicks during its creation
    CHECK(e.Modified() == 0);
    CHECK(e.item->m_general.m_bInitialized == 1);
    CHECK(e.item->m_general.m_bUpdating == 0);
    CHECK(Text(e.Control(IDC_LABEL)) == "Home");

    // New values for every field, one a combo text that begins no row.
    e.owner->m_document.m_strName = "Products";
    e.owner->m_document.m_strBackImage = "Our range";
    e.owner->m_document.m_strAppletWebPath = "mainframe";
    // Called directly, this loads without a store first. Leaving the page and coming back would
    // write the old field texts over the three new values.
    e.item->GetActivePage()->OnSetActive(); // as the tree editor re-activates it
    CHECK(Text(e.Control(IDC_LABEL)) == "Products");
    CHECK(Text(e.Control(IDC_DESCRIPTION)) == "Our range");
    CHECK(Text(e.Control(IDC_TARGET)) == "mainframe");
    CHECK(e.Modified() == 0);
    CHECK(e.item->m_general.m_bChangePending == 0);
    // Nor does leaving the fields afterwards.
    SetFocus(e.Control(IDC_LABEL));
    SetFocus(e.Control(IDC_TARGET));
    SetFocus(e.Control(IDC_DESCRIPTION));
    CHECK(e.Modified() == 0);
}

TEST_CASE("pages store when left and load when shown")
{
    Editor e;
    CGeneralPage& general = e.item->m_general;
    CMouseOverPage& over = e.item->m_mouseOver;
    // The one load comes from creating the sheet. The other page has no window yet, because a
    // page's window is made when it is first shown.
    CHECK(general.m_loads == 1);
    CHECK(over.GetSafeHwnd() == nullptr);

    SetWindowTextA(e.Control(IDC_LABEL), "Typed label");
    e.owner->m_document.m_strBackAudio = "over.au";
    e.owner->m_document.m_nImageX = 9;
    // One call runs both halves: General stores its typed label, then the mouse-over page is
    // created and loads the two values set just above.
    CHECK(e.item->SetActivePage(1));
    CHECK(general.m_stores == 1);
    CHECK(e.owner->m_document.m_strName == "Typed label");
    CHECK(over.m_loads == 1);
    CHECK(Text(GetDlgItem(over.GetSafeHwnd(), IDC_OVER_TEXT)) == "over.au");
    CHECK(Text(GetDlgItem(over.GetSafeHwnd(), IDC_OVER_OFFSET)) == "9");

    SUBCASE("the sheet stores the page in front on request")
    {
        SetWindowTextA(GetDlgItem(over.GetSafeHwnd(), IDC_OVER_OFFSET), "-12");
        // Stores without leaving, so only the front page's count rises; General's stays at the 1
        // from the switch.
        e.item->SaveActivePage();
        CHECK(over.m_stores == 1);
        CHECK(e.owner->m_document.m_nImageX == -12);
        CHECK(general.m_stores == 1);
        CHECK(e.item->GetActivePage() == &over);
    }
    SUBCASE("coming back loads again")
    {
        // The mouse-over page's store, which the next line causes, writes only m_strBackAudio and
        // m_nImageX, so this new name survives until General loads it.
        e.owner->m_document.m_strName = "Changed";
        CHECK(e.item->SetActivePage(0));
        CHECK(over.m_stores == 1);
        CHECK(general.m_loads == 2);
        CHECK(Text(e.Control(IDC_LABEL)) == "Changed");
    }
    // Neither switching nor storing is an edit.
    CHECK(e.Modified() == 0);
}

TEST_CASE("a store goes ahead after a failed check")
{
    Editor e;
    CMessageBoxRecorder boxes;

    SUBCASE("stored on request: one message, everything stored as it stands")
    {
        HWND hApplet = e.applet->m_applet.GetSafeHwnd();
        REQUIRE(hApplet != nullptr);
        SetDlgItemTextA(hApplet, IDC_HEIGHT, "25");
        SetDlgItemTextA(hApplet, IDC_WIDTH, "6000");
        SetDlgItemTextA(hApplet, IDC_MESSAGE, "Please wait");
        e.applet->SaveActivePage();
        // SaveActivePage runs the exchange once, hence a single message; leaving a page runs it
        // twice.
        CHECK(boxes.GetCount() == 1);
        CHECK(boxes.GetLastText() == "Please enter an integer between 0 and 5000.");
        // Read up to the failing field: the rejected width did parse.
        CHECK(e.owner->m_document.m_nHeight == 25);
        CHECK(e.owner->m_document.m_nWidth == 6000);
        // The message field comes after the width in the exchange, so "Please wait" is never read
        // and the loaded text is written back.
        CHECK(e.owner->m_document.m_strLoadingMessage == "Loading");
    }
    SUBCASE("stored on leaving: stored, told twice, and the page stays")
    {
        CHECK(e.item->SetActivePage(1));
        HWND hOver = e.item->m_mouseOver.GetSafeHwnd();
        // With 0 in the document and 4 put in the member below, the 4 found at the end can only
        // have come from the member through the store.
        e.owner->m_document.m_nImageX = 0;
        SetDlgItemTextA(hOver, IDC_OVER_TEXT, "new.au");
        SetDlgItemTextA(hOver, IDC_OVER_OFFSET, "ten");
        e.item->m_mouseOver.m_offset = 4;
        CHECK_FALSE(e.item->SetActivePage(0));
        // The first message comes from the page's own store, the second from the base's
        // OnKillActive, which repeats the exchange, fails and so keeps the page in front.
        CHECK(boxes.GetCount() == 2);
        CHECK(boxes.GetBoxes()[0].text == "Please enter an integer.");
        CHECK(boxes.GetBoxes()[1].text == "Please enter an integer.");
        CHECK(e.item->GetActivePage() == &e.item->m_mouseOver);
        CHECK(e.owner->m_document.m_strBackAudio == "new.au");
        CHECK(e.owner->m_document.m_nImageX == 4); // the member as it stood
    }
}

TEST_CASE_FIXTURE(HelpProbe, "help opens the page of the page in front")
{
    Editor e;
    const std::string prefix = "C:\\Host\\PlinketKestrova.chm::/";

    CHECK(SendHelp(e.item->GetSafeHwnd()) == TRUE);
    CHECK(e.item->SetActivePage(1));
    // From a control of the page, as F1 there reaches the sheet.
    SendHelp(GetDlgItem(e.item->m_mouseOver.GetSafeHwnd(), IDC_OVER_OFFSET));
    // The applet sheet is hidden here but still answers, each sheet choosing the topic of its own
    // front page.
    CHECK(SendHelp(e.applet->GetSafeHwnd()) == TRUE);
    CHECK(g_helpFiles ==
          std::vector<std::string>{prefix + "ditem.htm", prefix + "dmouseover.htm", prefix + "dapplet.htm"});

    // A help request does not count as an edit.
    CHECK(e.Modified() == 0);

    SUBCASE("a sheet with no page in front opens nothing")
    {
        // Never created, so neither the sheet nor its pages have a window.
        CItemSheet* pLone = new CItemSheet(nullptr, e.owner);
        CHECK(pLone->GetActivePageHelpTopic() == nullptr);
        CHECK_FALSE(ShowHelpTopic(pLone->GetActivePageHelpTopic()));
        CHECK(g_helpFiles.size() == 3);
        // Nor does it store anything.
        pLone->SaveActivePage();
        CHECK(pLone->m_general.m_stores == 0);
        // Without a window PostNcDestroy is never called, so this sheet has to be deleted by hand.
        delete pLone;
    }
}

TEST_CASE("the sheets report to their owner and end with the editor's window")
{
    // The editor's own sheets, on the component's own page templates, in a
    // dialog standing for the editor's window.
    Editor e;
    CDialog host{IDD_EDITOR}; // for a sheet of nobody's, below
    REQUIRE(host.Create(IDD_EDITOR));
    // Placed after both dialogs are created, since their template is in the test's resources, and
    // before the real sheets, whose templates are in the component's.
    ComponentResources resources;
    CEditorSheets sheets(e.dialog, e.owner);
    CHECK(sheets.item->m_pOwner == e.owner);
    CHECK(sheets.applet->m_pOwner == e.owner);
    CHECK(g_liveRealSheets == 2);

    // A click on a page of each reaches the owner's Modified property.
    pagetest::Click(GetDlgItem(sheets.applet->m_pageApplet.GetSafeHwnd(), IDC_REAL_APPLET_TILED));
    CHECK(e.Modified() == 1);
    e.owner->SetModified(0);
    sheets.item->ShowWindow(SW_SHOW);
    pagetest::Pick(GetDlgItem(sheets.item->m_pageGeneral.GetSafeHwnd(), IDC_TARGET), 2);
    CHECK(e.Modified() == 1);
    // Cleared through one sheet and set through the other: both pass the call on to the same
    // owner.
    sheets.item->SetModified(0);
    CHECK(e.Modified() == 0);
    sheets.applet->SetModified(1);
    CHECK(e.Modified() == 1);

    // Each sheet deletes itself, pages and all, when the editor's window
    // goes; nobody else deletes them.
    CHECK(sheets.item->SetActivePage(&sheets.item->m_pageClick));
    // The handles are collected while the sheets exist; after DestroyWindow the sheet pointers may
    // no longer be followed.
    std::vector<HWND> pages = {sheets.applet->m_pageApplet.GetSafeHwnd(), sheets.item->m_pageGeneral.GetSafeHwnd(),
                               sheets.item->m_pageClick.GetSafeHwnd()};
    for (HWND h : pages) REQUIRE(IsWindow(h));
    e.dialog.DestroyWindow();
    CHECK(g_liveRealSheets == 0);
    CHECK(sheets.appletGone);
    CHECK(sheets.itemGone);
    for (HWND h : pages) CHECK_FALSE(IsWindow(h));

    // A sheet without an owner takes its page's edits and tells nobody.
    e.owner->SetModified(0);
    CRealItemSheet* pOrphan = new CRealItemSheet(&host, nullptr);
    CHECK(pOrphan->m_pOwner == nullptr);
    REQUIRE(pOrphan->Create(&host, WS_CHILD | WS_VISIBLE));
    HWND hTarget = GetDlgItem(pOrphan->m_pageGeneral.GetSafeHwnd(), IDC_TARGET);
    // With no owner to tell, the choice must still stand in the combo box, and neither SetModified
    // nor SaveActivePage may rely on an owner.
    pagetest::Pick(hTarget, 3);
    CHECK(SendMessageA(hTarget, CB_GETCURSEL, 0, 0) == 3);
    pOrphan->SetModified(1);
    pOrphan->SaveActivePage();
    CHECK(e.Modified() == 0);
    // This sheet also deletes itself with its parent, so pOrphan is not deleted here and must not
    // be used afterwards.
    host.DestroyWindow();
    CHECK(g_liveRealSheets == 0);

    // The classes the editor's pages and sheets are made from.
    CObject* pPage = RUNTIME_CLASS(CPlinketPropertyPage)->CreateObject();
    REQUIRE(pPage != nullptr);
    CHECK(pPage->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    CPlinketPropertyPage* pPlinket = static_cast<CPlinketPropertyPage*>(pPage);
    CHECK(pPlinket->m_bChangePending == 0);
    CHECK(pPlinket->m_bUpdating == 0);
    CHECK(pPlinket->m_bInitialized == 0);
    delete pPage;
    CObject* pHelpPage = RUNTIME_CLASS(CPropertyPageHelp)->CreateObject();
    REQUIRE(pHelpPage != nullptr);
    delete pHelpPage;
    CHECK(CPropertyPageHelp(IDD_MOUSEOVER).GetHelpID() == (UINT)IDD_MOUSEOVER);
    CHECK(RUNTIME_CLASS(CPlinketPropertySheet)->IsDerivedFrom(RUNTIME_CLASS(CPropertySheetHelp)));
    // A class without dynamic creation gives null here, so a sheet can be made only through its
    // constructor.
    CHECK(RUNTIME_CLASS(CPlinketPropertySheet)->CreateObject() == nullptr);
}
