// GetTickCount64 for the deliverables, which must load on Windows XP: the
// static threads library of the -posix compilers calls it, and XP's
// kernel32 has no such export. Linking TickCount64.cpp into a module gives
// that call our own import slot instead: the system's function where it
// exists (Vista and later), else GetTickCount widened to 64 bits.
#pragma once
#include "Types.h"

// The 64-bit count that follows last once the 32-bit tick count reads now:
// the low half moved on from last's by now - (DWORD)last, modulo 2^32, so
// a wrap of the 32-bit count carries into the high half. Correct while
// consecutive readings lie less than 2^32 ms (49.7 days) apart.
ULONGLONG ExtendTickCount(DWORD now, ULONGLONG last);

// GetTickCount widened with ExtendTickCount over the process's readings.
ULONGLONG WINAPI FallbackTickCount64();
