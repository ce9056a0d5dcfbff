// Widget file reader and writer: layout, reader rules, damaged and hostile
// files, and the write that never leaves a half-written file behind.
#include <doctest/doctest.h>

#include "CWidgetConfigFile.h"
#include "FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
// Paths are built with the platform's own separator. TestData also turns both kinds of slash into
// it, so a test can name its data with forward slashes on any system.
const char kSep = '\\';
#else
const char kSep = '/';
#endif

// Every marker begins with equals signs, so a reader that does not take it for a marker sees an
// ordinary entry. Split at the first "=", it has an empty key and a value that starts with nine
// equals signs instead of ten. Several damaged-file checks below depend on that.
const char* const DB = "========== Description Part Begin ==========";
const char* const DE = "========== Description Part End ==========";
const char* const PB = "========== Parameter Part Begin ==========";
const char* const PE = "========== Parameter Part End ==========";
const char* const RB = "========== Resource Part Begin ==========";
const char* const RE = "========== Resource Part End ==========";
const char* const HB = "========== HTML Part Begin ==========";
const char* const HE = "========== HTML Part End ==========";
const char* const SE = "===== Segment End =====";

// Lines joined, each ended with the given line end.
std::string Lines(std::initializer_list<std::string> lines, const char* eol = "\r\n") {
    // The line end follows the last line as well, so a "" in the list gives a blank line, and a
    // trailing "" makes the text end in one. Strings are joined by length, so a NUL inside a
    // std::string survives.
    std::string out;
    for (const std::string& l : lines) out += l + eol;
    return out;
}

// A folder of its own for each test, below the test's working folder (the
// build tree).
struct TempDir {
    // Nothing removes the folder afterwards and the results of CreateDirectory are not looked at,
    // so files of an earlier run may still be there. A test that needs a name to be free has to
    // clear it first.
    std::string path;
    explicit TempDir(const char* name) {
        FileSystem::CreateDirectory("wgf_tmp");
        path = std::string("wgf_tmp") + kSep + name;
        FileSystem::CreateDirectory(path.c_str());
    }
    // Only builds the path; the file need not exist, which the tests for missing files and folders
    // make use of.
    std::string File(const char* name) const { return path + kSep + name; }
};

// The folder must exist already. Every step is a REQUIRE, the close included, so a test never goes
// on with an input that was only partly written.
void WriteBytes(const std::string& path, const std::string& bytes) {
    FileSystem::Handle h = FileSystem::Open(path.c_str(), FileSystem::openWrite | FileSystem::openCreate);
    REQUIRE(h != FileSystem::InvalidHandle);
    REQUIRE(FileSystem::Write(h, bytes.data(), (unsigned long)bytes.size()));
    REQUIRE(FileSystem::Close(h));
}

// Reads until a call returns 0 and takes a negative count as failure. A file of 200000 bytes needs
// at least four rounds with this buffer, so one call would not do.
std::string ReadBytes(const std::string& path) {
    FileSystem::Handle h = FileSystem::Open(path.c_str(), FileSystem::openRead);
    REQUIRE(h != FileSystem::InvalidHandle);
    std::string out;
    char buf[65536];
    for (;;) {
        long n = FileSystem::Read(h, buf, sizeof buf);
        REQUIRE(n >= 0);
        if (n == 0) break;
        out.append(buf, (size_t)n);
    }
    FileSystem::Close(h);
    return out;
}

// Uses the same in.wgf on each call, so only the last input remains on disk. The object is not
// cleared first: loading into one that holds data merges, as the merge tests show. The result is
// that of Read, which is true for damaged content too as long as the file opens.
bool Load(CWidgetConfigFile& file, const TempDir& dir, const std::string& bytes) {
    std::string path = dir.File("in.wgf");
    WriteBytes(path, bytes);
    return file.Read(path.c_str());
}

// Each call replaces out.wgf, so the bytes are returned as a string that a caller can keep across
// later calls.
std::string Saved(const CWidgetConfigFile& file, const TempDir& dir) {
    std::string path = dir.File("out.wgf");
    REQUIRE(file.Write(path.c_str()));
    return ReadBytes(path);
}

// Read, write, read the result into a fresh object and write again: the
// two written files must be the same bytes, whatever the input was.
void CheckStableRewrite(const TempDir& dir, const std::string& input) {
    CWidgetConfigFile first;
    REQUIRE(Load(first, dir, input));
    // The first written file is the yardstick, not the input, because writing already brings
    // damaged input into the regular layout. A difference in the second round means the writer
    // produced something the reader takes differently.
    std::string once = Saved(first, dir);
    CWidgetConfigFile second;
    REQUIRE(Load(second, dir, once));
    CHECK(Saved(second, dir) == once);
}

std::string TestData(const char* relative) {
    const char* root = std::getenv("KES_TEST_DATA");
    REQUIRE_MESSAGE(root, "KES_TEST_DATA is not set");
    std::string path = std::string(root) + kSep + relative;
    // Runs over the whole path, the root from the environment included, not just the relative
    // part.
    for (char& c : path)
        if (c == '/' || c == '\\') c = kSep;
    return path;
}

// A blank line closes each part, the last one too. Both counts are written even when they are
// zero.
const std::string kEmptyFile = Lines({DB, DE, "", PB, PE, "", RB, "Resource Number = 0", RE, "", HB,
                                      "Segment Number = 0", HE, ""});

// Description part with one title line, then empty parts, with the begin
// marker line given.
std::string WithDescriptionBegin(const std::string& marker) {
    // If the marker is not recognised, the title is never stored and the reader finds nothing else
    // either, so the presence of Title alone tells whether the marker matched.
    return Lines({marker, "Title = found", DE, "", PB, PE, "", RB, "Resource Number = 0", RE, "", HB,
                  "Segment Number = 0", HE});
}

} // namespace

TEST_CASE("an empty object writes the four parts with zero counts and reads back empty") {
    TempDir dir("empty");
    CWidgetConfigFile empty;
    CHECK(Saved(empty, dir) == kEmptyFile);

    CWidgetConfigFile back;
    // Reads the expected text and not the output above, so reader and writer are each held to the
    // same constant.
    REQUIRE(Load(back, dir, kEmptyFile));
    CHECK(back.GetDescriptionMap().GetCount() == 0);
    CHECK(back.GetParameterMap().GetCount() == 0);
    CHECK(back.GetResourceNumber() == 0);
    CHECK(back.GetSegments().GetSize() == 0);
}

TEST_CASE("written layout is byte exact and reads back the same") {
    TempDir dir("layout");
    CWidgetConfigFile file;
    // Entries come out in the order they were set. Sorted by key, MStyle-0 would stand before
    // Version, and the byte comparison below would fail.
    file.SetProgID("PlinketServer.Kestrova");
    file.SetTitle("Main menu");
    file.SetParameter("Version", "3.0");
    file.SetParameter("MStyle-0", "1,2");
    file.AddResource(CResourceEntry("tavlink.class", "C:\\Lib\\", ""));
    file.AddResource(CResourceEntry("arrow.gif", "C:\\Web\\", "images/"));
    // The body already ends in a line end, so the end marker follows directly and no blank line is
    // added.
    file.AddSegment("cursor", "<applet>\r\n</applet>\r\n");

    const std::string expected = Lines({DB, "ProgID = PlinketServer.Kestrova", "Title = Main menu", DE, "",
                                        PB, "Version = 3.0", "MStyle-0 = 1,2", PE, "",
                                        RB, "Resource Number = 2", "tavlink.class=C:\\Lib\\=",
                                        "arrow.gif=C:\\Web\\=images/", RE, "",
                                        HB, "Segment Number = 1", "Segment Position = cursor", "<applet>",
                                        "</applet>", SE, HE, ""});
    std::string written = Saved(file, dir);
    CHECK(written == expected);

    CWidgetConfigFile back;
    REQUIRE(Load(back, dir, written));
    CHECK(back.GetProgID() == "PlinketServer.Kestrova");
    CHECK(back.GetTitle() == "Main menu");
    CHECK(back.GetParameter("MStyle-0", "") == "1,2");
    REQUIRE(back.GetResourceNumber() == 2);
    CHECK(back.GetResourceName(0) == "tavlink.class");
    CHECK(back.GetResourceLocalPath(0) == "C:\\Lib\\");
    CHECK(back.GetResourceWebPath(0) == "");
    CHECK(back.GetResourceWebPath(1) == "images/");
    REQUIRE(back.GetSegments().GetSize() == 1);
    CHECK(back.GetSegments()[0].m_strPosition == "cursor");
    CHECK(back.GetSegments()[0].m_strBody == "<applet>\r\n</applet>\r\n");
}

TEST_CASE("markers are whole untrimmed lines compared without regard to case") {
    TempDir dir("markers");
    // The line is compared over its full length: one blank or tab before or after it, one equals
    // sign too few, or bytes behind a NUL all stop it from matching. Only letter case is free. The
    // marker is a std::string because a plain C string would lose what follows the NUL.
    struct Case { std::string marker; bool found; };
    const Case cases[] = {
        {DB, true},
        {"========== description part begin ==========", true},
        {"========== DESCRIPTION PART BEGIN ==========", true},
        {std::string(DB) + " ", false},
        {std::string(" ") + DB, false},
        {std::string(DB) + "\t", false},
        {std::string(DB) + std::string("\0x", 2), false},
        {"========== Description Part Begin =========", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.marker);
        CWidgetConfigFile file;
        // Read succeeds even where the marker is not found, so the map has to be asked as well.
        REQUIRE(Load(file, dir, WithDescriptionBegin(c.marker)));
        CHECK((file.GetDescriptionMap().Find("Title") != nullptr) == c.found);
    }
    // Lower-case markers for every part, the counts' keys too.
    std::string lower = Lines({"========== description part begin ==========", "Title = t",
                               "========== description part end ==========",
                               "========== parameter part begin ==========", "K = v",
                               "========== parameter part end ==========",
                               "========== resource part begin ==========", "resource number = 1", "a=b=c",
                               "========== resource part end ==========",
                               "========== html part begin ==========", "SEGMENT NUMBER = 1",
                               "segment position = cursor", "body", "===== segment end =====",
                               "========== html part end =========="});
    CWidgetConfigFile file;
    REQUIRE(Load(file, dir, lower));
    CHECK(file.GetTitle() == "t");
    CHECK(file.GetParameter("K", "") == "v");
    CHECK(file.GetResourceName(0) == "a");
    REQUIRE(file.GetSegments().GetSize() == 1);
    CHECK(file.GetSegments()[0].m_strBody == "body\r\n");
}

TEST_CASE("entries split at the first equals sign, trimmed") {
    TempDir dir("split");
    // The split comes first and the trimming second, on both halves. " \tK  =  v v \t" gives "K"
    // and "v v", with the inner blank kept. Neither half has to hold text: "K=" stores an empty
    // value and "= only value" an empty key.
    struct Case { std::string line, key, value; };
    const Case cases[] = {
        {"MStyle-0=1,2", "MStyle-0", "1,2"},
        {"Title = a = b", "Title", "a = b"},
        {" \tK  =  v v \t", "K", "v v"},
        {"K=", "K", ""},
        {"= only value", "", "only value"},
        {"K==x", "K", "=x"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        CWidgetConfigFile file;
        // The file ends after the parameters. The parts that are missing after them do not make
        // the read fail.
        REQUIRE(Load(file, dir, Lines({DB, DE, PB, c.line, PE})));
        CHECK(file.GetParameterMap().GetCount() == 1);
        // The default "absent" tells a stored empty value from a key that is not there.
        CHECK(file.GetParameter(c.key.c_str(), "absent").str() == c.value);
    }
    // No "=": skipped. Same key twice: the later line wins. Keys match
    // with case.
    CWidgetConfigFile file;
    // Four lines leave two entries: the first has no "=", the two Title lines share one entry, and
    // "title" is a key of its own.
    REQUIRE(Load(file, dir, Lines({DB, "no equals sign", "Title = first", "Title = second", "title = lower", DE})));
    CHECK(file.GetDescriptionMap().GetCount() == 2);
    CHECK(file.GetTitle() == "second");
    CHECK(file.GetDescriptionMap().Find("title") != nullptr);
}

TEST_CASE("resource lines split at the first and the last equals sign") {
    // The first "=" ends the name and the last one starts the web path, so equals signs between
    // them belong to the local path. With a single "=", everything after it is the local path and
    // the web path is empty. All three fields are trimmed.
    struct Case { std::string line, name, local, web; };
    const Case cases[] = {
        {"arrow.gif=C:\\Web\\=images/", "arrow.gif", "C:\\Web\\", "images/"},
        {"tavlink.class=C:\\Lib\\", "tavlink.class", "C:\\Lib\\", ""},
        {" a.gif = C:\\x = y\\ = img/ ", "a.gif", "C:\\x = y\\", "img/"},
        {"==", "", "", ""},
        {"n=", "n", "", ""},
        {"=C:\\only\\", "", "C:\\only\\", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        // Starts with text in each field, so a field that should become empty but was left
        // untouched shows up as "old".
        CResourceEntry entry("old", "old", "old");
        REQUIRE(CWidgetConfigFile::ParseResourceLine(c.line.c_str(), entry));
        CHECK(entry.m_strName.str() == c.name);
        CHECK(entry.m_strLocalPath.str() == c.local);
        CHECK(entry.m_strWebPath.str() == c.web);
    }
    CResourceEntry entry("old", "old", "old");
    CHECK_FALSE(CWidgetConfigFile::ParseResourceLine("no equals sign", entry));
}

TEST_CASE("description accessors create their key; parameters do not") {
    TempDir dir("accessors");
    CWidgetConfigFile file;
    // Asking for a description value that is not there adds the key with an empty value. A mere
    // getter therefore changes what the next Write puts out, as the saved text below shows;
    // GetParameter returns its default and stores nothing.
    CHECK(file.GetPreviewPath() == "");
    CHECK(file.GetDescriptionMap().Find("PreviewPath") != nullptr);
    CHECK(file.GetParameter("Version", "dflt") == "dflt");
    CHECK(file.GetParameterMap().GetCount() == 0);
    // The leading line end ties the match to the start of a line, and the blank after "=" stays
    // although the value is empty.
    CHECK(Saved(file, dir).find("\r\nPreviewPath = \r\n") != std::string::npos);

    CHECK(file.GetLastUpdateTime() == 0.0);
    // The time is kept as text with nine decimals. 36526.5 has an exact binary form, so the way
    // through text and back can be compared with ==.
    CHECK(file.SetLastUpdateTime(36526.5));
    CHECK(file.GetDescriptionMap().Find("LastUpdateTime")->str() == "36526.500000000");
    CHECK(file.GetLastUpdateTime() == 36526.5);

    CWidgetConfigFile read;
    // Text that is no number reads as 0.0, the same result as a time that was never set.
    REQUIRE(Load(read, dir, Lines({DB, "LastUpdateTime = not a number", DE})));
    CHECK(read.GetLastUpdateTime() == 0.0);
}

TEST_CASE("resource accessors: ranges, names with case, local folder for all") {
    CWidgetConfigFile file;
    CHECK(file.AddResource(CResourceEntry("a.gif", "C:\\A\\", "img/")));
    CHECK(file.AddResource(CResourceEntry("b.au", "C:\\B\\", "snd/")));
    CHECK(file.AddResource(CResourceEntry("a.gif", "C:\\Second\\", "two/")));
    CHECK(file.GetResourceNumber() == 3);
    // With three records the valid indexes are 0 to 2. Just below, just above and both ends of the
    // short range have to give an empty string.
    for (short bad : {(short)-1, (short)3, (short)32767, (short)-32768}) {
        CAPTURE(bad);
        CHECK(file.GetResourceName(bad) == "");
        CHECK(file.GetResourceLocalPath(bad) == "");
        CHECK(file.GetResourceWebPath(bad) == "");
    }
    CHECK(file.GetResourceLocalPathByName("a.gif") == "C:\\A\\");
    CHECK(file.GetResourceWebPathByName("a.gif") == "img/");
    CHECK(file.GetResourceWebPathByName("A.GIF") == "");
    CHECK(file.GetResourceLocalPathByName("none") == "");
    // Overwrites the local path of each record, including the second a.gif that a lookup by name
    // would miss.
    CHECK(file.SetResourceLocalPath("D:\\Site\\"));
    for (short i = 0; i < 3; ++i) CHECK(file.GetResourceLocalPath(i) == "D:\\Site\\");
    CHECK(file.RemoveAllResources());
    CHECK(file.GetResourceNumber() == 0);
}

TEST_CASE("the resource list stops at 32767 records") {
    CWidgetConfigFile file;
    int added = 0;
    // AddResource returns a bool, so the sum counts the successful calls. Records are addressed
    // with a short, and the limit keeps the count within what a short can hold.
    for (int i = 0; i < CWidgetConfigFile::MaxResources; ++i) added += file.AddResource(CResourceEntry("f", "", ""));
    CHECK(added == 32767);
    CHECK(file.GetResourceNumber() == 32767);
    CHECK_FALSE(file.AddResource(CResourceEntry("one too many", "", "")));
    CHECK(file.GetResourceNumber() == 32767);
}

TEST_CASE("reading adds to what the object holds; counts resize the lists") {
    TempDir dir("merge");
    // doctest runs the test case from the top for each SUBCASE, so each one starts with these
    // three resources and three segments.
    CWidgetConfigFile file;
    file.SetTitle("old title");
    file.SetParameter("Kept", "yes");
    file.AddResource(CResourceEntry("old0", "", ""));
    file.AddResource(CResourceEntry("old1", "", ""));
    file.AddResource(CResourceEntry("old2", "", ""));
    file.AddSegment("old0", "b0\r\n");
    file.AddSegment("old1", "b1\r\n");
    file.AddSegment("old2", "b2\r\n");

    SUBCASE("a count of 0 leaves both lists as they are") {
        // With a count of 0, neither the record nor the segment that follows is taken. Title is
        // overwritten and Kept remains, because the maps are merged key by key.
        REQUIRE(Load(file, dir, Lines({DB, "Title = new", DE, PB, PE, RB, "Resource Number = 0", "x=y=z", RE, HB,
                                       "Segment Number = 0", "Segment Position = new", "x", SE, HE})));
        CHECK(file.GetTitle() == "new");
        CHECK(file.GetParameter("Kept", "") == "yes");
        CHECK(file.GetResourceNumber() == 3);
        CHECK(file.GetResourceName(0) == "old0");
        CHECK(file.GetSegments().GetSize() == 3);
        CHECK(file.GetSegments()[0].m_strPosition == "old0");
    }
    SUBCASE("a smaller count drops the records beyond it") {
        // Both lists go from three entries to one, and entry 0 is then overwritten from the file,
        // so nothing of old0 remains.
        REQUIRE(Load(file, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = 1", "new=C:\\=w/", RE, HB,
                                       "Segment Number = 1", "Segment Position = new", "x", SE, HE})));
        CHECK(file.GetResourceNumber() == 1);
        CHECK(file.GetResourceName(0) == "new");
        REQUIRE(file.GetSegments().GetSize() == 1);
        CHECK(file.GetSegments()[0].m_strPosition == "new");
        CHECK(file.GetSegments()[0].m_strBody == "x\r\n");
    }
    SUBCASE("segments the file lacks keep their old values below the count") {
        // The list is cut from three to two before the segments are read. The file fills only the
        // first, so index 1 still holds old1 and b1.
        REQUIRE(Load(file, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = 0", RE, HB, "Segment Number = 2",
                                       "Segment Position = new", "x", SE, HE})));
        REQUIRE(file.GetSegments().GetSize() == 2);
        CHECK(file.GetSegments()[0].m_strPosition == "new");
        CHECK(file.GetSegments()[1].m_strPosition == "old1");
        CHECK(file.GetSegments()[1].m_strBody == "b1\r\n");
    }
    SUBCASE("the end of the file after a position keeps that segment's old body") {
        // The position is stored as soon as its line is read, while the body is replaced only if
        // something follows. The segment thus ends up with the new position and the old body.
        REQUIRE(Load(file, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = 0", RE, HB, "Segment Number = 1",
                                       "Segment Position = new"})));
        REQUIRE(file.GetSegments().GetSize() == 1);
        CHECK(file.GetSegments()[0].m_strPosition == "new");
        CHECK(file.GetSegments()[0].m_strBody == "b0\r\n");
    }
    SUBCASE("a file that cannot be opened changes nothing") {
        CHECK_FALSE(file.Read(dir.File("does-not-exist.wgf").c_str()));
        // A folder counts as a file that cannot be opened. Both calls have to fail before the
        // object is touched.
        CHECK_FALSE(file.Read(dir.path.c_str()));
        CHECK(file.GetTitle() == "old title");
        CHECK(file.GetResourceNumber() == 3);
        CHECK(file.GetSegments().GetSize() == 3);
    }
}

TEST_CASE("damaged files: what each reader takes") {
    TempDir dir("damaged");
    // Each damaged head gets the same intact HTML part behind it. One segment at the end means the
    // reader still found that part; none means it had used up the file before.
    const std::string segmentPart[] = {HB, "Segment Number = 1", "Segment Position = cursor", "body", SE, HE};
    auto html = [&](std::initializer_list<std::string> head) {
        std::vector<std::string> v(head);
        v.insert(v.end(), std::begin(segmentPart), std::end(segmentPart));
        std::string out;
        for (const std::string& l : v) out += l + "\r\n";
        return out;
    };

    SUBCASE("no Description begin marker: nothing is read") {
        CWidgetConfigFile file;
        // The search for the first begin marker runs to the end of the file, so no lines are left
        // for the other three readers.
        REQUIRE(Load(file, dir, html({"Title = x", DE, PB, "K = v", PE, RB, "Resource Number = 1", "a=b=c", RE})));
        CHECK(file.GetDescriptionMap().GetCount() == 0);
        CHECK(file.GetParameterMap().GetCount() == 0);
        CHECK(file.GetResourceNumber() == 0);
        CHECK(file.GetSegments().GetSize() == 0);
    }
    SUBCASE("no Description end marker: the rest of the file goes into the description map") {
        CWidgetConfigFile file;
        // Without its end marker the description reader stops only at the end of the file. Each
        // line with a "=" becomes an entry, so "a=b=c" is stored as key a with value b=c.
        REQUIRE(Load(file, dir, html({DB, "Title = x", PB, "K = v", PE, RB, "Resource Number = 1", "a=b=c", RE})));
        CHECK(file.GetParameter("K", "absent") == "absent");
        const CMapStringToString& d = file.GetDescriptionMap();
        CHECK(d.Find("K")->str() == "v");
        CHECK(d.Find("a")->str() == "b=c");
        CHECK(d.Find("Segment Position")->str() == "cursor");
        // Marker lines give the empty key; the last one wins.
        CHECK(d.Find("")->str() == "========= HTML Part End ==========");
        CHECK(file.GetResourceNumber() == 0);
        CHECK(file.GetSegments().GetSize() == 0);
    }
    SUBCASE("no Parameter end marker: the resource lines become parameters") {
        CWidgetConfigFile file;
        // The parameter part takes everything up to the end of the file, so the resource line is
        // split at its first "=" only and its value keeps the second one.
        REQUIRE(Load(file, dir, html({DB, DE, PB, "K = v", RB, "Resource Number = 1", "a.gif=C:\\x\\=img/", RE})));
        CHECK(file.GetParameter("Resource Number", "") == "1");
        CHECK(file.GetParameter("a.gif", "") == "C:\\x\\=img/");
        CHECK(file.GetResourceNumber() == 0);
        CHECK(file.GetSegments().GetSize() == 0);
    }
    SUBCASE("no Resource begin marker: resources and segments stay as they were") {
        CWidgetConfigFile file;
        // What was read before the missing marker is kept. The search for the resource part then
        // passes over the HTML part as well, so the segments are lost with it.
        REQUIRE(Load(file, dir, html({DB, "Title = x", DE, PB, "K = v", PE, "Resource Number = 1", "a=b=c", RE})));
        CHECK(file.GetTitle() == "x");
        CHECK(file.GetParameter("K", "") == "v");
        CHECK(file.GetResourceNumber() == 0);
        CHECK(file.GetSegments().GetSize() == 0);
    }
    SUBCASE("no Resource Number line: the search runs past the part's end to the end of the file") {
        CWidgetConfigFile file;
        // "Segment Number = 1" does not stand in for the missing count. The search passes it and
        // the HTML begin marker, so no segments are read either.
        REQUIRE(Load(file, dir, html({DB, DE, PB, PE, RB, "a=b=c", RE})));
        CHECK(file.GetResourceNumber() == 0);
        CHECK(file.GetSegments().GetSize() == 0);
    }
    SUBCASE("Resource Number larger than the records: marker lines are taken as records") {
        CWidgetConfigFile file;
        // The count asks for three records and the file has one, so the next two lines with an
        // equals sign fill the gap: the resource end marker and the HTML begin marker. Each loses
        // its first and last "=" to the split, which leaves nine on both sides. With the HTML
        // begin marker used up, no segment is found.
        REQUIRE(Load(file, dir, html({DB, DE, PB, PE, RB, "Resource Number = 3", "a.gif=C:\\x\\=img/", RE})));
        REQUIRE(file.GetResourceNumber() == 3);
        CHECK(file.GetResourceName(0) == "a.gif");
        CHECK(file.GetResourceName(1) == "");
        CHECK(file.GetResourceLocalPath(1) == "========= Resource Part End =========");
        CHECK(file.GetResourceLocalPath(2) == "========= HTML Part Begin =========");
        CHECK(file.GetSegments().GetSize() == 0);
    }
    SUBCASE("Resource Number smaller than the records: the rest is skipped") {
        CWidgetConfigFile file;
        // After one record the list is full. The lines for b and c are passed over on the way to
        // the HTML begin marker, so the segment is still read.
        REQUIRE(Load(file, dir, html({DB, DE, PB, PE, RB, "Resource Number = 1", "a=1=x", "b=2=y", "c=3=z", RE})));
        CHECK(file.GetResourceNumber() == 1);
        CHECK(file.GetResourceName(0) == "a");
        CHECK(file.GetSegments().GetSize() == 1);
    }
    SUBCASE("lines without an equals sign between records are passed over") {
        CWidgetConfigFile file;
        // Only lines that split into a record count towards the 2. If the blank and junk lines
        // counted, b would be missed.
        REQUIRE(Load(file, dir, html({DB, DE, PB, PE, RB, "Resource Number = 2", "", "a=1=x", "junk", "", "b=2=y", RE})));
        CHECK(file.GetResourceNumber() == 2);
        CHECK(file.GetResourceName(1) == "b");
        CHECK(file.GetSegments().GetSize() == 1);
    }
    SUBCASE("Segment Number larger than the segments: the rest are empty") {
        CWidgetConfigFile file;
        // The object is new, so the two segments the file does not supply are empty. In an object
        // with earlier segments they would keep the old values, as in the merge test.
        REQUIRE(Load(file, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = 0", RE, HB, "Segment Number = 3",
                                       "Segment Position = cursor", "body", SE, HE})));
        REQUIRE(file.GetSegments().GetSize() == 3);
        CHECK(file.GetSegments()[0].m_strBody == "body\r\n");
        CHECK(file.GetSegments()[1].m_strPosition == "");
        CHECK(file.GetSegments()[2].m_strBody == "");
    }
    SUBCASE("a segment without its end line takes the rest of the file") {
        CWidgetConfigFile file;
        // The line before the position is passed over. From there on every line belongs to the
        // body, and the blank line stays in it as a line end of its own.
        REQUIRE(Load(file, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = 0", RE, HB, "Segment Number = 1",
                                       "junk before", "Segment Position = top", "line 1", "", "line 3"})));
        REQUIRE(file.GetSegments().GetSize() == 1);
        CHECK(file.GetSegments()[0].m_strPosition == "top");
        CHECK(file.GetSegments()[0].m_strBody == "line 1\r\n\r\nline 3\r\n");
    }
    SUBCASE("segments follow each other; the end line compares without case") {
        CWidgetConfigFile file;
        // Text between two segments is dropped. The second segment has its end line right after
        // the position, which gives it an empty body.
        REQUIRE(Load(file, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = 0", RE, HB, "Segment Number = 2",
                                       "Segment Position = a", "x", "===== SEGMENT END =====", "between",
                                       "Segment Position = b", SE, HE})));
        REQUIRE(file.GetSegments().GetSize() == 2);
        CHECK(file.GetSegments()[0].m_strBody == "x\r\n");
        CHECK(file.GetSegments()[1].m_strPosition == "b");
        CHECK(file.GetSegments()[1].m_strBody == "");
    }
}

TEST_CASE("CR LF, lone LF and a last line without a line end read alike") {
    TempDir dir("lineends");
    // The braces initialise a named list, so the strings behind it live until the end of the test
    // and can be walked several times.
    std::initializer_list<std::string> content = {DB, "Title = t", DE, PB, "K = v", PE, RB, "Resource Number = 1",
                                                  "a=C:\\=w/", RE, HB, "Segment Number = 1",
                                                  "Segment Position = cursor", "one", "two", SE, HE};
    CWidgetConfigFile reference;
    REQUIRE(Load(reference, dir, Lines(content, "\r\n")));
    const std::string expected = Saved(reference, dir);
    REQUIRE(reference.GetSegments().GetSize() == 1);
    // Body lines are stored with CR LF whatever the file used. That is why all variants below can
    // be compared with one saved text.
    CHECK(reference.GetSegments()[0].m_strBody == "one\r\ntwo\r\n");

    std::string mixed;
    int i = 0;
    // Lines at even positions get CR LF and odd ones a lone LF, so both kinds occur within one
    // part.
    for (const std::string& l : content) mixed += l + (i++ % 2 ? "\n" : "\r\n");
    std::string noFinalEnd = Lines(content, "\n");
    // The line end is a single byte here, so dropping one byte leaves the HTML end marker as a
    // last line without an end.
    noFinalEnd.resize(noFinalEnd.size() - 1);
    for (const std::string& input : {Lines(content, "\n"), mixed, noFinalEnd}) {
        CWidgetConfigFile file;
        REQUIRE(Load(file, dir, input));
        CHECK(Saved(file, dir) == expected);
    }
}

TEST_CASE("the writer keeps one entry per line") {
    TempDir dir("linebreaks");
    CWidgetConfigFile file;
    file.SetProgID("Mine");
    // The writer has to turn line breaks into blanks. Written as it stands, the middle line would
    // be an entry of its own, and since the later line wins it would replace the ProgID set above.
    file.SetDescription("first\r\nProgID = Evil\nlast\r");
    file.SetParameter("K", "a\nb");
    // Unflattened, "x=y" would stand as a further line in the resource part. The web path has an
    // equals sign of its own, which moves the split at the last one, so only the count and the
    // name are compared here.
    file.AddResource(CResourceEntry("a.gif", "C:\\A\\", "img/\r\nx=y"));
    // The writer has to add the missing line end. Otherwise the end marker would share a line with
    // "<applet>", no longer be a whole line, and the first body would swallow the segment "top".
    file.AddSegment("cur\r\nsor", "<applet>"); // no final line end
    file.AddSegment("top", "x\r\n");

    CWidgetConfigFile back;
    REQUIRE(Load(back, dir, Saved(file, dir)));
    CHECK(back.GetProgID() == "Mine");
    CHECK(back.GetDescription() == "first ProgID = Evil last");
    CHECK(back.GetParameter("K", "") == "a b");
    CHECK(back.GetResourceNumber() == 1);
    CHECK(back.GetResourceName(0) == "a.gif");
    REQUIRE(back.GetSegments().GetSize() == 2);
    CHECK(back.GetSegments()[0].m_strPosition == "cur sor");
    CHECK(back.GetSegments()[0].m_strBody == "<applet>\r\n");
    CHECK(back.GetSegments()[1].m_strPosition == "top");
    CHECK(back.GetSegments()[1].m_strBody == "x\r\n");
}

namespace {
// The failure limit is global state of FileSystem, so it is set for a scope and switched off with
// -1 by the destructor, which also runs when a failed REQUIRE throws. A limit left on would break
// the writes of later tests.
struct WriteFailureSeam {
    explicit WriteFailureSeam(long long bytes) { FileSystem::SetWriteFailureAfter(bytes); }
    ~WriteFailureSeam() { FileSystem::SetWriteFailureAfter(-1); }
};
} // namespace

TEST_CASE("a failed write leaves the old file whole and no temporary file") {
    TempDir dir("atomic");
    const std::string target = dir.File("widget.wgf");
    // The name the writer tries first for its temporary file, next to the target in the same
    // folder.
    const std::string temp = target + ".tmp";
    const std::string oldBytes = Lines({DB, "Title = the old file", DE});
    CWidgetConfigFile file;
    file.SetTitle("new");
    file.SetParameter("Big", std::string(200000, 'x').c_str()); // more than one buffer
    file.AddResource(CResourceEntry("a.gif", "C:\\", "w/"));
    file.AddSegment("cursor", "<applet>\r\n");

    // Each limit lies below the size of the file: the long value and the markers before it already
    // take it past 200100 bytes. The write therefore fails at the first byte, just after it, among
    // the first lines, or inside the long value.
    for (long long after : {0LL, 1LL, 100LL, 70000LL, 200100LL}) {
        CAPTURE(after);
        // Has to come before the limit is set, since this helper writes through FileSystem too.
        WriteBytes(target, oldBytes);
        {
            // The inner block ends the limit before the target is read and before the next round
            // writes it again.
            WriteFailureSeam seam(after);
            CHECK_FALSE(file.Write(target.c_str()));
        }
        CHECK(ReadBytes(target) == oldBytes);
        CHECK_FALSE(FileSystem::Exists(temp.c_str()));
    }

    // The same object writes successfully once the limit is gone, so the failed attempts did not
    // harm its contents.
    CHECK(file.Write(target.c_str()));
    CHECK_FALSE(FileSystem::Exists(temp.c_str()));
    CWidgetConfigFile back;
    REQUIRE(back.Read(target.c_str()));
    CHECK(back.GetTitle() == "new");
    CHECK(back.GetParameter("Big", "").GetLength() == 200000);
}

TEST_CASE("write failures that are not disk errors") {
    TempDir dir("writefail");
    CWidgetConfigFile file;
    file.SetTitle("t");

    SUBCASE("the target cannot be replaced") {
        const std::string target = dir.File("folder.wgf");
        // With a folder in the target's place, the failure comes at the last step, the
        // replacement. The temporary file has been written by then and must be taken away again.
        FileSystem::CreateDirectory(target.c_str());
        CHECK_FALSE(file.Write(target.c_str()));
        CHECK(FileSystem::IsDirectory(target.c_str()));
        CHECK_FALSE(FileSystem::Exists((target + ".tmp").c_str()));
    }
    SUBCASE("the folder does not exist") {
        std::string target = dir.File("missing");
        target += kSep;
        target += "widget.wgf";
        CHECK_FALSE(file.Write(target.c_str()));
    }
    SUBCASE("a file already named like the temporary file is left alone") {
        const std::string target = dir.File("taken.wgf");
        WriteBytes(target + ".tmp", "someone else's file");
        // The folder outlasts the run, so an older .1.tmp could still lie there. With .tmp taken,
        // the writer moves on to that name, and a leftover would make the last check on it fail.
        FileSystem::Remove((target + ".1.tmp").c_str());
        CHECK(file.Write(target.c_str()));
        CHECK(ReadBytes(target + ".tmp") == "someone else's file");
        CHECK_FALSE(FileSystem::Exists((target + ".1.tmp").c_str()));
        CWidgetConfigFile back;
        REQUIRE(back.Read(target.c_str()));
        CHECK(back.GetTitle() == "t");
    }
}

TEST_CASE("hostile counts cost only the lines that exist") {
    TempDir dir("counts");
    // Cut to 16 bits, 65535 and -1 are both 65535, 70000 is 70000 - 65536 = 4464, and 99999999999
    // first saturates to the largest int, again 65535. All are more than the file has lines for,
    // so the lists end up with just the entries that were found.
    struct Case { std::string count; int resources; int segments; };
    // Two resource records and one segment follow each count.
    const Case cases[] = {
        {"65535", 2, 1}, {"-1", 2, 1}, {"70000", 2, 1}, {"99999999999", 2, 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.count);
        std::string res = std::string("Resource Number = ") + c.count;
        std::string seg = std::string("Segment Number = ") + c.count;
        CWidgetConfigFile resources;
        // No end marker follows the records, because with such a count it would be taken as a
        // third record.
        REQUIRE(Load(resources, dir, Lines({DB, DE, PB, PE, RB, res, "a=1=x", "b=2=y"})));
        CHECK(resources.GetResourceNumber() == c.resources);
        CWidgetConfigFile segments;
        REQUIRE(Load(segments, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = 0", RE, HB, seg,
                                           "Segment Position = cursor", "x", SE, HE})));
        CHECK(segments.GetSegments().GetSize() == c.segments);
    }
    // -99999999999 saturates to the smallest int, which is 0 in 16 bits:
    // the list is left alone then, and has no records here.
    CWidgetConfigFile zero;
    REQUIRE(Load(zero, dir, Lines({DB, DE, PB, PE, RB, "Resource Number = -99999999999", "a=1=x", RE})));
    CHECK(zero.GetResourceNumber() == 0);

    // A count the file has the lines for gives empty records as written.
    std::vector<std::string> padded = {DB, DE, PB, PE, RB, "Resource Number = 10", "a=1=x", RE};
    // The blank lines are not records, but they give the file enough lines for a count of 10, so
    // the list keeps that size. Record 0 comes from "a=1=x", record 1 from the end marker, and 2
    // to 9 stay empty.
    for (int i = 0; i < 10; ++i) padded.push_back("");
    std::string text;
    for (const std::string& l : padded) text += l + "\r\n";
    CWidgetConfigFile file;
    REQUIRE(Load(file, dir, text));
    CHECK(file.GetResourceNumber() == 10);
    CHECK(file.GetResourceName(0) == "a");
    CHECK(file.GetResourceLocalPath(1) == "========= Resource Part End =========");
    CHECK(file.GetResourceLocalPath(9) == "");
}

TEST_CASE("more records than the list holds are read over, and the HTML part still found") {
    TempDir dir("manyrecords");
    std::string text = Lines({DB, DE, PB, PE, RB, "Resource Number = 40000"});
    // The list takes r0 to r32766. The other 7233 records have to be read and dropped, or the
    // search for the HTML part would not get past them.
    for (int i = 0; i < 40000; ++i) text += "r" + std::to_string(i) + "=C:\\=w/\r\n";
    text += Lines({RE, HB, "Segment Number = 1", "Segment Position = cursor", "x", SE, HE});
    CWidgetConfigFile file;
    REQUIRE(Load(file, dir, text));
    CHECK(file.GetResourceNumber() == 32767);
    CHECK(file.GetResourceName(32766) == "r32766");
    CHECK(file.GetSegments().GetSize() == 1);
    CHECK_FALSE(file.AddResource(CResourceEntry("more", "", "")));
}

TEST_CASE("arbitrary bytes read without harm and rewrite stably") {
    TempDir dir("bytes");
    // Two entries are loaded again by index at the end of the test: 5, with NULs in a key and in
    // values, and 6, with a blank before the NUL. A new input placed before them shifts both.
    std::vector<std::string> inputs = {
        kEmptyFile,
        std::string(1 << 20, 'x'),                                    // one huge line, no line end
        std::string(100000, '\n'),                                    // only line ends
        std::string(100000, '\r'),                                    // lone CRs end nothing
        std::string(DB) + std::string("\0\r\n", 3) + "Title = t\r\n", // NUL after a marker
        Lines({DB, std::string("Ti\0tle = a\0b", 12), std::string("K = v\0", 6), DE}),
        Lines({DB, std::string("key \0x = v", 10), DE}), // cut at the NUL, the key ends in a blank
        Lines({DB, DE, PB, PE, RB, "Resource Number = 2", "==", "=", RE, HB, "Segment Number = 2",
               "Segment Position = ", SE, "Segment Position = x", "Segment Position = y", SE, HE}),
        Lines({DB, "Title = x", PB, "K = v", PE, RB, "Resource Number = 5", "a=b=c", RE, HB, "Segment Number = 4"}),
    };
    // A fixed seed makes the generated inputs the same on each run, so a failure can be repeated.
    unsigned seed = 12345;
    const char* pieces[] = {DB, DE, PB, PE, RB, RE, HB, HE, SE, "Resource Number = 9", "Segment Number = 7",
                            "Segment Position = p", "a=b=c", "=", "k = v", "\r\n", "\n", "\r"};
    for (int n = 0; n < 40; ++n) {
        std::string s;
        for (int k = 0; k < 60; ++k) {
            // Unsigned arithmetic wraps without undefined behaviour. The choice is made from the
            // upper bits, as the low bits of such a generator repeat after a short period.
            seed = seed * 1103515245u + 12345u;
            unsigned r = (seed >> 16) & 0x7fff;
            if (r % 3 == 0) s += (char)(r >> 2);
            else s += pieces[r % (sizeof pieces / sizeof pieces[0])];
            // Without a line end here, the next piece continues on the same line, so markers and
            // entries also occur joined to other text.
            if (r % 5 == 0) s += "\r\n";
        }
        inputs.push_back(s);
    }
    for (const std::string& input : inputs) {
        CAPTURE(input.size());
        CheckStableRewrite(dir, input);
    }
    CWidgetConfigFile nul;
    REQUIRE(Load(nul, dir, inputs[5]));
    // A key ends at its NUL, so "Ti\0tle" is stored as "Ti". A value keeps it: "v" and the NUL
    // make the length of 2 checked next.
    CHECK(nul.GetDescriptionMap().Find("Ti") != nullptr);
    CHECK(nul.GetDescriptionMap().Find("K")->GetLength() == 2);
    CWidgetConfigFile blank;
    REQUIRE(Load(blank, dir, inputs[6]));
    // The key is found without the blank that stood before the NUL. Kept as "key ", it would be
    // written out and come back trimmed as "key", and the rewrite would not be stable.
    CHECK(blank.GetDescriptionMap().Find("key") != nullptr);
}

TEST_CASE("fixtures and saved fuzz findings read and rewrite stably") {
    TempDir dir("fixtures");
    CWidgetConfigFile sample;
    REQUIRE(sample.Read(TestData("core/data/widget-sample.wgf").c_str()));
    CHECK(sample.GetProgID() == "PlinketServer.Kestrova");
    CHECK(sample.GetTitle() == "Sample menu");
    CHECK(sample.GetParameter("Version", "") == "3.0");
    CHECK(sample.GetResourceNumber() == 3);
    CHECK(sample.GetResourceWebPathByName("arrow.gif") == "images/");
    REQUIRE(sample.GetSegments().GetSize() == 1);
    CHECK(sample.GetSegments()[0].m_strPosition == "cursor");

    std::vector<std::string> files = {TestData("core/data/widget-sample.wgf")};
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty walk instead of
    // an exception, and the sample file is still checked.
    for (const auto& entry : std::filesystem::directory_iterator(TestData("core/data/fuzz-regress"), ec))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    for (const std::string& path : files) {
        CAPTURE(path);
        // The bytes are copied into the test's own folder first, so the data files themselves are
        // only read.
        CheckStableRewrite(dir, ReadBytes(path));
    }
}
