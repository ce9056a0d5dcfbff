/*
 * Acts as the FrontPage application for add-ins: it reads their keys from the registry, creates
 * and connects them, and hands them an application object that leads to the toolbars, the page and
 * its window. The host owns the application and the toolbars, while add-ins are held until
 * DisconnectAll. Changes to bars or page come back through OnChange, which lays out the window
 * anew and asks for a repaint. Layout records where the buttons are, and painting and mouse clicks
 * both use that record.
 */
#include "StandInHost.h"
#include <oaidl.h>

const char CStandInHost::kAddinsKey[] = "Software\\Microsoft\\Office\\FrontPage\\Addins";

// {B65AD801-ABAF-11D0-BB8B-00A0C90F2744}
static const IID IID_StandInExtensibility2 = {
    0xb65ad801, 0xabaf, 0x11d0, {0xbb, 0x8b, 0x00, 0xa0, 0xc9, 0x0f, 0x27, 0x44}};

// The COM add-in interface as the host calls it.
struct IStandInExtensibility2 : public IDispatch {
    // Calls go through the vtable, so these methods must keep this order and these signatures;
    // swapping two would call the wrong one in the add-in.
    virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* Application, int ConnectMode, IDispatch* AddInInst,
                                                   SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDisconnection(int RemoveMode, SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;
};

namespace {
const char kWindowClass[] = "KesStandInFrontPage";
// Shared by Layout and Paint, which step down the bars separately and line up only because both
// use this height.
const int kBarHeight = 26;
const int kButtonWidth = 110;
} // namespace

// The host application object.
class CStandInApplication : public CStandInObject {
public:
    // Both pointers are borrowed from the host, which releases this object before the bars.
    CStandInApplication(CStandInCommandBars* bars, CStandInPageModel* page) : m_bars(bars), m_page(page)
    {
        EnableAutomation(s_members, s_count);
    }
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetCommandBars(CAutoCall& c) { ReturnObject(c, m_bars); }
    // Each read makes a new wrapper round the same page. The creation reference is dropped once
    // the result holds its own, so the caller decides how long the wrapper lives.
    void GetActiveDocument(CAutoCall& c)
    {
        CStandInDocument* d = new CStandInDocument(m_page);
        ReturnObject(c, d);
        d->ExternalRelease();
    }
    void GetActivePageWindow(CAutoCall& c)
    {
        CStandInPageWindow* w = new CStandInPageWindow(m_page);
        ReturnObject(c, w);
        w->ExternalRelease();
    }
    void GetName(CAutoCall& c) { c.ReturnString("FrontPage stand-in"); }
    CStandInCommandBars* m_bars;
    CStandInPageModel* m_page;
};

#define APP(fn) AUTO_HANDLER_OF(CStandInApplication, fn)
// All four are read-only, so no put rows are needed.
const AUTO_MEMBER CStandInApplication::s_members[] = {
    {"CommandBars", 1, autoPropGet, VT_DISPATCH, {}, APP(GetCommandBars)},
    {"ActiveDocument", 2, autoPropGet, VT_DISPATCH, {}, APP(GetActiveDocument)},
    {"ActivePageWindow", 3, autoPropGet, VT_DISPATCH, {}, APP(GetActivePageWindow)},
    {"Name", 4, autoPropGet, VT_BSTR, {}, APP(GetName)},
};
const int CStandInApplication::s_count = (int)(sizeof(CStandInApplication::s_members) / sizeof(CStandInApplication::s_members[0]));

// The add-in instance handed to OnConnection.
class CStandInAddinInstance : public CStandInObject {
public:
    // Carries the ProgID the add-in was loaded under, its one readable property.
    explicit CStandInAddinInstance(const char* progID) : m_progID(progID)
    {
        EnableAutomation(s_members, s_count);
    }
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetProgId(CAutoCall& c) { c.ReturnString(m_progID); }
    CString m_progID;
};
const AUTO_MEMBER CStandInAddinInstance::s_members[] = {
    {"ProgId", 1, autoPropGet, VT_BSTR, {}, AUTO_HANDLER_OF(CStandInAddinInstance, GetProgId)},
};
const int CStandInAddinInstance::s_count = (int)(sizeof(CStandInAddinInstance::s_members) / sizeof(CStandInAddinInstance::s_members[0]));

// ------------------------------------------------------------------ host

CStandInHost::CStandInHost()
{
    // The objects are ready before the window exists, because creating it already sends messages
    // to WndProc. OnChange does nothing while there is no window.
    m_bars = new CStandInCommandBars;
    m_bars->onChange = OnChange;
    m_bars->changeContext = this;
    m_page.onChange = OnChange;
    m_page.changeContext = this;
    m_app = new CStandInApplication(m_bars, &m_page);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    // A second host in the same process fails to register the class again. The result is ignored,
    // as the class from the first time still serves.
    RegisterClassA(&wc);
    // The last argument hands this object to WndProc, which picks it up in WM_NCCREATE.
    m_hWnd = CreateWindowExA(0, kWindowClass, "FrontPage stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 720,
                             480, nullptr, nullptr, wc.hInstance, this);
    if (m_hWnd) {
        // Shows the page's HTML for reading only. The 10 by 10 size is provisional, and Layout
        // gives the control its real place.
        m_hEdit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0,
                                  0, 10, 10, m_hWnd, nullptr, wc.hInstance, nullptr);
        SendMessageA(m_hEdit, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
        SetForegroundWindow(m_hWnd);
        Layout();
    }
}

CStandInHost::~CStandInHost()
{
    // Add-ins go first, while the application, the bars and the window still exist, since they may
    // use them when told to disconnect.
    DisconnectAll(0);
    m_bars->onChange = nullptr;
    m_page.onChange = nullptr;
    // A client may hold a bar longer than the host lives, so the bars must lose their pointer to
    // it too.
    for (CStandInBar* b : m_bars->bars)
        b->onChange = nullptr;
    if (m_hWnd) {
        // Messages sent during destruction then find no host and get default handling.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
    m_app->ExternalRelease();
    m_bars->ExternalRelease();
}

// Connects the current user's add-ins that are marked for start-up and returns how many were
// connected. Without the add-ins key the result is 0.
int CStandInHost::LoadAddins(long connectMode)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAddinsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    // The names are collected and the key closed before an add-in runs, so one that changes the
    // key can't upset the enumeration.
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // Reset on each pass: the call takes the buffer size in len and leaves the name's length
        // there.
        DWORD len = sizeof(name);
        if (RegEnumKeyExA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(std::string(name, len));
    }
    RegCloseKey(key);
    int connected = 0;
    for (const std::string& progID : names) {
        HKEY addin;
        DWORD behavior = 0, size = sizeof(behavior), type = 0;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kAddinsKey) + "\\" + progID).c_str(), 0, KEY_READ,
                          &addin) != ERROR_SUCCESS)
            continue;
        // A value of 3 has bit 1 set (3 & 2 is 2) and loads the add-in, while 1 doesn't (1 & 2 is
        // 0). A value that is absent or isn't a DWORD skips it as well.
        LONG rc = RegQueryValueExA(addin, "LoadBehavior", nullptr, &type, (BYTE*)&behavior, &size);
        RegCloseKey(addin);
        // Bit 1: load at start-up.
        if (rc == ERROR_SUCCESS && type == REG_DWORD && (behavior & 2) && ConnectAddin(progID.c_str(), connectMode))
            ++connected;
    }
    return connected;
}

// Returns FALSE if the ProgID is unknown, the object can't be created or one of the two interfaces
// is not offered. TRUE means the add-in was created and called; the results of its own methods
// aren't looked at.
BOOL CStandInHost::ConnectAddin(const char* progID, long connectMode)
{
    CLSID clsid;
    BSTR wide = AfxAllocBSTR(progID);
    HRESULT hr = CLSIDFromProgID(wide, &clsid);
    SysFreeString(wide);
    if (FAILED(hr))
        return FALSE;
    IUnknown* unknown = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&unknown)))
        return FALSE;
    IStandInExtensibility2* ext = nullptr;
    IDispatch* dispatch = nullptr;
    // The object must offer both interfaces. Their two references keep it alive once unknown is
    // released.
    unknown->QueryInterface(IID_StandInExtensibility2, (void**)&ext);
    unknown->QueryInterface(IID_IDispatch, (void**)&dispatch);
    unknown->Release();
    if (!ext || !dispatch) {
        if (ext)
            ext->Release();
        if (dispatch)
            dispatch->Release();
        return FALSE;
    }
    // The entry takes over both references, which DisconnectAll releases. It is listed before
    // OnConnection, so the add-in is already known while its own code runs.
    m_addins.push_back(AddinEntry{dispatch, ext, progID});
    CStandInAddinInstance* instance = new CStandInAddinInstance(progID);
    // An array without elements: the add-in gets a valid array to look at instead of null.
    SAFEARRAY* custom = SafeArrayCreateVector(VT_VARIANT, 0, 0);
    // Both objects are lent for the call. An add-in that wants to keep the instance must add a
    // reference, because the host drops its own below.
    ext->OnConnection(m_app->GetIDispatch(FALSE), (int)connectMode, instance->GetIDispatch(FALSE), &custom);
    ext->OnStartupComplete(&custom);
    SafeArrayDestroy(custom);
    instance->ExternalRelease();
    return TRUE;
}

void CStandInHost::DisconnectAll(long removeMode)
{
    // The list is emptied before any add-in is called, so a nested or later call finds nothing to
    // disconnect. That lets the destructor call this even after an explicit disconnect.
    std::vector<AddinEntry> addins;
    addins.swap(m_addins);
    for (AddinEntry& a : addins) {
        IStandInExtensibility2* ext = static_cast<IStandInExtensibility2*>(a.extensibility);
        SAFEARRAY* custom = SafeArrayCreateVector(VT_VARIANT, 0, 0);
        // The shutdown notice comes before the disconnection, the reverse of connecting and then
        // completing start-up.
        ext->OnBeginShutdown(&custom);
        ext->OnDisconnection((int)removeMode, &custom);
        SafeArrayDestroy(custom);
        ext->Release();
        a.dispatch->Release();
    }
}

// ------------------------------------------------------------------ page

void CStandInHost::OpenPage(const char* windowsPath, const char* html)
{
    CString url(windowsPath);
    url.Replace('\\', '/');
    m_page.html = html;
    m_page.caret = 0;
    m_page.selectionType = "None";
    m_page.activeElementId.Empty();
    m_page.caption = "file:///" + url;
    m_page.pathname = "/" + url;
    // Undo steps and the log belong to the page before, so Undo can't bring back its text.
    m_page.undoSteps.clear();
    m_page.log.clear();
    OnChange(this);
}

void CStandInHost::NewPage(const char* html)
{
    // The path serves to reset the page; the caption and pathname set by OpenPage are then
    // replaced with those of an unsaved page. No further redraw is needed, as the window shows
    // neither.
    OpenPage("C:\\new_page_1.htm", html);
    m_page.caption = "unsaved:///new_page_1.htm";
    m_page.pathname = "/new_page_1.htm";
}

// Selects an element by searching the text, without parsing the HTML. The id must be written in
// double quotes, and FALSE means it wasn't found and the selection is unchanged.
BOOL CStandInHost::SelectElement(const char* id)
{
    CString attr = CString("id=\"") + id + "\"";
    int at = m_page.html.Find(attr);
    if (at < 0)
        return FALSE;
    int start = at;
    // Walks back from the attribute to the bracket that opens its tag.
    while (start > 0 && m_page.html[start] != '<')
        --start;
    int nameEnd = start + 1;
    while (nameEnd < m_page.html.GetLength() && isalpha((unsigned char)m_page.html[nameEnd]))
        ++nameEnd;
    CString tag = m_page.html.Mid(start + 1, nameEnd - start - 1);
    // Lower-casing keeps the length, so positions found in this copy also hold in the page's own
    // text.
    CString lower = m_page.html;
    lower.MakeLower();
    tag.MakeLower();
    int close = lower.Find("</" + tag + ">", at);
    // The end is one past the element. With "</div>" at 20 it is 20 + 3 + 3 = 26, the last 3
    // covering the two brackets and the slash. Without a closing tag, as for an image, it lies
    // just behind the opening tag.
    int end = close >= 0 ? close + tag.GetLength() + 3 : m_page.html.Find('>', at) + 1;
    m_page.selectionType = "Control";
    m_page.selStart = start;
    m_page.selEnd = end;
    m_page.caret = start;
    m_page.activeElementId = id;
    OnChange(this);
    return TRUE;
}

// Doesn't ask for a repaint, since the window doesn't show the selection. A null activeId means no
// element is active.
void CStandInHost::SelectText(int start, int end, const char* activeId)
{
    m_page.selectionType = "Text";
    m_page.selStart = start;
    m_page.selEnd = end;
    m_page.caret = start;
    m_page.activeElementId = activeId ? activeId : "";
}

// A bare caret is stored as selection type "None"; the old selection bounds stay but no longer
// apply.
void CStandInHost::SetCaret(int at)
{
    m_page.selectionType = "None";
    m_page.activeElementId.Empty();
    m_page.caret = at;
}

// Puts back the text saved in the newest step and drops that step. FALSE means there was nothing
// to undo.
BOOL CStandInHost::Undo()
{
    if (m_page.undoSteps.empty())
        return FALSE;
    m_page.html = m_page.undoSteps.back().before;
    m_page.undoSteps.pop_back();
    OnChange(this);
    return TRUE;
}

// ------------------------------------------------------------------ toolbars

void CStandInHost::FireUpdate()
{
    m_bars->FireUpdate();
}

// The index counts from 1 and must not be lower. Only buttons laid out in the window are found, so
// one on a hidden bar gives the empty rectangle.
RECT CStandInHost::ButtonRect(const char* barName, int index) const
{
    RECT none = {0, 0, 0, 0};
    for (const Hit& h : m_hits)
        if (h.button->bar && h.button->bar->name == barName && h.button->bar->buttons.size() >= (size_t)index &&
            h.button->bar->buttons[(size_t)index - 1] == h.button)
            return h.rc;
    return none;
}

// Sends real mouse messages, so a test click passes the same hit test and enabled check as a
// user's. SendMessage returns after the handlers have run. TRUE means the button was found, even
// if it is disabled.
BOOL CStandInHost::ClickButton(const char* barName, int index)
{
    RECT rc = ButtonRect(barName, index);
    if (rc.right <= rc.left)
        return FALSE;
    // The middle of the button: for a rectangle from (120, 4) to (230, 26) that is (175, 15).
    LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessageA(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(m_hWnd, WM_LBUTTONUP, 0, at);
    return TRUE;
}

// A static function, so it fits the plain callback pointers of bars and page; context brings the
// host back.
void CStandInHost::OnChange(void* context)
{
    CStandInHost* host = static_cast<CStandInHost*>(context);
    if (!host->m_hWnd)
        return;
    host->Layout();
    InvalidateRect(host->m_hWnd, nullptr, TRUE);
}

// Rebuilds the hit list from scratch, which drops entries of removed buttons. Code that walks
// m_hits must not go on after anything that may lead here.
void CStandInHost::Layout()
{
    m_hits.clear();
    int y = 4;
    for (CStandInBar* bar : m_bars->bars) {
        // Done for hidden bars too, because making one visible has to reach the host.
        bar->onChange = OnChange;
        bar->changeContext = this;
        if (!bar->visible)
            continue;
        int x = 120;
        for (CStandInButton* b : bar->buttons) {
            // The first button of the first bar covers (120, 4) to (230, 26), the next starts at
            // 234, and the second visible bar starts at 30.
            RECT rc = {x, y, x + kButtonWidth, y + kBarHeight - 4};
            m_hits.push_back(Hit{rc, b});
            x += kButtonWidth + 4;
        }
        y += kBarHeight;
    }
    RECT client;
    GetClientRect(m_hWnd, &client);
    if (m_hEdit) {
        MoveWindow(m_hEdit, 4, y + 4, client.right - 8, client.bottom - y - 8, TRUE);
        CString text = m_page.html;
        // The edit control needs CR LF line ends. The first step turns an existing CR LF into CR
        // CR LF, and the second folds that back, so mixed line ends come out alike.
        text.Replace("\n", "\r\n");
        text.Replace("\r\r\n", "\r\n");
        SetWindowTextA(m_hEdit, text);
    }
}

// Draws the bar names first, stepping down the rows just as Layout does, then the buttons from the
// recorded rectangles.
void CStandInHost::Paint(HDC dc)
{
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    int y = 4;
    for (CStandInBar* bar : m_bars->bars) {
        if (!bar->visible)
            continue;
        RECT label = {4, y, 116, y + kBarHeight - 4};
        DrawTextA(dc, bar->name, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        y += kBarHeight;
    }
    for (const Hit& h : m_hits) {
        CStandInButton* b = h.button;
        RECT rc = h.rc;
        DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT);
        // Centres a face 16 pixels high: on a button from 4 to 26 it starts at 4 + (22 - 16) / 2 =
        // 7.
        int fx = rc.left + 4, fy = rc.top + (rc.bottom - rc.top - 16) / 2;
        if (!b->face.empty()) {
            BITMAPINFO bi = {};
            bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
            bi.bmiHeader.biWidth = b->faceWidth;
            // Negative again, as face holds its top row first.
            bi.bmiHeader.biHeight = -b->faceHeight;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            bi.bmiHeader.biCompression = BI_RGB;
            // The greying below works on a copy, so the pasted face stays intact for when the
            // button is enabled again.
            std::vector<DWORD> pixels = b->face;
            if (!b->enabled)
                for (DWORD& p : pixels) {
                    // Averages the three colours and moves the result into the lighter half, 128
                    // to 255. Pure red gives 255 / 3 = 85, then 128 + 42 = 170, so the pixel
                    // becomes 0x00AAAAAA.
                    DWORD grey = ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3;
                    grey = 128 + grey / 2;
                    p = grey << 16 | grey << 8 | grey;
                }
            SetDIBitsToDevice(dc, fx, fy, (DWORD)b->faceWidth, (DWORD)b->faceHeight, 0, 0, 0,
                              (UINT)b->faceHeight, pixels.data(), &bi, DIB_RGB_COLORS);
        }
        // Leaves room for a face 16 pixels wide and a gap of 4, also when the button has no face.
        RECT text = {fx + 20, rc.top, rc.right - 4, rc.bottom};
        SetTextColor(dc, GetSysColor(b->enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextA(dc, b->caption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    // The old font goes back because the device context is returned to the system after painting.
    SelectObject(dc, oldFont);
}

LRESULT CALLBACK CStandInHost::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Stores the host with the window for later messages. Those that arrive before this one find a
    // null host, hence the checks below.
    if (msg == WM_NCCREATE) {
        CREATESTRUCTA* cs = (CREATESTRUCTA*)lParam;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)cs->lpCreateParams);
    }
    CStandInHost* host = (CStandInHost*)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without a host: they mark the window as painted, and
        // otherwise WM_PAINT would keep coming.
        HDC dc = BeginPaint(hWnd, &ps);
        if (host)
            host->Paint(dc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SIZE:
        // The first sizes arrive while the window is still being created, before the edit control
        // exists; the constructor calls Layout itself once it does.
        if (host && host->m_hEdit)
            host->Layout();
        break;
    case WM_LBUTTONUP:
        if (host) {
            // The casts to short keep the sign, as coordinates left of or above the window are
            // negative.
            POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            for (const Hit& h : host->m_hits) {
                if (PtInRect(&h.rc, pt)) {
                    // A disabled button does nothing, as in the host.
                    if (h.button->enabled) {
                        // The click may change a bar and rebuild m_hits, which leaves h dangling.
                        // So the pointer is copied first and the loop ends right after the call.
                        CStandInButton* b = h.button;
                        // Keeps the button alive if its own click handler deletes it.
                        b->ExternalAddRef();
                        b->Click();
                        b->ExternalRelease();
                    }
                    break;
                }
            }
        }
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
