#include "frmAddIn.h"
#include "Connect.h"
#include "Module1.h"
#include "Module2.h"
#include "AddinFormsIds.h"
#include "WinApp.h"

namespace {
// 240 twips at 96 dots per inch.
const int kPictureSize = 16;
} // namespace

BEGIN_MESSAGE_MAP(frmAddIn, CDialog)
END_MESSAGE_MAP()

frmAddIn::frmAddIn() : CDialog(IDD_ADDIN_FORM) {}

frmAddIn::~frmAddIn()
{
    if (m_hWnd)
        DestroyWindow();
    if (m_hClipboardWnd)
        ::DestroyWindow(m_hClipboardWnd);
    if (m_pPicture1)
        m_pPicture1->Release();
}

BOOL frmAddIn::Load()
{
    // A window that already exists is kept, so Load may be called before each use.
    if (m_hWnd)
        return TRUE;
    return Create(IDD_ADDIN_FORM, nullptr);
}

BOOL frmAddIn::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void frmAddIn::OnOK()
{
    try {
        AddinMessageBox("AddIn operation on: " + VBInstance.Text("Name"));
    } catch (CException* e) {
        ReportFailure(e);
    }
}

void frmAddIn::OnCancel()
{
    if (m_pConnect)
        m_pConnect->Hide();
}

HBITMAP frmAddIn::RenderPicture1() const
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kPictureSize, kPictureSize);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT rc = {0, 0, kPictureSize, kPictureSize};
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // Without a picture, or with one that gives no handle, the bitmap stays plain button-face
    // colour.
    if (m_pPicture1) {
        IPicture* picture = nullptr;
        if (SUCCEEDED(m_pPicture1->QueryInterface(IID_IPicture, (void**)&picture))) {
            OLE_HANDLE handle = 0;
            if (SUCCEEDED(picture->get_Handle(&handle)) && handle)
                ::DrawIconEx(dc, 0, 0, (HICON)(UINT_PTR)handle, kPictureSize, kPictureSize, 0, nullptr, DI_NORMAL);
            picture->Release();
        }
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

HWND frmAddIn::ClipboardWindow()
{
    if (!m_hClipboardWnd || !::IsWindow(m_hClipboardWnd))
        m_hClipboardWnd = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                            AfxGetApp()->m_hInstance, nullptr);
    return m_hClipboardWnd;
}

void frmAddIn::CopyIcon(const char* sFileName)
{
    try {
        if (m_pPicture1) {
            m_pPicture1->Release();
            m_pPicture1 = nullptr;
        }
        m_pPicture1 = IconFromFile(sFileName);
        if (m_hWnd) {
            HICON shown = nullptr;
            IPicture* picture = nullptr;
            if (m_pPicture1 && SUCCEEDED(m_pPicture1->QueryInterface(IID_IPicture, (void**)&picture))) {
                OLE_HANDLE handle = 0;
                if (SUCCEEDED(picture->get_Handle(&handle)))
                    shown = (HICON)(UINT_PTR)handle;
                picture->Release();
            }
            ::SendDlgItemMessageA(m_hWnd, IDC_ADDIN_PICTURE1, STM_SETICON, (WPARAM)shown, 0);
        }
        HWND owner = ClipboardWindow();
        if (!owner || !::OpenClipboard(owner))
            AfxThrowOleDispatchException("The clipboard can't be opened.");
        HBITMAP bitmap = nullptr;
        if (::EmptyClipboard()) {
            bitmap = RenderPicture1();
            if (::SetClipboardData(CF_BITMAP, bitmap))
                bitmap = nullptr; // the clipboard's now
        }
        ::CloseClipboard();
        if (bitmap)
            ::DeleteObject(bitmap);
    } catch (CException* e) {
        ReportFailure(e);
    }
}
