"""What the asset build produces: every output path with the recipe that makes it.

The art, sound and copy modules only register recipes here; build.py decides what is
out of date and runs the tools.
"""
import re

PICTURES = {}   # runtime path -> svg text (PNG, or JPEG when the path ends in .jpg)
SOUNDS = {}     # runtime path -> list of shell-free argument lists (see sounds.py)
COPIES = {}     # runtime path -> source path relative to assets/
LABELS = {}     # runtime path -> short caption for the contact sheet

_SIZE = re.compile(r'<svg[^>]* width="([0-9.]+)" height="([0-9.]+)"')
_ID = re.compile(r'(id="|#)([A-Za-z]+_\d+[A-Za-z]*)(?=["\)])')


def _stable_ids(svg):
    """Renames the generated ids in order of appearance, so that a picture's text (and
    so its recipe hash) does not depend on what was drawn before it."""
    names = {}

    def sub(m):
        n = names.setdefault(m.group(2), f"i{len(names)}")
        return m.group(1) + n
    return _ID.sub(sub, svg)


def picture(rel, svg, label=None):
    if rel in PICTURES:
        raise ValueError(f"picture made twice: {rel}")
    if not _SIZE.search(svg[:600]):
        raise ValueError(f"picture without a size: {rel}")
    PICTURES[rel] = _stable_ids(svg)
    if label:
        LABELS[rel] = label


def size_of(rel):
    m = _SIZE.search(PICTURES[rel][:600])
    return float(m.group(1)), float(m.group(2))


def sound(rel, steps):
    if rel in SOUNDS:
        raise ValueError(f"sound made twice: {rel}")
    SOUNDS[rel] = steps


def copy(rel, src):
    COPIES[rel] = src
