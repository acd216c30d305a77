#!/usr/bin/env bash
# The choice of Windows build (scripts/lib/windows_arch.sh) for every setting on both kinds of
# machine, and the 32-bit probe against the system's own 32-bit loader where there is one.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/lib/common.sh"
. "$root/scripts/lib/windows_arch.sh"
failures=0
check() { # what, got, wanted
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: got '$2', wanted '$3'"; failures=$((failures + 1)); fi
}

# The probe must agree with the kernel's verdict on the real 32-bit loader (a refusal is
# "Exec format error"; the loader itself may be missing where no 32-bit libc is installed).
if [ -e /lib/ld-linux.so.2 ]; then
  loader_says=$(/lib/ld-linux.so.2 --version 2>&1 | head -n1)
  case $loader_says in *"Exec format error"*) wanted=no ;; *) wanted=yes ;; esac
  if runs_i386_programs; then got=yes; else got=no; fi
  check "probe agrees with /lib/ld-linux.so.2 ($loader_says)" "$got" "$wanted"
  [ "$got" = yes ] || check "refusal is named" "$i386_refusal" "Exec format error"
else
  echo "skipped: no /lib/ld-linux.so.2 to compare the probe with"
fi

# The decision table, with the machine's answer stubbed:
# setting and machine | whole suite | smoke set | twin built | demo and benchmarks run in
cases=(
  "auto yes|i686|x86_64|1|i686"
  "auto no|x86_64||1|x86_64"
  "i686 yes|i686||0|i686"
  "x86_64 yes|x86_64||1|x86_64"
  "x86_64 no|x86_64||1|x86_64"
  "both yes|i686 x86_64||1|i686"
)
for row in "${cases[@]}"; do
  IFS='|' read -r given full smoke twin run <<<"$row"
  read -r setting machine <<<"$given"
  if [ "$machine" = yes ]; then runs_i386_programs() { return 0; }; else runs_i386_programs() { i386_refusal="Exec format error"; return 1; }; fi
  ORVEX_WINDOWS_ARCH=$setting choose_windows_arch
  check "$given: full" "$windows_full" "$full"
  check "$given: smoke" "$windows_smoke" "$smoke"
  check "$given: twin built" "$windows_twin" "$twin"
  choose_run_arch
  check "$given: the demo runs in" "$run_arch" "$run"
done

# Settings that cannot run on a machine without 32-bit support stop with a message naming why.
for setting in i686 both bogus; do
  runs_i386_programs() { i386_refusal="Exec format error"; return 1; }
  message=$(ORVEX_WINDOWS_ARCH=$setting choose_windows_arch 2>&1) && status=0 || status=$?
  check "$setting on a 64-bit-only machine stops" "$status" 1
  case $message in *ORVEX_WINDOWS_ARCH*) named=yes ;; *) named=no ;; esac
  check "$setting: the message names the setting ($message)" "$named" yes
done

echo "$failures failed"
((failures == 0))
