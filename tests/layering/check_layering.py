#!/usr/bin/env python3
"""Checks the one-way layering of the sources: hosts -> game -> engine.

The build already keeps each layer's include path to its own folder and those below it; this
check reads the sources themselves, so it also catches what include paths cannot: the game
reaching a platform library directly instead of through the engine.

Usage: check_layering.py [REPO_ROOT]   (exit 1 with one line per violation)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Platform headers: only the engine (and the hosts, tests and benchmarks) may include them.
PLATFORM = re.compile(
    r"^(EGL|GLES\d?|KHR|GL|SDL2)/|^SDL[\w]*\.h$|^(png|pngconf|jpeglib|jerror|jconfig|"
    r"turbojpeg|tiff|tiffio|zlib)\.h$|^pugixml\.hpp$|^nlohmann/")

# (folder, what it may not include, why)
RULES = [
    ("engine", re.compile(r"^(game|hosts)/"), "the engine knows nothing of the game or the hosts"),
    ("game", re.compile(r"^hosts/"), "the game does not know which program runs it"),
    ("game", PLATFORM, "the game reaches the platform only through the engine"),
]

SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c")


def violations(root):
    for folder, banned, why in RULES:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if match and banned.search(match.group(2)):
                    rel = path.relative_to(root)
                    yield f"{rel}:{number}: includes {match.group(2)}: {why}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    if not (root / "engine").is_dir() or not (root / "game").is_dir():
        print(f"check_layering: {root} holds no engine/ and game/ folders", file=sys.stderr)
        return 2
    found = list(violations(root))
    for line in found:
        print(line)
    if found:
        print(f"check_layering: {len(found)} include(s) break the layering "
              "(see docs/architecture.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
