#!/bin/sh
# Stands in for a code signer in the packager's tests. It writes its arguments to LOG, one per
# line after a line "--", and then, as MODE says, signs FILE in place the way a signer does (zero
# bytes to the next 8-byte boundary, a certificate table of one entry, the security entry of the
# test's minimal PE headers set), fails, does nothing, or signs and changes a byte before.
#
#   fake_signer.sh MODE LOG FILE [ANY...]     MODE: sign | fail | fail-setup | nothing | tamper
set -eu
mode=$1 log=$2 file=$3
{ echo --; for arg in "$@"; do printf '%s\n' "$arg"; done; } >> "$log"

# A number as four little-endian bytes.
le32() {
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
sign() {
  size=$(wc -c < "$file")
  padding=$(( (8 - size % 8) % 8 ))
  head -c "$padding" /dev/zero >> "$file"
  table=$((size + padding))
  { le32 16; printf '\000\002\002\000'; printf 'FAKESIGN'; } >> "$file"
  # The security entry of the minimal PE headers (tests/payload/minimal_pe.hpp): 0x40 + 24 + 128.
  { le32 "$table"; le32 16; } | dd of="$file" bs=1 seek=$((0x40 + 24 + 128)) conv=notrunc 2>/dev/null
}
case $mode in
  sign) sign ;;
  fail) echo "fake signer: the token is not plugged in" >&2; exit 3 ;;
  fail-setup) case $file in *setup.exe) exit 4 ;; *) sign ;; esac ;;
  nothing) ;;
  tamper) sign; printf 'X' | dd of="$file" bs=1 seek=400 conv=notrunc 2>/dev/null ;;
  *) echo "fake signer: unknown mode $mode" >&2; exit 2 ;;
esac
