#!/usr/bin/env python3
"""Checks the one-way layering of the sources: hosts -> game -> engine.

The build already keeps each layer's include path to its own folder and those below it; this
check reads the sources themselves, so it also catches what include paths cannot: the game
reaching a platform library directly instead of through the engine, the portable engine
reaching a window system, GL context maker or sound system that only its platform backends
(engine/platform/<backend>/, each a library a build may leave out) may use, a game folder
including one that does not stand below it in the game's order, a part of the game reaching
the running context past the game's helpers, and an engine module including one that does
not stand above it in the engine's order.

Usage: check_layering.py [REPO_ROOT] [--listed REL]...   (exit 1 with one line per violation)

--listed adds a file to those allowed to still reach the running context, for the fixture that
shows a stale entry is caught however short the real list has grown.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Platform headers: only the engine (and the hosts, tests and benchmarks) may include them.
PLATFORM = re.compile(
    r"^(EGL|GLES\d?|KHR|GL|SDL2)/|^SDL[\w]*\.h$|^(png|pngconf|jpeglib|jerror|jconfig|"
    r"turbojpeg|tiff|tiffio|zlib)\.h$|^pugixml\.hpp$|^nlohmann/")

# What makes a window, a GL context or sound: inside the engine, only the backend of that
# platform includes it. GLES itself is what the renderer draws with, everywhere.
SDL = re.compile(r"^SDL2/|^SDL[\w]*\.h$")
EGL = re.compile(r"^(EGL|KHR)/")
BROWSER = re.compile(r"^emscripten(/|\.h$)")
WINDOW_SYSTEM = re.compile("|".join(p.pattern for p in (SDL, EGL, BROWSER)) + r"|^GLES\d?/|^GL/")
# A platform type named in code (comments aside): SDL's and its mixer's, EGL's, GL's own
# integer types, the browser toolchain's.
PLATFORM_TYPE = re.compile(
    r"\b(SDL_\w+|Mix_\w+|EGL[A-Z]\w*|GL(uint|int|enum|sizei|float|boolean|char|bitfield)|"
    r"emscripten_\w+|EM_[A-Z]\w*)\b")

BACKEND = "engine/platform/"
PORTABLE_ENGINE = "the portable engine names no platform: that is a backend's job (engine/platform/)"


def in_folder(folder):
    return lambda rel: rel.startswith(folder + "/")


def outside(*folders):
    return lambda rel: not any(rel.startswith(f + "/") for f in folders)


def portable_engine(rel):
    return rel.startswith("engine/") and not rel.startswith(BACKEND)


def portable_engine_header(rel):
    return portable_engine(rel) and rel.endswith((".h", ".hpp"))


# Inside the game, the running context is reached by the static helpers of game/services/
# (placement, sound, pictures, settings, the log, ...), each over one or two of its services,
# and by the shell's two files that start the engine; every other part asks a helper.
CONTEXT_HEADER = "engine/core/Context.h"
GAME_REACHES_THE_CONTEXT = ("game/shell/GameApplication.cpp", "game/shell/NativeEntry.cpp")


def game_part_below_the_helpers(rel):
    return (rel.startswith("game/") and not rel.startswith("game/services/")
            and rel not in GAME_REACHES_THE_CONTEXT)


# (which files, what they may not include, why): the first rule a line breaks is reported.
RULES = [
    (in_folder("engine"), re.compile(r"^(game|hosts)/"),
     "the engine knows nothing of the game or the hosts"),
    (in_folder("game"), re.compile(r"^hosts/"), "the game does not know which program runs it"),
    (in_folder("game"), PLATFORM, "the game reaches the platform only through the engine"),
    (in_folder("game"), re.compile("^" + BACKEND),
     "the game reaches the platform only through the engine's portable interfaces"),
    (game_part_below_the_helpers, re.compile("^" + re.escape(CONTEXT_HEADER) + "$"),
     "in the game, only game/services/ (and the shell's start of the engine) reaches the running "
     "context: ask the helper that holds the service (MultiRes, Sfx, Art, GameLog, ...)"),
    (portable_engine_header, WINDOW_SYSTEM, PORTABLE_ENGINE),
    (portable_engine, re.compile("^" + BACKEND), "the portable engine uses no backend; hosts pick"),
    (lambda rel: rel.startswith("engine/") and outside("engine/platform/sdl")(rel), SDL,
     "only the SDL backend (engine/platform/sdl) includes SDL"),
    (lambda rel: rel.startswith("engine/") and outside("engine/platform/egl",
                                                        "engine/platform/web")(rel), EGL,
     "only the EGL backend and a browser's (engine/platform/egl, web) include EGL"),
    (lambda rel: rel.startswith("engine/") and outside("engine/platform/web")(rel), BROWSER,
     "only a browser backend (engine/platform/web) includes the browser's headers"),
]

# --- The order among the engine's modules ------------------------------------------------
# A module includes only modules of a lower tier: one way, so no two modules depend on each
# other. Scene holds the node, the scheduler that runs its actions and timers and the Action
# interface they step; actions is the library of concrete actions, which act on nodes. The
# context (core) is the composition root: it makes every service, so everything it holds is
# below it, and what a host drives (app) and the backends that make surfaces and sound
# (platform) are above it.
ENGINE_TIERS = [
    ("base",),
    ("files",),
    ("scene",),
    ("actions",),
    ("render", "audio", "input"),
    ("particles", "ui"),
    ("bridge",),
    ("core",),
    ("app",),
    ("platform",),
]
ENGINE_TIER = {module: rank for rank, tier in enumerate(ENGINE_TIERS) for module in tier}
ENGINE_MODULE = re.compile(r"^engine/([^/]+)/")

# The running context reached from below it (engine/core/Context.h included below core): by
# no file any more, and no file may be added here. The check that each listed file still does
# stays, shown on the fixture (--listed).
STILL_REACH_THE_CONTEXT = set()


def engine_module(rel):
    match = ENGINE_MODULE.match(rel)
    return match.group(1) if match else None


def engine_order_violation(rel, included):
    """Why `rel` may not include `included` under the engine's order, or None."""
    own, other = engine_module(rel), engine_module(included)
    if own is None or other is None or own == other:
        return None
    if own not in ENGINE_TIER:
        return None  # reported once for the file (unplaced_module)
    if other not in ENGINE_TIER:
        return f"engine/{other}/ has no place in the engine's order (ENGINE_TIERS)"
    if ENGINE_TIER[other] < ENGINE_TIER[own]:
        return None
    if included == CONTEXT_HEADER and rel in STILL_REACH_THE_CONTEXT:
        return None
    return (f"engine/{own}/ is below engine/{other}/ in the engine's order "
            "(see docs/architecture.md)")


def unplaced_module(rel):
    """Why a file of the engine sits in a module the order does not place, or None."""
    own = engine_module(rel)
    if own is None or own in ENGINE_TIER:
        return None
    return f"engine/{own}/ has no place in the engine's order (ENGINE_TIERS)"


def stale_context_reaches(root):
    for rel in sorted(STILL_REACH_THE_CONTEXT) + list(GAME_REACHES_THE_CONTEXT):
        path = root / rel
        if path.is_file() and not any(
                (m := INCLUDE.match(line)) and m.group(2) == CONTEXT_HEADER
                for line in code_lines(path.read_text(encoding="utf-8", errors="replace"))):
            listed = ("GAME_REACHES_THE_CONTEXT" if rel in GAME_REACHES_THE_CONTEXT else
                      "STILL_REACH_THE_CONTEXT")
            yield f"{rel}: no longer reaches the context: take it off {listed}"


# --- The order among the game's folders ---
# Rows from the bottom up: a folder includes its own files and those of the rows below it,
# never a neighbour in its row nor a row above, so no two folders can form a cycle. Where a
# lower part must reach a higher one, it owns the interface the higher one implements
# (menu/PhotoSubject.h, menu/FinalScreenHost.h), takes a callback (bridge/VideoAd.h), or
# declares what the top defines (flow/Screens.h, defined by shell/Screens.cpp, the one file
# that knows every screen). docs/architecture.md draws the same rows.
GAME_ORDER = [
    ("services", "flow"),
    ("painting", "bridge"),
    ("catalogue",),
    ("ui", "dialogs"),
    ("menu",),
    ("makeup", "spa"),
    ("shell",),
]
GAME_ROW = {folder: row for row, folders in enumerate(GAME_ORDER) for folder in folders}


def game_folder(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "game" else None


def game_order_problem(rel, included):
    """Why the game file `rel` may not include `included`, or None when it may."""
    source, target = game_folder(rel), game_folder(included)
    if not rel.startswith("game/") or not included.startswith("game/") or source == target:
        return None
    for folder, path in ((source, rel), (target, included)):
        if folder not in GAME_ROW:
            place = f"game/{folder}" if folder else path
            return (f"{place} has no place in the game's order "
                    "(GAME_ORDER in tests/layering/check_layering.py)")
    if GAME_ROW[target] < GAME_ROW[source]:
        return None
    if GAME_ROW[target] == GAME_ROW[source]:
        return (f"game/{target} stands beside game/{source} in the game's order: neither "
                "includes the other")
    return (f"game/{target} stands above game/{source} in the game's order: the lower part "
            "reaches it through an interface or a callback of its own")


SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c")
COMMENT = re.compile(r"//.*|/\*.*?\*/")


def code_lines(text):
    """The lines with comments blanked, so that prose naming a type is not code naming it."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return [COMMENT.sub("", line) for line in text.splitlines()]


def violations(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if not rel.startswith(("engine/", "game/")):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        unplaced = unplaced_module(rel)
        if unplaced:
            yield f"{rel}: {unplaced}"
        for number, line in enumerate(code_lines(text), 1):
            match = INCLUDE.match(line)
            if match:
                for applies, banned, why in RULES:
                    if applies(rel) and banned.search(match.group(2)):
                        yield f"{rel}:{number}: includes {match.group(2)}: {why}"
                        break
                else:
                    why = engine_order_violation(rel, match.group(2)) or game_order_problem(
                        rel, match.group(2))
                    if why:
                        yield f"{rel}:{number}: includes {match.group(2)}: {why}"
            elif portable_engine_header(rel):
                named = PLATFORM_TYPE.search(line)
                if named:
                    yield f"{rel}:{number}: names {named.group(0)}: {PORTABLE_ENGINE}"
    yield from stale_context_reaches(root)


def main():
    args = sys.argv[1:]
    while "--listed" in args:
        at = args.index("--listed")
        STILL_REACH_THE_CONTEXT.update(args[at + 1:at + 2])
        del args[at:at + 2]
    root = pathlib.Path(args[0] if args else ".").resolve()
    if not (root / "engine").is_dir() or not (root / "game").is_dir():
        print(f"check_layering: {root} holds no engine/ and game/ folders", file=sys.stderr)
        return 2
    found = list(violations(root))
    for line in found:
        print(line)
    if found:
        print(f"check_layering: {len(found)} line(s) break the layering "
              "(see docs/architecture.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
