# Which Windows build the tests and the demo run use. Sourced after common.sh, not run.
#
# The product is the 32-bit program. Its Windows tests need 32-bit Wine, which cannot start where
# the kernel refuses 32-bit x86 programs; there the 64-bit twin tree (same sources, built with
# x86_64-w64-mingw32, never shipped) runs them under 64-bit Wine instead.
#
# ORVEX_WINDOWS_ARCH chooses:
#   auto (default)  i686 where 32-bit programs run (with the twin's smoke set too), else x86_64
#   i686            only the 32-bit build
#   x86_64          every Windows test against the twin
#   both            every Windows test against both builds

# Answers whether the kernel starts a 32-bit x86 program: a 96-byte static ELF (one load
# segment, whose code is exit(42) through int 0x80) needs no 32-bit library, so only the kernel
# can refuse it. Sets i386_refusal to the shell's words when it does.
runs_i386_programs() {
  local dir probe rc
  dir=$(mktemp -d "${TMPDIR:-/tmp}/orvex-i386-probe.XXXXXX")
  probe=$dir/exit42
  # ELF header: 32-bit, little-endian, executable, i386, entry 0x08048054, one program header.
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$probe"
  printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' >>"$probe"
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' >>"$probe"
  # Program header: load the whole 96-byte file at 0x08048000, readable and executable.
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' >>"$probe"
  printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' >>"$probe"
  # mov eax, 1 (exit); mov ebx, 42; int 0x80
  printf '\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' >>"$probe"
  chmod +x "$probe"
  set +e
  i386_refusal=$("$probe" 2>&1)
  rc=$?
  set -e
  rm -rf "$dir"
  if [ "$rc" = 42 ]; then
    i386_refusal=""
    return 0
  fi
  i386_refusal=${i386_refusal##*: }
  [ -n "$i386_refusal" ] || i386_refusal="exit code $rc"
  return 1
}

# Decides from ORVEX_WINDOWS_ARCH and the machine; sets:
#   windows_full   the builds whose whole Windows suite runs ("i686", "x86_64" or "i686 x86_64")
#   windows_smoke  builds that run only the smoke set ("x86_64" or "")
#   windows_twin   1 when the twin tree is built at all
#   windows_why    one line saying which and why
# Dies when the choice cannot run on this machine.
choose_windows_arch() {
  local wanted=${ORVEX_WINDOWS_ARCH:-auto} can32=1
  runs_i386_programs || can32=0
  windows_smoke=""
  case $wanted in
    auto)
      if ((can32)); then
        windows_full=i686; windows_smoke=x86_64
        windows_why="32-bit programs run here: Windows tests against the 32-bit build, and the 64-bit twin's smoke set"
      else
        windows_full=x86_64
        windows_why="this machine cannot run 32-bit programs ($i386_refusal): every Windows test against the 64-bit twin (the 32-bit build is still built and its files checked)"
      fi ;;
    i686)
      ((can32)) || die "ORVEX_WINDOWS_ARCH=i686, but this machine cannot run 32-bit programs ($i386_refusal)"
      windows_full=i686
      windows_why="ORVEX_WINDOWS_ARCH=i686: Windows tests against the 32-bit build only" ;;
    x86_64)
      windows_full=x86_64
      windows_why="ORVEX_WINDOWS_ARCH=x86_64: every Windows test against the 64-bit twin" ;;
    both)
      ((can32)) || die "ORVEX_WINDOWS_ARCH=both, but this machine cannot run 32-bit programs ($i386_refusal)"
      windows_full="i686 x86_64"
      windows_why="ORVEX_WINDOWS_ARCH=both: every Windows test against the 32-bit build and the 64-bit twin" ;;
    *) die "ORVEX_WINDOWS_ARCH must be auto, i686, x86_64 or both (it is '$wanted')" ;;
  esac
  windows_twin=0
  case " $windows_full $windows_smoke " in *" x86_64 "*) windows_twin=1 ;; esac
}

# Whether ARCH gets the whole Windows suite here; call after choose_windows_arch.
windows_suite_runs() { # ARCH
  case " $windows_full " in *" $1 "*) return 0 ;; esac
  return 1
}

# The build tree of a Windows architecture below BUILD_DIR, and its Wine architecture.
windows_tree() { # BUILD_DIR ARCH
  case $2 in
    i686) echo "$1/win" ;;
    x86_64) echo "$1/win64" ;;
    *) die "unknown Windows architecture $2" ;;
  esac
}
wine_arch_of() { # ARCH
  case $1 in
    i686) echo win32 ;;
    x86_64) echo win64 ;;
    *) die "unknown Windows architecture $1" ;;
  esac
}

# The one build in which to run a program (the demo, a benchmark): the 32-bit one whenever its
# tests run here, else the twin. Sets run_arch and run_why; call after choose_windows_arch.
choose_run_arch() {
  if windows_suite_runs i686; then
    run_arch=i686; run_why="the 32-bit program (${windows_why%%:*})"
  else
    run_arch=x86_64; run_why="the 64-bit test twin, not the shipped 32-bit program (${windows_why%%:*})"
  fi
}

# The Wine architecture a configured Windows build tree needs (from its toolchain file).
wine_arch_of_tree() { # TREE
  local toolchain
  toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$1/CMakeCache.txt" 2>/dev/null)
  case $toolchain in
    *x86_64-w64-mingw32*) echo win64 ;;
    *i686-w64-mingw32*) echo win32 ;;
    *) die "$1 is not a configured Windows build tree" ;;
  esac
}
