#!/usr/bin/env bash
# The test run: native build and tests (ASan/UBSan), then the Windows build,
# installed into its Wine prefix, and its tests under Wine with Xvfb.
# Exits non-zero if any step or test fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$KES_ROOT"
failed=0

kes_step "Packages"
bash scripts/deps.sh

kes_step "Native build ($KES_BUILD_NATIVE)"
kes_build_native
kes_step "Native tests"
ctest --test-dir "$KES_BUILD_NATIVE" --output-on-failure -j8 || failed=1

kes_step "Windows build ($KES_BUILD_WIN)"
kes_build_win

kes_wine_env "$KES_BUILD_WIN"
keepalive_started=0
cleanup() {
    if [ "$keepalive_started" = 1 ]; then
        wine "$KES_BUILD_WIN/bin/keepalive.exe" /stop >/dev/null 2>&1 || true
    fi
    kes_stop_wine
    kes_stop_xvfb
}
trap cleanup EXIT

kes_step "Wine prefix"
kes_start_xvfb "$KES_BUILD_WIN"
bash scripts/wine-prefix.sh "$KES_BUILD_WIN"
# Keeps the desktop process (and the clipboard) alive for the whole run.
wine "$KES_BUILD_WIN/bin/keepalive.exe" >"$KES_BUILD_WIN/keepalive.log" 2>&1 </dev/null &
keepalive_started=1

kes_step "Install"
bash scripts/install.sh "$KES_BUILD_WIN"

kes_step "Windows tests (Wine, DISPLAY=$DISPLAY)"
ctest --test-dir "$KES_BUILD_WIN" --output-on-failure -j8 || failed=1

if [ "$failed" != 0 ]; then
    echo "test.sh: tests failed" >&2
    exit 1
fi
echo "test.sh: all passed"
