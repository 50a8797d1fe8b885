"""Checks that the main menu's pictures, placed where the game puts them, do not overlap
what they should not, at the screen shapes the game is looked at on.

The positions are the game's (fixed in its code); only the art can move, so these checks
say which picture to change. Each picture is placed as the game places it: at its anchor,
scaled by the screen-fitting rule of the game (Average, Max, ...), children of the girl in
her own pixels.
"""
import os
import plistlib

import pngread

SIZES = ((640, 960), (1080, 1920), (1536, 2048))
SKIN = (0xff, 0xe0, 0xcc)   # girl 1's skin: the menu girl's face and hair line
MENU_EYES_Y = 534           # the eyes' height in the girl picture (the game's own number)


class Shape:
    """One screen shape: the scales the game's placement uses."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.sx, self.sy = w / 640, h / 960
        self.avg = (self.sx + self.sy) / 2
        self.max, self.min = max(self.sx, self.sy), min(self.sx, self.sy)


def _alpha_box(path):
    """The box of a picture's visible pixels, y up from its bottom-left, in its pixels."""
    w, h, ch, rows = pngread.read(path)
    xs, ys = [], []
    for y, row in enumerate(rows):
        for x in range(w):
            if ch == 4 and row[x * 4 + 3] > 40:
                xs.append(x)
                ys.append(h - 1 - y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1), (w, h)


def _skin_points(path, min_y):
    """Pixels of the girl's skin at or above `min_y` (y up): her face, ears and neck."""
    w, h, ch, rows = pngread.read(path)
    pts = []
    for y, row in enumerate(rows):
        up = h - 1 - y
        if up < min_y:
            continue
        for x in range(w):
            p = row[x * ch:x * ch + 4]
            if p[3] > 200 and all(abs(a - b) <= 24 for a, b in zip(p[:3], SKIN)):
                pts.append((x, up))
    return pts


def _placed(box, size, anchor, at, scale):
    """A picture's visible box on the screen, placed by its anchor at `at`."""
    (x0, y0, x1, y1), (w, h) = box, size
    ox, oy = at[0] - anchor[0] * w * scale, at[1] - anchor[1] * h * scale
    return (ox + x0 * scale, oy + y0 * scale, ox + x1 * scale, oy + y1 * scale)


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_menu_layout(c):
    pic = lambda name: os.path.join(c.out, name)  # noqa: E731
    girl = pic("MainMenu/girl.png")
    if not os.path.isfile(girl):
        return
    logo = _alpha_box(pic("MainMenu/logo.png"))
    music = _alpha_box(pic("MainMenu/mfx.png"))
    privacy = _alpha_box(pic("MainMenu/pp.png"))
    items_path = pic("MainMenu/bar items.png")
    items = _alpha_box(items_path)
    skin = _skin_points(girl, MENU_EYES_Y - 100)
    if not skin:
        c.fail("MainMenu/girl.png: no skin of girl 1 found to check the menu's layout against")
        return
    hairline = max(y for _, y in skin)
    with open(pic("MainMenu/starlight.plist"), "rb") as f:
        stars = plistlib.load(f)
    vx, vy = stars.get("sourcePositionVariancex", 0), stars.get("sourcePositionVariancey", 0)
    iw, ih, ich, irows = pngread.read(items_path)
    for W, H in SIZES:
        s = Shape(W, H)
        where = f"main menu at {W}x{H}"
        girl_y = 30 * s.sy  # the girl: anchor (0, 0) at (0, 30), Average
        logo_box = _placed(*logo, (0.5, 0.5), (320 * s.sx, 750 * s.sy), s.avg)
        if logo_box[1] < girl_y + hairline * s.avg + 4:
            c.fail(f"{where}: MainMenu/logo.png reaches down to the girl's hair line")
        banner_bottom = H - 100 * s.min
        if logo_box[3] > banner_bottom:
            c.fail(f"{where}: MainMenu/logo.png reaches under the banner")
        music_box = _placed(*music, (0.5, 0.5), (570 * s.sx, 662 * s.sy), s.avg)
        if _overlap(logo_box, music_box):
            c.fail(f"{where}: MainMenu/logo.png runs under the music button")
        # privacy button: anchor (0, 0) at (20, 20); the shelf's items: anchor (0.5, 0) at (320, 0)
        pp = _placed(*privacy, (0, 0), (20 * s.sx, 20 * s.sy), s.avg)
        ox = 320 * s.sx - 0.5 * iw * s.avg
        hit = False
        for y, row in enumerate(irows):
            sy_ = (ih - 1 - y) * s.avg
            if not pp[1] <= sy_ <= pp[3]:
                continue
            for x in range(iw):
                if row[x * 4 + 3] > 40 and pp[0] <= ox + x * s.avg <= pp[2]:
                    hit = True
                    break
            if hit:
                break
        if hit:
            c.fail(f"{where}: the privacy button covers something on the shelf (MainMenu/bar items.png)")
        # the stars are born within ± the variance of (120, 480), scaled with Max
        cx, cy = 120 * s.sx, 480 * s.sy
        box = (cx - vx * s.max, cy - vy * s.max, cx + vx * s.max, cy + vy * s.max)
        if any(box[0] <= x * s.avg <= box[2] and box[1] <= girl_y + y * s.avg <= box[3] for x, y in skin):
            c.fail(f"{where}: the stars of MainMenu/starlight.plist are born on the girl's face")
