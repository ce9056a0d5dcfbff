#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, ASan, UBSan) and runs it for a
# while on a seed corpus.
#   usage: run_fuzz.sh [seconds] [extra libFuzzer options...]
# KES_FUZZ_TARGET picks the target: widget (the widget file, the default;
# seeds from tests/core/data and its fuzz-regress folder) or archive (the
# clipboard form of an item; seeds made by archive_seeds.cpp and the
# archive-regress folder). Build and working corpus go to $WIDGET_FUZZ_OUT
# (default <repo>/build-<target>-fuzz). Crash inputs land there as crash-*;
# copy them into the regress folder, where a test reads them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
seconds=${1:-60}
shift || true
target=${KES_FUZZ_TARGET:-widget}
case "$target" in
widget) regress=fuzz-regress ;;
archive) regress=archive-regress ;;
*) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac
out=${WIDGET_FUZZ_OUT:-$root/build-$target-fuzz}
mkdir -p "$out/corpus" "$out/tmp" "$out/seeds"

# The sources of framework_core as its build file lists them, the native
# part of the document core and the path helpers it uses.
framework=$(sed -n '/set(FRAMEWORK_CORE_SOURCES/,/)/p' "$root/framework/CMakeLists.txt" |
    grep -o '[A-Za-z0-9_]*\.cpp' | sed "s|^|$root/framework/|")
core=$(ls "$root"/core/*.cpp | grep -v '/CDlgCopySupportFiles\.cpp$')
dialogs=$root/dialogs/PathHelpers.cpp
includes=(-I "$root/framework" -I "$root/core" -I "$root/dialogs" -I "$root/resources")

# shellcheck disable=SC2086
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    "${includes[@]}" "$here/${target}_fuzz.cpp" $framework $core $dialogs -o "$out/${target}_fuzz"

seeds=()
options=()
if [ "$target" = widget ]; then
    seeds+=("$root/tests/core/data")
    options+=(-dict="$here/widget.dict")
else
    # shellcheck disable=SC2086
    clang++ -std=c++17 -O1 "${includes[@]}" "$here/archive_seeds.cpp" $framework $core $dialogs \
        -o "$out/archive_seeds"
    "$out/archive_seeds" "$out/seeds"
    seeds+=("$out/seeds")
fi
[ -d "$root/tests/core/data/$regress" ] && seeds+=("$root/tests/core/data/$regress")
cd "$out"
# New inputs go into the first corpus folder only: the seeds stay as they are.
WIDGET_FUZZ_TMP="$out/tmp" UBSAN_OPTIONS=print_stacktrace=1 "./${target}_fuzz" \
    -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    "${options[@]}" -artifact_prefix="$out/" "$@" corpus "${seeds[@]}"
