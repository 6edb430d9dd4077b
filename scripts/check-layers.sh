#!/usr/bin/env bash
# Fails when a file includes from a folder that comes later in the build order, so that each
# folder builds on what lies below it and nothing reaches up into the composition root.
#   platform → {access, disk, storage} → cleanup → ui → navigation → {status, selfupdate}
#   → tools/* → {menubar, settings, helper, docktile} → app
# Folders in one set do not include one another; the tools may use each other.
set -euo pipefail
cd "$(dirname "$0")/.."

level_of() {
  case "$1" in
    platform) echo 0 ;;
    access | disk | storage) echo 1 ;;
    cleanup) echo 2 ;;
    ui) echo 3 ;;
    navigation) echo 4 ;;
    status | selfupdate) echo 5 ;;
    tools) echo 6 ;;
    menubar | settings | helper | docktile) echo 7 ;;
    app) echo 8 ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  rel=${file#*/}            # drop src/ or tests/
  from=${rel%%/*}
  from_level=$(level_of "$from")
  [[ -n $from_level ]] || continue
  while IFS= read -r target; do
    to=${target%%/*}
    [[ $to != "$target" ]] || continue   # a header of the same folder, by file name
    to_level=$(level_of "$to")
    [[ -n $to_level ]] || continue       # tests/support, generated files, libraries
    [[ $to == "$from" ]] && continue
    if ((to_level >= from_level)); then
      echo "$file includes \"$target\": $to/ does not come before $from/" >&2
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
done < <(find src tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)

if ((status == 0)); then echo "Layers: every include comes from an earlier folder."; fi
exit $status
