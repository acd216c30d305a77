#!/usr/bin/env bash
# Runs the music benchmarks and prints their figures.
# Usage: bench/music/run.sh BUILD_DIR   (BUILD_DIR/native and BUILD_DIR/win, as scripts/build.sh;
# where 32-bit programs cannot run, or with ORVEX_WINDOWS_ARCH=x86_64, the twin in BUILD_DIR/win64,
# whose figures are not comparable with the 32-bit build's)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/scripts/lib/common.sh"
. "$root/scripts/lib/windows_arch.sh"
out=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
choose_windows_arch
choose_run_arch
log "measuring $run_why"
win=$(windows_tree "$out" "$run_arch")

cmake --build "$out/native" --target music_render_bench orvex_demo_tunes
cmake --build "$win" --target music_playback_bench bassmod orvex_demo_tunes
modules=("$out/native/demo-tunes/setup_1.mod" "$out/native/demo-tunes/setup_2.mod"
         "$out/native/demo-tunes/setup_3.mod")

echo "== rendering cost (native; the native tree may carry sanitizers, libopenmpt does not)"
"$out/native/bench/music/music_render_bench" "${modules[@]}"

echo "== playback under Wine (ALSA file device over null, from $win/bench/music/home)"
winpath() { echo "Z:$1"; }
HOME="$win/bench/music/home" "$root/scripts/wine-session.sh" "$win/wineprefix" --arch "$(wine_arch_of "$run_arch")" -- \
  "$root/scripts/wine-exec.sh" "$win/bench/music/music_playback_bench.exe" \
  "$(winpath "$win/engines/music/bassmod.dll")" "$(winpath "$win/bench/music/capture.raw")" \
  "$(winpath "${modules[0]}")" "$(winpath "${modules[1]}")" "$(winpath "${modules[2]}")"
