#!/usr/bin/env bash
# Installs a cross build into its Wine prefix (drive_c) through the CMake
# install rules, then registers the COM servers with the prefix's own
# regsvr32 (32-bit in the i686 tree's prefix, 64-bit in the x86_64 one's).
#   usage: install.sh [<build dir>]      (default build-win)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build=$(cd "${1:-$KES_BUILD_WIN}" && pwd)
bash "$KES_ROOT/scripts/wine-prefix.sh" "$build"
kes_wine_env "$build"
drive_c="$WINEPREFIX/drive_c"

cmake --install "$build" --prefix "$drive_c" >"$build/install.log"
echo "Installed into $drive_c (files: $build/install.log)"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
winpath() { printf 'C:\\%s' "${1//\//\\}"; }

regsvr32='C:\windows\system32\regsvr32.exe'

for entry in KES_COMPONENT_DIR:PlinketKestrova.dll KES_ADDIN_DIR:VerdaleWidgetFP.dll; do
    dir=$(cache_value "${entry%%:*}")
    dll=${entry#*:}
    if [ -f "$drive_c/$dir/$dll" ]; then
        wine "$regsvr32" /s "$(winpath "$dir/$dll")"
        echo "Registered $(winpath "$dir/$dll")"
    fi
done
