/*
 * Holds a menu handle from creation or loading until the destructor destroys it, and reads item
 * text and shows popups through it. Attach and Detach pass ownership in and out, while FromHandle
 * wraps a menu that belongs to someone else.
 */
#include "Menu.h"
#include "WinInternal.h"
#include "AppGlobals.h"

namespace {
typedef CTempMap<CMenu, HMENU, &CMenu::m_hMenu> TempMenuMap;
}

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const { return AfxSafeThis(this) ? m_hMenu : nullptr; }

BOOL CMenu::Attach(HMENU hMenu) { return AfxAttachHandle(m_hMenu, hMenu); }

HMENU CMenu::Detach() { return AfxDetachHandle(m_hMenu); }

CMenu* CMenu::FromHandle(HMENU hMenu) { return TempMenuMap::Get(hMenu); }

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CMenu::DestroyMenu() { return AfxFreeHandle(m_hMenu, ::DestroyMenu); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer the call returns the text length without the terminator: for "Open" it is 4,
    // and the second call gets 5 bytes.
    int nLen = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0) {
        rString.Empty();
        return 0;
    }
    char* p = rString.GetBuffer(nLen + 1);
    int nGot = ::GetMenuStringA(m_hMenu, nIDItem, p, nLen + 1, nFlags);
    rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // x and y are screen coordinates; pWnd receives the menu's messages.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
