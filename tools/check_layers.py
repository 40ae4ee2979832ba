#!/usr/bin/env python3
"""Rejects includes that point upward through the layers, or upward through the folder ranks
inside a layer.

engine <- framework layer (common < framework < storage < animation)
       <- game layer (platform < ui < artworks < progress < puzzle < screens < devtools) <- app

A file may include its own folder, a folder of lower rank in its own layer, and the layers
below. Engine tests, benchmarks and fuzz targets (tests/engine, tests/render, ...) stand on the
engine alone, as it stands on nothing above it; the other tests may bring higher layers and
folders in to check how they meet. Prints one line per upward include, naming the file and the
include, and exits 1 when any. `--self-test` checks the checker on a small tree of its own.
"""
import os
import re
import sys

LAYERS = {
    "engine": 0,
    "framework": 1, "common": 1, "storage": 1, "animation": 1,
    "puzzle": 2, "artworks": 2, "ui": 2, "screens": 2, "progress": 2, "platform": 2, "devtools": 2,
    "app": 3,
}
LAYER_NAMES = ["engine", "framework layer", "game layer", "app"]
# The folders of each layer, lowest rank first (docs/architecture.md gives the reasons).
RANKS = {
    1: ["common", "framework", "storage", "animation"],
    2: ["platform", "ui", "artworks", "progress", "puzzle", "screens", "devtools"],
}
RANK = {folder: index for folders in RANKS.values() for index, folder in enumerate(folders)}
# Mirrored folders whose name is not a source folder.
MIRROR_ALIASES = {"render": "engine"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([A-Za-z_]+)/[^">]*[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def folder_of_file(relative):
    """The source folder whose rules a file follows, or None for files left unchecked."""
    parts = relative.split("/")
    if parts[0] in LAYERS:
        return parts[0]
    if parts[0] in ("tests", "bench", "fuzz") and len(parts) > 2:
        folder = MIRROR_ALIASES.get(parts[1], parts[1])
        return "engine" if LAYERS.get(folder) == 0 else None
    return None


def problem_of(own, target):
    """Why an include from folder `own` into folder `target` points upward, or None."""
    if target not in LAYERS or target == own:
        return None
    if LAYERS[target] > LAYERS[own]:
        return f"{LAYER_NAMES[LAYERS[own]]} reaches into the {LAYER_NAMES[LAYERS[target]]}"
    if LAYERS[target] == LAYERS[own] and own in RANK and target in RANK and RANK[target] >= RANK[own]:
        higher = "higher" if RANK[target] > RANK[own] else "the same"
        return f"{own}/ reaches {target}/, of {higher} rank in the {LAYER_NAMES[LAYERS[own]]}"
    return None


def check(root):
    problems = []
    for top in list(LAYERS) + ["tests", "bench", "fuzz"]:
        base = os.path.join(root, top)
        for directory, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                own = folder_of_file(relative)
                if own is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        why = problem_of(own, match.group(1))
                        if why:
                            problems.append(f"{relative}:{number}: upward include \"{line.strip()}\" ({why})")
    return problems


def self_test():
    """The checker's own cases, each on a throwaway tree: includes down a rank, within a
    folder and from the tests pass; includes up a rank, up a layer and from an engine test
    into the framework are rejected, naming the file."""
    import tempfile
    cases = [
        ("ui/Label.cpp", '#include "platform/Vibration.h"', False),
        ("platform/Vibration.cpp", '#include "ui/Label.h"', True),
        ("common/pools/Pool.h", '#include "framework/TypeNames.h"', True),
        ("animation/Tween.cpp", '#include "common/pools/Pool.h"', False),
        ("storage/Json.cpp", '#include "puzzle/Sphere.h"', True),
        ("screens/Result.cpp", '#include "screens/Gallery.h"', False),
        ("tests/puzzle/SphereTest.cpp", '#include "devtools/Menu.h"', False),
        ("tests/engine/MathTest.cpp", '#include "common/pools/Pool.h"', True),
    ]
    failures = 0
    for relative, include, rejected in cases:
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as source:
                source.write(include + "\n")
            found = check(root)
            if bool(found) != rejected or (found and relative not in found[0]):
                print(f"self-test: {relative} with {include}: expected {'a' if rejected else 'no'} problem, got {found}")
                failures += 1
    return failures


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        return 1 if self_test() else 0
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} upward include(s): reach a higher layer or folder through an event or an interface it registers.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
