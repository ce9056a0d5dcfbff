// Fixtures of the add-in's tests: private copies of the add-in, the
// component and the test component in folders of their own, registered for
// the test program; pages in a site folder; answering the modal windows
// that the add-in and the components open.
#pragma once
#include "ServerTestSupport.h"
#include "StandInHost.h"
#include "TestHooks.h"
#include "UiTestSupport.h"
#include "AddinFormsIds.h"
#include "ControlHost.h"
#include <exdisp.h>
#include <functional>
#include <string>
#include <vector>

namespace addintest {

using namespace servertest;

static const char kConnectClsid[] = "{9A7CD72B-6073-11D5-9A10-0080C82BC2DE}";
static const char kPlinketClsid[] = "{9A7CD727-6073-11D5-9A10-0080C82BC2DE}";
static const char kFakeProgID[] = "VerdaleTest.Widget";
static const char kOtherProgID[] = "VerdaleTest.Other";
static const char kBar[] = "Verdale Widgets";

inline void CopyFolderFiles(const CString& from, const CString& to, const char* pattern = "*")
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(from + "\\" + pattern, &f);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyFileA(from + "\\" + f.cFileName, to + "\\" + f.cFileName, FALSE);
    } while (FindNextFileA(h, &f));
    FindClose(h);
}

// A library copied into <current folder>\<name> and registered; whatever
// was registered for the class before is registered again at the end.
class CRegisteredCopy {
public:
    CRegisteredCopy(const char* folderName, const char* dllName, const char* clsidText)
    {
        m_previous = RegText(CString("CLSID\\") + clsidText + "\\InProcServer32");
        m_folder = CurrentFolder() + "\\" + folderName;
        RemoveTree(m_folder);
        CreateDirectoryA(m_folder, nullptr);
        m_dll = m_folder + "\\" + dllName;
        REQUIRE(CopyFileA(ExeFolder() + "\\" + dllName, m_dll, FALSE));
    }
    ~CRegisteredCopy()
    {
        if (!m_previous.IsEmpty() && FileExists(m_previous) &&
            LongPath(m_previous).CompareNoCase(LongPath(m_dll)) != 0)
            Register(m_previous);
        else
            Register(m_dll, TRUE);
    }
    void RegisterIt() { REQUIRE(Register(m_dll) == 0); }
    const CString& Folder() const { return m_folder; }
    const CString& Dll() const { return m_dll; }

private:
    CString m_previous, m_folder, m_dll;
};

// The libraries of one test program: the component (with its templates,
// pages and a class file), the test component and the add-in with an INI
// file of the test's choosing.
struct Libraries {
    CRegisteredLibrary component{"AddinTest Component"};
    CRegisteredCopy fake{"AddinTest FakeWidget", "VerdaleTestWidget.dll", "{6D0B1F20-3C59-4E61-9A4B-0A1B2C3D4E51}"};
    CRegisteredCopy addin{"AddinTest AddIn", "VerdaleWidgetFP.dll", kConnectClsid};

    Libraries()
    {
        CopyFolderFiles(KES_COMPONENT_FILES, component.copy.Folder());
        fake.RegisterIt();
        addin.RegisterIt();
        WriteDefaultIni();
    }
    CString ComponentFolder() const { return component.copy.Folder(); }
    CString FakeFolder() const { return fake.Folder(); }
    void WriteIni(const std::string& text) { REQUIRE(WriteTextFile(addin.Folder() + "\\Plinket.ini", text)); }
    // The component and the test component, as most tests want them.
    void WriteDefaultIni()
    {
        WriteIni("[PlinketServer.Kestrova]\r\nname=Kestrova\r\ndes=Pop-up navigation menu\r\n"
                 "[VerdaleTest.Widget]\r\nname=Test widget\r\ndes=A widget of the tests\r\n");
    }
};

inline Libraries& Libs()
{
    static Libraries libs;
    static HRESULT ole = OleInitialize(nullptr); // the clipboard and the browser control
    (void)ole;
    return libs;
}

// A site folder below the current folder, emptied.
inline CString MakeSite(const char* name)
{
    CString folder = CurrentFolder() + "\\" + name;
    RemoveTree(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

// A widget file of a component (any ProgID) with the given parameters.
inline void WriteWidgetFile(const CString& path, const char* progID, const char* title,
                            const std::vector<std::pair<std::string, std::string>>& params = {})
{
    std::string text = "========== Description Part Begin ==========\r\nProgID = " + std::string(progID) +
                       "\r\nTitle = " + title +
                       "\r\n========== Description Part End ==========\r\n\r\n"
                       "========== Parameter Part Begin ==========\r\n";
    for (auto& p : params)
        text += p.first + " = " + p.second + "\r\n";
    text += "========== Parameter Part End ==========\r\n\r\n"
            "========== Resource Part Begin ==========\r\nResource Number = 0\r\n"
            "========== Resource Part End ==========\r\n\r\n"
            "========== HTML Part Begin ==========\r\nSegment Number = 0\r\n"
            "========== HTML Part End ==========\r\n";
    REQUIRE(WriteTextFile(path, text));
}

// The folder of a class's registered server file (the short form the
// registration writes), with a trailing backslash.
inline CString RegisteredFolder(const char* clsidText)
{
    CString server = RegText(CString("CLSID\\") + clsidText + "\\InProcServer32");
    return server.Left(server.ReverseFind('\\') + 1);
}
static const char kComponentClsid[] = "{3673BDD0-F2E8-11D2-9EA9-0000E8E0AEB1}";
static const char kFakeClsid[] = "{6D0B1F20-3C59-4E61-9A4B-0A1B2C3D4E51}";

// Files of a folder matching a pattern.
inline std::vector<std::string> ListFiles(const CString& folder, const char* pattern = "*")
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(folder + "\\" + pattern, &f);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(f.cFileName);
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return names;
}

// Scripted answers to the modal windows that open during one action: each
// window goes to the next step of the script; a step returns the button
// (or command) to post, or 0 to leave the window as the step left it.
// Every window seen is recorded with its caption and text.
class CScriptedAnswers {
public:
    struct Seen {
        CString caption;
        CString text; // a message box's text
    };
    typedef std::function<UINT(HWND)> Step;

    explicit CScriptedAnswers(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_answer([this](HWND h) { Answer(h); })
    {
    }
    const std::vector<Seen>& Windows() const { return m_seen; }
    int Count() const { return (int)m_seen.size(); }
    CString Caption(int i) const { return i < Count() ? m_seen[(size_t)i].caption : CString(); }
    CString Text(int i) const { return i < Count() ? m_seen[(size_t)i].text : CString(); }
    // Every window seen, for failure reports.
    std::string Summary() const
    {
        std::string s;
        for (const Seen& w : m_seen)
            s += "[" + w.caption.str() + ": " + w.text.str() + "] ";
        return s;
    }

    // Steps for message boxes: answer with a button.
    static Step Press(UINT id)
    {
        return [id](HWND) { return id; };
    }

private:
    void Answer(HWND h)
    {
        m_seen.push_back(Seen{CTestModalAnswer::GetWindowText(h), CTestModalAnswer::GetMessageBoxText(h)});
        UINT id = IDCANCEL;
        if (m_next < m_steps.size())
            id = m_steps[m_next++](h);
        if (id)
            CTestModalAnswer::PostCommand(h, id);
    }
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::vector<Seen> m_seen;
    CTestModalAnswer m_answer;
};

// Controls of the New Widget dialog.
inline void ClickControl(HWND dlg, int id)
{
    SendMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0);
}
inline void SelectTemplate(HWND dlg, int index)
{
    SendDlgItemMessageA(dlg, IDC_NEWWIDGET_TEMPLATES, LB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_NEWWIDGET_TEMPLATES, LBN_SELCHANGE),
                 (LPARAM)GetDlgItem(dlg, IDC_NEWWIDGET_TEMPLATES));
}
// The addresses that the New Widget dialog's preview pane is sent to, as
// its browser's BeforeNavigate2 events tell them, from Attach on. Detach
// (or the end of the object) comes before the dialog's end.
class CBrowserNavigations : public IDispatch {
public:
    std::vector<std::string> urls;
    ~CBrowserNavigations() { Detach(); }
    std::string Last() const { return urls.empty() ? std::string() : urls.back(); }
    // The browser tells of a navigation from its own queue: waits for the
    // next one after those awaited before and gives its address (empty
    // when none comes).
    std::string Await()
    {
        size_t seen = m_seen;
        PumpUntil([&] { return urls.size() > seen; });
        m_seen = urls.size();
        return m_seen > seen ? urls.back() : std::string();
    }
    BOOL Attach(HWND dlg)
    {
        Detach();
        IUnknown* unknown = AfxGetHostedControl(GetDlgItem(dlg, IDC_NEWWIDGET_PREVIEW));
        if (!unknown)
            return FALSE;
        IConnectionPointContainer* container = nullptr;
        if (SUCCEEDED(unknown->QueryInterface(IID_IConnectionPointContainer, (void**)&container))) {
            if (SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &m_point)) &&
                FAILED(m_point->Advise(this, &m_cookie))) {
                m_point->Release();
                m_point = nullptr;
            }
            container->Release();
        }
        unknown->Release();
        return m_point != nullptr;
    }
    void Detach()
    {
        if (m_point) {
            m_point->Unadvise(m_cookie);
            m_point->Release();
            m_point = nullptr;
        }
    }
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
            *ppv = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
        if (id == 250 && p && p->cArgs == 7) {
            VARIANT* url = &p->rgvarg[5];
            if (url->vt == (VT_VARIANT | VT_BYREF) && url->pvarVal)
                url = url->pvarVal;
            if (url->vt == VT_BSTR)
                urls.push_back(AfxStringFromBSTR(url->bstrVal).str());
        }
        return S_OK;
    }

private:
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
    size_t m_seen = 0;
};
inline std::vector<std::string> TemplateTitles(HWND dlg)
{
    std::vector<std::string> titles;
    int n = (int)SendDlgItemMessageA(dlg, IDC_NEWWIDGET_TEMPLATES, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char buf[512] = {};
        SendDlgItemMessageA(dlg, IDC_NEWWIDGET_TEMPLATES, LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
        titles.push_back(buf);
    }
    return titles;
}

// The screen's pixels of a window, saved as a 24-bit BMP file.
inline BOOL SaveWindowBitmap(HWND hwnd, const CString& path)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    GdiFlush();
    DWORD stride = (DWORD)((w * 3 + 3) & ~3);
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
    fh.bfSize = fh.bfOffBits + stride * (DWORD)h;
    std::string data((const char*)&fh, sizeof(fh));
    data.append((const char*)&bi.bmiHeader, sizeof(bi.bmiHeader));
    data.append((const char*)bits, stride * (DWORD)h);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return WriteTextFile(path, data);
}

// The add-in's object in the host, called late bound.
inline COleVariant AddinProperty(CStandInHost& host, const char* name)
{
    COleDispatchDriver d(host.Addin(0), FALSE);
    return d.GetProperty(name);
}

} // namespace addintest
