#!/usr/bin/env bash
# Converts the BMP screenshots the test driver saved into PNG (smaller, and shown by every
# viewer), removing each BMP once its PNG is written.
#
#   scripts/e2e/artifacts-to-png.sh DIR...
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../lib/common.sh"

command -v convert >/dev/null || die "ImageMagick's convert is missing (apt-get install imagemagick)"
n=0
for dir in "$@"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' bmp; do
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp" && n=$((n + 1))
  done < <(find "$dir" -name '*.bmp' -print0)
done
log "$n screenshot(s) converted to PNG"
