// Dialog templates built in memory, so that window tests need no resource
// script. The layout is the platform's DLGTEMPLATE / DLGITEMTEMPLATE.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class CDialogTemplateBuilder {
public:
    CDialogTemplateBuilder(const char* caption, DWORD style, short cx, short cy, const char* font = "MS Shell Dlg",
                           WORD pointSize = 8)
    {
        style |= DS_SETFONT;
        Dword(style);
        Dword(0); // extended style
        m_countAt = m_words.size();
        Word(0); // item count, filled in as items come
        Word(10);
        Word(10);
        Word((WORD)cx);
        Word((WORD)cy);
        Word(0); // no menu
        Word(0); // standard dialog class
        Text(caption);
        Word(pointSize);
        Text(font);
    }

    // Standard classes by name ("BUTTON", "EDIT", "STATIC", "LISTBOX",
    // "SCROLLBAR", "COMBOBOX") or any registered class name.
    CDialogTemplateBuilder& Add(const char* cls, WORD id, const char* text, DWORD style, short x, short y, short cx,
                                short cy, DWORD exStyle = 0)
    {
        if (m_words.size() % 2) Word(0); // items start on a DWORD
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(exStyle);
        Word((WORD)x);
        Word((WORD)y);
        Word((WORD)cx);
        Word((WORD)cy);
        Word(id);
        static const char* const atoms[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
        bool atom = false;
        for (int i = 0; i < 6; ++i) {
            if (lstrcmpiA(cls, atoms[i]) == 0) {
                Word(0xFFFF);
                Word((WORD)(0x80 + i));
                atom = true;
            }
        }
        if (!atom) Text(cls);
        Text(text ? text : "");
        Word(0); // no creation data
        m_words[m_countAt]++;
        return *this;
    }

    LPCDLGTEMPLATE Get() const { return (LPCDLGTEMPLATE)m_words.data(); }

private:
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d)
    {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const char* s)
    {
        int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
        std::vector<WCHAR> w((size_t)n);
        MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
        for (WCHAR c : w) Word((WORD)c);
    }
    std::vector<WORD> m_words;
    size_t m_countAt = 0;
};
