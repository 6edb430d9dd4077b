#!/usr/bin/env bash
# Plants <n> application bundles in <dir> for timing the application sizes beside du: each
# bundle holds between 1,000 and 20,000 small files, every tenth one hard-linked.
#   bench/make-apps.sh <dir> <n>
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 <dir> <n>" >&2
  exit 2
fi
root=$1
count=$2
if [[ -e $root ]]; then
  echo "$root already exists; remove it or name another folder" >&2
  exit 1
fi
mkdir -p "$root"

for ((app = 0; app < count; app++)); do
  bundle="$root/App$app.app"
  files=$((1000 + (app * 7919) % 19001))
  mkdir -p "$bundle/Contents/MacOS" "$bundle/Contents/Resources"
  cat >"$bundle/Contents/Info.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.bench$app</string>
<key>CFBundleName</key><string>App $app</string>
<key>CFBundleExecutable</key><string>App$app</string>
</dict></plist>
PLIST
  printf '#!/bin/sh\n' >"$bundle/Contents/MacOS/App$app"
  for ((i = 0; i < files; i++)); do
    folder="$bundle/Contents/Resources/r$((i / 500))"
    ((i % 500 == 0)) && mkdir -p "$folder"
    if ((i % 10 == 9)); then
      ln "$bundle/Contents/Resources/r$(((i - 1) / 500))/f$((i - 1))" "$folder/f$i"
    else
      printf '%*s' $(((i * 7919) % 3000)) '' >"$folder/f$i"
    fi
  done
done
