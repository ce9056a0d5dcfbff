/*
 * Runs the widget toolbar: it listens to button and command bar events, enables or disables the
 * buttons to suit the page, and inserts or edits widgets in the page. A click goes through
 * cbButton_Click, which first needs a saved page in normal view, then picks ConfigWidget when a
 * widget is selected and InsertWidget when none is. Both let the component show its configuration,
 * write its file below the page's folder and end in InsertHTML, whose id marker lets a later click
 * find that file again. Button tags index sProgIDs and sWidgetPaths, so these must be filled
 * before events arrive. Late-bound callers come in through the member table, vtable callers
 * through XClsPlinket, and both reach the same methods.
 */
#include "clsPlinket.h"
#include "frmNewWidget.h"
#include "Module1.h"
#include "ClassFactory.h"
#include <vector>

IMPLEMENT_DYNCREATE(clsPlinket, CAutomationObject)

// {000C0352-0000-0000-C000-000000000046}, {000C0351-0000-0000-C000-000000000046}
const IID DIID_CommandBarsEvents = {0x000c0352, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID DIID_CommandBarButtonEvents = {0x000c0351, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {
// Folder below the page's own folder that holds the widget files; part of the relative path kept
// in the marker.
const char kWidgetFolder[] = "_wgfres";
// SelectedWgfFile relies on this text being 15 characters long, with one separator after it. If it
// changes, the 15 and 16 there must change too, and pages already marked are no longer recognised.
const char kMarkerPrefix[] = "Verdale Widgets";
const long kViewNormal = 1;
// This and the next number are equal without a clash, because each belongs to a different event
// interface and is tested in its own sink.
const DISPID kDispidClick = 1;
const DISPID kDispidOnUpdate = 1;

// An automation date counts days, and a day has 86,400,000 milliseconds.
const double kOneMillisecond = 1.0 / 86400000;

// The current local date and time as an automation date, to the
// millisecond (the conversion drops them; widget file names are made from
// this and two widgets can be made within one second).
DATE Now()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    DATE d = 0;
    SystemTimeToVariantTime(&st, &d);
    // For example, 250 milliseconds add 250 / 86400000 of a day to the whole-second date.
    return d + st.wMilliseconds * kOneMillisecond;
}

// The date as the platform's automation conversion writes a double for the
// user's locale.
CString DateText(DATE d)
{
    // The decimal separator follows the user's locale, so the same date can read 45000.5 on one
    // machine and 45000,5 on another. The text ends up in file names and titles and is not parsed
    // back here.
    BSTR text = nullptr;
    if (FAILED(VarBstrFromR8(d, LOCALE_USER_DEFAULT, 0, &text)))
        AfxThrowOleException(E_FAIL);
    // VarBstrFromR8 leaves its string to the caller, so it is freed here once s is made.
    CString s = AfxStringFromBSTR(text);
    SysFreeString(text);
    return s;
}

// The first tag opening found case-insensitively gets the marker id; the
// rest of the tag follows unchanged.
CString MarkFirstTag(const CString& html, const char* opening, const CString& marker)
{
    // The lower-case copy serves only to find the position; the cut is made in the original text.
    // The opening must itself be in lower case to match, and it replaces the tag's own spelling,
    // so OBJECT comes out as object. Without a match the HTML comes back unchanged.
    CString lower = html;
    lower.MakeLower();
    int at = lower.Find(opening);
    if (at < 0)
        return html;
    int len = lstrlenA(opening);
    return html.Left(at) + opening + " id=\"" + marker + "\"" + html.Mid(at + len);
}

// A variant's text; null, empty and missing values read as "".
CString TextOf(const COleVariant& v)
{
    if (v.vt == VT_EMPTY || v.vt == VT_NULL)
        return CString();
    return v.AsString();
}

// Tells whether a value expected to hold an object holds none: either no value at all, or an
// interface type with a null pointer. SelectedWgfFile asks this before it wraps the active
// element.
BOOL IsNothing(const COleVariant& v)
{
    return v.vt == VT_EMPTY || v.vt == VT_NULL || (v.vt == VT_DISPATCH && !v.pdispVal) ||
           (v.vt == VT_UNKNOWN && !v.punkVal);
}

// Limits creation to the components of the toolbar. This matters because ConfigWidget also passes
// on a ProgID that it read from a widget file.
BOOL IsToolbarProgID(const CString& progID)
{
    for (const CString& p : sProgIDs)
        if (p == progID)
            return TRUE;
    return FALSE;
}

// Creates a component of a toolbar's ProgID; FALSE (with the message) when
// it can't be had.
BOOL CreateInstalled(const CString& progID, CLateObject& widget)
{
    if (IsToolbarProgID(progID)) {
        HRESULT hr = E_FAIL;
        // The new object is built in a local and moved out only on success, so the caller's widget
        // is untouched when this returns FALSE.
        CLateObject made;
        if (made.CreateDispatch(progID, &hr)) {
            widget = std::move(made);
            return TRUE;
        }
    }
    // Reached both for a ProgID that has no button and for one whose component can't be created.
    AddinMessageBox("This widget is not installed in your machine!");
    return FALSE;
}
} // namespace

#define CLS_HANDLER(fn) AUTO_HANDLER_OF(clsPlinket, fn)

// Each row gives name, dispatch number, kind, result type, argument types and handler. The get and
// put of a property share one number. The argument types must agree with what the handler reads:
// InsertWidget declares VT_I2 and its handler calls GetShort(0).
const AUTO_MEMBER clsPlinket::s_members[] = {
    {"cbButton", 1, autoPropGet, VT_DISPATCH, {}, CLS_HANDLER(DispGetButton)},
    {"cbButton", 1, autoPropPut, VT_EMPTY, {VT_DISPATCH}, CLS_HANDLER(DispSetButton)},
    {"cbBars", 2, autoPropGet, VT_DISPATCH, {}, CLS_HANDLER(DispGetBars)},
    {"cbBars", 2, autoPropPut, VT_EMPTY, {VT_DISPATCH}, CLS_HANDLER(DispSetBars)},
    {"IsInsertable", 3, autoMethod, VT_BOOL, {}, CLS_HANDLER(DispIsInsertable)},
    {"GetWgfFile", 4, autoMethod, VT_BSTR, {}, CLS_HANDLER(DispGetWgfFile)},
    {"InsertWidget", 5, autoMethod, VT_EMPTY, {VT_I2}, CLS_HANDLER(DispInsertWidget)},
    {"ConfigWidget", 6, autoMethod, VT_EMPTY, {VT_BSTR, VT_BSTR}, CLS_HANDLER(DispConfigWidget)},
    {"GetCurrentFilePath", 7, autoMethod, VT_BSTR, {}, CLS_HANDLER(DispGetCurrentFilePath)},
    {"InsertHTML", 8, autoMethod, VT_EMPTY, {VT_DISPATCH, VT_BSTR}, CLS_HANDLER(DispInsertHTML)},
};
const int clsPlinket::s_memberCount = (int)(sizeof(s_members) / sizeof(s_members[0]));

clsPlinket::clsPlinket()
{
    EnableAutomation(s_members, s_memberCount, IID__clsPlinket);
    // The dual interface object forwards each call through this pointer, so it must be set before
    // the object is handed out.
    m_xDual.m_pOuter = this;
    m_xDual.m_piid = &IID__clsPlinket;
    // Counts as a use of the module until the destructor's AfxOleUnlockApp; the two must stay
    // paired.
    AfxOleLockApp();
}

clsPlinket::~clsPlinket()
{
    // The event sinks hold a plain pointer to this object, so both are disconnected before it
    // goes. An event arriving later would otherwise run on a destroyed object.
    SetButton(nullptr);
    SetBars(nullptr);
    AfxOleUnlockApp();
}

void* clsPlinket::GetInterfaceHook(REFIID iid)
{
    // A request for plain IDispatch is also answered with the dual object, so both kinds of caller
    // get the same pointer. No reference is added here.
    if (IsEqualIID(iid, IID__clsPlinket) || IsEqualIID(iid, IID_IDispatch))
        return static_cast<_clsPlinket*>(&m_xDual);
    return nullptr;
}

// ------------------------------------------------------------------ events

void clsPlinket::SetButton(IDispatch* button)
{
    // The old sink is disconnected and released before a new one is made, so one click can't reach
    // cbButton_Click through two sinks. A null button just ends the connection.
    if (m_pButtonSink) {
        m_pButtonSink->Disconnect();
        m_pButtonSink->Release();
        m_pButtonSink = nullptr;
    }
    m_cbButton = CLateObject::Of(button);
    if (button)
        m_pButtonSink = CEventSink::Connect(button, DIID_CommandBarButtonEvents, [this](DISPID id, DISPPARAMS* p) {
            // Click(Ctrl, CancelDefault): the arguments come last first.
            if (id != kDispidClick || !p || p->cArgs < 2)
                return;
            // With two arguments, Ctrl is rgvarg[1] and CancelDefault is rgvarg[0].
            VARIANT& ctrl = p->rgvarg[p->cArgs - 1];
            VARIANT& cancel = p->rgvarg[p->cArgs - 2];
            // The control may come by value or by reference. Any other form gives null, and
            // cbButton_Click then falls back on the stored button.
            IDispatch* control = ctrl.vt == VT_DISPATCH ? ctrl.pdispVal
                                 : ctrl.vt == (VT_DISPATCH | VT_BYREF) && ctrl.ppdispVal ? *ctrl.ppdispVal
                                                                                         : nullptr;
            VARIANT_BOOL* cancelDefault = cancel.vt == (VT_BOOL | VT_BYREF) ? cancel.pboolVal : nullptr;
            cbButton_Click(control, cancelDefault);
        });
}

void clsPlinket::SetBars(IDispatch* bars)
{
    // Same order as in SetButton: the old sink goes first, and null leaves the object without a
    // source of update events.
    if (m_pBarsSink) {
        m_pBarsSink->Disconnect();
        m_pBarsSink->Release();
        m_pBarsSink = nullptr;
    }
    m_cbBars = CLateObject::Of(bars);
    if (bars)
        m_pBarsSink = CEventSink::Connect(bars, DIID_CommandBarsEvents, [this](DISPID id, DISPPARAMS*) {
            if (id == kDispidOnUpdate)
                cbBars_OnUpdate();
        });
}

// Throws when there is no host instead of returning an empty object. SelectedWgfFile and
// GetCurrentFilePath let this through, so their callers must be ready to catch it.
CLateObject clsPlinket::HostApplication()
{
    IDispatch* app = GetHostApplication();
    if (!app)
        AfxThrowOleDispatchException("The add-in is not connected to FrontPage.");
    return CLateObject::Of(app);
}

void clsPlinket::EnableAll(const CLateObject& controls, long count, BOOL enable)
{
    // The controls are numbered from 1, unlike the tags, which count from 0.
    for (long i = 1; i <= count; ++i)
        CLateObject(controls.GetItem("Item", COleVariant(i))).Put("Enabled", COleVariant::Bool(enable));
}

void clsPlinket::cbBars_OnUpdate()
{
    // Ends silently on any failure; the states already set stay.
    try {
        IDispatch* barDispatch = GetWidgetBar();
        if (!barDispatch)
            return;
        CLateObject bar = CLateObject::Of(barDispatch);
        // A hidden bar ends the work here, before the page is queried or a component is created.
        if (!bar.Bool("Visible"))
            return;
        CLateObject controls = bar.Object("Controls");
        long n = controls.Long("Count");
        if (n < 1)
            return;
        CLateObject app = HostApplication();
        if (app.Object("ActivePageWindow").Long("ViewMode") != kViewNormal) {
            EnableAll(controls, n, FALSE);
            return;
        }
        // SelectedWgfFile is used rather than GetWgfFile, which would put up a message box
        // whenever an update event met a failure.
        CString f = SelectedWgfFile();
        CString full = f.IsEmpty() ? CString() : ResolveWidgetFile(GetCurrentFilePath(), f);
        // No widget, or a marker that names no file of this page (a click
        // then tells the user why it can't be opened).
        if (f.IsEmpty() || full.IsEmpty() || sProgIDs.empty()) {
            EnableAll(controls, n, TRUE);
            return;
        }
        // The first button's component serves only as a reader here: it loads the file, whichever
        // widget wrote it, and tells the ProgID stored in it.
        CLateObject widget = CLateObject::Create(sProgIDs[0]);
        widget.Call("ReadConfigFile", {COleVariant(full)});
        CString progID = widget.Text("ProgID");
        // Stays -1 when the file's ProgID has no button; no tag from 0 upwards then matches, and
        // the whole bar stays disabled.
        long idx = -1;
        for (long i = 0; i < n && i < (long)sProgIDs.size(); ++i)
            if (progID == sProgIDs[(size_t)i])
                idx = i;
        EnableAll(controls, n, FALSE);
        for (long i = 1; i <= n; ++i) {
            CLateObject control(controls.GetItem("Item", COleVariant(i)));
            // The tag decides, not the position in the bar. If the file's ProgID is sProgIDs[2],
            // the control with tag 2 is enabled, wherever it stands.
            if (AfxAtoi(TextOf(control.Get("Tag"))) == idx)
                control.Put("Enabled", COleVariant::Bool(TRUE));
        }
    } catch (CException* e) {
        e->Delete();
    }
}

void clsPlinket::cbButton_Click(IDispatch* ctrl, VARIANT_BOOL*)
{
    // Comes before the selection is read, because it may switch the window to normal view.
    if (!IsInsertable())
        return;
    CString f = GetWgfFile();
    long index = -1;
    try {
        index = AfxAtoi(TextOf(CLateObject::Of(ctrl ? ctrl : m_cbButton.m_lpDispatch).Get("Tag")));
    } catch (CException* e) {
        ReportFailure(e);
        return;
    }
    // The tag is text from the control, so the number is held to the table before it is used as an
    // index.
    if (index < 0 || index >= (long)sProgIDs.size())
        return;
    if (!f.IsEmpty())
        ConfigWidget(sProgIDs[(size_t)index], f);
    else
        InsertWidget((short)index);
}

// ------------------------------------------------------------------ page

BOOL clsPlinket::IsInsertable()
{
    try {
        CLateObject window = HostApplication().Object("ActivePageWindow");
        CString address = TextOf(window.Get("Caption"));
        // The compared prefix is 10 characters long. An unsaved page has no folder yet, and widget
        // files are stored relative to one.
        if (address.Left(10) == "unsaved://") {
            AddinMessageBox("You must save this file before using Verdale widgets.", MB_OK | MB_ICONINFORMATION);
            return FALSE;
        }
        if (window.Long("ViewMode") == kViewNormal)
            return TRUE;
        if (AddinMessageBox("You must switch to design window to use Verdale widgets.\r\nSwitch to normal view mode now?",
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        window.Put("ViewMode", COleVariant(kViewNormal));
        return TRUE;
    } catch (CException* e) {
        ReportFailure(e);
        return FALSE;
    }
}

CString clsPlinket::SelectedWgfFile()
{
    CLateObject doc = HostApplication().Object("ActiveDocument");
    CLateObject selection = doc.Object("selection");
    // Asked first, because the document can report an active element even when nothing is
    // selected.
    if (TextOf(selection.Get("type")).CompareNoCase("None") == 0)
        return CString();
    COleVariant element = doc.Get("activeElement");
    if (IsNothing(element))
        return CString();
    CString s = TextOf(CLateObject(element).Get("id"));
    // For the id "Verdale Widgets:_wgfres\a.wgf" the first 15 characters match, the colon at index
    // 15 is skipped, and Mid(16) gives "_wgfres\a.wgf". An id of exactly 16 characters gives an
    // empty path, which callers take as no widget.
    if (s.GetLength() >= 16 && s.Left(15).CompareNoCase(kMarkerPrefix) == 0)
        return s.Mid(16);
    return CString();
}

// The variant for clicks and automation callers: a failure is shown to the user and then reads as
// no widget.
CString clsPlinket::GetWgfFile()
{
    try {
        return SelectedWgfFile();
    } catch (CException* e) {
        ReportFailure(e);
        return CString();
    }
}

CString clsPlinket::GetCurrentFilePath()
{
    CLateObject location = HostApplication().Object("ActiveDocument").Object("location");
    CString s = TextOf(location.Get("pathname"));
    s.Replace('/', '\\');
    int at = s.ReverseFindMB('\\');
    // Drops the leading slash and the file name. "/C:/site/page.htm" has become
    // "\C:\site\page.htm" with its last backslash at index 8, so Mid(1, 8) gives "C:\site\" with
    // its trailing backslash.
    if (at >= 0)
        s = s.Mid(1, at);
    return s;
}

// ------------------------------------------------------------------ widgets

BOOL clsPlinket::WriteWidgetFile(const CLateObject& widget, const CString& path, BOOL copyMode, BOOL ex)
{
    // The new text goes beside the file first, so that a failure anywhere
    // leaves the old file whole.
    CString temp;
    // Takes the first free name, starting with a.wgf.0.saving for a.wgf. When all 100 are taken,
    // nothing is written and the result is FALSE.
    for (int i = 0; i < 100 && temp.IsEmpty(); ++i) {
        CString candidate;
        candidate.Format("%s.%d.saving", (const char*)path, i);
        if (GetFileAttributesA(candidate) == INVALID_FILE_ATTRIBUTES)
            temp = candidate;
    }
    if (temp.IsEmpty())
        return FALSE;
    BOOL written = FALSE;
    try {
        // copyMode reaches the component only through the Ex call; without ex it has no effect.
        COleVariant r = ex ? widget.Call("WriteConfigFileEx", {COleVariant(temp), COleVariant::Bool(copyMode)})
                           : widget.Call("WriteConfigFile", {COleVariant(temp)});
        written = r.AsBool();
    } catch (CException*) {
        // The partial file is removed, then the exception goes on so that the caller can show its
        // text.
        DeleteFileA(temp);
        throw;
    }
    // The component's own success is not enough: the temporary file must exist too. Only then does
    // it replace the target, and the call returns after the move has been written to disk.
    if (written && GetFileAttributesA(temp) != INVALID_FILE_ATTRIBUTES &&
        MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    DeleteFileA(temp);
    return FALSE;
}

void clsPlinket::InsertWidget(short nIndex)
{
    try {
        if (nIndex < 0 || nIndex >= (short)sProgIDs.size())
            return;
        CString p = sProgIDs[(size_t)nIndex];
        // The dialog is obtained by reference, so its input fields are set anew for each use, and
        // before InitForm.
        frmNewWidget& dialog = GetNewWidgetDialog();
        dialog.sProgID = p;
        dialog.sPlinketPath = (size_t)nIndex < sWidgetPaths.size() ? sWidgetPaths[(size_t)nIndex] : CString();
        dialog.sHTMLFilePath = GetCurrentFilePath();
        if (!dialog.InitForm())
            return;
        dialog.ShowModal();
        if (!dialog.bOk)
            return;
        CString page = GetCurrentFilePath();
        CString t = dialog.sTemplateWgfFile;
        if (!t.IsEmpty()) {
            CString folder, name;
            SplitPath(t, folder, name);
            // A template that already lies in this page's widget folder is edited in place, not
            // copied. With the page in C:\site\, the template C:\site\_wgfres\a.wgf goes to
            // ConfigWidget as _wgfres\a.wgf. The comparison works because SplitPath keeps the
            // trailing backslash.
            if (folder == page + kWidgetFolder + "\\") {
                ConfigWidget(p, CString(kWidgetFolder) + "\\" + name);
                return;
            }
        }
        if (!IsLocalFolderPath(page)) {
            AddinMessageBox("The folder of this page (\"" + page + "\") is not a folder on this machine. The widget can't be saved.");
            return;
        }
        CLateObject widget = CLateObject::Create(p);
        if (!t.IsEmpty())
            widget.Call("ReadConfigFile", {COleVariant(t)});
        // When the component's dialog returns FALSE, the method ends before a folder or file has
        // been made.
        if (!widget.Call("Config").AsBool())
            return;
        DATE now = Now();
        CString ts, rel, full;
        // A name that is taken moves on by a millisecond: a new widget never
        // overwrites another widget's file.
        for (int tries = 0;; ++tries, now += kOneMillisecond) {
            ts = DateText(now);
            // With the date text 45000.5 and the ProgID A.B this gives _wgfres\45000.5_A.B.wgf.
            rel = CString(kWidgetFolder) + "\\" + ts + "_" + p + ".wgf";
            full = ResolveWidgetFile(page, rel);
            if (full.IsEmpty()) {
                AddinMessageBox(UnsafeWidgetFileMessage(rel));
                return;
            }
            // Also true while the widget folder doesn't exist yet, so the first name is then taken
            // at once.
            if (GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES)
                break;
            // Gives up after 1001 taken names, tries 0 to 1000, which span one second of time
            // stamps.
            if (tries == 1000) {
                AddinMessageBox("Save widget into file error!");
                return;
            }
        }
        CString folder = page + kWidgetFolder;
        if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES)
            CreateDirectoryA(folder, nullptr);
        widget.Put("PreviewPath", COleVariant(CString(kWidgetFolder) + "/"));
        // The loop leaves ts and now in step, so title, update time and file name carry the same
        // moment.
        widget.Put("Title", COleVariant("FP" + ts));
        widget.Put("ProgID", COleVariant(p));
        widget.Put("LastUpdateTime", COleVariant((double)now));
        widget.Put("Description", COleVariant(""));
        // The user's menu reaches the page even when its file can't be
        // written; the message says the page's widget file may be missing.
        if (!WriteWidgetFile(widget, full, FALSE, TRUE))
            AddinMessageBox("Save widget into file error!");
        // The relative path goes into the page, not the full one, so the page and its widget
        // folder can be moved together.
        InsertHTML(widget, rel);
    } catch (CException* e) {
        ReportFailure(e);
    }
}

// Edits an existing widget. The given ProgID only chooses the component that first reads the file;
// the ProgID found in the file decides which one is configured and saved.
void clsPlinket::ConfigWidget(const CString& sProgID, const CString& sWgfFile)
{
    try {
        CLateObject widget;
        if (!CreateInstalled(sProgID, widget))
            return;
        CString page = GetCurrentFilePath();
        CString full = ResolveWidgetFile(page, sWgfFile);
        if (full.IsEmpty()) {
            AddinMessageBox(UnsafeWidgetFileMessage(sWgfFile));
            return;
        }
        if (!widget.Call("ReadConfigFile", {COleVariant(full)}).AsBool())
            AddinMessageBox("Read configuration file error!");
        CString fileProgID = widget.Text("ProgID");
        // When the file belongs to another component, that one must have a button too. It reads
        // the file itself and takes the place of the first; if it can't be created, file and page
        // stay as they were.
        if (fileProgID != sProgID) {
            CLateObject other;
            if (!CreateInstalled(fileProgID, other))
                return;
            other.Call("ReadConfigFile", {COleVariant(full)});
            widget = std::move(other);
        }
        if (!widget.Call("Config").AsBool())
            return;
        widget.Put("PreviewPath", COleVariant(CString(kWidgetFolder) + "/"));
        // The page gets the user's edits even when the file keeps the old
        // widget.
        if (!WriteWidgetFile(widget, full, FALSE, FALSE))
            AddinMessageBox("Save widget into file error!");
        // The same relative path is written again, so the new marker still names the same file.
        InsertHTML(widget, sWgfFile);
    } catch (CException* e) {
        ReportFailure(e);
    }
}

void clsPlinket::InsertHTML(const CLateObject& obPlinket, const CString& sRelativeWgfFile)
{
    try {
        // The marker's value goes into the page inside double quotes.
        if (!IsSafeRelativeWidgetFile(sRelativeWgfFile)) {
            AddinMessageBox(UnsafeWidgetFileMessage(sRelativeWgfFile));
            return;
        }
        // SelectedWgfFile takes this form apart again, so the two must change together.
        CString marker = CString(kMarkerPrefix) + ":" + sRelativeWgfFile;
        short n = obPlinket.Call("GetHTMLSegmentNumber").AsShort();
        for (short i = 0; i < n; ++i) {
            CString html = obPlinket.Call("GetHTMLBody", {COleVariant(i), COleVariant((short)0)}).AsString();
            // The position call takes its argument by reference; a copy keeps the component from
            // changing the loop counter.
            short segment = i;
            CString pos = obPlinket.Call("GetHTMLPosition", {COleVariant::ByRef(VT_I2, &segment)}).AsString();
            // Only segments meant for the cursor are inserted; another position brings the message
            // and the loop goes on with the next segment.
            if (pos != "cursor") {
                AddinMessageBox("No HTML codes!");
                continue;
            }
            // The marker is set on the first applet and the first object tag. HTML with neither is
            // pasted without a marker and can't be recognised as a widget later.
            html = MarkFirstTag(html, "<applet", marker);
            html = MarkFirstTag(html, "<object", marker);
            CLateObject doc = HostApplication().Object("ActiveDocument");
            // Clearing and pasting form one transaction per segment, so one undo brings back what
            // the segment replaced.
            CLateObject undo(doc.Call("createUndoTransaction", {COleVariant("InsertWidget")}));
            try {
                CLateObject selection = doc.Object("selection");
                // Removes the selected widget, so that when one is reconfigured its new HTML
                // replaces the old instead of standing beside it.
                selection.Call("clear");
                CLateObject range(selection.Call("createRange"));
                range.Call("pasteHTML", {COleVariant(html)});
            } catch (CException*) {
                // Whatever was done stays one undo step.
                try {
                    undo.Call("commit");
                } catch (CException* e2) {
                    // A failing commit is dropped so that the first failure, rethrown below, is
                    // the one the user sees.
                    e2->Delete();
                }
                throw;
            }
            undo.Call("commit");
        }
    } catch (CException* e) {
        ReportFailure(e);
    }
}

// ---------------------------------------------------------------- dispatch

void clsPlinket::DispGetButton(CAutoCall& c)
{
    COleVariant v;
    v.vt = VT_DISPATCH;
    v.pdispVal = m_cbButton.m_lpDispatch;
    // The pointer is placed in the variant by hand, so the reference that the variant later
    // releases must be added by hand.
    if (v.pdispVal)
        v.pdispVal->AddRef();
    c.ReturnVariant(v);
}
void clsPlinket::DispSetButton(CAutoCall& c) { SetButton(c.GetArg(0).pdispVal); }
void clsPlinket::DispGetBars(CAutoCall& c)
{
    COleVariant v;
    v.vt = VT_DISPATCH;
    v.pdispVal = m_cbBars.m_lpDispatch;
    if (v.pdispVal)
        v.pdispVal->AddRef();
    c.ReturnVariant(v);
}
void clsPlinket::DispSetBars(CAutoCall& c) { SetBars(c.GetArg(0).pdispVal); }
void clsPlinket::DispIsInsertable(CAutoCall& c) { c.ReturnBool(IsInsertable()); }
void clsPlinket::DispGetWgfFile(CAutoCall& c) { c.ReturnString(GetWgfFile()); }
void clsPlinket::DispInsertWidget(CAutoCall& c) { InsertWidget(c.GetShort(0)); }
void clsPlinket::DispConfigWidget(CAutoCall& c) { ConfigWidget(c.GetString(0), c.GetString(1)); }
void clsPlinket::DispGetCurrentFilePath(CAutoCall& c) { c.ReturnString(GetCurrentFilePath()); }
void clsPlinket::DispInsertHTML(CAutoCall& c)
{
    InsertHTML(CLateObject::Of(c.GetArg(0).pdispVal), c.GetString(1));
}

// ------------------------------------------------------------ dual vtable

static void PutDispatch(IDispatch** out, IDispatch* value)
{
    *out = value;
    // The caller receives a reference of its own and must release it; with no object set it gets
    // null, and the call still succeeds.
    if (value)
        value->AddRef();
}

STDMETHODIMP clsPlinket::XClsPlinket::get_cbButton(IDispatch** value)
{
    if (!value)
        return E_POINTER;
    PutDispatch(value, Outer()->GetButton());
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::putref_cbButton(IDispatch* value)
{
    // Null is accepted and disconnects the current button.
    Outer()->SetButton(value);
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::get_cbBars(IDispatch** value)
{
    if (!value)
        return E_POINTER;
    PutDispatch(value, Outer()->GetBars());
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::putref_cbBars(IDispatch* value)
{
    Outer()->SetBars(value);
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::IsInsertable(VARIANT_BOOL* result)
{
    if (!result)
        return E_POINTER;
    *result = Outer()->IsInsertable() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::GetWgfFile(BSTR* result)
{
    if (!result)
        return E_POINTER;
    *result = AfxAllocBSTR(Outer()->GetWgfFile());
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::InsertWidget(short nIndex)
{
    // InsertWidget shows its own failures and doesn't report them, so S_OK also covers a cancelled
    // or failed insertion. ConfigWidget and InsertHTML below behave the same way.
    Outer()->InsertWidget(nIndex);
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::ConfigWidget(BSTR sProgID, BSTR sWgfFile)
{
    Outer()->ConfigWidget(AfxStringFromBSTR(sProgID), AfxStringFromBSTR(sWgfFile));
    return S_OK;
}
STDMETHODIMP clsPlinket::XClsPlinket::GetCurrentFilePath(BSTR* result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // Unlike the other methods here, GetCurrentFilePath passes its exceptions on. They must not
    // cross the COM boundary, so they become a result code, and the output stays null.
    try {
        *result = AfxAllocBSTR(Outer()->GetCurrentFilePath());
        return S_OK;
    } catch (CException* e) {
        return AddinCallResult(e);
    }
}
STDMETHODIMP clsPlinket::XClsPlinket::InsertHTML(IDispatch* obPlinket, BSTR sRelativeWgfFile)
{
    Outer()->InsertHTML(CLateObject::Of(obPlinket), AfxStringFromBSTR(sRelativeWgfFile));
    return S_OK;
}
