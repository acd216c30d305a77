#!/bin/sh
# Reads a shipped Windows file, without running it, and checks what a 32-bit Windows machine
# needs of it: the PE type, the subsystem, that it imports only DLLs every Windows has, and
# (for a DLL) that it exports exactly the plain names its callers look up.
#
#   check_pe.sh OBJDUMP FILE gui|console|dll [EXPORT...]
set -eu
[ $# -ge 3 ] || { echo "usage: check_pe.sh OBJDUMP FILE gui|console|dll [EXPORT...]" >&2; exit 2; }
objdump=$1 file=$2 kind=$3
shift 3
name=$(basename "$file")
fail() { echo "$name: $*" >&2; exit 1; }

[ -f "$file" ] || fail "missing ($file)"
headers=$("$objdump" -p "$file" 2>/dev/null) || fail "not a 32-bit x86 PE file (objdump cannot read it as one)"

echo "$headers" | grep -q 'file format pei-i386' || fail "not a 32-bit x86 PE file: $(echo "$headers" | grep -m1 'file format')"

subsystem=$(echo "$headers" | awk '/^Subsystem/ { print $2 }')
case $kind in
  gui) [ "$subsystem" = 00000002 ] || fail "subsystem $subsystem, expected 2 (Windows GUI)" ;;
  console) [ "$subsystem" = 00000003 ] || fail "subsystem $subsystem, expected 3 (console)" ;;
  dll) ;;  # a DLL's subsystem is not used
  *) echo "unknown kind $kind" >&2; exit 2 ;;
esac
characteristics=$(echo "$headers" | awk '/^Characteristics/ { print $2; exit }')
is_dll=$(( (characteristics & 0x2000) != 0 ))
if [ "$kind" = dll ]; then
  [ "$is_dll" = 1 ] || fail "not marked as a DLL"
else
  [ "$is_dll" = 0 ] || fail "marked as a DLL"
fi

# Statically linked: only the system's own DLLs (the C runtime msvcrt.dll is one of them).
system_dlls=" $(echo advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll mpr.dll msvcrt.dll ole32.dll \
  oleaut32.dll rpcrt4.dll shell32.dll shlwapi.dll user32.dll version.dll winmm.dll) "
imports=$(echo "$headers" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
[ -n "$imports" ] || fail "imports nothing (not a linked program?)"
for dll in $imports; do
  case $system_dlls in
    *" $dll "*) ;;
    *) fail "imports $dll, which is not a system DLL" ;;
  esac
done

if [ "$kind" = dll ]; then
  # objdump lists the export names as "[ N] Name" under "[Ordinal/Name Pointer] Table".
  exported=$(echo "$headers" | awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
                                     on && /^\t\[/ { sub(/^\t\[ *[0-9]+\] /, ""); print; next }
                                     on { on = 0 }' | sort)
  wanted=$(printf '%s\n' "$@" | sort)
  [ "$exported" = "$wanted" ] || fail "exports
$exported
expected
$wanted"
fi
echo "$name: 32-bit PE ($kind), imports: $(echo $imports)"
