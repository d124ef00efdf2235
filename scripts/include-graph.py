#!/usr/bin/env python3
"""Prints which areas each area includes, and any include that runs back up.

    scripts/include-graph.py

The layers and what each sits on are read from the qxm_layer(...) lines of CMakeLists.txt,
the includes from the sources and headers of src/<area> and include/qxmaterial/<area> (and
dbconnection/). The build refuses such an include anyway; this is the picture of it. Exits 1
when an include runs back up.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
LAYER = re.compile(r"qxm_layer\((\w+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'#include [<"](?:qxmaterial/)?(\w+)/')


def layers():
    """Each area and the areas directly below it, in the order CMakeLists.txt gives."""
    below = {}
    for name, rest in LAYER.findall((ROOT / "CMakeLists.txt").read_text()):
        words = rest.split()
        under = []
        if "BELOW" in words:
            for word in words[words.index("BELOW") + 1:]:
                if word.isupper():
                    break
                under.append(word)
        below[name] = under
    return below


def reachable(below, area):
    seen, todo = set(), list(below[area])
    while todo:
        lower = todo.pop()
        if lower not in seen:
            seen.add(lower)
            todo += below[lower]
    return seen


def files_of(area):
    folders = [ROOT / "dbconnection"] if area == "dbconnection" else [
        ROOT / "src" / area, ROOT / "include" / "qxmaterial" / area]
    for folder in folders:
        yield from (p for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))


def main():
    below = layers()
    failed = False
    for area in below:
        allowed = reachable(below, area) | {area}
        used = {}
        for path in files_of(area):
            for target in INCLUDE.findall(path.read_text()):
                if target in below:
                    used.setdefault(target, set()).add(path.relative_to(ROOT))
        others = sorted(t for t in used if t != area)
        print(f"{area:12} -> {', '.join(others) if others else '(nothing of the library)'}")
        for target in others:
            if target not in allowed:
                failed = True
                for path in sorted(used[target]):
                    print(f"    runs back up: {path} includes {target}/")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
