# The second Wine: Debian 13's Wine 10 from a root of its own (scripts/wine10-root.sh). Sourced
# after common.sh, not run.
#
# Only Wine and its X server run in the root: the test runner, the test scripts and the tools
# they call stay the machine's own. A private mount namespace shows the root /proc, /dev, /sys,
# /tmp and the trees the tests use (the source tree, the samples beside it, the build tree, the
# third-party cache) at their own paths, so that Z:\ names the same files for both Wines, and
# commands named wine, wineserver, wineboot and Xvfb, first on PATH, run the root's own inside it
# (chroot). Unix programs that tests start from under Wine run in the root too. The prefix's
# wineserver is found through /tmp as usual, so every Wine process of one session
# shares it. Nothing stays mounted after the session: the namespace ends with it.

# Where the root is kept: a sibling of the third-party cache.
wine10_cache() {
  echo "${ORVEX_WINE10_CACHE:-$(dirname "$(thirdparty_cache)")/orvex-wine10}"
}

# The Debian archive apt uses here (the first one of its sources, deb822 or one-line format).
debian_mirror() {
  local src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    awk '/^URIs:/ { print $2; exit }' "$src"
  elif [ -f /etc/apt/sources.list ]; then
    awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' \
      /etc/apt/sources.list
  fi
}

# The folders to show in the root: each given folder that exists, less those inside another.
wine10_binds() {
  local d e keep
  local -a all=()
  for d in "$@"; do
    [ -d "$d" ] && all+=("$(cd "$d" && pwd -P)")
  done
  for d in "${all[@]}"; do
    keep=1
    for e in "${all[@]}"; do
      [ "$d" != "$e" ] && [[ "$d/" == "$e/"* ]] && keep=0
    done
    ((keep)) && echo "$d"
  done | sort -u
}

# Shows FOLDER at its own path inside ROOT. Mounts made later below FOLDER (a test's small
# tmpfs) appear in the root too: the folder becomes a shared mount whose bind is its peer.
wine10_show() { # ROOT FOLDER
  mkdir -p "$1$2"
  mount --bind "$2" "$2"
  mount --make-shared "$2"
  mount --rbind "$2" "$1$2"
}

# Run inside a private mount namespace: mounts what the root must see and writes the commands
# that run the root's Wine into BIN. wine10_enter ROOT BIN FOLDER...
wine10_enter() {
  local root=$1 bin=$2 name d
  shift 2
  mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --rbind /sys "$root/sys"
  wine10_show "$root" /tmp
  while read -r d; do
    [ "$d" = /tmp ] || [[ "$d" == /tmp/* ]] || wine10_show "$root" "$d"
  done < <(wine10_binds "$@")
  mkdir -p "$bin"
  for name in wine wineserver wineboot Xvfb; do
    # In the root's own folder when it has the caller's, else in /.
    printf '#!/bin/sh\nexec chroot %q /bin/sh -c '\''cd "$1" 2>/dev/null || cd /; shift; exec "$@"'\'' sh "$PWD" %q "$@"\n' \
      "$root" "/usr/bin/$name" >"$bin/$name"
    chmod +x "$bin/$name"
  done
}
