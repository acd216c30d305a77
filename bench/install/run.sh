#!/usr/bin/env bash
# Runs the installation benchmarks under Wine and prints their figures.
# Usage: bench/install/run.sh BUILD_DIR [MB]   (BUILD_DIR/win as scripts/build.sh makes it; where
# 32-bit programs cannot run, or with ORVEX_WINDOWS_ARCH=x86_64, the twin in BUILD_DIR/win64,
# whose figures are not comparable with the 32-bit build's)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/scripts/lib/common.sh"
. "$root/scripts/lib/windows_arch.sh"
out=$(cd "${1:?usage: run.sh BUILD_DIR [MB]}" && pwd)
choose_windows_arch
choose_run_arch
log "measuring $run_why"
win=$(windows_tree "$out" "$run_arch")
cmake --build "$win" --target install_bench
bench="$win/bench/install/install_bench.exe"
"$root/scripts/wine-session.sh" "$win/wineprefix" --arch "$(wine_arch_of "$run_arch")" -- sh -c '
  status=0
  "$3" "$1" whole "$2" || status=$?
  "$3" "$1" entries || status=$?
  exit $status' sh "$bench" "${2:-256}" "$root/scripts/wine-exec.sh"
