#!/usr/bin/env bash
# Runs one Windows program under Wine in the session's private prefix; used by ctest as the
# cross-compiling emulator. Refuses to run without WINEPREFIX: Wine would otherwise quietly
# create and use ~/.wine.
set -euo pipefail
[ -n "${WINEPREFIX:-}" ] || { echo "wine-exec: WINEPREFIX is not set; run inside scripts/wine-session.sh" >&2; exit 2; }
[ -f "$WINEPREFIX/system.reg" ] || { echo "wine-exec: $WINEPREFIX is not a Wine prefix" >&2; exit 2; }
exec wine "$@"
