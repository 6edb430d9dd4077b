#!/usr/bin/env bash
# Fails when a file includes from a folder that comes later in the build order, so that each
# folder builds on what lies below it and nothing reaches up into the composition root.
#   platform → {access, disk, storage} → cleanup → ui → navigation → {status, selfupdate}
#   → {tools/lifecycle, tools/scanning, tools/applications, tools/maintenance,
#      tools/developercleanup} → tools/* → {menubar, settings, helper, docktile} → app
# Folders in one set do not include one another, but for the tool folders and the shared tool
# folders: each of those two sets may use its own members, never in a circle. What several tools
# share lives in a shared folder below them, which includes no tool folder.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A level=(
  [platform]=0
  [access]=1 [disk]=1 [storage]=1
  [cleanup]=2
  [ui]=3
  [navigation]=4
  [status]=5 [selfupdate]=5
  [tools/lifecycle]=6 [tools/scanning]=6 [tools/applications]=6 [tools/maintenance]=6
  [tools/developercleanup]=6
  [tools]=7
  [menubar]=8 [settings]=8 [helper]=8 [docktile]=8
  [app]=9
)

# The folder a path below src/, tests/ or bench/ belongs to: a shared tool folder by its own
# name, every other tool folder as "tools".
folder_of() {
  local path=$1 top=${1%%/*}
  if [[ $top == tools && $path == tools/*/* ]]; then
    local sub=${path#tools/}
    sub=tools/${sub%%/*}
    [[ -n ${level[$sub]-} ]] && top=$sub
  fi
  folder=$top
}

# One grep over every file; the lines are matched here without starting a process per include.
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)"'
status=0
tool_edges=()
while IFS= read -r line; do
  file=${line%%:*}
  [[ ${line#*:} =~ $include_pattern ]] || continue
  target=${BASH_REMATCH[1]}
  rel=${file#*/}            # drop src/ or tests/
  folder_of "$rel"
  from=$folder
  from_level=${level[$from]-}
  [[ -n $from_level ]] || continue
  [[ $target == */* ]] || continue     # a header of the same folder, by file name
  folder_of "$target"
  to=$folder
  to_level=${level[$to]-}
  [[ -n $to_level ]] || continue       # tests/support, generated files, libraries
  if [[ $to == "$from" || ($to == tools/* && $from == tools/*) ]]; then
    if [[ $rel == tools/*/* && $target == tools/*/* ]]; then
      from_tool=${rel#tools/}
      from_tool=${from_tool%%/*}
      to_tool=${target#tools/}
      to_tool=${to_tool%%/*}
      [[ $from_tool != "$to_tool" ]] && tool_edges+=("$from_tool $to_tool")
    fi
    continue
  fi
  if ((to_level >= from_level)); then
    if [[ $to == tools && $from == tools/* ]]; then
      to_tool=${target#tools/}
      echo "$file includes \"$target\": $from/ is shared below the tools and includes" \
        "no tool folder (tools/${to_tool%%/*}/)" >&2
    else
      echo "$file includes \"$target\": $to/ does not come before $from/" >&2
    fi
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

if ((status == 0)); then echo "Layers: every include comes from an earlier folder, no shared tool folder includes a tool folder, and no tool folders form a circle."; fi
exit $status
