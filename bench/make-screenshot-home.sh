#!/usr/bin/env bash
# Builds a home folder for timing the screenshot scan beside fdfind and exiftool: about 197,500
# entries of documents, projects (some with node_modules), music, movies, caches and downloads,
# then 2,000 PNG and JPEG pictures in Desktop, Downloads and Pictures, half of them named as
# macOS names screenshots. The pictures are written by the benchmark program itself.
#   bench/make-screenshot-home.sh [home]      (home defaults to /tmp/corvane-bench-screenshot-home)
# PICTURES=0 leaves the pictures out; SCREENSHOTS_BENCH names the program (build/release's, else
# build/ci's).
set -euo pipefail

home=${1:-/tmp/corvane-bench-screenshot-home}
built=$(dirname "$0")/../build
bench=${SCREENSHOTS_BENCH:-$built/release/bench/corvane-bench-screenshots}
[[ -n ${SCREENSHOTS_BENCH:-} || -x $bench ]] || bench=$built/ci/bench/corvane-bench-screenshots
pictures=${PICTURES:-1}

if [[ -e $home ]]; then
  echo "$home already exists; remove it or name another folder" >&2
  exit 1
fi
if [[ $pictures != 0 && ! -x $bench ]]; then
  echo "no benchmark program at $bench; build it (cmake --preset release) or set SCREENSHOTS_BENCH" >&2
  exit 1
fi

# Small files of varied sizes, written by the shell itself so no process starts per file.
writeFiles() {
  local dir=$1 prefix=$2 extension=$3 count=$4 i
  mkdir -p "$dir"
  for ((i = 0; i < count; i++)); do
    printf '%*s' $(((i * 7919) % 3000)) '' >"$dir/$prefix-$i.$extension"
  done
}

# 40 projects of 10 modules of 10 packages of 42 sources: 172,440 entries.
for ((project = 0; project < 40; project++)); do
  for ((module = 0; module < 10; module++)); do
    for ((package = 0; package < 10; package++)); do
      writeFiles "$home/Documents/Projects/project-$project/module-$module/package-$package" source swift 42
    done
  done
done
# Five of them have their dependencies beside them: 5,050 entries.
for ((project = 0; project < 5; project++)); do
  for ((library = 0; library < 50; library++)); do
    writeFiles "$home/Documents/Projects/project-$project/node_modules/library-$library" index js 20
  done
done
for ((folder = 0; folder < 40; folder++)); do
  writeFiles "$home/Documents/Notes/folder-$folder" note txt 300
  writeFiles "$home/Music/Album $folder" track m4a 30
done
writeFiles "$home/Movies" clip mov 200
writeFiles "$home/Downloads" download zip 600
writeFiles "$home/Desktop" notes txt 300
writeFiles "$home/Pictures/Exports" export pdf 400
for ((folder = 0; folder < 20; folder++)); do
  writeFiles "$home/Library/Caches/com.example.app-$folder" cache db 250
done

if [[ $pictures != 0 ]]; then
  "$bench" --plant-pictures "$home"
fi
echo "entries: $(find "$home" -mindepth 1 | wc -l)"
