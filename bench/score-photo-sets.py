#!/usr/bin/env python3
"""Scores lists of look-alike sets against the truth file of make-photo-set.

    bench/score-photo-sets.py <folder> <list>...

Each list holds one set a line, paths separated by blanks (what corvane-bench-photos --list and
findimagedupes print). A planted pair is found when both of its pictures share a line; a false
pair is any two pictures on one line that come from different pictures of the set. Prints one
line per list: "planted=<n> found=<n> recall=<r> false_pairs=<n>".
"""
import itertools
import os
import re
import sys


def family(path):
    match = re.search(r"photo-(\d+)", os.path.basename(path))
    return match.group(1) if match else path


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder = os.path.realpath(sys.argv[1])
    with open(os.path.join(folder, "truth.tsv"), encoding="utf-8") as truth:
        planted = [tuple(os.path.join(folder, part) for part in line.split("\t")[:2]) for line in truth if line.strip()]
    for listing in sys.argv[2:]:
        set_of = {}
        false_pairs = 0
        with open(listing, encoding="utf-8") as sets:
            for number, line in enumerate(sets):
                paths = [os.path.realpath(path) for path in line.split()]
                for path in paths:
                    set_of[path] = number
                false_pairs += sum(1 for a, b in itertools.combinations(paths, 2) if family(a) != family(b))
        found = sum(1 for a, b in planted if a in set_of and set_of.get(a) == set_of.get(b))
        recall = found / len(planted) if planted else 0.0
        print(f"{listing}: planted={len(planted)} found={found} recall={recall:.2f} false_pairs={false_pairs}")


if __name__ == "__main__":
    main()
