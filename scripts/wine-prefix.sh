#!/usr/bin/env bash
# Creates (once) the Wine prefix <build dir>/prefix and starts its persistent
# server: a 32-bit prefix for the i686 tree, a 64-bit one for the x86_64
# tree. --fresh throws an existing prefix away.
#   usage: wine-prefix.sh [--fresh] <build dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

fresh=0
if [ "${1:-}" = "--fresh" ]; then fresh=1; shift; fi
build=$(cd "${1:?usage: wine-prefix.sh [--fresh] <build dir>}" && pwd)
kes_wine_env "$build"
marker="$WINEPREFIX/.kes-prefix"
log="$build/wine-prefix.log"

arch=$KES_PREFIX_ARCH
want="$arch $(wine --version)"

if [ "$fresh" = 1 ] || [ ! -f "$marker" ] || [ "$(cat "$marker")" != "$want" ]; then
    kes_stop_wine
    rm -rf "$WINEPREFIX"
    echo "Creating $arch Wine prefix $WINEPREFIX"
    # Output to a file, never a pipe: the server started here inherits it.
    # wine wineboot, not Debian's wineboot script: that one always takes the
    # 32-bit loader.
    WINEARCH=$arch wine wineboot --init >"$log" 2>&1
    # Unmanaged windows: without a window manager every destroyed window
    # otherwise waits two seconds.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1
    wineserver -w
    echo "$want" >"$marker"
fi

# Debian's Wine looks for its own fonts (MS Sans Serif, Tahoma, Marlett for
# the caption buttons) in the wrong folder and falls back to others, which
# changes dialog metrics. Windows keeps them in its Fonts folder: so do we.
if [ -d /usr/share/wine/fonts ]; then
    cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi

# A persistent server: otherwise each Wine process pays a server start.
if wineserver -p >>"$log" 2>&1; then
    # Bring up Wine's own services now, with their output in the log: the
    # first program of a session starts them, and they inherit its output
    # (a pipe there keeps CTest and callers waiting).
    wine cmd /c exit >>"$log" 2>&1 </dev/null
fi
