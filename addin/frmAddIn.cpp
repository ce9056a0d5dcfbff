/*
 * A small dialog whose OK reports the host's name and whose Cancel asks Connect to hide it.
 * CopyIcon keeps a file's icon as the form's picture, shows it if the window exists, and puts a
 * bitmap drawn by RenderPicture1 on the clipboard. That works without Load, because the picture is
 * held in m_pPicture1 and not in the control.
 */
#include "frmAddIn.h"
#include "Connect.h"
#include "Module1.h"
#include "Module2.h"
#include "AddinFormsIds.h"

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

void frmAddIn::CopyIcon(const char* sFileName)
{
    try {
        // The pointer is cleared before the new icon is loaded, so a throw from IconFromFile can't
        // leave a released picture behind for the destructor.
        if (m_pPicture1) {
            m_pPicture1->Release();
            m_pPicture1 = nullptr;
        }
        m_pPicture1 = IconFromFile(sFileName);
        if (m_hWnd) {
            // A null icon is sent as well, which clears the one shown before.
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
        if (!::OpenClipboard(m_hWnd))
            AfxThrowOleDispatchException("The clipboard can't be opened.");
        ::EmptyClipboard();
        HBITMAP bitmap = RenderPicture1();
        // Once the call succeeds the system owns the bitmap, so it is deleted here only on
        // failure.
        if (!::SetClipboardData(CF_BITMAP, bitmap))
            ::DeleteObject(bitmap);
        ::CloseClipboard();
    } catch (CException* e) {
        ReportFailure(e);
    }
}
