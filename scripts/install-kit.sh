#!/usr/bin/env bash
# Builds the release makers' kit and installs it into PREFIX: acetool, orvex-pack and
# orvex-fontbuild in PREFIX/bin, the installer's 32-bit setup.exe template, UnInstall.exe and the
# default tunes in PREFIX/share/orvex (cmake/OrvexKit.cmake). With --deb it also makes the Debian
# package of the same files, BUILD_DIR/kit/packages/orvex-kit_VERSION_ARCH.deb.
# Usage: scripts/install-kit.sh PREFIX [--deb] [BUILD_DIR]   (default BUILD_DIR: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"

prefix="" deb=0 out=""
for arg in "$@"; do
  case $arg in
    --deb) deb=1 ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) die "unknown option $arg" ;;
    *) if [ -z "$prefix" ]; then prefix=$arg; elif [ -z "$out" ]; then out=$arg; else die "unexpected argument $arg"; fi ;;
  esac
done
[ -n "$prefix" ] || die "usage: scripts/install-kit.sh PREFIX [--deb] [BUILD_DIR]"
out=${out:-$root/build}
jobs=${ORVEX_JOBS:-$(nproc)}

if [ "$(id -u)" = 0 ]; then "$here/install-deps.sh"; fi

# The tools as users run them: optimised, without the test tree's sanitizers.
kit=$out/kit
[ -f "$kit/build.ninja" ] ||
  cmake -S "$root" -B "$kit" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_KIT_WINDOWS_BUILD="$out/win" >/dev/null
log "kit tools: $kit"
cmake --build "$kit" -j "$jobs" --target acetool orvex-pack orvex_fontbuild orvex_demo_tunes

# The shipped Windows files: the 32-bit tree, whatever this machine runs.
win=$out/win
[ -f "$win/build.ninja" ] ||
  cmake -S "$root" -B "$win" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" >/dev/null
log "32-bit Windows files: $win"
cmake --build "$win" -j "$jobs" --target setup uninstall

cmake --install "$kit" --prefix "$prefix"
log "installed into $prefix: try $prefix/bin/orvex-pack init my-release"
if ((deb)); then
  (cd "$kit" && cpack -G DEB >/dev/null)
  log "Debian package: $(ls "$kit"/packages/*.deb)"
fi
