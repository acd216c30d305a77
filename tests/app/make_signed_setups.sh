#!/bin/sh
# Signs the start-up tests' packaged setup.exe in the ways a release maker or a later hand may:
# signed once, re-signed with a second signature nested in the first, grown by an unsigned blob
# added to the signature, and a detached signature attached to the unsigned file. Each grows the
# certificate table after the payload; the scenario signed_setups starts every one. A throwaway
# self-signed certificate is made here; nothing is time-stamped (no network).
#
#   make_signed_setups.sh SETUP_EXE OUT_DIR
#
# Writes OUT_DIR/signed.exe, nested.exe, blob.exe and attached.exe, each checked with
# `osslsigncode verify`. Without osslsigncode or openssl it writes nothing and says so (the
# scenario then skips with one line).
set -eu
[ $# = 2 ] || { echo "usage: make_signed_setups.sh SETUP_EXE OUT_DIR" >&2; exit 2; }
setup=$(realpath "$1") out=$2
rm -rf "$out"
for tool in osslsigncode openssl; do
  command -v $tool >/dev/null || { echo "SKIP: no $tool here, so no signed setup.exe to start"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
  -subj "/CN=Orvex Test Signer" 2>/dev/null
sign() { osslsigncode sign -certs cert.pem -key key.pem -h sha256 -n "Orvex Test Game Setup" "$@" >/dev/null; }
sign -in "$setup" -out signed.exe
sign -nest -in signed.exe -out nested.exe
osslsigncode add -addUnauthenticatedBlob -in signed.exe -out blob.exe >/dev/null
osslsigncode extract-signature -in nested.exe -out nested.p7 >/dev/null
osslsigncode attach-signature -CAfile cert.pem -sigin nested.p7 -in "$setup" -out attached.exe >/dev/null
size() { wc -c < "$1"; }
for f in signed nested blob attached; do
  osslsigncode verify -CAfile cert.pem -in $f.exe >/dev/null 2>&1 || { echo "osslsigncode does not verify $f.exe" >&2; exit 1; }
done
[ "$(size nested.exe)" -gt "$(size signed.exe)" ] && [ "$(size blob.exe)" -gt "$(size signed.exe)" ] ||
  { echo "re-signing and the added blob did not grow the certificate table" >&2; exit 1; }
mkdir -p "$out"
mv signed.exe nested.exe blob.exe attached.exe "$out/"
echo "signed setups in $out: $(cd "$out" && ls | tr '\n' ' ')"
