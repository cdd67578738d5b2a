#!/usr/bin/env python3
"""Fails on an include from one folder to another that the table of folder layers does not hold.

A folder is a part of the game under Classes/, or engine/, jni/ or host/. Tests and benchmarks
may include anything. A new dependency between folders is a design change: add it to the table
(and, where it makes two folders need each other, to CYCLES) in the same change.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Which folders each folder's files may include, besides its own.
ALLOWED = {
    "engine": set(),
    "Utils": {"engine"},
    "platform": {"engine"},
    # The application starts on the title screen.
    "core": {"engine", "Utils", "platform", "screens"},
    "play": {"engine", "Utils", "core", "platform", "screens", "stages"},
    "objects": {"engine", "Utils", "core", "platform", "play", "stages"},
    "stages": {"engine", "Utils", "core", "platform", "play", "objects"},
    "screens": {"engine", "Utils", "core", "platform", "play"},
    "jni": {"core"},
    "host": {"engine", "core", "platform"},
}

# Pairs of folders that include each other, as the design has them.
CYCLES = {
    frozenset({"core", "screens"}): "the application starts the title; the screens use core",
    frozenset({"play", "screens"}): "the play scene opens the result screen; the screens start play",
    frozenset({"play", "stages"}): "the play scene hosts a stage; a stage reaches its scene",
    frozenset({"objects", "stages"}): "a stage builds its objects; an object's rules reach its stage",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(relative):
    parts = relative.split("/")
    return parts[1] if parts[0] == "Classes" else parts[0]


def resolve(including_dir, name):
    """The file a quoted include names, as the compiler finds it; None when nothing matches."""
    candidates = [os.path.join(including_dir, name), os.path.join(ROOT, "Classes", name),
                  os.path.join(ROOT, "engine", name)]
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.relpath(os.path.normpath(candidate), ROOT)
    return None


def sources():
    for top in ("Classes", "engine", "jni", "host"):
        for directory, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(directory, name)


def table_faults():
    faults = []
    for folder, allowed in ALLOWED.items():
        for other in allowed:
            pair = frozenset({folder, other})
            if folder in ALLOWED.get(other, set()) and pair not in CYCLES:
                faults.append(f"table: {folder} and {other} include each other; list it in CYCLES")
    return faults


def include_faults():
    faults = []
    for path in sources():
        relative = os.path.relpath(path, ROOT)
        folder = folder_of(relative)
        if folder not in ALLOWED:
            faults.append(f"{relative}: the folder {folder} has no row in the table")
            continue
        with open(path, encoding="utf-8") as source:
            text = source.read()
        for match in INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            target = resolve(os.path.dirname(path), match.group(1))
            if target is None:
                faults.append(f'{relative}:{line}: "{match.group(1)}" is none of our files')
                continue
            other = folder_of(target)
            if other != folder and other not in ALLOWED[folder]:
                faults.append(f"{relative}:{line}: {folder} may not include {other} ({target})")
    return faults


def main():
    faults = table_faults() + include_faults()
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
