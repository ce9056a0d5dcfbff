// One menu's settings made in code, for the tests that make the same menu
// through the editor's pages and compare what both write.
#pragma once
#include "CAppletParameters.h"
#include "PageActions.h"

namespace pagetest {

// The menu's structure: "Main" with Home, Products[Tools], and "Extra"
// with Contact.
struct Structure {
    CKestrovaBody* main = nullptr;
    CKestrovaBody* extra = nullptr;
    CKestrovaItem* home = nullptr;
    CKestrovaItem* products = nullptr;
    CKestrovaItem* tools = nullptr;
    CKestrovaItem* contact = nullptr;
};

struct Files {
    CString image = TempFile("kes_menu_bg.gif");
    CString sound = TempFile("kes_menu_bg.au");
    CString over = TempFile("kes_over.gif");
    CString click = TempFile("kes_click.au");
};

// The same settings in code.
inline void SettingsInCode(CAppletParameters& doc, Structure& s, const Files& f)
{
    doc.m_strAppletWebPath = "java/";
    doc.m_strLoadingMessage = "One moment";
    doc.m_bProgressBar = !CAppletParameters().m_bProgressBar; // the page's check box clicked once
    doc.m_crBackColor = RGB(240, 230, 220);
    doc.m_strBackImage = f.image;
    doc.m_strImageWebPath = "img/";
    doc.m_strBackAudio = f.sound;
    doc.m_strAudioWebPath = "snd/";
    doc.m_nImagePosMode = 0;
    doc.m_nImageX = 10;
    doc.m_nImageY = 20;

    const char* labels[] = {"Home", "Products", "Tools", "Contact"};
    CKestrovaItem* items[] = {s.home, s.products, s.tools, s.contact};
    for (int i = 0; i < 4; ++i) {
        items[i]->m_strLabel = labels[i];
        items[i]->m_strLinkURL = CString(labels[i]) + ".htm";
    }
    s.home->m_strDescription = "Start here";
    s.home->m_strTargetFrame = "_top";
    s.contact->m_strTargetFrame = "_blank";
    for (CKestrovaItem* it : items) {
        it->m_strMouseOverImage = f.over;
        it->m_strMouseOverImageWebPath = "img/";
    }
    for (CKestrovaItem* it : {s.home, s.products, s.contact}) {
        it->m_strClickAudio = f.click;
        it->m_strClickAudioWebPath = "snd/";
    }

    s.main->m_nItemWidth = 120;
    s.main->m_nItemHeight = 24;
    s.main->m_nItemsAlign = 1;
    s.main->m_nX = 5;
    s.main->m_nY = 5;
    s.main->m_nBackStyle = 3;
    s.main->m_crBackColor = RGB(0, 0, 128);
    s.main->m_mouseOver.nBackStyle = 2;
    s.main->m_mouseOver.nBackColor = (int)RGB(255, 255, 0);
    s.main->m_mouseOver.nFont = 2;
    s.main->m_mouseOver.nFontSize = 16;
    s.main->m_mouseOver.nFontStyle = 1;
    s.main->m_mouseOver.nEffects = 4;
    s.main->m_mouseOver.nFontColor = (int)RGB(10, 20, 30);
    s.main->m_normal.nTextAlign = 1;
    s.main->m_normal.nTextOffset = -3;
    s.main->m_click.nBorderStyle = 2;
    CKestrovaBody* sub = s.products->m_pSubMenu;
    sub->m_nPopupCorner = 3;
    sub->m_nItemGap = 1;

    // Auto-calculate Size: the box of the enabled menus plus 4.
    doc.m_rcLayout.SetEmpty();
    for (CKestrovaBody* menu : doc.m_topMenus) doc.AddMenuRect(menu, 0, 0);
    doc.m_nWidth = doc.m_rcLayout.right - doc.m_rcLayout.left + 4;
    doc.m_nHeight = doc.m_rcLayout.bottom - doc.m_rcLayout.top + 4;
}

} // namespace pagetest
