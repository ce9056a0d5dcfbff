// The add-in's small form: shown on request (Connect::Show), and a hidden
// instance that stages each toolbar button's face on the clipboard.
#pragma once
#include "Dialog.h"
#include "LateBound.h"
#include <ole2.h>
#include <olectl.h>

class Connect;

class frmAddIn : public CDialog {
public:
    frmAddIn();
    ~frmAddIn() override;

    // Creates the (hidden) window on first use; TRUE when it exists.
    BOOL Load();

    CLateObject VBInstance; // the host application
    Connect* m_pConnect = nullptr;

    // Picture1's picture := the first small icon of the file (none clears
    // it); the clipboard then holds a bitmap of Picture1 with the icon at
    // its top left, for a button's paste-face. The clipboard is opened
    // through the form's message-only window, which becomes its owner.
    void CopyIcon(const char* sFileName);

    // Picture1's bitmap as CopyIcon puts it on the clipboard (16 by 16
    // pixels on the picture box's background); the caller deletes it.
    HBITMAP RenderPicture1() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // A window of our own that never shows and never takes the
    // activation: EmptyClipboard needs an owner, or SetClipboardData fails.
    HWND ClipboardWindow();

    IPictureDisp* m_pPicture1 = nullptr;
    HWND m_hClipboardWnd = nullptr;
};
