#!/usr/bin/env python3
"""Checks a built asset tree the way the game will use it.

- every picture decodes (PNG chunk CRCs and a complete image stream; JPEG markers),
  every mp3 starts with a frame header, every plist parses;
- every file a catalogue or a particle file names exists, and so does every fixed name
  of fixed-names.txt;
- the catalogues give each coded behaviour something to act on (item 101 with girls,
  rub-off items 102 and 103, eyes 104, hair 117, spray 127, erasers on their items' pages,
  the spa's painted tags and rubbed codes, the spa tools on their pages ...);
- the main menu's logo, buttons, shelf and stars keep clear of each other and of the girl's
  face at every screen shape (layout_check.py).

Run alone: check.py BUILT_TREE ASSET_SOURCES. Prints one line per problem.
"""
import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pngread  # noqa: E402
from layout_check import check_girl_layout, check_menu_layout  # noqa: E402


def _pt(s):
    s = (s or "{0,0}").strip().strip("{}")
    a, b = s.split(",")
    return float(a), float(b)


def decode_problem(path):
    try:
        if path.endswith(".png"):
            w, h = pngread.info(path)
            if w == 0 or h == 0:
                return "empty picture"
        elif path.endswith(".jpg"):
            with open(path, "rb") as f:
                d = f.read()
            if d[:3] != b"\xff\xd8\xff" or d[-2:] != b"\xff\xd9":
                return "not a complete JPEG"
        elif path.endswith(".mp3"):
            with open(path, "rb") as f:
                d = f.read(4096)
            i = 0
            if d[:3] == b"ID3":
                i = 10 + ((d[6] << 21) | (d[7] << 14) | (d[8] << 7) | d[9])
                with open(path, "rb") as f:
                    f.seek(i)
                    d = f.read(4)
                i = 0
            if len(d) < 2 or d[i] != 0xFF or (d[i + 1] & 0xE0) != 0xE0:
                return "no mp3 frame header"
        elif path.endswith(".plist"):
            with open(path, "rb") as f:
                plistlib.load(f)
    except Exception as e:  # any failure to read is the problem itself
        return str(e) or type(e).__name__
    return None


class Checker:
    def __init__(self, out, src):
        self.out, self.src = out, src
        self.problems = []

    def need(self, rel, why):
        if not rel:
            self.problems.append(f"{why}: empty file name")
            return
        p = os.path.join(self.out, rel)
        if not os.path.isfile(p):
            self.problems.append(f"{why}: missing {rel}")

    def fail(self, msg):
        self.problems.append(msg)

    def load(self, name):
        with open(os.path.join(self.out, name), "rb") as f:
            return plistlib.load(f)


def check_tree(out, src):
    c = Checker(out, src)
    for d, _, files in os.walk(out):
        for f in files:
            if f.startswith("."):
                continue
            p = os.path.join(d, f)
            why = decode_problem(p)
            if why:
                c.fail(f"{os.path.relpath(p, out)} does not decode: {why}")
    if c.problems:
        return c.problems
    with open(os.path.join(src, "fixed-names.txt")) as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                c.need(line, "fixed name")
    check_makeup(c)
    check_placement(c)
    check_dressing(c)
    check_erasers(c)
    check_spa(c)
    check_particles(c)
    check_menu_layout(c)
    check_girl_layout(c)
    return c.problems


def subitems(c, it, why, from_one=True):
    n = it.get("Subitems Count", 0)
    pre = it.get("Subitems Name Prefix", "")
    th = it.get("Thumbnails Name Prefix", "")
    c.need(f"{pre}1.png", why + " look 1")
    for i in range(1, n + 1):
        c.need(f"{pre}{i}.png", why)
        c.need(f"{th}{i}.png", why + " thumbnail")
        if it.get("Is Applier Changable"):
            c.need(f"{th}Applier/{i}.png", why + " tool for its colour")


def check_makeup(c):
    items = c.load("MakeupItemsList.plist")
    codes = {}
    for idx, it in enumerate(items):
        code = it.get("Item Code", 0)
        why = f"MakeupItemsList item {code}"
        if code in codes:
            c.fail(f"{why}: code used twice")
        pc = it.get("Parent Code", 0)
        if pc and pc not in codes:
            c.fail(f"{why}: parent {pc} is not an earlier item")
        codes[code] = it
        c.need(it.get("Applier Name"), why + " tool")
        if it.get("HasBottle"):
            c.need(it.get("Bottle Name"), why + " bottle")
        if it.get("HasShadow"):
            c.need(it.get("Shadow Name"), why + " shadow")
        if it.get("Has Paritcles"):
            c.need(it.get("Particles Name"), why + " particles")
        subitems(c, it, why)
        page = it.get("Page Number", 0)
        if not 1 <= page <= 13:
            c.fail(f"{why}: page {page} is not a tools page (1 to 13)")
        if pc == 101 and not it.get("isLocal") and not (it.get("Maskable") or it.get("Removable")):
            c.fail(f"{why}: sits on the girl but is not local, so it would not follow her")
    for code in (101, 102, 103, 104, 117, 127):
        if code not in codes:
            c.fail(f"MakeupItemsList: no item {code}")
    if c.problems:
        return
    if codes[101].get("Subitems Count", 0) < 3 or codes[101].get("Subitems Name Prefix") != "Makeup/Girls/Body/":
        c.fail("item 101 must offer the three girls from Makeup/Girls/Body/")
    for code in (102, 103):
        it = codes[code]
        if not it.get("Removable") or it.get("Maskable"):
            c.fail(f"item {code} must be a rub-off item")
        c.need(f"{it.get('Subitems Name Prefix', '')}2.png", f"item {code} look for girl 3")
    for code in (104, 117):
        it = codes[code]
        if it.get("Maskable") or it.get("Removable") or it.get("Subitems Count", 0) < 8:
            c.fail(f"item {code} must be plain with 8 or more variants")
    if not codes[127].get("Maskable"):
        c.fail("item 127 must be painted (it uses the spray sound)")
    cats = {it.get("Category Code") for it in items}
    for cat in (118, 119, 120):
        if cat not in cats:
            c.fail(f"MakeupItemsList: no item of category {cat}")
    if not any(it.get("Subitems Count", 0) >= 10 and it.get("Optional") for it in items):
        c.fail("no optional item with 10 or more sub-items")
    if not any(it.get("Subitems Count", 0) >= 10 and not it.get("Optional") for it in items):
        c.fail("no non-optional item with 10 or more sub-items")
    if not any(it.get("Parent Code", 0) not in (0, 101) for it in items):
        c.fail("no item carried by another item's sprite")


def _inside(c, child_img, pos, parent_img, why):
    """A look placed at pos (its centre, in the parent picture's pixels) must lie on the
    parent picture: a mistyped position shows up here rather than on a phone."""
    try:
        w, h = pngread.info(os.path.join(c.out, child_img))
        pw, ph = pngread.info(os.path.join(c.out, parent_img))
    except (OSError, ValueError):
        return      # a missing picture is reported elsewhere
    x, y = pos
    if x - w / 2 < -1 or y - h / 2 < -1 or x + w / 2 > pw + 1 or y + h / 2 > ph + 1:
        c.fail(f"{why}: {child_img} at {pos} leaves its parent picture {parent_img}")


def check_placement(c):
    items = c.load("MakeupItemsList.plist")
    first = {it.get("Item Code"): f"{it.get('Subitems Name Prefix', '')}1.png" for it in items}
    for it in items:
        pc = it.get("Parent Code", 0)
        if pc in first and (it.get("isLocal") or it.get("Maskable") or it.get("Removable")):
            n = max(1, it.get("Subitems Count", 0))
            for i in range(1, n + 1):
                _inside(c, f"{it.get('Subitems Name Prefix', '')}{i}.png", _pt(it.get("Position")), first[pc],
                        f"MakeupItemsList item {it.get('Item Code')}")
    for it in c.load("SpaItems.plist"):
        _inside(c, it.get("Image", ""), _pt(it.get("Position")), "Makeup/Girls/Body/1.png", f"SpaItems {it.get('Name')}")


def check_dressing(c):
    items = c.load("DressingItemsList.plist")
    makeup = {it.get("Item Code") for it in c.load("MakeupItemsList.plist")}
    pages = set()
    for it in items:
        code = it.get("Item Code", 0)
        why = f"DressingItemsList item {code}"
        c.need(it.get("Applier Name"), why + " button")
        subitems(c, it, why)
        if it.get("Has Paritcles"):
            c.need(it.get("Particles Name"), why + " particles")
        pc = it.get("Parent Code", 0)
        if pc and pc not in makeup:
            c.fail(f"{why}: parent {pc} is no makeup item")
        pages.add(it.get("Page Number"))
        if it.get("isReplaceable") and code < 301:
            c.fail(f"{why}: replaceable items use codes from 301")
        if not it.get("isReplaceable") and code < 302:
            c.fail(f"{why}: stamped items use codes from 302 so that they can be dragged")
    if not pages <= {12, 13}:
        c.fail(f"dressing items on pages {sorted(pages)}; they belong on 12 and 13")


def check_erasers(c):
    erasers = c.load("MakeupEraserList.plist")
    items = c.load("MakeupItemsList.plist")
    for e in erasers:
        why = f"MakeupEraserList eraser of category {e.get('Category Code')}"
        c.need(e.get("Image Name"), why)
        if e.get("HasBottle"):
            c.need(e.get("Bottle Name"), why + " bottle")
    painted = {}
    for it in items:
        if it.get("Maskable"):
            painted.setdefault(it.get("Category Code"), set()).add(it.get("Page Number"))
    for cat, pages in painted.items():
        for page in pages:
            if not any(e.get("Category Code") == cat and e.get("Page Number") == page for e in erasers):
                c.fail(f"painted category {cat} has no eraser on its page {page}")


def check_spa(c):
    items = c.load("SpaItems.plist")
    last = 0
    tags = {}
    rubbed = set()
    plain = 0
    for it in items:
        c.need(it.get("Image"), f"SpaItems {it.get('Name')}")
        p = it.get("Page Number", 0)
        if p < last:
            c.fail("SpaItems must be listed in ascending page order")
        last = p
        if it.get("Maskable"):
            tags[it.get("Tag")] = it
            rubbed.add(it.get("Item Code"))   # a rubbing tool works on painted overlays too
        elif it.get("Removable"):
            rubbed.add(it.get("Item Code"))
        else:
            plain += 1
    for t in (1, 3, 5, 10):
        if t not in tags:
            c.fail(f"SpaItems: no painted overlay with tag {t}")
    for code in (102, 104, 111, 113):
        if code not in rubbed:
            c.fail(f"SpaItems: no overlay with item code {code} for its rubbing tool")
    if not plain:
        c.fail("SpaItems: no plain overlay")
    bar = c.load("SpaBarItems.plist")
    seen = {}
    for group in bar:
        for it in group:
            c.need(it.get("Image"), f"SpaBarItems tag {it.get('Tag')}")
            if it.get("HasShadow"):
                c.need(it.get("Shadow Name"), f"SpaBarItems tag {it.get('Tag')} shadow")
            seen[it.get("Tag")] = it.get("Page Number")
    for t in range(1, 14):
        if not 1 <= seen.get(t, 0) <= 6:
            c.fail(f"SpaBarItems: tool {t} is not on a page from 1 to 6")
    if seen.get(6) != 3:
        c.fail("SpaBarItems: the fruit basket (tag 6) belongs on page 3")
    if seen.get(9) != 4:
        c.fail("SpaBarItems: the blackhead strip (tag 9) belongs on page 4")
    for t, page in seen.items():
        if 101 <= t <= 199 and seen.get(t - 100) != page:
            c.fail(f"SpaBarItems: hint {t} is not on the page of tool {t - 100}")


def check_particles(c):
    for d, _, files in os.walk(c.out):
        for f in files:
            if not f.endswith(".plist") or f in ("MakeupItemsList.plist", "DressingItemsList.plist",
                                                 "MakeupEraserList.plist", "SpaItems.plist", "SpaBarItems.plist"):
                continue
            p = os.path.join(d, f)
            rel = os.path.relpath(p, c.out)
            with open(p, "rb") as fh:
                pl = plistlib.load(fh)
            if not isinstance(pl, dict) or pl.get("maxParticles", 0) <= 0:
                c.fail(f"{rel}: not a particle file with a positive maxParticles")
                continue
            tex = pl.get("textureFileName", "")
            c.need(os.path.normpath(os.path.join(os.path.dirname(rel), tex)), f"{rel} texture")


if __name__ == "__main__":
    probs = check_tree(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    for p in probs:
        print(p)
    print(f"{0 if probs else 1} passed, {1 if probs else 0} failed")
    sys.exit(1 if probs else 0)
