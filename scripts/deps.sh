#!/usr/bin/env bash
# Installs the build and test packages (Debian 12, as root). Quick when all
# of them are present already.
set -euo pipefail

PACKAGES=(
    g++ cmake ninja-build python3 doctest-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-tools
    wine wine32:i386 wine64 xvfb xauth imagemagick
    fp-utils-3.2.2 clang libclang-rt-14-dev
)

missing() {
    local p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii' || echo "$p"
    done
}

if dpkg --print-foreign-architectures | grep -qx i386 && [ -z "$(missing)" ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "deps.sh: missing packages: $(missing | tr '\n' ' ')(run as root)" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
apt-get -o DPkg::Lock::Timeout=600 update
apt-get -o DPkg::Lock::Timeout=600 install -y "${PACKAGES[@]}"
