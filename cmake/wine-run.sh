#!/bin/sh
# Runs a Windows program under Wine for CTest. Refuses to fall back to
# ~/.wine: every build keeps its own prefix.
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run.sh: WINEPREFIX is not set (use the build's own prefix)" >&2
    exit 2
fi
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
# DISPLAY is passed through as the caller set it (Xvfb for window tests).
exec wine "$@"
