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
#ifdef _WIN32
    CHECK(sizeof(void*) == 4); // the deliverables are 32-bit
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
