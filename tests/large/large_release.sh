#!/usr/bin/env bash
# A release of some 7 GiB: one entry of 4.5 GiB, one of 2.5 GiB and a few small ones, past every
# 2^31 and 2^32 boundary of sizes, offsets and volume positions. Too slow and too large for every
# CI run (about 30 GiB of disk at its peak, some ten minutes): run it by hand, or through
# `ORVEX_LARGE_RELEASE=1 scripts/test.sh`.
#
#   tests/large/large_release.sh [BUILD_DIR] [WORK_DIR]
#
# BUILD_DIR is scripts/build.sh's tree (default build); WORK_DIR holds the gigabytes (default
# BUILD_DIR/large, emptied first and removed at the end unless ORVEX_KEEP_LARGE=1).
#  1. acetool stores the game in volumes of exactly 2 GiB and in one 7 GiB file, and tests and
#     extracts both; every file must come back whole.
#  2. orvex-pack packages it (stored, not solid, on two processors: the large members pass through
#     its scratch files) in volumes of its largest size, 2047 MiB; acetool lists and tests them.
#  3. The game compressed (it compresses well, so this archive is small and quick to make) is
#     tested natively and by the Windows acetool.exe, whose decoder counts past 2^32 in a
#     32-bit program, and listed by it with the whole sizes.
#  4. setup.exe installs orvex-pack's volumes under Wine (extract_e2e large_release): every file's
#     size and CRC, UnInstall.dat, and a file bar that stays sensible.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/scripts/lib/common.sh"
. "$root/scripts/lib/windows_arch.sh"

build=$(cd "${1:-$root/build}" && pwd)
work=${2:-$build/large}
acetool=$build/native/tools/acetool/acetool
pack=$build/native/tools/packager/orvex-pack
[ -x "$acetool" ] && [ -x "$pack" ] || die "no acetool or orvex-pack in $build/native: run scripts/build.sh first"
choose_windows_arch
choose_run_arch
tree=$(windows_tree "$build" "$run_arch")
[ -x "$tree/tests/extract/extract_e2e.exe" ] || die "no extract_e2e.exe in $tree: run scripts/build.sh first"
log "large release: Windows side runs $run_why"

rm -rf "$work"
# The game lies in a release folder as orvex-pack wants it.
release_folder=$work/release-folder
game=$release_folder/game
mkdir -p "$game" "$work/volumes"
# extract_e2e puts setup.exe and links to the volumes in its own scenario folder.
scenario=$tree/tests/extract/scenarios/large_release
cleanup() { [ "${ORVEX_KEEP_LARGE:-}" = 1 ] || rm -rf "$work" "$scenario"; }
trap cleanup EXIT

# The game, with a manifest "size crc32 name" (zlib's CRC, hex) for every file. A large file is
# 1 MiB blocks of text, each block numbered, so that it compresses well but no two blocks match.
log "writing the game's files"
python3 - "$game" > "$work/manifest.unordered" <<'EOF'
import os, sys, zlib
game = sys.argv[1]
MiB = 1 << 20
line = b"The quick brown fox jumps over the lazy dog; level data follows.\r\n"
body = (line * (MiB // len(line) + 1))[:MiB]
def write(name, size, make):
    path = os.path.join(game, *name.split("\\"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    crc = 0
    with open(path, "wb") as out:
        done = 0
        while done < size:
            block = make(done // MiB)[: size - done]
            out.write(block)
            crc = zlib.crc32(block, crc)
            done += len(block)
    print(f"{size} {crc:08x} {name}")
numbered = lambda tag: (lambda i: (b"%s block %010d " % (tag, i)) + body[32:])
write("data\\huge.bin", 4608 * MiB, numbered(b"huge"))          # 4.5 GiB
write("data\\big.bin", 2560 * MiB, numbered(b"big "))           # 2.5 GiB
write("bin\\game.exe", 65536 + 7, lambda i: os.urandom(MiB))
write("data\\after.dat", 3 * MiB + 1, numbered(b"aftr"))
write("readme.txt", 17, lambda i: b"Read me first.\r\n\x1a")
EOF

# The archive order, from acetool's own listing: "size date time name" (folders end in "\").
listed_files() { # ARCHIVE
  "$acetool" l "$1" | awk '$1 ~ /^[0-9]+$/ && $2 ~ /^[0-9]+-[0-9]+-[0-9]+$/ {
    name = $0; sub(/^ *[0-9]+ +[^ ]+ +[^ ]+ +/, "", name); print $1, name }' |
    grep -v '\\$' || true
}

# Every file of the game under DIR, byte for byte.
same_as_game() { # DIR WHAT
  (cd "$game" && find . -type f) | while read -r file; do
    cmp -s "$game/$file" "$1/$file" || die "$2: ${file#./} differs from the game's"
  done
}

cd "$game"
log "acetool: the game stored in volumes of 2 GiB"
"$acetool" a -q -m0 -v 2g "$work/volumes/game.ace" bin data readme.txt
ls -l "$work/volumes"
[ -f "$work/volumes/game.c02" ] || die "expected four volumes of at most 2 GiB, got: $(ls "$work/volumes")"
for volume in "$work/volumes"/game.*; do
  (( $(stat -c %s "$volume") <= 2147483648 )) || die "$(basename "$volume") is larger than 2 GiB"
done
"$acetool" t -q "$work/volumes/game.ace"
"$acetool" x -q "$work/volumes/game.ace" "$work/out"
same_as_game "$work/out" "acetool x (volumes)"
rm -rf "$work/out" "$work/volumes"

log "acetool: the game stored in one 7 GiB file"
"$acetool" a -q -m0 "$work/whole.ace" bin data readme.txt
"$acetool" x -q "$work/whole.ace" "$work/out"
same_as_game "$work/out" "acetool x (one file)"
rm -rf "$work/out" "$work/whole.ace"

log "orvex-pack: the release stored in volumes of 2047 MiB"
printf '[Release_Info]\r\nGame_Name=Large Game\r\nPublisher=Large Soft\r\nDiskSpace=7200 MB\r\nModAuth_1=One\r\nModAuth_2=Two\r\nModAuth_3=Three\r\nGameEXEFile=bin\\game.exe\r\n' \
  > "$release_folder/setup.ini"
for n in 1 2 3; do printf 'stand-in tune %s\n' "$n" > "$release_folder/setup_$n.mod"; done
printf 'MZ stand-in uninstaller\n' > "$release_folder/UnInstall.exe"
printf 'Large release\r\n' > "$release_folder/orvex.nfo"
"$pack" --quiet --release "$release_folder" --output "$work/release" --name game --method 0 --solid no --jobs 2 \
  --volume-size 2047M --template "$tree/app/setup.exe"
ls -l "$work/release"
[ -f "$work/release/game.c02" ] || die "expected four volumes of at most 2047 MiB, got: $(ls "$work/release")"
listed_files "$work/release/game.ace" > "$work/listed"
cat "$work/listed"
# The manifest in the archive's order, and the listed sizes must be the manifest's.
while read -r size name; do
  entry=$(n=$name awk '{ rest = $0; sub(/^[^ ]+ [^ ]+ /, "", rest) } rest == ENVIRON["n"]' "$work/manifest.unordered")
  [ -n "$entry" ] || die "acetool lists $name, which the game does not have"
  [ "${entry%% *}" = "$size" ] || die "acetool lists $name with $size bytes, the game has ${entry%% *}"
  echo "$entry"
done < "$work/listed" > "$work/release/manifest.txt"
[ "$(wc -l < "$work/release/manifest.txt")" = "$(wc -l < "$work/manifest.unordered")" ] ||
  die "acetool lists $(wc -l < "$work/release/manifest.txt") files, the game has $(wc -l < "$work/manifest.unordered")"
"$acetool" t -q "$work/release/game.ace"

log "acetool: the game compressed"
"$acetool" a -q -m1 "$work/packed.ace" bin data readme.txt
ls -l "$work/packed.ace"
"$acetool" t -q "$work/packed.ace"
cd "$root"

# Windows: acetool.exe tests the compressed archive, then setup.exe installs the volumes.
to_windows() { echo "Z:${1//\//\\}"; }
windows_acetool=$tree/tools/acetool/acetool.exe
prefix=$work/wineprefix
log "acetool.exe and setup.exe under Wine"
"$root/scripts/wine-session.sh" "$prefix" --arch "$(wine_arch_of "$run_arch")" --fresh -- bash -c '
  set -e
  wine "$1" t -q "$2"
  echo "acetool.exe: every member of the compressed release tested"
  # The whole sizes, past 2^32, through the library'"'"'s record.
  wine "$1" l "$2" | tr -d "\r" | grep -E "^ *$6 .*huge\.bin$" ||
    { echo "acetool.exe does not list huge.bin with its $6 bytes" >&2; exit 1; }
  WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winealsa.drv,winepulse.drv=d" \
    ORVEX_LARGE_RELEASE="$4" ORVEX_E2E_ARTIFACTS="$5" wine "$3" large_release' _ \
  "$windows_acetool" "$(to_windows "$work/packed.ace")" "$tree/tests/extract/extract_e2e.exe" \
  "$(to_windows "$work/release")" "$build/large-artifacts" \
  "$(awk '$3 == "data\\huge.bin" { print $1 }' "$work/release/manifest.txt")"
log "large release: all checks passed"
