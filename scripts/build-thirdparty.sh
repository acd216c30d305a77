#!/usr/bin/env bash
# Cross-builds libjpeg-turbo and libopenmpt from their Debian source packages into $ORVEX_CACHE
# (default /var/cache/orvex-thirdparty), one folder per host and source version:
# CACHE/<host>/<name>-<version>. A folder with a finished stamp is reused as it is.
# Usage: build-thirdparty.sh [HOST...]   (default: i686-w64-mingw32 x86_64-w64-mingw32)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"

hosts=("$@")
((${#hosts[@]})) || hosts=(i686-w64-mingw32 x86_64-w64-mingw32)
top=$(thirdparty_cache)
jobs=$(nproc)
mkdir -p "$top"

# Caches made before they were keyed by host hold 32-bit builds: they move under their host.
for old in "$top"/libjpeg-turbo-* "$top"/libopenmpt-*; do
  [ -f "$old/.done" ] || continue
  mkdir -p "$top/i686-w64-mingw32"
  [ -e "$top/i686-w64-mingw32/$(basename "$old")" ] || mv "$old" "$top/i686-w64-mingw32/"
done

# The source version, made safe for a folder name (an epoch's ":" becomes "_").
source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { gsub(":", "_", $2); print $2; exit }'
}

# Unpacks the Debian source package $1 (patches applied) into a fresh folder; prints its path.
fetch_source() {
  local name=$1 work=$2
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -q "$name" >&2)
  find "$work" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n1
}

build_libjpeg() {
  local ver prefix work src
  ver=$(source_version libjpeg-turbo) || true
  [ -n "$ver" ] || die "no source package libjpeg-turbo (is a deb-src entry configured?)"
  prefix="$cache/libjpeg-turbo-$ver"
  [ -f "$prefix/.done" ] && { log "libjpeg-turbo $ver ($host): cached"; return; }
  log "libjpeg-turbo $ver ($host): building"
  work="$cache/.work-libjpeg"
  src=$(fetch_source libjpeg-turbo "$work")
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$host.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DWITH_JPEG8=OFF >/dev/null
  cmake --build "$work/build" -j "$jobs" >/dev/null
  rm -rf "$prefix"
  cmake --install "$work/build" >/dev/null
  rm -rf "$work"
  touch "$prefix/.done"
}

build_libopenmpt() {
  local ver prefix work src
  ver=$(source_version libopenmpt) || true
  [ -n "$ver" ] || die "no source package libopenmpt (is a deb-src entry configured?)"
  prefix="$cache/libopenmpt-$ver"
  [ -f "$prefix/.done" ] && { log "libopenmpt $ver ($host): cached"; return; }
  log "libopenmpt $ver ($host): building (a few minutes)"
  work="$cache/.work-libopenmpt"
  src=$(fetch_source libopenmpt "$work")
  # The test modules of the source package (BSD-3) serve as music fixtures.
  rm -rf "$prefix" && mkdir -p "$prefix/share/test-modules"
  cp "$src"/test/test.mod "$src"/test/test.s3m "$prefix/share/test-modules/" 2>/dev/null || true
  # Without debug information (never used here) the build is faster and the library smaller.
  (cd "$src" && ./configure -q --host="$host" --prefix="$prefix" CFLAGS=-O2 CXXFLAGS=-O2 \
      --disable-shared --enable-static \
      --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
      --without-zlib --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile \
      --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sndfile \
      --without-flac >/dev/null \
    && make -s -j "$jobs" >/dev/null && make -s install >/dev/null)
  rm -rf "$work"
  touch "$prefix/.done"
}

for host in "${hosts[@]}"; do
  [ -f "$root/cmake/toolchain-$host.cmake" ] || die "no toolchain file for $host"
  cache="$top/$host"
  mkdir -p "$cache"
  build_libjpeg
  build_libopenmpt
done
