/*
 * Constructs, copies, frees and archives one menu item together with the sub-menu it owns. A full
 * copy first takes the texts and a sub-menu with settings only, then has that sub-menu copy the
 * source's items. SerializeFields stands apart from Serialize so that a menu's walk can handle
 * these fields once the sub-menu is done.
 */
#include "CKestrovaItem.h"
#include "Archive.h"
#include "CKestrovaBody.h"

IMPLEMENT_SERIAL(CKestrovaItem, CObject, 1)

CKestrovaItem::CKestrovaItem(const char* name)
    : m_strLabel(name), m_pSubMenu(new CKestrovaBody(0, "Menu")), m_bVisible(1) {}

// Until SetSubMenu is called, copying or serializing the item would dereference a null pointer.
CKestrovaItem::CKestrovaItem(const char* name, NoSubMenu) : m_strLabel(name), m_pSubMenu(nullptr), m_bVisible(1) {}

CKestrovaItem::CKestrovaItem(const CKestrovaItem& other, WithoutItems)
    : CObject(),
      m_strLabel(other.m_strLabel),
      m_strDescription(other.m_strDescription),
      m_strNormalImage(other.m_strNormalImage),
      m_strMouseOverImage(other.m_strMouseOverImage),
      m_strClickImage(other.m_strClickImage),
      m_strMouseOverAudio(other.m_strMouseOverAudio),
      m_strClickAudio(other.m_strClickAudio),
      m_strNormalImageWebPath(other.m_strNormalImageWebPath),
      m_strMouseOverImageWebPath(other.m_strMouseOverImageWebPath),
      m_strClickImageWebPath(other.m_strClickImageWebPath),
      m_strMouseOverAudioWebPath(other.m_strMouseOverAudioWebPath),
      m_strClickAudioWebPath(other.m_strClickAudioWebPath),
      m_strTargetFrame(other.m_strTargetFrame),
      m_strLinkURL(other.m_strLinkURL),
      m_pSubMenu(new CKestrovaBody(0, "Menu")),
      m_bVisible(other.m_bVisible) {
    m_pSubMenu->CopySettings(other.m_pSubMenu);
    m_pSubMenu->m_bEnabled = other.m_pSubMenu->m_bEnabled;
}

CKestrovaItem::CKestrovaItem(const CKestrovaItem& other) : CKestrovaItem(other, WithoutItems()) {
    try {
        // This one call covers all levels below, since CopyItemsFrom makes its items with the
        // WithoutItems constructor and never comes back here.
        m_pSubMenu->CopyItemsFrom(*other.m_pSubMenu);
    } catch (...) {
        delete m_pSubMenu;
        throw;
    }
}

CKestrovaItem::~CKestrovaItem() { delete m_pSubMenu; }

void CKestrovaItem::SetSubMenu(CKestrovaBody* menu) {
    // Setting the current sub-menu again must do nothing, or it would be deleted and then kept.
    if (!menu || menu == m_pSubMenu) return;
    delete m_pSubMenu;
    m_pSubMenu = menu;
}

void CKestrovaItem::Serialize(CArchive& ar) {
    // The sub-menu comes first, without a class reference; loading fills
    // the one the item already owns.
    m_pSubMenu->Serialize(ar);
    // CKestrovaBody::Serialize produces this same order without calling this method, so a change
    // here has to be made there too.
    SerializeFields(ar);
}

void CKestrovaItem::SerializeFields(CArchive& ar) {
    // This order is the archive's: each path is followed by its web path, unlike the members'
    // declaration order, so the table must not be rearranged to match it.
    CString* const texts[] = {
        &m_strLabel,          &m_strDescription,
        &m_strNormalImage,    &m_strNormalImageWebPath,
        &m_strMouseOverImage, &m_strMouseOverImageWebPath,
        &m_strClickImage,     &m_strClickImageWebPath,
        &m_strMouseOverAudio, &m_strMouseOverAudioWebPath,
        &m_strClickAudio,     &m_strClickAudioWebPath,
        &m_strTargetFrame,    &m_strLinkURL,
    };
    if (ar.IsStoring()) {
        for (CString* s : texts) ar << *s;
        ar << (int)m_bVisible;
    } else {
        for (CString* s : texts) ar >> *s;
        int visible;
        ar >> visible;
        m_bVisible = visible;
    }
}
