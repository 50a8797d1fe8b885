#!/usr/bin/env python3
"""The speed and memory goals of the benchmarks, and the table scripts/bench-goals prints.

Each goal is written once, here. A figure is a counter of one benchmark run (its median over
the repetitions), or, for the sprites, our renderer's median over SDL_Renderer's for the same
sprites in the same run. Figures without a goal are printed for context.
"""

import argparse
import json
import re
import sys

ONE, DEFAULT = "raster_threads:1", "raster_threads:-1"

# (benchmark name pattern, counter, goal: at most this). The pattern is a regular expression
# over the run name without its "/iterations:..." and repetition suffixes.
GOALS = [
    (rf"BM_MakeupFrame/{ONE}", "frame_over_screen", 1.6),
    (rf"BM_MakeupFrame/{DEFAULT}", "frame_over_screen", 2.5),
    (rf"BM_MakeupFrame/{ONE}", "frame_over_fill", 1.3),
    (rf"BM_MakeupFrame/{DEFAULT}", "frame_over_fill", None),
    (rf"BM_SpaFrame/page:\d/{ONE}", "frame_over_screen", 1.6),
    (rf"BM_SpaFrame/page:\d/{DEFAULT}", "frame_over_screen", 2.5),
    (rf"BM_SpaFrame/page:\d/{ONE}", "frame_over_fill", 1.3),
    (rf"BM_SpaFrame/page:\d/{DEFAULT}", "frame_over_fill", None),
    (r"BM_(Makeup|Spa)Frame/.*", "main_cpu_ms", None),
    (r"BM_(Makeup|Spa)Frame/.*", "submit_ms", None),
    (r"BM_PhotoSave/threads:-?\d+", "save_over_encode", 1.2),
    (r"BM_PhotoSave/threads:-?\d+", "press_over_capture", 1.2),
    (r"BM_MakeupSceneBuild/threads:-?\d+", "build_over_baseline", 1.3),
    (r"BM_(Makeup|Spa)Stroke(Fast)?", "late_over_early", 1.2),
    (r"BM_SpaMakeupCycles.*", "rss_50_over_1", 1.05),
    (r"BM_SpaMakeupCycles.*", "cache_bytes_50_over_1", 1.05),
    (r"BM_SpaMakeupCycles.*", "live_textures_50_over_1", 1.05),
]

# Ours over SDL_Renderer's, per sprite count and thread count: (figure, goal).
SPRITE_GOALS = [("time", 1.0), ("main_cpu_ms", 1.0)]

# Plain times shown for context (milliseconds).
TIMES = [r"BM_PaintMove/\d+", r"BM_JpegSave", r"BM_PngDecode", r"BM_JpegEncodePhoto"]


def medians(paths):
    """Run name (without the iteration and repetition suffixes) -> the median aggregate."""
    runs = {}
    for path in paths:
        try:
            with open(path) as f:
                text = f.read()
            if not text.strip():
                continue  # the filter matched none of that program's benchmarks
            data = json.loads(text)
        except (OSError, ValueError) as error:
            print(f"bench-goals: cannot read {path}: {error}", file=sys.stderr)
            continue
        for b in data.get("benchmarks", []):
            if b.get("aggregate_name") != "median":
                continue
            if b.get("error_occurred"):
                continue
            name = re.sub(r"/(iterations|min_time|repeats|real_time).*$", "", b["run_name"])
            runs[name] = b
    return runs


def milliseconds(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
    return run["real_time"] * scale


def rows(runs):
    out = []
    for pattern, counter, goal in GOALS:
        for name in sorted(n for n in runs if re.fullmatch(pattern, n)):
            value = runs[name].get(counter)
            if value is not None:
                out.append((f"{name} {counter}", value, goal))
    for name in sorted(n for n in runs if n.startswith("BM_Sprites/")):
        sdl = runs.get(name.replace("BM_Sprites/", "BM_SpritesSdlRenderer/"))
        if not sdl:
            continue
        ours = runs[name]
        for figure, goal in SPRITE_GOALS:
            if figure == "time":
                a, b = milliseconds(ours), milliseconds(sdl)
            else:
                a, b = ours.get(figure), sdl.get(figure)
            if a is not None and b:
                out.append((f"{name} {figure} over SDL_Renderer's", a / b, goal))
    for pattern in TIMES:
        for name in sorted(n for n in runs if re.fullmatch(pattern, n)):
            out.append((f"{name} ms", milliseconds(runs[name]), None))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("results", nargs="+")
    parser.add_argument("--started", default="")
    parser.add_argument("--load-start", default="")
    parser.add_argument("--load-end", default="")
    parser.add_argument("--repetitions", default="")
    args = parser.parse_args()

    table = rows(medians(args.results))
    width = max([len(r[0]) for r in table] + [6])
    print(f"Benchmark goals, {args.started}, medians of {args.repetitions} repetitions, "
          f"interleaved")
    print(f"Load average (1, 5, 15 min) at the start: {args.load_start}; "
          f"at the end: {args.load_end}")
    print()
    print(f"{'figure':<{width}}  {'median':>9}  {'goal':>7}  met")
    missed = 0
    for figure, value, goal in table:
        if goal is None:
            print(f"{figure:<{width}}  {value:>9.3f}  {'-':>7}  -")
            continue
        met = value <= goal
        missed += not met
        print(f"{figure:<{width}}  {value:>9.3f}  {'<= ' + format(goal, 'g'):>7}  "
              f"{'yes' if met else 'NO'}")
    goals = sum(1 for r in table if r[2] is not None)
    print()
    print(f"{goals - missed} of {goals} goals met")
    if not table:
        print("bench-goals: no figures (did the benchmarks run?)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
