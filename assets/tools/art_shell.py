"""Shell screens: splash, main menu, character selection, loading, dialogs, in-game
buttons, banners."""
import math
import random

import girl
import icons
from assetreg import picture
from girl import GIRLS
from svgkit import *

TITLE = "Glam Parlor"


def backdrop(w, h, top, bottom, seed, bokeh="#ffffff"):
    """A soft gradient wall with bokeh lights, the shared background look."""
    k = uid("bg")
    rnd = random.Random(seed)
    defs = lin(k, [(0, top), (1, bottom)]) + blur_filter(k + "b", 6)
    dots = ""
    for _ in range(26):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(10, 46)
        dots += circle(x, y, r, bokeh, f'opacity="{rnd.uniform(0.06, 0.2):.2f}"')
    spark = ""
    for _ in range(14):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h * 0.8), rnd.uniform(5, 12)
        spark += path(sparkle_path(x, y, r), "#ffffff", f'opacity="{rnd.uniform(0.4, 0.8):.2f}"')
    return defs, f'<rect width="{w}" height="{h}" fill="url(#{k})"/><g filter="url(#{k}b)">{dots}</g>{spark}'


def logo_svg(w, h, highlight=False):
    k = uid("lg")
    defs = (lin(k + "t", [(0, "#fff0a8"), (0.5, "#ffd25a"), (1, "#ff9f3a")]) +
            lin(k + "r", [(0, "#ff7ab8"), (1, "#c2287a")]) + shadow_filter(k + "d", 0, 5, 4, 0.4))
    cx = w / 2
    if highlight:
        body = ""
        rnd = random.Random(7)
        for i in range(7):
            x = rnd.uniform(w * 0.12, w * 0.88)
            y = rnd.uniform(h * 0.2, h * 0.75)
            body += path(sparkle_path(x, y, rnd.uniform(12, 22)), "#ffffff", 'opacity="0.95"')
            body += circle(x, y, 4, "#ffffff")
        return doc(w, h, body, defs)
    fs = h * 0.3
    body = (f'<g filter="url(#{k}d)">' +
            path(f"M{w * 0.1},{h * 0.68} L{w * 0.9},{h * 0.68} L{w * 0.98},{h * 0.81} L{w * 0.9},{h * 0.94} "
                 f"L{w * 0.1},{h * 0.94} L{w * 0.02},{h * 0.81} Z", f"url(#{k}r)", 'stroke="#ffffff" stroke-width="5"') +
            text(cx, h * 0.86, "MAKEOVER SALON", h * 0.1, "#ffffff") +
            text(cx, h * 0.34, "Glam", fs, f"url(#{k}t)", stroke="#8a1f5c", sw=9) +
            text(cx, h * 0.63, "Parlor", fs, f"url(#{k}t)", stroke="#8a1f5c", sw=9) +
            "</g>" +
            path(star_path(w * 0.16, h * 0.2, h * 0.09, h * 0.04), GOLD, 'stroke="#ffffff" stroke-width="3"') +
            path(sparkle_path(w * 0.84, h * 0.16, h * 0.09), "#ffffff") +
            path(sparkle_path(w * 0.88, h * 0.5, h * 0.05), "#ffffff") +
            path(heart_path(w * 0.12, h * 0.52, h * 0.045), PINK, 'stroke="#ffffff" stroke-width="2"'))
    return doc(w, h, body, defs)


# The menu's logo sits at a fixed point just above the girl's head; at every screen shape its
# art must stay between her hair line and the banner. Fitted with the average of the two
# screen scales, the picture grows faster than the height on wide screens (1536 x 2048), so
# everything is drawn in the band from 15 to 100 units above the picture's centre.
MENU_LOGO_BAND = (15, 100)


def salon_floor():
    """The floor of the dressing room (540 x 960 background, y-down 820 to 960): a rug, a low
    shelf of bottles on the left and a pouf on the right. Everything but the floor itself stays
    below y-down 845, so the menu's own shelf, which covers that band, hides it there; the
    selection screen shows it."""
    k = uid("fl")
    defs = (lin(k, [(0, "#f7a8cf"), (1, "#eb8fbd")]) +
            rad(k + "r", [(0, "#fff0f8"), (0.7, "#ffc6e2"), (1, "#ff9fcf")]) +
            lin(k + "s", [(0, "#ffffff"), (1, "#f3d6ff")]) +
            lin(k + "p", [(0, "#b89bff"), (1, "#8f5cff")]))
    body = rrect(0, 820, 540, 140, 0, f"url(#{k})")
    body += rrect(0, 820, 540, 6, 0, "#ffffff", 'opacity="0.5"')
    # the rug, with a scalloped white edge
    body += ellipse(290, 915, 170, 34, "#ffffff", 'opacity="0.9"')
    body += ellipse(290, 915, 160, 28, f"url(#{k}r)")
    body += ellipse(290, 915, 110, 17, "none", 'stroke="#ffffff" stroke-width="3" opacity="0.8"')
    for i in range(9):
        body += path(heart_path(190 + i * 25, 915 + (4 if i % 2 else -4), 5), "#ffffff", 'opacity="0.7"')
    # a low shelf with bottles and a jar
    body += rrect(14, 900, 132, 40, 10, f"url(#{k}s)", 'stroke="#ffffff" stroke-width="3"')
    body += rrect(22, 910, 116, 6, 3, "#e5c4f4")
    body += rrect(22, 924, 116, 6, 3, "#e5c4f4")
    for x, hgt, col, cap in ((26, 44, "#b5e6ff", "#8f5cff"), (58, 34, "#ffc2dc", GOLD),
                             (86, 50, "#d6c4ff", "#ff5fa2"), (116, 28, "#c8f5d8", "#3fb6c9")):
        body += rrect(x, 900 - hgt, 24, hgt, 7, col, 'stroke="#ffffff" stroke-width="2"')
        body += rrect(x + 7, 900 - hgt - 9, 10, 10, 3, cap)
        body += rrect(x + 5, 900 - hgt + 6, 5, hgt - 14, 2, "#ffffff", 'opacity="0.55"')
    # a pouf
    body += ellipse(474, 924, 52, 20, "#7a4fe0")
    body += rrect(422, 884, 104, 40, 18, f"url(#{k}p)")
    body += ellipse(474, 884, 52, 17, "#c9b3ff", 'stroke="#ffffff" stroke-width="3"')
    body += circle(474, 884, 5, "#ffffff", 'opacity="0.8"')
    return defs, body


def menu_logo_svg(w, h, highlight=False):
    k = uid("ml")
    top = h / 2 - MENU_LOGO_BAND[1]      # y-down of the band's top edge
    bottom = h / 2 - MENU_LOGO_BAND[0]   # y-down of the band's bottom edge
    cx = w / 2
    if highlight:
        rnd = random.Random(7)
        body = ""
        for _ in range(6):
            x = rnd.uniform(w * 0.14, w * 0.86)
            y = rnd.uniform(top + 18, bottom - 12)
            r = rnd.uniform(8, 12)
            body += path(sparkle_path(x, y, r), "#ffffff", 'opacity="0.95"') + circle(x, y, 3, "#ffffff")
        return doc(w, h, body)
    defs = (lin(k + "t", [(0, "#fff0a8"), (0.5, "#ffd25a"), (1, "#ff9f3a")]) +
            lin(k + "r", [(0, "#ff7ab8"), (1, "#c2287a")]) + shadow_filter(k + "d", 0, 3, 3, 0.4))
    rt, rb = top + 2, top + 28   # the ribbon, above the title
    rw = 250
    body = (f'<g filter="url(#{k}d)">' +
            path(f"M{cx - rw / 2},{rt} L{cx + rw / 2},{rt} L{cx + rw / 2 + 12},{(rt + rb) / 2} "
                 f"L{cx + rw / 2},{rb} L{cx - rw / 2},{rb} L{cx - rw / 2 - 12},{(rt + rb) / 2} Z",
                 f"url(#{k}r)", 'stroke="#ffffff" stroke-width="3"') +
            text(cx, rb - 8, "MAKEOVER SALON", 15, "#ffffff") +
            text(cx, bottom - 6, TITLE, 56, f"url(#{k}t)", stroke="#8a1f5c", sw=7) +
            "</g>" +
            path(star_path(w * 0.1, top + 20, 15, 6.5), GOLD, 'stroke="#ffffff" stroke-width="2"') +
            path(sparkle_path(w * 0.9, top + 16, 13), "#ffffff") +
            path(heart_path(w * 0.86, top + 36, 8), PINK, 'stroke="#ffffff" stroke-width="1.5"'))
    return doc(w, h, body, defs)


def dialog_svg(title, line1, line2, icon):
    w, h = 520, 420
    k = uid("dl")
    defs = (lin(k + "c", [(0, "#ffffff"), (1, "#ffe6f3")]) + lin(k + "h", [(0, "#ff86c0"), (1, "#e0418f")]) +
            shadow_filter(k + "d", 0, 8, 8, 0.35))
    body = (f'<g filter="url(#{k}d)">' +
            rrect(14, 40, w - 28, h - 60, 36, f"url(#{k}c)", 'stroke="#ff8fc4" stroke-width="6"') +
            path(f"M40,22 L{w - 40},22 L{w - 22},62 L{w - 40},102 L40,102 L22,62 Z", f"url(#{k}h)",
                 'stroke="#ffffff" stroke-width="5" stroke-linejoin="round"') +
            "</g>" +
            text(w / 2, 75, title, 34, "#ffffff", stroke="#9c1f5e", sw=6) +
            f'<g transform="translate({w / 2 - 45},118) scale(0.9)">{circle(50, 50, 50, "#ff8fc4")}{icon}</g>' +
            text(w / 2, 260, line1, 27, "#7a2357") +
            text(w / 2, 298, line2, 23, "#a0507c", weight="normal"))
    return doc(w, h, body, defs)


def girl_picture_svg(n, w, h, scale, dx, dy, view=None):
    """Girl n composed at `scale`, her body origin moved to (dx, dy) (y up) in the picture.
    Her eyes are a sprite of their own that blinks."""
    g, defs = girl.face_group(n, E=(290, 570), B=(290, 602), sclera=False, eyes=False)
    # body coordinates are y-down in SVG with height 880; place the body's bottom-left
    tx = dx
    ty = h - dy - girl.BODY_H * scale
    return doc(w, h, f'<g transform="translate({tx:.2f},{ty:.2f}) scale({scale})">{g}</g>', defs, view=view)


def register():
    # ------------------------------------------------------------ splash
    d, b = backdrop(640, 960, "#ffb3d9", "#b98cff", 1)
    import art_makeup as am

    def place(svgdoc, x, y, s=1.0, rot=0):
        inner = svgdoc[svgdoc.index("<defs>"):svgdoc.rindex("</svg>")]
        return f'<g transform="translate({x},{y}) rotate({rot}) scale({s})">{inner}</g>'
    k = uid("sp")
    shelf = (ellipse(320, 905, 330, 60, f"url(#{k})") +
             place(am.lipstick_svg("#e8245c"), 70, 760, 1.3, -12) + place(am.spray_svg("#ffd25a"), 150, 745, 1.25) +
             place(am.compact_svg("#ff8fa8"), 250, 800, 1.2) + place(am.brush_svg("#ff9bb0"), 395, 735, 1.25, 10) +
             place(am.bottle_svg("#c9f0ff", "GLOW", 74, 116, cap="#8f5cff"), 470, 752, 1.2) +
             place(am.lipstick_svg("#9b3dd6"), 575, 770, 1.25, 14))
    d += rad(k, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
    picture("Splash/bg.png", doc(640, 960, b + shelf, d))
    picture("Splash/logo.png", logo_svg(520, 300))

    # ------------------------------------------------------------ main menu background: a dressing room
    k = uid("mm")
    d, b = backdrop(540, 960, "#ffd6ec", "#e9b8ff", 2)
    wall = ""
    for i in range(0, 540, 54):
        wall += f'<rect x="{i}" y="0" width="27" height="960" fill="#ffffff" opacity="0.12"/>'
    # the mirror stands below the logo's band (reference y 765 and up) and frames her face
    mirror = (ellipse(270, 482, 196, 238, "#fff7fc", 'stroke="#f4b64a" stroke-width="18"') +
              ellipse(270, 482, 174, 216, f"url(#{k}m)"))
    bulbs = "".join(circle(270 + 212 * math.cos(a), 482 + 253 * math.sin(a), 10, "#fff6c8",
                           'stroke="#f4b64a" stroke-width="3"')
                    for a in [math.radians(t) for t in range(200, 341, 20)])
    defs2 = d + lin(k + "m", [(0, "#e8f6ff"), (1, "#d2c4ff")])
    floor_defs, floor = salon_floor()
    picture("MainMenu/bg.png", doc(540, 960, b + wall + mirror + bulbs + floor, defs2 + floor_defs))
    picture("MainMenu/logo.png", menu_logo_svg(480, 230))
    picture("MainMenu/logo1.png", menu_logo_svg(480, 230, highlight=True))
    # the girl of the menu: girl 1 at 0.8 of the makeup size, her eyes' centre at (234.5, 534)
    # where the menu puts its blinking eyes picture
    s = 0.8
    picture("MainMenu/girl.png", girl_picture_svg(1, 500, 790, s, 234.5 - 290 * s, 534 - 570 * s))
    for i, mode in ((1, "open"), (2, "half"), (3, "closed")):
        g, d = girl.eyes_group((290, 570), GIRLS[1]["iris"], GIRLS[1]["skin"], mode, whites=True)
        # the eyes picture is 215 x 86 at the menu's scale, centred on the eye centre
        vw, vh = 215 / s, 86 / s
        picture(f"MainMenu/Eyes/e{i}.png",
                doc(215, 86, g, d, view=(290 - vw / 2, girl.Y(570) - vh / 2, vw, vh)))
    # lower bar: a vanity shelf; bar items: what stands on it
    k = uid("lb")
    defs = lin(k, [(0, "#ff9fcf"), (1, "#d9579a")]) + lin(k + "e", [(0, "#ffffff", 0.6), (1, "#ffffff", 0)])
    picture("MainMenu/lowerbar.png", doc(640, 150, rrect(0, 30, 640, 130, 24, f"url(#{k})") +
                                         rrect(0, 30, 640, 18, 9, f"url(#{k}e)") +
                                         rrect(0, 28, 640, 8, 4, "#ffffff", 'opacity="0.8"'), defs))
    items = ""
    # lipsticks, perfume bottle, brush cup, compact; nothing left of x 140, where the privacy
    # button stands on the shelf at every screen shape
    for i, c in enumerate(("#e8245c", "#ff7ab8", "#9b3dd6")):
        x = 152 + i * 30
        items += rrect(x, 64, 22, 46, 5, "#3b2a4a") + rrect(x + 3, 40, 16, 26, 6, c)
    items += rrect(262, 40, 60, 70, 16, "#b5e6ff", 'stroke="#ffffff" stroke-width="4" opacity="0.95"') + \
        rrect(280, 22, 24, 20, 5, GOLD) + ellipse(284, 62, 10, 18, "#ffffff", 'opacity="0.6"')
    items += rrect(400, 58, 56, 52, 12, "#ffd25a", 'stroke="#ffffff" stroke-width="4"')
    for i, c in enumerate(("#7a5a4a", "#d98aa0", "#8a6aff")):
        items += f'<rect x="{410 + i * 14}" y="8" width="7" height="54" rx="3" fill="#e0c9a6" transform="rotate({(i - 1) * 12} {414 + i * 14} 60)"/>'
        items += ellipse(413 + i * 14 + (i - 1) * 10, 12, 8, 12, c)
    items += ellipse(560, 100, 50, 14, "#c98aff") + ellipse(560, 92, 46, 12, "#f0d2ff", 'stroke="#ffffff" stroke-width="3"')
    picture("MainMenu/bar items.png", doc(640, 150, items))
    # buttons
    picture("MainMenu/play.png", round_button(190, icons.play(), "#3fcf6a"))
    picture("MainMenu/plays.png", round_button(190, icons.play(), "#3fcf6a", pressed=True))
    picture("MainMenu/mfx.png", round_button(92, icons.note(), PURPLE))
    picture("MainMenu/mfx-off.png", round_button(92, icons.note() + icons.slash(), "#9a8fb0"))
    picture("MainMenu/sfx.png", round_button(92, icons.speaker(), PURPLE))
    picture("MainMenu/sfx-off.png", round_button(92, icons.speaker() + icons.slash(), "#9a8fb0"))
    picture("MainMenu/moregames.png", round_button(92, icons.grid(), "#ff9f3a"))
    hl = uid("hl")
    picture("MainMenu/moregamess.png",
            doc(92, 92, circle(46, 46, 42, f"url(#{hl})") + path(sparkle_path(70, 20, 12), "#ffffff") +
                path(sparkle_path(20, 72, 8), "#ffffff"),
                rad(hl, [(0.6, "#ffffff", 0), (0.85, "#fff3a0", 0.9), (1, "#ffffff", 0)])))
    picture("MainMenu/pp.png", round_button(76, icons.shield(), "#5fb6ff"))
    picture("MainMenu/pps.png", round_button(76, icons.shield(), "#5fb6ff", pressed=True))

    # ------------------------------------------------------------ banners (the game's own promotions)
    promos = [("New looks every day!", "#ff5fa2", "#ffb3d9"), ("Relax in the Spa!", "#3fb6c9", "#b8f0ff"),
              ("Dress up in style!", "#8f5cff", "#dccbff"), ("Sparkle like a star!", "#ff9f3a", "#ffe2b0"),
              ("Find your glam look!", "#e0418f", "#ffd0e6")]
    for i, (msg, c1, c2) in enumerate(promos):
        k = uid("ad")
        defs = lin(k, [(0, c2), (1, c1)], x2=1, y2=0)
        body = (rrect(0, 0, 640, 100, 0, f"url(#{k})") +
                f'<g transform="translate(20,12) scale(0.76)">{circle(50, 50, 50, "#ffffff")}'
                f'{path(star_path(50, 52, 40, 17), c1)}</g>' +
                text(350, 62, msg, 38, "#ffffff", stroke=shade(c1, -0.4), sw=5) +
                path(sparkle_path(600, 30, 14), "#ffffff") + path(sparkle_path(120, 80, 9), "#ffffff") +
                rrect(1, 1, 638, 98, 0, "none", 'stroke="#ffffff" stroke-width="3" opacity="0.7"'))
        picture("Ad/banner.png" if i == 0 else f"Ad/{i}.png", doc(640, 100, body, defs))

    # ------------------------------------------------------------ character selection
    for n in (1, 2):
        # the two cards overlap a little where the game places them (200, 597) and (370, 312),
        # so each name sits on top of its card, where the other card never covers it
        k = uid("sel")
        gcol = GIRLS[n]["top"]
        w, h = 270, 320
        s = 0.56
        g, defs = girl.face_group(n, E=(290, 570), B=(290, 602), sclera=False)
        defs += lin(k, [(0, shade(gcol, 0.6)), (1, shade(gcol, 0.1))])
        defs += f'<clipPath id="{k}c"><rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="30"/></clipPath>'
        defs += shadow_filter(k + "d", 0, 6, 6, 0.35)
        tx = w / 2 - 290 * s
        ty = 66 - (girl.BODY_H - 800) * s
        body = (f'<g filter="url(#{k}d)">' + rrect(8, 8, w - 16, h - 16, 36, "#ffffff") + "</g>" +
                rrect(14, 14, w - 28, h - 28, 30, f"url(#{k})") +
                f'<g clip-path="url(#{k}c)"><g transform="translate({tx:.1f},{ty:.1f}) scale({s})">{g}</g></g>' +
                path(f"M30,18 L{w - 30},18 L{w - 16},44 L{w - 30},70 L30,70 L16,44 Z",
                     PINK, 'stroke="#ffffff" stroke-width="4"') +
                text(w / 2, 56, GIRLS[n]["name"], 32, "#ffffff", stroke=PINK_DARK, sw=5))
        picture(f"Selection/{n}.png", doc(w, h, body, defs))
    k = uid("tt")
    picture("Selection/text.png",
            doc(430, 120, path("M30,14 L420,14 L420,106 L30,106 L6,60 Z", f"url(#{k})", 'stroke="#ffffff" stroke-width="6"') +
                text(225, 76, "Pick your girl!", 44, "#ffffff", stroke=PURPLE_DARK, sw=6),
                lin(k, [(0, "#b48cff"), (1, PURPLE)])))

    # ------------------------------------------------------------ loading
    # A finished screen around the loading picture (reference y 590 to 730) and the native ad's
    # panel the hosts draw (reference y 200 to 500): a garland of bulbs above, the vanity shelf
    # of the splash below, both clear of the two.
    d, b = backdrop(540, 960, "#c9a8ff", "#ff9fcf", 3)
    garland = path("M-10,60 Q135,140 270,70 Q405,0 550,80", "none",
                   'stroke="#ffffff" stroke-width="4" opacity="0.8"')
    def on_garland(t):  # the two quadratic curves of the string, t from 0 to 1
        (p0, p1, p2), u = (((-10, 60), (135, 140), (270, 70)), t * 2) if t < 0.5 else \
            (((270, 70), (405, 0), (550, 80)), t * 2 - 1)
        return tuple((1 - u) ** 2 * a + 2 * (1 - u) * u * b + u * u * c for a, b, c in zip(p0, p1, p2))
    for i in range(1, 10):
        x, y = on_garland(i / 10)
        col = ("#fff3a0", "#ffc2dc", "#c9f0ff")[i % 3]
        garland += rrect(x - 4, y - 2, 8, 8, 2, "#f4b64a")
        garland += circle(x, y + 14, 11, col, 'stroke="#ffffff" stroke-width="3"')
    title = text(270, 200, TITLE, 46, "#ffffff", stroke="#c2287a", sw=6)
    k = uid("ls")
    d += rad(k, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
    sx = 540 / 640
    shelf = (f'<g transform="translate(0,55) scale({sx},1)">' + ellipse(320, 905, 330, 60, f"url(#{k})") +
             place(am.lipstick_svg("#e8245c"), 70, 760, 1.3, -12) + place(am.spray_svg("#ffd25a"), 150, 745, 1.25) +
             place(am.compact_svg("#ff8fa8"), 250, 800, 1.2) + place(am.brush_svg("#ff9bb0"), 395, 735, 1.25, 10) +
             place(am.bottle_svg("#c9f0ff", "GLOW", 74, 116, cap="#8f5cff"), 470, 752, 1.2) +
             place(am.lipstick_svg("#9b3dd6"), 575, 770, 1.25, 14) + "</g>")
    hearts = "".join(path(heart_path(60 + i * 105, 420 - (i % 2) * 40, 14), "#ffffff", 'opacity="0.3"')
                     for i in range(5))
    picture("Loading Scene/bg.png", doc(540, 960, b + hearts + garland + title + shelf, d))
    for i in range(1, 5):
        k = uid("ld")
        dots = "." * (i - 1)
        # a lipstick that fills up as the picture number grows
        fill_h = 20 + 14 * i
        body = (rrect(10, 10, 400, 120, 60, "#ffffff", 'opacity="0.9"') +
                rrect(36, 34, 40, 74, 8, "#3b2a4a") +
                rrect(42, 108 - fill_h - 70 + 70, 28, fill_h, 8, "#ff4f8f") +
                text(246, 86, "Loading" + dots, 44, PINK_DARK, anchor="middle") +
                path(sparkle_path(380, 34, 10), GOLD))
        picture(f"Loading Scene/Loading{i}.png", doc(420, 140, body))

    # ------------------------------------------------------------ dialogs
    k = uid("sh")
    picture("Dialogs/sheet.png", doc(640, 960, f'<rect width="640" height="960" fill="url(#{k})"/>',
                                     rad(k, [(0, "#2a0f2e", 0.45), (1, "#12041a", 0.75)], r=0.75)))
    picture("Dialogs/exitdialog.png", dialog_svg("Leaving?", "Do you want to exit", "the salon now?", icons.home()))
    picture("Dialogs/ratedialog.png", dialog_svg("Love the salon?", "Please rate us", "five stars!", icons.star()))
    picture("Dialogs/restartdialog.png", dialog_svg("Start over?", "Begin a new makeover?", "This look will be lost.",
                                                    icons.rotate(True)))
    picture("Dialogs/watchvideodialog.png", dialog_svg("Unlock it!", "Watch a short video", "to unlock this look.",
                                                       icons.play()))
    picture("Dialogs/mainmenudialog.png", dialog_svg("Main menu?", "Go back to the menu?", "This look will be lost.",
                                                     icons.home()))
    picture("Dialogs/fbdialog.png", dialog_svg("Like us?", "Like our page to get", "new looks first!", icons.thumb()))
    for name, label, col in (("yes", "YES", "#3fcf6a"), ("no", "NO", "#ff5f6a"), ("rate", "RATE", "#ffb02e"),
                             ("unlocknow", "UNLOCK", "#8f5cff")):
        picture(f"Dialogs/{name}.png", pill_button(200, 86, label, col))
        picture(f"Dialogs/{name}s.png", pill_button(200, 86, label, col, pressed=True))

    # ------------------------------------------------------------ in-game buttons
    def pair(name, icon, base=PINK, size=72):
        picture(f"btns/{name}.png", round_button(size, icon, base))
        picture(f"btns/{name}s.png", round_button(size, icon, base, pressed=True))

    picture("btns/settings.png", round_button(72, icons.gear(), PINK))
    picture("btns/settingss.png", round_button(72, icons.gear(), PURPLE, pressed=True))
    picture("btns/mfx.png", round_button(72, icons.note(), PURPLE))
    picture("btns/mfx-off.png", round_button(72, icons.note() + icons.slash(), "#9a8fb0"))
    picture("btns/sfx.png", round_button(72, icons.speaker(), PURPLE))
    picture("btns/sfx-off.png", round_button(72, icons.speaker() + icons.slash(), "#9a8fb0"))
    pair("home", icons.home(), "#5fb6ff")
    pair("rate", icons.star(), "#ffb02e")
    pair("camera", icons.camera(), "#ff7a59")
    pair("fblike", icons.thumb(), "#4a7be8")
    pair("next", icons.arrow_right(), "#3fcf6a")
    pair("back", icons.arrow_back(), "#3fcf6a")
    pair("crossbtn", icons.cross(), "#ff5f6a", size=60)
    picture("btns/fcamera.png", round_button(150, icons.camera(), "#ff7a59"))
    picture("btns/frate.png", round_button(150, icons.star(), "#ffb02e"))
    picture("btns/ffblike.png", round_button(150, icons.thumb(), "#4a7be8"))
    k = uid("fs")
    for name in ("rateshadow", "fblikeshadow"):
        picture(f"btns/{name}.png", doc(140, 40, ellipse(70, 20, 64, 15, f"url(#{k})"),
                                        rad(k, [(0, "#4a1a3a", 0.45), (1, "#4a1a3a", 0)])))
