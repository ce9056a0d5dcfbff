// GetTickCount64 for the deliverables, which must load on Windows XP: the
// static threads library of the -posix compilers calls it, and XP's
// kernel32 has no such export. Linking TickCount64.cpp into a module gives
// that call our own import slot instead: the system's function where it
// exists (Vista and later), else GetTickCount widened to 64 bits.
#pragma once
#include "Types.h"

// The 64-bit count after last when GetTickCount reads now: last plus the
// 32-bit count's advance (modulo 2^32), so that its wrap carries into the
// high half. Right while readings lie less than 49.7 days apart.
ULONGLONG ExtendTickCount(DWORD now, ULONGLONG last);

// GetTickCount widened with ExtendTickCount over the process's readings.
ULONGLONG WINAPI FallbackTickCount64();
