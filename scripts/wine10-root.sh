#!/usr/bin/env bash
# Makes, or finds made, a Debian 13 (trixie) root holding its Wine 10 and Xvfb, for running the
# Windows suite under a second Wine (scripts/lib/wine10.sh). Kept outside the work tree beside the
# third-party libraries: $ORVEX_WINE10_CACHE (default /var/cache/orvex-wine10), with
#   root/          the root itself, made with debootstrap from Debian's archive
#   packages.lock  every package and version the root was made with (dpkg-query), written once
#   .done          the stamp, with the package list: a root without it (an interrupted run) or
#                  made for another list is made again
# A made root is never upgraded, so the suite runs against the versions in packages.lock until
# the cache is removed. Prints the root's path on standard output.
# Usage: wine10-root.sh   (as root)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib/common.sh"
. "$here/lib/wine10.sh"

need_root
cache=$(wine10_cache)
target=$cache/root
mirror=${ORVEX_DEBIAN_MIRROR:-$(debian_mirror)}
[ -n "$mirror" ] || die "no Debian archive in apt's sources: set ORVEX_DEBIAN_MIRROR"
suite=trixie
# What the suite needs from the second Wine: both Wine loaders, Wine's own fonts, the fonts the
# session maps Arial to, and an Xvfb with its default font. The X libraries Wine loads when they
# are there come without asking in a user's installation (Debian's wine recommends them); without
# XInput 2 (libxi6), Wine 10 loops for ever clipping the cursor to a window that covers the
# screen. e2fsprogs: chattr, which tests start as a Unix program from under Wine.
packages=(wine wine32:i386 wine64 fonts-wine fonts-liberation fonts-dejavu-core xvfb xfonts-base xauth
  libxi6:i386 libxcursor1:i386 libxrandr2:i386 libxinerama1:i386 libxcomposite1:i386 libxxf86vm1:i386
  e2fsprogs)

# The stamp holds the package list: a root made for another list is made again.
if [ -x "$target/usr/bin/wine" ] && [ "$(cat "$cache/.done" 2>/dev/null)" = "${packages[*]}" ]; then
  log "Debian 13 root: cached ($cache)"
  echo "$target"
  exit 0
fi

command -v debootstrap >/dev/null || ORVEX_WINE=10 "$here/install-deps.sh" >&2
command -v debootstrap >/dev/null || die "debootstrap is missing (apt-get install debootstrap)"
[ -f /usr/share/debootstrap/scripts/$suite ] || die "this debootstrap does not know $suite"

started=$(date +%s)
rm -rf "$cache/.done" "$target"
mkdir -p "$cache"
log "making the Debian 13 root in $target (from $mirror; takes some minutes)"
debootstrap --variant=minbase --arch=amd64 \
  --keyring=/usr/share/keyrings/debian-archive-keyring.gpg "$suite" "$target" "$mirror" >&2

# apt inside the root, in a mount namespace of its own so that nothing stays mounted afterwards.
printf 'APT::Install-Recommends "false";\nAPT::Install-Suggests "false";\n' \
  >"$target/etc/apt/apt.conf.d/90orvex-no-recommends"
unshare --mount --propagation private -- /bin/sh -eu -c '
  target=$1; shift
  mount -t proc proc "$target/proc"
  mount --rbind /dev "$target/dev"
  chroot "$target" dpkg --add-architecture i386
  chroot "$target" apt-get update -q
  chroot "$target" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@"
  chroot "$target" apt-get clean
' sh "$target" "${packages[@]}" >&2
rm -rf "$target"/var/lib/apt/lists/*

chroot "$target" dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' | sort >"$cache/packages.lock"
echo "${packages[*]}" >"$cache/.done"
log "Debian 13 root made in $(( $(date +%s) - started )) s, $(du -sh "$target" | cut -f1) on disk;" \
  "$(grep -E '^wine:' "$cache/packages.lock")"
echo "$target"
