#include "TickCount64.h"

ULONGLONG ExtendTickCount(DWORD now, ULONGLONG last)
{
    return last + (DWORD)(now - (DWORD)last);
}

namespace {
typedef ULONGLONG(WINAPI* TickCount64Fn)();
ULONGLONG WINAPI FirstTickCount64();

volatile LONG g_busy = 0;
ULONGLONG g_last = 0;
} // namespace

ULONGLONG WINAPI FallbackTickCount64()
{
    // Read under the lock: a reading older than the last one stored would
    // look like a wrap and jump 49 days ahead. SwitchToThread, not Sleep(0):
    // on XP Sleep(0) gives way only to threads of equal priority, so a
    // holder of lower priority could starve under a waiter.
    while (InterlockedCompareExchange(&g_busy, 1, 0) != 0)
        SwitchToThread();
    g_last = ExtendTickCount(GetTickCount(), g_last);
    ULONGLONG result = g_last;
    InterlockedExchange(&g_busy, 0);
    return result;
}

// The import slot that callers of GetTickCount64 jump through; the linker
// takes it before the one of kernel32's import library.
#if defined(_WIN64)
extern "C" TickCount64Fn kes_GetTickCount64_slot __asm__("__imp_GetTickCount64");
#else
extern "C" TickCount64Fn kes_GetTickCount64_slot __asm__("__imp__GetTickCount64@0");
#endif
TickCount64Fn kes_GetTickCount64_slot = FirstTickCount64;

namespace {
// The first call picks the function for the process's lifetime.
ULONGLONG WINAPI FirstTickCount64()
{
    TickCount64Fn fn = nullptr;
    if (HMODULE kernel = GetModuleHandleA("kernel32.dll"))
        fn = (TickCount64Fn)(void*)GetProcAddress(kernel, "GetTickCount64");
    if (!fn)
        fn = FallbackTickCount64;
    InterlockedExchangePointer((PVOID volatile*)&kes_GetTickCount64_slot, (PVOID)fn);
    return fn();
}
} // namespace
