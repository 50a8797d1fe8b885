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


# ----------------------------------------------------------------- the girl and what she wears

def _face_outline():
    """The face outline (girl.FACE_D, cubic Béziers) as a polygon in body pixels, y up."""
    import re

    import girl
    nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", girl.FACE_D)]
    pts = [(nums[i], girl.BODY_H - nums[i + 1]) for i in range(0, len(nums), 2)]
    poly, cur = [], pts[0]
    for i in range(1, len(pts) - 2, 3):
        a, b, d = pts[i], pts[i + 1], pts[i + 2]
        for k in range(1, 17):
            t = k / 16
            u = 1 - t
            poly.append(tuple(u ** 3 * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t ** 3 * p3
                              for p0, p1, p2, p3 in zip(cur, a, b, d)))
        cur = d
    return poly


def _inside_polygon(poly, x, y):
    inside = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def check_earrings(c, items):
    """Every pair of earrings hangs from the ear lobes: a stud at each lobe, nothing of them
    inside the face outline (on the cheeks)."""
    import girl
    it = next((i for i in items if i.get("Item Code") == 118), None)
    if not it:
        return
    cx, cy = (float(v) for v in it["Position"].strip("{}").split(","))
    face = _face_outline()
    for n in range(2, 1 + it.get("Subitems Count", 0)):
        path = os.path.join(c.out, f"{it['Subitems Name Prefix']}{n}.png")
        if not os.path.isfile(path):
            continue
        w, h, ch, rows = pngread.read(path)
        x0, y0 = cx - w / 2, cy - h / 2
        on_face, near = 0, [False] * len(girl.EAR_LOBES)
        for y, row in enumerate(rows):
            by = y0 + (h - 1 - y)
            for x in range(w):
                if ch != 4 or row[x * 4 + 3] <= 40:
                    continue
                bx = x0 + x
                on_face += _inside_polygon(face, bx, by)
                for k, (lx, ly) in enumerate(girl.EAR_LOBES):
                    near[k] |= abs(bx - lx) <= 6 and abs(by - ly) <= 6
        why = f"{os.path.relpath(path, c.out)} at {it['Position']}"
        if on_face > 20:
            c.fail(f"{why}: {on_face} pixels lie inside the face outline (on her cheeks)")
        if not all(near):
            c.fail(f"{why}: no stud at an ear lobe {girl.EAR_LOBES}")


def check_girls_alike(c):
    """Each girl shows the same eyes and hair on every route the game takes to her pictures:
    the selection's card and the spa draw her own colours; the makeup scene's pictures are
    chosen by number (girl 2 starts with eyes and hair 3, a girl change gives eyes c and her
    own hair, the spa gives hair c + 1)."""
    import girl

    def close(a, b):
        ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
        cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
        return max(abs(p - q) for p, q in zip(ca, cb)) <= 24

    eyes = girl.EYE_COLOURS
    routes = [(1, "eyes at a start", eyes[0]), (2, "eyes at a start", eyes[2]),
              (1, "eyes after a girl change", eyes[0]), (2, "eyes after a girl change", eyes[1]),
              (3, "eyes after a girl change", eyes[2])]
    # Girl 3 is never offered on the selection: a scene starts with her only after a girl
    # change and the spa, and then with picture 1 (the game's numbering), which stays girl 1's.
    for n, route, colour in routes:
        if not close(colour, girl.GIRLS[n]["iris"]):
            c.fail(f"girl {n}'s {route} are {colour}, not her own {girl.GIRLS[n]['iris']}")
    hair = girl.HAIR_VARIANTS
    for n, route, (style, col) in ((1, "hair at a start", hair[0]), (2, "hair at a start", hair[2]),
                                   (2, "hair in the spa", hair[2]), (3, "hair in the spa", hair[3])):
        own_style, own_col = girl.GIRL_HAIR[n]
        if style != own_style or col != own_col:
            c.fail(f"girl {n}'s {route} is {style} {col}, not her own {own_style} {own_col}")
    if hair[1][1] != girl.GIRL_HAIR[1][1]:
        c.fail("girl 1's hair in the spa (picture 2) is not her own colour")


def check_dressing_start(c, items, dressing):
    """The handbag starts clear of the side table and of her eyes and nose, at every size."""
    bag = next((i for i in dressing if i.get("Item Code") == 303), None)
    side = os.path.join(c.out, "Makeup/sidebar.png")
    if not bag or not os.path.isfile(side):
        return
    bx, by = (float(v) for v in bag["Position"].strip("{}").split(","))
    bag_size = pngread.size(os.path.join(c.out, f"{bag['Subitems Name Prefix']}1.png"))
    side_size = pngread.size(side)
    for W, H in SIZES:
        s = Shape(W, H)
        b = (bx * s.sx - bag_size[0] / 2 * s.avg, by * s.sy - bag_size[1] / 2 * s.avg,
             bx * s.sx + bag_size[0] / 2 * s.avg, by * s.sy + bag_size[1] / 2 * s.avg)
        # the side bar: anchor (0.975, 0.5) at (W, 500 ry), Average
        t = (W - 0.975 * side_size[0] * s.avg, 500 * s.sy - side_size[1] / 2 * s.avg, W,
             500 * s.sy + side_size[1] / 2 * s.avg)
        # her eyes and nose, body pixels (190..400, 500..600); the body anchor (0.5, 0) at
        # (320 rx, 0), Average, 630 pixels wide
        ox = 320 * s.sx - 315 * s.avg
        f = (ox + 190 * s.avg, 500 * s.avg, ox + 400 * s.avg, 600 * s.avg)
        where = f"the handbag at {bag['Position']}, {W}x{H}"
        if _overlap(b, t):
            c.fail(f"{where}: starts under the side table")
        if _overlap(b, f):
            c.fail(f"{where}: starts on her eyes or nose")


def _visible_top(path, centre_y):
    """The body y of the highest visible pixel of a picture centred at body y `centre_y`."""
    w, h, ch, rows = pngread.read(path)
    for y, row in enumerate(rows):
        if ch == 4 and any(row[x * 4 + 3] > 40 for x in range(w)):
            return centre_y + h / 2 - y
    return None


def check_head_below_banner(c, items, spa_items):
    """Her head and what sits on it (every hairdo, the tiaras, the spa's towel and flower) stay
    below the banner at every size. Both scenes stand the girl on the screen's foot fitted
    with the average of the two scales, and the banner (100 units high) is fitted with the
    smaller one, so the banner's lower edge lies at body y (H - 100 min) / avg."""
    line = min((H - 100 * Shape(W, H).min) / Shape(W, H).avg for W, H in SIZES)
    pieces = []
    for it in items:
        if it.get("Item Code") in (117, 119):
            y = float(it["Position"].strip("{}").split(",")[1])
            for n in range(1, 1 + it.get("Subitems Count", 0)):
                pieces.append((f"{it['Subitems Name Prefix']}{n}.png", y))
    pieces += [(f"Makeup/Girls/Hair/{n}.png", 453.0) for n in (1, 2, 3)]
    pieces.append(("Spa/towel.png", 432.0))  # the spa's own fixed point
    for it in spa_items:
        if it.get("Image") == "Spa/Overlays/flower.png":
            pieces.append((it["Image"], float(it["Position"].strip("{}").split(",")[1])))
    for name, y in pieces:
        path = os.path.join(c.out, name)
        if not os.path.isfile(path):
            continue
        top = _visible_top(path, y)
        if top is not None and top > line:
            c.fail(f"{name}: reaches body y {top:.0f}, under the banner (its edge at {line:.0f} on a 3:4 screen)")


def check_girl_layout(c):
    with open(os.path.join(c.src, "catalogues/MakeupItemsList.plist"), "rb") as f:
        items = plistlib.load(f)
    with open(os.path.join(c.src, "catalogues/DressingItemsList.plist"), "rb") as f:
        dressing = plistlib.load(f)
    check_earrings(c, items)
    check_girls_alike(c)
    check_dressing_start(c, items, dressing)
    with open(os.path.join(c.src, "catalogues/SpaItems.plist"), "rb") as f:
        spa_items = plistlib.load(f)
    check_head_below_banner(c, items, spa_items)
