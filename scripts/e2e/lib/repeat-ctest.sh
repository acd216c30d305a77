#!/usr/bin/env bash
# Inside a Wine session: runs the end-to-end tests RUNS times and reports the time of each run
# and how many passed. Started by scripts/e2e/run.sh.
#   repeat-ctest.sh RUNS BUILD_WIN_DIR [ctest args...]
set -uo pipefail
runs=$1; dir=$2; shift 2
passed=0
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s.%N)
  if ctest --test-dir "$dir" -L e2e --output-on-failure "$@"; then
    passed=$((passed + 1)); result=passed
  else
    result=FAILED
  fi
  awk -v i="$i" -v n="$runs" -v r="$result" -v s="$start" -v e="$(date +%s.%N)" \
    'BEGIN { printf "[e2e] run %d of %d: %s in %.1f s\n", i, n, r, e - s }'
done
printf '[e2e] %d of %d runs passed\n' "$passed" "$runs"
((passed == runs))
