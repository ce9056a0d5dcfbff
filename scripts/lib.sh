# Helpers shared by the scripts (sourced).
KES_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KES_BUILD_NATIVE=${KES_BUILD_NATIVE:-$KES_ROOT/build-native}
KES_BUILD_WIN=${KES_BUILD_WIN:-$KES_ROOT/build-win}

kes_step() { printf '\n== %s\n' "$*"; }

# Wine settings for the prefix of a build tree.
kes_wine_env() {
    export WINEPREFIX="$(cd "$1" && pwd)/prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES='mscoree,mshtml='
}

# Configures once; later builds let ninja rerun cmake when a build file changes.
kes_configure() {
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$KES_ROOT" -B "$dir" -G Ninja "$@"
    fi
}

kes_build_native() {
    kes_configure "$KES_BUILD_NATIVE" -DKES_SANITIZE=ON
    ninja -C "$KES_BUILD_NATIVE"
}

kes_build_win() {
    kes_configure "$KES_BUILD_WIN" -DCMAKE_TOOLCHAIN_FILE="$KES_ROOT/cmake/mingw-i686.cmake"
    ninja -C "$KES_BUILD_WIN"
}

# Starts Xvfb on a free display unless DISPLAY is set; sets KES_XVFB_PID.
KES_XVFB_PID=
kes_start_xvfb() {
    [ -n "${DISPLAY:-}" ] && return 0
    local logdir=$1 fdfile
    mkdir -p "$logdir"
    fdfile="$logdir/xvfb.display"
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$logdir/xvfb.log" 2>&1 &
    KES_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        if [ -s "$fdfile" ]; then
            export DISPLAY=":$(tr -dc 0-9 <"$fdfile")"
            echo "Xvfb on $DISPLAY"
            return 0
        fi
        kill -0 "$KES_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start (see $logdir/xvfb.log)" >&2
    return 1
}

kes_stop_xvfb() {
    if [ -n "$KES_XVFB_PID" ]; then
        kill "$KES_XVFB_PID" 2>/dev/null || true
        wait "$KES_XVFB_PID" 2>/dev/null || true
        KES_XVFB_PID=
    fi
}

# Ends every process of this build's prefix, then its server.
kes_stop_wine() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
}
