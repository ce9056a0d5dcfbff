// The named-parameter encoding of the menu document in a widget file.
#include "CAppletParameters.h"
#include "CWidgetConfigFile.h"
#include "CoreStringTable.h"
#include "CoreStrings.h"
#include "MenuWalk.h"
#include "PathHelpers.h"
#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The list escapes written straight into out: line breaks, then commas,
// as EscapeListText does.
// Like the "%s" it replaces, it stops at a NUL.
void AppendEscaped(CString& out, const CString& text) {
    const char* s = text.GetString();
    const int len = (int)std::strlen(s);
    int from = 0;
    for (int i = 0; i < len; ++i) {
        const bool crlf = s[i] == '\r' && i + 1 < len && s[i + 1] == '\n';
        if (!crlf && s[i] != ',') continue;
        out.Append(s + from, i - from);
        out += crlf ? KES_ESCAPE_CRLF : KES_ESCAPE_COMMA;
        if (crlf) ++i;
        from = i + 1;
    }
    out.Append(s + from, len - from);
}

void AppendField(CString& out, const CString& text) {
    AppendEscaped(out, text);
    out += ',';
}

void AppendNumber(CString& out, long long n) {
    out.AppendInt(n);
    out += ',';
}

void AppendFileName(CString& out, const CString& path) {
    if (!path.IsEmpty()) AppendEscaped(out, GetFileNamePart(path));
    out += ',';
}

// Every piece of a value between separators, raw. Done once per value, so
// the reader never rescans a long "Misc" from its start.
void SplitPieces(const CString& text, char separator, std::vector<CString>& pieces) {
    const char* s = text.GetString();
    int len = text.GetLength(), start = 0;
    for (int i = 0; i <= len; ++i) {
        if (i == len || s[i] == separator) {
            pieces.push_back(CString(s + start, i - start));
            start = i + 1;
        }
    }
}

void AppendBlock(CString& out, const KestrovaStateBlock& b) {
    const int fields[] = {b.nBackColor,  b.nFontColor,   b.nBackStyle,   b.nEffects,   b.nFont,
                          b.nFontSize,   b.nFontStyle,   b.nImageAlign,  b.nTextAlign, b.nImageOffset,
                          b.nTextOffset, b.nGradientDirection, b.nBorderStyle};
    for (int f : fields) AppendNumber(out, f);
    out += ",,";
}

// The parameter names, loaded once per document rather than per menu.
struct ParameterKeys {
    ParameterKeys()
        : menu(LoadCoreString(IDS_KEY_MSTYLE)), state(LoadCoreString(IDS_KEY_ISTYLE)),
          item(LoadCoreString(IDS_KEY_ITEM)) {}
    CString menu, state, item;
};

// The looks record last written: most menus look like the one before.
struct LastLooks {
    bool valid = false;
    KestrovaStateBlock normal, mouseOver, click;
    CString text;
};

// The records of one menu, numbered n, and its place in the numbering.
void WriteMenuRecords(CAppletParameters& doc, CWidgetConfigFile* file, CKestrovaBody* menu, int n,
                      const ParameterKeys& keys, LastLooks& last) {
    menu->m_nIndex = n;
    doc.m_strMisc.AppendInt(menu->GetItemCount(TRUE));
    doc.m_strMisc += ',';

    CString key, value;
    key.FormatNumbers(keys.menu, n);
    const int numbers[] = {(int)menu->m_crBackColor, menu->m_nBackStyle, menu->m_nItemsAlign, menu->m_nPopupCorner,
                           menu->m_nX, menu->m_nY, menu->m_nItemWidth, menu->m_nItemHeight, menu->m_nItemGap,
                           menu->m_nBorderThickness};
    for (int v : numbers) AppendNumber(value, v);
    AppendField(value, menu->m_strName);
    value.AppendInt((int)menu->m_bEnabled);
    file->SetParameter(std::move(key), std::move(value));

    key.FormatNumbers(keys.state, n);
    if (!last.valid || menu->m_normal != last.normal || menu->m_mouseOver != last.mouseOver ||
        menu->m_click != last.click) {
        last.text.Empty();
        AppendBlock(last.text, menu->m_normal);
        AppendBlock(last.text, menu->m_mouseOver);
        AppendBlock(last.text, menu->m_click);
        last.normal = menu->m_normal;
        last.mouseOver = menu->m_mouseOver;
        last.click = menu->m_click;
        last.valid = true;
    }
    file->SetParameter(std::move(key), CString(last.text));

    for (int k = 0; k < menu->m_items.GetSize(); ++k) {
        CKestrovaItem* item = menu->m_items[k];
        doc.m_numberedItems.Add(item);
        key.FormatNumbers(keys.item, n, k + 1);
        value.Empty();
        AppendField(value, item->m_strLabel);
        AppendField(value, item->m_strDescription);
        AppendField(value, item->m_strLinkURL);
        AppendField(value, item->m_strTargetFrame);
        AppendFileName(value, item->m_strNormalImage);
        AppendFileName(value, item->m_strMouseOverImage);
        AppendFileName(value, item->m_strClickImage);
        AppendFileName(value, item->m_strMouseOverAudio);
        AppendFileName(value, item->m_strClickAudio);
        AppendNumber(value, (int)item->m_bVisible);
        AppendField(value, item->m_strNormalImageWebPath);
        AppendField(value, item->m_strMouseOverImageWebPath);
        AppendField(value, item->m_strClickImageWebPath);
        AppendField(value, item->m_strMouseOverAudioWebPath);
        AppendEscaped(value, item->m_strClickAudioWebPath);
        file->SetParameter(std::move(key), std::move(value));
    }
    ++doc.m_nMenuCounter;
}

// The records of root, numbered n, and of every menu below it; each menu
// below takes the count of menus numbered before it.
void WriteMenuTree(CAppletParameters& doc, CWidgetConfigFile* file, CKestrovaBody* root, int n,
                   const ParameterKeys& keys, LastLooks& last) {
    bool first = true;
    WalkMenus(
        root,
        [&](CKestrovaBody* menu) {
            WriteMenuRecords(doc, file, menu, first ? n : doc.m_nMenuCounter, keys, last);
            first = false;
            return true;
        },
        [](CKestrovaItem*) { return true; });
}

} // namespace

CString EscapeListText(const CString& text) {
    CString out(text);
    out.Replace("\r\n", KES_ESCAPE_CRLF);
    out.Replace(",", KES_ESCAPE_COMMA);
    return out;
}

CString UnescapeListText(const CString& text) {
    CString out(text);
    out.Replace(KES_ESCAPE_COMMA, ",");
    out.Replace(KES_ESCAPE_CRLF, "\r\n");
    return out;
}

BOOL SplitListValue(const CString& text, int count, CStringArray& fields, const char* separator) {
    if (count < 0) count = 0;
    int sepLen = separator ? (int)std::strlen(separator) : 0;
    int len = text.GetLength(), pos = 0;
    // Fields beyond count would be cut again; don't make them.
    while (pos < len && fields.GetSize() < count) {
        int hit = sepLen ? text.Find(separator, pos) : -1;
        if (hit < 0) {
            fields.Add(UnescapeListText(text.Mid(pos)));
            break;
        }
        fields.Add(UnescapeListText(text.Mid(pos, hit - pos)));
        pos = hit + sepLen;
    }
    fields.SetSize(count);
    return TRUE;
}

CString CAppletParameters::GetListToken(const CString& text, int n, char separator) {
    if (n < 0) return CString();
    int start = 0;
    for (int i = 0;; ++i) {
        int hit = text.Find(separator, start);
        if (i == n) return text.Mid(start, (hit < 0 ? text.GetLength() : hit) - start);
        if (hit < 0) return CString();
        start = hit + 1;
    }
}

// ---------------------------------------------------------------- writer

BOOL CAppletParameters::WriteParameters(CWidgetConfigFile* file) {
    if (!file) return FALSE;
    file->RemoveAllParameters();
    file->SetParameter("Version", "3.0");

    CString value;
    AppendField(value, m_strName);
    const int numbers[] = {m_nReserved, m_nWidth, m_nHeight, (int)m_crBackColor, (int)m_crBackColor};
    for (int v : numbers) AppendNumber(value, v);
    AppendFileName(value, m_strBackImage);
    AppendNumber(value, m_nImagePosMode);
    AppendNumber(value, m_nImageX);
    AppendNumber(value, m_nImageY);
    AppendFileName(value, m_strBackAudio);
    AppendField(value, m_strImageWebPath);
    AppendField(value, m_strAudioWebPath);
    AppendField(value, m_strAppletWebPath);
    AppendNumber(value, (int)m_bProgressBar);
    AppendEscaped(value, m_strLoadingMessage);
    file->SetParameter(LoadCoreString(IDS_KEY_APSTYLE), std::move(value));

    m_nMenuCounter = 0;
    m_strMisc.Empty();
    m_numberedItems.RemoveAll();
    const ParameterKeys keys;
    LastLooks last;
    for (CKestrovaBody* menu : m_topMenus) WriteMenuTree(*this, file, menu, m_nMenuCounter, keys, last);

    CString misc;
    AppendNumber(misc, m_nMenuCounter);
    misc += m_strMisc;
    for (const CKestrovaBody* menu : m_topMenus) {
        misc += '-';
        AppendNumber(misc, menu->m_nIndex);
    }
    for (int i = 0; i < m_numberedItems.GetSize(); ++i) {
        misc.AppendInt(i);
        misc += '-';
        AppendNumber(misc, m_numberedItems[i]->m_pSubMenu->m_nIndex);
    }
    file->SetParameter(LoadCoreString(IDS_KEY_MISC), std::move(misc));

    m_numberedItems.RemoveAll();
    return TRUE;
}

void CAppletParameters::WriteMenuParameters(CWidgetConfigFile* file, CKestrovaBody* menu, int n) {
    if (!file || !menu) return;
    LastLooks last;
    WriteMenuTree(*this, file, menu, n, ParameterKeys(), last);
}

// ---------------------------------------------------------------- reader

namespace {

// The menus and items of one read, until the links hand them to their
// owners. Menus no link claims are deleted with the tables.
class ReadTables {
public:
    ReadTables() {}
    ReadTables(const ReadTables&) = delete;
    ReadTables& operator=(const ReadTables&) = delete;
    ~ReadTables() {
        for (size_t m = 0; m < menus.size(); ++m)
            if (!linked[m]) delete menus[m];
        for (size_t t = handedOver; t < tops.size(); ++t) delete menus[(size_t)tops[t]];
    }

    void AddMenu(CKestrovaBody* menu) {
        try {
            menus.push_back(menu);
        } catch (...) {
            delete menu;
            throw;
        }
        linked.push_back(0);
        group.push_back((int)group.size());
        root.push_back((int)root.size());
    }

    // The item joins its menu first, which owns it from then on.
    void AddItem(int menu, CKestrovaItem* item) {
        menus[(size_t)menu]->AddItem(item, FALSE);
        items.push_back(item);
        owner.push_back(menu);
        itemLinked.push_back(0);
    }

    // Makes menu m the sub-menu of item i unless that would give a menu a
    // second owner, an item a second sub-menu, or close a cycle.
    bool LinkSubMenu(long long i, long long m) {
        if (i < 0 || i >= (long long)items.size() || m < 0 || m >= (long long)menus.size()) return false;
        if (linked[(size_t)m] || itemLinked[(size_t)i]) return false;
        const int p = owner[(size_t)i];
        // m hangs from nothing yet, so it is the root of its tree; the
        // link closes a cycle exactly when the item's menu is in that tree.
        const int gm = Find((int)m), gp = Find(p);
        if (root[(size_t)gp] == (int)m) return false;
        items[(size_t)i]->SetSubMenu(menus[(size_t)m]);
        linked[(size_t)m] = 1;
        itemLinked[(size_t)i] = 1;
        const int treeRoot = root[(size_t)gp];
        group[(size_t)gm] = gp;
        root[(size_t)gp] = treeRoot;
        return true;
    }

    // Makes menu m top-level unless something owns it already; the
    // document gets the top-level menus from HandOverTopMenus.
    void TakeTopMenu(long long m) {
        if (m < 0 || m >= (long long)menus.size() || linked[(size_t)m]) return;
        tops.push_back((int)m);
        linked[(size_t)m] = 1;
    }

    // Items are read without the empty sub-menu an item is made with, so
    // that the links don't free one for every item: in Wine's heap many
    // freed blocks of a menu's size make each later allocation of an item
    // walk past all of them. The items no link gave a sub-menu get theirs
    // here.
    void GiveEmptySubMenus() {
        for (size_t i = 0; i < items.size(); ++i)
            if (!itemLinked[i]) {
                items[i]->SetSubMenu(new CKestrovaBody(0, "Menu"));
                itemLinked[i] = 1;
            }
    }

    int Find(int a) {
        while (group[(size_t)a] != a) {
            group[(size_t)a] = group[(size_t)group[(size_t)a]];
            a = group[(size_t)a];
        }
        return a;
    }

    void HandOverTopMenus(CAppletParameters& doc) {
        // AddTopMenu owns the menu even when it fails.
        while (handedOver < tops.size()) doc.AddTopMenu(menus[(size_t)tops[handedOver++]], FALSE);
    }

    std::vector<CKestrovaBody*> menus;
    std::vector<char> linked;
    // Menus linked so far fall into trees; group is a union-find forest of
    // them (halving paths), and root[g] the menu at the top of group g's tree.
    std::vector<int> group;
    std::vector<int> root;
    std::vector<CKestrovaItem*> items;
    std::vector<int> owner;
    std::vector<char> itemLinked;
    std::vector<int> tops; // menus taken as top-level, in link order
    size_t handedOver = 0;  // tops the document owns
};

} // namespace

namespace {

// The fields of a list value as SplitListValue cuts and unescapes them,
// left in place in the value: the numbers among them are read from there,
// and only the texts become strings. The value must outlive the fields.
class ListFields {
public:
    void Split(const CString& text, int count) {
        m_pieces.resize((size_t)count);
        const char* s = text.GetString();
        const int len = text.GetLength();
        int pos = 0;
        for (Piece& piece : m_pieces) {
            piece = Piece{s + (pos < len ? pos : len), 0, false};
            if (pos >= len) continue;
            int end = pos;
            // Both escapes start with one of these.
            for (; end < len && s[end] != ','; ++end) piece.escaped = piece.escaped || s[end] == '~' || s[end] == '|';
            piece.length = end - pos;
            pos = end + 1;
        }
    }
    CString Text(int i) const {
        const Piece& piece = m_pieces[(size_t)i];
        CString text(piece.begin, piece.length);
        return piece.escaped ? UnescapeListText(text) : text;
    }
    // A field ends at a comma or at the end of the value, where AfxAtoi
    // stops as it would at the end of the field's own text.
    int Number(int i) const {
        const Piece& piece = m_pieces[(size_t)i];
        return piece.escaped ? AfxAtoi(Text(i)) : AfxAtoi(piece.begin);
    }
    void Block(int first, KestrovaStateBlock& b) const {
        int* const fields[] = {
            &b.nBackColor, &b.nFontColor,   &b.nBackStyle,  &b.nEffects,    &b.nFont,
            &b.nFontSize,  &b.nFontStyle,   &b.nImageAlign, &b.nTextAlign,  &b.nImageOffset,
            &b.nTextOffset, &b.nGradientDirection, &b.nBorderStyle,
        };
        for (int i = 0; i < 13; ++i) *fields[i] = Number(first + i);
    }

private:
    struct Piece {
        const char* begin;
        int length;
        bool escaped;
    };
    std::vector<Piece> m_pieces;
};

// The record under key, split; FALSE when it is missing or empty.
bool ReadRecord(CWidgetConfigFile* file, const CString& key, int count, ListFields& fields) {
    const CString* value = file->FindParameter(key);
    if (!value || value->IsEmpty()) return false;
    fields.Split(*value, count);
    return true;
}

} // namespace

BOOL CAppletParameters::ReadParameters(CWidgetConfigFile* file, const char* folder) {
    if (!file) return FALSE;
    const CString dir(folder);
    auto localPath = [&dir](const CString& name) { return name.IsEmpty() ? CString() : dir + GetFileNamePart(name); };

    ListFields f;
    const CString appletStyle = file->GetParameter(LoadCoreString(IDS_KEY_APSTYLE), "");
    f.Split(appletStyle, 16);
    m_strName = f.Text(0);
    m_nReserved = f.Number(1);
    m_nWidth = f.Number(2);
    m_nHeight = f.Number(3);
    m_crBackColor = (COLORREF)f.Number(4);
    m_strBackImage = localPath(f.Text(6));
    m_nImagePosMode = f.Number(7);
    m_nImageX = f.Number(8);
    m_nImageY = f.Number(9);
    m_strBackAudio = localPath(f.Text(10));
    m_strImageWebPath = f.Text(11);
    m_strAudioWebPath = f.Text(12);
    m_strAppletWebPath = f.Text(13);
    m_bProgressBar = f.Number(14);
    m_strLoadingMessage = f.Text(15);

    const CString* misc = file->FindParameter(LoadCoreString(IDS_KEY_MISC));
    if (!misc || misc->IsEmpty()) return TRUE;
    std::vector<CString> pieces;
    SplitPieces(*misc, ',', pieces);
    auto piece = [&pieces](long long j) { return j >= 0 && j < (long long)pieces.size() ? pieces[(size_t)j].GetString() : ""; };
    const long long n = AfxAtoi(piece(0));
    if (n <= 0) return TRUE;

    const ParameterKeys keys;
    ReadTables tables;
    CString key;
    const CString* lastLooks = nullptr;
    KestrovaStateBlock lastBlocks[3];
    // Menus and items are made only as their records turn up, so a huge
    // count in a short file costs nothing.
    for (int y = 0; y < n; ++y) {
        key.FormatNumbers(keys.menu, y);
        if (!ReadRecord(file, key, 12, f)) return FALSE;
        CKestrovaBody* menu = new CKestrovaBody(0, "Menu");
        tables.AddMenu(menu);
        menu->m_crBackColor = (COLORREF)f.Number(0);
        menu->m_nBackStyle = f.Number(1);
        menu->m_nItemsAlign = f.Number(2);
        menu->m_nPopupCorner = f.Number(3);
        menu->m_nX = f.Number(4);
        menu->m_nY = f.Number(5);
        menu->m_nItemWidth = f.Number(6);
        menu->m_nItemHeight = f.Number(7);
        menu->m_nItemGap = f.Number(8);
        menu->m_nBorderThickness = f.Number(9);
        menu->m_bEnabled = f.Number(11);

        // Most menus look like the one before: their looks are read once.
        key.FormatNumbers(keys.state, y);
        const CString* looks = file->FindParameter(key);
        if (!looks || looks->IsEmpty()) return FALSE;
        if (!lastLooks || *looks != *lastLooks) {
            f.Split(*looks, 45);
            f.Block(0, lastBlocks[0]);
            f.Block(15, lastBlocks[1]);
            f.Block(30, lastBlocks[2]);
            lastLooks = looks;
        }
        menu->m_normal = lastBlocks[0];
        menu->m_mouseOver = lastBlocks[1];
        menu->m_click = lastBlocks[2];

        const int count = AfxAtoi(piece((long long)y + 1));
        for (long long k = 1; k <= count; ++k) {
            key.FormatNumbers(keys.item, y, (int)k);
            if (!ReadRecord(file, key, 15, f)) return FALSE;
            CKestrovaItem* item = new CKestrovaItem("item", CKestrovaItem::NoSubMenu());
            tables.AddItem(y, item);
            item->m_strLabel = f.Text(0);
            item->m_strDescription = f.Text(1);
            item->m_strLinkURL = f.Text(2);
            item->m_strTargetFrame = f.Text(3);
            item->m_strNormalImage = localPath(f.Text(4));
            item->m_strMouseOverImage = localPath(f.Text(5));
            item->m_strClickImage = localPath(f.Text(6));
            item->m_strMouseOverAudio = localPath(f.Text(7));
            item->m_strClickAudio = localPath(f.Text(8));
            item->m_bVisible = f.Number(9);
            item->m_strNormalImageWebPath = f.Text(10);
            item->m_strMouseOverImageWebPath = f.Text(11);
            item->m_strClickImageWebPath = f.Text(12);
            item->m_strMouseOverAudioWebPath = f.Text(13);
            item->m_strClickAudioWebPath = f.Text(14);
        }
    }

    // Links: "-m," makes menu m top-level, "i-m," the sub-menu of item i.
    // Pieces past the end of the value are no links. A link that names no
    // menu or item read, or would give a menu a second owner, an item a
    // second sub-menu or a cycle, is passed over; menus that no link
    // claims are dropped.
    const long long last = 2 * n < (long long)pieces.size() - 1 ? 2 * n : (long long)pieces.size() - 1;
    for (long long j = n + 1; j <= last; ++j) {
        const CString& link = pieces[(size_t)j];
        if (link.Find('-') < 0) continue;
        CString itemPart = GetListToken(link, 0, '-'), menuPart = GetListToken(link, 1, '-');
        if (menuPart.IsEmpty()) continue;
        long long m = AfxAtoi(menuPart);
        if (itemPart.IsEmpty()) {
            tables.TakeTopMenu(m);
        } else {
            tables.LinkSubMenu(AfxAtoi(itemPart), m);
        }
    }
    tables.GiveEmptySubMenus();
    tables.HandOverTopMenus(*this);
    return TRUE;
}
