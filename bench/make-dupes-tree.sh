#!/usr/bin/env bash
# Builds a folder tree for timing duplicate detection beside jdupes: 179,429 files in 2,000
# folders (8.9 GB), nothing hidden, no name a scan skips, nothing below 1 KiB:
#   - 150,000 files of unique content in 32 sizes (1 to 32 KiB);
#   - 10,000 groups of 2 to 4 identical copies (2 to 256 KiB) spread over the folders;
#   - 300 triples of files equal in the three 64 KiB slices a quick fingerprint reads but
#     different between them, so only a full read tells them apart;
#   - four sets of four 128 MiB files equal in those slices, two of each set identical;
#   - 500 files with a hard link each in another folder.
# The contents come from a seeded generator, so every run builds the same tree.
#   bench/make-dupes-tree.sh [root]     (root defaults to /tmp/corvane-dupes-tree)
set -euo pipefail

root=${1:-/tmp/corvane-dupes-tree}

if [[ -e $root ]]; then
  echo "$root already exists; remove it or name another folder" >&2
  exit 1
fi
mkdir -p "$root"

python3 - "$root" <<'PYTHON'
import os
import random
import sys

root = sys.argv[1]
rng = random.Random(20261218)
KIB = 1024
SLICE = 64 * KIB

# 40 folders at the top, 49 inside each: 2,000 folders.
folders = []
for top in range(40):
    top_path = os.path.join(root, f"set-{top:02d}")
    os.mkdir(top_path)
    folders.append(top_path)
    for inner in range(49):
        inner_path = os.path.join(top_path, f"part-{inner:02d}")
        os.mkdir(inner_path)
        folders.append(inner_path)

# Contents are slices of one random pool, each behind a header naming the file, so no two
# files meet by chance and nothing has to be generated per byte.
pool = rng.randbytes(64 * 1024 * KIB)
extensions = [".dat", ".jpg", ".pdf", ".mp3", ".txt", ".mov", ".zip", ".bin"]
counter = 0


def content(tag, size):
    header = f"{tag}|".encode()
    body = size - len(header)
    start = rng.randrange(0, len(pool) - body)
    return header + pool[start:start + body]


def write(data):
    global counter
    folder = folders[rng.randrange(len(folders))]
    path = os.path.join(folder, f"file-{counter:06d}{extensions[counter % len(extensions)]}")
    counter += 1
    with open(path, "wb") as out:
        out.write(data)
    return path


for index in range(150000):
    write(content(f"unique-{index}", (index % 32 + 1) * KIB))

for group in range(10000):
    size = rng.randrange(2 * KIB, 256 * KIB + 1)
    copies = rng.choices([2, 3, 4], weights=[45, 35, 20])[0]
    data = content(f"group-{group}", size)
    for _ in range(copies):
        write(data)


def differing_outside_slices(data, variant):
    # One byte just past the first slice: none of the three slices covers it.
    changed = bytearray(data)
    changed[SLICE + 100] = (changed[SLICE + 100] + variant) % 256
    return bytes(changed)


for triple in range(300):
    size = rng.randrange(256 * KIB, 1024 * KIB)
    data = content(f"triple-{triple}", size)
    for variant in range(3):
        write(differing_outside_slices(data, variant))

large = 128 * 1024 * KIB
for big in range(4):
    data = f"large-{big}|".encode() + (pool * 2)[: large - len(f"large-{big}|")]
    write(data)
    write(data)
    write(differing_outside_slices(data, 1))
    write(differing_outside_slices(data, 2))

for pair in range(500):
    first = write(content(f"linked-{pair}", rng.randrange(4 * KIB, 64 * KIB)))
    other = folders[rng.randrange(len(folders))]
    while other == os.path.dirname(first):
        other = folders[rng.randrange(len(folders))]
    second = os.path.join(other, f"link-{pair:03d}.dat")
    os.link(first, second)
PYTHON

echo "files: $(find "$root" -type f | wc -l) folders: $(find "$root" -mindepth 1 -type d | wc -l)"
du -sh "$root"
