#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer than its own, or of a folder
that includes it back: the libraries follow the folders, and an arrow never points up. Within
a folder, the modules (the .h and .cpp of one name) include each other in no circle."""
import pathlib
import re
import sys

# Lower numbers are lower layers. The longest matching prefix gives a file its layer; files of
# one layer may include each other.
LAYERS = {
    "toolkit/base/": 0,
    "toolkit/x11/": 1,
    "toolkit/image/": 1,
    "toolkit/rtf/": 1,
    "toolkit/runtime/": 2,
    "toolkit/widgets/": 3,
    "toolkit/page/": 4,
    "SetupCtrls/SetupTypes.h": 5,
    "SetupCtrls/board/": 6,
    "SetupCtrls/drawings/": 7,
    "SetupCtrls/support/": 8,
    "SetupCtrls/": 9,
    "template/": 10,
    "designer/": 11,
    "tools/kpx360-page/": 11,
    "tools/cardphoto/": 11,
    "app/": 11,
}
# Where a quoted include is looked for, in the order the build's include paths give.
SEARCH = ["toolkit", "SetupCtrls", "template"]


def layer(path):
    best = None
    for prefix, rank in LAYERS.items():
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, rank)
    return best


def resolve(root, including, name):
    here = (root / including).parent / name
    if here.is_file():
        return here.relative_to(root).as_posix()
    for base in SEARCH:
        candidate = root / base / name
        if candidate.is_file():
            return candidate.relative_to(root).as_posix()
    return None


def module(path):
    return path.rsplit(".", 1)[0]


def circles(graph):
    """The strongly connected sets of more than one module, each sorted, found by Tarjan's walk."""
    index, low, on, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            ring = []
            while True:
                top = stack.pop()
                on.discard(top)
                ring.append(top)
                if top == node:
                    break
            if len(ring) > 1:
                found.append(sorted(ring))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    faults = []
    # Module to the modules of its own folder whose headers it includes.
    graph = {}
    sources = set()
    for top in LAYERS:
        if top.endswith("/"):
            sources.update(p for p in (root / top).glob("**/*") if p.suffix in (".h", ".cpp"))
    for source in sorted(sources):
        rel = source.relative_to(root).as_posix()
        mine = layer(rel)
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            m = include.match(line)
            if not m:
                continue
            target = resolve(root, rel, m.group(1))
            if target is None:
                continue
            mod, dep = module(rel), module(target)
            if mod != dep and mod.rsplit("/", 1)[0] == dep.rsplit("/", 1)[0]:
                graph.setdefault(mod, set()).add(dep)
            theirs = layer(target)
            if theirs and theirs[1] > mine[1]:
                faults.append(f"{rel}:{number}: includes {target}, a higher layer ({theirs[0]} above {mine[0]})")
    for ring in circles(graph):
        names = [m.rsplit("/", 1)[1] for m in ring]
        faults.append(f"{ring[0].rsplit('/', 1)[0]}/: modules include each other in a circle: {', '.join(names)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
