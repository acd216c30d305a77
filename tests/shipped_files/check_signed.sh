#!/bin/sh
# The checker's certificate-table rules on the demo release's setup.exe and on the uninstaller,
# signed here with a throwaway self-signed certificate (no time stamp: no network): unsigned
# files pass without --signed and are refused with it; signed ones (also re-signed with a nested
# signature) pass and osslsigncode verifies them; a table cut short, bytes after the table, and
# a table moved off the payload's end are refused with the reason.
#
#   check_signed.sh CHECKER VERSION PRODUCT SETUP_EXE UNINSTALL_EXE [CHECKER OPTIONS FOR SETUP...]
#
# Exits with 77 (skipped) where osslsigncode or openssl is missing.
set -eu
[ $# -ge 5 ] || { echo "usage: check_signed.sh CHECKER VERSION PRODUCT SETUP_EXE UNINSTALL_EXE [OPTION...]" >&2; exit 2; }
checker=$1 version=$2 product=$3 setup=$4 uninstall=$5
shift 5
set -- --name setup.exe "$@"  # the copies below have other names
for tool in osslsigncode openssl; do
  command -v $tool >/dev/null || { echo "SKIP: no $tool here"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_signed: $*" >&2; exit 1; }

# check EXPECTED_STATUS FILE [OPTION...]: runs the checker, shows its output, checks the status.
check() {
  wanted=$1 file=$2
  shift 2
  status=0
  output=$("$checker" --version "$version" --product "$product" "$@" "$file" 2>&1) || status=$?
  printf '%s\n' "$output"
  [ "$status" = "$wanted" ] || fail "the checker gave status $status for $(basename "$file") $*, expected $wanted"
}
# refused FILE PROBLEM [OPTION...]: the checker refuses the file and names the problem.
refused() {
  file=$1 problem=$2
  shift 2
  check 1 "$file" "$@"
  printf '%s\n' "$output" | grep -qF -- "$problem" || fail "the checker did not report: $problem"
}

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=Orvex Test Signer" 2>/dev/null
sign() { osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -h sha256 -n "Check" "$@" >/dev/null; }
verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >/dev/null 2>&1 || fail "osslsigncode does not verify $1"; }

# Unsigned: right, but not with --signed.
check 0 "$setup" --payload "$@"
refused "$setup" "not signed: it has no certificate table" --payload --signed "$@"
refused "$uninstall" "not signed: it has no certificate table" --signed

# Signed, and re-signed with a second signature nested in the first.
sign -in "$setup" -out "$work/setup.exe"
sign -nest -in "$work/setup.exe" -out "$work/nested.exe"
sign -in "$uninstall" -out "$work/UnInstall.exe"
for file in "$work/setup.exe" "$work/nested.exe"; do
  verify "$file"
  check 0 "$file" --payload --signed "$@"
  printf '%s\n' "$output" | grep -q "signed: a certificate table of [0-9]* bytes (1 entry)" || fail "no certificate table reported"
done
verify "$work/UnInstall.exe"
check 0 "$work/UnInstall.exe" --signed --name UnInstall.exe

# Cut short, and with bytes after the table.
size=$(wc -c < "$work/setup.exe")
head -c $((size - 100)) "$work/setup.exe" > "$work/cut.exe"
refused "$work/cut.exe" "is cut short: the file ends at $((size - 100))" --payload --signed "$@"
{ cat "$work/setup.exe"; printf 'trailing'; } > "$work/trailing.exe"
refused "$work/trailing.exe" "is not at the end: 8 bytes follow it" --payload --signed "$@"
# Signed with 16 zero bytes after the payload: the table does not start where the payload ends.
{ cat "$setup"; head -c 16 /dev/zero; } > "$work/gap-unsigned.exe"
sign -in "$work/gap-unsigned.exe" -out "$work/gap.exe"
refused "$work/gap.exe" "bytes lie between the end of the payload" --payload --signed "$@"
# Unsigned, with bytes after the payload that are no certificate table.
{ cat "$setup"; printf 'trailing'; } > "$work/unsigned-trailing.exe"
refused "$work/unsigned-trailing.exe" "8 bytes follow the payload, and they are no certificate table" --payload "$@"
echo "check_signed: signed, re-signed, unsigned and damaged files judged as they should be"
