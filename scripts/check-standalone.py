#!/usr/bin/env python3
"""Compiles each of the project's files on its own, syntax only, after a unity build.

A unity batch compiles its sources one after another in one translation unit, so a source can
lean on what an earlier one included or declared and still build there, while the file-by-file
`dev` build stops on it. This takes the unity build's own compile commands and runs each source
that follows another in its batch alone, with the same flags but no optimisation and no output;
a header that no source includes first is compiled alone the same way. The first source of a
batch and the sources built outside batches were compiled on their own by the build already.

Compiling every file alone costs more than the unity build itself, so by default only the files
that can have changed since a commit at which every file was known to compile alone are checked:
those whose own text, or the text of a project header they reach, differs from that commit. That
commit is named in scripts/standalone-base; a green `dev` build (which compiles file by file) is
what shows a commit can be named there. Without that commit in the history every file is checked.

Usage: check-standalone.py BUILD_DIR [-j JOBS] [--all | --since COMMIT]
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

PROJECT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OWN_FOLDERS = ("src", "tests", "bench")
UNITY_SOURCE = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
UNITY_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# Flags that name the output, its dependency file or the optimisation; the check sets its own.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def own_file(path):
    relative = os.path.relpath(path, PROJECT)
    return relative.split(os.sep, 1)[0] in OWN_FOLDERS and not relative.startswith("..")


def syntax_only(arguments):
    """The build's command for one file, turned into a syntax-only check without the file."""
    kept = []
    skip_next = False
    for argument in arguments:
        if skip_next:
            skip_next = False
        elif argument in DROPPED_WITH_VALUE:
            skip_next = True
        elif argument in DROPPED or re.match(r"^-(O|g)", argument):
            pass
        else:
            kept.append(argument)
    if os.path.basename(kept[0]) == "ccache":
        kept = kept[1:]
    return kept + ["-O0", "-fsyntax-only"]


def batches(build_dir):
    """Each unity batch's compile command (without its file) and its sources in order; a source
    compiled outside batches comes as a batch of its own."""
    with open(os.path.join(build_dir, "compile_commands.json")) as listing:
        entries = json.load(listing)
    for entry in entries:
        if not entry["file"].endswith((".cpp", ".cxx")):
            continue
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        batch_file = entry["file"]
        command = [argument for argument in syntax_only(arguments) if argument != batch_file]
        if UNITY_SOURCE.search(batch_file):
            with open(batch_file) as batch:
                sources = [m.group(1) for m in map(UNITY_INCLUDE.match, batch) if m]
        else:
            sources = [os.path.normpath(os.path.join(entry["directory"], batch_file))]
        yield entry["directory"], command, sources


def first_quoted_include(source):
    with open(source, errors="replace") as text:
        for line in text:
            match = QUOTED_INCLUDE.match(line)
            if match:
                return match.group(1)
            if line.lstrip().startswith("#include"):
                return None
    return None


INCLUDE_ROOTS = [os.path.join(PROJECT, folder) for folder in OWN_FOLDERS] + [PROJECT]


def resolve_includes(including_file, name):
    """Every project file a quoted include may name: its own folder first, then the include roots."""
    found = []
    for root in [os.path.dirname(including_file)] + INCLUDE_ROOTS:
        candidate = os.path.normpath(os.path.join(root, name))
        if candidate not in found and os.path.isfile(candidate):
            found.append(candidate)
    return found


def project_includes():
    """Each project file and the project headers it names in quoted includes."""
    graph = {}
    for folder in OWN_FOLDERS:
        for root, _, names in os.walk(os.path.join(PROJECT, folder)):
            for name in names:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                named = []
                with open(path, errors="replace") as text:
                    for line in text:
                        match = QUOTED_INCLUDE.match(line)
                        if match:
                            named += resolve_includes(path, match.group(1))
                graph[path] = named
    return graph


def git(*arguments):
    done = subprocess.run(["git", "-C", PROJECT] + list(arguments), capture_output=True, text=True)
    return done.stdout if done.returncode == 0 else None


def changed_since(base):
    """The project files changed since `base`, committed or not; None when `base` is unknown."""
    if git("merge-base", "--is-ancestor", base, "HEAD") is None:
        return None
    changed = git("diff", "--name-only", base)
    untracked = git("ls-files", "--others", "--exclude-standard")
    if changed is None or untracked is None:
        return None
    return {os.path.join(PROJECT, name) for name in (changed + untracked).split()}


def affected_by(changed, graph):
    """Whether a file or a project header it reaches (through quoted includes) is in `changed`."""
    known = {}

    def affected(path, visiting):
        if path in known:
            return known[path]
        if path in changed:
            known[path] = True
            return True
        visiting.add(path)
        result = any(affected(named, visiting) for named in graph.get(path, []) if named not in visiting)
        visiting.discard(path)
        known[path] = result
        return result

    return lambda path: affected(path, set())


def checks(build_dir, graph, wanted):
    """(label, directory, command, stdin) for every file to compile on its own that `wanted` keeps.
    A header takes the flags of a source that includes it (its target has what it includes),
    else those of a source in its folder or the nearest one above."""
    folder_commands = {}
    source_commands = {}
    headers_included_first = set()
    for directory, command, sources in batches(build_dir):
        for position, source in enumerate(sources):
            if not own_file(source):
                continue
            folder_commands.setdefault(os.path.dirname(source), (directory, command))
            source_commands.setdefault(source, (directory, command))
            first = first_quoted_include(source)
            if first:
                headers_included_first.update(resolve_includes(source, first)[:1])
            if position > 0 and wanted(source):
                yield os.path.relpath(source, PROJECT), directory, command + [source], None

    includers = {}
    for path in sorted(graph):
        if path in source_commands:
            for named in graph[path]:
                includers.setdefault(named, path)
    for folder in OWN_FOLDERS:
        for root, _, names in os.walk(os.path.join(PROJECT, folder)):
            for name in sorted(names):
                header = os.path.join(root, name)
                if not name.endswith(".h") or header in headers_included_first or not wanted(header):
                    continue
                if header in includers:
                    directory, command = source_commands[includers[header]]
                else:
                    owner = root
                    while owner.startswith(PROJECT) and owner not in folder_commands:
                        owner = os.path.dirname(owner)
                    if owner not in folder_commands:
                        continue
                    directory, command = folder_commands[owner]
                unit = '#include "%s"\n' % header
                yield os.path.relpath(header, PROJECT), directory, command + ["-x", "c++", "-"], unit


def run(check):
    label, directory, command, unit = check
    started = time.monotonic()
    done = subprocess.run(command, cwd=directory, input=unit, capture_output=True, text=True)
    return label, done.returncode, done.stderr, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("-j", "--jobs", type=int, default=len(os.sched_getaffinity(0)))
    scope = parser.add_mutually_exclusive_group()
    scope.add_argument("--all", action="store_true", help="check every file")
    scope.add_argument("--since", metavar="COMMIT", help="check what changed since COMMIT")
    options = parser.parse_args()

    started = time.monotonic()
    graph = project_includes()
    wanted = lambda path: True
    if not options.all:
        base = options.since
        if base is None:
            try:
                with open(os.path.join(PROJECT, "scripts", "standalone-base")) as named:
                    base = named.read().split()[0]
            except (OSError, IndexError):
                base = "(none)"
        changed = changed_since(base)
        if changed is None:
            print("check-standalone: %s is not in this history; checking every file" % base)
        else:
            print("check-standalone: %d files changed since %s" % (len(changed), base[:12]))
            wanted = affected_by(changed, graph)
    build_dir = os.path.abspath(options.build_dir)
    work = sorted(checks(build_dir, graph, wanted), key=lambda check: check[0])
    failures = []
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for label, status, errors, _ in pool.map(run, work):
            if status != 0:
                failures.append((label, errors))
    usage = os.times()
    cpu = usage.children_user + usage.children_system
    for label, errors in failures:
        lines = errors.splitlines()
        print("%s does not compile on its own:" % label)
        print("\n".join("    " + line for line in lines[:20]))
        if len(lines) > 20:
            print("    …")
    print("check-standalone: %d files compiled on their own, %d failed; %.0f CPU-seconds, %.0f s"
          % (len(work), len(failures), cpu, time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
