// The applet element that embeds the menu in a page: the applet line, one
// param line per record, the closing line. Built by appending, so large
// documents cost linear time.
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "CoreStringTable.h"
#include "CoreStrings.h"
#include "PathHelpers.h"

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
    FileReferences(CWidgetConfigFile* file, short mode) : m_mode(mode) {
        if (mode == 0 && file) m_previewPath = file->GetPreviewPath();
    }
    CString Make(const CString& path, const CString& webPath) const {
        if (path.IsEmpty()) return CString();
        CString name = GetFileNamePart(path);
        if (m_mode == 0) return m_previewPath + name;
        if (m_mode == 1) return webPath + name;
        return name;
    }

private:
    short m_mode;
    CString m_previewPath;
};

CString EscapeCommas(const CString& text) {
    CString out(text);
    out.Replace(",", KES_ESCAPE_COMMA);
    return out;
}

void AppendBlock(CString& out, const KestrovaStateBlock& b) {
    // Widened: a widget file may hold any int as the border style.
    out.AppendFormat("%s,%s,%d%d%lld,%d,%d,%d,%d,%d%d,%d,%d,,,",
                     CAppletParameters::ColorToHex((COLORREF)b.nBackColor).GetString(),
                     CAppletParameters::ColorToHex((COLORREF)b.nFontColor).GetString(), b.nGradientDirection,
                     b.nBackStyle, (long long)b.nBorderStyle + 1, b.nEffects, b.nFont, b.nFontSize, b.nFontStyle, b.nImageAlign,
                     b.nTextAlign, b.nImageOffset, b.nTextOffset);
}

} // namespace

CString CAppletParameters::ColorToHex(COLORREF color) {
    CString text;
    text.Format("%02x%02x%02x", (unsigned)GetRValue(color), (unsigned)GetGValue(color), (unsigned)GetBValue(color));
    return text;
}

CString CAppletParameters::GetAppletHTML(CWidgetConfigFile* file, short mode) {
    if (!file) return CString();
    BuildResourceList(file);

    CString codeBase;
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
    const CString backColor = ColorToHex(m_crBackColor);
    CString value;
    value.Format("%s,%s,%s,%d,%d,%d,%s,%d,%s", backColor.GetString(), backColor.GetString(),
                 refs.Make(m_strBackImage, m_strImageWebPath).GetString(), m_nImagePosMode, m_nImageX, m_nImageY,
                 refs.Make(m_strBackAudio, m_strAudioWebPath).GetString(), (int)m_bProgressBar,
                 EscapeCommas(m_strLoadingMessage).GetString());
    AppendParam(out, "ApStyle", value);

    m_nMenuCounter = 0;
    m_strMisc.Empty();
    m_numberedItems.RemoveAll();
    for (CKestrovaBody* menu : m_topMenus) WriteMenuHTML(file, out, menu, m_nMenuCounter, mode);

    CString misc;
    misc.Format("%d,", m_nMenuCounter);
    misc += m_strMisc;
    for (const CKestrovaBody* menu : m_topMenus)
        if (IsShown(menu)) misc.AppendFormat("-%d,", menu->m_nIndex);
    for (int i = 0; i < m_numberedItems.GetSize(); ++i) {
        const CKestrovaBody* sub = m_numberedItems[i]->m_pSubMenu;
        if (IsShown(sub)) misc.AppendFormat("%d-%d,", i, sub->m_nIndex);
    }
    m_numberedItems.RemoveAll();

    AppendParam(out, LoadCoreString(IDS_KEY_MISC), misc);
    out += "</applet>";
    out += kLineEnd;
    return out;
}

void CAppletParameters::WriteMenuHTML(CWidgetConfigFile* file, CString& output, CKestrovaBody* menu, int n,
                                      short mode) {
    if (!IsShown(menu)) return;
    menu->m_nIndex = n;
    m_strMisc.AppendFormat("%d,", menu->GetItemCount(FALSE));

    CString key, value;
    // Only the four styles have a code; anything else a file may hold gives
    // an empty one.
    CString styleCode;
    if (menu->m_nBackStyle >= 0 && menu->m_nBackStyle <= 3)
        styleCode = LoadCoreString(IDS_MENU_BACKSTYLE_0 + (UINT)menu->m_nBackStyle);
    key.Format(LoadCoreString(IDS_KEY_MSTYLE), n);
    value.Format("%s,%s,%d,%d,%d,%d,%d,%d,%d,%d", ColorToHex(menu->m_crBackColor).GetString(), styleCode.GetString(),
                 menu->m_nItemsAlign, menu->m_nPopupCorner, menu->m_nX, menu->m_nY, menu->m_nItemWidth,
                 menu->m_nItemHeight, menu->m_nItemGap, menu->m_nBorderThickness);
    AppendParam(output, key, value);

    key.Format(LoadCoreString(IDS_KEY_ISTYLE), n);
    value.Empty();
    AppendBlock(value, menu->m_normal);
    AppendBlock(value, menu->m_mouseOver);
    AppendBlock(value, menu->m_click);
    AppendParam(output, key, value);

    const FileReferences refs(file, mode);
    const CString itemKey = LoadCoreString(IDS_KEY_ITEM);
    int k = 0;
    for (CKestrovaItem* item : menu->m_items) {
        if (!item->m_bVisible) continue;
        m_numberedItems.Add(item);
        const CString target = item->m_strTargetFrame.IsEmpty() ? CString("_self") : item->m_strTargetFrame;
        key.Format(itemKey, n, k++);
        value.Format("%s,%s,%s,%s,%s,%s,%s,%s,%s", EscapeListText(item->m_strLabel).GetString(),
                     item->m_strDescription.GetString(),
                     refs.Make(item->m_strNormalImage, item->m_strNormalImageWebPath).GetString(),
                     refs.Make(item->m_strMouseOverImage, item->m_strMouseOverImageWebPath).GetString(),
                     refs.Make(item->m_strClickImage, item->m_strClickImageWebPath).GetString(),
                     refs.Make(item->m_strMouseOverAudio, item->m_strMouseOverAudioWebPath).GetString(),
                     refs.Make(item->m_strClickAudio, item->m_strClickAudioWebPath).GetString(), target.GetString(),
                     item->m_strLinkURL.GetString());
        AppendParam(output, key, value);
    }

    ++m_nMenuCounter;
    for (CKestrovaItem* item : menu->m_items)
        if (item->m_bVisible) WriteMenuHTML(file, output, item->m_pSubMenu, m_nMenuCounter, mode);
}
