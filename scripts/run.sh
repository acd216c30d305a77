#!/usr/bin/env bash
# Builds everything and runs the installer on the demo release under Wine: on your X display
# when there is one, otherwise under its own Xvfb, saving a screenshot of each step.
# Usage: scripts/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"

out=${1:-$root/build}
"$here/install-deps.sh"
"$here/build.sh" "$out"

release="$out/win/demo-release"
walkthrough="$out/win/tests/e2e/demo_walkthrough.exe"
shots="$out/screenshots"
mkdir -p "$shots"

if [ -f "$release/setup.exe" ] && [ -f "$walkthrough" ] && ! { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
  # Headless: a driver walks through the installer and saves a screenshot of every step.
  ORVEX_E2E_ARTIFACTS="$shots" "$here/wine-session.sh" "$out/win/wineprefix-run" -- \
    wine "$walkthrough" "$release/setup.exe"
  log "screenshots of each step: $shots"
elif [ -f "$release/setup.exe" ]; then
  "$here/wine-session.sh" "$out/win/wineprefix-run" --use-display -- \
    bash -c 'cd "$1" && wine setup.exe' _ "$release"
else
  # Until the installer exists, show the control gallery of the window library.
  gallery=$(find "$out/win" -name gallery.exe | head -n1)
  [ -n "$gallery" ] || die "nothing to run yet: no setup.exe and no gallery.exe in $out/win"
  "$here/wine-session.sh" "$out/win/wineprefix-run" --use-display -- \
    bash -c 'wine "$1" & pid=$!; sleep 4; import -window root "$2/gallery.png" 2>/dev/null; \
             echo "screenshot: $2/gallery.png"; [ -n "${ORVEX_KEEP_OPEN:-}" ] && wait $pid; kill $pid 2>/dev/null; true' \
    _ "$gallery" "$shots"
fi
