#!/usr/bin/env bash
# Draws the wizard's side picture (120 x 260, baseline JPEG) with ImageMagick and cjpeg:
# a night-blue gradient, a column of stacked boxes (the installer's "packages") and the
# product name set vertically. Run from this folder; the result, side_picture.jpg, is committed.
set -euo pipefail
ppm=$(mktemp --suffix=.ppm)
trap 'rm -f "$ppm"' EXIT
convert -size 120x260 "gradient:#1c3c8c-#050a1e" \
  -fill "#0b1636" -draw "rectangle 0,200 119,259" \
  -fill "#f0c040" -draw "rectangle 0,198 119,199" \
  -stroke "#a0b8f0" -strokewidth 1 \
  -fill "#3060c0" -draw "rectangle 30,150 90,190" \
  -fill "#4878d8" -draw "rectangle 38,112 82,148" \
  -fill "#6090f0" -draw "rectangle 46,82 74,110" \
  -stroke none -fill "#f0c040" -draw "rectangle 56,150 64,190" \
  -fill "#f0c040" -draw "rectangle 57,112 63,148" \
  -fill "#f0c040" -draw "rectangle 58,82 62,110" \
  -font DejaVu-Sans-Bold -pointsize 22 -fill white -annotate +22+40 ORVEX \
  -font DejaVu-Sans -pointsize 11 -fill "#d0d8f0" -annotate +24+58 "Install Wizard" \
  -font DejaVu-Sans-Mono -pointsize 10 -fill "#a0b0d8" -annotate +14+222 "setup in" \
  -annotate +14+236 "four steps" \
  ppm:"$ppm"
cjpeg -quality 90 -optimize -outfile side_picture.jpg "$ppm"
