#include "StandInCommandBars.h"

// The host's event interfaces of command bars and buttons.
const IID DIID_StandInCommandBarsEvents = {0x000c0352, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID DIID_StandInCommandBarButtonEvents = {
    0x000c0351, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

#define BUTTON(fn) AUTO_HANDLER_OF(CStandInButton, fn)
// A property that can be read and written takes two rows with the same name and id, one for get
// and one for put. The fourth column is the result type, VT_EMPTY where nothing is returned, and
// the braces list the argument types that the handler reads by index from 0.
const AUTO_MEMBER CStandInButton::s_members[] = {
    {"Caption", 1, autoPropGet, VT_BSTR, {}, BUTTON(GetCaption)},
    {"Caption", 1, autoPropPut, VT_EMPTY, {VT_BSTR}, BUTTON(SetCaption)},
    {"TooltipText", 2, autoPropGet, VT_BSTR, {}, BUTTON(GetTooltip)},
    {"TooltipText", 2, autoPropPut, VT_EMPTY, {VT_BSTR}, BUTTON(SetTooltip)},
    {"Tag", 3, autoPropGet, VT_BSTR, {}, BUTTON(GetTag)},
    {"Tag", 3, autoPropPut, VT_EMPTY, {VT_BSTR}, BUTTON(SetTag)},
    {"Style", 4, autoPropGet, VT_I4, {}, BUTTON(GetStyle)},
    {"Style", 4, autoPropPut, VT_EMPTY, {VT_I4}, BUTTON(SetStyle)},
    {"Enabled", 5, autoPropGet, VT_BOOL, {}, BUTTON(GetEnabled)},
    {"Enabled", 5, autoPropPut, VT_EMPTY, {VT_BOOL}, BUTTON(SetEnabled)},
    {"Type", 6, autoPropGet, VT_I4, {}, BUTTON(GetType)},
    {"Delete", 7, autoMethod, VT_EMPTY, {}, BUTTON(Delete)},
    {"PasteFace", 8, autoMethod, VT_EMPTY, {}, BUTTON(PasteFace)},
};
// The header declares the array without a size, so its length can be computed only after the
// definition above.
const int CStandInButton::s_count = (int)(sizeof(CStandInButton::s_members) / sizeof(CStandInButton::s_members[0]));

CStandInButton::CStandInButton(CStandInBar* owner) : bar(owner), m_events(this, DIID_StandInCommandBarButtonEvents)
{
    EnableAutomation(s_members, s_count);
}

CStandInButton::~CStandInButton() {}

// Reports the change because a disabled button is painted grey.
void CStandInButton::SetEnabled(CAutoCall& c)
{
    enabled = c.GetBool(0);
    if (bar)
        bar->Changed();
}

// Remove clears bar, so deleting a second time does nothing.
void CStandInButton::Delete(CAutoCall&)
{
    if (bar)
        bar->Remove(this);
}

void CStandInButton::PasteFace(CAutoCall&)
{
    pasteOwner = ::GetClipboardOwner();
    if (!::OpenClipboard(nullptr))
        AfxThrowOleDispatchException("The clipboard can't be opened.");
    HBITMAP bitmap = (HBITMAP)::GetClipboardData(CF_BITMAP);
    BOOL ok = FALSE;
    if (bitmap) {
        BITMAP info = {};
        ::GetObjectA(bitmap, sizeof(info), &info);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = info.bmWidth;
        bi.bmiHeader.biHeight = -info.bmHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<DWORD> pixels((size_t)info.bmWidth * (size_t)info.bmHeight);
        HDC dc = ::GetDC(nullptr);
        if (!pixels.empty() &&
            ::GetDIBits(dc, bitmap, 0, (UINT)info.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS) == info.bmHeight) {
            for (DWORD& p : pixels)
                p &= 0x00FFFFFF;
            face = pixels;
            faceWidth = info.bmWidth;
            faceHeight = info.bmHeight;
            ok = TRUE;
        }
        ::ReleaseDC(nullptr, dc);
    }
    ::CloseClipboard();
    if (!ok)
        AfxThrowOleDispatchException("The clipboard holds no picture.");
    ++pasteCount;
    if (bar)
        bar->Changed();
}

// Raises the event with the button itself and a cancel flag by reference, listed in the member's
// order; Fire turns them round for Invoke.
void CStandInButton::Click()
{
    VARIANT ctrl;
    VariantInit(&ctrl);
    ctrl.vt = VT_DISPATCH;
    // The dispatch pointer is lent for the call: the variant isn't cleared afterwards, so it must
    // not hold a reference of its own.
    ctrl.pdispVal = GetIDispatch(FALSE);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT cancelArg;
    VariantInit(&cancelArg);
    cancelArg.vt = VT_BOOL | VT_BYREF;
    cancelArg.pboolVal = &cancel;
    // A sink may delete this button from its handler. The extra reference keeps the object and its
    // m_events alive until Fire has returned.
    ExternalAddRef();
    m_events.Fire(1, {ctrl, cancelArg});
    ExternalRelease();
}

// ------------------------------------------------------------------ bar

#define BAR(fn) AUTO_HANDLER_OF(CStandInBar, fn)
// RowIndex and Protection are stored and read back; the host's layout follows the order of the
// bars vector instead.
const AUTO_MEMBER CStandInBar::s_members[] = {
    {"Name", 1, autoPropGet, VT_BSTR, {}, BAR(GetName)},
    {"Visible", 2, autoPropGet, VT_BOOL, {}, BAR(GetVisible)},
    {"Visible", 2, autoPropPut, VT_EMPTY, {VT_BOOL}, BAR(SetVisible)},
    {"Controls", 3, autoPropGet, VT_DISPATCH, {}, BAR(GetControls)},
    {"RowIndex", 4, autoPropGet, VT_I4, {}, BAR(GetRowIndex)},
    {"RowIndex", 4, autoPropPut, VT_EMPTY, {VT_I4}, BAR(SetRowIndex)},
    {"Protection", 5, autoPropGet, VT_I4, {}, BAR(GetProtection)},
    {"Protection", 5, autoPropPut, VT_EMPTY, {VT_I4}, BAR(SetProtection)},
};
const int CStandInBar::s_count = (int)(sizeof(CStandInBar::s_members) / sizeof(CStandInBar::s_members[0]));

CStandInBar::CStandInBar(const CString& barName, BOOL isTemporary) : name(barName), temporary(isTemporary)
{
    EnableAutomation(s_members, s_count);
}

// A client may still hold a button when its bar goes. Its bar pointer is cleared before the
// release, so a later Delete or Enabled on it doesn't reach a destroyed bar.
CStandInBar::~CStandInBar()
{
    for (CStandInButton* b : buttons) {
        b->bar = nullptr;
        b->ExternalRelease();
    }
    if (m_pControls)
        m_pControls->ExternalRelease();
}

// The reference from creation stays with the buttons vector. Callers get a borrowed pointer.
CStandInButton* CStandInBar::AddButton(long type)
{
    CStandInButton* b = new CStandInButton(this);
    b->type = type;
    buttons.push_back(b);
    Changed();
    return b;
}

// The release comes last because it may destroy the button. A button that isn't on this bar is
// left alone, but the change is still reported.
void CStandInBar::Remove(CStandInButton* button)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == button) {
            buttons.erase(buttons.begin() + (long)i);
            button->bar = nullptr;
            button->ExternalRelease();
            break;
        }
    }
    Changed();
}

// The controls object is made on first use and kept, so repeated reads return the same object.
void CStandInBar::GetControls(CAutoCall& c)
{
    if (!m_pControls)
        m_pControls = new CStandInControls(this);
    ReturnObject(c, m_pControls);
}

#define CONTROLS(fn) AUTO_HANDLER_OF(CStandInControls, fn)
// Item has id 0, the default member in automation, so a script can write Controls(1) for
// Controls.Item(1).
const AUTO_MEMBER CStandInControls::s_members[] = {
    {"Count", 1, autoPropGet, VT_I4, {}, CONTROLS(GetCount)},
    {"Item", 0, autoPropGet, VT_DISPATCH, {VT_I4}, CONTROLS(Item)},
    {"Add", 2, autoMethod, VT_DISPATCH, {VT_I4}, CONTROLS(Add)},
};
const int CStandInControls::s_count = (int)(sizeof(CStandInControls::s_members) / sizeof(CStandInControls::s_members[0]));

CStandInControls::CStandInControls(CStandInBar* bar) : m_bar(bar)
{
    EnableAutomation(s_members, s_count);
}

void CStandInControls::GetCount(CAutoCall& c) { c.ReturnLong((long)m_bar->buttons.size()); }

// Automation counts from 1: index 1 gives buttons[0], while 0 or a number above the count raises a
// bad index error.
void CStandInControls::Item(CAutoCall& c)
{
    long i = c.GetLong(0);
    if (i < 1 || i > (long)m_bar->buttons.size())
        AfxThrowOleDispatchException("Invalid index.", DISP_E_BADINDEX);
    ReturnObject(c, m_bar->buttons[(size_t)(i - 1)]);
}

void CStandInControls::Add(CAutoCall& c)
{
    ReturnObject(c, m_bar->AddButton(c.GetLong(0)));
}

// ------------------------------------------------------------------ bars

#define BARS(fn) AUTO_HANDLER_OF(CStandInCommandBars, fn)
// Item takes a variant because a bar can be asked for by name or by number. Of the four arguments
// of Add, the handler reads the first, the name, and the last, the temporary flag.
const AUTO_MEMBER CStandInCommandBars::s_members[] = {
    {"Count", 1, autoPropGet, VT_I4, {}, BARS(GetCount)},
    {"Item", 0, autoPropGet, VT_DISPATCH, {VT_VARIANT}, BARS(Item)},
    {"Add", 2, autoMethod, VT_DISPATCH, {VT_VARIANT, VT_VARIANT, VT_VARIANT, VT_VARIANT}, BARS(Add)},
};
const int CStandInCommandBars::s_count = (int)(sizeof(CStandInCommandBars::s_members) / sizeof(CStandInCommandBars::s_members[0]));

CStandInCommandBars::CStandInCommandBars() : m_events(this, DIID_StandInCommandBarsEvents)
{
    EnableAutomation(s_members, s_count);
}

CStandInCommandBars::~CStandInCommandBars()
{
    for (CStandInBar* b : bars)
        b->ExternalRelease();
}

// Returns a borrowed pointer to the first bar of that name, or null.
CStandInBar* CStandInCommandBars::Find(const char* name) const
{
    for (CStandInBar* b : bars)
        if (b->name == name)
            return b;
    return nullptr;
}

// Doesn't check for a duplicate name; the automation method Add does that before it calls here.
// The new bar is hidden until Visible is set.
CStandInBar* CStandInCommandBars::AddBar(const CString& name, BOOL temporary)
{
    CStandInBar* bar = new CStandInBar(name, temporary);
    bar->onChange = onChange;
    bar->changeContext = changeContext;
    bars.push_back(bar);
    // Runs after the bar has joined the list, so a layout started by the callback already sees it.
    if (onChange)
        onChange(changeContext);
    return bar;
}

void CStandInCommandBars::FireUpdate()
{
    ExternalAddRef();
    m_events.Fire(1, {});
    ExternalRelease();
}

void CStandInCommandBars::Check(BOOL adding) const
{
    if (failCode != S_OK && (adding || !failAddOnly))
        throw new COleDispatchException(failText, failCode);
}

void CStandInCommandBars::Item(CAutoCall& c)
{
    Check(FALSE);
    const VARIANT& index = c.GetArg(0);
    if (index.vt == VT_BSTR) {
        CStandInBar* bar = Find(AfxStringFromBSTR(index.bstrVal));
        if (!bar)
            AfxThrowOleDispatchException("Invalid index.", DISP_E_BADINDEX);
        ReturnObject(c, bar);
        return;
    }
    VARIANT number;
    VariantInit(&number);
    if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&index), 0, VT_I4)) || number.lVal < 1 ||
        number.lVal > (long)bars.size())
        AfxThrowOleDispatchException("Invalid index.", DISP_E_BADINDEX);
    ReturnObject(c, bars[(size_t)(number.lVal - 1)]);
}

void CStandInCommandBars::Add(CAutoCall& c)
{
    Check(TRUE);
    const VARIANT& name = c.GetArg(0);
    const VARIANT& temporary = c.GetArg(3);
    if (name.vt != VT_BSTR)
        AfxThrowOleDispatchException("A command bar needs a name.", DISP_E_TYPEMISMATCH);
    CString barName = AfxStringFromBSTR(name.bstrVal);
    if (Find(barName))
        AfxThrowOleDispatchException("A command bar of that name exists.", E_INVALIDARG);
    BOOL isTemporary = !IsMissing(temporary) && temporary.vt == VT_BOOL && temporary.boolVal != VARIANT_FALSE;
    ReturnObject(c, AddBar(barName, isTemporary));
}
