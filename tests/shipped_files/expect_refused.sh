#!/bin/sh
# Runs the shipped-file checker on a file that is wrong on purpose, and passes only when the
# checker refuses it (exit status 1) and names every expected problem. With --truncate, the
# checker reads only the first BYTES of the file.
#
#   expect_refused.sh CHECKER VERSION PRODUCT FILE [--truncate BYTES] PROBLEM_TEXT...
set -eu
[ $# -ge 5 ] || { echo "usage: expect_refused.sh CHECKER VERSION PRODUCT FILE [--truncate BYTES] PROBLEM..." >&2; exit 2; }
checker=$1 version=$2 product=$3 file=$4
shift 4
if [ "$1" = --truncate ]; then
  cut=$(mktemp)
  trap 'rm -f "$cut"' EXIT
  head -c "$2" "$file" > "$cut"
  file=$cut
  shift 2
fi

status=0
output=$("$checker" --version "$version" --product "$product" "$file" 2>&1) || status=$?
echo "$output"
[ "$status" = 1 ] || { echo "expected the checker to refuse the file (status 1), got status $status" >&2; exit 1; }
for problem in "$@"; do
  printf '%s\n' "$output" | grep -qF -- "$problem" || { echo "the checker did not report: $problem" >&2; exit 1; }
done
