// Proves the harness end to end: compiler, runtime, doctest, CTest and,
// in the cross build, Wine; plus the fixture folder the tests rely on.
#include <doctest/doctest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

TEST_CASE("harness runs with the expected runtime")
{
    std::mutex m; // needs the posix thread model under mingw
    std::lock_guard<std::mutex> lock(m);
    // Exceptions must unwind through the statically linked runtime.
    CHECK_THROWS_WITH(throw std::runtime_error("unwound"), "unwound");
    // The compiler builds what the tree was configured for (the deliverables
    // are 32-bit; the x86_64 tree runs the same tests where 32-bit code can't).
    CHECK(sizeof(void*) == KES_TREE_POINTER_SIZE);
#if defined(_WIN32) && !defined(_WIN64)
    CHECK(sizeof(void*) == 4);
#endif
}

TEST_CASE("KES_TEST_DATA names the tests source folder")
{
    const char* dir = std::getenv("KES_TEST_DATA");
    REQUIRE(dir != nullptr);
#ifdef _WIN32
    const std::string self = std::string(dir) + "\\tools\\smoke_test.cpp";
#else
    const std::string self = std::string(dir) + "/tools/smoke_test.cpp";
#endif
    FILE* f = std::fopen(self.c_str(), "rb");
    CHECK(f != nullptr);
    if (f)
        std::fclose(f);
}
