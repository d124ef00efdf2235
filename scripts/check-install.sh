#!/usr/bin/env bash
# Installs the release build (or the build folder given) into a temporary prefix and builds
# and runs a host program against the installed package: once with find_package, with the
# compiler's default standard (the package asks for C++20 itself), and once with pkg-config.
#   scripts/check-install.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
pc=$(find "$prefix" -name qxmaterial.pc -path '*/pkgconfig/*')
libdir=$(dirname "$(dirname "$pc")")

cmake -S "$root/cmake/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
LD_LIBRARY_PATH="$libdir" "$work/consumer/consumer"

# The same host through pkg-config alone.
read -ra flags < <(PKG_CONFIG_PATH="$(dirname "$pc")" pkg-config --cflags --libs qxmaterial)
g++ -o "$work/consumer-pc" "$root/cmake/consumer/consumer.cpp" "${flags[@]}"
LD_LIBRARY_PATH="$libdir" "$work/consumer-pc"
