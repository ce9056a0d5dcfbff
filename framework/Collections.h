// Arrays and string maps in the shape the model and dialogs use them.
#pragma once
#include "CString.h"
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
// it come out the same every time.
template <class V>
class CMapString {
public:
    int GetCount() const { return (int)m_items.size(); }
    int GetSize() const { return (int)m_items.size(); }
    BOOL IsEmpty() const { return m_items.empty(); }
    BOOL Lookup(const char* key, V& value) const {
        auto it = m_index.find(CString(key));
        if (it == m_index.end()) return FALSE;
        value = m_items[it->second].second;
        return TRUE;
    }
    const V* Find(const char* key) const {
        auto it = m_index.find(CString(key));
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    void SetAt(const char* key, const V& value) {
        CString k(key);
        auto it = m_index.find(k);
        if (it != m_index.end()) { m_items[it->second].second = value; return; }
        m_items.emplace_back(k, value);
        try {
            m_index.emplace(k, m_items.size() - 1);
        } catch (...) {
            m_items.pop_back();
            throw;
        }
    }
    V& operator[](const char* key) {
        CString k(key);
        auto it = m_index.find(k);
        if (it == m_index.end()) { SetAt(key, V()); it = m_index.find(k); }
        return m_items[it->second].second;
    }
    BOOL RemoveKey(const char* key) {
        auto it = m_index.find(CString(key));
        if (it == m_index.end()) return FALSE;
        size_t at = it->second;
        m_index.erase(it);
        m_items.erase(m_items.begin() + (long)at);
        for (auto& e : m_index) if (e.second > at) --e.second;
        return TRUE;
    }
    void RemoveAll() { m_items.clear(); m_index.clear(); }
    POSITION GetStartPosition() const { return m_items.empty() ? nullptr : (POSITION)(uintptr_t)1; }
    void GetNextAssoc(POSITION& pos, CString& key, V& value) const {
        size_t i = (size_t)(uintptr_t)pos - 1;
        key = m_items[i].first;
        value = m_items[i].second;
        pos = i + 1 < m_items.size() ? (POSITION)(uintptr_t)(i + 2) : nullptr;
    }

private:
    std::vector<std::pair<CString, V>> m_items;
    std::unordered_map<CString, size_t, CStringHash> m_index;
};

class CMapStringToString : public CMapString<CString> {};
class CMapStringToPtr : public CMapString<void*> {};
