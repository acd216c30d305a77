#!/usr/bin/env bash
# Runs a command inside a private Wine session: a 32-bit prefix of its own and an Xvfb display
# of its own, both torn down afterwards (the prefix folder stays for inspection).
#
#   scripts/wine-session.sh PREFIX_DIR [--fresh] [--screen WxHxD] [--use-display] -- command args...
#
# The command sees WINEPREFIX, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES and DISPLAY.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib/common.sh"

[ $# -ge 1 ] || die "usage: wine-session.sh PREFIX_DIR [--fresh] [--screen WxHxD] -- command..."
prefix=$1; shift
fresh=0; screen=1024x768x24; use_display=0
while [ $# -gt 0 ]; do
  case $1 in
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

export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree,mshtml=d}"

xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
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
  [ -f "$prefix/system.reg" ] && return 0
  log "creating Wine prefix $prefix"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # No window manager under Xvfb: unmanaged windows hide without Wine's 2 s wait.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # Debian's Wine does not find its own fonts (MS Sans Serif, Tahoma, Marlett) unless they are
  # in the prefix; Arial is answered by the metric-compatible Liberation Sans.
  cp -n /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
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
