#!/usr/bin/env python3
"""Rejects includes that point upward through the layers.

engine <- framework layer (framework, common, storage, animation)
       <- game layer (puzzle, artworks, ui, screens, progress, platform, devtools) <- app

A file may include its own layer and the layers below. Engine tests, benchmarks and fuzz
targets (tests/engine, tests/render, ...) stand on the engine alone, as it stands on nothing
above it; the other tests may bring higher layers in to check how the layers meet.
Prints one line per upward include, naming the file and the include, and exits 1 when any.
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
# Mirrored folders whose name is not a source folder.
MIRROR_ALIASES = {"render": "engine"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([A-Za-z_]+)/[^">]*[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_of_file(relative):
    parts = relative.split("/")
    if parts[0] in LAYERS:
        return LAYERS[parts[0]]
    if parts[0] in ("tests", "bench", "fuzz") and len(parts) > 2:
        folder = MIRROR_ALIASES.get(parts[1], parts[1])
        return 0 if LAYERS.get(folder) == 0 else None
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
                own = layer_of_file(relative)
                if own is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = LAYERS.get(match.group(1))
                        if target is not None and target > own:
                            problems.append(
                                f"{relative}:{number}: upward include \"{line.strip()}\" "
                                f"({LAYER_NAMES[own]} reaches into the {LAYER_NAMES[target]})")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} upward include(s): reach a higher layer through an interface or a registration it fills in.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
