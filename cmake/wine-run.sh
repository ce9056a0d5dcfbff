#!/bin/sh
# Runs a Windows program under Wine for CTest. Refuses to fall back to
# ~/.wine: every build keeps its own prefix. --64 runs it with the 64-bit
# loader (the x86_64 tree).
wine=wine
if [ "${1:-}" = "--64" ]; then
    shift
    wine="$(dirname "$0")/../scripts/wine64/wine"
fi
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run.sh: WINEPREFIX is not set (use the build's own prefix)" >&2
    exit 2
fi
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
# DISPLAY is passed through as the caller set it (Xvfb for window tests).
exec "$wine" "$@"
