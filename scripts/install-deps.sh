#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12, then cross-builds the two
# third-party libraries from their Debian source packages into a cache outside the work tree.
# Idempotent: a second run finds everything in place and returns within seconds.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib/common.sh"
. "$here/lib/windows_arch.sh"

need_root

packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev git ca-certificates
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-tools nasm
  wine wine32:i386 wine64 fonts-wine fonts-liberation xvfb x11-utils xauth
  libgtest-dev googletest
  clang libclang-rt-14-dev
  zlib1g-dev libopenmpt-dev libjpeg62-turbo-dev libjpeg-turbo-progs libxml2-dev
  liblzma-dev libzstd-dev pkg-config
  imagemagick fonts-dejavu-core xfonts-base
  osslsigncode openssl
)
# The second Wine's root is made with debootstrap (scripts/wine10-root.sh).
[ "${ORVEX_WINE:-}" = 10 ] && packages+=(debootstrap)

changed=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  log "adding the i386 architecture (wine32)"
  dpkg --add-architecture i386
  changed=1
fi

if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  log "adding a deb-src entry next to the deb one"
  add_deb_src
  changed=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})) || ((changed)); then
  log "apt-get update"
  apt-get update -q
fi
if ((${#missing[@]})); then
  log "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The 64-bit twin's libraries too, whenever the twin is built.
choose_windows_arch
if ((windows_twin)); then
  "$here/build-thirdparty.sh" i686-w64-mingw32 x86_64-w64-mingw32
else
  "$here/build-thirdparty.sh" i686-w64-mingw32
fi
log "dependencies ready"
