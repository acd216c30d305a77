#!/usr/bin/env bash
# The whole check, from a fresh Debian 12 machine: installs what is needed, builds both trees,
# runs the native tests, then every Windows test (unit tests under Wine and end-to-end GUI tests)
# inside a fresh private Wine prefix and Xvfb display.
# Usage: scripts/test.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"

out=${1:-$root/build}
"$here/install-deps.sh"
"$here/build.sh" "$out"

status=0
log "native tests"
ctest --test-dir "$out/native" -j "$(nproc)" --output-on-failure || status=1

log "windows tests under Wine"
"$here/wine-session.sh" "$out/win/wineprefix" --fresh -- \
  ctest --test-dir "$out/win" --output-on-failure || status=1
if [ -d "$out/win/e2e-artifacts" ]; then
  "$here/e2e/artifacts-to-png.sh" "$out/win/e2e-artifacts" >/dev/null 2>&1 || true
  log "end-to-end screenshots: $out/win/e2e-artifacts"
fi

if [ -x "$root/fuzz/run.sh" ] && [ -z "${ORVEX_SKIP_FUZZ:-}" ]; then
  log "fuzzing the ACE reader for ${ORVEX_FUZZ_SECONDS:-60} s"
  FUZZ_BUILD_DIR="$out/fuzz" "$root/fuzz/run.sh" "${ORVEX_FUZZ_SECONDS:-60}" || status=1
fi

((status == 0)) && log "all tests passed" || log "some tests failed"
exit $status
