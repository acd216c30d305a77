#!/bin/bash
# Builds the fuzz targets with clang and runs each in turn, SECONDS in all (default 100), split
# evenly, or with --executions N each until it has run N inputs (a campaign), shared among J
# processes with --jobs J (they share the corpus folder; default 1). Each starts from its seeds in fuzz/seeds/TARGET (the ACE reader and the payload reader
# also from the real sample archives in ../shared/ace-samples), after replaying the inputs in
# fuzz/regressions/TARGET that once broke it.
#   Usage: fuzz/run.sh [SECONDS | --executions N [--jobs J]] [TARGET...]
# The build folder is build/fuzz (or $FUZZ_BUILD_DIR); the corpora grow in it and are reused,
# crashes are written to its crashes/ folder. Exit status: 0 nothing found, 1 a target failed.
set -euo pipefail

executions="" jobs=1
if [ "${1:-}" = --executions ]; then
  executions="${2:?--executions needs a count}"
  shift 2
  if [ "${1:-}" = --jobs ]; then jobs="${2:?--jobs needs a count}"; shift 2; fi
  seconds=0
else
  seconds="${1:-100}"
  shift || true
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
samples="$root/../shared/ace-samples"
all_targets=(ace_reader_fuzzer ace_roundtrip_fuzzer ansi_text_fuzzer payload_image_fuzzer certificate_table_fuzzer uninstall_record_fuzzer)
targets=("$@")
[ $# -gt 0 ] || targets=("${all_targets[@]}")

CC=clang CXX=clang++ cmake -S "$root/fuzz/standalone" -B "$build" -G Ninja \
  -DORVEX_ROOT="$root" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${targets[@]}" -j2

# Seeds made from the real samples: single archives and joined volume sets for the ACE reader,
# and for the payload reader a program image whose fields point at an appended sample archive.
seed_from_samples() { # TARGET CORPUS
  [ -d "$samples" ] || { echo "ACE samples not found at $samples: $1 starts from its own seeds only"; return 0; }
  local f stem
  for f in "$samples"/*.ace; do
    stem="${f%.ace}"
    case $1 in
      ace_reader_fuzzer)
        { printf '\0'; cat "$f"; } > "$2/seed-$(basename "$f")"
        if [ -e "$stem.c00" ]; then
          { printf '\002'; cat "$f"; for v in "$stem".c0*; do printf '@@VOL@@'; cat "$v"; done; } \
            > "$2/seed-set-$(basename "$stem")"
        fi ;;
      payload_image_fuzzer)
        local size; size=$(stat -c %s "$f")
        [ "$size" -le 1000000 ] || continue
        { printf 'MZ@ORVEX-PAYLOAD-OFFSET@%08d@ORVEX-PAYLOAD-LENGTH@%07d' 63 "$size"; head -c 5 /dev/zero
          cat "$f"; head -c 8 /dev/zero; } > "$2/seed-$(basename "$f")" ;;
    esac
  done
}

per_target=$(( seconds / ${#targets[@]} ))
(( per_target > 0 )) || per_target=1
mkdir -p "$build/crashes"
status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  [ -d "$root/fuzz/seeds/$target" ] && cp -n "$root/fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true
  seed_from_samples "$target" "$corpus"
  binary="$build/fuzz/$target"
  if [ -d "$root/fuzz/regressions/$target" ]; then
    echo "== $target: replaying fuzz/regressions/$target"
    "$binary" -rss_limit_mb=2048 "$root/fuzz/regressions/$target"/* || { status=1; continue; }
  fi
  if [ -n "$executions" ]; then
    limit=(-runs=$(( (executions + jobs - 1) / jobs ))); echo "== $target: $executions executions in $jobs process(es)"
  else
    limit=(-max_total_time="$per_target"); echo "== $target: $per_target s"
  fi
  set +e
  started=$SECONDS
  pids=()
  rm -f "$build/$target".[0-9]*.log
  for job in $(seq 1 "$jobs"); do
    log="$build/$target.log"; (( jobs == 1 )) || log="$build/$target.$job.log"
    "$binary" "${limit[@]}" -max_len=65536 -rss_limit_mb=2048 -timeout=30 \
      -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 "$corpus" > "$log" 2>&1 &
    pids+=($!)
  done
  rc=0
  for pid in "${pids[@]}"; do wait "$pid" || rc=$?; done
  set -e
  logs=("$build/$target.log"); (( jobs == 1 )) || logs=("$build/$target".[0-9]*.log)
  awk '/^stat::number_of_executed_units/ { n += $2 } /^stat::peak_rss_mb/ && $2 > rss { rss = $2 }
       END { printf "stat::number_of_executed_units: %d\nstat::peak_rss_mb:              %d\n", n, rss }' "${logs[@]}"
  echo "stat::seconds:                $(( SECONDS - started ))"
  log=${logs[0]}
  for l in "${logs[@]}"; do grep -qE 'ERROR|check failed' "$l" && log=$l; done
  if [ "$rc" != 0 ]; then
    status=1
    grep -E 'ERROR|SUMMARY|check failed|Test unit written|^ +#[0-9]+ ' "$log" | head -30
  fi
done
exit $status
