#!/bin/sh
# Reads a shipped Windows file, without running it, and checks what a 32-bit Windows machine
# needs of it: the PE type, the subsystem, that it imports only DLLs every Windows has, (for a
# DLL) that it exports exactly the plain names its callers look up, and (for the setup program)
# that the two engine DLLs it carries in its resources are 32-bit too.
#
#   check_pe.sh OBJDUMP FILE gui|setup|console|dll [EXPORT...]
set -eu
[ $# -ge 3 ] || { echo "usage: check_pe.sh OBJDUMP FILE gui|setup|console|dll [EXPORT...]" >&2; exit 2; }
objdump=$1 file=$2 kind=$3
shift 3
name=$(basename "$file")
fail() { echo "$name: $*" >&2; exit 1; }

[ -f "$file" ] || fail "missing ($file)"
headers=$("$objdump" -p "$file" 2>/dev/null) || fail "not a 32-bit x86 PE file (objdump cannot read it as one)"

echo "$headers" | grep -q 'file format pei-i386' || fail "not a 32-bit x86 PE file: $(echo "$headers" | grep -m1 'file format')"

subsystem=$(echo "$headers" | awk '/^Subsystem/ { print $2 }')
case $kind in
  gui|setup) [ "$subsystem" = 00000002 ] || fail "subsystem $subsystem, expected 2 (Windows GUI)" ;;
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
if [ "$kind" = setup ]; then
  # The engines are stored whole in the resource section: count the PE signatures there by the
  # machine that follows them (0x014c i386, 0x8664 x86-64).
  rsrc=$(mktemp)
  trap 'rm -f "$rsrc"' EXIT
  "${objdump%objdump}objcopy" -O binary --only-section=.rsrc "$file" "$rsrc" || fail "no resource section"
  i386=$(LC_ALL=C grep -obUaP 'PE\x00\x00\x4c\x01' "$rsrc" | wc -l)
  x64=$(LC_ALL=C grep -obUaP 'PE\x00\x00\x64\x86' "$rsrc" | wc -l)
  [ "$x64" = 0 ] || fail "carries $x64 64-bit DLL(s) in its resources"
  [ "$i386" = 2 ] || fail "carries $i386 32-bit DLLs in its resources, expected 2 (the extractor and the music player)"
fi
echo "$name: 32-bit PE ($kind), imports: $(echo $imports)"
