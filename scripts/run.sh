#!/usr/bin/env bash
# Builds everything and runs the installer on the demo release under Wine: on your X display
# when there is one; otherwise under its own Xvfb, where a driver walks through the installer as
# a user would and saves a screenshot of each step (PNG, listed at the end).
# Where this machine cannot run 32-bit programs, it runs the 64-bit test twin's demo release
# instead and says so (ORVEX_WINDOWS_ARCH chooses, as for scripts/test.sh).
# Usage: scripts/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"
. "$here/lib/windows_arch.sh"

out=${1:-$root/build}
choose_windows_arch
choose_run_arch
log "windows build: $run_why"
"$here/install-deps.sh"
"$here/build.sh" "$out"

tree=$(windows_tree "$out" "$run_arch")
session=("$here/wine-session.sh" "$tree/wineprefix-run" --arch "$(wine_arch_of "$run_arch")" --fresh)
release="$tree/demo-release"
walkthrough="$tree/tests/e2e/demo_walkthrough.exe"
shots="$out/screenshots"

[ -f "$release/setup.exe" ] || die "no demo release in $release (CMake target demo-release)"

# Every run starts from a new prefix, like a machine the game was never installed on: a second
# installation into the same folder would stop at "Cannot Overwrite Existing File".
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  "${session[@]}" --use-display -- \
    bash -c 'cd "$1" && wine setup.exe' _ "$release"
  exit 0
fi

[ -f "$walkthrough" ] || die "no walkthrough driver at $walkthrough (CMake target demo_walkthrough)"
rm -rf "$shots"
mkdir -p "$shots"
# No sound card here: with Wine's ALSA and Pulse drivers off, the music fails quietly instead
# of filling the output with ALSA errors. The driver bounds every wait; the timeout only
# guards against Wine itself hanging.
set +e
WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=d;winealsa.drv,winepulse.drv=d" \
ORVEX_E2E_ARTIFACTS="$shots" \
  timeout --kill-after=10 900 "${session[@]}" -- \
  wine "$walkthrough" "$release/setup.exe"
rc=$?
set -e
"$here/e2e/artifacts-to-png.sh" "$shots"
log "screenshots of each step, in $shots:"
find "$shots" -name '*.png' -printf '  %f\n' | sort >&2
[ "$rc" = 0 ] || log "the walkthrough failed (exit code $rc)"
exit "$rc"
