// Deep documents: menus nest to any depth that fits in memory. A deep
// document writes, reads back whole and writes the same file again; it
// copies, stores and loads its clipboard form, makes its applet block and
// goes away without a walk that could run out of stack; hostile files and
// clipboard data of such depth cost neither the stack nor the shape. Each
// case runs on a stack far too small for a walk that recursed per level.
#include <doctest/doctest.h>

#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "FileSystem.h"
#include "ModelTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>

using namespace modeltest;

namespace {

// The two depths: one a widget file was once cut at, and one whose walk
// of even one small frame per level would overflow kStack.
const int kDeep = 20000;
const int kDepths[] = {150, kDeep};
const size_t kStack = 256 * 1024;

void OnSmallStack(const std::function<void()>& fn) { REQUIRE(modeltest::OnSmallStack(kStack, fn)); }

// A top-level menu whose first item opens a chain down to `levels` levels;
// every menu of the chain has `width` items, so the writers' numbering and
// links run through whole menus, not only single items.
CKestrovaBody* Chain(CAppletParameters& doc, int levels, int width) {
    CKestrovaBody* top = doc.AddNewTopMenu();
    CKestrovaBody* at = top;
    for (int level = 1; level < levels; ++level) {
        at->SetItemCount(width, FALSE);
        at->GetItem(width - 1)->m_strLabel.Format("level %d, last", level);
        at->m_nX = level;
        at = at->GetItem(0)->m_pSubMenu;
    }
    return at; // the deepest menu, without items
}

int WidthFor(int levels) { return levels > 1000 ? 1 : 3; }

std::string FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes the document's parameters into a widget file at path.
void WriteWidget(CAppletParameters& doc, const char* path) {
    CWidgetConfigFile file;
    REQUIRE(doc.WriteParameters(&file));
    REQUIRE(file.Write(path));
}

// Reads the widget file at path into a fresh document.
void ReadWidget(const char* path, CAppletParameters& doc) {
    CWidgetConfigFile file;
    REQUIRE(file.Read(path));
    doc.RemoveAllMenus();
    REQUIRE(doc.ReadParameters(&file, ""));
}

bool SameParameters(const CWidgetConfigFile& a, const CWidgetConfigFile& b) {
    const CMapStringToString &x = a.GetParameterMap(), &y = b.GetParameterMap();
    if (x.GetCount() != y.GetCount()) return false;
    for (int i = 0; i < x.GetCount(); ++i)
        if (x.GetKeyAt(i) != y.GetKeyAt(i) || x.GetValueAt(i) != y.GetValueAt(i)) return false;
    return true;
}

std::vector<BYTE> MenuForm(CAppletParameters& doc) {
    REQUIRE(doc.GetTopMenuCount() == 1);
    return StoreMenu(*doc.GetTopMenu(0));
}

// Parameters of a widget file whose menus 0 to count - 1 each hold one
// item with the next menu as its sub-menu: a chain `count` menus deep,
// linked top-down, bottom-up, or with a loop closed before the chain is
// hung from menu 0.
enum class Links { topDown, bottomUp, cycleFirst };

void HostileChain(CWidgetConfigFile& file, int count, Links links) {
    const char state[] = "0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,"
                         "0,16777215,1,0,0,14,0,0,0,0,0,1,0,,,";
    CString key, value, misc;
    misc.Format("%d,", count);
    for (int y = 0; y < count; ++y) {
        key.Format("MStyle-%d", y);
        value.Format("0,0,0,0,%d,15,80,20,5,0,m,1", y);
        file.SetParameter(key, value);
        key.Format("IStyle-%d", y);
        file.SetParameter(key, state);
        key.Format("I%d-1", y);
        value.Format("item %d,,,,,,,,,1,,,,,", y);
        file.SetParameter(key, value);
        misc += "1,";
    }
    misc += "-0,";
    switch (links) {
    case Links::topDown:
        for (int i = 0; i < count - 1; ++i) misc.AppendFormat("%d-%d,", i, i + 1);
        break;
    case Links::bottomUp:
        for (int i = count - 2; i >= 0; --i) misc.AppendFormat("%d-%d,", i, i + 1);
        break;
    case Links::cycleFirst:
        // 1 to count - 2 in a chain, the last of them back to menu 1 (the
        // loop, refused), then menu 0's item to menu 1; menu count - 1 is
        // left over.
        for (int i = 1; i < count - 2; ++i) misc.AppendFormat("%d-%d,", i, i + 1);
        misc.AppendFormat("%d-1,", count - 2);
        misc += "0-1,";
        break;
    }
    file.SetParameter("Misc", misc);
}

} // namespace

TEST_CASE("a deep document reads back whole and writes the same widget file again") {
    OnSmallStack([] {
        for (int levels : kDepths) {
            CAPTURE(levels);
            CAppletParameters doc;
            doc.RemoveAllMenus();
            Chain(doc, levels, WidthFor(levels));
            REQUIRE(doc.GetLevels() == levels);

            WriteWidget(doc, "deep_once.wgf");
            CAppletParameters back;
            ReadWidget("deep_once.wgf", back);
            CHECK(back.GetLevels() == levels);
            CHECK(MenuForm(back) == MenuForm(doc));

            WriteWidget(back, "deep_twice.wgf");
            const std::string once = FileBytes("deep_once.wgf");
            CHECK(once.size() > (size_t)levels * 100);
            CHECK(FileBytes("deep_twice.wgf") == once);
            FileSystem::Remove("deep_once.wgf");
            FileSystem::Remove("deep_twice.wgf");
        }
    });
}

TEST_CASE("a deep document copies, stores its clipboard form and makes its applet block") {
    OnSmallStack([] {
        for (int levels : kDepths) {
            CAPTURE(levels);
            CAppletParameters doc;
            doc.RemoveAllMenus();
            CKestrovaBody* deepest = Chain(doc, levels, WidthFor(levels));
            deepest->InsertNewItem()->m_strLabel = "at the bottom";
            const std::vector<BYTE> form = MenuForm(doc);

            // The document's deep copy, and the copy put back (the modal
            // editor's Cancel).
            CAppletParameters backup;
            backup.Copy(&doc);
            CHECK(MenuForm(backup) == form);
            doc.RemoveAllMenus();
            CHECK(doc.GetTopMenuCount() == 0);
            doc.Copy(&backup);
            CHECK(MenuForm(doc) == form);
            deepest = doc.GetTopMenu(0);
            while (!deepest->GetItem(0)->m_pSubMenu->m_items.IsEmpty()) deepest = deepest->GetItem(0)->m_pSubMenu;
            CHECK(deepest->GetItem(0)->m_strLabel == "at the bottom");

            // The applet block writes every menu of the chain, numbered from
            // the top: the deepest, which now has an item, last.
            {
                CWidgetConfigFile html;
                const CString block = doc.GetAppletHTML(&html, 2);
                CString last, past;
                last.Format("MStyle-%d\"", levels - 1);
                past.Format("MStyle-%d\"", levels);
                CHECK(block.Find(last) >= 0);
                CHECK(block.Find(past) < 0);
            }

            // A menu's and an item's copies.
            CKestrovaBody* top = doc.GetTopMenu(0);
            CKestrovaBody menuCopy(*top);
            CHECK(StoreMenu(menuCopy) == form);
            CKestrovaItem* head = top->GetItem(0);
            CKestrovaItem* pasted = top->AddItemCopy(head);
            REQUIRE(pasted);
            CHECK(pasted->m_pSubMenu->GetLevels() == levels);
            CHECK(doc.GetLevels() == levels + 1);

            // The clipboard form of the deep branch loads whole and stores the
            // same bytes; pasted into its own deepest menu it doubles the depth.
            const std::vector<BYTE> clip = StoreItem(*head);
            CKestrovaItem loaded("item");
            REQUIRE(LoadItem(clip, loaded) == -1);
            CHECK(StoreItem(loaded) == clip);
            CKestrovaBody* bottom = doc.FindParentMenu(top, deepest->GetItem(0));
            REQUIRE(bottom == deepest);
            deepest->AddItemCopy(&loaded);
            CHECK(doc.GetLevels() == 2 * levels);
            // Depth 0 is the top-level menus; the copy's last menu with items
            // lies at level 2 * levels - 1.
            CHECK(doc.FindMenuAtDepth(2 * levels - 2) != nullptr);
            CHECK(doc.FindMenuAtDepth(2 * levels - 1) == nullptr);

            // Bulk images down the whole branch, and the layout boxes.
            doc.ApplyImages("C:\\n.gif", "n/", "C:\\o.gif", "o/", "C:\\c.gif", "c/", top, TRUE);
            CHECK(deepest->GetItem(0)->m_strNormalImage == "C:\\n.gif");
            doc.ApplyAudio("C:\\o.au", "o/", "C:\\c.au", "c/", top, TRUE);
            CHECK(deepest->GetItem(0)->m_strClickAudio == "C:\\c.au");
            doc.m_rcLayout.SetEmpty();
            doc.AddMenuRect(top, 0, 0);
            CHECK_FALSE(doc.m_rcLayout.IsEmpty());
            // Everything goes with the documents, menus and items above.
        }
    });
}

TEST_CASE("hostile widget files of any depth read whole, and a loop is refused whatever its length") {
    OnSmallStack([] {
        for (Links links : {Links::topDown, Links::bottomUp, Links::cycleFirst}) {
            CAPTURE((int)links);
            const int count = kDeep;
            CWidgetConfigFile file;
            HostileChain(file, count, links);
            CAppletParameters doc;
            doc.RemoveAllMenus();
            CHECK(doc.ReadParameters(&file, ""));
            REQUIRE(doc.GetTopMenuCount() == 1);
            // Every menu read and the empty sub-menu of the last item.
            CHECK(doc.GetLevels() == (links == Links::cycleFirst ? count : count + 1));

            // What was read writes, reads back and writes the same again.
            CWidgetConfigFile once, twice;
            doc.WriteParameters(&once);
            CAppletParameters back;
            back.RemoveAllMenus();
            REQUIRE(back.ReadParameters(&once, ""));
            back.WriteParameters(&twice);
            CHECK(SameParameters(once, twice));
        }
        // A loop through every menu and no way in: nothing to attach.
        CWidgetConfigFile file;
        HostileChain(file, kDeep, Links::topDown);
        CString misc = file.GetParameter("Misc", "");
        CString loop;
        loop.Format("%d-0,", kDeep - 1);
        misc.Replace("-0,", loop);
        file.SetParameter("Misc", misc);
        CAppletParameters doc;
        doc.RemoveAllMenus();
        CHECK(doc.ReadParameters(&file, ""));
        CHECK(doc.GetTopMenuCount() == 0);
    });
}

TEST_CASE("deep clipboard data loads whole, and cut anywhere is refused without harm") {
    OnSmallStack([] {
        CKestrovaItem top("top");
        CKestrovaItem* at = &top;
        for (int i = 0; i < kDeep; ++i) at = at->m_pSubMenu->InsertNewItem();
        const std::vector<BYTE> bytes = StoreItem(top);
        {
            CKestrovaItem loaded("item");
            REQUIRE(LoadItem(bytes, loaded) == -1);
            CHECK(loaded.m_pSubMenu->GetLevels() == kDeep + 1);
        }
        for (size_t keep : {bytes.size() - 1, bytes.size() / 2, bytes.size() / 10}) {
            CAPTURE(keep);
            std::vector<BYTE> part(bytes.begin(), bytes.begin() + (long)keep);
            CKestrovaItem loaded("item");
            CHECK(LoadItem(part, loaded) == CArchiveException::endOfFile);
        }
    });
}
