// Owner-drawn toolbar-style button that lights up under the mouse. It
// follows the cursor with a 1 ms timer (a cursor can leave without a mouse
// move reaching the button), keeps a normal, hot or pressed state, can act
// as a toggle and sends its parent the ordinary click command. Drawing is
// left to derived classes.
#pragma once
#include "Controls.h"

// Style flags of CHoverButton.
#define HBS_FLAT 0x1u              // normal state shows only the background
#define HBS_SUNKENBORDER 0x4u      // 1-pixel sunken frame in every state
#define HBS_DARKFRAME 0x8u         // dark-shadow frame inside the sunken border
#define HBS_DOUBLEFRAME 0x10u      // 2-pixel raised and sunken frames
#define HBS_CAPTIONLEFT 0x10000u
#define HBS_CAPTIONCENTER 0x20000u // neither: right-aligned
#define HBS_SHOWCAPTION 0x100000u
#define HBS_TOGGLE 0x400000u
#define HBS_DROPDOWN 0x800000u

class CHoverButton : public CButton {
public:
    enum { stateNormal = 1, stateHot = 2, statePressed = 3 };

    CHoverButton();
    ~CHoverButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    void SetState(int nState);
    void SetHot(int nHot);
    void SetFlags(DWORD dwFlags);
    DWORD GetFlags() const { return m_dwFlags; }
    void ModifyFlags(DWORD dwRemove, DWORD dwAdd);
    // Only 1 checks; any other value unchecks.
    void SetCheck(int nCheck);
    int GetCheck() const { return m_bChecked ? 1 : 0; }

protected:
    void PreSubclassWindow() override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnCaptureChanged(CWnd* pWnd);
    void OnEnable(BOOL bEnable);
    void OnDestroy();

    // A checked toggle rests pressed.
    void Rest() { SetState(m_bChecked ? statePressed : stateNormal); }
    BOOL PointInButton(CPoint point) const;
    void StopTimer();

    int m_bHot = 0;
    int m_bChecked = 0;
    DWORD m_dwFlags = HBS_FLAT | HBS_CAPTIONCENTER;
    int m_bTimerRunning = 0;
    int m_bCaptured = 0;
    int m_nState = stateNormal;

    DECLARE_MESSAGE_MAP()
};
