#!/usr/bin/env python3
"""Plants include circles in small trees and expects the layer check to name them, and a chain
that is no circle to pass."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).with_name("check-layers.py")

CASES = [
    # name, files and what they include, the circle expected (none: passes)
    ("header to header", {"A.h": ["B.h"], "B.h": ["A.h"]}, "A, B"),
    ("source to header and back", {"A.h": [], "A.cpp": ["B.h"], "B.h": [], "B.cpp": ["A.h"]}, "A, B"),
    ("three round", {"A.cpp": ["B.h"], "B.h": [], "B.cpp": ["C.h"], "C.h": [], "C.cpp": ["A.h"], "A.h": []},
     "A, B, C"),
    ("a chain", {"A.cpp": ["B.h"], "B.h": [], "B.cpp": ["C.h"], "C.h": [], "A.h": []}, None),
    ("own header", {"A.h": [], "A.cpp": ["A.h"]}, None),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        folder = pathlib.Path(root) / "SetupCtrls" / "board"
        folder.mkdir(parents=True)
        for name, includes in files.items():
            (folder / name).write_text("".join(f'#include "{i}"\n' for i in includes), encoding="utf-8")
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    faults = []
    for name, files, circle in CASES:
        code, out = run(files)
        if circle is None and (code != 0 or out):
            faults.append(f"{name}: expected to pass, got {code}: {out.strip()}")
        if circle is not None and (code != 1 or f"in a circle: {circle}\n" not in out):
            faults.append(f"{name}: expected the circle {circle}, got {code}: {out.strip()}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
