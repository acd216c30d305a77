#!/bin/bash
# The setup program's folders as layers: each may include only the folders listed for it, all of
# them lower, so no include runs back up and no two folders depend on each other. Prints the
# include graph between folders (with --graph only that; with --quiet only what is wrong) and
# fails on an include a layer may not make.
#   Usage: scripts/check-layers.sh [--graph | --quiet] [ROOT]   (ROOT: another source tree)
set -euo pipefail
graph_only=false quiet=false
case ${1:-} in
  --graph) graph_only=true; shift ;;
  --quiet) quiet=true; shift ;;
esac
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# Lowest first. "core" is every portable library under core/ (included as "ace/...", "rules/..."),
# "engines" the two DLLs' folders (their headers are included by name, as "unace.h").
declare -A allowed=(
  [core]="core"
  [engines]="core"
  [ui]="core"
  [session]="ui core engines"
  [music]="session ui core engines"
  [nfo]="session ui core engines"
  [about]="session ui core engines"
  [extract]="session ui core engines"
  [wizard]="extract music nfo about session ui core engines"
  [app]="wizard extract music nfo about session ui core engines"
)
layers=(core engines ui session music nfo about extract wizard app)

# The folder an include names, seen from a file in folder $1.
folder_of() {
  local from=$1 path=$2 first=${2%%/*}
  if [[ $path == */* && -n ${allowed[$first]+x} ]]; then echo "$first"
  elif [[ $path == */* && -d core/$first ]]; then echo core
  elif compgen -G "engines/*/$path" >/dev/null; then echo engines
  else echo "$from"  # a file next to the includer
  fi
}

declare -A edges=()
for layer in "${layers[@]}"; do
  while IFS=: read -r file _ line; do
    path=${line#*\"}; path=${path%%\"*}
    to=$(folder_of "$layer" "$path")
    [ "$to" = "$layer" ] && continue
    edges["$layer -> $to"]+="$file "
  done < <([ -d "$layer" ] && grep -rn --include='*.cpp' --include='*.hpp' --include='*.h' '^#include "' "$layer" || true)
done

status=0
for edge in $(printf '%s\n' "${!edges[@]}" | sed 's/ -> /->/' | sort); do
  from=${edge%%->*} to=${edge##*->}
  files=(${edges["$from -> $to"]})
  if [[ " ${allowed[$from]} " == *" $to "* ]]; then
    $quiet || printf '%-8s -> %-8s %3d includes\n' "$from" "$to" "${#files[@]}"
  else
    printf '%-8s -> %-8s NOT ALLOWED, in: %s\n' "$from" "$to" "$(printf '%s\n' "${files[@]}" | sort -u | tr '\n' ' ')"
    status=1
  fi
done
$graph_only && exit 0
if [ $status = 0 ]; then $quiet || echo "layers: every include runs down"; else echo "layers: includes that run up or sideways (above)"; fi
exit $status
