// Helpers shared by the model tests: a full text dump of a tree, so that
// two trees compare field by field with a readable difference.
#pragma once
#include "Archive.h"
#include "CAppletParameters.h"
#include <exception>
#include <functional>
#include <string>
#include <vector>
#ifndef _WIN32
#include <pthread.h>
#endif

namespace modeltest {

// The thirteen numbers come in the same order as in FillMenu and Bytes::block. Keep the three in
// step when a field is added, or a difference will be reported under the wrong field.
inline std::string Block(const KestrovaStateBlock& b) {
    CString s;
    s.Format("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", b.nBackColor, b.nFontColor, b.nBorderStyle, b.nBackStyle,
             b.nGradientDirection, b.nEffects, b.nFont, b.nFontSize, b.nFontStyle, b.nTextAlign, b.nTextOffset,
             b.nImageAlign, b.nImageOffset);
    return s.str();
}

// The quotes keep an empty text visible as '' and mark where one field ends and the next begins.
inline std::string Quote(const CString& s) { return "'" + s.str() + "'"; }

inline void DumpMenuOnly(const CKestrovaBody* m, std::string& out, const std::string& pad) {
    CString s;
    s.Format("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d en=%d", (int)m->m_crBackColor, m->m_nBackStyle, m->m_nItemsAlign,
             m->m_nPopupCorner, m->m_nX, m->m_nY, m->m_nItemWidth, m->m_nItemHeight, m->m_nItemGap,
             m->m_nBorderThickness, (int)m->m_bEnabled);
    out += pad + "menu " + Quote(m->m_strName) + " " + s.str() + " [" + Block(m->m_normal) + "]" +
           Quote(m->m_strNormalReserved) + " [" + Block(m->m_mouseOver) + "]" + Quote(m->m_strMouseOverReserved) +
           " [" + Block(m->m_click) + "]" + Quote(m->m_strClickReserved) + "\n";
}

inline void DumpItemOnly(const CKestrovaItem* it, std::string& out, const std::string& pad) {
    out += pad + " item " + Quote(it->m_strLabel) + Quote(it->m_strDescription) + Quote(it->m_strNormalImage) +
           Quote(it->m_strMouseOverImage) + Quote(it->m_strClickImage) + Quote(it->m_strMouseOverAudio) +
           Quote(it->m_strClickAudio) + Quote(it->m_strNormalImageWebPath) + Quote(it->m_strMouseOverImageWebPath) +
           Quote(it->m_strClickImageWebPath) + Quote(it->m_strMouseOverAudioWebPath) +
           Quote(it->m_strClickAudioWebPath) + Quote(it->m_strTargetFrame) + Quote(it->m_strLinkURL) +
           " vis=" + std::to_string(it->m_bVisible) + "\n";
}

// Depth first with a stack of its own, so very deep trees dump too; the
// indent stops growing past 64 levels to keep deep dumps linear.
inline void DumpMenu(const CKestrovaBody* root, std::string& out, int depth = 0) {
    struct Frame {
        const CKestrovaBody* menu;
        int depth;
        int next;
    };
    auto pad = [](int d) { return std::string((size_t)(d < 128 ? d : 128) * 2, ' '); };
    std::vector<Frame> stack{{root, depth, 0}};
    DumpMenuOnly(root, out, pad(depth));
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.menu->m_items.GetSize()) {
            stack.pop_back();
            continue;
        }
        const CKestrovaItem* it = top.menu->m_items[top.next++];
        const int d = top.depth;
        DumpItemOnly(it, out, pad(d));
        DumpMenuOnly(it->m_pSubMenu, out, pad(d + 2));
        stack.push_back({it->m_pSubMenu, d + 2, 0});
    }
}

inline std::string Dump(const CKestrovaBody* m) {
    std::string out;
    DumpMenu(m, out);
    return out;
}

inline std::string Dump(const CAppletParameters& a) {
    CString s;
    s.Format("%d,%d,%d,%d,%d,%d,%d,%d", a.m_nReserved, a.m_nWidth, a.m_nHeight, (int)a.m_crBackColor,
             a.m_nImagePosMode, a.m_nImageX, a.m_nImageY, (int)a.m_bProgressBar);
    std::string out = "applet " + Quote(a.m_strName) + " " + s.str() + Quote(a.m_strBackImage) +
                      Quote(a.m_strBackAudio) + Quote(a.m_strLoadingMessage) + Quote(a.m_strAudioWebPath) +
                      Quote(a.m_strImageWebPath) + Quote(a.m_strAppletWebPath) + "\n";
    // Depth 1 puts the top menus two spaces in, below the applet's own line.
    for (const CKestrovaBody* m : a.m_topMenus) DumpMenu(m, out, 1);
    return out;
}

// Gives every field of an item a distinct value derived from tag.
inline void FillItem(CKestrovaItem& it, const std::string& tag) {
    // A letter in each path names the field and the tag names the item, so swapped fields show in
    // a dump: tag "t.0" gives "C:\img\nt.0.gif" and "C:\img\ot.0.gif". The target frame is the
    // same for all items, and visibility is left to the caller.
    CString t(tag.c_str());
    it.m_strLabel = "label " + t;
    it.m_strDescription = "desc " + t;
    it.m_strNormalImage = "C:\\img\\n" + t + ".gif";
    it.m_strMouseOverImage = "C:\\img\\o" + t + ".gif";
    it.m_strClickImage = "C:\\img\\c" + t + ".gif";
    it.m_strMouseOverAudio = "C:\\snd\\o" + t + ".au";
    it.m_strClickAudio = "C:\\snd\\c" + t + ".au";
    it.m_strNormalImageWebPath = "web/n" + t + "/";
    it.m_strMouseOverImageWebPath = "web/o" + t + "/";
    it.m_strClickImageWebPath = "web/c" + t + "/";
    it.m_strMouseOverAudioWebPath = "snd/o" + t + "/";
    it.m_strClickAudioWebPath = "snd/c" + t + "/";
    it.m_strTargetFrame = "_blank";
    it.m_strLinkURL = "page" + t + ".htm";
}

// Gives every setting of a menu a value that is no default.
inline void FillMenu(CKestrovaBody& m, int seed) {
    m.m_crBackColor = 0x102030 + seed;
    m.m_nBackStyle = 3;
    m.m_nItemsAlign = seed & 1;
    m.m_nPopupCorner = seed % 4;
    m.m_nX = 7 + seed;
    // Negative for the seeds BuildTree uses, so a store and load that lost the sign would show.
    m.m_nY = -3 - seed;
    m.m_nItemWidth = 90 + seed;
    m.m_nItemHeight = 22 + seed;
    m.m_nItemGap = 2;
    m.m_nBorderThickness = 1;
    KestrovaStateBlock* blocks[] = {&m.m_normal, &m.m_mouseOver, &m.m_click};
    // The counter runs on through all three blocks, so no two fields share a value. Seed 1 gives
    // 101 to 113 for normal, 114 to 126 for mouse-over and 127 to 139 for click; seed 2 starts at
    // 201.
    int v = seed * 100;
    for (KestrovaStateBlock* b : blocks) {
        int* f[] = {&b->nBackColor, &b->nFontColor, &b->nBorderStyle, &b->nBackStyle, &b->nGradientDirection,
                    &b->nEffects, &b->nFont, &b->nFontSize, &b->nFontStyle, &b->nTextAlign, &b->nTextOffset,
                    &b->nImageAlign, &b->nImageOffset};
        for (int* p : f) *p = ++v;
    }
    m.m_strNormalReserved = "rn";
    m.m_strMouseOverReserved = "ro";
    m.m_strClickReserved = "rc";
}

// A menu with `count` filled items, each with a filled sub-menu holding
// `subCount` filled items, below `levels` more levels.
inline void BuildTree(CKestrovaBody& m, int count, int levels, const std::string& tag, int seed = 1) {
    // The seed grows by one per level and the item count shrinks by one, but never below 1. With
    // count 3 and levels 1 there are three items with two each below them, nine in all, tagged
    // like "t.0" and "t.0.1".
    FillMenu(m, seed);
    for (int i = 0; i < count; ++i) {
        CKestrovaItem* it = new CKestrovaItem("x");
        FillItem(*it, tag + "." + std::to_string(i));
        // Hides every third item (2, 5 and so on), so both values of the flag occur once there are
        // three items.
        it->m_bVisible = i % 3 != 2;
        m.AddItem(it, FALSE);
        if (levels > 0) BuildTree(*it->m_pSubMenu, count - 1 > 0 ? count - 1 : 1, levels - 1, tag + "." + std::to_string(i), seed + 1);
    }
}

inline std::vector<BYTE> StoreItem(CKestrovaItem& item) {
    CMemFile f;
    {
        // The archive has its own block because it buffers what it writes: it must be closed, and
        // gone, before the file's bytes are read.
        CArchive ar(&f, CArchive::store);
        item.Serialize(ar);
        ar.Close();
    }
    return f.Data();
}

inline std::vector<BYTE> StoreMenu(CKestrovaBody& menu) {
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        menu.Serialize(ar);
        ar.Close();
    }
    return f.Data();
}

// Loads bytes into the item; the archive exception's cause, or -1.
inline int LoadItem(const std::vector<BYTE>& bytes, CKestrovaItem& item) {
    CMemFile f(bytes.data(), (UINT)bytes.size());
    CArchive ar(&f, CArchive::load);
    try {
        item.Serialize(ar);
    } catch (CArchiveException* e) {
        // The cause is read before Delete, which frees the exception object. Exceptions of other
        // types pass on to the caller.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    // Not 0, because 0 is itself a cause, CArchiveException::none.
    return -1;
}

// Little-endian byte builder for expected archive forms.
struct Bytes {
    std::vector<BYTE> v;
    Bytes& b(int x) { v.push_back((BYTE)x); return *this; }
    // Low byte first: 0x1234 becomes 34 12. The masks also make negative numbers come out in two's
    // complement.
    Bytes& w(int x) { b(x & 0xFF); return b((x >> 8) & 0xFF); }
    // Keeps the low 32 bits, so signed and unsigned values both fit: -3 becomes FD FF FF FF.
    Bytes& d(long long x) { w((int)(x & 0xFFFF)); return w((int)((x >> 16) & 0xFFFF)); }
    Bytes& s(const std::string& t) {
        // Lengths up to 254 take one byte. From 255 on, FF is followed by the length as a word, so
        // 300 characters start with FF 2C 01.
        if (t.size() < 255) b((int)t.size());
        else { b(0xFF); w((int)t.size()); }
        for (char c : t) b((BYTE)c);
        return *this;
    }
    // Adds the characters alone, without a length in front.
    Bytes& raw(const std::string& t) { for (char c : t) b((BYTE)c); return *this; }
    Bytes& block(const KestrovaStateBlock& k) {
        return d(k.nBackColor).d(k.nFontColor).d(k.nBorderStyle).d(k.nBackStyle).d(k.nGradientDirection)
            .d(k.nEffects).d(k.nFont).d(k.nFontSize).d(k.nFontStyle).d(k.nTextAlign).d(k.nTextOffset)
            .d(k.nImageAlign).d(k.nImageOffset);
    }
    // The whole form of a default menu without items, apart from its name.
    Bytes& emptyMenu(const std::string& name) {
        // The expected state blocks come from the constructor's defaults, so they follow a change
        // there, while the ten numbers after the name are fixed here.
        KestrovaStateBlock def;
        s(name).d(0).d(0).d(0).d(0).d(40).d(15).d(80).d(20).d(5).d(0);
        block(def).s("").block(def).s("").block(def).s("");
        // Closes with the flag and an item count of zero. Apart from the name the form is 205
        // bytes: 40 for the numbers, 3 times 53 for the blocks with their empty texts, and 6 here.
        return d(1).w(0);
    }
    // The texts and flag of an item with only a label.
    Bytes& plainItemTail(const std::string& label) {
        s(label);
        // With the label this makes fourteen texts, one for each text that FillItem sets. The
        // label "ab" gives 3 + 13 + 4 = 20 bytes.
        for (int i = 0; i < 13; ++i) s("");
        return d(1);
    }
};

// Runs fn where the stack holds about `bytes`: a walk over a deep tree
// that recursed once per level would overflow it where an iterative walk
// has room. Natively fn runs on a thread of its own with that stack, and
// what it throws (a failed REQUIRE) is thrown again here; a Windows test
// program gets the small stack for its main thread from the linker
// (-Wl,--stack), and fn runs there. False when no thread could be made.
inline bool OnSmallStack(size_t bytes, const std::function<void()>& fn) {
#ifdef _WIN32
    (void)bytes;
    fn();
    return true;
#else
    struct Call {
        const std::function<void()>* fn;
        std::exception_ptr error;
        static void* Start(void* p) {
            Call* call = static_cast<Call*>(p);
            try {
                (*call->fn)();
            } catch (...) {
                call->error = std::current_exception();
            }
            return nullptr;
        }
    } call{&fn, nullptr};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t thread;
    const bool made = pthread_create(&thread, &attr, &Call::Start, &call) == 0;
    pthread_attr_destroy(&attr);
    if (!made) return false;
    pthread_join(thread, nullptr);
    if (call.error) std::rethrow_exception(call.error);
    return true;
#endif
}

} // namespace modeltest
