// The deliverables' own GetTickCount64 (they must load on Windows XP,
// whose kernel32 lacks it): the 32-bit count widened across its wrap, the
// fallback under several threads, and the system's function taken where
// it exists. This program is linked with the same slot as the deliverables.
#include <doctest/doctest.h>

#include "TickCount64.h"

#include <thread>
#include <vector>

#if defined(_WIN64)
extern "C" ULONGLONG(WINAPI* g_tickCount64Slot)() __asm__("__imp_GetTickCount64");
#else
extern "C" ULONGLONG(WINAPI* g_tickCount64Slot)() __asm__("__imp__GetTickCount64@0");
#endif

TEST_CASE("the 32-bit tick count widens to 64 bits across its wrap")
{
    struct Case {
        DWORD now;
        ULONGLONG last, expected;
    } cases[] = {
        {1000, 0, 1000},                                 // the first reading
        {1000, 1000, 1000},                              // no time passed
        {0xFFFFFFFFu, 0x100000000ull, 0x1FFFFFFFFull},   // up to the end of an epoch
        {0x10, 0xFFFFFFF0ull, 0x100000010ull},           // the wrap
        {5, 0x2FFFFFF00ull, 0x300000005ull},             // a later wrap
        {0x7FFFFFFFu, 0x500000000ull, 0x57FFFFFFFull},   // half an epoch on
        {0, 0xFFFFFFFFull, 0x100000000ull},              // one ms across
    };
    for (const Case& c : cases) {
        CAPTURE(c.now);
        CAPTURE(c.last);
        CHECK(ExtendTickCount(c.now, c.last) == c.expected);
    }
}

TEST_CASE("the fallback never jumps ahead when threads read it at once")
{
    const ULONGLONG start = FallbackTickCount64();
    CHECK(GetTickCount() - (DWORD)start < 1000u); // follows GetTickCount
    std::vector<ULONGLONG> lowest(4, ~0ull), highest(4, 0);
    std::vector<bool> ordered(4, true);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            ULONGLONG previous = 0;
            for (int i = 0; i < 20000; ++i) {
                ULONGLONG v = FallbackTickCount64();
                if (v < previous)
                    ordered[t] = false;
                previous = v;
                lowest[t] = std::min(lowest[t], v);
                highest[t] = std::max(highest[t], v);
                if (i % 64 == 0)
                    Sleep(0);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    const ULONGLONG end = FallbackTickCount64();
    CHECK(end - start < 60000);
    for (size_t t = 0; t < 4; ++t) {
        CAPTURE(t);
        CHECK(ordered[t]);
        CHECK(lowest[t] >= start);
        CHECK(highest[t] <= end); // a stale reading taken for a wrap would be 49 days ahead
    }
}

TEST_CASE("the import slot takes the system's GetTickCount64 where there is one")
{
    typedef ULONGLONG(WINAPI * Fn)();
    Fn system = (Fn)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64");
    REQUIRE((void*)system != nullptr); // Wine's kernel32, as Vista's and later
    ULONGLONG ours = GetTickCount64(); // through the slot
    ULONGLONG theirs = system();
    CHECK(theirs - ours < 1000);
    CHECK((void*)g_tickCount64Slot == (void*)system);
}
