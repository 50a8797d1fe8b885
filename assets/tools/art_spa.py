"""The spa: background, bars, the fixed face pieces (towel, dark circles, blackheads,
strip, pimples, brow hairs, fruit), the overlays of SpaItems.plist and the tools of
SpaBarItems.plist. Face pieces are drawn against the spa's eye placement."""
import math
import random

import girl
import icons
from assetreg import picture
from art_makeup import card, nested, tool_doc, shadow_svg, face_mask_defs
from girl import EYE_SPA, BROW_SPA, GIRLS, P, Y, overlay
from svgkit import *

TEAL = "#3fb6c9"
TEAL_DARK = "#1f7f96"

FRUITS = {1: ("cucumber", "#b8e07a", "#3f9a3a"), 2: ("lemon", "#fff18a", "#f2c230"),
          3: ("orange", "#ffc070", "#ff8a1f"), 4: ("kiwi", "#b8e06a", "#7a5a2a"),
          5: ("strawberry", "#ff7a8a", "#e02a4a")}
FRUIT_BOX = (282.0, 575.0, 300, 110)
TOWEL_BOX = (376.0, 432.0, 700, 864)
STRIP_BOX = (322.0, 523.0, 112, 72)


def fruit_slice(kind, light, dark, cx, cy, r):
    """One slice in SVG coordinates centred (cx, cy)."""
    g = circle(cx, cy, r, dark) + circle(cx, cy, r * 0.86, light)
    if kind == "cucumber":
        g += circle(cx, cy, r * 0.55, shade(light, 0.35))
        for i in range(6):
            a = i * math.pi / 3
            g += ellipse(cx + math.cos(a) * r * 0.32, cy + math.sin(a) * r * 0.32, 3, 5, "#f4ffe0",
                         f'transform="rotate({math.degrees(a) + 90} {cx + math.cos(a) * r * 0.32} {cy + math.sin(a) * r * 0.32})"')
    elif kind in ("lemon", "orange"):
        for i in range(8):
            a1 = i * math.pi / 4
            g += path(f"M{cx},{cy} L{cx + math.cos(a1 + 0.08) * r * 0.78},{cy + math.sin(a1 + 0.08) * r * 0.78} "
                      f"A{r * 0.78},{r * 0.78} 0 0 1 {cx + math.cos(a1 + 0.7) * r * 0.78},{cy + math.sin(a1 + 0.7) * r * 0.78} Z",
                      shade(dark, 0.25))
        g += circle(cx, cy, r * 0.1, "#ffffff")
    elif kind == "kiwi":
        g += circle(cx, cy, r * 0.3, "#f4ffd8")
        for i in range(12):
            a = i * math.pi / 6
            g += ellipse(cx + math.cos(a) * r * 0.45, cy + math.sin(a) * r * 0.45, 1.8, 3.5, "#2a1a10",
                         f'transform="rotate({math.degrees(a) + 90} {cx + math.cos(a) * r * 0.45} {cy + math.sin(a) * r * 0.45})"')
    else:  # strawberry slice
        g = path(f"M{cx},{cy + r} C{cx - r * 1.2},{cy + r * 0.2} {cx - r},{cy - r} {cx},{cy - r * 0.8} "
                 f"C{cx + r},{cy - r} {cx + r * 1.2},{cy + r * 0.2} {cx},{cy + r} Z", dark)
        g += path(f"M{cx},{cy + r * 0.7} C{cx - r * 0.8},{cy + r * 0.1} {cx - r * 0.6},{cy - r * 0.6} {cx},{cy - r * 0.5} "
                  f"C{cx + r * 0.6},{cy - r * 0.6} {cx + r * 0.8},{cy + r * 0.1} {cx},{cy + r * 0.7} Z", light)
        for i in range(7):
            g += ellipse(cx + (i % 3 - 1) * r * 0.35, cy + (i // 3 - 1) * r * 0.35, 1.6, 2.6, "#fff0a0")
    return g + ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.2, r * 0.1, "#ffffff", 'opacity="0.6"')


def fruit_group(n):
    if n == 0:
        return ""
    kind, light, dark = FRUITS[n]
    g = ""
    for ex, ey, s in girl.eye_centres(EYE_SPA):
        g += fruit_slice(kind, light, dark, ex, Y(ey), 47)
    return g


def towel_group():
    k = uid("tw")
    col = "#ffffff"
    defs = lin(k, [(0, "#ffffff"), (1, "#d8f1f6")]) + lin(k + "b", [(0, "#e8fbff"), (1, "#b8e4ee")])
    st = 'stroke="#9fd3de" stroke-width="3"'
    wrap = ("M" + P(26, 320) + " C" + P(140, 335) + " " + P(230, 318) + " " + P(290, 330) +
            " C" + P(360, 316) + " " + P(470, 335) + " " + P(604, 318) +
            " L" + P(616, 0) + " L" + P(14, 0) + " Z")
    g = path(wrap, f"url(#{k}b)", st)
    for x in (120, 220, 360, 480):
        g += path("M" + P(x, 300) + " C" + P(x + 10, 200) + " " + P(x - 8, 100) + " " + P(x + 4, 10),
                  extra='stroke="#a8dbe6" stroke-width="4" fill="none" opacity="0.7"')
    g += path("M" + P(430, 330) + " C" + P(470, 280) + " " + P(520, 270) + " " + P(560, 290) + " L" + P(520, 320) + " Z",
              f"url(#{k})", st)
    # The towel's lower part is what a 3:4 screen shows most of: a woven border of two teal
    # stripes with a row of little flowers between them, and an embroidered flower.
    for y0 in (222, 168):
        g += path("M" + P(14, y0) + " C" + P(200, y0 + 8) + " " + P(420, y0 - 8) + " " + P(616, y0) +
                  " L" + P(616, y0 - 12) + " C" + P(420, y0 - 20) + " " + P(200, y0 - 4) + " " + P(14, y0 - 12) + " Z",
                  "#7fcfdc", 'opacity="0.85"')
    for i in range(12):
        x = 40 + i * 50
        y = 189 + 4 * math.sin(i * 0.9)
        g += "".join(circle(x + 7 * math.cos(a * 1.2566), Y(y) + 7 * math.sin(a * 1.2566), 5, "#ffffff",
                            'stroke="#9fd3de" stroke-width="1"') for a in range(5))
        g += circle(x, Y(y), 3, "#ffb6d8")
    g += "".join(circle(150 + 16 * math.cos(a * 1.2566), Y(272) + 16 * math.sin(a * 1.2566), 12, "#ffd1e6",
                        'stroke="#ff8fc4" stroke-width="2"') for a in range(5))
    g += circle(150, Y(272), 7, "#ffd25a")
    g += path("M" + P(150, 256) + " C" + P(158, 246) + " " + P(172, 240) + " " + P(190, 238),
              extra='stroke="#5fbf7a" stroke-width="4" fill="none" stroke-linecap="round"')
    # The turban's dome is pressed toward the top of the head as the hair is (girl.crown),
    # so that it stays below the banner's edge at 3:4.
    girl._crown[0] = True
    try:
        turban = ("M" + P(140, 700) + " C" + P(120, 820) + " " + P(220, 870) + " " + P(300, 866) +
                  " C" + P(400, 862) + " " + P(462, 800) + " " + P(442, 690) +
                  " C" + P(400, 730) + " " + P(340, 745) + " " + P(290, 744) +
                  " C" + P(230, 745) + " " + P(175, 730) + " " + P(140, 700) + " Z")
        g += path(turban, f"url(#{k})", st)
        g += path("M" + P(180, 760) + " C" + P(250, 830) + " " + P(360, 830) + " " + P(420, 770), extra='stroke="#a8dbe6" stroke-width="5" fill="none"')
        g += path("M" + P(200, 800) + " C" + P(270, 850) + " " + P(360, 850) + " " + P(400, 820), extra='stroke="#a8dbe6" stroke-width="4" fill="none"')
    finally:
        girl._crown[0] = None
    return g, defs


def foam_group(seed=4):
    k = uid("fm")
    defs = face_mask_defs(k) + rad(k + "b", [(0, "#ffffff"), (0.8, "#eef8ff"), (1, "#cfe8f6")], cx=0.35, cy=0.35)
    rnd = random.Random(seed)
    bub = ""
    for _ in range(150):
        x = rnd.uniform(150, 430)
        y = rnd.uniform(392, 764)
        bub += circle(x, Y(y), rnd.uniform(7, 18), f"url(#{k}b)", 'stroke="#d8ecf6" stroke-width="1"')
    return f'<g mask="url(#{k})" opacity="0.93">{bub}</g>', defs


def clay_group():
    k = uid("cl")
    defs = face_mask_defs(k) + rad(k + "g", [(0, "#b8e6a0"), (1, "#7cc46a")])
    holes = ""
    for ex, ey, s in girl.eye_centres(EYE_SPA):
        holes += ellipse(ex, Y(ey), 54, 34, "#000000")
    defs += f'<mask id="{k}h"><rect width="630" height="880" fill="#fff"/>{holes}</mask>'
    rnd = random.Random(8)
    dots = "".join(circle(rnd.uniform(160, 420), Y(rnd.uniform(400, 750)), rnd.uniform(2, 5), "#a0d890") for _ in range(40))
    return f'<g mask="url(#{k})"><g mask="url(#{k}h)"><path d="{girl.FACE_D}" fill="url(#{k}g)"/>{dots}</g></g>', defs


def spots_group(spots, col, blur, seed, opacity=0.7):
    k = uid("sp")
    defs = blur_filter(k, blur)
    rnd = random.Random(seed)
    g = ""
    for x, y, r in spots:
        g += ellipse(x, Y(y), r * rnd.uniform(0.9, 1.2), r * rnd.uniform(0.7, 1.0), col, f'filter="url(#{k})" opacity="{opacity}"')
    return g, defs


def register():
    # background as a JPEG: a calm spa room
    k = uid("sb")
    rnd = random.Random(12)
    tiles = ""
    for y in range(0, 620, 62):
        for x in range(0, 640, 80):
            tiles += rrect(x + 3 + (y // 62 % 2) * 40 - 40, y + 3, 74, 56, 6, "#ffffff", 'opacity="0.18"')
    plants = ""
    for cx in (70, 570):
        for i in range(7):
            a = -70 + i * 23
            plants += (f'<ellipse cx="{cx}" cy="560" rx="16" ry="70" fill="#5fbf7a" '
                       f'transform="rotate({a} {cx} 640)" opacity="0.95"/>')
        plants += rrect(cx - 42, 640, 84, 90, 18, "#f4e2c8", 'stroke="#d8b890" stroke-width="4"')
    candles = "".join(rrect(240 + i * 60, 770, 34, 50, 6, "#fff6e8", 'stroke="#f0d8b0" stroke-width="2"') +
                      ellipse(257 + i * 60, 760, 6, 12, "#ffb84a") for i in range(3))
    stones = "".join(ellipse(110 + i * 44, 880 - i * 14, 40 - i * 6, 14, "#8a9aa8") for i in range(3))
    bg = (f'<rect width="640" height="960" fill="url(#{k})"/>' + tiles +
          rrect(0, 740, 640, 220, 0, "#bfe3e8") + rrect(0, 730, 640, 16, 0, "#ffffff", 'opacity="0.6"') +
          plants + candles + stones +
          "".join(path(sparkle_path(rnd.uniform(0, 640), rnd.uniform(0, 600), rnd.uniform(4, 10)), "#ffffff", 'opacity="0.6"') for _ in range(12)))
    picture("Spa/bg.jpg", doc(640, 960, bg, lin(k, [(0, "#c8f2f7"), (1, "#8fd6e0")])))

    k = uid("bb")
    picture("Spa/bottombar.png", doc(640, 140, "".join(circle(16 + i * 32, 14, 16, "#b8eef5") for i in range(21)) +
                                     rrect(0, 14, 640, 126, 0, f"url(#{k})") +
                                     "".join(circle(40 + i * 80, 118, 6, "#ffffff", 'opacity="0.3"') for i in range(8)),
                                     lin(k, [(0, "#b8eef5"), (1, "#4fbfd2")])))
    k = uid("sd")
    picture("Spa/sidebar.png", doc(260, 620, rrect(50, 8, 206, 604, 36, f"url(#{k})", 'stroke="#ffffff" stroke-width="6"') +
                                   rrect(110, 40, 142, 540, 24, "#ffffff", 'opacity="0.55"') +
                                   path("M54,260 C16,260 16,360 54,360 Z", "#4fbfd2", 'stroke="#ffffff" stroke-width="5"') +
                                   path("M44,296 L32,310 L44,324", "none", 'stroke="#ffffff" stroke-width="5" stroke-linecap="round"'),
                                   lin(k, [(0, "#c8f6ff"), (1, "#6fcfe0")])))

    # fixed face pieces
    g, d = towel_group()
    picture("Spa/towel.png", overlay(*TOWEL_BOX, g, d))
    ex1, ex2 = [e[0] for e in girl.eye_centres(EYE_SPA)]
    g, d = spots_group([(ex1 + 2, 548, 40), (ex2 - 2, 548, 40)], "#7a5a8a", 5, 1, 0.3)
    picture("Spa/SteamAndFacial/Dark Circles/1.png", overlay(285, 550, 250, 44, g, d))
    rnd = random.Random(21)
    bh = "".join(circle(281 + rnd.uniform(-18, 18), Y(525 + rnd.uniform(-12, 12)), rnd.uniform(1.3, 2.4), "#3a2a2a", 'opacity="0.85"')
                 for _ in range(22))
    picture("Spa/SteamAndFacial/blakheads/blackheads.png", overlay(281, 525, 56, 44, bh))
    # the strip lies on the nose; its picture is wider so that the strip itself sits over the nose
    k = uid("st")
    strip = path("M" + P(272, 556) + " L" + P(308, 556) + " C" + P(314, 530) + " " + P(314, 510) + " " + P(310, 490) +
                 " L" + P(270, 490) + " C" + P(266, 510) + " " + P(266, 530) + " " + P(272, 556) + " Z",
                 f"url(#{k})", 'stroke="#ffffff" stroke-width="2.5"')
    picture("Spa/Facial/stripdown.png", overlay(*STRIP_BOX, strip + text(290, Y(518), "✿", 14, "#ffffff"),
                                                lin(k, [(0, "#ffe0a8"), (1, "#ffc070")])))
    for i in range(3):
        k = uid("bh")
        ang = (0, -10, -25)[i]
        dots = "".join(circle(14 + (j * 7) % 20, 20 + (j * 11) % 34, 1.8, "#3a2a2a") for j in range(5 + i * 4))
        picture(f"Spa/SteamAndFacial/blakheads/bh{i}.png",
                doc(48, 72, f'<g transform="rotate({ang} 24 36)">' +
                    rrect(6, 4, 36, 64, 10, f"url(#{k})", 'stroke="#ffffff" stroke-width="2"') + dots + "</g>",
                    lin(k, [(0, "#ffe0a8"), (1, "#ffc070")])))
    k = uid("pm")
    pd = rad(k, [(0, "#fff6e0"), (0.35, "#ffb0a0"), (1, "#e8606a", 0.0)])
    picture("Spa/SteamAndFacial/pimple.png", doc(30, 30, circle(15, 15, 14, f"url(#{k})") + circle(15, 15, 5, "#ff8a8a") +
                                                 circle(14, 13, 2.2, "#fff8f0"), pd))
    picture("Spa/SteamAndFacial/pimple1.png", doc(30, 30, circle(12, 12, 11, f"url(#{k})") + circle(12, 12, 6, "#ffe8d0") +
                                                  path(sparkle_path(12, 12, 10), "#ffffff", 'opacity="0.8"'), pd))
    picture("Spa/SteamAndFacial/pimple2.png", doc(30, 30, circle(12, 12, 9, "#ffc8b8", 'opacity="0.6"') +
                                                  "".join(circle(12 + 9 * math.cos(a), 12 + 9 * math.sin(a), 1.6, "#ffffff")
                                                          for a in (0, 1.57, 3.14, 4.71)), pd))
    for n in (1, 2, 3):
        for h in range(1, 6):
            picture(f"Spa/Plucker/Eyebrows/{n}/{h}.png", girl.brow_hair_svg(GIRLS[n]["brow"], h))
    for n in range(0, 6):
        picture(f"Spa/IceMask/oneyefruits/{n}.png", overlay(*FRUIT_BOX, fruit_group(n)))
    for n in range(1, 6):
        kind, light, dark = FRUITS[n]
        picture(f"Spa/IceMask/oneyefruits/thumbs/{n}.png", card(fruit_slice(kind, light, dark, 55, 55, 38), tint="#dff6fa"))
    k = uid("mc")
    picture("mask_circle.png", doc(40, 40, circle(20, 20, 20, f"url(#{k})"),
                                   rad(k, [(0, "#ffffff", 1), (0.6, "#ffffff", 0.7), (1, "#ffffff", 0)])))
    picture("Spa/Facial/removerrect.png", doc(20, 20, circle(10, 10, 8, "none", 'stroke="#ff5fa2" stroke-width="2"') +
                                              circle(10, 10, 2, "#ff5fa2")))
    # help hand: a pointing hand
    k = uid("hh")
    hand = (path("M40,8 C48,8 50,14 50,20 L50,52 L70,52 C84,52 90,60 88,72 L84,100 C82,110 74,116 62,116 L42,116 "
                 "C32,116 26,110 22,102 L10,76 C6,66 16,60 24,66 L30,72 L30,20 C30,12 34,8 40,8 Z",
                 f"url(#{k})", 'stroke="#c97a5a" stroke-width="3" stroke-linejoin="round"') +
            path("M60,56 L60,72 M72,58 L72,74", "none", 'stroke="#c97a5a" stroke-width="2.5" stroke-linecap="round"'))
    picture("Spa/helphand.png", tool_doc(100, 124, hand, lin(k, [(0, "#ffe8d8"), (1, "#f8c8a8")])))

    # overlays of SpaItems.plist
    g, d = foam_group()
    picture("Spa/Overlays/foam.png", overlay(290, 578, 292, 380, g, d))
    g, d = spots_group([(225, 690, 22), (345, 700, 18), (200, 500, 20), (385, 505, 22), (290, 405, 12), (250, 600, 10)],
                       "#8a6a4a", 3, 2, 0.6)
    picture("Spa/Overlays/dirt.png", overlay(290, 578, 292, 380, g, d))
    # tucked into the turban's right side, its petals below the banner's edge at 3:4 (body y 809)
    fy = 760
    flower = "".join(circle(410 + 16 * math.cos(a * 1.2566), Y(fy + 2) + 16 * math.sin(a * 1.2566), 14, "#ff8fc4",
                            'stroke="#ffffff" stroke-width="2"') for a in range(5)) + circle(410, Y(fy + 2), 9, GOLD)
    flower += ellipse(380, Y(fy - 16), 16, 7, "#5fbf7a", f'transform="rotate(-30 380 {Y(fy - 16)})"')
    picture("Spa/Overlays/flower.png", overlay(405, fy, 80, 76, flower))
    g, d = clay_group()
    picture("Spa/Overlays/mask.png", overlay(290, 578, 292, 380, g, d))
    g, d = spots_group([(ex1, 556, 30), (ex2, 556, 30)], "#3a2a40", 5, 3, 0.45)
    g2, d2 = spots_group([(272, 447, 14), (312, 452, 12)], "#c2185b", 2, 4, 0.5)
    picture("Spa/Overlays/oldmakeup.png", overlay(290, 520, 260, 170, g + g2, d + d2))
    cream = ""
    k = uid("ec")
    for ex in (ex1, ex2):
        cream += path(f"M{ex - 42},{Y(552)} C{ex - 30},{Y(532)} {ex + 30},{Y(532)} {ex + 42},{Y(552)} "
                      f"C{ex + 20},{Y(560)} {ex - 20},{Y(560)} {ex - 42},{Y(552)} Z", f"url(#{k})", 'stroke="#ffffff" stroke-width="2"')
    picture("Spa/Overlays/eyecream.png", overlay(285, 548, 250, 44, cream, lin(k, [(0, "#f0fff8"), (1, "#b8f0d8")])))
    k = uid("se")
    serum = (ellipse(290, Y(700), 80, 26, f"url(#{k})") + ellipse(210, Y(505), 40, 30, f"url(#{k})") +
             ellipse(370, Y(505), 40, 30, f"url(#{k})") + ellipse(290, Y(530), 14, 30, f"url(#{k})") +
             "".join(path(sparkle_path(x, Y(y), 6), "#ffffff") for x, y in ((260, 705), (330, 695), (215, 515), (372, 500))))
    picture("Spa/Overlays/serum.png", overlay(290, 600, 260, 240, serum,
                                              rad(k, [(0, "#fff6c8", 0.9), (1, "#ffe6a0", 0)])))
    g, d = spots_group([(205, 495, 44), (375, 495, 44), (290, 530, 16)], "#ff5a6a", 9, 5, 0.36)
    picture("Spa/Overlays/redness.png", overlay(290, 505, 280, 110, g, d))
    k = uid("dl")
    picture("Spa/Overlays/dull.png", overlay(290, 578, 292, 380,
                                             f'<g mask="url(#{k})"><path d="{girl.FACE_D}" fill="#a8a0a0" opacity="0.3"/></g>',
                                             face_mask_defs(k)))

    # tools of SpaBarItems.plist
    def tool(name, w, h, g, defs=""):
        picture(f"Spa/Tools/{name}.png", tool_doc(w, h, g, defs))

    k = uid("t")
    shower = (rrect(44, 40, 16, 84, 8, "#c0c8d8", 'stroke="#8a94a8" stroke-width="2"') +
              path("M20,46 C20,14 84,14 84,46 Z", f"url(#{k})", 'stroke="#8a94a8" stroke-width="2"') +
              "".join(circle(30 + i * 11, 40, 2.6, "#6a7488") for i in range(5)))
    sd = lin(k, [(0, "#f4f8ff"), (1, "#b8c4d8")])
    picture("Spa/shower.png", tool_doc(104, 128, shower, sd))
    water = "".join(path(f"M{30 + i * 11},48 l{(i - 2) * 4},{60 + (i % 2) * 14}", "none",
                         'stroke="#6fd0ff" stroke-width="4" stroke-linecap="round" opacity="0.85"') for i in range(5))
    picture("Spa/shower2.png", tool_doc(104, 128, water + shower, sd))
    tool("foam", 84, 124, rrect(14, 44, 56, 76, 14, "#ffffff", 'stroke="#9fd3de" stroke-width="3"') +
         rrect(32, 24, 20, 22, 4, TEAL) + rrect(30, 12, 40, 12, 5, TEAL) +
         circle(36, 80, 10, "#cfefff") + circle(50, 94, 7, "#cfefff") + text(42, 112, "FOAM", 12, TEAL_DARK))
    tool("mask", 118, 104, ellipse(54, 76, 46, 22, "#7cc46a", 'stroke="#ffffff" stroke-width="3"') +
         ellipse(54, 70, 40, 14, "#a8e090") + rrect(84, 8, 10, 70, 5, "#c9a06a", 'transform="rotate(25 89 43)"') +
         rrect(80, 6, 18, 18, 6, "#ffffff", 'transform="rotate(25 89 15)"'))
    tool("basket", 124, 104, path("M12,50 L112,50 L100,100 L24,100 Z", "#d8a060", 'stroke="#a06a30" stroke-width="3"') +
         "".join(path(f"M{20 + i * 14},52 L{30 + i * 12},98", "none", 'stroke="#a06a30" stroke-width="2"') for i in range(7)) +
         path("M30,50 C30,10 94,10 94,50", "none", 'stroke="#a06a30" stroke-width="5"') +
         fruit_slice("orange", "#ffc070", "#ff8a1f", 44, 44, 16) + fruit_slice("cucumber", "#b8e07a", "#3f9a3a", 80, 44, 16))
    tool("cream", 96, 90, rrect(10, 40, 76, 44, 12, "#ffffff", 'stroke="#9fd3de" stroke-width="3"') +
         rrect(6, 26, 84, 18, 8, "#7fd8b0") + text(48, 70, "EYE", 14, TEAL_DARK) +
         ellipse(48, 26, 30, 8, "#f0fff8"))
    tool("steamer", 124, 124, '<g transform="translate(2,8) scale(0.9)">' + ellipse(52, 114, 40, 9, "#9fd3de") + rrect(44, 62, 16, 52, 6, "#ffffff", 'stroke="#9fd3de" stroke-width="3"') +
         rrect(22, 86, 60, 26, 12, "#ffffff", 'stroke="#9fd3de" stroke-width="3"') + circle(52, 99, 6, TEAL) +
         path("M52,64 C52,40 70,30 88,34", "none", 'stroke="#ffffff" stroke-width="14" stroke-linecap="round"') +
         path("M52,64 C52,40 70,30 88,34", "none", 'stroke="#9fd3de" stroke-width="3" stroke-linecap="round" opacity="0.6"') +
         path("M82,22 L104,16 L108,44 L86,46 Z", "#ffffff", 'stroke="#9fd3de" stroke-width="3" stroke-linejoin="round"') +
         path("M110,24 c6,-6 10,4 14,-2 M110,36 c6,-6 10,4 14,-2", "none", 'stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"') + "</g>")
    tool("remover", 46, 126, rrect(16, 30, 14, 92, 6, "#b0b8c8", 'stroke="#7a8498" stroke-width="2"') +
         circle(23, 20, 12, "none", 'stroke="#7a8498" stroke-width="5"') + rrect(14, 70, 18, 30, 6, PINK))
    tool("strip", 100, 110, rrect(8, 10, 84, 92, 14, "#ffb84a", 'stroke="#ffffff" stroke-width="4"') +
         rrect(34, 24, 32, 52, 10, "#ffe0a8", 'stroke="#e8a040" stroke-width="2"') + text(50, 94, "NOSE", 14, "#ffffff"))
    tool("serum", 50, 126, rrect(8, 56, 34, 66, 10, "#ffd25a", 'stroke="#ffffff" stroke-width="3" opacity="0.95"') +
         rrect(16, 36, 18, 22, 4, "#ffffff") + ellipse(25, 24, 14, 16, "#3b2a4a") + path(sparkle_path(25, 90, 8), "#ffffff"))
    tool("massager", 70, 126, rrect(30, 46, 10, 78, 5, "#f0e0ff", 'stroke="#b8a0d8" stroke-width="2"') +
         rrect(8, 12, 54, 30, 15, "#c79bff", 'stroke="#ffffff" stroke-width="3"') + rrect(16, 18, 38, 8, 4, "#ffffff", 'opacity="0.5"'))
    tool("tweezers", 40, 126, path("M12,120 L16,10 L20,10 L18,120 Z M28,120 L24,10 L20,10 L22,120 Z", "#c0c8d8",
                                   'stroke="#7a8498" stroke-width="2" stroke-linejoin="round"') + rrect(12, 96, 16, 14, 4, PINK))
    tool("shimmer", 60, 126, rrect(24, 50, 12, 72, 6, "#ffd25a", 'stroke="#c9962e" stroke-width="2"') +
         path(star_path(30, 34, 28, 12), "#fff0a0", 'stroke="#ffb02e" stroke-width="3"') + path(sparkle_path(46, 12, 8), "#ffffff"))
    picture("Spa/Tools/shadow.png", shadow_svg())
    k = uid("ht")
    finger = ("M34,20 C38,20 40,23 40,27 L40,44 L52,44 C60,44 63,49 62,56 L60,70 C59,76 54,79 47,79 L36,79 "
              "C30,79 27,76 25,71 L18,56 C16,51 21,47 26,51 L28,54 L28,27 C28,23 30,20 34,20 Z")
    picture("Spa/Tools/hint_tap.png", tool_doc(70, 84, circle(34, 22, 16, "none", f'stroke="#ffffff" stroke-width="4" opacity="0.9"') +
                                                circle(34, 22, 25, "none", f'stroke="#ffffff" stroke-width="3" opacity="0.5"') +
                                                path(finger, f"url(#{k})", 'stroke="#c97a5a" stroke-width="2.5" stroke-linejoin="round"'),
                                                lin(k, [(0, "#ffe8d8"), (1, "#f8c8a8")])))
    picture("Spa/Tools/hint_steam.png", tool_doc(80, 62, path("M14,46 C2,46 2,26 16,26 C16,10 40,6 46,20 C56,10 76,16 72,32 "
                                                              "C82,34 80,50 68,50 L18,50 Z", "#ffffff",
                                                              f'stroke="{TEAL}" stroke-width="3"') +
                                                 path("M30,36 c4,-6 8,6 12,0 c4,-6 8,6 12,0", "none",
                                                      f'stroke="{TEAL_DARK}" stroke-width="3" stroke-linecap="round"')))
