"""The makeup scene: bars, the girl's pieces, every catalogue look with its thumbnail,
tools (with their per-colour variants), bottles, shadows and erasers.

The colour tables below are the variants of each look; the catalogue files name the
pictures that these tables produce (build.py checks that every name exists).
"""
import math
import random

import girl
import icons
from assetreg import picture
from girl import (BROW_MAKEUP, BROW_SPA, EYE_MAKEUP, EYE_SPA, GIRLS, P, Y, crop, overlay)
from svgkit import *

# ------------------------------------------------------------------ colour tables
FOUNDATION = ["#fbe3d3", "#f6d2bb", "#f0c3a5", "#e8b48f", "#d9a07a", "#c98d66", "#b57a53",
              "#9c6543", "#825236", "#6a402a"]
BLUSH = ["#ff9bb0", "#ff7f9e", "#ff8f70", "#f26d7d", "#e8739f", "#ffa07a", "#d9607a", "#c95a8a"]
EYESHADOW = ["#c79bff", "#8f5cff", "#5fb6ff", "#3fcf9a", "#ffd25a", "#ff9f3a", "#ff6fae", "#e0418f",
             "#b07a5a", "#6a4a3a", "#9aa4b8", "#3a3a5a"]
LIPSTICK = ["#e8245c", "#ff4f8f", "#c2185b", "#ff7a8a", "#b5172e", "#ff8f70", "#d96a9a", "#9b3dd6",
            "#8a2a3a", "#ff5fd0", "#d98a7a", "#6a1a3a"]
GLOSS = ["#ff9fc4", "#ffb0a0", "#e87aa0", "#ffd0e0", "#c9a0ff", "#ff8080", "#ffc47a", "#f0f0ff"]
SPRAY = ["#ffd25a", "#e8e8ff", "#ff8fd0", "#8fd8ff", "#c79bff", "#9dff9a", "#ffb07a", "rainbow"]
LASHES = [None, "natural", "long", "doll", "winged", "dramatic", "bottom", "blue", "pink", "glitter"]
GLASSES = [None, ("round", "#e0418f"), ("cat", "#2b1620"), ("heart", "#ff4f8f"), ("square", "#3b6fd6"),
           ("star", "#ffb02e"), ("round", "#c9a06a"), ("cat", "#8f5cff")]
EARRINGS = [None, ("stud", "#ffd25a"), ("hoop", "#ffd25a"), ("drop", "#5fb6ff"), ("heart", "#ff4f8f"),
            ("star", "#ffd25a"), ("pearl", "#fff6ee"), ("hoop", "#d9d9e8"), ("drop", "#3fcf9a"),
            ("chandelier", "#c79bff")]
NECKLACE = [None, ("heart", "#ffd25a", "#ff4f8f"), ("pearls", "#fff6ee", "#fff6ee"),
            ("gem", "#d9d9e8", "#5fb6ff"), ("star", "#ffd25a", "#ffd25a"), ("choker", "#2b1620", "#e0418f"),
            ("gem", "#ffd25a", "#3fcf6a"), ("heart", "#d9d9e8", "#c79bff")]
TIARA = [None, ("#ffd25a", "#ff4f8f"), ("#d9d9e8", "#5fb6ff"), ("#ffd25a", "#3fcf6a"), ("#ffb0d0", "#ffffff"),
         ("#d9d9e8", "#c79bff")]
DRESS = [("#ff8fbf", None), ("#e0418f", "dots"), ("#8f5cff", "sparkle"), ("#5fb6ff", "stripes"),
         ("#ffd25a", "flowers"), ("#3fcf9a", "lace"), ("#ff5f6a", "hearts"), ("#2b2b48", "sparkle"),
         ("#ffffff", "lace"), ("#ff9f3a", "dots")]
BAGS = [("#ff5fa2", "tote"), ("#8f5cff", "clutch"), ("#ffd25a", "heart"), ("#5fb6ff", "tote"),
        ("#2b1620", "clutch"), ("#ff9f3a", "round")]
STICKERS = ["heart", "star", "butterfly", "rainbow", "flower", "crown", "note", "cherry"]
GEMS = ["#ff4f8f", "#5fb6ff", "#3fcf6a", "#ffd25a", "#c79bff", "#ff7a59", "#e8e8ff", "#1cc9c9"]
ERASER_COLOURS = {1: "#9fe0ff", 2: "#ffb0d0", 3: "#d0b8ff", 4: "#ff9fa8", 5: "#fff0a0"}

# The face boxes, in body pixels: centre x, centre y, width, height.
FACE_BOX = (290.0, 578.0, 292, 380)
CHEEK_BOX = (293.5, 498.0, 270, 92)
SHADOW_BOX = (294.5, 586.0, 250, 56)
LIPS_BOX = (290.0, 455.0, 84, 52)
SPRAY_BOX = (290.0, 610.0, 420, 360)
SMUDGE_BOX = (294.5, 552.0, 270, 84)
LASH_BOX = (EYE_MAKEUP[0], EYE_MAKEUP[1] + 14.5, 289, 62)   # = (144.5, 60) in the eyes picture
GLASSES_BOX = (EYE_MAKEUP[0], EYE_MAKEUP[1], 330, 112)
NECKLACE_BOX = (290.0, 300.0, 200, 120)
TIARA_BOX = (290.0, 776.0, 220, 100)  # its peaks below the banner's edge at 3:4 (body y 809)
DRESS_BOX = (315.0, 237.5, 610, 185)


def box_overlay(box, g, defs=""):
    cx, cy, w, h = box
    return overlay(cx, cy, w, h, g, defs)


def nested(box, g, defs, x, y, w, h):
    """Draw the body-space group g seen through box into the rectangle (x, y, w, h)."""
    vb = crop(*box)
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb[0]:g} {vb[1]:g} {vb[2]:g} {vb[3]:g}" '
            f'preserveAspectRatio="xMidYMid meet"><defs>{defs}</defs>{g}</svg>')


def card(inner, defs="", tint="#ffe3f1", none=False):
    """A 110 x 110 sub-item thumbnail."""
    k = uid("cd")
    d = (lin(k, [(0, "#ffffff"), (1, tint)]) + shadow_filter(k + "s", 0, 2, 2, 0.3)) + defs
    body = (f'<g filter="url(#{k}s)">' + rrect(5, 5, 100, 100, 18, f"url(#{k})", 'stroke="#ffffff" stroke-width="4"') +
            "</g>" + rrect(5, 5, 100, 100, 18, "none", 'stroke="#ffb6d8" stroke-width="2"') + inner)
    if none:
        body += (circle(55, 55, 30, "none", 'stroke="#ff5f6a" stroke-width="8"') +
                 path("M34,76 L76,34", "none", 'stroke="#ff5f6a" stroke-width="8" stroke-linecap="round"'))
    return doc(110, 110, body, d)


def tool_doc(w, h, g, defs=""):
    k = uid("td")
    return doc(w, h, f'<g filter="url(#{k})">{g}</g>', defs + shadow_filter(k, 0, 3, 2.5, 0.35))


# ------------------------------------------------------------------ looks on the girl

def face_mask_defs(k, holes=True):
    """A mask that keeps the face and cuts out the mouth (painted face looks leave the
    lips to the lipstick)."""
    m = f'<mask id="{k}"><path d="{girl.FACE_D}" fill="#ffffff"/>'
    if holes:
        m += f'<path d="{girl.LIPS_UP} {girl.LIPS_LO}" fill="#000000" transform="translate(0,0)"/>'
    return m + "</mask>"


def foundation_group(col):
    k = uid("fd")
    defs = face_mask_defs(k) + blur_filter(k + "b", 4) + rad(k + "g", [(0, shade(col, 0.15)), (1, col)], r=0.6)
    g = (f'<g mask="url(#{k})"><g filter="url(#{k}b)" opacity="0.55">'
         f'<path d="{girl.FACE_D}" fill="url(#{k}g)" transform="translate(290,{Y(578)}) scale(0.97) translate(-290,{-Y(578)})"/>'
         f'</g></g>')
    return g, defs


def blush_group(col):
    k = uid("bl")
    defs = rad(k, [(0, col, 0.85), (0.6, col, 0.45), (1, col, 0)])
    g = ellipse(212, Y(498), 52, 34, f"url(#{k})") + ellipse(375, Y(498), 52, 34, f"url(#{k})")
    return g, defs


def eyeshadow_group(col, E=EYE_MAKEUP):
    k = uid("es")
    defs = lin(k, [(0, shade(col, 0.25), 0.2), (0.55, col, 0.85), (1, shade(col, -0.1), 0.95)]) + blur_filter(k + "b", 1.5)
    g = ""
    for ex, ey, s in girl.eye_centres(E):
        d = ("M" + P(ex - s * 46, ey + 2) + " C" + P(ex - s * 26, ey + 44) + " " + P(ex + s * 26, ey + 44) +
             " " + P(ex + s * 50, ey + 8) + " C" + P(ex + s * 24, ey + 30) + " " + P(ex - s * 24, ey + 30) +
             " " + P(ex - s * 46, ey + 2) + " Z")
        g += path(d, f"url(#{k})", f'filter="url(#{k}b)"')
        g += path(sparkle_path(ex + s * 10, Y(ey + 30), 4), "#ffffff", 'opacity="0.8"')
    return g, defs


def lips_group(col, gloss=False):
    k = uid("lp")
    defs = lin(k, [(0, shade(col, 0.2)), (1, shade(col, -0.15))])
    op = ' opacity="0.62"' if gloss else ""
    g = (f'<g{op}>' + path(girl.LIPS_LO, f"url(#{k})") + path(girl.LIPS_UP, shade(col, -0.05)) + "</g>" +
         path("M" + P(256, 460) + " C" + P(270, 457) + " " + P(310, 457) + " " + P(324, 460),
              extra=f'stroke="{shade(col, -0.45)}" stroke-width="1.8" stroke-linecap="round" opacity="0.8"'))
    if gloss:
        g += ellipse(294, Y(443), 16, 4.5, "#ffffff", 'opacity="0.85"') + ellipse(276, Y(466), 7, 2.5, "#ffffff", 'opacity="0.8"')
        g += path(sparkle_path(312, Y(446), 5), "#ffffff")
    else:
        g += ellipse(292, Y(442), 10, 3, "#ffffff", 'opacity="0.45"')
    return g, defs


def spray_group(col, seed):
    rnd = random.Random(seed)
    cx, cy, w, h = SPRAY_BOX
    g = ""
    palette = ["#ff5f6a", "#ffd25a", "#3fcf6a", "#5fb6ff", "#c79bff"] if col == "rainbow" else [col, shade(col, 0.5)]
    for i in range(70):
        x = rnd.uniform(cx - w / 2 + 12, cx + w / 2 - 12)
        y = rnd.uniform(cy - h / 2 + 12, cy + h / 2 - 12)
        c = rnd.choice(palette + ["#ffffff"])
        if i % 3 == 0:
            g += path(sparkle_path(x, Y(y), rnd.uniform(4, 9)), c, 'opacity="0.9"')
        else:
            g += circle(x, Y(y), rnd.uniform(1.5, 3.2), c, f'opacity="{rnd.uniform(0.5, 0.95):.2f}"')
    return g, ""


def smudge_group(v):
    k = uid("sm")
    col = "#2a2230" if v == 1 else "#7a6088"
    defs = blur_filter(k, 5)
    g = ""
    for ex, ey, s in girl.eye_centres(EYE_MAKEUP):
        g += ellipse(ex + s * 4, Y(ey - 16), 46, 15, col, f'opacity="0.55" filter="url(#{k})"')
        g += ellipse(ex + s * 30, Y(ey - 24), 12, 20, col, f'opacity="0.4" filter="url(#{k})"')
        g += path("M" + P(ex - s * 10, ey - 20) + " q" + f"{s * 3},22 {s * -2},30", extra=f'stroke="{col}" stroke-width="5" opacity="0.35" filter="url(#{k})"')
    return g, defs


def mud_group(v):
    k = uid("md")
    col = "#6a4a2a" if v == 1 else "#d8b48a"
    defs = blur_filter(k, 1.2)
    rnd = random.Random(11)
    spots = [(230, 690, 26), (335, 705, 20), (205, 505, 24), (380, 520, 28), (300, 410, 16), (255, 640, 12),
             (360, 640, 10), (175, 560, 14), (410, 575, 12)]
    g = ""
    for x, y, r in spots:
        blob = ""
        for j in range(5):
            a = rnd.uniform(0, 6.28)
            rr = r * rnd.uniform(0.4, 0.8)
            blob += circle(x + math.cos(a) * r * 0.5, Y(y + math.sin(a) * r * 0.5), rr, col)
        g += f'<g filter="url(#{k})" opacity="0.85">{circle(x, Y(y), r * 0.7, col)}{blob}</g>'
        g += circle(x - r * 0.3, Y(y + r * 0.3), r * 0.15, shade(col, 0.35), 'opacity="0.7"')
    return g, defs


def lashes_group(style, E=EYE_MAKEUP):
    if style is None:
        return "", ""
    col = {"blue": "#2f5fd6", "pink": "#e0418f"}.get(style, "#1a0f18")
    n, length, curl, width = {"natural": (6, 9, 0.3, 2), "long": (8, 16, 0.5, 2.2), "doll": (9, 14, 0.2, 2.6),
                              "winged": (7, 12, 0.6, 2.4), "dramatic": (11, 19, 0.55, 2.8), "bottom": (7, 12, 0.4, 2.2),
                              "blue": (8, 15, 0.5, 2.4), "pink": (8, 15, 0.5, 2.4), "glitter": (8, 15, 0.5, 2.4)}[style]
    g = ""
    for ex, ey, s in girl.eye_centres(E):
        for i in range(n):
            t = (i + 0.5) / n
            # point on the upper lid curve
            x = ex + s * (-40 + 84 * t)
            y = ey + 3 + 21 * (1 - (2 * t - 1) ** 2) * (1.0 if t < 0.95 else 0.8)
            ang = math.radians(90 - s * (20 + 60 * t))
            ln = length * (0.7 + 0.6 * t) if style in ("winged", "dramatic", "long") else length
            x2, y2 = x + math.cos(ang) * ln, y + math.sin(ang) * ln
            cxp, cyp = x + math.cos(ang) * ln * 0.5 + s * curl * 6, y + math.sin(ang) * ln * 0.5
            g += path("M" + P(x, y) + " Q" + P(cxp, cyp) + " " + P(x2, y2),
                      extra=f'stroke="{col}" stroke-width="{width}" stroke-linecap="round"')
        if style == "winged":
            g += path("M" + P(ex + s * 40, ey + 4) + " L" + P(ex + s * 60, ey + 16) + " L" + P(ex + s * 42, ey + 9) + " Z", col)
        if style == "bottom":
            for i in range(5):
                t = (i + 0.5) / 5
                x = ex + s * (-28 + 62 * t)
                y = ey - 13 * (1 - (2 * t - 1) ** 2) - 2
                g += path("M" + P(x, y) + " l" + f"{s * 2},7", extra=f'stroke="{col}" stroke-width="1.8" stroke-linecap="round"')
        if style == "glitter":
            for i in range(4):
                g += path(sparkle_path(ex + s * (-20 + i * 16), Y(ey + 30 + (i % 2) * 6), 4), "#ffd25a")
    return g, ""


def glasses_group(look, E=EYE_MAKEUP):
    if look is None:
        return "", ""
    shape, col = look
    k = uid("gl")
    defs = lin(k, [(0, "#ffffff", 0.35), (1, "#c0e8ff", 0.15)])
    st = f'stroke="{col}" stroke-width="7" stroke-linejoin="round"'
    g = ""
    for ex, ey, s in girl.eye_centres(E):
        if shape == "round":
            g += circle(ex, Y(ey), 48, f"url(#{k})", st)
        elif shape == "square":
            g += rrect(ex - 52, Y(ey) - 38, 104, 76, 12, f"url(#{k})", st)
        elif shape == "heart":
            g += path(heart_path(ex, Y(ey) - 4, 44), f"url(#{k})", st)
        elif shape == "star":
            g += path(star_path(ex, Y(ey), 58, 30), f"url(#{k})", st)
        else:  # cat eye
            d = ("M" + P(ex - s * 50, ey + 6) + " C" + P(ex - s * 40, ey + 40) + " " + P(ex + s * 30, ey + 36) +
                 " " + P(ex + s * 62, ey + 34) + " C" + P(ex + s * 50, ey - 28) + " " + P(ex - s * 40, ey - 40) +
                 " " + P(ex - s * 50, ey + 6) + " Z")
            g += path(d, f"url(#{k})", st)
        g += path("M" + P(ex - 20, ey + 24) + " L" + P(ex - 6, ey + 34), extra='stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"')
    g += path("M" + P(E[0] - 16, E[1] + 10) + " Q" + P(E[0], E[1] + 22) + " " + P(E[0] + 16, E[1] + 10), extra=f'stroke="{col}" stroke-width="6" fill="none"')
    return g, defs


def earrings_group(look):
    if look is None:
        return "", ""
    shape, col = look
    x0, y0 = girl.EARRING_BOX[0], girl.EARRING_BOX[1]
    g = ""
    k = uid("er")
    defs = rad(k, [(0, shade(col, 0.6)), (1, shade(col, -0.2))], cx=0.35, cy=0.35)
    st = f'stroke="{shade(col, -0.35)}" stroke-width="1.5"'
    for sx, sy in girl.EARRING_STUDS:
        x, y = x0 + sx, y0 + sy   # body pixels of the stud
        if shape == "stud":
            g += circle(x, Y(y), 8, f"url(#{k})", st)
        elif shape == "pearl":
            g += circle(x, Y(y - 10), 10, f"url(#{k})", st) + circle(x, Y(y), 3, GOLD)
        elif shape == "hoop":
            # hung from the lobe and leaning outward, so that it swings beside the jaw
            out = -7 if x < girl.FACE_CX else 7
            g += circle(x + out, Y(y - 13), 14, "none", f'stroke="{col}" stroke-width="5"')
        elif shape == "drop":
            g += circle(x, Y(y), 4, GOLD) + path("M" + P(x, y - 2) + " L" + P(x, y - 18), extra=f'stroke="{GOLD}" stroke-width="2"')
            g += path(f"M{x},{Y(y - 18)} C{x + 14},{Y(y - 34)} {x + 10},{Y(y - 50)} {x},{Y(y - 50)} "
                      f"C{x - 10},{Y(y - 50)} {x - 14},{Y(y - 34)} {x},{Y(y - 18)} Z", f"url(#{k})", st)
        elif shape == "heart":
            g += circle(x, Y(y), 4, GOLD) + path(heart_path(x, Y(y - 22), 13), f"url(#{k})", st)
        elif shape == "star":
            g += circle(x, Y(y), 4, GOLD) + path("M" + P(x, y) + " L" + P(x, y - 14), extra=f'stroke="{GOLD}" stroke-width="2"') + \
                path(star_path(x, Y(y - 26), 15, 7), f"url(#{k})", st)
        else:  # chandelier
            g += circle(x, Y(y), 4, GOLD)
            for j, dx in enumerate((-12, 0, 12)):
                ln = 34 + (10 if dx == 0 else 0)
                g += path("M" + P(x, y) + " L" + P(x + dx, y - ln), extra=f'stroke="{GOLD}" stroke-width="2"')
                g += circle(x + dx, Y(y - ln - 6), 6, f"url(#{k})", st)
    return g, defs


def necklace_group(look):
    if look is None:
        return "", ""
    shape, chain, gem = look
    k = uid("nk")
    defs = rad(k, [(0, shade(gem, 0.6)), (1, shade(gem, -0.25))], cx=0.35, cy=0.35)
    arc = "M" + P(208, 345) + " C" + P(220, 290) + " " + P(260, 272) + " " + P(290, 270) + " C" + P(320, 272) + " " + P(360, 290) + " " + P(372, 345)
    g = ""
    if shape == "pearls":
        for i in range(17):
            t = i / 16
            # sample the arc roughly
            x = 208 + (372 - 208) * t
            y = 345 - 75 * math.sin(math.pi * t) ** 0.8
            g += circle(x, Y(y), 7, f"url(#{k})", 'stroke="#d8c8b8" stroke-width="1"')
        return g, defs
    if shape == "choker":
        g += path("M" + P(250, 362) + " Q" + P(290, 346) + " " + P(330, 362), extra=f'stroke="{chain}" stroke-width="10" fill="none" stroke-linecap="round"')
        g += circle(290, Y(350), 8, f"url(#{k})")
        return g, defs
    g += path(arc, extra=f'stroke="{chain}" stroke-width="3" fill="none"')
    if shape == "heart":
        g += path(heart_path(290, Y(255), 16), f"url(#{k})", f'stroke="{chain}" stroke-width="2"')
    elif shape == "star":
        g += path(star_path(290, Y(255), 18, 8), f"url(#{k})", f'stroke="{shade(chain, -0.3)}" stroke-width="2"')
    else:
        g += path(f"M290,{Y(272)} L304,{Y(258)} L290,{Y(236)} L276,{Y(258)} Z", f"url(#{k})", f'stroke="{chain}" stroke-width="2"')
    return g, defs


def tiara_group(look):
    if look is None:
        return "", ""
    metal, gem = look
    k = uid("ti")
    defs = lin(k, [(0, shade(metal, 0.5)), (1, shade(metal, -0.2))]) + rad(k + "g", [(0, shade(gem, 0.6)), (1, gem)])
    cx, cy = 290, 764
    d = (f"M{cx - 95},{Y(cy - 20)} L{cx - 80},{Y(cy + 20)} L{cx - 50},{Y(cy + 5)} L{cx - 25},{Y(cy + 38)} "
         f"L{cx},{Y(cy + 10)} L{cx + 25},{Y(cy + 38)} L{cx + 50},{Y(cy + 5)} L{cx + 80},{Y(cy + 20)} L{cx + 95},{Y(cy - 20)} "
         f"Q{cx},{Y(cy - 2)} {cx - 95},{Y(cy - 20)} Z")
    g = path(d, f"url(#{k})", f'stroke="{shade(metal, -0.4)}" stroke-width="2.5" stroke-linejoin="round"')
    for x, y, r in ((cx, cy + 10, 10), (cx - 25, cy + 30, 6), (cx + 25, cy + 30, 6), (cx - 80, cy + 14, 5), (cx + 80, cy + 14, 5)):
        g += circle(x, Y(y), r, f"url(#{k}g)", 'stroke="#ffffff" stroke-width="1.5"')
    return g, defs


def dress_group(look):
    col, pattern = look
    k = uid("dr")
    dark = shade(col, -0.2)
    defs = lin(k, [(0, shade(col, 0.2)), (1, dark)])
    d = ("M" + P(40, 245) + " C" + P(140, 262) + " " + P(230, 250) + " " + P(262, 236) +
         " C" + P(276, 228) + " " + P(284, 226) + " " + P(290, 232) + " C" + P(296, 226) + " " + P(304, 228) +
         " " + P(318, 236) + " C" + P(350, 250) + " " + P(440, 262) + " " + P(540, 245) +
         " C" + P(575, 210) + " " + P(598, 180) + " " + P(612, 146) + " L" + P(16, 146) +
         " C" + P(24, 180) + " " + P(10, 210) + " " + P(40, 245) + " Z")
    clip = uid("dc")
    defs += f'<clipPath id="{clip}"><path d="{d}"/></clipPath>'
    g = path(d, f"url(#{k})", f'stroke="{shade(col, -0.35)}" stroke-width="2.5"')
    pat = ""
    rnd = random.Random(len(col) * 31 + len(pattern or ""))
    if pattern == "dots":
        for x in range(30, 620, 34):
            for y in range(150, 260, 30):
                pat += circle(x + (y % 60) * 0.3, Y(y), 6, "#ffffff", 'opacity="0.7"')
    elif pattern == "stripes":
        for x in range(0, 640, 40):
            pat += f'<rect x="{x}" y="{Y(260)}" width="18" height="130" fill="#ffffff" opacity="0.45"/>'
    elif pattern == "sparkle":
        for _ in range(40):
            pat += path(sparkle_path(rnd.uniform(20, 610), Y(rnd.uniform(150, 255)), rnd.uniform(3, 8)), "#ffffff", 'opacity="0.85"')
    elif pattern == "flowers":
        for x in range(50, 600, 70):
            for y in (170, 225):
                cxf, cyf = x + (y % 2) * 35, Y(y)
                for a in range(5):
                    pat += circle(cxf + 8 * math.cos(a * 1.256), cyf + 8 * math.sin(a * 1.256), 6, "#ffffff", 'opacity="0.85"')
                pat += circle(cxf, cyf, 4, "#ff9f3a")
    elif pattern == "lace":
        for x in range(20, 620, 28):
            pat += circle(x, Y(238) + 12, 10, "none", f'stroke="{shade(col, -0.3) if col == "#ffffff" else "#ffffff"}" stroke-width="2" opacity="0.8"')
        pat += f'<rect x="0" y="{Y(200)}" width="640" height="8" fill="{"#e0c0d8" if col == "#ffffff" else "#ffffff"}" opacity="0.6"/>'
    elif pattern == "hearts":
        for x in range(40, 600, 60):
            for y in (170, 220):
                pat += path(heart_path(x + (y % 2) * 30, Y(y), 9), "#ffffff", 'opacity="0.75"')
    g += f'<g clip-path="url(#{clip})">{pat}</g>'
    # a bow at the neckline
    g += path(f"M290,{Y(232)} l-22,-10 l0,20 Z", shade(col, -0.3)) + path(f"M290,{Y(232)} l22,-10 l0,20 Z", shade(col, -0.3)) + \
        circle(290, Y(232), 5, shade(col, -0.45))
    return g, defs


# ------------------------------------------------------------------ free-standing pictures

def bag_svg(look, w=130, h=120):
    col, kind = look
    k = uid("bg")
    defs = lin(k, [(0, shade(col, 0.25)), (1, shade(col, -0.25))]) + shadow_filter(k + "s", 0, 3, 3, 0.3)
    st = f'stroke="{shade(col, -0.45)}" stroke-width="3"'
    if kind == "tote":
        g = (path("M40,46 C40,10 90,10 90,46", "none", f'stroke="{shade(col, -0.4)}" stroke-width="7"') +
             path("M18,44 L112,44 L104,112 L26,112 Z", f"url(#{k})", st) + rrect(50, 60, 30, 14, 4, GOLD))
    elif kind == "clutch":
        g = (rrect(14, 40, 102, 64, 14, f"url(#{k})", st) + path("M14,58 Q65,92 116,58", f"url(#{k})", st) +
             circle(65, 76, 7, GOLD))
    elif kind == "heart":
        g = (path("M44,40 C44,14 86,14 86,40", "none", f'stroke="{shade(col, -0.4)}" stroke-width="6"') +
             path(heart_path(65, 76, 42), f"url(#{k})", st) + path(sparkle_path(85, 62, 7), "#ffffff"))
    else:
        g = (path("M38,52 C38,12 92,12 92,52", "none", f'stroke="{shade(col, -0.4)}" stroke-width="6"') +
             circle(65, 80, 36, f"url(#{k})", st) + circle(65, 80, 22, "none", 'stroke="#ffffff" stroke-width="3" opacity="0.6"'))
    return doc(w, h, f'<g filter="url(#{k}s)">{g}</g>', defs)


def sticker_group(kind, s=80):
    c = s / 2
    k = uid("st")
    cols = {"heart": "#ff4f8f", "star": "#ffd25a", "butterfly": "#c79bff", "rainbow": "#5fb6ff", "flower": "#ff9fcf",
            "crown": "#ffd25a", "note": "#8f5cff", "cherry": "#ff3b5a"}
    col = cols[kind]
    defs = lin(k, [(0, shade(col, 0.3)), (1, shade(col, -0.2))])
    wst = 'stroke="#ffffff" stroke-width="5" stroke-linejoin="round"'
    if kind == "heart":
        g = path(heart_path(c, c + 2, s * 0.36), f"url(#{k})", wst)
    elif kind == "star":
        g = path(star_path(c, c + 2, s * 0.44, s * 0.2), f"url(#{k})", wst)
    elif kind == "butterfly":
        g = (ellipse(c - 16, c - 8, 16, 20, f"url(#{k})", wst) + ellipse(c + 16, c - 8, 16, 20, f"url(#{k})", wst) +
             ellipse(c - 12, c + 16, 11, 13, "#ff9fcf", wst) + ellipse(c + 12, c + 16, 11, 13, "#ff9fcf", wst) +
             rrect(c - 4, c - 22, 8, 46, 4, "#4a2a4a"))
    elif kind == "rainbow":
        g = "".join(path(f"M{c - r},{c + 16} A{r},{r} 0 0 1 {c + r},{c + 16}", "none",
                         f'stroke="{col2}" stroke-width="7"')
                    for r, col2 in ((32, "#ff5f6a"), (25, "#ffd25a"), (18, "#3fcf6a"), (11, "#5fb6ff")))
        g += ellipse(c - 28, c + 18, 12, 8, "#ffffff") + ellipse(c + 28, c + 18, 12, 8, "#ffffff")
    elif kind == "flower":
        g = "".join(circle(c + 17 * math.cos(a * 1.2566), c + 17 * math.sin(a * 1.2566), 13, f"url(#{k})", wst) for a in range(5))
        g += circle(c, c, 10, "#ffd25a", wst)
    elif kind == "crown":
        g = path(f"M{c - 30},{c + 18} L{c - 34},{c - 16} L{c - 14},{c} L{c},{c - 24} L{c + 14},{c} L{c + 34},{c - 16} L{c + 30},{c + 18} Z",
                 f"url(#{k})", wst) + circle(c, c + 8, 5, "#ff4f8f")
    elif kind == "note":
        g = (path(f"M{c - 10},{c + 18} L{c - 10},{c - 22} L{c + 22},{c - 28} L{c + 22},{c + 12}", "none", f'stroke="{col}" stroke-width="7" stroke-linejoin="round"') +
             ellipse(c - 17, c + 19, 11, 8, col) + ellipse(c + 15, c + 13, 11, 8, col))
    else:
        g = (path(f"M{c - 12},{c + 8} Q{c - 4},{c - 28} {c + 14},{c - 30} M{c + 12},{c + 10} Q{c + 8},{c - 12} {c + 14},{c - 30}",
                  "none", 'stroke="#3a8a3a" stroke-width="4"') +
             circle(c - 14, c + 16, 14, f"url(#{k})", wst) + circle(c + 14, c + 18, 14, f"url(#{k})", wst) +
             ellipse(c + 20, c - 28, 10, 5, "#3fcf6a"))
    return g, defs


def gem_group(col, s=56):
    c = s / 2
    k = uid("gm")
    defs = lin(k, [(0, shade(col, 0.55)), (1, shade(col, -0.3))])
    g = (path(f"M{c - 22},{c - 6} L{c - 12},{c - 20} L{c + 12},{c - 20} L{c + 22},{c - 6} L{c},{c + 22} Z", f"url(#{k})",
              f'stroke="#ffffff" stroke-width="2.5" stroke-linejoin="round"') +
         path(f"M{c - 22},{c - 6} L{c + 22},{c - 6} M{c - 12},{c - 20} L{c - 6},{c - 6} L{c},{c + 22} L{c + 6},{c - 6} L{c + 12},{c - 20}",
              "none", 'stroke="#ffffff" stroke-width="1.5" opacity="0.7"') +
         path(sparkle_path(c + 14, c - 20, 6), "#ffffff"))
    return g, defs


# ------------------------------------------------------------------ tools

def brush_svg(tip, w=60, h=130, fat=True):
    k = uid("br")
    defs = lin(k, [(0, shade(tip, 0.3)), (1, shade(tip, -0.2))]) + lin(k + "h", [(0, "#5a3a6a"), (1, "#3a2248")], x2=1, y2=0)
    c = w / 2
    tw = 17 if fat else 9
    g = (rrect(c - 7, h * 0.42, 14, h * 0.56, 7, f"url(#{k}h)") +
         rrect(c - 9, h * 0.34, 18, h * 0.12, 3, "#d9d9e8", 'stroke="#a0a0b8" stroke-width="1.5"') +
         path(f"M{c - tw},{h * 0.35} C{c - tw},{h * 0.12} {c - 4},{4} {c},{4} C{c + 4},{4} {c + tw},{h * 0.12} {c + tw},{h * 0.35} Z",
              f"url(#{k})", f'stroke="{shade(tip, -0.35)}" stroke-width="1.5"'))
    return tool_doc(w, h, g, defs)


def lipstick_svg(col, w=46, h=124):
    k = uid("ls")
    defs = lin(k, [(0, shade(col, 0.25)), (1, shade(col, -0.2))], x2=1, y2=0) + lin(k + "c", [(0, "#ffe9a8"), (1, "#c9962e")], x2=1, y2=0)
    c = w / 2
    g = (rrect(c - 17, h * 0.52, 34, h * 0.46, 6, "#3b2a4a") + rrect(c - 15, h * 0.52, 8, h * 0.44, 3, "#ffffff", 'opacity="0.2"') +
         rrect(c - 14, h * 0.38, 28, h * 0.16, 3, f"url(#{k}c)") +
         path(f"M{c - 11},{h * 0.39} L{c - 11},{h * 0.16} L{c + 11},{4} L{c + 11},{h * 0.39} Z", f"url(#{k})"))
    return tool_doc(w, h, g, defs)


def gloss_wand_svg(col, w=40, h=124):
    k = uid("gw")
    defs = lin(k, [(0, shade(col, 0.35)), (1, shade(col, -0.15))], x2=1, y2=0)
    c = w / 2
    g = (rrect(c - 11, h * 0.5, 22, h * 0.48, 8, "#ffffff", f'stroke="{shade(col, -0.3)}" stroke-width="2"') +
         rrect(c - 7, h * 0.55, 14, h * 0.38, 5, f"url(#{k})") +
         rrect(c - 2.5, h * 0.14, 5, h * 0.38, 2, "#c0c0d0") +
         ellipse(c, h * 0.13, 7, 12, f"url(#{k})", f'stroke="{shade(col, -0.35)}" stroke-width="1.5"'))
    return tool_doc(w, h, g, defs)


def sponge_svg(col, w=84, h=100):
    k = uid("sp")
    defs = rad(k, [(0, shade(col, 0.35)), (1, shade(col, -0.15))], cx=0.4, cy=0.35)
    g = path(f"M{w / 2},6 C{w * 0.8},6 {w - 6},{h * 0.6} {w - 8},{h * 0.72} C{w - 12},{h - 4} {12},{h - 4} {8},{h * 0.72} "
             f"C{6},{h * 0.6} {w * 0.2},6 {w / 2},6 Z", f"url(#{k})", f'stroke="{shade(col, -0.3)}" stroke-width="2"')
    rnd = random.Random(3)
    for _ in range(10):
        g += circle(rnd.uniform(22, w - 22), rnd.uniform(30, h - 20), rnd.uniform(1.5, 3), shade(col, -0.2), 'opacity="0.6"')
    return tool_doc(w, h, g, defs)


def spray_svg(col, w=74, h=126):
    k = uid("sy")
    liquid = "#c79bff" if col == "rainbow" else col
    defs = (lin(k, [(0, shade(liquid, 0.45), 0.9), (1, liquid, 0.9)], x2=1, y2=0) +
            lin(k + "r", [(0, "#ff5f6a"), (0.33, "#ffd25a"), (0.66, "#3fcf6a"), (1, "#5fb6ff")], x2=1, y2=0))
    fill = f"url(#{k}r)" if col == "rainbow" else f"url(#{k})"
    g = (rrect(12, 44, 50, 78, 14, "#ffffff", 'stroke="#c0b0d8" stroke-width="2" opacity="0.95"') +
         rrect(16, 64, 42, 54, 10, fill) +
         rrect(24, 28, 26, 18, 4, "#f0f0f8", 'stroke="#a0a0b8" stroke-width="1.5"') +
         rrect(20, 8, 38, 22, 6, PINK, f'stroke="{PINK_DARK}" stroke-width="2"') + rrect(56, 14, 10, 8, 2, "#a0a0b8") +
         path(sparkle_path(34, 88, 8), "#ffffff") + path(sparkle_path(48, 104, 5), "#ffffff"))
    return tool_doc(w, h, g, defs)


def bottle_svg(col, label, w=74, h=116, cap="#3b2a4a", shape="tall"):
    k = uid("bt")
    defs = lin(k, [(0, shade(col, 0.35)), (0.5, col), (1, shade(col, -0.2))], x2=1, y2=0)
    if shape == "tall":
        g = (rrect(8, 34, w - 16, h - 40, 16, f"url(#{k})", f'stroke="{shade(col, -0.35)}" stroke-width="2"') +
             rrect(w / 2 - 14, 8, 28, 30, 6, cap) +
             rrect(14, 58, w - 28, 34, 6, "#ffffff", 'opacity="0.85"') +
             text(w / 2, 81, label, 14, shade(col, -0.5)) +
             rrect(14, 40, 8, h - 60, 4, "#ffffff", 'opacity="0.35"'))
    else:
        g = (rrect(6, h * 0.35, w - 12, h * 0.6, 12, f"url(#{k})", f'stroke="{shade(col, -0.35)}" stroke-width="2"') +
             rrect(w / 2 - 12, h * 0.12, 24, h * 0.25, 5, cap) +
             text(w / 2, h * 0.75, label, 13, "#ffffff"))
    return tool_doc(w, h, g, defs)


def compact_svg(col, w=110, h=92):
    k = uid("cp")
    defs = rad(k, [(0, shade(col, 0.4)), (1, col)])
    g = (ellipse(w / 2, h * 0.32, 48, 26, "#f2d7e8", 'stroke="#c98aaa" stroke-width="2"') +
         ellipse(w / 2, h * 0.32, 38, 18, "#ffffff", 'opacity="0.7"') +
         ellipse(w / 2, h * 0.68, 50, 26, "#ff9fcf", 'stroke="#c95a8a" stroke-width="2"') +
         ellipse(w / 2, h * 0.66, 40, 19, f"url(#{k})") + path(sparkle_path(w / 2 + 18, h * 0.6, 6), "#ffffff"))
    return tool_doc(w, h, g, defs)


def palette_svg(cols, w=132, h=86):
    g = rrect(4, 8, w - 8, h - 14, 14, "#3b2a4a", 'stroke="#ffffff" stroke-width="3"')
    for i, c in enumerate(cols[:6]):
        x = 22 + (i % 3) * 44
        y = 30 + (i // 3) * 30
        g += ellipse(x, y, 17, 12, c, 'stroke="#ffffff" stroke-width="1.5"')
    return tool_doc(w, h, g)


def shadow_svg(w=110, h=30):
    k = uid("ts")
    return doc(w, h, ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, f"url(#{k})"),
               rad(k, [(0, "#5a1a4a", 0.45), (1, "#5a1a4a", 0)]))


def eraser_svg(col, w=90, h=96):
    """A cleansing pad on a little water drop: the eraser of one category."""
    k = uid("ea")
    defs = rad(k, [(0, "#ffffff"), (1, col)], cx=0.4, cy=0.35)
    g = (path(f"M{w / 2},4 C{w / 2 + 16},26 {w - 10},44 {w - 10},58 C{w - 10},82 {w / 2 + 18},{h - 4} {w / 2},{h - 4} "
              f"C{w / 2 - 18},{h - 4} 10,82 10,58 C10,44 {w / 2 - 16},26 {w / 2},4 Z", f"url(#{k})",
              f'stroke="{shade(col, -0.35)}" stroke-width="2.5"') +
         ellipse(w / 2 - 12, 50, 7, 12, "#ffffff", 'opacity="0.8"') +
         path("M28,66 Q45,80 62,66", "none", f'stroke="{shade(col, -0.5)}" stroke-width="3" stroke-linecap="round"') +
         circle(33, 56, 3.5, shade(col, -0.5)) + circle(57, 56, 3.5, shade(col, -0.5)))
    return tool_doc(w, h, g, defs)


def simple_tool(kind):
    """The tools whose picture never changes."""
    if kind == "mirror":
        k = uid("mr")
        defs = lin(k, [(0, "#e8f6ff"), (1, "#b8a8ff")])
        g = (rrect(46, 74, 18, 48, 8, PINK, f'stroke="{PINK_DARK}" stroke-width="2"') +
             circle(55, 44, 40, PINK, f'stroke="{PINK_DARK}" stroke-width="2"') + circle(55, 44, 31, f"url(#{k})") +
             path("M38,32 Q46,22 58,20", "none", 'stroke="#ffffff" stroke-width="5" stroke-linecap="round"') +
             path(heart_path(55, 50, 9), PINK, 'opacity="0.7"'))
        return tool_doc(110, 124, g, defs)
    if kind == "lenses":
        g = (rrect(30, 26, 52, 22, 10, "#ffffff", 'stroke="#a0a0c0" stroke-width="2"') +
             circle(30, 37, 27, "#5fb6ff", 'stroke="#ffffff" stroke-width="4"') + circle(82, 37, 27, "#3fcf6a", 'stroke="#ffffff" stroke-width="4"') +
             text(30, 45, "L", 20, "#ffffff") + text(82, 45, "R", 20, "#ffffff"))
        return tool_doc(112, 74, g)
    if kind == "cottonpad":
        rnd = random.Random(5)
        g = circle(45, 45, 40, "#ffffff", 'stroke="#e0d6ee" stroke-width="3"') + circle(45, 45, 30, "none", 'stroke="#efe8f6" stroke-width="3"')
        for _ in range(14):
            g += circle(rnd.uniform(20, 70), rnd.uniform(20, 70), 2, "#e6dcf2")
        return tool_doc(90, 90, g)
    if kind == "sponge":
        k = uid("sg")
        rnd = random.Random(2)
        g = rrect(8, 14, 96, 56, 20, "#ffe27a", 'stroke="#d9a82e" stroke-width="3"')
        for _ in range(16):
            g += circle(rnd.uniform(22, 90), rnd.uniform(26, 60), rnd.uniform(2, 4), "#e8b84a")
        g += circle(30, 14, 10, "#bfe8ff", 'stroke="#ffffff" stroke-width="2"') + circle(52, 8, 6, "#bfe8ff", 'stroke="#ffffff" stroke-width="2"')
        return tool_doc(112, 80, g)
    if kind == "curler":
        g = (path("M20,70 C20,30 90,30 90,70", "none", 'stroke="#d0d0e0" stroke-width="8"') +
             path("M20,70 C20,40 90,40 90,70", "none", 'stroke="#ff5fa2" stroke-width="4"') +
             path("M40,72 L30,118 M70,72 L80,118", "none", 'stroke="#b0b0c8" stroke-width="7" stroke-linecap="round"') +
             circle(30, 114, 9, "none", 'stroke="#b0b0c8" stroke-width="5"') + circle(80, 114, 9, "none", 'stroke="#b0b0c8" stroke-width="5"'))
        return tool_doc(110, 128, g)
    if kind == "glassescase":
        g, d = glasses_group(("round", "#e0418f"))
        return tool_doc(120, 80, rrect(4, 36, 112, 40, 18, "#8f5cff", 'stroke="#ffffff" stroke-width="3"') +
                        nested(GLASSES_BOX, g, d, 0, 0, 120, 44))
    if kind == "earringstand":
        k = uid("es")
        g = rrect(8, 14, 100, 9, 4, "#c9a06a") + rrect(54, 20, 9, 82, 4, "#c9a06a") + rrect(28, 100, 60, 11, 5, "#a07a4a")
        for x, col in ((22, "#5fb6ff"), (40, "#ff4f8f"), (76, "#ffd25a"), (94, "#3fcf9a")):
            g += path(f"M{x},22 L{x},36", "none", 'stroke="#c9962e" stroke-width="2"')
            g += path(f"M{x},36 C{x + 9},48 {x + 7},60 {x},60 C{x - 7},60 {x - 9},48 {x},36 Z", col,
                      'stroke="#ffffff" stroke-width="2"')
            g += circle(x - 2, 48, 2, "#ffffff")
        return tool_doc(116, 116, g)
    if kind == "necklacebust":
        g, d = necklace_group(("heart", "#ffd25a", "#ff4f8f"))
        return tool_doc(104, 118, path("M20,116 C20,70 36,60 52,60 C68,60 84,70 84,116 Z", "#f0e0f0", 'stroke="#c8a8c8" stroke-width="2"') +
                        rrect(40, 20, 24, 46, 10, "#f0e0f0", 'stroke="#c8a8c8" stroke-width="2"') +
                        nested((290, 300, 220, 130), g, d, 4, 46, 96, 58))
    if kind == "hairbrush":
        k = uid("hb")
        g = (rrect(24, 60, 16, 64, 8, "#8f5cff") + rrect(8, 6, 48, 62, 22, PINK, f'stroke="{PINK_DARK}" stroke-width="2"') +
             "".join(circle(18 + (i % 3) * 14, 18 + (i // 3) * 12, 2.5, "#ffffff") for i in range(12)))
        return tool_doc(64, 128, g)
    if kind == "tiara":
        g, d = tiara_group(("#ffd25a", "#ff4f8f"))
        return tool_doc(120, 96, ellipse(60, 76, 52, 16, "#c95a8a") + ellipse(60, 70, 48, 14, "#ff8fbf") +
                        nested(TIARA_BOX, g, d, 4, 8, 112, 56))
    if kind == "hanger":
        k = uid("hg")
        dress = ("M42,40 L50,40 L54,52 L64,52 L68,40 L76,40 L74,62 C74,70 72,74 70,78 L100,118 L18,118 L48,78 "
                 "C46,74 44,70 44,62 Z")
        dots = "".join(circle(x, y, 3, "#ffffff", 'opacity="0.8"') for x, y in
                       ((40, 108), (56, 100), (72, 108), (88, 110), (30, 114), (62, 88), (50, 114), (80, 96)))
        return tool_doc(118, 124, path("M59,30 C59,16 72,16 72,8 C72,2 62,0 58,6", "none", 'stroke="#a0a0b8" stroke-width="4"') +
                        path("M10,48 L59,30 L108,48", "none", 'stroke="#a0a0b8" stroke-width="5" stroke-linejoin="round"') +
                        path(dress, f"url(#{k})", 'stroke="#b8206a" stroke-width="2.5" stroke-linejoin="round"') + dots +
                        path("M48,78 L70,78", "none", 'stroke="#ffffff" stroke-width="4"'),
                        lin(k, [(0, "#ff8fc4"), (1, "#e0418f")]))
    if kind == "bagtool":
        return bag_svg(("#ff5fa2", "tote"), 120, 110)
    if kind == "stickers":
        out = rrect(6, 6, 104, 104, 12, "#ffffff", 'stroke="#d8c8e8" stroke-width="3"')
        defs = ""
        for i, kind2 in enumerate(("heart", "star", "butterfly", "flower")):
            g, d = sticker_group(kind2)
            defs += d
            out += f'<g transform="translate({12 + (i % 2) * 48},{12 + (i // 2) * 48}) scale(0.55)">{g}</g>'
        return tool_doc(116, 116, out, defs)
    if kind == "gems":
        out = rrect(6, 40, 108, 64, 12, "#5b2fbf", 'stroke="#ffffff" stroke-width="3"')
        defs = ""
        for i, c in enumerate(("#ff4f8f", "#5fb6ff", "#3fcf6a")):
            g, d = gem_group(c)
            defs += d
            out += f'<g transform="translate({6 + i * 34},{8 + (i % 2) * 10}) scale(0.8)">{g}</g>'
        return tool_doc(120, 108, out, defs)
    raise KeyError(kind)


# ------------------------------------------------------------------ registration

def register():
    # bars and scene furniture
    k = uid("bb")
    defs = (lin(k, [(0, "#ffc2e0"), (1, "#f27bb7")]) + lin(k + "e", [(0, "#ffffff", 0.8), (1, "#ffffff", 0)]))
    scallop = "".join(circle(16 + i * 32, 14, 16, "#ffc2e0") for i in range(21))
    picture("Makeup/bottombar.png", doc(640, 140, scallop + rrect(0, 14, 640, 126, 0, f"url(#{k})") +
                                        rrect(0, 14, 640, 16, 0, f"url(#{k}e)") +
                                        "".join(path(heart_path(40 + i * 80, 120, 6), "#ffffff", 'opacity="0.35"') for i in range(8)),
                                        defs))
    picture("Makeup/sidebar.png", doc(220, 700,
                                      rrect(40, 8, 176, 684, 36, f"url(#{k}s)", 'stroke="#ffffff" stroke-width="6"') +
                                      path("M44,300 C10,300 10,400 44,400 Z", "#ff8fc4", 'stroke="#ffffff" stroke-width="5"') +
                                      path("M34,336 L22,350 L34,364", "none", 'stroke="#ffffff" stroke-width="5" stroke-linecap="round"') +
                                      rrect(60, 36, 146, 630, 24, "#ffffff", 'opacity="0.55"'),
                                      lin(k + "s", [(0, "#ffb3d9"), (1, "#c99bff")])))
    picture("Makeup/circle.png", doc(22, 22, circle(11, 11, 9, "#ffffff", 'stroke="#ffffff" stroke-width="1"') +
                                     circle(8, 8, 3, "#ffffff")))
    k = uid("lk")
    picture("Makeup/lock.png", doc(44, 44,
                                   path("M13,20 L13,14 C13,4 31,4 31,14 L31,20", "none", 'stroke="#6a6a80" stroke-width="5"') +
                                   rrect(7, 18, 30, 23, 6, f"url(#{k})", 'stroke="#ffffff" stroke-width="2.5"') +
                                   circle(22, 28, 3.5, "#5a3a10") + rrect(20.5, 29, 3, 7, 1.5, "#5a3a10"),
                                   lin(k, [(0, "#ffe27a"), (1, "#e8a420")])))
    k = uid("gw")
    picture("Makeup/glow.png", doc(420, 420, f'<rect width="420" height="420" fill="url(#{k})"/>' +
                                   path(sparkle_path(360, 60, 22), "#ffffff", 'opacity="0.9"') +
                                   path(sparkle_path(300, 130, 12), "#ffffff", 'opacity="0.8"'),
                                   rad(k, [(0, "#fff6d0", 0.85), (0.5, "#ffd0ec", 0.4), (1, "#ffd0ec", 0)],
                                       cx=1, cy=0, r=1)))
    picture("Makeup/blackbg.png", doc(640, 960, '<rect width="640" height="960" fill="#000000"/>'))
    k = uid("fr")
    frame = (f'<path d="M0,0 H640 V960 H0 Z M34,34 V870 H606 V34 Z" fill="url(#{k})" fill-rule="evenodd"/>' +
             rrect(34, 34, 572, 836, 0, "none", 'stroke="#ffffff" stroke-width="6"') +
             "".join(path(heart_path(60 + i * 58, 18, 8), "#ffffff", 'opacity="0.8"') for i in range(10)) +
             text(320, 925, "My Glam Look", 40, "#ffffff", stroke=PINK_DARK, sw=6) +
             path(star_path(70, 915, 22, 10), GOLD) + path(star_path(570, 915, 22, 10), GOLD))
    picture("Makeup/frame.png", doc(640, 960, frame, lin(k, [(0, "#ff9fcf"), (1, "#b98cff")])))
    # utility bar and its buttons (zoom in/out, rotate left/right)
    k = uid("ub")
    picture("Makeup/UtilityBtns/bar.png", doc(350, 70, rrect(3, 3, 344, 64, 32, f"url(#{k})", 'stroke="#ffffff" stroke-width="4"'),
                                              lin(k, [(0, "#d8c2ff"), (1, "#9a6cff")])))
    for name, icon in (("zoomin", icons.zoom(True)), ("zoomout", icons.zoom(False)),
                       ("rotateleft", icons.rotate(True)), ("rotateright", icons.rotate(False))):
        picture(f"Makeup/UtilityBtns/{name}.png", round_button(60, icon, PINK))
        picture(f"Makeup/UtilityBtns/{name}s.png", round_button(60, icon, PINK, pressed=True))

    # the girl's pieces
    picture("Makeup/sclera.png", girl.sclera_svg(EYE_MAKEUP), "sclera")
    for n in (1, 2, 3):
        g = GIRLS[n]
        picture(f"Makeup/Girls/Body/{n}.png", girl.body_svg(n))
        picture(f"Makeup/Girls/Eyebrows/{n}.png", girl.brows_svg(BROW_MAKEUP, g["brow"]))
        picture(f"Makeup/Eyebrows/{n}.png", girl.brows_svg(BROW_MAKEUP, g["brow"]))
        style, col = girl.GIRL_HAIR[n]
        picture(f"Makeup/Girls/Hair/{n}.png", girl.hair_svg(style, col))
        for i, mode in ((1, "open"), (2, "half"), (3, "closed")):
            picture(f"Makeup/Girls/Eyes/{n}/eyes{i}.png", girl.eyes_svg(EYE_SPA, g["iris"], g["skin"], mode))
        # thumbnail of the girl for the body item
        fg, fd = girl.face_group(n)
        picture(f"Makeup/Thumbs/Girls/{n}.png", card(nested((290, 600, 420, 440), fg, fd, 8, 8, 94, 94)))
    picture("Makeup/Girls/Body/shadow.png", girl.body_shadow_svg())

    # eyes (item 104)
    for i, iris in enumerate(girl.EYE_COLOURS, 1):
        picture(f"Makeup/Eyes/Pngs/{i}.png", girl.eyes_svg(EYE_MAKEUP, iris, "#ffe0cc"))
        eg, ed = girl.eyes_group(EYE_MAKEUP, iris, "#ffe0cc", whites=True)
        picture(f"Makeup/Thumbs/Eyes/{i}.png",
                card(nested((EYE_MAKEUP[0] - girl.EYE_DX, EYE_MAKEUP[1], 100, 100), eg, ed, 5, 5, 100, 100)))
    # hair (item 117)
    for i, (style, col) in enumerate(girl.HAIR_VARIANTS, 1):
        picture(f"Makeup/Hair/Pngs/{i}.png", girl.hair_svg(style, col))
        hg, hd = girl.hair_group(style, col)
        bg, bd = girl.face_group(1, hair=(style, col))
        picture(f"Makeup/Thumbs/Hair/{i}.png", card(nested((290, 560, 560, 620), bg, bd, 6, 6, 98, 98)))

    # rub-off looks (102 smudged mascara, 103 mud): 1 for girls 1 and 2, 2 for girl 3's deeper skin
    for v in (1, 2):
        g, d = smudge_group(v)
        picture(f"Makeup/Removable/Smudge/{v}.png", box_overlay(SMUDGE_BOX, g, d))
        fg, fd = girl.face_group(1 if v == 1 else 3)
        picture(f"Makeup/Thumbs/Smudge/{v}.png", card(nested((294.5, 560, 200, 200), fg + g, fd + d, 6, 6, 98, 98)))
        g, d = mud_group(v)
        picture(f"Makeup/Removable/Mud/{v}.png", box_overlay(FACE_BOX, g, d))

    # painted looks with thumbnails and tools that follow the colour
    for i, c in enumerate(FOUNDATION, 1):
        g, d = foundation_group(c)
        picture(f"Makeup/Foundation/{i}.png", box_overlay(FACE_BOX, g, d))
        picture(f"Makeup/Thumbs/Foundation/{i}.png",
                card(path(f"M55,18 C70,40 80,52 80,66 C80,82 68,92 55,92 C42,92 30,82 30,66 C30,52 40,40 55,18 Z", c,
                          f'stroke="{shade(c, -0.3)}" stroke-width="2"') + ellipse(46, 62, 6, 10, "#ffffff", 'opacity="0.6"')))
        picture(f"Makeup/Thumbs/Foundation/Applier/{i}.png", sponge_svg(c))
    for i, c in enumerate(BLUSH, 1):
        g, d = blush_group(c)
        picture(f"Makeup/Blush/{i}.png", box_overlay(CHEEK_BOX, g, d))
        k = uid("tb")
        picture(f"Makeup/Thumbs/Blush/{i}.png",
                card(circle(55, 55, 36, "#f2d7e8", 'stroke="#c98aaa" stroke-width="2"') + circle(55, 55, 28, f"url(#{k})") +
                     path(sparkle_path(68, 44, 6), "#ffffff"), rad(k, [(0, shade(c, 0.4)), (1, c)])))
        picture(f"Makeup/Thumbs/Blush/Applier/{i}.png", brush_svg(c))
    for i, c in enumerate(EYESHADOW, 1):
        g, d = eyeshadow_group(c)
        picture(f"Makeup/Eyeshadow/{i}.png", box_overlay(SHADOW_BOX, g, d))
        picture(f"Makeup/Thumbs/Eyeshadow/{i}.png",
                card(rrect(22, 30, 66, 50, 12, "#3b2a4a") + ellipse(55, 55, 26, 18, c, 'stroke="#ffffff" stroke-width="2"') +
                     path(sparkle_path(66, 48, 5), "#ffffff")))
        picture(f"Makeup/Thumbs/Eyeshadow/Applier/{i}.png", brush_svg(c, 44, 124, fat=False))
    for i, c in enumerate(LIPSTICK, 1):
        g, d = lips_group(c)
        picture(f"Makeup/Lipstick/{i}.png", box_overlay(LIPS_BOX, g, d))
        picture(f"Makeup/Thumbs/Lipstick/{i}.png", card(nested(LIPS_BOX, g, d, 10, 22, 90, 66)))
        picture(f"Makeup/Thumbs/Lipstick/Applier/{i}.png", lipstick_svg(c))
    for i, c in enumerate(GLOSS, 1):
        g, d = lips_group(c, gloss=True)
        picture(f"Makeup/Gloss/{i}.png", box_overlay(LIPS_BOX, g, d))
        bg, bd = lips_group("#e8828f")
        picture(f"Makeup/Thumbs/Gloss/{i}.png", card(nested(LIPS_BOX, bg + g, bd + d, 10, 22, 90, 66)))
        picture(f"Makeup/Thumbs/Gloss/Applier/{i}.png", gloss_wand_svg(c))
    for i, c in enumerate(SPRAY, 1):
        g, d = spray_group(c, i)
        picture(f"Makeup/Spray/{i}.png", box_overlay(SPRAY_BOX, g, d))
        tool = spray_svg(c)
        picture(f"Makeup/Thumbs/Spray/{i}.png",
                card(f'<g transform="translate(30,14) scale(0.66)">{tool[tool.index("<defs>"):tool.rindex("</svg>")]}</g>' +
                     nested((SPRAY_BOX[0], SPRAY_BOX[1], 200, 200), g, d, 8, 8, 94, 94)))
        picture(f"Makeup/Thumbs/Spray/Applier/{i}.png", tool)

    # plain looks
    def plain(folder, looks, fn, box, thumb_box=None, thumb_with_face=False):
        for i, look in enumerate(looks, 1):
            g, d = fn(look)
            picture(f"Makeup/{folder}/{i}.png", box_overlay(box, g, d))
            if look is None:
                picture(f"Makeup/Thumbs/{folder}/{i}.png", card("", none=True))
                continue
            tb = thumb_box or box
            if thumb_with_face:
                fg, fd = girl.face_group(1)
                g, d = fg + g, fd + d
            picture(f"Makeup/Thumbs/{folder}/{i}.png", card(nested(tb, g, d, 6, 6, 98, 98)))

    plain("Lashes", LASHES, lashes_group, LASH_BOX, (EYE_MAKEUP[0] - 62, EYE_MAKEUP[1] + 8, 120, 120), True)
    plain("Glasses", GLASSES, glasses_group, GLASSES_BOX)
    plain("Earrings", EARRINGS, earrings_group, girl.EARRING_BOX_CENTRED, (430, 488, 90, 90))
    plain("Necklace", NECKLACE, necklace_group, NECKLACE_BOX)
    plain("Tiara", TIARA, tiara_group, TIARA_BOX)
    plain("Dress", DRESS, dress_group, DRESS_BOX, (315, 240, 240, 240))  # its bodice, readable
    for i, look in enumerate(BAGS, 1):
        picture(f"Makeup/Bag/{i}.png", bag_svg(look))
        s = bag_svg(look)
        picture(f"Makeup/Thumbs/Bag/{i}.png", card(f'<g transform="translate(10,12) scale(0.69)">' + s[s.index("<defs>"):s.rindex("</svg>")] + "</g>"))
    for i, kind in enumerate(STICKERS, 1):
        g, d = sticker_group(kind)
        picture(f"Makeup/Stickers/{i}.png", doc(80, 80, g, d))
        if i == 1:
            picture(f"Makeup/Thumbs/Stickers/{i}.png", card(f'<g transform="translate(15,15)">{g}</g>', d, none=True))
        else:
            picture(f"Makeup/Thumbs/Stickers/{i}.png", card(f'<g transform="translate(15,15)">{g}</g>', d))
    for i, c in enumerate(GEMS, 1):
        g, d = gem_group(c)
        picture(f"Makeup/Gems/{i}.png", doc(56, 56, g, d))
        picture(f"Makeup/Thumbs/Gems/{i}.png", card(f'<g transform="translate(13,13) scale(1.5)">{g}</g>', d, none=(i == 1)))

    # tools that never change, bottles, shadows and erasers
    for kind in ("mirror", "lenses", "cottonpad", "sponge", "curler", "glassescase", "earringstand", "necklacebust",
                 "hairbrush", "tiara", "hanger", "bagtool", "stickers", "gems"):
        picture(f"Makeup/Tools/{kind}.png", simple_tool(kind))
    picture("Makeup/Tools/micellar.png", bottle_svg("#bfe8ff", "CLEAN"))
    picture("Makeup/Tools/foundation.png", bottle_svg("#f0c3a5", "SKIN", cap="#c98a6a"))
    picture("Makeup/Tools/compact.png", compact_svg("#ff8fa8"))
    picture("Makeup/Tools/palette.png", palette_svg(EYESHADOW))
    picture("Makeup/Tools/glosstube.png", bottle_svg("#ff9fc4", "GLOSS", 56, 110, cap="#ffffff", shape="short"))
    picture("Makeup/Tools/shadow.png", shadow_svg())
    for cat, col in ERASER_COLOURS.items():
        picture(f"Makeup/Erasers/eraser{cat}.png", eraser_svg(col))
    picture("Makeup/Erasers/bottle.png", bottle_svg("#c9f0ff", "REMOVER", 80, 118, cap="#5fb6ff"))
