#!/usr/bin/env python3
"""Builds the asset tree again from nothing and compares it, byte for byte, with a built tree.

    reproducible.py BUILT_TREE SRC [--jobs N]

The build's own tree is made incrementally (outputs whose recipe did not change are kept from
earlier builds), so a match also shows that what the cache kept is what its recipe makes now.
Any tool that stamps the time or draws random numbers into its output shows up here.
"""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def tree_files(root):
    for dirpath, _, names in os.walk(root):
        for name in names:
            yield os.path.relpath(os.path.join(dirpath, name), root)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("built")
    ap.add_argument("src")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as td:
        fresh = os.path.join(td, "assets")
        r = subprocess.run([sys.executable, os.path.join(HERE, "build.py"), "--src", a.src, "--out", fresh,
                            "--review", os.path.join(td, "review"), "--jobs", str(a.jobs),
                            "--cache", os.path.join(td, "cache.json")],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            print(r.stdout, end="")
            print("reproducible: the fresh build failed", file=sys.stderr)
            return 1
        built, made = set(tree_files(a.built)), set(tree_files(fresh))
        faults = [f"only in the built tree: {p}" for p in sorted(built - made)]
        faults += [f"only in the fresh build: {p}" for p in sorted(made - built)]
        faults += [f"differs: {p}" for p in sorted(built & made)
                   if not filecmp.cmp(os.path.join(a.built, p), os.path.join(fresh, p), shallow=False)]
    for line in faults:
        print(line)
    print(f"reproducible: {len(built & made)} files compared, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
