#!/usr/bin/env python3
"""Counts the include lines of src/ that run from a lower room to a higher one.

The rooms of src/ stand on floors, lowest first (see the layout in README.md):
a file may include its own room and the rooms below it, and the composition
root (the files that make the singletons and start the program) anything. An
include that goes up is a back-reference; the few that the design keeps go through a named
global and say so in their header.

  scripts/include-floors.py            prints the upward include lines by pair of rooms
  scripts/include-floors.py --list     also prints each upward line
  scripts/include-floors.py --check    fails if the engine (3dlib) includes a room
                                       above it, or an effect includes the modes
                                       other than through the headers in SEAMS
"""
import collections
import os
import re
import sys

FLOORS = {
    "platform": 0,
    "framework": 1,
    "resource": 2,
    "3dlib": 3,
    "script": 4,
    "app": 5,
    "contents": 6,
    "net": 6,
    "data": 6,
    "world": 7,
    "ui": 8,
    "actor": 9,
    "effect": 10,
    "mode": 11,
}

# Headers of mode/ that effects may include: the named seams.
SEAMS = set()

# The composition root: the files that make every singleton and start the
# program stand above every room, so their includes are not back-references.
COMPOSITION_ROOT = {"app/Singletons.cpp", "app/WinMain.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path):
    return path.split("/")[0]


def upward_includes(src_root):
    for folder, _, names in os.walk(src_root):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp", ".inc")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src_root)
            source_room = room_of(rel)
            if source_room not in FLOORS or rel in COMPOSITION_ROOT:
                continue
            with open(path, encoding="utf-8", errors="replace") as lines:
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    target_room = room_of(target)
                    if target_room in FLOORS and FLOORS[target_room] > FLOORS[source_room]:
                        yield rel, number, target


def check_failures(found):
    failures = []
    for rel, number, target in found:
        source_room, target_room = room_of(rel), room_of(target)
        if source_room == "3dlib":
            failures.append(f"{rel}:{number}: the engine includes {target}")
        elif source_room == "effect" and target_room == "mode" and target not in SEAMS:
            failures.append(f"{rel}:{number}: an effect includes {target}")
    return failures


def main(arguments):
    src_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    found = list(upward_includes(src_root))
    pairs = collections.Counter((room_of(rel), room_of(target)) for rel, _, target in found)
    files = {rel for rel, _, _ in found}
    print(f"{len(found)} upward include lines in {len(files)} files")
    for (source_room, target_room), count in pairs.most_common():
        print(f"  {source_room:>9} -> {target_room:<9} {count}")
    if "--list" in arguments:
        for rel, number, target in found:
            print(f"{rel}:{number}: {target}")
    if "--check" in arguments:
        failures = check_failures(found)
        for failure in failures:
            print(failure)
        return 1 if failures else 0
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
