// The applet element that embeds the menu in a page: the applet line, one
// param line per record, the closing line. Built by appending, so large
// documents cost linear time.
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "CoreStringTable.h"
#include "CoreStrings.h"
#include "MenuWalk.h"
#include "PathHelpers.h"
#include <cstring>

namespace {

const char kLineEnd[] = "\r\n";

void AppendParam(CString& out, const char* key, const CString& value) {
    out += "\t<param name=\"";
    out += key;
    out += "\" value=\"";
    out += value;
    out += "\">";
    out += kLineEnd;
}

// Shown menus are the enabled ones with something to show; the others and
// everything below them stay out of the block.
bool IsShown(const CKestrovaBody* menu) { return menu && menu->m_bEnabled && menu->GetItemCount(FALSE) > 0; }

// What the block writes for one local file path.
class FileReferences {
public:
    // The preview path is read once, and only for mode 0, the one mode that uses it.
    FileReferences(CWidgetConfigFile* file, short mode) : m_mode(mode) {
        if (mode == 0 && file) m_previewPath = file->GetPreviewPath();
    }
    // The reference as a C string, as the "%s" it replaces took it.
    void Append(CString& out, const CString& path, const CString& webPath) const {
        // An empty path writes nothing, not even the prefix, so the field between its commas stays
        // empty.
        if (path.IsEmpty()) return;
        // Mode 0 puts the preview path in front, mode 1 the web path, and any other mode leaves
        // the bare file name.
        const CString* prefix = m_mode == 0 ? &m_previewPath : m_mode == 1 ? &webPath : nullptr;
        if (prefix) {
            out += prefix->GetString();
            // A prefix with a NUL inside is longer than its C string. The text then ends at that
            // NUL, and the file name is left out as well.
            if ((int)std::strlen(prefix->GetString()) != prefix->GetLength()) return;
        }
        out += GetFileNamePart(path).GetString();
    }

private:
    short m_mode;
    CString m_previewPath;
};

// Copies the text in runs between commas, so "a,b" becomes "a", KES_ESCAPE_COMMA, "b". The escape
// keeps a comma in the text from being read as the end of a field.
void AppendEscapedCommas(CString& out, const CString& text) {
    const char* s = text.GetString();
    for (const char* comma; (comma = std::strchr(s, ',')) != nullptr; s = comma + 1) {
        out.Append(s, (int)(comma - s));
        out += KES_ESCAPE_COMMA;
    }
    out += s;
}

// Writes red, green, blue, the order used in HTML. A COLORREF holds red in its lowest byte, so
// 0x0000FF gives "ff0000".
void AppendHex(CString& out, COLORREF color) {
    static const char digits[] = "0123456789abcdef";
    for (unsigned byte : {(unsigned)GetRValue(color), (unsigned)GetGValue(color), (unsigned)GetBValue(color)}) {
        out += digits[(byte >> 4) & 15];
        out += digits[byte & 15];
    }
}

// The comma belongs to the number; values that must run into the next one use AppendInt directly.
void AppendNumber(CString& out, long long n) {
    out.AppendInt(n);
    out += ',';
}

void AppendBlock(CString& out, const KestrovaStateBlock& b) {
    AppendHex(out, (COLORREF)b.nBackColor);
    out += ',';
    AppendHex(out, (COLORREF)b.nFontColor);
    out += ',';
    // Gradient direction, back style and border style share one field without commas between them:
    // 1, 2 and a border style of 0 give "121,". Image and text alignment are joined in the same
    // way below.
    out.AppendInt(b.nGradientDirection);
    out.AppendInt(b.nBackStyle);
    // Widened: a widget file may hold any int as the border style.
    AppendNumber(out, (long long)b.nBorderStyle + 1);
    AppendNumber(out, b.nEffects);
    AppendNumber(out, b.nFont);
    AppendNumber(out, b.nFontSize);
    AppendNumber(out, b.nFontStyle);
    out.AppendInt(b.nImageAlign);
    AppendNumber(out, b.nTextAlign);
    AppendNumber(out, b.nImageOffset);
    AppendNumber(out, b.nTextOffset);
    // The text offset has already written its own comma, so these two leave empty fields at the
    // end of the block.
    out += ",,";
}

// The texts of one block, loaded once rather than per menu.
struct HtmlKeys {
    HtmlKeys()
        : menu(LoadCoreString(IDS_KEY_MSTYLE)), state(LoadCoreString(IDS_KEY_ISTYLE)),
          item(LoadCoreString(IDS_KEY_ITEM)) {
        // Relies on the four string ids following one another from IDS_MENU_BACKSTYLE_0.
        for (UINT i = 0; i < 4; ++i) backStyle[i] = LoadCoreString(IDS_MENU_BACKSTYLE_0 + i);
    }
    CString menu, state, item, backStyle[4];
};

// The param lines of one shown menu, numbered n.
void WriteMenuLines(CAppletParameters& doc, CString& output, CKestrovaBody* menu, int n, const HtmlKeys& keys,
                    const FileReferences& refs) {
    // The number is kept in the menu because the misc line, written after all menus, refers to it.
    menu->m_nIndex = n;
    // Adds this menu's count of visible items to the misc text. The counts stand in the order in
    // which the menus are written, so this must run once per menu.
    doc.m_strMisc.AppendInt(menu->GetItemCount(FALSE));
    doc.m_strMisc += ',';

    CString key, value;
    key.FormatNumbers(keys.menu, n);
    AppendHex(value, menu->m_crBackColor);
    value += ',';
    // Only the four styles have a code; anything else a file may hold gives
    // an empty one.
    if (menu->m_nBackStyle >= 0 && menu->m_nBackStyle <= 3) value += keys.backStyle[menu->m_nBackStyle].GetString();
    value += ',';
    const int numbers[] = {menu->m_nItemsAlign, menu->m_nPopupCorner, menu->m_nX,          menu->m_nY,
                           menu->m_nItemWidth,  menu->m_nItemHeight,  menu->m_nItemGap};
    for (int v : numbers) AppendNumber(value, v);
    value.AppendInt(menu->m_nBorderThickness);
    AppendParam(output, key, value);

    key.FormatNumbers(keys.state, n);
    value.Empty();
    AppendBlock(value, menu->m_normal);
    AppendBlock(value, menu->m_mouseOver);
    AppendBlock(value, menu->m_click);
    AppendParam(output, key, value);

    // Counts visible items only, so the keys have no gaps: with the second of three items hidden,
    // the others are numbered 0 and 1.
    int k = 0;
    for (CKestrovaItem* item : menu->m_items) {
        if (!item->m_bVisible) continue;
        // The item's position in this array is its number across all menus, which the misc line
        // uses to tie a sub-menu to its item.
        doc.m_numberedItems.Add(item);
        key.FormatNumbers(keys.item, n, k++);
        value.Empty();
        value += EscapeListText(item->m_strLabel).GetString();
        value += ',';
        value += item->m_strDescription.GetString();
        value += ',';
        refs.Append(value, item->m_strNormalImage, item->m_strNormalImageWebPath);
        value += ',';
        refs.Append(value, item->m_strMouseOverImage, item->m_strMouseOverImageWebPath);
        value += ',';
        refs.Append(value, item->m_strClickImage, item->m_strClickImageWebPath);
        value += ',';
        refs.Append(value, item->m_strMouseOverAudio, item->m_strMouseOverAudioWebPath);
        value += ',';
        refs.Append(value, item->m_strClickAudio, item->m_strClickAudioWebPath);
        value += ',';
        value += item->m_strTargetFrame.IsEmpty() ? "_self" : item->m_strTargetFrame.GetString();
        value += ',';
        value += item->m_strLinkURL.GetString();
        AppendParam(output, key, value);
    }
    // Raised only after the menu is written, so it is both the count so far and the number of the
    // next menu.
    ++doc.m_nMenuCounter;
}

// The lines of root, numbered n, and of the shown menus below it that hang
// from visible items.
void WriteMenuTreeLines(CAppletParameters& doc, CString& output, CKestrovaBody* root, int n, const HtmlKeys& keys,
                        const FileReferences& refs) {
    // Only the root takes the number passed in; the menus below take the running counter, which
    // has already moved past the root.
    bool first = true;
    WalkMenus(
        root,
        [&](CKestrovaBody* menu) {
            // Returning false also keeps the walk out of everything below this menu.
            if (!IsShown(menu)) return false;
            WriteMenuLines(doc, output, menu, first ? n : doc.m_nMenuCounter, keys, refs);
            first = false;
            return true;
        },
        [](CKestrovaItem* item) { return item->m_bVisible != 0; });
}

} // namespace

CString CAppletParameters::ColorToHex(COLORREF color) {
    CString text;
    AppendHex(text, color);
    return text;
}

// Builds the whole element: the applet line, the notice, the page settings, the lines of each
// menu, then the misc line that links them. The misc line has to come last, since its counts and
// numbers are gathered while the menus are written. A null file gives an empty string.
CString CAppletParameters::GetAppletHTML(CWidgetConfigFile* file, short mode) {
    if (!file) return CString();
    BuildResourceList(file);

    CString codeBase;
    // Other modes leave the code base empty, and the attribute is then left out.
    if (mode == 0) codeBase = file->GetPreviewPath();
    else if (mode == 1) codeBase = m_strAppletWebPath;

    CString out = "<applet ";
    if (!codeBase.IsEmpty()) {
        out += "codebase=\"";
        out += codeBase;
        out += "\" ";
    }
    out.AppendFormat("code=\"%s\" align=\"baseline\" width=\"%d\" height=\"%d\">",
                     LoadCoreString(IDS_APPLET_CLASS).GetString(), m_nWidth, m_nHeight);
    out += kLineEnd;

    AppendParam(out, "Notice", STR_APPLET_NOTICE);

    const FileReferences refs(file, mode);
    CString value;
    AppendHex(value, m_crBackColor);
    value += ',';
    AppendHex(value, m_crBackColor);
    value += ',';
    refs.Append(value, m_strBackImage, m_strImageWebPath);
    value += ',';
    AppendNumber(value, m_nImagePosMode);
    AppendNumber(value, m_nImageX);
    AppendNumber(value, m_nImageY);
    refs.Append(value, m_strBackAudio, m_strAudioWebPath);
    value += ',';
    AppendNumber(value, (int)m_bProgressBar);
    AppendEscapedCommas(value, m_strLoadingMessage);
    AppendParam(out, "ApStyle", value);

    // These three are filled by WriteMenuLines and must start empty, or numbers from an earlier
    // call would be mixed in.
    m_nMenuCounter = 0;
    m_strMisc.Empty();
    m_numberedItems.RemoveAll();
    const HtmlKeys keys;
    for (CKestrovaBody* menu : m_topMenus) WriteMenuTreeLines(*this, out, menu, m_nMenuCounter, keys, refs);

    CString misc;
    // The line holds the menu count, the visible items per menu, the top menus, then each item
    // with its sub-menu. One top menu with 3 visible items whose second opens a sub-menu of 2
    // gives "2,3,2,-0,1-1,": two menus, counts 3 and 2, top menu 0, item 1 opening menu 1.
    AppendNumber(misc, m_nMenuCounter);
    misc += m_strMisc;
    for (const CKestrovaBody* menu : m_topMenus)
        if (IsShown(menu)) {
            misc += '-';
            AppendNumber(misc, menu->m_nIndex);
        }
    for (int i = 0; i < m_numberedItems.GetSize(); ++i) {
        const CKestrovaBody* sub = m_numberedItems[i]->m_pSubMenu;
        // Tested with the same IsShown as in the walk, so m_nIndex is read only from menus
        // numbered in this pass.
        if (IsShown(sub)) {
            misc.AppendInt(i);
            misc += '-';
            AppendNumber(misc, sub->m_nIndex);
        }
    }
    // The array only borrows the items, so it is emptied before they can be deleted elsewhere.
    m_numberedItems.RemoveAll();

    AppendParam(out, LoadCoreString(IDS_KEY_MISC), misc);
    out += "</applet>";
    out += kLineEnd;
    return out;
}

// Writes one menu and those below it without resetting the counter, the misc text or the numbered
// items, so they carry on from their present state.
void CAppletParameters::WriteMenuHTML(CWidgetConfigFile* file, CString& output, CKestrovaBody* menu, int n,
                                      short mode) {
    WriteMenuTreeLines(*this, output, menu, n, HtmlKeys(), FileReferences(file, mode));
}
