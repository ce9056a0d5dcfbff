// Support files: the resource list and its numbering, the copier's
// decisions in both copy modes, the conflict hand-over, and the byte
// comparison of two files. Real files in a folder below the working folder.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "LibraryFolder.h"
#include "SupportFileTestSupport.h"

#include <string>
#include <vector>

using sftest::FileExists;
using sftest::ReadFile;
using sftest::RecordingConflicts;
using sftest::TempFolder;
using sftest::WriteFile;

namespace {

// The menu starts without items and is handed to the applet; the returned pointer is kept only to
// fill it.
CKestrovaBody* AddTop(CAppletParameters& applet) {
    CKestrovaBody* menu = new CKestrovaBody(0, "top-level Menu");
    applet.AddTopMenu(menu, FALSE);
    return menu;
}

CKestrovaItem* AddItem(CKestrovaBody* menu, const char* label, BOOL visible = TRUE) {
    CKestrovaItem* item = new CKestrovaItem(label);
    item->m_bVisible = visible;
    menu->AddItem(item, FALSE);
    return item;
}

// Joins each record as name|local folder|web path in list order, so one vector comparison checks
// content, order and count together.
std::vector<std::string> Records(const CWidgetConfigFile& file) {
    std::vector<std::string> out;
    for (short i = 0; i < file.GetResourceNumber(); ++i)
        out.push_back(std::string(file.GetResourceName(i)) + "|" + file.GetResourceLocalPath(i).str() + "|" +
                      file.GetResourceWebPath(i).str());
    return out;
}

// Sets the library folder for one test and puts the old one back.
struct LibraryFolderScope {
    // The initializer runs before the constructor body, so the old folder is saved before the new
    // one is set. The destructor also runs when a REQUIRE throws, so later tests do not inherit
    // this folder.
    CString old = GetLibraryFolder();
    explicit LibraryFolderScope(const std::string& folder) { SetLibraryFolder(folder.c_str()); }
    ~LibraryFolderScope() { SetLibraryFolder(old); }
};

CString P(const std::string& s) { return CString(s.c_str()); }

} // namespace

TEST_CASE("a document without files lists only the class file, from the library folder") {
    CAppletParameters applet;
    CWidgetConfigFile file;
    applet.m_strAppletWebPath = "applet/";
    AddItem(AddTop(applet), "plain");
    // A leftover record shows that building the list starts from an empty one: the count below is
    // 1, not 2.
    file.AddResource(CResourceEntry("stale", "x\\", "y/"));
    {
        LibraryFolderScope lib("C:\\Program Files\\Kestrova");
        CHECK(applet.BuildResourceList(&file) == 1);
        CHECK(Records(file) == std::vector<std::string>{"tavlink.class|C:\\Program Files\\Kestrova\\|applet/"});
    }
    // With an empty library folder the local path is a single backslash, because the backslash is
    // added to whatever the folder text is. A null file gives a count of 0.
    LibraryFolderScope none("");
    CHECK(applet.BuildResourceList(&file) == 1);
    CHECK(Records(file) == std::vector<std::string>{"tavlink.class|\\|applet/"});
    CHECK(applet.BuildResourceList(nullptr) == 0);
}

TEST_CASE("the list holds every file of every item in numbering order, and drops vanished ones") {
    TempFolder dir("list");
    const std::string f = dir.Folder("f");
    // The files must exist, because the list drops paths whose file is gone. Each holds its own
    // name as content.
    for (const char* n : {"bg.gif", "bg.au", "n.gif", "o.gif", "c.gif", "o.au", "c.au", "q.gif", "r.gif", "s.gif"})
        WriteFile(f + n, n);
    // This test creates no class file, yet the list carries its record; only the folder text
    // matters here.
    LibraryFolderScope lib("L:");

    CAppletParameters applet;
    CWidgetConfigFile file;
    applet.m_strBackImage = P(f + "bg.gif");
    applet.m_strImageWebPath = "bgi/";
    applet.m_strBackAudio = P(f + "bg.au");
    applet.m_strAudioWebPath = "bga/";
    // A disabled top menu and a hidden item are listed like all others.
    CKestrovaBody* t1 = AddTop(applet);
    t1->m_bEnabled = FALSE;
    CKestrovaItem* p = AddItem(t1, "p");
    CKestrovaItem* q = AddItem(t1, "q", FALSE);
    CKestrovaItem* r = AddItem(p->m_pSubMenu, "r");
    CKestrovaBody* t2 = AddTop(applet);
    CKestrovaItem* s = AddItem(t2, "s");
    p->m_strNormalImage = P(f + "n.gif");
    p->m_strMouseOverImage = P(f + "o.gif");
    p->m_strClickImage = P(f + "c.gif");
    p->m_strMouseOverAudio = P(f + "o.au");
    p->m_strClickAudio = P(f + "c.au");
    p->m_strNormalImageWebPath = "1/";
    p->m_strMouseOverImageWebPath = "2/";
    p->m_strClickImageWebPath = "3/";
    p->m_strMouseOverAudioWebPath = "4/";
    p->m_strClickAudioWebPath = "5/";
    q->m_strNormalImage = P(f + "q.gif");
    r->m_strClickAudio = P(f + "r.gif");
    s->m_strNormalImage = P(f + "s.gif");
    s->m_strClickImage = P(f + "n.gif"); // used twice: listed twice
    s->m_strClickImageWebPath = "1/";

    // One class file, two background files, five from p, one each from q and r, and two from s
    // make 12. Each item gives its images before its sounds.
    CHECK(applet.BuildResourceList(&file) == 12);
    const std::string fp = f; // folder part with its backslash
    CHECK(Records(file) == std::vector<std::string>{
                               "tavlink.class|L:\\|",   "bg.gif|" + fp + "|bgi/", "bg.au|" + fp + "|bga/",
                               "n.gif|" + fp + "|1/",   "o.gif|" + fp + "|2/",    "c.gif|" + fp + "|3/",
                               "o.au|" + fp + "|4/",    "c.au|" + fp + "|5/",     "q.gif|" + fp + "|",
                               "r.gif|" + fp + "|",     "s.gif|" + fp + "|",      "n.gif|" + fp + "|1/",
                           });
    // The numbering pass: every menu numbered depth first, every item listed.
    CHECK(t1->m_nIndex == 0);
    // Menus and items follow different orders. Menus are numbered depth first, so r's sub-menu
    // gets 2 before q's gets 3. Items are listed menu by menu, so q comes before r, which sits one
    // level deeper.
    CHECK(p->m_pSubMenu->m_nIndex == 1);
    CHECK(r->m_pSubMenu->m_nIndex == 2);
    CHECK(q->m_pSubMenu->m_nIndex == 3);
    CHECK(t2->m_nIndex == 4);
    CHECK(s->m_pSubMenu->m_nIndex == 5);
    CHECK(applet.m_nMenuCounter == 6);
    REQUIRE(applet.m_numberedItems.GetSize() == 4);
    CHECK(applet.m_numberedItems[0] == p);
    CHECK(applet.m_numberedItems[1] == q);
    CHECK(applet.m_numberedItems[2] == r);
    CHECK(applet.m_numberedItems[3] == s);

    sftest::RemoveFile(f + "bg.au");
    sftest::RemoveFile(f + "n.gif");
    // bg.au was listed once and n.gif twice, so three records go and 9 remain. The fields that
    // named them are cleared, while their web paths stay.
    CHECK(applet.BuildResourceList(&file) == 9);
    CHECK(applet.m_strBackAudio.IsEmpty());
    CHECK(p->m_strNormalImage.IsEmpty());
    CHECK(s->m_strClickImage.IsEmpty());
    CHECK(p->m_strNormalImageWebPath == "1/");
    // With bg.au and n.gif gone, o.gif moves up to index 2, right behind the class file and
    // bg.gif.
    CHECK(Records(file)[2] == "o.gif|" + fp + "|2/");
}

TEST_CASE("copy mode 0: copies what is missing, moves the paths, hands over conflicts") {
    TempFolder dir("copy0");
    const std::string src = dir.Folder("src"), dst = dir.Folder("dst"), lib = dir.Folder("lib");
    WriteFile(lib + "tavlink.class", "CLASS");
    // The trailing backslash is cut because the library folder is given without one; its users add
    // it themselves.
    LibraryFolderScope libScope(lib.substr(0, lib.size() - 1));
    // Must be in scope before CopySupportFiles runs so that it receives the conflicts; without it
    // the default handler would answer. Every subcase runs this setup again, with its own folders
    // and counters.
    RecordingConflicts conflicts;

    CAppletParameters applet;
    CKestrovaBody* menu = AddTop(applet);
    CKestrovaItem* a = AddItem(menu, "a");
    CKestrovaItem* b = AddItem(menu, "b", FALSE);

    SUBCASE("missing files are copied once; a shared file moves both fields") {
        WriteFile(src + "shared.gif", "SHARED");
        WriteFile(src + "hidden.au", "HIDDEN");
        WriteFile(dst + "tavlink.class", "OLD CLASS");
        a->m_strNormalImage = P(src + "shared.gif");
        b->m_strMouseOverImage = P(src + "shared.gif");
        b->m_strClickAudio = P(src + "hidden.au");
        // In mode 0 a path whose file does not exist is not a conflict: the field is cleared and
        // the rest of the copy goes on.
        applet.m_strBackImage = P(src + "gone.gif"); // never existed
        applet.CopySupportFiles(dst.c_str(), 0);
        CHECK(a->m_strNormalImage == P(dst + "shared.gif"));
        // The first field's copy puts the source path into the copied list. The second finds it
        // there and moves without another copy.
        CHECK(b->m_strMouseOverImage == P(dst + "shared.gif"));
        CHECK(b->m_strClickAudio == P(dst + "hidden.au"));
        CHECK(applet.m_strBackImage.IsEmpty());
        CHECK(ReadFile(dst + "shared.gif") == "SHARED");
        CHECK(ReadFile(dst + "hidden.au") == "HIDDEN");
        CHECK(ReadFile(src + "shared.gif") == "SHARED");
        CHECK(ReadFile(dst + "tavlink.class") == "CLASS"); // always over what is there
        // The handler is created once per call with the destination folder and destroyed at its
        // end, but it runs only if there was a conflict. That is why destinations has one entry
        // while runs is 0.
        CHECK(conflicts.destinations == std::vector<std::string>{dst});
        CHECK(conflicts.fields.empty());
        CHECK(conflicts.runs == 0);
        CHECK(conflicts.destroyed == 1);
    }
    SUBCASE("a file already in the destination folder stays where it is") {
        WriteFile(dst + "here.gif", "HERE");
        a->m_strNormalImage = P(dst + "here.gif");
        applet.CopySupportFiles(dst.c_str(), 0);
        CHECK(a->m_strNormalImage == P(dst + "here.gif"));
        CHECK(ReadFile(dst + "here.gif") == "HERE");
        CHECK(conflicts.runs == 0);
    }
    SUBCASE("same name and bytes: no copy, no conflict, the path moves") {
        WriteFile(src + "same.gif", "BYTES");
        WriteFile(dst + "same.gif", "BYTES");
        // Two empty files count as identical as well, so this pair must not end as a conflict.
        WriteFile(src + "empty.au", "");
        WriteFile(dst + "empty.au", "");
        a->m_strNormalImage = P(src + "same.gif");
        a->m_strClickAudio = P(src + "empty.au");
        applet.CopySupportFiles(dst.c_str(), 0);
        CHECK(a->m_strNormalImage == P(dst + "same.gif"));
        CHECK(a->m_strClickAudio == P(dst + "empty.au"));
        CHECK(conflicts.runs == 0);
    }
    SUBCASE("every conflict of the call goes to one run of one handler") {
        WriteFile(src + "diff.gif", "SOURCE");
        WriteFile(dst + "diff.gif", "TARGET");
        // An empty file against a full one is tried in both directions, because a length of 0 on
        // either side must still count as a difference.
        WriteFile(src + "empty.gif", "");
        WriteFile(dst + "empty.gif", "FULL");
        WriteFile(src + "full.au", "FULL");
        WriteFile(dst + "full.au", "");
        WriteFile(src + "fine.gif", "FINE");
        applet.m_strBackAudio = P(src + "full.au");
        a->m_strNormalImage = P(src + "diff.gif");
        a->m_strMouseOverImage = P(src + "fine.gif");
        b->m_strClickImage = P(src + "empty.gif"); // hidden items too
        // This field and a's normal image share one source. A conflict does not put the path into
        // the copied list, so the file is compared again and both fields are handed over.
        b->m_strMouseOverAudio = P(src + "diff.gif");
        applet.CopySupportFiles(dst.c_str(), 0);
        CHECK(conflicts.destinations.size() == 1);
        CHECK(conflicts.runs == 1);
        CHECK(conflicts.destroyed == 1);
        // The order is that of the resource list: background files first, then the items, each
        // with images before sounds. REQUIRE guards the indexing below, which would run past the
        // end of a shorter vector.
        REQUIRE(conflicts.fields.size() == 4);
        // The handler gets the addresses of the model's own strings, not copies. A resolution
        // written through them changes the document directly, so the items must stay alive until
        // the handler has run.
        CHECK(conflicts.fields[0] == &applet.m_strBackAudio);
        CHECK(conflicts.fields[1] == &a->m_strNormalImage);
        CHECK(conflicts.fields[2] == &b->m_strClickImage);
        CHECK(conflicts.fields[3] == &b->m_strMouseOverAudio);
        CHECK(conflicts.texts == std::vector<std::string>{src + "full.au", src + "diff.gif", src + "empty.gif",
                                                          src + "diff.gif"});
        // The handler's resolution lands in the model's own fields.
        CHECK(applet.m_strBackAudio == "resolved");
        CHECK(b->m_strMouseOverAudio == "resolved");
        // The files in the way are untouched; the rest was copied.
        CHECK(ReadFile(dst + "diff.gif") == "TARGET");
        CHECK(ReadFile(dst + "empty.gif") == "FULL");
        CHECK(ReadFile(dst + "full.au") == "");
        CHECK(a->m_strMouseOverImage == P(dst + "fine.gif"));
        CHECK(ReadFile(dst + "fine.gif") == "FINE");
    }
}

// No RecordingConflicts is declared here, so the built-in handler takes the conflict. The field
// keeps naming the source file, and the file in the destination keeps its content.
TEST_CASE("the default conflict handler leaves the fields as they are") {
    TempFolder dir("copydefault");
    const std::string src = dir.Folder("src"), dst = dir.Folder("dst");
    WriteFile(src + "x.gif", "ONE");
    WriteFile(dst + "x.gif", "TWO");
    CAppletParameters applet;
    applet.m_strBackImage = P(src + "x.gif");
    applet.CopySupportFiles(dst.c_str(), 0);
    CHECK(applet.m_strBackImage == P(src + "x.gif"));
    CHECK(ReadFile(dst + "x.gif") == "TWO");
}

TEST_CASE("copy mode 1 copies everything over and changes no path") {
    TempFolder dir("copy1");
    const std::string src = dir.Folder("src"), dst = dir.Folder("dst"), lib = dir.Folder("lib");
    WriteFile(lib + "tavlink.class", "CLASS");
    LibraryFolderScope libScope(lib.substr(0, lib.size() - 1));
    RecordingConflicts conflicts;
    WriteFile(src + "a.gif", "NEW");
    WriteFile(dst + "a.gif", "OLD");
    // The destination has a b.au while the source folder has none, so this content also shows that
    // an absent source leaves the file there alone.
    WriteFile(dst + "b.au", "KEPT");
    WriteFile(dst + "tavlink.class", "OLD CLASS");

    CAppletParameters applet;
    CKestrovaItem* item = AddItem(AddTop(applet), "i", FALSE);
    item->m_strNormalImage = P(src + "a.gif");
    item->m_strClickAudio = P(src + "b.au"); // missing: not looked for, not cleared
    applet.m_strBackImage = P(dst + "b.au"); // already in the destination: left alone
    // A value other than 1 behaves the same way, so the mode is not a matter of 1 alone; 0 is the
    // mode that compares files and moves paths.
    for (int mode : {1, -7}) {
        CAPTURE(mode);
        applet.CopySupportFiles(dst.c_str(), mode);
        CHECK(ReadFile(dst + "a.gif") == "NEW");
        CHECK(ReadFile(dst + "b.au") == "KEPT");
        CHECK(ReadFile(dst + "tavlink.class") == "CLASS");
        CHECK(item->m_strNormalImage == P(src + "a.gif"));
        CHECK(item->m_strClickAudio == P(src + "b.au"));
        CHECK(applet.m_strBackImage == P(dst + "b.au"));
        CHECK(conflicts.runs == 0);
        // Changes the copied file again so that the second mode has to overwrite it itself and
        // cannot pass on the result of the first.
        WriteFile(dst + "a.gif", "CHANGED");
    }
}

TEST_CASE("CopyResourceFile decisions") {
    TempFolder dir("decisions");
    const std::string src = dir.Folder("src"), dst = dir.Folder("dst");
    WriteFile(src + "f.gif", "F");
    CAppletParameters applet;
    // CopySupportFiles is left out here: the test supplies the copied list itself and so sees what
    // a single call reads from it and adds to it. The return value is FALSE only in the conflict
    // case.
    CCopiedFileList copied;

    SUBCASE("an empty path is nothing to do") {
        CString path;
        CHECK(applet.CopyResourceFile(path, dst.c_str(), copied, 0));
        CHECK(path.IsEmpty());
        CHECK(copied.GetCount() == 0);
    }
    SUBCASE("a path in the copied list moves without a copy or comparison") {
        CString path = P(src + "f.gif");
        // Puts the path in the list although nothing was copied. The path moves all the same and
        // no file appears in the destination, which shows that a listed path is not looked at on
        // disk again.
        copied.Add(path);
        CHECK(applet.CopyResourceFile(path, dst.c_str(), copied, 0));
        CHECK(path == P(dst + "f.gif"));
        CHECK_FALSE(FileExists(dst + "f.gif"));
    }
    SUBCASE("a copy joins the copied list with the path as it stood") {
        CString path = P(src + "f.gif");
        CHECK(applet.CopyResourceFile(path, dst.c_str(), copied, 0));
        CHECK(path == P(dst + "f.gif"));
        // The list stores the source path from before the move. The field already holds the new
        // path, so adding it after the move would keep later fields with the same source from
        // matching.
        CHECK(copied.Contains(P(src + "f.gif")));
        CHECK(ReadFile(dst + "f.gif") == "F");
    }
    SUBCASE("a conflict leaves the path and the list alone") {
        WriteFile(dst + "f.gif", "G");
        CString path = P(src + "f.gif");
        // FALSE tells the caller to hand this field to the conflict handler, so the path must
        // still name the source file at that point.
        CHECK_FALSE(applet.CopyResourceFile(path, dst.c_str(), copied, 0));
        CHECK(path == P(src + "f.gif"));
        CHECK(copied.GetCount() == 0);
    }
    SUBCASE("copy-all onto the file's own folder keeps the file") {
        CString path = P(src + "f.gif");
        // Source and destination are the same file here. A plain copy could empty it before
        // reading it, so the content is checked afterwards.
        CHECK(applet.CopyResourceFile(path, src.c_str(), copied, 1));
        CHECK(ReadFile(src + "f.gif") == "F");
        CHECK(path == P(src + "f.gif"));
    }
}

TEST_CASE("the copied list ignores case") {
    CCopiedFileList list;
    list.Add("C:\\Pics\\Arrow.gif");
    CHECK(list.Contains("c:\\PICS\\arrow.GIF"));
    // One letter short of the stored path: the comparison ignores case but still takes the whole
    // text, not just a beginning.
    CHECK_FALSE(list.Contains("C:\\Pics\\Arrow.gi"));
    CHECK(list.GetCount() == 1);
    // Adding the same path in other case does not create a second entry, so the count stays 1.
    list.Add("c:\\pics\\ARROW.gif");
    CHECK(list.GetCount() == 1);
}

TEST_CASE("FilesDiffer") {
    TempFolder dir("differ");
    const std::string f = dir.Folder("f");
    // The large files have 1,048,576 bytes and differ in just the first or the last one. A
    // comparison that works in blocks must therefore cover both ends.
    std::string big(1 << 20, 'x');
    std::string bigLast = big;
    bigLast.back() = 'y';
    std::string bigFirst = big;
    bigFirst.front() = 'y';
    WriteFile(f + "a", "same bytes");
    WriteFile(f + "b", "same bytes");
    WriteFile(f + "c", "same bytez");
    WriteFile(f + "d", "same bytes!");
    WriteFile(f + "e1", "");
    WriteFile(f + "e2", "");
    WriteFile(f + "big", big);
    WriteFile(f + "big2", big);
    WriteFile(f + "bigLast", bigLast);
    WriteFile(f + "bigFirst", bigFirst);
    // Creates a folder inside f. The last table row passes it without its backslash, so the path
    // names something that exists but is not a file.
    std::string sub = dir.Folder("f\\sub");

    struct Case { std::string a, b; BOOL differ; };
    // A file that cannot be opened counts as different, even when both paths name the same absent
    // file. The copier then treats it as a conflict rather than as already in place. The pair a
    // and d share their first ten bytes, so only the length tells them apart, and it is tried in
    // both orders.
    const Case cases[] = {
        {f + "a", f + "b", FALSE},        {f + "a", f + "a", FALSE},      {f + "a", f + "c", TRUE},
        {f + "a", f + "d", TRUE},         {f + "d", f + "a", TRUE},       {f + "e1", f + "e2", FALSE},
        {f + "e1", f + "a", TRUE},        {f + "a", f + "e1", TRUE},      {f + "a", f + "missing", TRUE},
        {f + "missing", f + "a", TRUE},   {f + "missing", f + "missing", TRUE},
        {f + "big", f + "big2", FALSE},   {f + "big", f + "bigLast", TRUE}, {f + "bigFirst", f + "big", TRUE},
        {f + "a", sub.substr(0, sub.size() - 1), TRUE},
    };
    for (const Case& c : cases) {
        CAPTURE(c.a);
        CAPTURE(c.b);
        CHECK(FilesDiffer(c.a.c_str(), c.b.c_str()) == c.differ);
    }
    // A null path takes the same way as a file that cannot be opened: it differs.
    CHECK(FilesDiffer(nullptr, (f + "a").c_str()));
    // Every file was closed again: the folder can go.
    sftest::RemoveFile(f + "a");
    sftest::RemoveFile(f + "big");
}
