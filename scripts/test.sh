#!/usr/bin/env bash
# The whole check, from a fresh Debian 12 machine: installs what is needed, builds the trees,
# runs the native tests, then every Windows test (unit tests under Wine and end-to-end GUI tests)
# inside a fresh private Wine prefix and Xvfb display, then fuzzes every reader of outside input.
#
# The Windows tests run against the 32-bit build where this machine runs 32-bit programs (and the
# 64-bit twin runs its smoke set too), else against the twin; ORVEX_WINDOWS_ARCH=auto|i686|x86_64|both
# chooses (scripts/lib/windows_arch.sh).
# Usage: scripts/test.sh [BUILD_DIR]   (default: build); ORVEX_LARGE_RELEASE=1 adds tests/large.
# ORVEX_WINE=10 runs the 32-bit build's Windows suite under a second Wine, Debian 13's Wine 10
# (scripts/wine10-root.sh makes its root once, some minutes), in place of the machine's own.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/lib/common.sh"
. "$here/lib/windows_arch.sh"

out=${1:-$root/build}
choose_windows_arch
log "windows build: $windows_why"
case ${ORVEX_WINE:-} in
  "") ;;
  10) windows_suite_runs i686 || die "ORVEX_WINE=10 runs the 32-bit build's suite, which does not run here" ;;
  *) die "ORVEX_WINE must be empty (the machine's Wine) or 10 (Debian 13's; it is '$ORVEX_WINE')" ;;
esac
"$here/install-deps.sh"
"$here/build.sh" "$out"

status=0
summary=()
# Runs ctest and keeps its closing count for the summary. ctest_counted LABEL ctest-args...
ctest_counted() {
  local label=$1 result rc=0
  shift
  result=$(mktemp)
  "$@" 2>&1 | tee "$result" || rc=$?
  summary+=("$label: $(grep -E 'tests passed|tests failed|No tests were found' "$result" | tail -n1)")
  rm -f "$result"
  return $rc
}

log "native tests"
ctest_counted "native" ctest --test-dir "$out/native" -j "$(nproc)" --output-on-failure --no-tests=error || status=1

# Every Windows test (or, with -L smoke, the quick set) of one build in a fresh session. The
# second Wine, when chosen, runs the 32-bit build's suite in a prefix of its own.
windows_tests() { # ARCH full|smoke
  local tree label filter=() prefix wine=()
  tree=$(windows_tree "$out" "$1")
  label="windows $1 ($2)"
  prefix=$tree/wineprefix
  [ "$2" = smoke ] && filter=(-L smoke)
  if [ "${ORVEX_WINE:-}" = 10 ] && [ "$1" = i686 ]; then
    label="windows $1 ($2, Wine 10)"; prefix=$tree/wineprefix-wine10; wine=(ORVEX_WINE=10)
  fi
  log "$label tests under Wine"
  ctest_counted "$label" env -u ORVEX_WINE "${wine[@]}" "$here/wine-session.sh" "$prefix" \
    --arch "$(wine_arch_of "$1")" --fresh -- \
    ctest --test-dir "$tree" --output-on-failure --no-tests=error "${filter[@]}" || status=1
  if [ -d "$tree/e2e-artifacts" ]; then
    "$here/e2e/artifacts-to-png.sh" "$tree/e2e-artifacts" >/dev/null 2>&1 || true
    log "end-to-end screenshots: $tree/e2e-artifacts"
  fi
}
for arch in $windows_full; do windows_tests "$arch" full; done
for arch in $windows_smoke; do windows_tests "$arch" smoke; done

# The shipped 32-bit files are checked by reading them, which needs no Wine: where their Wine
# suite did not run, these checks still do.
if ! windows_suite_runs i686; then
  log "checks of the 32-bit build's files (no Wine needed)"
  ctest_counted "windows i686 (file checks)" ctest --test-dir "$out/win" -L files --output-on-failure --no-tests=error ||
    status=1
fi

# The release of several gigabytes: only when asked for (it needs some 30 GiB and ten minutes).
if [ "${ORVEX_LARGE_RELEASE:-}" = 1 ]; then
  log "the large release"
  if "$root/tests/large/large_release.sh" "$out"; then summary+=("large release: passed")
  else summary+=("large release: FAILED"); status=1; fi
fi

if [ -x "$root/fuzz/run.sh" ] && [ -z "${ORVEX_SKIP_FUZZ:-}" ]; then
  log "fuzzing the readers of outside input for ${ORVEX_FUZZ_SECONDS:-100} s"
  FUZZ_BUILD_DIR="$out/fuzz" "$root/fuzz/run.sh" "${ORVEX_FUZZ_SECONDS:-100}" || status=1
fi

log "windows build: $windows_why"
for line in "${summary[@]}"; do log "$line"; done
((status == 0)) && log "all tests passed" || log "some tests failed"
exit $status
