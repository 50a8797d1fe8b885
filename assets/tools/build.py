#!/usr/bin/env python3
"""Builds the runtime asset tree from the text sources in assets/.

    build.py --src assets --out build/assets --review build/assets-review [--jobs N]

Pictures are SVG rendered with rsvg-convert (the spa background goes on to a JPEG
through cjpeg), sounds are synthesised with sox or spoken with espeak-ng and encoded
with lame, catalogues and particle files are copied. Each output remembers the hash of
the recipe that made it (in OUT/.asset-cache.json), so a rebuild only redoes outputs
whose recipe changed. The build then checks that every file a catalogue, a particle
file or the game's fixed names refer to exists, and draws the review sheets.
"""
import argparse
import concurrent.futures as cf
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import assetreg  # noqa: E402

RECIPE_VERSION = "3"   # bump to force every output to be made again


def key_of(*parts):
    h = hashlib.sha1(RECIPE_VERSION.encode())
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode())
        h.update(b"\0")
    return h.hexdigest()


def run(args, **kw):
    r = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, args))}\n{r.stderr.decode(errors='replace')}")
    return r


def make_picture(out, rel, svg):
    dst = os.path.join(out, rel)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with tempfile.TemporaryDirectory() as td:
        src = os.path.join(td, "a.svg")
        with open(src, "w") as f:
            f.write(svg)
        if rel.endswith(".jpg"):
            import pngread
            png = os.path.join(td, "a.png")
            run(["rsvg-convert", "-b", "white", src, "-o", png])
            ppm = os.path.join(td, "a.ppm")
            pngread.png_to_ppm(png, ppm)
            run(["cjpeg", "-quality", "86", "-optimize", "-outfile", dst + ".part", ppm])
        else:
            run(["rsvg-convert", src, "-o", dst + ".part"])
    os.replace(dst + ".part", dst)


def make_sound(out, rel, steps):
    dst = os.path.join(out, rel)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with tempfile.TemporaryDirectory() as td:
        for step in steps:
            args = [a.replace("{tmp}", td).replace("{out}", dst + ".part") for a in step]
            run(args)
    os.replace(dst + ".part", dst)


def make_copy(out, rel, src_root, src):
    dst = os.path.join(out, rel)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(os.path.join(src_root, src), dst + ".part")
    os.replace(dst + ".part", dst)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--review", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--stamp")
    ap.add_argument("--cache", help="where the record of recipes lives (default: OUT/.asset-cache.json)")
    a = ap.parse_args()
    src_root = os.path.abspath(a.src)
    out = os.path.abspath(a.out)
    os.makedirs(out, exist_ok=True)
    t0 = time.time()

    import art_shell, art_makeup, art_spa, particles, sounds  # noqa: F401  (they register)
    art_shell.register()
    art_makeup.register()
    art_spa.register()
    particles.register(src_root)
    sounds.register(src_root)
    for name in sorted(os.listdir(os.path.join(src_root, "catalogues"))):
        if name.endswith(".plist"):
            assetreg.copy(name, os.path.join("catalogues", name))

    cache_path = os.path.abspath(a.cache) if a.cache else os.path.join(out, ".asset-cache.json")
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}

    jobs = []
    wanted = {}
    for rel, svg in assetreg.PICTURES.items():
        k = key_of("pic", rel, svg)
        wanted[rel] = k
        jobs.append((rel, k, lambda rel=rel, svg=svg: make_picture(out, rel, svg)))
    for rel, steps in assetreg.SOUNDS.items():
        k = key_of("snd", rel, json.dumps(steps))
        wanted[rel] = k
        jobs.append((rel, k, lambda rel=rel, steps=steps: make_sound(out, rel, steps)))
    for rel, src in assetreg.COPIES.items():
        with open(os.path.join(src_root, src), "rb") as f:
            k = key_of("cp", rel, f.read())
        wanted[rel] = k
        jobs.append((rel, k, lambda rel=rel, src=src: make_copy(out, rel, src_root, src)))

    todo = [j for j in jobs if cache.get(j[0]) != j[1] or not os.path.exists(os.path.join(out, j[0]))]
    # long jobs first so that the pool stays busy to the end
    todo.sort(key=lambda j: (not j[0].endswith(".mp3"), not j[0].endswith(".jpg")))
    failed = []
    with cf.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        futs = {pool.submit(fn): (rel, k) for rel, k, fn in todo}
        for fut in cf.as_completed(futs):
            rel, k = futs[fut]
            try:
                fut.result()
                cache[rel] = k
            except Exception as e:  # report every failure, not just the first
                failed.append(rel)
                cache.pop(rel, None)
                print(f"assets: cannot make {rel}: {e}", file=sys.stderr)
    for rel in list(cache):
        if rel not in wanted:
            try:
                os.remove(os.path.join(out, rel))
            except OSError:
                pass
            del cache[rel]
    with open(cache_path, "w") as f:
        json.dump(cache, f, indent=0, sort_keys=True)
    print(f"assets: {len(todo)} of {len(jobs)} outputs made in {time.time() - t0:.1f} s")
    if 0 < len(todo) <= 8:
        print("assets: made " + ", ".join(sorted(j[0] for j in todo)))
    if failed:
        return 1

    import check
    problems = check.check_tree(out, src_root)
    for p in problems:
        print(f"assets: {p}", file=sys.stderr)
    if problems:
        return 1

    import review
    review.build(out, os.path.abspath(a.review), src_root, a.jobs, bool(todo), cache_path)
    print(f"assets: done in {time.time() - t0:.1f} s")
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
