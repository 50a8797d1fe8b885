"""Particle files: the plists in assets/particles/ are copied to the same runtime path;
their textures (named by textureFileName, relative to the plist's folder) are drawn here.
Textures are white or light so that the particle colours tint them."""
import os
import plistlib

from assetreg import copy, picture
from svgkit import *


def _soft(r, core=0.35):
    k = uid("pt")
    return doc(2 * r, 2 * r, circle(r, r, r, f"url(#{k})"),
               rad(k, [(0, "#ffffff", 1), (core, "#ffffff", 0.85), (1, "#ffffff", 0)]))


def texture(name):
    """The texture picture for a texture file name (its base name decides the look)."""
    base = os.path.basename(name)
    if base == "tex_colorbubble.png":
        k = uid("cb")
        return doc(64, 64, circle(32, 32, 30, f"url(#{k})", 'stroke="#ffffff" stroke-width="2.5"') +
                   ellipse(22, 20, 9, 6, "#ffffff", 'opacity="0.9"'),
                   rad(k, [(0, "#ffffff", 0.05), (0.75, "#ffffff", 0.25), (1, "#ffffff", 0.7)]))
    if base == "tex_bubble.png":
        k = uid("bu")
        return doc(48, 48, circle(24, 24, 22, f"url(#{k})", 'stroke="#ffffff" stroke-width="2"') +
                   ellipse(16, 15, 6, 4, "#ffffff"),
                   rad(k, [(0, "#ffffff", 0.1), (0.8, "#ffffff", 0.3), (1, "#ffffff", 0.8)]))
    if base == "tex_star.png":
        return doc(48, 48, path(star_path(24, 25, 22, 9), "#ffffff") + circle(24, 25, 6, "#ffffff"))
    if base == "tex_sparkle.png":
        return doc(48, 48, path(sparkle_path(24, 24, 23, 0.12), "#ffffff") + circle(24, 24, 5, "#ffffff"))
    if base == "tex_glitter.png":
        return doc(32, 32, path(sparkle_path(16, 16, 15, 0.2), "#ffffff") +
                   path(sparkle_path(16, 16, 10, 0.2), "#ffffff", 'transform="rotate(45 16 16)" opacity="0.7"'))
    if base == "tex_drop.png":
        return doc(20, 32, path("M10,2 C16,12 18,18 18,22 C18,28 14,31 10,31 C6,31 2,28 2,22 C2,18 4,12 10,2 Z", "#ffffff",
                                'opacity="0.95"') + ellipse(7, 21, 2, 4, "#ffffff"))
    if base == "tex_steam.png":
        k = uid("sm")
        return doc(64, 64, circle(32, 34, 28, f"url(#{k})") + circle(22, 28, 16, f"url(#{k})") + circle(42, 26, 14, f"url(#{k})"),
                   rad(k, [(0, "#ffffff", 0.8), (1, "#ffffff", 0)]))
    if base == "tex_dot.png":
        return _soft(12)
    if base == "tex_heart.png":
        return doc(40, 40, path(heart_path(20, 21, 15), "#ffffff"))
    raise KeyError(f"no texture drawing for {name}")


def register(src_root):
    root = os.path.join(src_root, "particles")
    made = set()
    for d, _, files in os.walk(root):
        for f in sorted(files):
            if not f.endswith(".plist"):
                continue
            rel = os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")
            copy(rel, os.path.join("particles", rel))
            with open(os.path.join(d, f), "rb") as fh:
                p = plistlib.load(fh)
            tex = p.get("textureFileName")
            if tex:
                trel = os.path.normpath(os.path.join(os.path.dirname(rel), tex)).replace(os.sep, "/")
                if trel not in made:
                    made.add(trel)
                    picture(trel, texture(trel), "particle texture")
