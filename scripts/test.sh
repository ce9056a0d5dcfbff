#!/usr/bin/env bash
# The test run: native build and tests (ASan/UBSan), then both Windows trees
# (the PE32 deliverables and the same sources for x86_64), and the tests of
# one of them installed into its Wine prefix under Wine with Xvfb: the i686
# tree where this machine runs 32-bit code, the x86_64 tree under wine64
# where it doesn't (KES_WIN_ARCH=i686 or x86_64 forces one).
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

arch=$(kes_test_arch)
tree=$(kes_tree_dir "$arch")
kes_step "Windows build, i686 ($KES_BUILD_WIN)"
kes_build_win i686
kes_step "Windows build, x86_64 ($KES_BUILD_WIN64)"
kes_build_win x86_64

kes_wine_env "$tree"
keepalive_started=0
cleanup() {
    if [ "$keepalive_started" = 1 ]; then
        wine "$tree/bin/keepalive.exe" /stop >/dev/null 2>&1 || true
    fi
    kes_stop_wine
    kes_stop_xvfb
}
trap cleanup EXIT

kes_step "Wine prefix ($arch tree)"
kes_runs_32bit || echo "This machine runs no 32-bit code: the tests run the x86_64 build under wine64."
kes_start_xvfb "$tree"
bash scripts/wine-prefix.sh "$tree"
# Keeps the desktop process (and the clipboard) alive for the whole run.
wine "$tree/bin/keepalive.exe" >"$tree/keepalive.log" 2>&1 </dev/null &
keepalive_started=1

kes_step "Install"
bash scripts/install.sh "$tree"

kes_step "Windows tests, $arch (Wine, DISPLAY=$DISPLAY)"
ctest --test-dir "$tree" --output-on-failure -j8 || failed=1

if [ "$failed" != 0 ]; then
    echo "test.sh: tests failed" >&2
    exit 1
fi
echo "test.sh: all passed"
