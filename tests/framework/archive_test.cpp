/*
 * Pins down the bytes CArchive writes and the exception causes it raises on bad input. Store runs
 * a writer over a memory file and hands back the bytes, which the tests compare with literals made
 * by Bytes. LoadNode goes the other way and turns a thrown archive exception into its cause, so
 * malformed inputs can sit in a table. CTestNode supplies the object records: loading must read
 * value, count and children in the order storing wrote them.
 */
#include <doctest/doctest.h>
#include "Archive.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

// A small archivable class: an int and a list of children.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    int m_value = 0;
    std::vector<CTestNode*> m_children;
    // The node owns its children, so those read before a failed load are freed with it.
    ~CTestNode() override { for (auto* c : m_children) delete c; }
    // The tests call this directly on the root, which therefore gets no class record; the children
    // go through WriteObject and do.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value;
            ar.WriteCount((DWORD)m_children.size());
            for (auto* c : m_children) ar.WriteObject(c);
        } else {
            ar >> m_value;
            DWORD n = ar.ReadCount();
            for (DWORD i = 0; i < n; ++i) {
                CObject* o = ar.ReadObject(RUNTIME_CLASS(CTestNode));
                // ReadObject gives null for a zero tag, and a null child is refused here rather
                // than stored.
                if (!o) AfxThrowArchiveException(CArchiveException::generic);
                m_children.push_back(static_cast<CTestNode*>(o));
            }
        }
    }
};
IMPLEMENT_SERIAL(CTestNode, CObject, 1)

std::vector<BYTE> Store(void (*fill)(CArchive&)) {
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        fill(ar);
        ar.Close();
    }
    return f.Data();
}

std::vector<BYTE> Bytes(std::initializer_list<int> v) {
    std::vector<BYTE> out;
    for (int b : v) out.push_back((BYTE)b);
    return out;
}

// Loads a node from bytes; returns the archive exception cause or -1.
int LoadNode(const std::vector<BYTE>& bytes, CTestNode& node) {
    CMemFile f(bytes.data(), (UINT)bytes.size());
    CArchive ar(&f, CArchive::load);
    try {
        node.Serialize(ar);
    } catch (CArchiveException* e) {
        // The cause is copied first because Delete may free the exception.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace

TEST_CASE("archive numbers and counts are little-endian with the short forms") {
    CHECK(Store([](CArchive& ar) { ar << 0x01020304; }) == Bytes({4, 3, 2, 1}));
    CHECK(Store([](CArchive& ar) { ar << (WORD)0xBEEF; }) == Bytes({0xEF, 0xBE}));
    CHECK(Store([](CArchive& ar) { ar << -1; }) == Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    CHECK(Store([](CArchive& ar) { ar.WriteCount(3); }) == Bytes({3, 0}));
    CHECK(Store([](CArchive& ar) { ar.WriteCount(0xFFFE); }) == Bytes({0xFE, 0xFF}));
    // 0xFFFF is the first count that needs the long form: the word FF FF as marker, then the count
    // as a DWORD, FF FF 00 00.
    CHECK(Store([](CArchive& ar) { ar.WriteCount(0xFFFF); }) == Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
}

TEST_CASE("archive string length prefixes") {
    struct Case { int len; std::vector<BYTE> prefix; };
    // 0xFFFE would fit the word form, but FF FE FF marks a wide string, so it moves to the DWORD
    // form. 70000 is 0x00011170, hence 70 11 01 00.
    const Case cases[] = {
        {0, Bytes({0})},
        {254, Bytes({254})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {300, Bytes({0xFF, 0x2C, 0x01})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        CAPTURE(c.len);
        CString s(std::string((size_t)c.len, 'a'));
        CMemFile f;
        {
            CArchive ar(&f, CArchive::store);
            ar << s;
        }
        const auto& d = f.Data();
        REQUIRE(d.size() == c.prefix.size() + (size_t)c.len);
        CHECK(std::vector<BYTE>(d.begin(), d.begin() + (long)c.prefix.size()) == c.prefix);
        f.SeekToBegin();
        CArchive in(&f, CArchive::load);
        CString back;
        in >> back;
        CHECK(back == s);
    }
}

TEST_CASE("archive objects: new-class record first, class index reference after") {
    CTestNode root;
    root.m_value = 7;
    for (int i = 0; i < 2; ++i) {
        auto* c = new CTestNode;
        c->m_value = i;
        root.m_children.push_back(c);
    }
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        root.Serialize(ar);
    }
    // The value 7, the count 2, then the first child's record: new-class tag FF FF, schema 1, name
    // length 9.
    std::vector<BYTE> expect = Bytes({7, 0, 0, 0, 2, 0, 0xFF, 0xFF, 1, 0, 9, 0});
    for (char ch : std::string("CTestNode")) expect.push_back((BYTE)ch);
    // Child 0 follows with value 0 and count 0. The second child's tag is 0x8001, the class bit
    // plus class index 1, followed by value 1 and count 0.
    for (int b : {0, 0, 0, 0, 0, 0, 0x01, 0x80, 1, 0, 0, 0, 0, 0}) expect.push_back((BYTE)b);
    CHECK(f.Data() == expect);

    CTestNode back;
    CHECK(LoadNode(f.Data(), back) == -1);
    CHECK(back.m_value == 7);
    REQUIRE(back.m_children.size() == 2);
    CHECK(back.m_children[1]->m_value == 1);
}

TEST_CASE("malformed archives fail with a clear archive error") {
    // The last child takes six bytes, four of value and two of count, so cutting three off leaves
    // its value incomplete.
    std::vector<BYTE> good = Store([](CArchive& ar) {
        CTestNode n;
        n.m_children.push_back(new CTestNode);
        n.m_children.push_back(new CTestNode);
        n.Serialize(ar);
    });
    // One child is announced and nothing follows its class name, so the class record itself has to
    // raise the error.
    auto withName = [](const char* name, int schema) {
        std::vector<BYTE> v = Bytes({0, 0, 0, 0, 1, 0, 0xFF, 0xFF, schema, 0, (int)std::strlen(name), 0});
        for (const char* p = name; *p; ++p) v.push_back((BYTE)*p);
        return v;
    };
    struct Case { const char* name; std::vector<BYTE> bytes; int cause; };
    std::vector<Case> cases = {
        {"empty", {}, CArchiveException::endOfFile},
        {"truncated int", Bytes({1, 2}), CArchiveException::endOfFile},
        {"truncated in child", std::vector<BYTE>(good.begin(), good.end() - 3), CArchiveException::endOfFile},
        {"unknown class", withName("CNoSuchClass", 1), CArchiveException::badClass},
        {"wrong schema", withName("CTestNode", 2), CArchiveException::badSchema},
        {"class index never defined", Bytes({0, 0, 0, 0, 1, 0, 0x05, 0x80}), CArchiveException::badIndex},
        {"reference to an object", Bytes({0, 0, 0, 0, 1, 0, 0x01, 0x00}), CArchiveException::badIndex},
        {"null child", Bytes({0, 0, 0, 0, 1, 0, 0x00, 0x00}), CArchiveException::generic},
        {"class not archivable", withName("CObject", 0xFF), CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CTestNode n;
        CHECK(LoadNode(c.bytes, n) == c.cause);
    }
}

TEST_CASE("a string length beyond the data is refused before reading it") {
    CMemFile f;
    // FF, FF FF, then the length 0x7FFFFFFF with just three bytes behind it. The literal is split
    // because "abc" would otherwise extend the hex escape.
    f.Write("\xFF\xFF\xFF\xFF\xFF\xFF\x7F" "abc", 10);
    f.SeekToBegin();
    CArchive ar(&f, CArchive::load);
    CString s;
    bool threw = false;
    try {
        ar >> s;
    } catch (CArchiveException* e) {
        threw = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    CHECK(threw);
    // A wide-string marker is not something this library reads.
    CMemFile w;
    w.Write("\xFF\xFE\xFF\x01" "a", 5);
    w.SeekToBegin();
    CArchive ar2(&w, CArchive::load);
    bool threw2 = false;
    try {
        ar2 >> s;
    } catch (CArchiveException* e) {
        threw2 = true;
        e->Delete();
    }
    CHECK(threw2);
}
