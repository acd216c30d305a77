#!/usr/bin/env bash
# Runs the end-to-end GUI tests of a Windows build tree (32-bit or the 64-bit twin) in a private Wine session, optionally
# several times and under CPU load, then turns the screenshots of failed checks into PNGs.
#
#   scripts/e2e/run.sh BUILD_WIN_DIR [--repeat N] [--load] [--fresh] [-- ctest args...]
#
#   --repeat N  run the tests N times in the same session (stability), reporting each run's time
#   --load      keep two CPU-bound processes running meanwhile, as on a busy CI machine
#   --fresh     start from a new Wine prefix
# Screenshots: BUILD_WIN_DIR/e2e-artifacts/<test>/ (emptied first).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../lib/common.sh"
. "$here/../lib/windows_arch.sh"

[ $# -ge 1 ] || die "usage: run.sh BUILD_WIN_DIR [--repeat N] [--load] [--fresh] [-- ctest args...]"
dir=$(cd "$1" && pwd); shift
repeat=1; load=0; session_opts=()
while [ $# -gt 0 ]; do
  case $1 in
    --repeat) repeat=$2; shift 2 ;;
    --load) load=1; shift ;;
    --fresh) session_opts+=(--fresh); shift ;;
    --) shift; break ;;
    *) die "unknown option $1" ;;
  esac
done
[ -f "$dir/CTestTestfile.cmake" ] || die "$dir is not a configured build tree"

load_pids=()
stop_load() { for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_load EXIT INT TERM
if ((load)); then
  for _ in 1 2; do yes >/dev/null & load_pids+=($!); done
  log "CPU load: ${load_pids[*]}"
fi

rm -rf "$dir/e2e-artifacts"
status=0
"$here/../wine-session.sh" "$dir/wineprefix" --arch "$(wine_arch_of_tree "$dir")" "${session_opts[@]}" -- \
  "$here/lib/repeat-ctest.sh" "$repeat" "$dir" "$@" || status=$?
stop_load
"$here/artifacts-to-png.sh" "$dir/e2e-artifacts"
exit $status
