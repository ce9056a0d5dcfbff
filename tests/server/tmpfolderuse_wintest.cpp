// The tmp folder's in-use object: one name for the whole machine, held by
// every session, whoever made it. (Wine grants every access to named
// objects, so the refusal another user's object gives on Windows, which
// counts as held, cannot be made here.)
#include <doctest/doctest.h>
#include "TmpFolderUse.h"
#include <string>

namespace {

const CString kFolder = "C:\\Program Files\\Verdale\\Kestrova Use Test\\tmp";

} // namespace

TEST_CASE("the name is machine-wide and the same for every spelling of the folder")
{
    CString name = TmpFolderUseName(kFolder);
    CHECK(std::string(name.Left(7)) == "Global\\");
    // After the namespace no backslash is left: the path is not a namespace.
    CHECK(name.Mid(7).Find('\\') < 0);
    CHECK(TmpFolderUseName("c:/program files/VERDALE/kestrova use test/TMP") == name);
    CHECK(TmpFolderUseName("C:\\Other\\tmp") != name);
}

TEST_CASE("held while any handle is open, whoever made it")
{
    CHECK_FALSE(IsTmpFolderInUse(kFolder));
    HANDLE first = HoldTmpFolderUse(kFolder);
    REQUIRE(first != nullptr);
    CHECK(IsTmpFolderInUse(kFolder));
    // Made by someone else under the same name: the holder opens it.
    HANDLE second = HoldTmpFolderUse(kFolder);
    REQUIRE(second != nullptr);
    CloseHandle(first);
    CHECK(IsTmpFolderInUse(kFolder));
    CloseHandle(second);
    CHECK_FALSE(IsTmpFolderInUse(kFolder));

    // What a session of another user made without our rules.
    HANDLE foreign = CreateMutexA(nullptr, FALSE, TmpFolderUseName(kFolder));
    REQUIRE(foreign != nullptr);
    CHECK(IsTmpFolderInUse(kFolder));
    CloseHandle(foreign);
}
