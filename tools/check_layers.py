#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The game's layers, lowest first (a file may include its own layer and those below it):
  platform (the engine and the platform services)
  definitions -> data -> util -> widgets, sound, novel
  -> screens (phone, items, skills, notebook, settings, elevator) -> scenes -> runner -> main

Usage: check_layers.py [SRC_DIR]   (default: the src/ next to this tools/ folder, with its debt)
Prints each offending include as FILE:LINE: what it includes, and exits 1 when there is one.

tools/layer_debt.txt lists the includes against the layers that are known and not yet mended,
one "FILE INCLUDED" pair a line. They are reported but do not fail the check; an entry that no
longer occurs fails it, so the list only shrinks.
"""
import os
import re
import sys

LAYERS = [
    ["platform"],
    ["definitions"],
    ["data"],
    ["util"],
    ["widgets", "sound", "novel"],
    ["phone", "items", "skills", "notebook", "settings", "elevator"],
    ["scenes"],
    ["runner"],
    ["main"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer rank of a path under src/ (its first folder), or None when it has none."""
    top = path.replace("\\", "/").split("/", 1)[0]
    return RANK.get(top)


def check(src):
    faults = []
    unknown = set()
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                unknown.add(rel.split("/", 1)[0])
                continue
            with open(full, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    theirs = layer_of(target)
                    if theirs is None:
                        # A header beside the file, or one of ours under a folder no layer names.
                        if "/" in target:
                            unknown.add(target.split("/", 1)[0])
                        continue
                    if theirs > own:
                        faults.append(f"{rel}:{number}: includes {target} "
                                      f"({target.split('/', 1)[0]} is above {rel.split('/', 1)[0]})")
    return faults, unknown


def read_debt(path):
    debt = set()
    if not os.path.exists(path):
        return debt
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                file, target = line.split()
                debt.add((file, target))
    return debt


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    # The known debt belongs to this repository's tree; another tree is checked without it.
    if len(sys.argv) > 1:
        src, debt = sys.argv[1], set()
    else:
        src, debt = os.path.join(here, "..", "src"), read_debt(os.path.join(here, "layer_debt.txt"))
    faults, unknown = check(src)
    failing = []
    seen = set()
    for f in faults:
        file, _, rest = f.split(":", 2)
        target = rest.split()[1]
        if (file, target) in debt:
            seen.add((file, target))
            print(f"known: {f}")
        else:
            failing.append(f)
    for u in sorted(unknown):
        failing.append(f"{u}/: a folder of src/ that no layer names (add it to tools/check_layers.py)")
    for file, target in sorted(debt - seen):
        failing.append(f"tools/layer_debt.txt: {file} no longer includes {target}; take the line out")
    for f in failing:
        print(f)
    if failing:
        print(f"{len(failing)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
