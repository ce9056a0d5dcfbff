// Editing sessions through IDispatch by name, as the hosts run them: the
// modal editor (Config) driven from the test through the modal-answer
// hook, the embedded editor (ConfigModeless ... EndConfigModeless), the
// backup on Cancel, the tmp folder's life, the Preview window and its
// reload rules.
#include <doctest/doctest.h>
#include "EditorTestSupport.h"
#include "TestHooks.h"

using namespace editortest;

namespace {

struct Library : CRegisteredLibrary {
    Library() : CRegisteredLibrary("Kestrova Session Tests Library") {}
    CString TmpFolder() const { return copy.Folder() + "\\tmp"; }
};

Library& Lib()
{
    static Library lib;
    return lib;
}

struct Widget : EditorWidget {
    Widget() : EditorWidget(Lib()) {}
};

// Menu 1: Home, Products[Tools, !Hidden], !Secret[!Deep]; menu 2 disabled
// and empty.
CString SampleWidget(const CString& folder)
{
    CAppletParameters doc;
    CKestrovaBody* first = AddMenu(doc, "first");
    AddItem(first, "Home");
    CKestrovaItem* products = AddItem(first, "Products");
    AddItem(products->m_pSubMenu, "Tools");
    AddItem(products->m_pSubMenu, "Hidden", FALSE);
    CKestrovaItem* secret = AddItem(first, "Secret", FALSE);
    AddItem(secret->m_pSubMenu, "Deep", FALSE);
    AddMenu(doc, "second", FALSE);
    return WriteWidget(doc, folder + "\\sample.wgf");
}

const char kSampleTree[] = "top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]] !top-level Menu";

BOOL IsShown(HWND hWnd) { return (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

} // namespace

TEST_CASE("the embedded editor: a hidden child of the host with the document's tree")
{
    CString folder = TestFolder("session embedded");
    Widget w;
    REQUIRE(w.Read(SampleWidget(folder)));
    CHostWindow host;
    HWND editor = w.Embed(host);
    REQUIRE(editor != nullptr);
    CHECK(GetParent(editor) == host.m_hWnd);
    CHECK((GetWindowLongA(editor, GWL_STYLE) & WS_CHILD) != 0);
    CHECK_FALSE(IsShown(editor));
    ShowWindow(editor, SW_SHOW);

    HWND tree = GetDlgItem(editor, IDC_TREE);
    REQUIRE(tree != nullptr);
    HTREEITEM root = Root(tree);
    CHECK(Image(tree, root) == 0);
    CHECK(Sibling(tree, root) == nullptr);
    CHECK(Selected(tree) == root);
    CHECK(Expanded(tree, root));
    CHECK_FALSE(Expanded(tree, NodeAt(tree, {0})));
    CHECK(DescribeTree(tree) == kSampleTree);
    // The hidden Secret holds only hidden items: image 4.
    CHECK(Image(tree, NodeAt(tree, {0, 2})) == 4);
    CHECK(Image(tree, NodeAt(tree, {1})) == 2);

    // OK, Cancel and Preview in Browser are never visible in the child
    // form, also after an update pass enabled them.
    w.UpdateCmdUI();
    for (int id : {(int)IDOK, (int)IDCANCEL, (int)IDC_PREVIEW_IN_BROWSER}) {
        CAPTURE(id);
        HWND button = GetDlgItem(editor, id);
        REQUIRE(button != nullptr);
        CHECK_FALSE(IsShown(button));
    }
    // Enter and Esc do not end the embedded editor.
    SendMessageA(editor, WM_COMMAND, IDCANCEL, 0);
    SendMessageA(editor, WM_COMMAND, IDOK, 0);
    CHECK(IsWindow(editor));
    CHECK(IsShown(editor));

    CHECK(w.End() == 0);
    CHECK_FALSE(IsWindow(editor));
    // Ending again is harmless.
    CHECK(w.End() == 0);
}

TEST_CASE("the modal editor: OK keeps the edits, Cancel and the close box restore the document")
{
    CString folder = TestFolder("session modal");
    CString path = SampleWidget(folder);
    struct Case {
        const char* name;
        UINT end;
        BOOL expected;
    } cases[] = {
        {"OK", IDOK, TRUE},
        {"Cancel", IDCANCEL, FALSE},
        {"close box", 0, FALSE},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        CAPTURE(name);
        Widget w;
        REQUIRE(w.Read(path));
        std::string before = w.Document(folder);
        std::string treeSeen;
        std::string captionSeen;
        int editors = 0;
        CTestModalAnswer answer([&](HWND hWnd) {
            HWND tree = GetDlgItem(hWnd, IDC_TREE);
            if (!tree) return;
            ++editors;
            captionSeen = CTestModalAnswer::GetWindowText(hWnd).GetString();
            treeSeen = DescribeTree(tree);
            // A new item, hidden at once (the new item is selected).
            Select(tree, NodeAt(tree, {0}));
            Command(hWnd, ID_INSERT);
            Command(hWnd, ID_VISIBLE);
            if (c.end)
                CTestModalAnswer::PostCommand(hWnd, c.end);
            else
                PostMessageA(hWnd, WM_CLOSE, 0, 0);
        });
        COleVariant r = w.d.InvokeMethod("Config");
        REQUIRE(r.vt == VT_BOOL);
        CHECK((r.boolVal != 0) == (c.expected != 0));
        CHECK(editors == 1);
        CHECK(captionSeen == "Verdale Kestrova 3.0");
        CHECK(treeSeen == kSampleTree);
        if (c.expected) {
            CHECK(w.Document(folder) == "top-level Menu[!item,Home,Products[Tools,!Hidden],!Secret[!Deep]] !top-level Menu");
            CHECK(w.Modified() == 1);
        } else {
            CHECK(w.Document(folder) == before);
            CHECK(w.Modified() == 0);
        }
        CHECK_FALSE(FolderExists(Lib().TmpFolder()));
    }
}

TEST_CASE("one session per object: a second ConfigModeless replaces the first editor, Config is refused meanwhile")
{
    CString folder = TestFolder("session twice");
    Widget w;
    REQUIRE(w.Read(SampleWidget(folder)));
    CHostWindow host;
    HWND first = w.Embed(host);
    REQUIRE(first != nullptr);
    HWND second = w.Embed(host);
    REQUIRE(second != nullptr);
    CHECK_FALSE(IsWindow(first));
    CHECK(IsWindow(second));
    COleVariant r = w.d.InvokeMethod("Config");
    CHECK(r.boolVal == 0);
    CHECK(IsWindow(second));
    w.End();
    CHECK_FALSE(IsWindow(second));
}

TEST_CASE("an object released during its embedded session takes its editor along")
{
    CString folder = TestFolder("session released");
    CHostWindow host;
    HWND editor = nullptr;
    {
        Widget w;
        REQUIRE(w.Read(SampleWidget(folder)));
        editor = w.Embed(host);
        REQUIRE(IsWindow(editor));
    }
    CHECK_FALSE(IsWindow(editor));
    // The Preview window it was bound to goes on, unbound: its Refresh
    // button reaches no object.
    HWND preview = FindWindowA("#32770", "Preview");
    if (preview) {
        SendMessageA(preview, WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), (LPARAM)GetDlgItem(preview, 1008));
        SendMessageA(preview, WM_COMMAND, IDOK, 0);
        CHECK(IsWindow(preview));
    }
}
