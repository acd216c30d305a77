#!/usr/bin/env bash
# Saves what the X display shows as a PNG, from the X side (independent of the program and the
# driver). A window may still be painting: grab until two grabs in a row are identical.
#
#   scripts/e2e/x-screenshot.sh OUT.png [TRIES]     (uses $DISPLAY; run inside wine-session.sh)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../lib/common.sh"

[ $# -ge 1 ] || die "usage: x-screenshot.sh OUT.png [TRIES]"
out=$1; tries=${2:-20}
[ -n "${DISPLAY:-}" ] || die "DISPLAY is not set"
command -v import >/dev/null || die "ImageMagick's import is missing (apt-get install imagemagick)"

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
import -window root "$work/prev.ppm"
for ((i = 1; i < tries; i++)); do
  sleep 0.1
  import -window root "$work/next.ppm"
  if cmp -s "$work/prev.ppm" "$work/next.ppm"; then
    convert "$work/next.ppm" "$out"
    exit 0
  fi
  mv "$work/next.ppm" "$work/prev.ppm"
done
convert "$work/prev.ppm" "$out"
log "the screen kept changing over $tries grabs; saved the last one"
