#!/usr/bin/env python3
"""Refuses an #include that runs from a lower layer into a higher one.

The layers and their order are in layers.txt at the root of the tree. Every
`#include "folder/..."` of a source file under a layer's folder must name its own layer
or one listed before it. Prints each offending line as file:line: text and exits 1 when
there is one; tests, benchmarks and fuzzers may include anything.

Usage: check-layers.py [ROOT]   (default: the tree this script lives in)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def read_layers(root):
    layers = []
    for line in (root / "layers.txt").read_text().splitlines():
        name = line.split("#", 1)[0].strip()
        if name:
            layers.append(name)
    return layers


def check(root):
    layers = read_layers(root)
    rank = {name: i for i, name in enumerate(layers)}
    faults = []
    for layer in layers:
        folder = root / layer
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc") or not path.is_file():
                continue
            for number, text in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                target = match.group(1)
                if target in rank and rank[target] > rank[layer]:
                    faults.append(f"{path.relative_to(root)}:{number}: {text.strip()}"
                                  f"  ({layer} may not use {target}, a layer above it)")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run against the layers of {root / 'layers.txt'}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
