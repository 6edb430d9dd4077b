#!/usr/bin/env bash
# Plants 3,000 identifier entries over the twelve Library folders of <home> for timing the App
# Leftovers scan beside du: 200 of them folders of many small files, the rest small files and
# folders named as each folder names its entries.
#   bench/make-library.sh <home>
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 <home>" >&2
  exit 2
fi
library=$1/Library
if [[ -e $library ]]; then
  echo "$library already exists; remove it or name another home" >&2
  exit 1
fi
folders=("Application Support" Caches Containers "Group Containers" Preferences "Saved Application State"
  WebKit HTTPStorages Cookies Logs "Application Scripts" LaunchAgents)
for folder in "${folders[@]}"; do
  mkdir -p "$library/$folder"
done

for ((entry = 0; entry < 3000; entry++)); do
  folder=${folders[entry % 12]}
  id="com.bench$((entry / 12)).tool$entry"
  case $folder in
  Preferences | LaunchAgents) printf 'plist %d\n' "$entry" >"$library/$folder/$id.plist" ;;
  "Saved Application State") mkdir -p "$library/$folder/$id.savedState" ;;
  Cookies) printf 'cookie %d\n' "$entry" >"$library/$folder/$id.binarycookies" ;;
  *)
    place="$library/$folder/$id"
    mkdir -p "$place"
    if ((entry % 15 == 0)); then
      # One of the 200 big ones: 40 folders of 25 small files.
      for ((sub = 0; sub < 40; sub++)); do
        mkdir -p "$place/d$sub"
        for ((file = 0; file < 25; file++)); do
          printf '%0512d' "$file" >"$place/d$sub/f$file"
        done
      done
    else
      printf 'data %d\n' "$entry" >"$place/data"
    fi
    ;;
  esac
done
echo "planted 3000 entries under $library"
