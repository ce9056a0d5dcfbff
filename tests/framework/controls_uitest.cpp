// The control wrappers on real controls: list view in report view, tree
// view, combo and list boxes, spin with buddy, rich edit, tabs, tool tips,
// image lists, and the GDI wrappers that draw the owner-drawn buttons.
#include <doctest/doctest.h>

#include "CommonCtrls.h"
#include "RichEdit.h"
#include "UiTestSupport.h"
#include "WinApp.h"

#include <string>

namespace {

// As in MFC, the program has one global application object, constructed before main runs.
CWinApp theApp("Controls Test App");

// A test case gets a fresh parent window. The test body is a member function of a class derived
// from this one, so the wrappers declared in it are destroyed before the parent window is.
struct ParentFixture {
    CWnd parent;
    ParentFixture()
    {
        REQUIRE(parent.CreateEx(0, nullptr, "Controls", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
    }
    ~ParentFixture() { parent.DestroyWindow(); }
};

const CRect kRect(10, 10, 400, 300);

} // namespace

TEST_CASE_FIXTURE(ParentFixture, "a report-view list control holds rows, texts, data and states")
{
    CListCtrl list;
    // Report view is needed for columns, and LVS_EDITLABELS for the EditLabel call further down.
    REQUIRE(list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS,
                        kRect, &parent, 4009));
    // List view extended styles are set by a message once the window exists; they are not the
    // extended window styles given to CreateEx.
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    CHECK((list.GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0u);
    // Measured in pixels with the control's own font, so the column fits its heading and the same
    // number can be read back.
    int w = list.GetStringWidth("Destination File Name");
    CHECK(w > 0);
    CHECK(list.InsertColumn(0, "Destination File Name", LVCFMT_LEFT, w) == 0);
    CHECK(list.InsertColumn(1, "Resource File", LVCFMT_LEFT, list.GetStringWidth("Resource File") + 140) == 1);
    CHECK(list.GetColumnWidth(0) == w);

    // InsertItem fills column 0; the other columns are set through SetItemText with the row and
    // the column.
    CHECK(list.InsertItem(0, "menu.gif") == 0);
    CHECK(list.InsertItem(1, "back.gif") == 1);
    CHECK(list.SetItemText(0, 1, "C:\\Web\\menu.gif"));
    // The control cuts text to the buffer it is given without reporting the full length, so a
    // getter with one fixed buffer would return a shortened path.
    std::string longPath(1000, 'p');
    CHECK(list.SetItemText(1, 1, longPath.c_str()));
    CHECK(list.GetItemCount() == 2);
    CHECK(list.GetItemText(0, 0) == "menu.gif");
    CHECK(list.GetItemText(0, 1) == "C:\\Web\\menu.gif");
    CHECK(list.GetItemText(1, 1).str() == longPath); // longer than a first buffer
    // Row 5 does not exist, and the getter answers with an empty string.
    CHECK(list.GetItemText(5, 0) == "");

    // Just its address matters: a pointer-sized value that would come back changed if item data
    // were cut to 32 bits in a 64-bit build.
    int refs = 0;
    CHECK(list.SetItemData(1, (DWORD_PTR)&refs));
    CHECK(list.GetItemData(1) == (DWORD_PTR)&refs);
    // Starting at -1 includes row 0 in the search. Nothing has the focus yet.
    CHECK(list.GetNextItem(-1, LVNI_FOCUSED) == -1);
    // The second argument holds the new bits and the third the mask of bits to change, so other
    // states of the row stay as they are.
    CHECK(list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED));
    CHECK(list.GetNextItem(-1, LVNI_FOCUSED) == 1);
    CHECK(list.GetNextItem(-1, LVNI_SELECTED) == 1);
    CHECK(list.GetSelectedCount() == 1u);

    // The list view must have the focus before a label edit can start.
    list.SetFocus();
    CEdit* edit = list.EditLabel(1);
    REQUIRE(edit != nullptr);
    // Handles are compared because two wrapper objects may stand for one window. The edit window
    // belongs to the list view and exists just while the label is being edited.
    CHECK(list.GetEditControl()->GetSafeHwnd() == edit->GetSafeHwnd());
    CString text;
    edit->GetWindowText(text);
    CHECK(text == "back.gif");
    list.SendMessage(LVM_CANCELEDITLABEL); // ends the edit without a change
    PumpPending();

    LVFINDINFO find = {};
    // psz is used because of this flag, which asks for a match of the whole text.
    find.flags = LVFI_STRING;
    find.psz = "back.gif";
    CHECK(list.FindItem(&find) == 1);
    // Later rows move up, so "back.gif" is found at index 0 afterwards.
    CHECK(list.DeleteItem(0));
    CHECK(list.GetItemText(0, 0) == "back.gif");
    CHECK(list.DeleteAllItems());
    CHECK(list.GetItemCount() == 0);
}

TEST_CASE_FIXTURE(ParentFixture, "a tree control builds, walks, selects and deletes items")
{
    CTreeCtrl tree;
    REQUIRE(tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                        kRect, &parent, 1000));
    CImageList images;
    REQUIRE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1));
    // The list stores its own copy of the picture. The icon is a shared system one, so it is not
    // destroyed here.
    CHECK(images.Add(LoadIconA(nullptr, (LPCSTR)IDI_APPLICATION)) == 0);
    // The return value is the list that was set before, and a new tree has none.
    CHECK(tree.SetImageList(&images, TVSIL_NORMAL) == nullptr);

    HTREEITEM root = tree.InsertItem("Applet", 0, 0);
    HTREEITEM menu1 = tree.InsertItem("Menu 1", root);
    HTREEITEM menu2 = tree.InsertItem("Menu 2", root);
    HTREEITEM item = tree.InsertItem("Item", menu1);
    // Inserted last but placed ahead of "Item", so it becomes the first child of menu1. Without
    // TVI_FIRST an item goes to the end.
    HTREEITEM first = tree.InsertItem("First", menu1, TVI_FIRST);
    REQUIRE(root);
    REQUIRE(item);
    CHECK(tree.GetCount() == 5u);
    CHECK(tree.GetRootItem() == root);
    CHECK(tree.GetChildItem(root) == menu1);
    CHECK(tree.GetNextSiblingItem(menu1) == menu2);
    CHECK(tree.GetPrevSiblingItem(menu2) == menu1);
    CHECK(tree.GetNextSiblingItem(menu2) == nullptr);
    CHECK(tree.GetChildItem(menu1) == first);
    CHECK(tree.GetParentItem(item) == menu1);
    CHECK(tree.GetParentItem(root) == nullptr);
    CHECK(tree.ItemHasChildren(menu1));
    CHECK_FALSE(tree.ItemHasChildren(menu2));

    int model = 0;
    CHECK(tree.SetItemData(item, (DWORD_PTR)&model));
    CHECK(tree.GetItemData(item) == (DWORD_PTR)&model);
    CHECK(tree.SetItemText(menu2, "Renamed"));
    CHECK(tree.GetItemText(menu2) == "Renamed");
    // As with the list view, a label longer than a usual buffer must come back whole.
    std::string longLabel(600, 'L');
    CHECK(tree.SetItemText(menu2, longLabel.c_str()));
    CHECK(tree.GetItemText(menu2).str() == longLabel);

    CHECK(tree.Expand(root, TVE_EXPAND));
    CHECK((tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) != 0u);
    // Selecting an item in a collapsed branch makes the tree open its parents. The rectangle query
    // below depends on that, since it fails for an item that is not visible.
    CHECK(tree.SelectItem(item));
    CHECK(tree.GetSelectedItem() == item);
    CRect rc;
    // TRUE limits the rectangle to the label, so its centre is a point that hits the item.
    CHECK(tree.GetItemRect(item, &rc, TRUE));
    CHECK(tree.HitTest(rc.CenterPoint()) == item);

    // Deleting a branch takes its children along: Menu 1, Item and First go, and 5 - 3 leaves 2.
    CHECK(tree.DeleteItem(menu1));
    CHECK(tree.GetCount() == 2u);
    CHECK(tree.GetChildItem(root) == menu2);
    CHECK(tree.DeleteAllItems());
    CHECK(tree.GetCount() == 0u);
}

TEST_CASE_FIXTURE(ParentFixture, "combo and list boxes hold strings with data")
{
    CComboBox combo;
    // For a drop-down combo the height given here includes the opened list, not just the closed
    // box.
    REQUIRE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 200, 200), &parent, 1));
    CListBox listBox;
    REQUIRE(listBox.Create(WS_VISIBLE | LBS_NOTIFY | WS_BORDER, CRect(210, 10, 400, 200), &parent, 2));
    // Neither box has a sort style, so strings keep this order: Left 0, Center 1, Right 2.
    for (const char* s : {"Left", "Center", "Right"}) {
        combo.AddString(s);
        listBox.AddString(s);
    }
    CHECK(combo.GetCount() == 3);
    CHECK(combo.SetItemData(2, 77) != CB_ERR);
    CHECK(combo.GetItemData(2) == 77u);
    // Matches the whole string but ignores case; -1 searches from the top.
    CHECK(combo.FindStringExact(-1, "center") == 1);
    CHECK(combo.SetCurSel(1) == 1);
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    CHECK(text == "Center");
    // Index 9 does not exist. The string must be emptied and not keep "Center" from the call
    // before.
    combo.GetLBText(9, text);
    CHECK(text == "");
    CHECK(combo.InsertString(0, "Top") == 0);
    // DeleteString returns how many strings are left: four after the insertion, three now.
    CHECK(combo.DeleteString(0) == 3);

    CHECK(listBox.GetCount() == 3);
    listBox.SetCurSel(2);
    listBox.GetText(listBox.GetCurSel(), text);
    CHECK(text == "Right");
    // Unlike FindStringExact, this accepts a prefix.
    CHECK(listBox.FindString(-1, "Ce") == 1);
    listBox.ResetContent();
    CHECK(listBox.GetCount() == 0);
}

TEST_CASE_FIXTURE(ParentFixture, "a spin control sets the number in its buddy edit")
{
    CEdit edit;
    REQUIRE(edit.Create(WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 10, 100, 30), &parent, 1003));
    CSpinButtonCtrl spin;
    // UDS_SETBUDDYINT makes the spin write its position into the buddy. The empty rectangle is
    // enough because UDS_ALIGNRIGHT places and sizes the spin against the edit.
    REQUIRE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT,
                        CRect(0, 0, 0, 0), &parent, 1011));
    spin.SetBuddy(&edit);
    CHECK(spin.GetBuddy()->GetSafeHwnd() == edit.GetSafeHwnd());
    // Must come before SetPos, as a position outside the range is clamped to it.
    spin.SetRange32(0, 5000);
    int lo = -1, hi = -1;
    spin.GetRange(lo, hi);
    CHECK(lo == 0);
    CHECK(hi == 5000);
    spin.SetPos(4321);
    CString text;
    edit.GetWindowText(text);
    CHECK(text == "4321"); // no thousands separator
    // The 16-bit position message returns the position in the low word and an error flag in the
    // high word.
    CHECK(LOWORD(spin.GetPos()) == 4321);
    edit.SetSel(0, -1);
    edit.ReplaceSel("12");
    // Asking for the position reads the buddy's text again, so typed input counts without another
    // SetPos.
    CHECK(LOWORD(spin.GetPos()) == 12);
}

TEST_CASE_FIXTURE(ParentFixture, "a rich edit control takes more than 64 KB once its limit is raised")
{
    CRichEditCtrl rich;
    REQUIRE(rich.Create(WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, kRect, &parent, 1));
    char cls[32] = {};
    // The class decides how text is counted: this older rich edit keeps a line break as two
    // characters, on which the lengths below rely.
    GetClassNameA(rich.GetSafeHwnd(), cls, sizeof cls);
    CHECK(std::string(cls) == "RICHEDIT");
    // Has to precede SetWindowText, because the default limit is below the 100000 characters used
    // here.
    rich.LimitText(200000);
    // 1000 lines of 100 characters, line break included.
    std::string text;
    // 1 + 97 + 2 = 100 characters a line, so line n starts at character 100 * n.
    for (int i = 0; i < 1000; ++i) text += "Z" + std::string(97, 'a') + "\r\n";
    rich.SetWindowText(text.c_str());
    CHECK(rich.GetTextLength() == 100000);
    // Character 100 is the Z that opens the second line; the end position 105 is exclusive.
    rich.SetSel(100, 105);
    CHECK(rich.GetSelText() == "Zaaaa");
    long start = -1, end = -1;
    rich.GetSel(start, end);
    CHECK(start == 100);
    CHECK(end == 105);
    rich.ReplaceSel("<applet>");
    // Five selected characters gave way to eight: 100000 - 5 + 8.
    CHECK(rich.GetTextLength() == 100003);
    rich.SetReadOnly(TRUE);
    CHECK((rich.GetStyle() & ES_READONLY) != 0u);
}

TEST_CASE_FIXTURE(ParentFixture, "tabs and tool tips")
{
    CTabCtrl tabs;
    REQUIRE(tabs.Create(WS_VISIBLE, kRect, &parent, 1));
    CHECK(tabs.InsertItem(0, "General") == 0);
    CHECK(tabs.InsertItem(1, "Style") == 1);
    CHECK(tabs.InsertItem(2, "Normal") == 2);
    CHECK(tabs.GetItemCount() == 3);
    // The first tab inserted into an empty control becomes the current one.
    CHECK(tabs.GetCurSel() == 0);
    tabs.SetCurSel(2);
    CHECK(tabs.GetCurSel() == 2);
    // A copy, since AdjustRect changes its argument. FALSE turns the control's window rectangle
    // into the smaller area left for a page below the tabs.
    CRect page = kRect;
    tabs.AdjustRect(FALSE, &page);
    CHECK(page.Height() < kRect.Height());
    CHECK(tabs.DeleteItem(1));
    CHECK(tabs.GetItemCount() == 2);

    CButton button;
    REQUIRE(button.Create("New Widget", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 320, 100, 350), &parent, 1000));
    CToolTipCtrl tips;
    REQUIRE(tips.Create(&parent));
    tips.Activate(TRUE);
    CHECK(tips.AddTool(&button, "New Widget"));
    CHECK(tips.GetToolCount() == 1);
    tips.UpdateTipText("Still new", &button);
    TOOLINFO ti = {};
    // The size without the structure's last member, which older versions of the common controls
    // accept as well as newer ones.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = parent.GetSafeHwnd();
    // A tool is found by its owner window together with its id. Here these are the parent and the
    // button's handle, and they must match what AddTool registered.
    ti.uId = (UINT_PTR)button.GetSafeHwnd();
    char buf[80] = {};
    ti.lpszText = buf;
    tips.SendMessage(TTM_GETTEXTA, sizeof buf, (LPARAM)&ti);
    CHECK(std::string(buf) == "Still new");
    // A made-up mouse move over the button. The relay is exercised without a check on whether a
    // tip appears.
    MSG msg = {button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)};
    tips.RelayEvent(&msg);
    tips.DelTool(&button);
    CHECK(tips.GetToolCount() == 0);
}

TEST_CASE_FIXTURE(ParentFixture, "image lists take bitmaps with a mask colour and icons, and draw")
{
    CClientDC screen(&parent);
    CDC mem;
    REQUIRE(mem.CreateCompatibleDC(&screen));
    CBitmap strip;
    // Wide enough for two 16 by 16 images side by side.
    REQUIRE(strip.CreateCompatibleBitmap(&screen, 32, 16));
    CBitmap* old = mem.SelectObject(&strip);
    mem.FillSolidRect(0, 0, 32, 16, RGB(255, 0, 255));
    // The blue square covers pixels 4 to 11 both ways in the first image; the second image is
    // nothing but mask colour.
    mem.FillSolidRect(4, 4, 8, 8, RGB(0, 0, 255));
    // A bitmap must not be selected into a device context while the image list reads it.
    mem.SelectObject(old);

    CImageList images;
    REQUIRE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1));
    // Returns the index of the first image added. The strip counts as 32 / 16 = 2 images, so the
    // icon gets index 2.
    CHECK(images.Add(&strip, RGB(255, 0, 255)) == 0);
    CHECK(images.GetImageCount() == 2);
    CHECK(images.Add(LoadIconA(nullptr, (LPCSTR)IDI_APPLICATION)) == 2);

    CBitmap target;
    REQUIRE(target.CreateCompatibleBitmap(&screen, 16, 16));
    old = mem.SelectObject(&target);
    // A green ground tells the cases apart: (1, 1) lies in the masked border and stays green, (6,
    // 6) lies in the blue square.
    mem.FillSolidRect(0, 0, 16, 16, RGB(0, 255, 0));
    CHECK(images.Draw(&mem, 0, CPoint(0, 0), ILD_TRANSPARENT));
    CHECK(mem.GetPixel(1, 1) == RGB(0, 255, 0)); // masked out
    CHECK(mem.GetPixel(6, 6) == RGB(0, 0, 255));
    mem.SelectObject(old);
}

TEST_CASE_FIXTURE(ParentFixture, "device contexts and drawing objects clean up after themselves")
{
    CClientDC screen(&parent);
    CDC mem;
    REQUIRE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    REQUIRE(bmp.CreateCompatibleBitmap(&screen, 20, 20));
    BITMAP info = {};
    REQUIRE(bmp.GetBitmap(&info));
    CHECK(info.bmWidth == 20);
    // The old bitmap is kept so it can be selected back before bmp is destroyed; GDI does not
    // delete a bitmap that is still selected.
    CBitmap* old = mem.SelectObject(&bmp);
    mem.FillSolidRect(CRect(0, 0, 20, 20), RGB(10, 20, 30));
    // Right and bottom are exclusive, so a rectangle ending at 12 has its dark edges at x = 11 and
    // y = 11.
    mem.Draw3dRect(CRect(2, 2, 12, 12), RGB(255, 255, 255), RGB(0, 0, 0));
    CHECK(mem.GetPixel(0, 0) == RGB(10, 20, 30));
    CHECK(mem.GetPixel(2, 2) == RGB(255, 255, 255));   // top-left edge
    CHECK(mem.GetPixel(11, 5) == RGB(0, 0, 0));        // right edge
    CHECK(mem.GetPixel(5, 11) == RGB(0, 0, 0));        // bottom edge
    CHECK(mem.GetPixel(5, 5) == RGB(10, 20, 30));      // inside untouched
    // Declared outside the block so the handle can still be examined once the pen object is gone.
    HGDIOBJ hPen = nullptr;
    {
        CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
        hPen = pen.GetSafeHandle();
        CPen* oldPen = mem.SelectObject(&pen);
        mem.MoveTo(0, 15);
        mem.LineTo(20, 15);
        // The pen must be out of the device context before its destructor runs, or the deletion
        // checked below would not be clean.
        mem.SelectObject(oldPen);
        CHECK(GetObjectType(hPen) == (DWORD)OBJ_PEN);
    }
    CHECK(GetObjectType(hPen) == 0u); // deleted with its object
    // Drawn pixels outlive the pen. Row 15 lies below the 3D rectangle, so no edge colour
    // interferes.
    CHECK(mem.GetPixel(10, 15) == RGB(255, 0, 0));
    CSize extent = mem.GetTextExtent("Caption");
    CHECK(extent.cx > 0);
    mem.SelectObject(old);

    CStatic label;
    REQUIRE(label.Create("Label", WS_VISIBLE, CRect(0, 0, 80, 20), &parent));
    // Declared after label and therefore destroyed before it, so the window has to be closed
    // explicitly at the end.
    CFont own;
    LOGFONT lf = {};
    // A negative height asks for the character height of 11 units, leaving out the internal
    // leading; a positive one would mean the cell height.
    lf.lfHeight = -11;
    lstrcpyA(lf.lfFaceName, "MS Sans Serif");
    REQUIRE(own.CreateFontIndirect(&lf));
    label.SetFont(&own, FALSE);
    // The control refers to the font by handle and does not take ownership, so own must last as
    // long as the label uses it.
    CHECK(label.GetFont()->GetSafeHandle() == own.GetSafeHandle());
    LOGFONT back = {};
    CHECK(own.GetLogFont(&back));
    CHECK(back.lfHeight == -11);
    label.DestroyWindow(); // before the font goes
}
