#!/bin/bash
# Builds the ACE reader fuzzer with clang and runs it for SECONDS (default 60), seeded with
# the real sample archives. Usage: fuzz/run.sh [SECONDS]
# The build folder is build/fuzz (or $FUZZ_BUILD_DIR); the corpus lives inside it.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
samples="$root/../shared/ace-samples"

CC=clang CXX=clang++ cmake -S "$root/fuzz/standalone" -B "$build" -G Ninja \
  -DORVEX_ROOT="$root" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ace_reader_fuzzer -j2

corpus="$build/corpus"
mkdir -p "$corpus"
if [ -d "$samples" ]; then
  # Single archives as they are (first byte 0 = one volume) and each volume set joined.
  for f in "$samples"/*.ace; do
    { printf '\0'; cat "$f"; } > "$corpus/seed-$(basename "$f")"
    stem="${f%.ace}"
    if [ -e "$stem.c00" ]; then
      {
        printf '\002'; cat "$f"
        for v in "$stem".c0*; do printf '@@VOL@@'; cat "$v"; done
      } > "$corpus/seed-set-$(basename "$stem")"
    fi
  done
else
  echo "ACE samples not found at $samples: fuzzing without seeds"
fi

mkdir -p "$build/crashes"
"$build/fuzz/ace_reader_fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -artifact_prefix="$build/crashes/" -print_final_stats=1 "$corpus"
