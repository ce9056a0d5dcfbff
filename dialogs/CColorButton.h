// Owner-drawn button that shows one colour: a filled rectangle inside a
// two-pixel frame, raised, or black all round while pressed. The owner
// handles the click, sets the colour and has the button repainted.
#pragma once
#include "Controls.h"

class CColorButton : public CButton {
public:
    CColorButton();
    ~CColorButton() override;

    // The colour shown; owners read and write it, then invalidate the
    // button (with erasing) so that it repaints.
    COLORREF m_color;

    // What every owner does on a click: the platform's colour dialog, fully
    // open, any colour allowed, preset with the colour. On OK the button
    // takes the chosen colour and repaints; TRUE then. Cancel changes
    // nothing.
    BOOL RunColorDialog(CWnd* pOwner);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawFace(LPDRAWITEMSTRUCT lpDrawItemStruct);
    void DrawFocus(LPDRAWITEMSTRUCT lpDrawItemStruct);
};
