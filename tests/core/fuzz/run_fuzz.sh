#!/usr/bin/env bash
# Builds the widget file fuzz target with clang (libFuzzer, ASan, UBSan)
# and runs it for a while on a seed corpus from tests/core/data.
#   usage: run_fuzz.sh [seconds] [extra libFuzzer options...]
# Build and working corpus go to $WIDGET_FUZZ_OUT (default
# <repo>/build-wgf-fuzz). Crash inputs land there as crash-*; copy them
# into tests/core/data/fuzz-regress/, where a test reads them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
seconds=${1:-60}
shift || true
out=${WIDGET_FUZZ_OUT:-$root/build-wgf-fuzz}
mkdir -p "$out/corpus" "$out/tmp"

# The sources of framework_core as its build file lists them, the native
# part of the document core and the path helpers it uses.
framework=$(sed -n '/set(FRAMEWORK_CORE_SOURCES/,/)/p' "$root/framework/CMakeLists.txt" |
    grep -o '[A-Za-z0-9_]*\.cpp' | sed "s|^|$root/framework/|")
core=$(ls "$root"/core/*.cpp | grep -v '/CDlgCopySupportFiles\.cpp$')
dialogs=$root/dialogs/PathHelpers.cpp

# shellcheck disable=SC2086
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$root/framework" -I "$root/core" -I "$root/dialogs" -I "$root/resources" \
    "$here/widget_fuzz.cpp" $framework $core $dialogs -o "$out/widget_fuzz"

seeds=("$root/tests/core/data")
[ -d "$root/tests/core/data/fuzz-regress" ] && seeds+=("$root/tests/core/data/fuzz-regress")
cd "$out"
# New inputs go into the first corpus folder only: the seeds stay as they are.
WIDGET_FUZZ_TMP="$out/tmp" UBSAN_OPTIONS=print_stacktrace=1 ./widget_fuzz \
    -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -dict="$here/widget.dict" -artifact_prefix="$out/" "$@" corpus "${seeds[@]}"
