// Arrays and string maps in the shape the model and dialogs use them.
#pragma once
#include "CString.h"
#include <string_view>
#include <unordered_map>
#include <vector>

class CObject;

template <class T>
class CArray {
public:
    int GetSize() const { return (int)m_v.size(); }
    int GetCount() const { return (int)m_v.size(); }
    int GetUpperBound() const { return (int)m_v.size() - 1; }
    BOOL IsEmpty() const { return m_v.empty(); }
    void SetSize(int n) { m_v.resize(n > 0 ? (size_t)n : 0); }
    int Add(const T& v) { m_v.push_back(v); return (int)m_v.size() - 1; }
    const T& GetAt(int i) const { return m_v[(size_t)i]; }
    void SetAt(int i, const T& v) { m_v[(size_t)i] = v; }
    T& ElementAt(int i) { return m_v[(size_t)i]; }
    T& operator[](int i) { return m_v[(size_t)i]; }
    const T& operator[](int i) const { return m_v[(size_t)i]; }
    void SetAtGrow(int i, const T& v) { if (i >= GetSize()) SetSize(i + 1); m_v[(size_t)i] = v; }
    void InsertAt(int i, const T& v) { m_v.insert(m_v.begin() + i, v); }
    void RemoveAt(int i, int count = 1) { m_v.erase(m_v.begin() + i, m_v.begin() + i + count); }
    void RemoveAll() { m_v.clear(); }
    void Append(const CArray& o) { m_v.insert(m_v.end(), o.m_v.begin(), o.m_v.end()); }
    void Copy(const CArray& o) { m_v = o.m_v; }
    void Reserve(int n) { if (n > 0) m_v.reserve((size_t)n); }
    // Position of the first element equal to v, or -1.
    int Find(const T& v) const {
        for (size_t i = 0; i < m_v.size(); ++i) if (m_v[i] == v) return (int)i;
        return -1;
    }
    typename std::vector<T>::iterator begin() { return m_v.begin(); }
    typename std::vector<T>::iterator end() { return m_v.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_v.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_v.end(); }

protected:
    std::vector<T> m_v;
};

class CStringArray : public CArray<CString> {};
class CPtrArray : public CArray<void*> {};
class CObArray : public CArray<CObject*> {};
class CDWordArray : public CArray<DWORD> {};

struct CStringHash {
    size_t operator()(const CString& s) const { return std::hash<std::string>()(s.str()); }
};

// String-keyed map that iterates in insertion order, so files written from
// it come out the same every time. The index is an open-addressing table
// of entry numbers with their keys' hashes, so a look-up touches one slot
// and one entry instead of a chain of nodes, and a map of many entries
// costs few allocations.
template <class V>
class CMapString {
public:
    int GetCount() const { return (int)m_items.size(); }
    int GetSize() const { return (int)m_items.size(); }
    BOOL IsEmpty() const { return m_items.empty(); }
    BOOL Lookup(const char* key, V& value) const {
        const V* found = Find(key);
        if (!found) return FALSE;
        value = *found;
        return TRUE;
    }
    const V* Find(const char* key) const {
        size_t at = Locate(View(key));
        return at == kNone ? nullptr : &m_items[at].second;
    }
    void SetAt(const char* key, const V& value) {
        size_t at = Locate(View(key));
        if (at != kNone) { m_items[at].second = value; return; }
        m_items.emplace_back(CString(key), value);
        IndexLast();
    }
    // SetAt that takes the key's and value's text over instead of copying
    // it; the key holds no NUL.
    void Assign(CString&& key, V&& value) {
        size_t at = Locate(std::string_view(key.str()));
        if (at != kNone) { m_items[at].second = std::move(value); return; }
        m_items.emplace_back(std::move(key), std::move(value));
        IndexLast();
    }
    V& operator[](const char* key) {
        size_t at = Locate(View(key));
        if (at == kNone) { SetAt(key, V()); return m_items.back().second; }
        return m_items[at].second;
    }
    BOOL RemoveKey(const char* key) {
        size_t at = Locate(View(key));
        if (at == kNone) return FALSE;
        m_items.erase(m_items.begin() + (long)at);
        Reindex();
        return TRUE;
    }
    void RemoveAll() { m_slots.clear(); m_items.clear(); }
    POSITION GetStartPosition() const { return m_items.empty() ? nullptr : (POSITION)(uintptr_t)1; }
    void GetNextAssoc(POSITION& pos, CString& key, V& value) const {
        size_t i = (size_t)(uintptr_t)pos - 1;
        key = m_items[i].first;
        value = m_items[i].second;
        pos = i + 1 < m_items.size() ? (POSITION)(uintptr_t)(i + 2) : nullptr;
    }
    // Entry i in insertion order, without copies.
    const CString& GetKeyAt(int i) const { return m_items[(size_t)i].first; }
    const V& GetValueAt(int i) const { return m_items[(size_t)i].second; }

private:
    static const size_t kNone = (size_t)-1;
    struct Slot {
        size_t hash;
        size_t entry; // entry number + 1; 0 for a free slot
    };

    static std::string_view View(const char* key) { return std::string_view(key ? key : ""); }
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

    // The entry with that key, or kNone. A file is mostly read in the
    // order it was written, so the entry after the last one found is tried
    // before the table.
    size_t Locate(std::string_view key) const {
        if (m_hint < m_items.size() && m_items[m_hint].first.str() == key) return m_hint++;
        if (m_slots.empty()) return kNone;
        const size_t mask = m_slots.size() - 1, hash = Hash(key);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (!slot.entry) return kNone;
            if (slot.hash == hash && m_items[slot.entry - 1].first.str() == key) {
                m_hint = slot.entry;
                return slot.entry - 1;
            }
        }
    }
    void Place(size_t hash, size_t entry) {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        while (m_slots[i].entry) i = (i + 1) & mask;
        m_slots[i] = Slot{hash, entry + 1};
    }
    // Indexes the entry just added; the table stays at most half full.
    void IndexLast() {
        if (2 * m_items.size() > m_slots.size()) {
            try {
                Reindex();
            } catch (...) {
                // Reindex fails before it touches the old table.
                m_items.pop_back();
                throw;
            }
            return;
        }
        Place(Hash(m_items.back().first.str()), m_items.size() - 1);
    }
    void Reindex() {
        size_t size = 16;
        while (size < 2 * m_items.size()) size *= 2;
        std::vector<Slot> slots(size, Slot{0, 0});
        m_slots.swap(slots);
        for (size_t i = 0; i < m_items.size(); ++i) Place(Hash(m_items[i].first.str()), i);
    }

    std::vector<std::pair<CString, V>> m_items;
    std::vector<Slot> m_slots;
    mutable size_t m_hint = 0; // the entry after the last one found
};

class CMapStringToString : public CMapString<CString> {};
class CMapStringToPtr : public CMapString<void*> {};
