# Shared helpers for the scripts in scripts/. Sourced, not run.

log() { printf '[%s] %s\n' "$(basename "$0")" "$*" >&2; }
die() { printf '[%s] error: %s\n' "$(basename "$0")" "$*" >&2; exit 1; }

need_root() {
  [ "$(id -u)" = 0 ] || die "run as root (it installs Debian packages)"
}

# Third-party builds live outside the work tree, keyed by the Debian source version.
thirdparty_cache() {
  echo "${ORVEX_CACHE:-/var/cache/orvex-thirdparty}"
}

# Writes a deb-src twin of the first Debian archive entry (deb822 or one-line format).
add_deb_src() {
  local src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    awk 'BEGIN{RS=""; ORS="\n\n"} NR==1 { sub(/Types: *deb/, "Types: deb-src"); print }' "$src" \
      > /etc/apt/sources.list.d/orvex-deb-src.sources
  elif [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    grep -E '^deb ' /etc/apt/sources.list | grep -v security | head -n1 | sed 's/^deb /deb-src /' \
      > /etc/apt/sources.list.d/orvex-deb-src.list
  else
    echo 'deb-src http://deb.debian.org/debian bookworm main' > /etc/apt/sources.list.d/orvex-deb-src.list
  fi
}
