#!/usr/bin/env bash
# Runs the music benchmarks and prints their figures.
# Usage: bench/music/run.sh BUILD_DIR   (BUILD_DIR/native and BUILD_DIR/win, as scripts/build.sh)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)

cmake --build "$out/native" --target music_render_bench orvex_demo_tunes
cmake --build "$out/win" --target music_playback_bench bassmod orvex_demo_tunes
modules=("$out/native/demo-tunes/setup_1.mod" "$out/native/demo-tunes/setup_2.mod"
         "$out/native/demo-tunes/setup_3.mod")

echo "== rendering cost (native; the native tree may carry sanitizers, libopenmpt does not)"
"$out/native/bench/music/music_render_bench" "${modules[@]}"

echo "== playback under Wine (ALSA file device over null, from $out/win/bench/music/home)"
winpath() { echo "Z:$1"; }
HOME="$out/win/bench/music/home" "$root/scripts/wine-session.sh" "$out/win/wineprefix" -- \
  "$root/scripts/wine-exec.sh" "$out/win/bench/music/music_playback_bench.exe" \
  "$(winpath "$out/win/engines/music/bassmod.dll")" "$(winpath "$out/win/bench/music/capture.raw")" \
  "$(winpath "${modules[0]}")" "$(winpath "${modules[1]}")" "$(winpath "${modules[2]}")"
