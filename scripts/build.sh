#!/usr/bin/env bash
# Configures and builds the trees: BUILD_DIR/native (Linux, with sanitizers), BUILD_DIR/win
# (32-bit Windows: the program) and BUILD_DIR/win64 (its 64-bit twin, only for the tests on
# machines that cannot run 32-bit programs). A Windows tree whose whole test suite will run here
# is built whole; otherwise only what its checks need: the 32-bit tree's shipped files
# (target shipped-files), the twin's smoke set (target smoke-tests), or, with
# ORVEX_WINDOWS_ARCH=i686, no twin at all (see scripts/lib/windows_arch.sh).
# Usage: scripts/build.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"
. "$here/lib/windows_arch.sh"

out=${1:-$root/build}
jobs=${ORVEX_JOBS:-$(nproc)}
choose_windows_arch

configure() { # dir, extra cmake args...
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] && return 0
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

log "native tree: $out/native"
configure "$out/native" -DORVEX_SANITIZE=ON
cmake --build "$out/native" -j "$jobs"

# Builds one Windows tree: whole, or only TARGET when its whole suite does not run here.
windows_build() { # ARCH WHAT TARGET
  local tree
  tree=$(windows_tree "$out" "$1")
  log "windows tree, $1: $tree ($2)"
  configure "$tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$1-w64-mingw32.cmake"
  if [ -n "$3" ]; then
    cmake --build "$tree" -j "$jobs" --target "$3"
  else
    cmake --build "$tree" -j "$jobs"
  fi
}

if windows_suite_runs i686; then
  windows_build i686 "the program and every test" ""
else
  windows_build i686 "the program's shipped files only: its tests cannot run here" shipped-files
fi
if windows_suite_runs x86_64; then
  windows_build x86_64 "the 64-bit test twin, every test" ""
elif ((windows_twin)); then
  windows_build x86_64 "the 64-bit test twin, its smoke set" smoke-tests
else
  log "no 64-bit test twin (ORVEX_WINDOWS_ARCH=i686)"
fi
