// What a page's field shows while the user is still typing in it (the
// focus left there) is in the document whenever a host reads it or a tree
// command acts on it; a value that a check refuses then stays in its
// field, stored as the page's own store leaves it and untold. Also the modal editor's OK after an edit and
// EndConfigModeless called inside Config's modal loop.
#include <doctest/doctest.h>
#include "EditorTestSupport.h"
#include "PageActions.h"
#include "../../resources/ServerPagesIds.h"
#include <functional>

using namespace editortest;
using namespace pagetest;

namespace {

struct Library : CRegisteredLibrary {
    Library() : CRegisteredLibrary("Kestrova Pending Edits Library")
    {
        // The Preview window, once shown, refreshes after every edit.
        SetAutoRefreshProfile(1);
    }
};

Library& Lib()
{
    static Library lib;
    return lib;
}

struct Widget : EditorWidget {
    Widget() : EditorWidget(Lib()) {}
    std::string Html() { return d.InvokeMethod("GetHTMLBody", {COleVariant((short)0), COleVariant((short)0)}).AsString().GetString(); }
    BOOL Write(const CString& path) { return d.InvokeMethod("WriteConfigFile", {COleVariant(path)}).boolVal != 0; }
    // The first top-level menu's items, as the document holds them now.
    CKestrovaItem* ItemNow(CAppletParameters& doc, const CString& folder, int index)
    {
        ReadBack(folder, doc);
        REQUIRE(doc.GetTopMenuCount() > 0);
        REQUIRE(doc.GetTopMenu(0)->GetItemCount(TRUE) > index);
        return doc.GetTopMenu(0)->GetItem(index);
    }
};

// Menu "first": Home (linked to home.htm), Products.
CString TwoItems(const CString& folder)
{
    CAppletParameters doc;
    CKestrovaBody* menu = AddMenu(doc, "first");
    AddItem(menu, "Home")->m_strLinkURL = "home.htm";
    AddItem(menu, "Products");
    return WriteWidget(doc, folder + "\\two.wgf");
}

// The visible control nID inside the editor (on the page in front).
HWND FieldOf(HWND editor, int nID)
{
    HWND field = VisibleControl(editor, nID);
    REQUIRE(field != nullptr);
    return field;
}

// An embedded editor on the two items, without preview (whose automatic
// refresh would store the page when a field is left).
struct Embedded {
    CString folder;
    Widget w;
    CHostWindow host{900, 640};
    HWND editor = nullptr;
    HWND tree = nullptr;
    explicit Embedded(const char* name) : folder(TestFolder(name))
    {
        REQUIRE(w.Read(TwoItems(folder)));
        editor = w.Embed(host);
        REQUIRE(editor != nullptr);
        ShowWindow(editor, SW_SHOW);
        w.SetShowPreview(0);
        tree = GetDlgItem(editor, IDC_TREE);
    }
    ~Embedded() { w.End(); }
    // Selects a node and types into one of its page's fields; the focus
    // stays there.
    HWND TypeInto(const std::vector<int>& node, int nID, const char* text)
    {
        Select(tree, NodeAt(tree, node));
        HWND field = FieldOf(editor, nID);
        Type(field, text);
        REQUIRE(GetFocus() == field);
        return field;
    }
};

} // namespace

TEST_CASE("every read of a host finds the link still being typed, and Modified says so")
{
    // Each read, and the text in which the typed link must stand.
    struct Read {
        const char* name;
        std::function<std::string(Embedded&)> run;
    } reads[] = {
        {"GetHTMLBody", [](Embedded& e) { return e.w.Html(); }},
        {"WriteConfigFile",
         [](Embedded& e) {
             CString path = e.folder + "\\written.wgf";
             REQUIRE(e.w.Write(path));
             return ReadTextFile(path);
         }},
        {"PreparePreviewFile",
         [](Embedded& e) { return ReadTextFile(e.w.d.InvokeMethod("PreparePreviewFile").AsString()); }},
        {"Modified", [](Embedded& e) { return e.w.Modified() == 1 ? e.w.Html() : std::string(); }},
        {"EndConfigModeless",
         [](Embedded& e) {
             CHECK(e.w.End() == 0);
             return e.w.Html();
         }},
    };
    for (const Read& r : reads) {
        std::string name = r.name;
        CAPTURE(name);
        Embedded e("pending reads");
        CHECK(e.w.Modified() == 0);
        HWND link = e.TypeInto({0, 0}, IDC_ITEM_LINK, "typed.htm");
        CBoxAnswers boxes;
        std::string text = r.run(e);
        CHECK(text.find("typed.htm") != std::string::npos);
        CHECK(text.find("home.htm") == std::string::npos);
        CHECK(e.w.Modified() == 1);
        CHECK(boxes.Count() == 0);
        if (name != "EndConfigModeless") {
            // Nothing moved under the user's hands.
            CHECK(GetFocus() == link);
            CHECK(TextOf(link) == "typed.htm");
        }
    }
}

TEST_CASE("the resource list counts an image still being typed into the applet's page")
{
    Embedded e("pending resources");
    CString image = e.folder + "\\back.gif";
    REQUIRE(WriteTextFile(image, "GIF89a"));
    e.TypeInto({}, IDC_APPLET_IMAGE, image);
    short n = e.w.d.InvokeMethod("GetResourceNumber").iVal;
    bool listed = false;
    for (short i = 0; i < n; ++i)
        listed = listed || e.w.d.InvokeMethod("GetResourceName", {COleVariant(i)}).AsString() == "back.gif";
    CHECK(listed);
}

TEST_CASE("a value its check refuses is stored as the page stores it, untold while a host reads")
{
    // The field takes digits only; a backspace empties it. A number that
    // parses but lies out of range is stored all the same (the page's own
    // store keeps it after its message); an empty field stores nothing.
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored; // the width the host reads, or null for the old one
        const char* message;
    } cases[] = {
        {"6000", "6000", " width=\"6000\"", "Please enter an integer between 0 and 5000."},
        {"\b", "", nullptr, "Please enter an integer."},
    };
    for (const Case& c : cases) {
        std::string shown = c.shown;
        CAPTURE(shown);
        Embedded e("pending refused");
        // Shown (it takes the activation) before the user types.
        e.w.SetShowPreview(1);
        std::string before = e.w.Html();
        size_t at = before.find(" width=\"");
        REQUIRE(at != std::string::npos);
        std::string oldWidth = before.substr(at, before.find('"', at + 8) + 1 - at);
        std::string width = c.stored ? std::string(c.stored) : oldWidth;
        if (c.stored) REQUIRE(oldWidth != c.stored);
        // A field after the refused one in the page's exchange, then the
        // refused one, where the focus stays.
        e.TypeInto({}, IDC_APPLET_MESSAGE, "Hang on");
        HWND field = FieldOf(e.editor, IDC_APPLET_WIDTH);
        Type(field, c.typed);
        CBoxAnswers boxes;
        std::string html = e.w.Html();
        CHECK(e.w.Modified() == 1);
        CString written = e.folder + "\\refused.wgf";
        CHECK(e.w.Write(written));
        CHECK(boxes.Count() == 0);
        CHECK(html.find(width) != std::string::npos);
        CHECK(html.find("Hang on") != std::string::npos);
        CWidgetConfigFile file;
        REQUIRE(file.Read(written));
        CAppletParameters doc;
        doc.ReadParameters(&file, e.folder + "\\");
        CHECK(doc.m_nWidth == (c.stored ? 6000 : atoi(oldWidth.c_str() + 8)));
        CHECK(GetFocus() == field);
        CHECK(TextOf(field) == c.shown);
        // Leaving the field by a real Tab tells the user once, as before
        // the reads: through the refresh of the preview, which stores the
        // page.
        SetForegroundWindow(e.host.m_hWnd);
        REQUIRE(PumpUntil([&] { return GetForegroundWindow() == e.host.m_hWnd; }));
        SetFocus(field);
        REQUIRE(GetFocus() == field);
        keybd_event(VK_TAB, (BYTE)MapVirtualKeyA(VK_TAB, 0), 0, 0);
        keybd_event(VK_TAB, (BYTE)MapVirtualKeyA(VK_TAB, 0), KEYEVENTF_KEYUP, 0);
        PumpUntil([&] { return boxes.Count() > 0 && GetFocus() == field; });
        PumpUntil([] { return false; }, 300);
        REQUIRE(boxes.Count() == 1);
        CHECK(boxes.Texts()[0] == c.message);
    }
}

TEST_CASE("Copy and Cut take the description still being typed, and Paste gives it back")
{
    for (UINT command : {(UINT)ID_COPY, (UINT)ID_CUT}) {
        CAPTURE(command);
        Embedded e("pending clipboard");
        e.TypeInto({0, 1}, IDC_ITEM_DESCRIPTION, "typed words");
        // The host's idle pass enables the toolbar.
        e.w.UpdateCmdUI();
        Click(GetDlgItem(e.editor, (int)command));
        Select(e.tree, NodeAt(e.tree, {0}));
        e.w.UpdateCmdUI();
        Click(GetDlgItem(e.editor, ID_PASTE));
        CAppletParameters doc;
        CKestrovaItem* pasted = e.w.ItemNow(doc, e.folder, 0);
        CHECK(std::string(pasted->m_strLabel) == "Products");
        CHECK(std::string(pasted->m_strDescription) == "typed words");
        CHECK(doc.GetTopMenu(0)->GetItemCount(TRUE) == (command == ID_COPY ? 3 : 2));
        if (command == ID_COPY) CHECK(std::string(doc.GetTopMenu(0)->GetItem(2)->m_strDescription) == "typed words");
    }
}

namespace {

UINT_PTR g_fallback = 0;

// Should a key go astray, the modal editor still ends.
void CALLBACK CloseEditor(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HWND h = FindWindowA("#32770", "Verdale Kestrova 3.0");
    if (h) PostMessageA(h, WM_CLOSE, 0, 0);
}

// Runs Config on the widget; act runs once the modal editor is on screen,
// inside its modal loop. The result of Config.
BOOL RunModal(Widget& w, std::function<void(HWND)> act, int* editors)
{
    CTestModalAnswer answer([&](HWND hWnd) {
        if (!GetDlgItem(hWnd, IDC_TREE)) return;
        ++*editors;
        act(hWnd);
    });
    COleVariant r = w.d.InvokeMethod("Config");
    REQUIRE(r.vt == VT_BOOL);
    return r.boolVal != 0;
}

} // namespace

TEST_CASE("the modal editor's OK, pressed with Enter in the field being typed in, keeps the typed link")
{
    CString folder = TestFolder("pending modal ok");
    Widget w;
    REQUIRE(w.Read(TwoItems(folder)));
    int editors = 0;
    BOOL typedThere = FALSE;
    BOOL ok = RunModal(
        w,
        [&](HWND hWnd) {
            HWND tree = GetDlgItem(hWnd, IDC_TREE);
            Select(tree, NodeAt(tree, {0, 0}));
            SetForegroundWindow(hWnd);
            HWND link = FieldOf(hWnd, IDC_ITEM_LINK);
            Type(link, "typed.htm");
            typedThere = GetFocus() == link;
            // A real key press, through the modal loop.
            keybd_event(VK_RETURN, (BYTE)MapVirtualKeyA(VK_RETURN, 0), 0, 0);
            keybd_event(VK_RETURN, (BYTE)MapVirtualKeyA(VK_RETURN, 0), KEYEVENTF_KEYUP, 0);
            g_fallback = SetTimer(nullptr, 0, 3000, CloseEditor);
        },
        &editors);
    KillTimer(nullptr, g_fallback);
    CHECK(editors == 1);
    CHECK(typedThere);
    CHECK(ok);
    std::string html = w.Html();
    CHECK(html.find("typed.htm") != std::string::npos);
    CHECK(html.find("home.htm") == std::string::npos);
}

TEST_CASE("EndConfigModeless inside Config's modal loop answers 0 and leaves the session running")
{
    CString folder = TestFolder("pending modal end");
    Widget w;
    REQUIRE(w.Read(TwoItems(folder)));
    int editors = 0;
    long ended = -1;
    BOOL stillThere = FALSE, treeThere = FALSE;
    BOOL ok = RunModal(
        w,
        [&](HWND hWnd) {
            HWND tree = GetDlgItem(hWnd, IDC_TREE);
            Select(tree, NodeAt(tree, {0, 1}));
            Type(FieldOf(hWnd, IDC_ITEM_LABEL), "Renamed");
            // A host's timer or event inside the modal loop.
            ended = w.End();
            stillThere = IsWindow(hWnd) && IsWindowVisible(hWnd);
            treeThere = IsWindow(tree) && Child(tree, NodeAt(tree, {0})) != nullptr;
            CTestModalAnswer::PostCommand(hWnd, IDOK);
        },
        &editors);
    CHECK(editors == 1);
    CHECK(ended == 0);
    CHECK(stillThere);
    CHECK(treeThere);
    CHECK(ok);
    CHECK(w.Document(folder) == "top-level Menu[Home,Renamed]");
}
