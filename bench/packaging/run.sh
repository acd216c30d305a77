#!/usr/bin/env bash
# Packages one release twice, on one thread and on two (`orvex-pack -j 1` and `-j 2`, not
# solid), and prints the wall time of each, the speed-up and whether the two releases are the
# same byte for byte (they must be).
# Usage: bench/packaging/run.sh [BUILD_DIR] [SIZE_MIB] [METHOD]
#   BUILD_DIR: where scripts/install-kit.sh builds (default build); SIZE_MIB: the game's size
#   (default 1024); METHOD: 0, 1 or 5 (default 5, the packager's own default).
# The game folder is made of this machine's files (binaries and libraries from /usr/lib and
# /usr/bin, text from /usr/share), in a fixed order, each at most 32 MiB.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/scripts/lib/common.sh"

out=$(realpath -m "${1:-$root/build}")
size_mib=${2:-1024}
method=${3:-5}
work=$out/bench-packaging
kit=$work/kit

"$root/scripts/install-kit.sh" "$kit" "$out" >/dev/null
pack=$kit/bin/orvex-pack

release=$work/release
if [ ! -f "$release/.game-$size_mib" ] || [ ! -f "$release/game/game.exe" ]; then
  log "making a game of $size_mib MiB from this machine's files"
  rm -rf "$release"
  "$pack" init "$release" >/dev/null
  sed -i "s/^DiskSpace=.*/DiskSpace=$((size_mib + 1)) MB\r/" "$release/setup.ini"
  # Round robin over the three trees, so that the game mixes code, libraries and text.
  list() { find "$1" -type f -size -32M -size +0 -printf '%p\t%s\n' 2>/dev/null | LC_ALL=C sort; }
  limit=$((size_mib * 1048576)) total=0 n=0
  while IFS=$'\t' read -r from size; do
    [ -n "$from" ] || continue
    [[ ${from##*/} =~ ^[A-Za-z0-9._+-]+$ ]] || continue  # names Windows takes as they are
    ((total + size <= limit)) || continue
    n=$((n + 1))
    cp "$from" "$(printf '%s/f%05d_%s' "$release/game" "$n" "${from##*/}")" 2>/dev/null || continue
    total=$((total + size))
    ((total < limit - 65536)) || break
  done < <(paste -d '\n' <(list /usr/lib) <(list /usr/bin) <(list /usr/share))
  # The file setup.ini names as the game's program, so that the release is complete.
  cp /bin/true "$release/game/game.exe"
  touch "$release/.game-$size_mib"
fi
files=$(find "$release/game" -type f | wc -l)
bytes=$(du -sb "$release/game" | cut -f1)
log "game: $files files, $((bytes / 1048576)) MiB; method $method, not solid"

declare -A seconds
for jobs in 1 2; do
  rm -rf "$work/out-$jobs"
  start=$(date +%s.%N)
  "$pack" --quiet --solid no --method "$method" -j "$jobs" "$release" "$work/out-$jobs" >/dev/null
  end=$(date +%s.%N)
  seconds[$jobs]=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
  awk -v j="$jobs" -v s="${seconds[$jobs]}" -v b="$bytes" \
    'BEGIN { printf "  -j %s   %8.1f s   %6.1f MiB/s\n", j, s, b / 1048576 / s }'
done
same=yes
for file in "$work/out-1"/*; do
  cmp -s "$file" "$work/out-2/$(basename "$file")" || same=no
done
[ "$(ls "$work/out-1")" = "$(ls "$work/out-2")" ] || same=no
awk -v one="${seconds[1]}" -v two="${seconds[2]}" -v same="$same" -v cpus="$(nproc)" \
  'BEGIN { printf "  -j 2 / -j 1 speed: %.2f x   releases byte-identical: %s   (%s processors)\n", one / two, same, cpus }'
[ "$same" = yes ]
