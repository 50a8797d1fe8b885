"""The one girl geometry that every picture on the girl is drawn against.

All features are drawn in the coordinate system of the body picture
"Makeup/Girls/Body/%i.png" (630 x 880 pixels, origin bottom-left, y up, as the game
places children of a sprite). An overlay picture is the same drawing seen through a
crop box: its SVG viewBox is the box, so its centre in body pixels is the position the
catalogue or the game gives it. That is what makes every overlay line up.

Two scenes place the shared eye pieces at different fixed points of the body: the makeup
scene puts the sclera at (294.5, 559.5) and the brows at (292.5, 594.5); the spa puts
the sclera at (285, 575), the eyes at (285, 577.5) and the brows at (285, 600). The face
itself (outline, nose, mouth, ears) is drawn once, midway between the two eye placements,
and every eye-related overlay is drawn against the eye centre of the scene that shows it.
"""
from svgkit import *

BODY_W, BODY_H = 630, 880

FACE_CX = 290.0
EYE_MAKEUP = (294.5, 562.0)   # centre of the eyes picture in the makeup scene (sclera + 2.5)
EYE_SPA = (285.0, 577.5)      # centre of the eyes picture in the spa
BROW_MAKEUP = (292.5, 594.5)
BROW_SPA = (285.0, 600.0)
SCLERA_DROP = 2.5             # the sclera sits this far below the eyes' centre
EYE_DX = 62.0                 # eye centres lie this far left and right of the eyes' centre
MOUTH = (290.0, 458.0)
NOSE = (290.0, 515.0)
EYES_FRAME = (289, 91)        # size of every eyes picture (the spa's blink frames)
HAIR_BOX = (273.5, 453.0, 500, 810)   # centre and size of every hair picture (room for the crown)
# The ears: centre and radii (body pixels). The face is drawn over their inner halves, so
# what shows of each is its outer rim, and its lobe is the rim's lowest part.
EARS = ((160.0, 540.0, 18.0, 34.0), (420.0, 540.0, 18.0, 34.0))
EAR_LOBES = ((150.0, 511.0), (430.0, 511.0))   # body pixels, outside the face outline
EARRING_BOX = (50.0, 53.0, 480, 475)   # x0, y0, w, h in body pixels, centred on the face
EARRING_STUDS = tuple((x - EARRING_BOX[0], y - EARRING_BOX[1]) for x, y in EAR_LOBES)
EARRING_BOX_CENTRED = (EARRING_BOX[0] + EARRING_BOX[2] / 2, EARRING_BOX[1] + EARRING_BOX[3] / 2,
                       EARRING_BOX[2], EARRING_BOX[3])

# The girls. Colour tables: a look that comes in variants takes its colours from here.
GIRLS = {
    1: dict(skin="#ffe0cc", skin2="#f4bfa5", lips="#e8828f", brow="#a7744a", iris="#3f8fe0",
            hair="waves", haircol="#f4c860", top="#ff8fbf", blush="#ffb0b0", name="Lily"),
    2: dict(skin="#f6cfae", skin2="#e2a982", lips="#d9737e", brow="#4a2e1f", iris="#3fae6a",
            hair="bangs", haircol="#6b3f26", top="#8fd0ff", blush="#f7a08f", name="Mia"),
    3: dict(skin="#a8693f", skin2="#8a5230", lips="#9c4a50", brow="#1d1210", iris="#3aa868",
            hair="curls", haircol="#231815", top="#ffd25a", blush="#c9605a", name="Zoe"),
}


# Hair above the top of her head is drawn pressed down toward it: on a 3:4 screen the
# makeup scene and the spa fit the girl with the average of the two screen scales, which
# puts the banner's lower edge at body y 809, and nothing of the head may go under it. Heights
# above CROWN_FROM are scaled by CROWN_SCALE while a hairdo is drawn (hair_group), so that
# the highest curl (870 as drawn) ends at 805.
CROWN_FROM = 764.0    # the top of the face outline
CROWN_SCALE = (805.0 - CROWN_FROM) / (870.0 - CROWN_FROM)
HEAD_TOP_LIMIT = 805.0
_crown = [None]


def crown(y):
    """A height as drawn in a hairdo: pressed toward the top of the head above it."""
    return y if y <= CROWN_FROM else CROWN_FROM + (y - CROWN_FROM) * CROWN_SCALE


def Y(y):
    if _crown[0]:
        y = crown(y)
    return BODY_H - y


def P(x, y):
    return f"{x:.1f},{Y(y):.1f}"


def crop(cx, cy, w, h):
    """viewBox (SVG units) of a w x h box centred on body point (cx, cy)."""
    return (cx - w / 2, Y(cy) - h / 2, w, h)


def overlay(cx, cy, w, h, body, defs=""):
    return doc(w, h, body, defs, view=crop(cx, cy, w, h))


# ----------------------------------------------------------------- face and body

FACE_D = ("M" + P(290, 392) +
          " C" + P(330, 392) + " " + P(382, 418) + " " + P(407, 470) +
          " C" + P(421, 500) + " " + P(429, 540) + " " + P(430, 585) +
          " C" + P(432, 680) + " " + P(375, 762) + " " + P(290, 764) +
          " C" + P(205, 762) + " " + P(148, 680) + " " + P(150, 585) +
          " C" + P(151, 540) + " " + P(159, 500) + " " + P(173, 470) +
          " C" + P(198, 418) + " " + P(250, 392) + " " + P(290, 392) + " Z")

LIPS_UP = ("M" + P(254, 460) + " C" + P(268, 469) + " " + P(279, 475) + " " + P(290, 468) +
           " C" + P(301, 475) + " " + P(312, 469) + " " + P(326, 460) +
           " C" + P(311, 455) + " " + P(300, 453) + " " + P(290, 455) +
           " C" + P(280, 453) + " " + P(269, 455) + " " + P(254, 460) + " Z")
LIPS_LO = ("M" + P(254, 460) + " C" + P(269, 455) + " " + P(311, 455) + " " + P(326, 460) +
           " C" + P(318, 441) + " " + P(302, 433) + " " + P(290, 433) +
           " C" + P(278, 433) + " " + P(262, 441) + " " + P(254, 460) + " Z")


def body_svg(n):
    g = GIRLS[n]
    k = uid("bd")
    skin, skin2 = g["skin"], g["skin2"]
    defs = (rad(k + "f", [(0, shade(skin, 0.18)), (0.7, skin), (1, skin2)], cx=0.5, cy=0.42, r=0.62) +
            lin(k + "n", [(0, skin2), (1, skin)]) +
            lin(k + "t", [(0, shade(g["top"], 0.25)), (1, shade(g["top"], -0.12))]) +
            rad(k + "c", [(0, g["blush"], 0.55), (1, g["blush"], 0)]) +
            lin(k + "l", [(0, shade(g["lips"], 0.15)), (1, shade(g["lips"], -0.12))]) +
            blur_filter(k + "b", 6))
    torso = ("M" + P(250, 340) + " C" + P(200, 300) + " " + P(95, 305) + " " + P(48, 255) +
             " C" + P(22, 228) + " " + P(10, 150) + " " + P(6, 0) + " L" + P(624, 0) +
             " C" + P(620, 150) + " " + P(608, 228) + " " + P(582, 255) +
             " C" + P(535, 305) + " " + P(380, 300) + " " + P(330, 340) + " Z")
    neck = ("M" + P(248, 450) + " L" + P(250, 330) + " C" + P(270, 305) + " " + P(310, 305) +
            " " + P(330, 330) + " L" + P(332, 450) + " Z")
    cami = ("M" + P(36, 212) + " C" + P(150, 196) + " " + P(220, 178) + " " + P(290, 200) +
            " C" + P(360, 178) + " " + P(430, 196) + " " + P(544, 212) +
            " C" + P(580, 160) + " " + P(600, 80) + " " + P(606, 0) + " L" + P(14, 0) +
            " C" + P(20, 80) + " " + P(40, 160) + " " + P(36, 212) + " Z")
    straps = (path("M" + P(112, 206) + " C" + P(110, 240) + " " + P(105, 270) + " " + P(100, 292),
                   extra=f'stroke="{shade(g["top"], -0.1)}" stroke-width="9" stroke-linecap="round"') +
              path("M" + P(468, 206) + " C" + P(470, 240) + " " + P(475, 270) + " " + P(480, 292),
                   extra=f'stroke="{shade(g["top"], -0.1)}" stroke-width="9" stroke-linecap="round"'))
    ears = ""
    for (ex, ey, erx, ery), sgn in zip(EARS, (-1, 1)):
        ears += (ellipse(ex, Y(ey), erx, ery, skin, f'stroke="{skin2}" stroke-width="2"') +
                 path("M" + P(ex + sgn * 6, 562) + " C" + P(ex + sgn * 12, 548) + " " + P(ex + sgn * 10, 525) +
                      " " + P(ex + sgn * 2, 518), extra=f'stroke="{skin2}" stroke-width="3" stroke-linecap="round"'))
    nose = (path("M" + P(283, 548) + " C" + P(281, 535) + " " + P(284, 522) + " " + P(288, 516),
                 extra=f'stroke="{skin2}" stroke-width="3" stroke-linecap="round" opacity="0.8"') +
            path("M" + P(276, 512) + " C" + P(281, 506) + " " + P(299, 506) + " " + P(304, 512),
                 extra=f'stroke="{skin2}" stroke-width="3" stroke-linecap="round"') +
            ellipse(294, Y(520), 5, 3, "#ffffff", 'opacity="0.45"'))
    mouth = (path(LIPS_LO, f"url(#{k}l)") + path(LIPS_UP, shade(g["lips"], -0.08)) +
             path("M" + P(256, 460) + " C" + P(270, 457) + " " + P(310, 457) + " " + P(324, 460),
                  extra=f'stroke="{shade(g["lips"], -0.4)}" stroke-width="2" stroke-linecap="round"') +
             ellipse(292, Y(442), 10, 3, "#ffffff", 'opacity="0.35"'))
    cheeks = ellipse(208, Y(492), 34, 20, f"url(#{k}c)") + ellipse(372, Y(492), 34, 20, f"url(#{k}c)")
    chin_shadow = ellipse(290, Y(392), 52, 16, skin2, f'filter="url(#{k}b)" opacity="0.8"')
    body = (path(torso, skin) +
            path(cami, f"url(#{k}t)") + straps +
            path(neck, f"url(#{k}n)") + chin_shadow +
            ears + path(FACE_D, f"url(#{k}f)") +
            cheeks + nose + mouth)
    return doc(BODY_W, BODY_H, body, defs)


def body_shadow_svg():
    """Soft silhouette of the body, drawn under it (shifted down-right)."""
    k = uid("sh")
    defs = blur_filter(k, 9)
    torso = ("M" + P(250, 340) + " C" + P(200, 300) + " " + P(95, 305) + " " + P(48, 255) +
             " C" + P(22, 228) + " " + P(16, 150) + " " + P(14, 10) + " L" + P(616, 10) +
             " C" + P(614, 150) + " " + P(608, 228) + " " + P(582, 255) +
             " C" + P(535, 305) + " " + P(380, 300) + " " + P(330, 340) + " Z")
    body = (f'<g transform="translate(10,6)" filter="url(#{k})" opacity="0.22">' +
            path(torso, "#5a2a5e") + path(FACE_D, "#5a2a5e") +
            ellipse(290, Y(580), 175, 215, "#5a2a5e") + "</g>")
    return doc(BODY_W, BODY_H, body, defs)


# ----------------------------------------------------------------- eyes

def _almond(ex, ey, side, grow=0.0):
    o = 42 + grow
    up = 27 + grow
    lo = 20 + grow
    s = side
    return ("M" + P(ex - s * o, ey) + " C" + P(ex - s * 25, ey + up) + " " + P(ex + s * 22, ey + up) +
            " " + P(ex + s * o, ey + 3) + " C" + P(ex + s * 25, ey - lo) + " " + P(ex - s * 22, ey - lo) +
            " " + P(ex - s * o, ey) + " Z")


def _upper_lid(ex, ey, side):
    s = side
    return ("M" + P(ex - s * 43, ey) + " C" + P(ex - s * 25, ey + 28) + " " + P(ex + s * 22, ey + 28) +
            " " + P(ex + s * 44, ey + 4))


def eye_centres(E):
    return ((E[0] - EYE_DX, E[1], -1), (E[0] + EYE_DX, E[1], 1))


def eyes_group(E, iris, skin, mode="open", whites=False, lash="#2b1620"):
    """The two eyes around centre E, in body coordinates.

    mode: open, half or closed. The open eyes leave the whites to the sclera picture
    unless whites is set (the main menu's eyes carry their own)."""
    k = uid("ey")
    defs = rad(k + "i", [(0, shade(iris, 0.45)), (0.55, iris), (1, shade(iris, -0.45))], cx=0.5, cy=0.6, r=0.55)
    out = ""
    for ex, ey, s in eye_centres(E):
        clip = uid("cl")
        defs += f'<clipPath id="{clip}"><path d="{_almond(ex, ey, s)}"/></clipPath>'
        if mode == "closed":
            out += path(_almond(ex, ey, s, 1.5), skin)
            out += path("M" + P(ex - s * 43, ey + 1) + " C" + P(ex - s * 22, ey - 14) + " " + P(ex + s * 22, ey - 14) +
                        " " + P(ex + s * 44, ey + 3),
                        extra=f'stroke="{lash}" stroke-width="4.5" stroke-linecap="round"')
            for t in (0.25, 0.45, 0.65, 0.85):
                x = ex + s * (-40 + 84 * t)
                yb = ey - 11 * (1 - (2 * t - 1) ** 2) - 1
                out += path("M" + P(x, yb) + " l" + f"{s * 3:.1f},9", extra=f'stroke="{lash}" stroke-width="2.5" stroke-linecap="round"')
            continue
        g = ""
        if whites:
            g += path(_almond(ex, ey, s), "#ffffff")
            g += path(_almond(ex, ey, s), "none", f'stroke="#d9c8e0" stroke-width="2"')
        g += circle(ex + s * 2, Y(ey + 1), 17, f"url(#{k}i)")
        g += circle(ex + s * 2, Y(ey + 1), 17, "none", f'stroke="{shade(iris, -0.6)}" stroke-width="1.5"')
        g += circle(ex + s * 2, Y(ey + 1), 7.5, "#140a12")
        g += circle(ex + s * 2 + 6, Y(ey + 8), 5, "#ffffff")
        g += circle(ex + s * 2 - 5, Y(ey - 5), 2.2, "#ffffff", 'opacity="0.9"')
        if mode == "half":
            g += path("M" + P(ex - 50, ey + 2) + " L" + P(ex + 50, ey + 2) + " L" + P(ex + 50, ey + 40) +
                      " L" + P(ex - 50, ey + 40) + " Z", skin)
        out += f'<g clip-path="url(#{clip})">{g}</g>'
        if mode == "half":
            out += path("M" + P(ex - s * 43, ey + 1) + " C" + P(ex - s * 20, ey + 3) + " " + P(ex + s * 20, ey + 4) +
                        " " + P(ex + s * 44, ey + 4),
                        extra=f'stroke="{lash}" stroke-width="5" stroke-linecap="round"')
        else:
            # the lid crease, a translucent brown that reads on every skin
            out += path("M" + P(ex - s * 34, ey + 24) + " C" + P(ex - s * 14, ey + 36) + " " + P(ex + s * 16, ey + 36) +
                        " " + P(ex + s * 38, ey + 24),
                        extra='stroke="#6a3a2a" stroke-width="2" stroke-linecap="round" opacity="0.28"')
            out += path(_upper_lid(ex, ey, s), extra=f'stroke="{lash}" stroke-width="5" stroke-linecap="round"')
            out += path("M" + P(ex - s * 30, ey - 12) + " C" + P(ex - s * 10, ey - 21) + " " + P(ex + s * 20, ey - 19) +
                        " " + P(ex + s * 40, ey - 2),
                        extra=f'stroke="{lash}" stroke-width="1.6" stroke-linecap="round" opacity="0.6"')
        # little flick of lashes at the outer corner
        ly = ey + 4 if mode != "half" else ey + 4
        for i, (bx, by, dx, dy) in enumerate(((43, 4, 13, 7), (36, 13, 10, 12), (27, 19, 6, 14))):
            out += path("M" + P(ex + s * bx, ly + by - 4) + " q" +
                        f"{s * dx * 0.4:.1f},{-dy * 0.7:.1f} {s * dx:.1f},{-dy:.1f}",
                        extra=f'stroke="{lash}" stroke-width="{3.2 - i * 0.5:.1f}" stroke-linecap="round"')
    return out, defs


def eyes_svg(E, iris, skin, mode="open", whites=False):
    w, h = EYES_FRAME
    g, defs = eyes_group(E, iris, skin, mode, whites)
    return overlay(E[0], E[1], w, h, g, defs)


def sclera_svg(E):
    k = uid("sc")
    defs = lin(k, [(0, "#e4dcef"), (0.35, "#ffffff"), (1, "#fbf8ff")])
    g = "".join(path(_almond(ex, ey, s, 0.5), f"url(#{k})") for ex, ey, s in eye_centres(E))
    return overlay(E[0], E[1] - SCLERA_DROP, 216, 48, g, defs)


# ----------------------------------------------------------------- brows

def brow_paths(B):
    bx, by = B
    out = []
    for s in (-1, 1):
        out.append("M" + P(bx + s * 36, by + 1) + " C" + P(bx + s * 55, by + 9) + " " + P(bx + s * 80, by + 13) +
                   " " + P(bx + s * 112, by + 5) + " C" + P(bx + s * 84, by + 19) + " " + P(bx + s * 58, by + 19) +
                   " " + P(bx + s * 37, by + 11) + " Z")
    return out


def brows_svg(B, colour):
    g = "".join(path(d, colour, f'stroke="{shade(colour, -0.2)}" stroke-width="1.2"') for d in brow_paths(B))
    return overlay(B[0], B[1], 240, 40, g)


def brow_hair_svg(colour, k):
    """One stray eyebrow hair of the spa's plucking treatment (hair k = 1..5)."""
    lean = (-4, -2, 0, 2, 5)[k - 1]
    h = (15, 13, 14, 12, 16)[k - 1]
    d = f"M5,{h + 2} C{5 + lean * 0.3:.1f},{h * 0.6:.1f} {5 + lean * 0.8:.1f},{h * 0.3:.1f} {5 + lean:.1f},2"
    return doc(12, h + 4, path(d, extra=f'stroke="{colour}" stroke-width="2.4" stroke-linecap="round"'),
               view=(-1 + min(0, lean) * 0.5, 0, 12, h + 4))


# ----------------------------------------------------------------- hair

HX, HY, HW, HH = HAIR_BOX


def smooth(pts, closed=True):
    """A Catmull-Rom curve through body points, as an SVG path."""
    n = len(pts)
    q = [(x, Y(y)) for x, y in pts]
    d = f"M{q[0][0]:.1f},{q[0][1]:.1f}"
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = q[(i - 1) % n] if closed or i > 0 else q[0]
        p1, p2 = q[i], q[(i + 1) % n]
        p3 = q[(i + 2) % n] if closed or i + 2 < n else q[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}"
    return d + (" Z" if closed else "")


def _window(top=712, side_l=150, side_r=430, low=330):
    """The face-and-neck opening the hair leaves."""
    return ("M" + P(side_l, low) + " L" + P(side_l - 2, 560) + " C" + P(side_l - 2, 660) + " " + P(205, top) +
            " " + P(290, top + 4) + " C" + P(375, top) + " " + P(side_r + 2, 660) + " " + P(side_r + 2, 560) +
            " L" + P(side_r, low) + " Z")


def _masked(outer, window, fill, defs_list):
    m = uid("hm")
    defs_list.append(f'<mask id="{m}"><rect x="-100" y="-100" width="{BODY_W + 200}" height="{BODY_H + 200}" fill="#fff"/>'
                     f'<path d="{window}" fill="#000"/></mask>')
    return f'<g mask="url(#{m})"><path d="{outer}" fill="{fill}"/></g>'


def hair_group(style, col):
    _crown[0] = True
    try:
        return _hair_group(style, col)
    finally:
        _crown[0] = None


def _puff(x, y, r, fill, st):
    """A round curl whose top is pressed down as the rest of the hair: a circle keeps its
    radius, so its centre goes down by as much as its top."""
    return circle(x, BODY_H - (crown(y + r) - r), r, fill, st)


def _hair_group(style, col):
    k = uid("hr")
    dark = shade(col, -0.3)
    light = shade(col, 0.3)
    # one gradient over the whole head, so that fringe and mass read as one head of hair
    defs = lin(k, [(0, light), (0.45, col), (1, dark)], 0, 30, 0, 850, units="userSpaceOnUse")
    extra_defs = []
    fill = f"url(#{k})"
    st = ""
    hi = f'stroke="{shade(col, 0.5)}" stroke-width="4" stroke-linecap="round" fill="none" opacity="0.7"'
    g = ""
    if style in ("waves", "waves2"):
        right = [(470, 120), (500, 190), (478, 250), (505, 320), (480, 390), (508, 460), (484, 530), (500, 610)]
        left = [(80, 610), (70, 530), (92, 460), (66, 390), (90, 320), (64, 250), (86, 190), (100, 120)]
        inner = [(440, 230), (432, 330), (148, 330), (140, 230)]
        pts = ([(290, 846), (400, 838), (470, 770)] + right[::-1][:1] + right[::-1][1:] +
               [(455, 130)] + inner + [(118, 130)] + left[::-1][:0] + left[::-1] + [(110, 770), (180, 838)])
        # order: top, down the right side, across the hem, up the left side
        pts = [(290, 846), (400, 838), (470, 770), (500, 610), (484, 530), (508, 460), (480, 390), (505, 320),
               (478, 250), (500, 190), (470, 120), (452, 150), (440, 230), (432, 330), (148, 330), (140, 230),
               (125, 150), (100, 120), (86, 190), (64, 250), (90, 320), (66, 390), (92, 460), (70, 530),
               (80, 610), (110, 770), (180, 838)]
        outer = smooth(pts)
        g += _masked(outer, _window(), fill, extra_defs)
        bang = ("M" + P(160, 620) + " C" + P(170, 720) + " " + P(250, 760) + " " + P(330, 740) +
                " C" + P(390, 725) + " " + P(425, 680) + " " + P(432, 610) +
                " C" + P(400, 680) + " " + P(330, 705) + " " + P(250, 700) +
                " C" + P(205, 690) + " " + P(175, 660) + " " + P(160, 620) + " Z")
        g += path(bang, fill, st)
        g += path("M" + P(200, 690) + " C" + P(250, 720) + " " + P(330, 725) + " " + P(400, 690), extra=hi)
        for x in (110, 130, 450, 470):
            g += path("M" + P(x, 560) + " C" + P(x - 15, 480) + " " + P(x + 15, 420) + " " + P(x - 5, 330), extra=hi)
        g += path("M" + P(220, 805) + " C" + P(260, 825) + " " + P(330, 825) + " " + P(380, 800), extra=hi)
    elif style == "bangs":
        outer = ("M" + P(290, 842) + " C" + P(420, 842) + " " + P(470, 760) + " " + P(468, 620) +
                 " L" + P(472, 170) + " L" + P(434, 170) + " L" + P(432, 330) + " L" + P(148, 330) +
                 " L" + P(146, 170) + " L" + P(108, 170) + " L" + P(112, 620) +
                 " C" + P(110, 760) + " " + P(160, 842) + " " + P(290, 842) + " Z")
        g += _masked(outer, _window(), fill, extra_defs)
        tips = [(168, 650), (190, 636), (215, 648), (240, 634), (265, 646), (290, 632), (315, 646), (340, 634),
                (365, 648), (390, 636), (410, 650)]
        bang = "M" + P(148, 640) + " C" + P(150, 760) + " " + P(230, 790) + " " + P(290, 790) + \
               " C" + P(350, 790) + " " + P(430, 760) + " " + P(432, 640)
        xs = [432] + [x for x, _ in reversed(tips)] + [148]
        for a, b in zip(xs, xs[1:]):
            bang += " Q" + P((a + b) / 2, 622) + " " + P(b, 646)
        bang += " Z"
        g += path(bang, fill, st)
        for x in (125, 455):
            g += path("M" + P(x, 600) + " L" + P(x, 200), extra=hi)
        g += path("M" + P(210, 770) + " C" + P(250, 790) + " " + P(330, 790) + " " + P(370, 770), extra=hi)
    elif style == "curls":
        puffs = [(290, 800, 70), (215, 785, 58), (365, 785, 58), (160, 740, 52), (420, 740, 52),
                 (125, 670, 48), (455, 670, 48), (110, 600, 46), (468, 600, 46), (108, 530, 44),
                 (470, 530, 44), (118, 460, 40), (462, 460, 40), (250, 825, 45), (330, 825, 45)]
        shape = "".join(_puff(x, y, r, fill, st) for x, y, r in puffs)
        clip = uid("cw")
        defs += (f'<mask id="{clip}"><rect x="0" y="0" width="{BODY_W}" height="{BODY_H}" fill="#fff"/>'
                 f'<path d="{_window(718, 152, 428, 300)}" fill="#000"/></mask>')
        g += f'<g mask="url(#{clip})">{shape}</g>'
        for x, y, r in puffs[::2]:
            cy = BODY_H - (crown(y + r) - r)
            g += path(f"M{x - r * 0.5:.1f},{cy - r * 0.1:.1f} a{r * 0.45:.1f},{r * 0.45:.1f} 0 0 1 {r * 0.6:.1f},{-r * 0.3:.1f}", extra=hi)
        bang = ("M" + P(165, 690) + " C" + P(200, 770) + " " + P(380, 770) + " " + P(415, 690) +
                " C" + P(380, 720) + " " + P(200, 720) + " " + P(165, 690) + " Z")
        g += path(bang, fill, st)
    elif style == "ponytail":
        outer = ("M" + P(290, 800) + " C" + P(410, 800) + " " + P(445, 720) + " " + P(440, 610) +
                 " L" + P(430, 560) + " L" + P(150, 560) + " L" + P(140, 610) +
                 " C" + P(135, 720) + " " + P(170, 800) + " " + P(290, 800) + " Z")
        g += _masked(outer, _window(720), fill, extra_defs)
        tail = ("M" + P(290, 815) + " C" + P(420, 840) + " " + P(515, 760) + " " + P(500, 600) +
                " C" + P(495, 480) + " " + P(470, 420) + " " + P(455, 380) +
                " C" + P(450, 460) + " " + P(470, 560) + " " + P(455, 650) +
                " C" + P(440, 740) + " " + P(380, 790) + " " + P(290, 800) + " Z")
        g += path(tail, fill, st)
        g += ellipse(300, Y(812), 22, 12, PINK, f'stroke="{PINK_DARK}" stroke-width="2"')
        g += path("M" + P(200, 760) + " C" + P(240, 790) + " " + P(340, 790) + " " + P(390, 760), extra=hi)
    elif style == "bob":
        outer = ("M" + P(290, 830) + " C" + P(430, 830) + " " + P(480, 730) + " " + P(478, 600) +
                 " C" + P(478, 520) + " " + P(470, 470) + " " + P(455, 430) + " L" + P(432, 440) +
                 " L" + P(148, 440) + " L" + P(125, 430) + " C" + P(110, 470) + " " + P(102, 520) + " " + P(102, 600) +
                 " C" + P(100, 730) + " " + P(150, 830) + " " + P(290, 830) + " Z")
        g += _masked(outer, _window(712, 150, 430, 440), fill, extra_defs)
        bang = ("M" + P(150, 610) + " C" + P(180, 760) + " " + P(330, 790) + " " + P(430, 650) +
                " C" + P(360, 700) + " " + P(260, 700) + " " + P(150, 610) + " Z")
        g += path(bang, fill, st)
        g += path("M" + P(200, 790) + " C" + P(250, 812) + " " + P(330, 812) + " " + P(380, 790), extra=hi)
    elif style == "pigtails":
        cap = ("M" + P(290, 805) + " C" + P(420, 805) + " " + P(450, 720) + " " + P(442, 610) +
               " L" + P(432, 580) + " L" + P(148, 580) + " L" + P(138, 610) +
               " C" + P(130, 720) + " " + P(160, 805) + " " + P(290, 805) + " Z")
        g += _masked(cap, _window(716), fill, extra_defs)
        for s in (-1, 1):
            bx = 290 + s * 165
            tail = ("M" + P(bx, 700) + " C" + P(bx + s * 80, 690) + " " + P(bx + s * 90, 560) + " " + P(bx + s * 60, 420) +
                    " C" + P(bx + s * 45, 360) + " " + P(bx + s * 20, 320) + " " + P(bx, 300) +
                    " C" + P(bx + s * 10, 380) + " " + P(bx + s * 5, 520) + " " + P(bx - s * 10, 640) + " Z")
            g += path(tail, fill, st)
            g += circle(bx, Y(690), 14, GOLD, f'stroke="{shade(GOLD, -0.3)}" stroke-width="2"')
        bang = ("M" + P(155, 640) + " C" + P(200, 770) + " " + P(380, 770) + " " + P(425, 640) +
                " C" + P(380, 690) + " " + P(200, 690) + " " + P(155, 640) + " Z")
        g += path(bang, fill, st)
    elif style == "braid":
        cap = ("M" + P(290, 815) + " C" + P(425, 815) + " " + P(460, 720) + " " + P(450, 600) +
               " L" + P(432, 560) + " L" + P(148, 560) + " L" + P(130, 600) +
               " C" + P(120, 720) + " " + P(155, 815) + " " + P(290, 815) + " Z")
        g += _masked(cap, _window(714), fill, extra_defs)
        for i in range(7):
            y = 560 - i * 52
            x = 455 + (8 if i % 2 else -8)
            g += ellipse(x, Y(y), 30 - i * 2, 30, fill, st)
        g += ellipse(455, Y(560 - 7 * 52 + 10), 14, 8, PURPLE, f'stroke="{PURPLE_DARK}" stroke-width="2"')
        bang = ("M" + P(150, 620) + " C" + P(170, 760) + " " + P(360, 790) + " " + P(432, 630) +
                " C" + P(360, 700) + " " + P(230, 700) + " " + P(150, 620) + " Z")
        g += path(bang, fill, st)
    elif style == "pixie":
        cap = ("M" + P(290, 815) + " C" + P(420, 815) + " " + P(455, 730) + " " + P(446, 610) +
               " C" + P(442, 560) + " " + P(436, 540) + " " + P(430, 520) + " L" + P(150, 520) +
               " C" + P(144, 540) + " " + P(138, 560) + " " + P(134, 610) +
               " C" + P(125, 730) + " " + P(160, 815) + " " + P(290, 815) + " Z")
        g += _masked(cap, _window(712, 150, 430, 520), fill, extra_defs)
        bang = ("M" + P(150, 650) + " C" + P(210, 800) + " " + P(420, 790) + " " + P(432, 690) +
                " L" + P(380, 700) + " L" + P(340, 672) + " L" + P(300, 690) + " L" + P(250, 662) +
                " L" + P(200, 680) + " Z")
        g += path(bang, fill, st)
    elif style == "bun":
        cap = ("M" + P(290, 790) + " C" + P(415, 790) + " " + P(448, 720) + " " + P(442, 610) +
               " L" + P(432, 560) + " L" + P(148, 560) + " L" + P(138, 610) +
               " C" + P(132, 720) + " " + P(165, 790) + " " + P(290, 790) + " Z")
        g += _masked(cap, _window(718), fill, extra_defs)
        g += _puff(290, 820, 48, fill, st)
        g += path("M" + P(250, 840) + " C" + P(280, 860) + " " + P(320, 850) + " " + P(330, 820), extra=hi)
        for s in (-1, 1):
            g += path("M" + P(290 + s * 140, 640) + " C" + P(290 + s * 160, 560) + " " + P(290 + s * 150, 500) +
                      " " + P(290 + s * 165, 440), extra=f'stroke="{col}" stroke-width="7" stroke-linecap="round" fill="none"')
    return g, defs + "".join(extra_defs)


def hair_svg(style, col):
    g, defs = hair_group(style, col)
    return overlay(HX, HY, HW, HH, g, defs)


# The hair item's variants. Picture 1 is girl 1's own hair, 2 is girl 1's hair tied up
# (what she wears in the spa), 3 is girl 2's and 4 is girl 3's own hair, so that every
# way the game maps a girl to a hair picture shows her a sensible hairdo.
HAIR_VARIANTS = [
    ("waves", GIRLS[1]["haircol"]), ("ponytail", GIRLS[1]["haircol"]),
    ("bangs", GIRLS[2]["haircol"]), ("curls", GIRLS[3]["haircol"]),
    ("bob", "#d9452b"), ("pigtails", "#ff7fbf"), ("braid", "#8f6cf0"),
    ("pixie", "#e8e4f0"), ("bun", "#a0522d"), ("waves2", "#b99cff"),
]
GIRL_HAIR = {1: ("waves", GIRLS[1]["haircol"]), 2: ("bangs", GIRLS[2]["haircol"]),
             3: ("curls", GIRLS[3]["haircol"])}

# The eyes item's colours. 1 is girl 1's blue (hers at every start and after a girl change),
# 2 girl 2's green (after a girl change to her), 3 the same green a shade deeper: girl 2
# starts a makeup scene with picture 3, and girl 3 (green-eyed too) gets it after a girl
# change, so each girl keeps the eyes she has on the selection and in the spa.
EYE_COLOURS = ["#3f8fe0", "#3fae6a", "#3aa868", "#8a6a2a", "#6b3a1e", "#8d5bd6",
               "#d08a1c", "#1c9c9c", "#e05a9a", "#2a2a3a"]


def face_group(n, E=EYE_MAKEUP, B=BROW_MAKEUP, hair=None, iris=None, sclera=True, whites=False, eyes=True):
    """The whole girl as one drawing (for the menus and thumbnails)."""
    g = GIRLS[n]
    # inline the body by reusing its document body
    b = body_svg(n)
    inner = b[b.index("<defs>"):b.rindex("</svg>")]
    out = inner
    defs = ""
    if sclera:
        s = sclera_svg(E)
        out += s[s.index("<defs>"):s.rindex("</svg>")]
    if eyes:
        e, d = eyes_group(E, iris or g["iris"], g["skin"], "open", whites=whites or not sclera)
        out += e
        defs += d
    out += "".join(path(p, g["brow"]) for p in brow_paths(B))
    hs, hc = hair or GIRL_HAIR[n]
    h, d = hair_group(hs, hc)
    out += h
    defs += d
    return out, defs
