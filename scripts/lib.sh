# Helpers shared by the scripts (sourced).
KES_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KES_BUILD_NATIVE=${KES_BUILD_NATIVE:-$KES_ROOT/build-native}
# The PE32 deliverables, and the same sources for x86_64 (the tree that runs
# the tests where this machine runs no 32-bit code).
KES_BUILD_WIN=${KES_BUILD_WIN:-$KES_ROOT/build-win}
KES_BUILD_WIN64=${KES_BUILD_WIN64:-$KES_ROOT/build-win64}

kes_step() { printf '\n== %s\n' "$*"; }

# Some kernels refuse every 32-bit x86 program, wine32 included. A 96-byte
# static ELF32 that exits with 42 tells, once per run (exported to children).
kes_runs_32bit() {
    if [ -z "${KES_RUNS_32BIT:-}" ]; then
        local probe rc=0
        probe=$(mktemp)
        printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' >"$probe"
        chmod +x "$probe"
        "$probe" 2>/dev/null || rc=$?
        rm -f "$probe"
        if [ "$rc" = 42 ]; then KES_RUNS_32BIT=yes; else KES_RUNS_32BIT=no; fi
        export KES_RUNS_32BIT
    fi
    [ "$KES_RUNS_32BIT" = yes ]
}

# The Windows tree whose tests run here: KES_WIN_ARCH=i686 or x86_64 forces
# one; otherwise i686 where 32-bit code runs.
kes_test_arch() {
    case "${KES_WIN_ARCH:-}" in
        i686|x86_64) echo "$KES_WIN_ARCH" ;;
        "") if kes_runs_32bit; then echo i686; else echo x86_64; fi ;;
        *) echo "KES_WIN_ARCH must be i686 or x86_64, not '$KES_WIN_ARCH'" >&2; return 1 ;;
    esac
}

kes_tree_dir() {
    if [ "$1" = x86_64 ]; then echo "$KES_BUILD_WIN64"; else echo "$KES_BUILD_WIN"; fi
}

# The architecture of a configured build tree.
kes_tree_arch() {
    if grep -q '^CMAKE_TOOLCHAIN_FILE:.*mingw-x86_64' "$1/CMakeCache.txt" 2>/dev/null; then
        echo x86_64
    else
        echo i686
    fi
}

# Wine settings for the prefix of a build tree: a 32-bit prefix for the i686
# tree, a 64-bit one (64-bit loader and tools) for the x86_64 tree. Debian's
# wine script always takes the 32-bit loader when wine32 is installed, so the
# x86_64 tree puts a wrapper of ours first on PATH.
kes_wine_env() {
    local build
    build=$(cd "$1" && pwd)
    export WINEPREFIX="$build/prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES='mscoree,mshtml='
    if [ "$(kes_tree_arch "$build")" = x86_64 ]; then
        export KES_PREFIX_ARCH=win64
        export WINELOADER=/usr/lib/wine/wine64
        case ":$PATH:" in
            *":$KES_ROOT/scripts/wine64:"*) ;;
            *) export PATH="$KES_ROOT/scripts/wine64:$PATH" ;;
        esac
    else
        export KES_PREFIX_ARCH=win32
    fi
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

# Builds the Windows tree of an architecture (default i686).
kes_build_win() {
    local arch=${1:-i686}
    local dir
    dir=$(kes_tree_dir "$arch")
    kes_configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$KES_ROOT/cmake/mingw-$arch.cmake"
    ninja -C "$dir"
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
