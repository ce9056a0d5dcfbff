// The tree editor's commands on a real embedded editor: each command's
// effect on the document and the tree together (read back through a
// written widget file and node by node), the confirmations answered
// through the modal-answer hook, the update rules, and Cut, Copy and Paste
// through the clipboard, also with damaged clipboard data.
#include <doctest/doctest.h>
#include "EditorTestSupport.h"

using namespace editortest;

namespace {

struct Library : CRegisteredLibrary {
    Library() : CRegisteredLibrary("Kestrova Command Tests Library") {}
};

// The library object is made at the first call and shared by all editors of these tests; it lives
// until the process ends, so no test may leave it in a state that the next one can't use.
Library& Lib()
{
    static Library lib;
    return lib;
}

// Menu 1 (item width 111): Home, Products[Tools, !Hidden], !Secret[!Deep];
// menu 2 (item width 222): News.
CString SampleWidget(const CString& folder)
{
    CAppletParameters doc;
    CKestrovaBody* first = AddMenu(doc, "first");
    // The three widths (111 here, 150 for Products' sub-menu, 222 for the second menu) differ so
    // that a test can tell from a new sub-menu's width alone which menu its looks were taken from.
    first->m_nItemWidth = 111;
    AddItem(first, "Home");
    CKestrovaItem* products = AddItem(first, "Products");
    products->m_pSubMenu->m_nItemWidth = 150;
    AddItem(products->m_pSubMenu, "Tools");
    AddItem(products->m_pSubMenu, "Hidden", FALSE);
    CKestrovaItem* secret = AddItem(first, "Secret", FALSE);
    AddItem(secret->m_pSubMenu, "Deep", FALSE);
    CKestrovaBody* second = AddMenu(doc, "second");
    second->m_nItemWidth = 222;
    AddItem(second, "News");
    return WriteWidget(doc, folder + "\\sample.wgf");
}

// This must agree with SampleWidget, since tests compare against it to show that nothing changed.
// Brackets hold the children in order, and "!" marks a hidden item or a disabled menu. The root
// itself isn't listed.
const char kSample[] = "top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]";

// One embedded editor on the sample document.
struct Editor {
    CString folder;
    EditorWidget w;
    CHostWindow host;
    HWND editor = nullptr;
    HWND tree = nullptr;
    // An empty widget path means the sample document, written into this editor's own folder. The
    // members are initialised in the order of their declaration, so folder is set before the body
    // uses it.
    explicit Editor(const char* name, const CString& widget = CString()) : folder(TestFolder(name)), w(Lib())
    {
        REQUIRE(w.Read(widget.IsEmpty() ? SampleWidget(folder) : widget));
        editor = w.Embed(host);
        REQUIRE(editor != nullptr);
        ShowWindow(editor, SW_SHOW);
        tree = GetDlgItem(editor, IDC_TREE);
        REQUIRE(tree != nullptr);
    }
    // End runs here, while all members still exist. Members are destroyed in reverse order, so
    // without this call the host window would go before the widget whose editor it holds.
    ~Editor() { w.End(); }
    // The path gives child positions from the root down: {} is the root, {0} the first menu and
    // {0, 1} its second item, Products in the sample. The node is looked up afresh on each call,
    // so a path always means the present state of the tree, after earlier commands have shifted
    // positions.
    void Do(std::initializer_list<int> path, UINT command)
    {
        Select(tree, NodeAt(tree, path));
        Command(editor, command);
    }
    // The document and the tree list the same menus and items.
    std::string Both()
    {
        std::string doc = w.Document(folder);
        // A mismatch is recorded but doesn't end the test. Because the two forms are compared
        // here, a caller that checks the returned string against an expected one has checked the
        // tree as well.
        CHECK(DescribeTree(tree) == doc);
        return doc;
    }
    BOOL Enabled(int id)
    {
        // The update pass has to run first: the state read in the next line is that of the
        // control's window, which would otherwise still show the rules for an earlier selection or
        // clipboard.
        w.UpdateCmdUI();
        return IsWindowEnabled(GetDlgItem(editor, id));
    }
};

// Puts bytes on the clipboard under the editor's format.
void PutClipboard(const std::string& bytes)
{
    UINT format = RegisterClipboardFormatA("Verdale Kestrova");
    // Data is set only under an owner (Windows refuses it otherwise).
    HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    REQUIRE(owner);
    REQUIRE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() ? bytes.size() : 1);
    memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    CHECK(SetClipboardData(format, h));
    CHECK(GetClipboardOwner() == owner);
    CloseClipboard();
    DestroyWindow(owner);
}

// An empty result means that the format isn't on the clipboard or that the clipboard couldn't be
// opened. The handle stays the clipboard's own, so the bytes are copied out before it is closed.
// The length is that of the memory block, which can exceed what was asked for when it was
// allocated.
std::string GetClipboard()
{
    std::string bytes;
    UINT format = RegisterClipboardFormatA("Verdale Kestrova");
    if (!OpenClipboard(nullptr)) return bytes;
    HGLOBAL h = GetClipboardData(format);
    if (h) {
        const char* p = (const char*)GlobalLock(h);
        bytes.assign(p, GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return bytes;
}

void ClearClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

} // namespace

TEST_CASE("the tree as built: a document without menus shows the root alone")
{
    CString folder = TestFolder("commands empty source");
    CAppletParameters doc;
    Editor e("commands empty", WriteWidget(doc, folder + "\\empty.wgf"));
    // The root has no child node, and it is the selected node from the start, without any Select
    // call.
    CHECK(Child(e.tree, Root(e.tree)) == nullptr);
    CHECK(Selected(e.tree) == Root(e.tree));
    CHECK(e.Both() == "");
}

TEST_CASE("Insert: a new menu or item goes first, selected, its parent expanded; a leaf becomes a branch")
{
    struct Case {
        const char* what;
        std::vector<int> at;
        const char* after;
        // Image numbers as these tests expect them: 0 root, 1 enabled menu, 2 disabled menu, 3
        // visible branch, 4 hidden branch, 5 visible leaf, 6 hidden leaf. Here it is the parent's
        // image after the insert, so the leaf Home goes from 5 to 3 and the leaf Hidden from 6 to
        // 4.
        int parentImage;
    } cases[] = {
        {"root", {}, "top-level Menu top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]", 0},
        {"menu", {1}, "top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[item,News]", 1},
        {"branch", {0, 1}, "top-level Menu[Home,Products[item,Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]", 3},
        {"leaf", {0, 0}, "top-level Menu[Home[item],Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]", 3},
        {"hidden leaf", {0, 1, 1}, "top-level Menu[Home,Products[Tools,!Hidden[item]],!Secret[!Deep]] top-level Menu[News]", 4},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        // Each case gets a fresh editor, so both the sample document and the modified flag start
        // clean.
        Editor e("commands insert");
        HTREEITEM node = NodeAt(e.tree, c.at);
        Select(e.tree, node);
        CHECK(e.w.Modified() == 0);
        // Two command ids lead to Insert. The menu case sends the one that the popup uses, the
        // other cases the plain one, so both are covered.
        Command(e.editor, what == "menu" ? ID_INSERT_MENU : ID_INSERT);
        CHECK(e.Both() == c.after);
        CHECK(Image(e.tree, node) == c.parentImage);
        CHECK(Selected(e.tree) == Child(e.tree, node));
        // A child of the root is a menu (1); anywhere else the new node is a visible item without
        // children (5).
        CHECK(Image(e.tree, Child(e.tree, node)) == (node == Root(e.tree) ? 1 : 5));
        CHECK(Expanded(e.tree, node));
        CHECK(e.w.Modified() == 1);
    }
}

TEST_CASE("Insert on a leaf styles its new sub-menu like the first menu at that level, else like the leaf's menu")
{
    Editor e("commands insert looks");
    // Home's sub-menu stands where Products' sub-menu (width 150) stands.
    e.Do({0, 0}, ID_INSERT);
    // News has no menu at its level but Products': that one too.
    e.Do({1, 0}, ID_INSERT);
    CAppletParameters doc;
    e.w.ReadBack(e.folder, doc);
    // 150 and not 111: the width comes from Products' sub-menu, not from the menu that Home stands
    // in.
    CHECK(doc.GetTopMenu(0)->GetItem(0)->m_pSubMenu->m_nItemWidth == 150);
    CHECK(doc.GetTopMenu(1)->GetItem(0)->m_pSubMenu->m_nItemWidth == 150);
    // Tools' sub-menu is the first at level 3: it takes its leaf's menu's
    // looks.
    e.Do({0, 1, 0}, ID_INSERT);
    // A second, fresh document is read, because the first one was read back before the last
    // insert.
    CAppletParameters again;
    e.w.ReadBack(e.folder, again);
    // The path is menu 0, item 1 (Products), its item 0 (Tools). Tools stands in Products'
    // sub-menu, so the leaf's own menu has width 150 here.
    CHECK(again.GetTopMenu(0)->GetItem(1)->m_pSubMenu->GetItem(0)->m_pSubMenu->m_nItemWidth == 150);
}

TEST_CASE("Delete asks first, by what it deletes, and does nothing on Cancel")
{
    struct Case {
        const char* what;
        std::vector<int> at;
        const char* question;
        const char* after;
    } cases[] = {
        {"menu", {1}, "Are you sure to delete this top-level Kestrova?",
         "top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]]"},
        {"branch", {0, 1}, "Are you sure to delete this item and it's sub menu?",
         "top-level Menu[Home,!Secret[!Deep]] top-level Menu[News]"},
        {"leaf", {0, 0}, "Are you sure to delete this item?",
         "top-level Menu[Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]"},
        {"last sub-item", {0, 2, 0}, "Are you sure to delete this item?",
         "top-level Menu[Home,Products[Tools,!Hidden],!Secret] top-level Menu[News]"},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        Editor e("commands delete");
        HTREEITEM node = NodeAt(e.tree, c.at);
        // The parent is taken before the command, because after the deletion the node's handle can
        // no longer be asked for it.
        HTREEITEM parent = Parent(e.tree, node);
        {
            // Each run has its own block and its own answers, so the count covers this one
            // command. The count is required to be 1 before the first text is read.
            CBoxAnswers boxes;
            boxes.replies = {IDCANCEL};
            Select(e.tree, node);
            Command(e.editor, ID_DELETE);
            REQUIRE(boxes.Count() == 1);
            CHECK(boxes.Texts()[0] == c.question);
        }
        CHECK(e.Both() == kSample);
        CHECK(e.w.Modified() == 0);
        {
            CBoxAnswers boxes;
            boxes.replies = {IDOK};
            // The handle from before the cancelled run is used again, which works only if Cancel
            // left the node itself in place.
            Select(e.tree, node);
            Command(e.editor, ID_DELETE);
            CHECK(boxes.Count() == 1);
        }
        CHECK(e.Both() == c.after);
        CHECK(Selected(e.tree) == parent);
        CHECK(e.w.Modified() == 1);
        // The hidden Secret lost its last item: a hidden leaf now.
        if (what == "last sub-item") CHECK(Image(e.tree, parent) == 6);
    }
    // The root is never deleted.
    Editor e("commands delete root");
    CBoxAnswers boxes;
    e.Do({}, ID_DELETE);
    REQUIRE(boxes.Count() == 1);
    CHECK(boxes.Texts()[0] == "Can't delete root!");
    CHECK(e.Both() == kSample);
    CHECK(e.w.Modified() == 0);
}

TEST_CASE("Move Up and Move Down: the node moves with its sub-tree, collapsed; at the ends nothing changes")
{
    struct Case {
        const char* what;
        std::vector<int> at;
        UINT command;
        const char* after; // null: unchanged
        // Where the selected node must be afterwards: the moved node at its new position, or the
        // same position when nothing moved.
        std::vector<int> selectedAt;
    } cases[] = {
        {"menu down", {0}, ID_MOVE_DOWN, "top-level Menu[News] top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]]", {1}},
        {"menu up", {1}, ID_MOVE_UP, "top-level Menu[News] top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]]", {0}},
        {"branch up", {0, 1}, ID_MOVE_UP, "top-level Menu[Products[Tools,!Hidden],Home,!Secret[!Deep]] top-level Menu[News]", {0, 0}},
        {"branch down", {0, 1}, ID_MOVE_DOWN, "top-level Menu[Home,!Secret[!Deep],Products[Tools,!Hidden]] top-level Menu[News]", {0, 2}},
        {"deep item up", {0, 1, 1}, ID_MOVE_UP, "top-level Menu[Home,Products[!Hidden,Tools],!Secret[!Deep]] top-level Menu[News]", {0, 1, 0}},
        {"first item up", {0, 0}, ID_MOVE_UP, nullptr, {0, 0}},
        {"last item down", {0, 2}, ID_MOVE_DOWN, nullptr, {0, 2}},
        {"first menu up", {0}, ID_MOVE_UP, nullptr, {0}},
        {"last menu down", {1}, ID_MOVE_DOWN, nullptr, {1}},
        {"root", {}, ID_MOVE_UP, nullptr, {}},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        Editor e("commands move");
        HTREEITEM node = NodeAt(e.tree, c.at);
        Select(e.tree, node);
        // Enabled for menus and items, also at the ends of their lists.
        CHECK(e.Enabled(c.command) == (c.at.empty() ? FALSE : TRUE));
        // The node is expanded beforehand so that the check for a collapsed node after the move
        // means something. On a node without children this does nothing.
        SendMessageA(e.tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)node);
        // The command is sent to the editor directly, so for the root it arrives although the
        // button is disabled, and it must still change nothing.
        Command(e.editor, c.command);
        CHECK(e.Both() == (c.after ? c.after : kSample));
        CHECK(e.w.Modified() == (c.after ? 1 : 0));
        HTREEITEM selected = Selected(e.tree);
        // Both handles are read after the command, so the check doesn't depend on whether a move
        // keeps the node's old handle.
        HTREEITEM expected = NodeAt(e.tree, c.selectedAt);
        CHECK(selected == expected);
        if (c.after) CHECK_FALSE(Expanded(e.tree, selected));
    }
}

TEST_CASE("Visible toggles a menu's enabled flag or an item's visible flag, and the image with it")
{
    struct Case {
        const char* what;
        std::vector<int> at;
        // Only the chosen node's mark changes. In the hidden branch case Secret becomes visible
        // while Deep below it keeps its own "!", so the flag isn't passed down to children.
        const char* after;
        int image;
    } cases[] = {
        {"menu", {1}, "top-level Menu[Home,Products[Tools,!Hidden],!Secret[!Deep]] !top-level Menu[News]", 2},
        {"branch", {0, 1}, "top-level Menu[Home,!Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]", 4},
        {"hidden branch", {0, 2}, "top-level Menu[Home,Products[Tools,!Hidden],Secret[!Deep]] top-level Menu[News]", 3},
        {"leaf", {0, 0}, "top-level Menu[!Home,Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]", 6},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        Editor e("commands visible");
        HTREEITEM node = NodeAt(e.tree, c.at);
        Select(e.tree, node);
        Command(e.editor, ID_VISIBLE);
        CHECK(e.Both() == c.after);
        CHECK(Image(e.tree, node) == c.image);
        CHECK(e.w.Modified() == 1);
        // The same command again must undo the change in the document and the tree, whichever
        // state the node started in.
        Command(e.editor, ID_VISIBLE);
        CHECK(e.Both() == kSample);
    }
    // Not on the root: the command is disabled there.
    Editor e("commands visible root");
    e.Do({}, ID_VISIBLE);
    CHECK(e.Both() == kSample);
    CHECK(e.w.Modified() == 0);
}

TEST_CASE("Copy and Paste: the copy goes first with its whole sub-tree; Copy changes nothing")
{
    Editor e("commands paste");
    // Products is selected next, a node on which Paste is otherwise allowed, so only the empty
    // clipboard can account for the disabled button.
    ClearClipboard();
    Select(e.tree, NodeAt(e.tree, {0, 1}));
    CHECK_FALSE(e.Enabled(ID_PASTE));
    Command(e.editor, ID_COPY);
    CHECK(e.w.Modified() == 0);
    CHECK(e.Both() == kSample);
    // The block: the item's archive form, in steps of 4096 bytes.
    std::string bytes = GetClipboard();
    CHECK(bytes.size() == 4096);
    CHECK(bytes.find("Products") != std::string::npos);

    // On the same top-level menu: first in it.
    e.Do({0}, ID_PASTE);
    CHECK(e.Both() == "top-level Menu[Products[Tools,!Hidden],Home,Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]");
    CHECK(Selected(e.tree) == NodeAt(e.tree, {0, 0}));
    CHECK(e.w.Modified() == 1);
    // On a hidden leaf: a sub-menu for it, its image 4.
    e.Do({0, 2, 1}, ID_PASTE);
    CHECK(e.Both() == "top-level Menu[Products[Tools,!Hidden],Home,Products[Tools,!Hidden[Products[Tools,!Hidden]]],!Secret[!Deep]] top-level Menu[News]");
    CHECK(Image(e.tree, NodeAt(e.tree, {0, 2, 1})) == 4);
    CHECK(Expanded(e.tree, NodeAt(e.tree, {0, 2, 1})));
    // Paste stays disabled on the root, enabled elsewhere while the
    // clipboard holds an item.
    Select(e.tree, Root(e.tree));
    CHECK_FALSE(e.Enabled(ID_PASTE));
    Select(e.tree, NodeAt(e.tree, {1}));
    CHECK(e.Enabled(ID_PASTE));
}

TEST_CASE("Cut: the item goes to the clipboard and out of the document; its parent is selected")
{
    Editor e("commands cut");
    ClearClipboard();
    e.Do({0, 1}, ID_CUT);
    CHECK(e.Both() == "top-level Menu[Home,!Secret[!Deep]] top-level Menu[News]");
    CHECK(Selected(e.tree) == NodeAt(e.tree, {0}));
    CHECK(e.w.Modified() == 1);
    // The last item of a sub-menu: its parent becomes a leaf again.
    e.Do({0, 1, 0}, ID_CUT);
    CHECK(e.Both() == "top-level Menu[Home,!Secret] top-level Menu[News]");
    CHECK(Image(e.tree, NodeAt(e.tree, {0, 1})) == 6);
    CHECK(Selected(e.tree) == NodeAt(e.tree, {0, 1}));
    // Deep was cut last: it is what Paste brings.
    e.Do({1}, ID_PASTE);
    CHECK(e.Both() == "top-level Menu[Home,!Secret] top-level Menu[!Deep,News]");
    // Cut and Copy do nothing on a menu or the root.
    ClearClipboard();
    // The clipboard was emptied just before, so anything found on it afterwards would have been
    // put there by one of these two commands.
    e.Do({1}, ID_CUT);
    e.Do({}, ID_COPY);
    CHECK(GetClipboard().empty());
    CHECK(e.Both() == "top-level Menu[Home,!Secret] top-level Menu[!Deep,News]");
}

TEST_CASE("Paste of damaged clipboard data reports the read error and changes nothing")
{
    // A real item's form, cut short at every few bytes, and some noise.
    std::string good;
    {
        // The block limits this editor's life: it is closed before the one that receives the
        // damaged data is opened.
        Editor e("commands damaged source");
        ClearClipboard();
        e.Do({0, 1}, ID_COPY);
        good = GetClipboard();
        REQUIRE(good.size() == 4096);
    }
    // Its last bytes may be zeros: cut well inside it.
    size_t used = good.find_last_not_of('\0') + 1;
    std::vector<std::string> payloads = {std::string(), std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8),
                                         std::string(64, '\x7f')};
    for (size_t n : {used / 4, used / 2, used - 1}) payloads.push_back(good.substr(0, n));
    Editor e("commands damaged");
    int reported = 0;
    for (const std::string& payload : payloads) {
        CAPTURE(payload.size());
        // One editor takes all payloads, and some of them may be accepted and change the document.
        // So the state to compare with is read anew each time and isn't always the sample.
        std::string before = e.Both();
        int itemsBefore = (int)SendMessageA(e.tree, TVM_GETCOUNT, 0, 0);
        PutClipboard(payload);
        CBoxAnswers boxes;
        e.Do({0}, ID_PASTE);
        CHECK(boxes.Count() <= 1);
        // Either the read failed and was reported, with nothing changed, or
        // what was read (the rest of a cut form reads as empty values) went
        // in as one item.
        if (boxes.Count() > 0) {
            ++reported;
            CHECK(e.Both() == before);
        } else {
            // The result isn't needed: the call is made for its check that the tree and the
            // document still agree.
            e.Both();
            // More nodes, not exactly one more, since the item that was read can bring sub-items
            // along.
            CHECK((int)SendMessageA(e.tree, TVM_GETCOUNT, 0, 0) > itemsBefore);
        }
    }
    // The loop accepts either outcome for each payload, so this makes sure that the error path was
    // taken at least once.
    CHECK(reported > 0);
    Editor clean("commands damaged clean");
    // The whole form pastes.
    PutClipboard(good);
    clean.Do({0}, ID_PASTE);
    CHECK(clean.Both() == "top-level Menu[Products[Tools,!Hidden],Home,Products[Tools,!Hidden],!Secret[!Deep]] top-level Menu[News]");
}

TEST_CASE("update rules of the toolbar by the selected node")
{
    Editor e("commands rules");
    // These bytes are no copied item. The update rule for Paste goes by the presence of the
    // format, not by its content, so they are enough to enable it.
    PutClipboard(std::string(16, '\0'));
    struct Case {
        const char* what;
        std::vector<int> at;
        // cut stands for Copy too, and move for both Move Up and Move Down, as each pair follows
        // the same rule.
        BOOL cut, paste, move;
    } cases[] = {
        {"root", {}, FALSE, FALSE, FALSE},
        {"menu", {0}, FALSE, TRUE, TRUE},
        {"branch", {0, 1}, TRUE, TRUE, TRUE},
        {"leaf", {0, 0}, TRUE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        HTREEITEM node = NodeAt(e.tree, c.at);
        Select(e.tree, node);
        CHECK(e.Enabled(ID_CUT) == c.cut);
        CHECK(e.Enabled(ID_COPY) == c.cut);
        CHECK(e.Enabled(ID_PASTE) == c.paste);
        CHECK(e.Enabled(ID_MOVE_UP) == c.move);
        CHECK(e.Enabled(ID_MOVE_DOWN) == c.move);
        // Insert and Delete have commands and no rule that disables them.
        CHECK(e.Enabled(ID_INSERT));
        CHECK(e.Enabled(ID_DELETE));
    }
    ClearClipboard();
    Select(e.tree, NodeAt(e.tree, {0}));
    CHECK_FALSE(e.Enabled(ID_PASTE));
}

namespace {

// Reads the first pop-up menu this thread shows while it lives, then
// closes it with Esc: a watcher thread, since the menu's loop holds the
// thread that tracks it.
struct CMenuWatcher {
    struct Entry {
        std::string text;
        UINT id;
        BOOL separator, grayed, checked;
    };
    std::vector<Entry> entries;
    // Set only after entries is filled, and Esc is posted after that. So once the menu has closed
    // on that key and its loop has returned, the test finds the list complete.
    BOOL seen = FALSE;

    // The watcher must be made on the thread that will show the menu, since it takes the id of the
    // current thread, and before the command is sent, since that call doesn't return while the
    // menu is open. The event exists before the thread starts because the thread waits on it at
    // once.
    CMenuWatcher() : m_uiThread(GetCurrentThreadId())
    {
        m_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
    }
    ~CMenuWatcher()
    {
        // The thread is told to stop and waited for before the handles are closed, as it still
        // uses the event and this object until it returns.
        SetEvent(m_stop);
        WaitForSingleObject(m_thread, 5000);
        CloseHandle(m_thread);
        CloseHandle(m_stop);
    }
    // A copy would close the same handles a second time, and the thread holds the address of the
    // one original.
    CMenuWatcher(const CMenuWatcher&) = delete;
    CMenuWatcher& operator=(const CMenuWatcher&) = delete;

    // Compares the whole text, with its "&" marks, and gives the first match or null. The pointer
    // leads into entries and is good only while that list doesn't change.
    const Entry* Find(const char* text) const
    {
        for (const Entry& e : entries)
            if (e.text == text) return &e;
        return nullptr;
    }

private:
    static BOOL CALLBACK EachWindow(HWND hWnd, LPARAM lParam)
    {
        CMenuWatcher* self = (CMenuWatcher*)lParam;
        char cls[32] = {};
        GetClassNameA(hWnd, cls, sizeof cls);
        // #32768 is the window class of Windows' own pop-up menus. TRUE goes on to the next
        // window; FALSE at the end stops after the first menu read.
        if (strcmp(cls, "#32768") != 0 || !IsWindowVisible(hWnd)) return TRUE;
        // The message crosses threads, and the menu's own loop answers it. If no menu handle comes
        // back, seen stays FALSE and a later round tries again.
        HMENU menu = (HMENU)SendMessageA(hWnd, 0x01E1 /* MN_GETHMENU */, 0, 0);
        if (!menu) return TRUE;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[256] = {};
            // Set up anew for each entry, because the call writes the text's length back into cch,
            // which would then be too small a buffer size for the next one.
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            GetMenuItemInfoA(menu, (UINT)i, TRUE, &info);
            // The comparisons with 0 reduce each mask to 0 or 1, which lets the tests compare
            // these fields directly with TRUE, FALSE or a negated flag.
            self->entries.push_back(Entry{text, info.wID, (info.fType & MFT_SEPARATOR) != 0,
                                          (info.fState & MFS_GRAYED) != 0, (info.fState & MFS_CHECKED) != 0});
        }
        self->seen = TRUE;
        // Posted, not sent, so that the key goes through the message queue, where the menu's loop
        // picks it up like a real key press.
        PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return FALSE;
    }
    static DWORD WINAPI Watch(LPVOID p)
    {
        CMenuWatcher* self = (CMenuWatcher*)p;
        // The wait is both the pause of 10 ms between two looks and the stop signal: a time-out
        // means look again, a set event ends the loop.
        while (WaitForSingleObject(self->m_stop, 10) == WAIT_TIMEOUT) {
            if (!self->seen)
                EnumThreadWindows(self->m_uiThread, EachWindow, (LPARAM)self);
            else
                EnumThreadWindows(self->m_uiThread, Dismiss, 0);
        }
        return 0;
    }
    // Esc again while the menu is still there.
    static BOOL CALLBACK Dismiss(HWND hWnd, LPARAM)
    {
        char cls[32] = {};
        GetClassNameA(hWnd, cls, sizeof cls);
        if (strcmp(cls, "#32768") == 0 && IsWindowVisible(hWnd)) PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return TRUE;
    }

    DWORD m_uiThread;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
};

// A right-click with the cursor at a point of the tree's client area.
void RightClick(HWND editor, HWND tree, POINT at)
{
    ClientToScreen(tree, &at);
    // The real cursor is moved because the notification's NMHDR has no room for a position.
    SetCursorPos(at.x, at.y);
    NMHDR nm = {tree, (UINT_PTR)IDC_TREE, (UINT)NM_RCLICK};
    // Sent straight to the editor, as the tree control would notify its parent. The call returns
    // only after the popup has closed, so a watcher must already be running.
    SendMessageA(editor, WM_NOTIFY, IDC_TREE, (LPARAM)&nm);
}

POINT CentreOf(HWND tree, HTREEITEM h)
{
    // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle that it then
    // fills; TRUE asks for the text alone, not the whole row. It works only for a shown node, so
    // the node's parents must be expanded first.
    RECT rc = {};
    *(HTREEITEM*)&rc = h;
    SendMessageA(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

} // namespace

TEST_CASE("the right-click popup: it selects the node under the cursor and follows the update rules")
{
    Editor e("commands popup");
    PutClipboard(std::string(16, '\0'));
    RECT client;
    GetClientRect(e.tree, &client);
    // Five pixels above the lower edge, which has to lie below the last node shown for the empty
    // space cases to hold.
    POINT empty = {client.right / 2, client.bottom - 5};
    struct Case {
        const char* what;
        std::vector<int> select; // the node selected before
        std::vector<int> under;  // the node under the cursor; none: empty space
        // Needed because an empty path would otherwise mean the root, not the lack of a node.
        BOOL onNode;
        BOOL cut, visible, checked, move;
    } cases[] = {
        {"item under the cursor", {0}, {0, 1}, TRUE, TRUE, TRUE, TRUE, TRUE},
        {"hidden item", {}, {0, 2}, TRUE, TRUE, TRUE, FALSE, TRUE},
        {"empty space, menu selected", {1}, {}, FALSE, FALSE, TRUE, TRUE, TRUE},
        {"empty space, root selected", {}, {}, FALSE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        // Items of the first menu have a rectangle to click on only while that menu is expanded.
        SendMessageA(e.tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)NodeAt(e.tree, {0}));
        HTREEITEM selected = NodeAt(e.tree, c.select);
        Select(e.tree, selected);
        HTREEITEM under = nullptr;
        if (c.onNode) {
            under = NodeAt(e.tree, c.under);
        }
        CMenuWatcher watcher;
        RightClick(e.editor, e.tree, under ? CentreOf(e.tree, under) : empty);
        REQUIRE(watcher.seen);
        // A click on a node moves the selection there; a click on empty space leaves it, and the
        // popup then follows the node selected before.
        CHECK(Selected(e.tree) == (under ? under : selected));
        std::vector<std::string> texts;
        for (auto& entry : watcher.entries) texts.push_back(entry.separator ? "-" : entry.text);
        CHECK(texts == std::vector<std::string>{"&Cut", "C&opy", "&Paste", "-", "&Insert Menu/Item", "&Delete",
                                                "&Visible", "-", "Move &Up", "Move Do&wn"});
        CHECK(watcher.Find("&Cut")->grayed == !c.cut);
        CHECK(watcher.Find("C&opy")->grayed == !c.cut);
        CHECK(watcher.Find("&Paste")->grayed == (what == "empty space, root selected"));
        CHECK_FALSE(watcher.Find("&Insert Menu/Item")->grayed);
        CHECK_FALSE(watcher.Find("&Delete")->grayed);
        CHECK(watcher.Find("&Visible")->grayed == !c.visible);
        // The check mark is compared only where Visible applies, which leaves out the root.
        if (c.visible) CHECK(watcher.Find("&Visible")->checked == c.checked);
        CHECK(watcher.Find("Move &Up")->grayed == !c.move);
        CHECK(watcher.Find("&Insert Menu/Item")->id == (UINT)ID_INSERT_MENU);
    }
    // Nothing selected and nothing under the cursor: no popup.
    Select(e.tree, nullptr);
    // Goes on only if the tree really gave up its selection.
    if (!Selected(e.tree)) {
        CMenuWatcher watcher;
        RightClick(e.editor, e.tree, empty);
        // The watcher looks about every 10 ms, so this leaves it several rounds to notice a popup
        // that shouldn't be there.
        Sleep(100);
        CHECK_FALSE(watcher.seen);
    }
    CHECK(e.Both() == kSample);
}

TEST_CASE("Preview in Browser lists Use Default, the detected browsers and the user's; Use Default makes the page")
{
    HKEY key;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Marlowick\\Verdale Kestrova\\Specify Browser", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS);
    auto set = [&](const char* name, const char* value) {
        // The size of a REG_SZ value includes its final zero byte, hence the + 1.
        RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)strlen(value) + 1);
    };
    struct Case {
        const char* what;
        // With 0, the paths and names below are still written, so the case shows that BrowserNum
        // alone decides how many are listed.
        int users;
    } cases[] = {{"no user browsers", 0}, {"two user browsers", 2}};
    for (const Case& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        set("BrowserNum", c.users ? "2" : "0");
        set("Path1", "C:\\browsers\\first.exe");
        set("Name1", "First Browser");
        set("Path2", "C:\\browsers\\second.exe");
        set("Name2", "Second Browser");
        // Made after the values are written, so it finds them however early it reads them.
        Editor e("commands browsers");
        CMenuWatcher watcher;
        Command(e.editor, IDC_PREVIEW_IN_BROWSER);
        REQUIRE(watcher.seen);
        REQUIRE(watcher.entries.size() >= 2);
        CHECK(watcher.entries[0].text == "Use Default");
        CHECK(watcher.entries[0].id == (UINT)ID_USE_DEFAULT);
        CHECK(watcher.entries[1].separator);
        // Detected browsers from 32001 on; a separator and the user's after
        // one skipped id.
        size_t i = 2;
        UINT id = 32001;
        for (; i < watcher.entries.size() && !watcher.entries[i].separator; ++i, ++id) {
            CHECK(watcher.entries[i].id == id);
            CHECK_FALSE(watcher.entries[i].grayed);
        }
        // The number of detected browsers depends on the machine, so it is counted from the menu
        // and the later ids are worked out from it.
        int detected = (int)(i - 2);
        if (c.users == 0) {
            CHECK(i == watcher.entries.size());
        } else {
            REQUIRE(i + 3 == watcher.entries.size());
            CHECK(watcher.entries[i + 1].text == "First Browser");
            // With three browsers detected, they have ids 32001 to 32003, 32004 is skipped, and
            // the user's two are 32005 and 32006.
            CHECK(watcher.entries[i + 1].id == (UINT)(32001 + detected + 1));
            CHECK(watcher.entries[i + 2].text == "Second Browser");
            CHECK(watcher.entries[i + 2].id == (UINT)(32001 + detected + 2));
        }
    }
    RegCloseKey(key);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Marlowick\\Verdale Kestrova\\Specify Browser");

    // Use Default and a browser entry make the preview page first.
    Editor e("commands use default");
    CString tmp = Lib().copy.Folder() + "\\tmp";
    // Removed before each command, so that a page found afterwards must have been made by that
    // command.
    RemoveTree(tmp);
    Command(e.editor, ID_USE_DEFAULT);
    CHECK(FileExists(tmp + "\\Preview.htm"));
    RemoveTree(tmp);
    // An id that names no browser still makes the page and starts nothing.
    Command(e.editor, 32001 + 1000);
    CHECK(FileExists(tmp + "\\Preview.htm"));
}

namespace {

// The depth of the tree below node h, following first children.
int DepthBelow(HWND tree, HTREEITEM h)
{
    int depth = 0;
    for (HTREEITEM c = Child(tree, h); c; c = Child(tree, c)) ++depth;
    return depth;
}

HTREEITEM DeepestNode(HWND tree, HTREEITEM h)
{
    for (HTREEITEM c = Child(tree, h); c; c = Child(tree, c)) h = c;
    return h;
}

} // namespace

TEST_CASE("a deep document: the tree shows every level, a deep branch copies and pastes, and it saves whole")
{
    // A chain of items, one per level: 150 levels, as many as a widget file
    // once kept only 100 of, and one deep enough that a walk with a frame
    // per level would run out of this program's small stack.
    for (int levels : {150, 20000}) {
        CAPTURE(levels);
        CString folder = TestFolder("commands deep source");
        CAppletParameters doc;
        CKestrovaBody* menu = AddMenu(doc, "top");
        for (int level = 1; level < levels; ++level) {
            CString label;
            label.Format("level %d", level);
            menu = AddItem(menu, label)->m_pSubMenu;
        }
        REQUIRE(doc.GetLevels() == levels);
        Editor e("commands deep", WriteWidget(doc, folder + "\\deep.wgf"));

        // Root, the top-level menu, then one node per item.
        HTREEITEM top = NodeAt(e.tree, {0});
        CHECK(DepthBelow(e.tree, top) == levels - 1);
        HTREEITEM deepest = DeepestNode(e.tree, top);
        CString last;
        last.Format("level %d", levels - 1);
        CHECK(Text(e.tree, deepest) == last.GetString());

        // Insert at the bottom opens a level more, with nothing to answer.
        {
            CBoxAnswers boxes;
            Select(e.tree, deepest);
            Command(e.editor, ID_INSERT);
            CHECK(boxes.Count() == 0);
        }
        CHECK(DepthBelow(e.tree, top) == levels);
        CHECK(e.w.Modified() == 1);

        // The whole chain, copied and pasted into its own deepest item.
        e.Do({0, 0}, ID_COPY);
        deepest = DeepestNode(e.tree, top);
        {
            CBoxAnswers boxes;
            Select(e.tree, deepest);
            Command(e.editor, ID_PASTE);
            CHECK(boxes.Count() == 0);
        }
        CHECK(DepthBelow(e.tree, top) == 2 * levels);
        CAppletParameters back;
        e.w.ReadBack(e.folder, back);
        REQUIRE(back.GetTopMenuCount() == 1);
        CHECK(back.GetLevels() == 2 * levels + 1);

        // Cut of the pasted branch takes it out of tree and document; the
        // editor then ends with the rest of the deep tree in place.
        HTREEITEM pasted = Child(e.tree, deepest);
        REQUIRE(pasted != nullptr);
        Select(e.tree, pasted);
        Command(e.editor, ID_CUT);
        CHECK(DepthBelow(e.tree, top) == levels);
        CAppletParameters cut;
        e.w.ReadBack(e.folder, cut);
        CHECK(cut.GetLevels() == levels + 1);
    }
}
