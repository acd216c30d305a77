#!/usr/bin/env bash
# Runs the installation benchmarks under Wine and prints their figures.
# Usage: bench/install/run.sh BUILD_DIR [MB]   (BUILD_DIR/win as scripts/build.sh makes it)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: run.sh BUILD_DIR [MB]}" && pwd)
cmake --build "$out/win" --target install_bench
bench="$out/win/bench/install/install_bench.exe"
"$root/scripts/wine-session.sh" "$out/win/wineprefix" -- sh -c '
  status=0
  "$3" "$1" whole "$2" || status=$?
  "$3" "$1" entries || status=$?
  exit $status' sh "$bench" "${2:-256}" "$root/scripts/wine-exec.sh"
