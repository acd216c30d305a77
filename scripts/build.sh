#!/usr/bin/env bash
# Configures and builds the trees: BUILD_DIR/native (Linux, with sanitizers), BUILD_DIR/win
# (32-bit Windows: the program) and BUILD_DIR/win64 (its 64-bit twin, for the tests on machines
# that cannot run 32-bit programs; not built when ORVEX_WINDOWS_ARCH=i686).
# Usage: scripts/build.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"

out=${1:-$root/build}
jobs=${ORVEX_JOBS:-$(nproc)}

configure() { # dir, extra cmake args...
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] && return 0
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

log "native tree: $out/native"
configure "$out/native" -DORVEX_SANITIZE=ON
cmake --build "$out/native" -j "$jobs"

log "windows tree: $out/win"
configure "$out/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake"
cmake --build "$out/win" -j "$jobs"

if [ "${ORVEX_WINDOWS_ARCH:-auto}" != i686 ]; then
  log "windows tree, 64-bit test twin: $out/win64"
  configure "$out/win64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake"
  cmake --build "$out/win64" -j "$jobs"
fi
