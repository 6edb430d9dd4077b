#!/usr/bin/env bash
# Builds a folder tree for timing the tree sizer and the walker beside du:
# FANOUT^DEPTH leaf folders of LEAF_FILES files (one hard-linked), each inner folder
# holding INNER_FILES files and a symbolic link. The defaults give about 209,000 entries.
#   bench/make-tree.sh [root]     (root defaults to /tmp/corvane-bench-tree)
set -euo pipefail

root=${1:-/tmp/corvane-bench-tree}
fanout=${FANOUT:-8}
depth=${DEPTH:-4}
leafFiles=${LEAF_FILES:-48}
innerFiles=${INNER_FILES:-5}

if [[ -e $root ]]; then
  echo "$root already exists; remove it or name another folder" >&2
  exit 1
fi

# Contents of varied sizes, written by the shell itself so no process starts per file.
writeFiles() {
  local dir=$1 prefix=$2 count=$3 i
  for ((i = 0; i < count; i++)); do
    printf '%*s' $(((i * 7919) % 4096)) '' >"$dir/$prefix-$i.dat"
  done
}

build() {
  local dir=$1 level=$2 i
  if ((level == depth)); then
    writeFiles "$dir" file "$leafFiles"
    ln "$dir/file-1.dat" "$dir/hard-link.dat"
    return
  fi
  writeFiles "$dir" inner "$innerFiles"
  ln -s .. "$dir/up"
  for ((i = 0; i < fanout; i++)); do
    mkdir "$dir/folder-$i"
    build "$dir/folder-$i" $((level + 1))
  done
}

mkdir -p "$root"
build "$root" 0
echo "entries: $(find "$root" -mindepth 1 | wc -l)"
