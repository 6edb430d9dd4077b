#!/usr/bin/env bash
# Builds a home folder for timing the trash-finds scan beside fdfind and du: a make-tree.sh
# tree of about 500,000 entries with 50 projects planted in it (20 npm, 10 Cargo, 10 Gradle,
# 10 Flutter with an iOS part), every output a folder of many small files above the scan's
# 10,000,000-byte floor. Half the projects lie just below the top, half at depth 7.
#   bench/make-project-home.sh [home]     (home defaults to /tmp/corvane-bench-project-home)
# The peer pair over the same output names (du also counts folders' own blocks):
#   fdfind -H -I -j1 -d 9 -t d -0 '^(node_modules|build|\.dart_tool|target|Pods|\.gradle)$' HOME > outputs
#   du -s -B1 -c --files0-from=outputs | tail -n 1
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
home=${1:-/tmp/corvane-bench-project-home}

if [[ -e $home ]]; then
  echo "$home already exists; remove it or name another folder" >&2
  exit 1
fi

FANOUT=8 DEPTH=4 LEAF_FILES=120 INNER_FILES=5 "$here/make-tree.sh" "$home" >/dev/null

# `count` files of 4 to 8 KB in folders of 50, written by the shell itself.
writeOutput() {
  local dir=$1 count=$2 i
  for ((i = 0; i < count; i++)); do
    ((i % 50 == 0)) && mkdir -p "$dir/pkg-$((i / 50))"
    printf '%*s' $(((i * 7919) % 4096 + 4096)) '' >"$dir/pkg-$((i / 50))/file-$i.js"
  done
}

for ((p = 0; p < 50; p++)); do
  top="$home/folder-$((p % 8))/folder-$(((p / 8) % 8))/folder-$(((p * 3) % 8))"
  if ((p % 2 == 0)); then
    project="$top/project-$p"
  else
    project="$top/folder-$(((p * 5) % 8))/work/code/project-$p"
  fi
  mkdir -p "$project"
  if ((p < 20)); then
    echo '{}' >"$project/package.json"
    writeOutput "$project/node_modules" 1500
  elif ((p < 30)); then
    echo '[package]' >"$project/Cargo.toml"
    writeOutput "$project/target" 1500
  elif ((p < 40)); then
    echo '' >"$project/build.gradle"
    writeOutput "$project/build" 1500
    writeOutput "$project/.gradle" 1300
  else
    echo 'name: app' >"$project/pubspec.yaml"
    writeOutput "$project/build" 1500
    writeOutput "$project/.dart_tool" 1500
    mkdir -p "$project/ios"
    echo '' >"$project/ios/Podfile"
    writeOutput "$project/ios/Pods" 1500
  fi
done

echo "entries: $(find "$home" -mindepth 1 | wc -l)"
