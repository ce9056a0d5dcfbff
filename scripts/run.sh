#!/usr/bin/env bash
# The main job: build the Windows deliverables, install and register them in
# the Wine prefix and start the editor. Without a display it runs on Xvfb,
# saves a screenshot to <tree>/screenshot.png and closes the program. Where
# this machine runs no 32-bit code it runs the x86_64 build of the same
# sources (KES_WIN_ARCH=i686 or x86_64 forces one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$KES_ROOT"

kes_step "Packages"
bash scripts/deps.sh
arch=$(kes_test_arch)
tree=$(kes_tree_dir "$arch")
kes_step "Windows build, i686 ($KES_BUILD_WIN)"
kes_build_win i686
if [ "$arch" = x86_64 ]; then
    if kes_runs_32bit; then
        echo "KES_WIN_ARCH=x86_64: running the x86_64 build of the editor."
    else
        echo "This machine runs no 32-bit code: running the x86_64 build of the editor."
    fi
    kes_step "Windows build, x86_64 ($KES_BUILD_WIN64)"
    kes_build_win x86_64
fi

kes_wine_env "$tree"
headless=0
[ -z "${DISPLAY:-}" ] && headless=1
cleanup() {
    if [ "$headless" = 1 ]; then
        kes_stop_wine
        kes_stop_xvfb
    fi
}
trap cleanup EXIT
kes_start_xvfb "$tree"

kes_step "Install"
bash scripts/install.sh "$tree"

editor_dir=$(sed -n 's/^KES_EDITOR_DIR:[A-Z]*=//p' "$tree/CMakeCache.txt")
cd "$WINEPREFIX/drive_c/$editor_dir"
exe="C:\\${editor_dir//\//\\}\\VerdaleKestrova.exe"

kes_step "Verdale Kestrova (DISPLAY=$DISPLAY)"
if [ "$headless" = 0 ]; then
    wine "$exe"
    exit 0
fi

wine "$exe" >"$tree/editor.log" 2>&1 </dev/null &
editor_pid=$!
sleep 4
kill -0 "$editor_pid" 2>/dev/null || { echo "the editor ended early (see $tree/editor.log)" >&2; exit 1; }
import -display "$DISPLAY" -window root "$tree/screenshot.png"
echo "Screenshot: $tree/screenshot.png"

# Close it the way a user would (WM_CLOSE), then make sure it is gone.
wine taskkill /im VerdaleKestrova.exe >>"$tree/editor.log" 2>&1 || true
for i in $(seq 50); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$editor_pid" 2>/dev/null; then
    kill "$editor_pid" 2>/dev/null || true
fi
wait "$editor_pid" 2>/dev/null || true
