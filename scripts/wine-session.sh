#!/usr/bin/env bash
# Runs a command inside a private Wine session: a prefix of its own and an Xvfb display of its
# own, both torn down afterwards (the prefix folder stays for inspection).
#
#   scripts/wine-session.sh PREFIX_DIR [--arch win32|win64] [--fresh] [--screen WxHxD] [--use-display]
#                           -- command args...
#
# --arch win32 (default) runs the 32-bit program; win64 the 64-bit test twin, through 64-bit Wine
# (Debian's `wine` starts the 32-bit loader whenever it is installed, even where the kernel
# refuses it, so a `wine` of our own, first on PATH, starts the 64-bit one).
# The command sees WINEPREFIX, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES and DISPLAY.
#
# ORVEX_WINE=10 runs the session under a second Wine, Debian 13's Wine 10, made or reused by
# scripts/wine10-root.sh (32-bit only; scripts/lib/wine10.sh says how).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib/common.sh"
. "$here/lib/wine10.sh"
given=("$@")

[ $# -ge 1 ] || die "usage: wine-session.sh PREFIX_DIR [--arch win32|win64] [--fresh] [--screen WxHxD] -- command..."
prefix=$1; shift
fresh=0; screen=1024x768x24; use_display=0; arch=win32
while [ $# -gt 0 ]; do
  case $1 in
    --arch) arch=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --screen) screen=$2; shift 2 ;;
    --use-display) use_display=1; shift ;;   # use $DISPLAY when it answers, else own Xvfb
    --) shift; break ;;
    *) die "unknown option $1" ;;
  esac
done
[ $# -ge 1 ] || die "no command given"
[ -n "$prefix" ] || die "empty prefix directory"
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

wine_fonts=/usr/share/wine/fonts
wine10_bin=""
if [ "${ORVEX_WINE:-}" = 10 ]; then
  [ "$arch" = win32 ] || die "the second Wine runs 32-bit programs only (--arch win32)"
  if [ -z "${ORVEX_WINE10_INSIDE:-}" ]; then
    need_root
    wine10_root=$("$here/wine10-root.sh")
    exec unshare --mount --propagation private -- \
      env ORVEX_WINE10_INSIDE="$wine10_root" "$here/wine-session.sh" "${given[@]}"
  fi
  wine10_bin=$(mktemp -d "${TMPDIR:-/tmp}/orvex-wine10-bin.XXXXXX")
  source_tree=$(cd "$here/.." && pwd)
  wine10_enter "$ORVEX_WINE10_INSIDE" "$wine10_bin" "$source_tree" "$source_tree/../shared" \
    "$(thirdparty_cache)" "$(dirname "$prefix")" "$PWD" ${ORVEX_WINE10_BINDS:-}
  export PATH="$wine10_bin:$PATH"
  wine_fonts=$ORVEX_WINE10_INSIDE/usr/share/wine/fonts
  log "second Wine: $(wine --version) from $ORVEX_WINE10_INSIDE"
fi

case $arch in
  win32) ;;
  win64)
    loader=/usr/lib/wine/wine64
    [ -x "$loader" ] || die "64-bit Wine is not installed ($loader; Debian package wine64)"
    shims="$prefix-bin"
    mkdir -p "$shims"
    for name in wine wine-stable; do   # wine-stable: what Debian's wineboot and friends call
      printf '#!/bin/sh\nexec %s "$@"\n' "$loader" >"$shims/$name"
      chmod +x "$shims/$name"
    done
    export PATH="$shims:$PATH" WINELOADER="$loader" ;;
  *) die "--arch must be win32 or win64" ;;
esac
export WINEPREFIX="$prefix" WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree,mshtml=d}"

xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$wine10_bin" ] && rm -rf "$wine10_bin"
  true
}
trap cleanup EXIT INT TERM

# Xvfb on the first free display number from 90; stopped by its PID in cleanup.
start_xvfb() {
  local n
  for n in $(seq 90 190); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
  done
  die "could not start Xvfb"
}

init_prefix() {
  if ((fresh)); then
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
  fi
  if [ -f "$prefix/system.reg" ]; then
    grep -q "^#arch=$WINEARCH" "$prefix/system.reg" ||
      die "$prefix is not a $WINEARCH prefix: use --fresh or another folder"
    return 0
  fi
  log "creating Wine prefix $prefix ($WINEARCH)"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  [ -f "$prefix/system.reg" ] || die "Wine could not create the $WINEARCH prefix $prefix"
  # No window manager under Xvfb: unmanaged windows hide without Wine's 2 s wait.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # Debian's Wine does not find its own fonts (MS Sans Serif, Tahoma, Marlett) unless they are
  # in the prefix; Arial is answered by the metric-compatible Liberation Sans.
  cp -n "$wine_fonts"/* "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
  wineserver -w
}

if ((use_display)) && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  log "using display $DISPLAY"
else
  start_xvfb
fi
init_prefix
# Start the prefix's services now, detached from our output, so that a test runner does not
# wait on pipes they inherited.
wineserver -p >/dev/null 2>&1
wine cmd /c exit 0 >/dev/null 2>&1 </dev/null || true

set +e
"$@"
rc=$?
set -e
exit $rc
