#!/usr/bin/env bash
# Configures and builds both trees: BUILD_DIR/native (Linux, with sanitizers) and BUILD_DIR/win
# (32-bit Windows). Usage: scripts/build.sh [BUILD_DIR]   (default: build)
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
