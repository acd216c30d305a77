#!/usr/bin/env bash
# The release makers' guide (docs/release-makers.md), step by step, as a new release maker
# follows it: install the kit into a fresh prefix, start a release folder with `orvex-pack init`,
# put a game in it and fill in setup.ini, package it, and install the result with setup.exe under
# Wine, walked through by the demo walkthrough driver. Then every game file must be installed
# unchanged, with the uninstaller and its record beside them.
#
#   kit_e2e.sh [--signed] SOURCE_DIR BUILD_ROOT WORK_DIR WALKTHROUGH_EXE [TEMPLATE]
#
# Runs inside a Wine session (WINEPREFIX set). TEMPLATE packages with another setup.exe than the
# kit's 32-bit one: the 64-bit test twin's, on machines that cannot run 32-bit programs.
# --signed follows the guide's signing step too: a self-signed certificate and a key with a
# password are made here, `orvex-pack --sign-cert` signs, and osslsigncode verifies setup.exe
# and the UnInstall.exe the installation leaves behind. Without osslsigncode it exits with 77
# (skipped). Nothing is time-stamped: the test uses no network.
set -euo pipefail
signed=0
if [ "${1:-}" = --signed ]; then signed=1; shift; fi
[ $# -ge 4 ] || { echo "usage: kit_e2e.sh [--signed] SOURCE_DIR BUILD_ROOT WORK_DIR WALKTHROUGH_EXE [TEMPLATE]" >&2; exit 2; }
source_dir=$1 build_root=$2 work=$3 walkthrough=$4 template=${5:-}
fail() { echo "kit e2e: $*" >&2; exit 1; }
[ -n "${WINEPREFIX:-}" ] || fail "run inside a Wine session (scripts/wine-session.sh)"
if ((signed)); then
  for tool in osslsigncode openssl; do
    command -v $tool >/dev/null || { echo "SKIP: no $tool here"; exit 77; }
  done
fi

rm -rf "$work"
mkdir -p "$work"
kit=$work/kit release="$work/Kit Test Game" out=$work/out

# 1. Install the kit.
"$source_dir/scripts/install-kit.sh" "$kit" "$build_root"

# 2. Start a release folder.
"$kit/bin/orvex-pack" init "$release"

# 3. The game's files, and setup.ini filled in.
mkdir -p "$release/game/bin" "$release/game/data"
printf 'MZ the game program\r\n' > "$release/game/bin/game.exe"
printf 'Read me first.\r\n' > "$release/game/readme.txt"
head -c 300000 /dev/urandom > "$release/game/data/level1.dat"   # does not compress: three volumes
seq 1 20000 > "$release/game/data/table.txt"
sed -i -e 's/^Game_Name=.*/Game_Name=Kit Test Game/' -e 's/^Publisher=.*/Publisher=Kit Testers/' \
       -e 's/^DiskSpace=.*/DiskSpace=1 MB/' -e 's/^GameEXEFile=.*/GameEXEFile=bin\\game.exe/' \
       -e 's/^ModAuth_1=.*/ModAuth_1=Kit Composer/' "$release/setup.ini"

# 4. Package it (and sign it: a code-signing certificate and its key, here a throwaway one).
pack=("$kit/bin/orvex-pack" "$release" "$out" --volume-size 128k)
[ -z "$template" ] || pack+=(--template "$template")
if ((signed)); then
  signing=$work/signing
  mkdir -p "$signing"
  printf 'kit test password\n' > "$signing/password.txt"
  openssl req -x509 -newkey rsa:2048 -keyout "$signing/key.pem" -passout "file:$signing/password.txt" \
    -out "$signing/cert.pem" -days 2 -subj "/CN=Kit Testers" -addext extendedKeyUsage=codeSigning 2>/dev/null
  pack+=(--sign-cert "$signing/cert.pem" --sign-key "$signing/key.pem" --sign-pass-file "$signing/password.txt")
fi
"${pack[@]}"
[ -f "$out/kit_test_game.ace" ] && [ -f "$out/kit_test_game.c00" ] || fail "no volumes in $out: $(ls "$out")"
# verify_signed FILE DESCRIPTION: osslsigncode accepts the signature, made with our certificate.
verify_signed() {
  local report
  report=$(osslsigncode verify -CAfile "$signing/cert.pem" -in "$1" 2>&1) || { echo "$report"; fail "osslsigncode does not verify $1"; }
  grep -qF "Text description: $2" <<< "$report" || { echo "$report"; fail "the signature of $1 does not say \"$2\""; }
}
if ((signed)); then
  verify_signed "$out/setup.exe" "Kit Test Game Setup"
  ls -A "$out" | grep -q '^\.orvex-pack' && fail "scratch files left in $out: $(ls -A "$out")"
fi

# 5. Install it under Wine, as a user would.
destination="$WINEPREFIX/drive_c/Kit Testers/Kit Test Game"
rm -rf "$destination"
log=$work/walkthrough.log
set +e
# No sound card here: with Wine's ALSA and Pulse drivers off, the music fails quietly.
WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winealsa.drv,winepulse.drv=d" \
ORVEX_E2E_ARTIFACTS="$work/screenshots" wine "$walkthrough" "$out/setup.exe" > "$log" 2>&1
rc=$?
set -e
cat "$log"
[ "$rc" = 0 ] || fail "the walkthrough could not start setup.exe (exit code $rc)"
! grep -q "not reached" "$log" || fail "the installation did not go through (see above)"

(cd "$release/game" && find . -type f) | while read -r file; do
  cmp -s "$release/game/$file" "$destination/$file" || fail "installed ${file#./} differs from the game's"
done
[ -f "$destination/UnInstall.exe" ] || fail "no UnInstall.exe in the destination"
if ((signed)); then
  verify_signed "$destination/UnInstall.exe" "Kit Test Game Uninstall"
  # The kit's uninstaller with a signature appended: the same bytes up to the kit file's end,
  # but for the checksum and the security entry.
  kit_size=$(stat -c %s "$kit/share/orvex/UnInstall.exe")
  [ "$(cmp -l "$kit/share/orvex/UnInstall.exe" <(head -c "$kit_size" "$destination/UnInstall.exe") | wc -l)" -le 12 ] ||
    fail "the installed UnInstall.exe is not the kit's, signed"
else
  cmp -s "$kit/share/orvex/UnInstall.exe" "$destination/UnInstall.exe" || fail "UnInstall.exe is not the kit's"
fi
grep -q 'data\\level1.dat' "$destination/UnInstall.dat" || fail "UnInstall.dat does not list the game's files"
kind=release
((signed == 0)) || kind="signed release"
echo "kit e2e: installed $(cd "$release/game" && find . -type f | wc -l) files from a $kind made with the installed kit"
