#!/usr/bin/env bash
# Fails when a file includes from a folder that comes later in the build order, so that each
# folder builds on what lies below it and nothing reaches up into the composition root.
#   platform → {access, disk, storage} → cleanup → ui → navigation → {status, selfupdate}
#   → tools/* → {menubar, settings, helper, docktile} → app
# Folders in one set do not include one another. The tools may use each other, but never in a
# circle: what several tools share lives in a folder of its own below them (tools/scanning,
# tools/applications, tools/maintenance, tools/developercleanup).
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
tool_edges=()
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
  if [[ $to == "$from" ]]; then
    if [[ $from == tools && $rel == tools/*/* && $target == tools/*/* ]]; then
      from_tool=${rel#tools/}
      from_tool=${from_tool%%/*}
      to_tool=${target#tools/}
      to_tool=${to_tool%%/*}
      [[ $from_tool != "$to_tool" ]] && tool_edges+=("$from_tool $to_tool")
    fi
    continue
  fi
  if ((to_level >= from_level)); then
    echo "$file includes \"$target\": $to/ does not come before $from/" >&2
    status=1
  fi
done < <(grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' src tests bench 2>/dev/null)

# tsort names the folders of each circle it meets on its error stream, one a line, after a
# header per circle.
if ((${#tool_edges[@]})); then
  if ! loop=$(printf '%s\n' "${tool_edges[@]}" | sort -u | tsort 2>&1 >/dev/null); then
    sed -n -e 's/^tsort: .*input contains a loop:$/Tool folders include one another in a circle:/p' \
      -e 's/^tsort: \([^ ]*\)$/  tools\/\1/p' <<<"$loop" >&2
    status=1
  fi
fi

if ((status == 0)); then echo "Layers: every include comes from an earlier folder, and no tool folders form a circle."; fi
exit $status
