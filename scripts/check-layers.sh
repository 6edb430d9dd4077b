#!/usr/bin/env bash
# Fails when a file includes from a folder that comes later in the build order, so that each
# folder builds on what lies below it and nothing reaches up into the composition root.
#   platform → {access, disk, storage} → cleanup → ui → navigation → {status, selfupdate}
#   → tools/* → {menubar, settings, helper, docktile} → app
# Folders in one set do not include one another; the tools may use each other.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A level=(
  [platform]=0
  [access]=1 [disk]=1 [storage]=1
  [cleanup]=2
  [ui]=3
  [navigation]=4
  [status]=5 [selfupdate]=5
  [tools]=6
  [menubar]=7 [settings]=7 [helper]=7 [docktile]=7
  [app]=8
)

# One grep over every file; the lines are matched here without starting a process per include.
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)"'
status=0
while IFS= read -r line; do
  file=${line%%:*}
  [[ ${line#*:} =~ $include_pattern ]] || continue
  target=${BASH_REMATCH[1]}
  rel=${file#*/}            # drop src/ or tests/
  from=${rel%%/*}
  from_level=${level[$from]-}
  [[ -n $from_level ]] || continue
  to=${target%%/*}
  [[ $to != "$target" ]] || continue   # a header of the same folder, by file name
  to_level=${level[$to]-}
  [[ -n $to_level ]] || continue       # tests/support, generated files, libraries
  [[ $to == "$from" ]] && continue
  if ((to_level >= from_level)); then
    echo "$file includes \"$target\": $to/ does not come before $from/" >&2
    status=1
  fi
done < <(grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' src tests bench 2>/dev/null)

if ((status == 0)); then echo "Layers: every include comes from an earlier folder."; fi
exit $status
