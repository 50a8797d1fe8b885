"""Review pictures made by the build (outside the runtime tree):

- contact-sheet.png: every picture of the tree, labelled, plus each girl assembled;
- makeup-girlN-WxH.png and spa-girlN-WxH.png: each girl placed the way the game places
  her (the catalogue positions, the game's fixed positions, MultiRes scaling) on the
  three reference screen sizes, so that alignment can be judged before the scenes exist.

The placement follows the engine's rules: a child sits in its parent's content pixels
(origin bottom-left), a sprite's anchor is a fraction of its size, scales multiply.
"""
import base64
import concurrent.futures as cf
import os
import plistlib
import subprocess

import pngread
from svgkit import FONT, doc, text

SIZES = ((640, 960), (1080, 1920), (1536, 2048))


class Node:
    def __init__(self, img=None, pos=(0, 0), anchor=(0.5, 0.5), scale=(1, 1), z=0, size=None, opacity=1.0):
        self.img, self.pos, self.anchor, self.scale, self.z = img, pos, anchor, scale, z
        self.size = size
        self.children = []
        self.opacity = opacity

    def add(self, child, z=None):
        if z is not None:
            child.z = z
        self.children.append(child)
        return child


def _mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


class Scene:
    def __init__(self, root, W, H):
        self.root, self.W, self.H = root, W, H
        self.rx, self.ry = W / 640.0, H / 960.0
        self.avg = (self.rx + self.ry) * 0.5
        self.cache = {}

    def size(self, img):
        if img not in self.cache:
            self.cache[img] = pngread.size(os.path.join(self.root, img))
        return self.cache[img]

    def sprite(self, img, pos=(0, 0), anchor=(0.5, 0.5), mode=None, scale=None, z=0, opacity=1.0):
        n = Node(img, pos, anchor, (1, 1), z, self.size(img), opacity)
        if scale:
            n.scale = scale
        if mode:
            n.scale = self.fit(mode, n.scale)
        return n

    def fit(self, mode, s=(1, 1)):
        a, b = s[0] * self.rx, s[1] * self.ry
        if mode == "Stretch":
            return (a, b)
        if mode == "Stretch540":
            return (s[0] * self.W / 540.0, b)
        if mode == "Average":
            v = (a + b) * 0.5
            return (v, v)
        if mode == "Max":
            return (max(a, b),) * 2
        if mode == "Min":
            return (min(a, b),) * 2
        return s

    def P(self, x, y):
        return (x * self.rx, y * self.ry)

    def render_svg(self, top):
        out = []

        def walk(n, m):
            w, h = n.size or (0, 0)
            local = (n.scale[0], 0, 0, n.scale[1], n.pos[0], n.pos[1])
            local = _mul(local, (1, 0, 0, 1, -n.anchor[0] * w, -n.anchor[1] * h))
            mm = _mul(m, local)
            kids = sorted(enumerate(n.children), key=lambda t: (t[1].z, t[0]))
            below = [c for _, c in kids if c.z < 0]
            above = [c for _, c in kids if c.z >= 0]
            for c in below:
                walk(c, mm)
            if n.img:
                f = _mul((1, 0, 0, -1, 0, self.H), _mul(mm, (1, 0, 0, -1, 0, h)))
                with open(os.path.join(self.root, n.img), "rb") as fh:
                    data = base64.b64encode(fh.read()).decode()
                mime = "image/jpeg" if n.img.endswith(".jpg") else "image/png"
                op = f' opacity="{n.opacity}"' if n.opacity != 1 else ""
                out.append(f'<image width="{w}" height="{h}"{op} transform="matrix({" ".join(f"{v:.5f}" for v in f)})" '
                           f'xlink:href="data:{mime};base64,{data}"/>')
            for c in above:
                walk(c, mm)

        walk(top, (1, 0, 0, 1, 0, 0))
        return doc(self.W, self.H, f'<rect width="{self.W}" height="{self.H}" fill="#302040"/>' + "".join(out))


def _load(root, name):
    with open(os.path.join(root, name), "rb") as f:
        return plistlib.load(f)


def _pt(s):
    s = (s or "{0,0}").strip("{} ")
    a, b = s.split(",")
    return float(a), float(b)


def makeup_scene(root, girl_no, W, H, made_up):
    s = Scene(root, W, H)
    layer = Node()
    items = _load(root, "MakeupItemsList.plist")
    dressing = _load(root, "DressingItemsList.plist")
    layer.add(s.sprite("MainMenu/bg.png", (W / 2, H / 2), mode="Stretch540"), 0)
    layer.add(s.sprite("Makeup/glow.png", s.P(640, 960), (1, 1), "Stretch"), 0)
    sprites = {}
    choice = {104: girl_no, 117: 1}   # after the girl is set: eyes follow her, hair is her own
    if made_up:
        # a foundation shade that suits each girl's skin
        choice.update({110: {1: 1, 2: 4, 3: 9}[girl_no], 111: 1, 112: 3, 114: 2, 118: 3, 120: 2, 106: 3})
    for it in items:
        code = it.get("Item Code", 0)
        prefix = it.get("Subitems Name Prefix", "")
        n = choice.get(code, 1)
        maskable, removable = it.get("Maskable", False), it.get("Removable", False)
        if maskable and code not in choice:
            continue                      # painted looks are invisible until painted
        if removable and made_up:
            continue                      # rubbed off
        img = f"{prefix}{n}.png"
        if code == 101:
            img = f"Makeup/Girls/Body/{girl_no}.png"
        if code == 117:
            img = f"Makeup/Girls/Hair/{girl_no}.png"
        parent = sprites.get(it.get("Parent Code", 0), layer)
        pos = _pt(it.get("Position"))
        if maskable or removable:
            sp = s.sprite(img, pos, (0.5, 0.5))
        elif it.get("isLocal"):
            sp = s.sprite(img, pos, _pt(it.get("Anchor Point")))
        else:
            sp = s.sprite(img, s.P(*pos), _pt(it.get("Anchor Point")), it.get("MultiResType"))
        z = 6 if code == 117 else it.get("ZOrder", 0)
        parent.add(sp, z)
        sprites[code] = sp
        if code == 101:
            sp.add(s.sprite("Makeup/sclera.png", (294.5, 559.5)), 2)
            sp.add(s.sprite(f"Makeup/Eyebrows/{girl_no}.png", (292.5, 594.5)), 3)
    for it in dressing:
        if not it.get("isReplaceable") or it.get("Page Number") not in (12,):
            continue
        n = 2 if made_up else 1
        img = f"{it.get('Subitems Name Prefix', '')}{n}.png"
        pc = it.get("Parent Code", 0)
        pos = _pt(it.get("Position"))
        if pc and pc in sprites:
            # the parent's point in world space, fitted with Average, on the dressing layer
            par = sprites[pc]
            w, h = par.size
            wx = par.pos[0] + (pos[0] - par.anchor[0] * w) * par.scale[0]
            wy = par.pos[1] + (pos[1] - par.anchor[1] * h) * par.scale[1]
            layer.add(s.sprite(img, (wx, wy), mode="Average"), 11)
        elif made_up:
            layer.add(s.sprite(img, s.P(*pos), mode=it.get("MultiResType")), 11)
    layer.add(s.sprite("Makeup/bottombar.png", (0, 0), (0, 0), "Stretch"), 10)
    page = layer.add(Node(None, s.P(320, 70), (0.5, 0.5), s.fit("Average"), 10, s.size("Makeup/bottombar.png")), 10)
    show_page = 1
    for it in items + dressing:
        if it.get("Page Number") == show_page:
            page.add(s.sprite(it["Applier Name"], _pt(it.get("Applier Position"))), 1)
            if it.get("HasBottle"):
                page.add(s.sprite(it["Bottle Name"], _pt(it.get("Bottle Position"))), 0)
    for i in range(14):
        layer.add(s.sprite("Makeup/circle.png", s.P(92.5 + 35 * i, 10), mode="Average"), 15)
    layer.add(s.sprite("btns/settings.png", s.P(40, 793), mode="Average"), 20)
    b = s.sprite("Ad/banner.png", s.P(320, 960), (0.5, 1), "Min")
    b.scale = (s.rx, b.scale[1])
    layer.add(b, 1000)
    return s.render_svg(layer)


def spa_scene(root, c, W, H):
    s = Scene(root, W, H)
    layer = Node()
    layer.add(s.sprite("Spa/bg.jpg", (W / 2, H / 2), mode="Stretch"), 0)
    body = layer.add(s.sprite(f"Makeup/Girls/Body/{c}.png", s.P(640, 0), (1, 0), "Average"), 1)
    pieces = [("Makeup/Girls/Body/shadow.png", (315, 440), -1), ("Makeup/sclera.png", (285, 575), 4),
              (f"Makeup/Girls/Eyes/{c}/eyes1.png", (285, 577.5), 5),
              (f"Makeup/Girls/Eyebrows/{c}.png", (285, 600), 3), ("Spa/towel.png", (376, 432), 4),
              (f"Makeup/Hair/Pngs/{c + 1}.png", (273.5, 453), 3),
              ("Spa/SteamAndFacial/Dark Circles/1.png", (285, 550), 0),
              ("Spa/SteamAndFacial/blakheads/blackheads.png", (281, 525), 0)]
    for img, pos, z in pieces:
        body.add(s.sprite(img, pos), z)
    for it in _load(root, "SpaItems.plist"):
        if not it.get("Maskable") and not it.get("Removable"):
            body.add(s.sprite(it["Image"], _pt(it.get("Position"))), it.get("ZOrder", 0))
    for x, y in ((360, 504), (204, 462), (277, 403)):
        body.add(s.sprite("Spa/SteamAndFacial/pimple.png", (x, y), scale=(0.8, 0.8), opacity=0.5), 0)
    spots = [(250, 600), (232, 610), (214, 614), (194, 614), (117, 609)]
    for k, (x, y) in enumerate(spots, 1):
        body.add(s.sprite(f"Spa/Plucker/Eyebrows/{c}/{k}.png", (x, y)), 7)
        n = body.add(s.sprite(f"Spa/Plucker/Eyebrows/{c}/{k}.png", (x + 71 + 35 * (k - 1), y)), 7)
        n.scale = (-1, 1)
    layer.add(s.sprite("Spa/bottombar.png", (0, 0), (0, 0), "Stretch"), 10)
    page = layer.add(Node(None, s.P(320, 70), (0.5, 0.5), s.fit("Average"), 10, s.size("Spa/bottombar.png")), 10)
    bar = _load(root, "SpaBarItems.plist")
    for group in bar:
        for it in group:
            if it.get("Page Number") == 1:
                page.add(s.sprite(it["Image"], _pt(it.get("Position"))), it.get("ZOrder", 0))
                if it.get("HasShadow"):
                    page.add(s.sprite(it["Shadow Name"], _pt(it.get("Shadow Position"))), 0)
    for k in range(7):
        layer.add(s.sprite("Makeup/circle.png", s.P(215 + 35 * k, 15), mode="Average"), 15)
    b = s.sprite("Ad/banner.png", s.P(320, 960), (0.5, 1), "Min")
    b.scale = (s.rx, b.scale[1])
    layer.add(b, 1000)
    return s.render_svg(layer)


def menu_scene(root, W, H):
    s = Scene(root, W, H)
    layer = Node()
    layer.add(s.sprite("MainMenu/bg.png", s.P(320, 480), mode="Stretch540"), 0)
    g = layer.add(s.sprite("MainMenu/girl.png", s.P(0, 30), (0, 0), "Average"), 0)
    g.add(s.sprite("MainMenu/Eyes/e1.png", (234.5, 534)), 5)
    layer.add(s.sprite("MainMenu/logo.png", s.P(320, 750), mode="Average"), 0)
    layer.add(s.sprite("MainMenu/lowerbar.png", s.P(320, 0), (0.5, 0), "Max"), 0)
    layer.add(s.sprite("MainMenu/bar items.png", s.P(320, 0), (0.5, 0), "Average"), 2)
    play = layer.add(s.sprite("MainMenu/play.png", s.P(530, 226)), 6)
    play.scale = (s.rx, s.rx)  # the pulse scales it with the screen's width
    for img, y in (("MainMenu/mfx.png", 662), ("MainMenu/sfx.png", 559), ("MainMenu/moregames.png", 456)):
        layer.add(s.sprite(img, s.P(570, y), mode="Average"), 6)
    layer.add(s.sprite("MainMenu/pp.png", s.P(20, 20), (0, 0), "Average"), 6)
    b = s.sprite("Ad/banner.png", s.P(320, 960), (0.5, 1), "Min")
    b.scale = (s.rx, b.scale[1])
    layer.add(b, 1000)
    return s.render_svg(layer)


def spa_overlays(root, c=1):
    """Every overlay of SpaItems.plist fully shown on the girl, one panel each."""
    items = _load(root, "SpaItems.plist")
    pw, ph = 420, 460
    cols = 3
    rows = (len(items) + cols - 1) // cols
    s = Scene(root, pw * cols, ph * rows)
    layer = Node()
    for i, it in enumerate(items):
        ox, oy = (i % cols) * pw, s.H - (i // cols + 1) * ph
        # the body at scale 1, cropped to the face by the panel
        body = layer.add(Node(f"Makeup/Girls/Body/{c}.png", (ox + pw / 2 - 290, oy + ph / 2 - 578), (0, 0), (1, 1), 1,
                              s.size(f"Makeup/Girls/Body/{c}.png")), 1)
        for img, pos, z in (("Makeup/sclera.png", (285, 575), 4), (f"Makeup/Girls/Eyes/{c}/eyes3.png", (285, 577.5), 6),
                            (f"Makeup/Girls/Eyebrows/{c}.png", (285, 600), 3), ("Spa/towel.png", (376, 432), 4),
                            (f"Makeup/Hair/Pngs/{c + 1}.png", (273.5, 453), 3)):
            body.add(s.sprite(img, pos), z)
        body.add(s.sprite(it["Image"], _pt(it.get("Position"))), it.get("ZOrder", 0))
    svg = s.render_svg(layer)
    clip = "".join(f'<rect x="{(i % cols) * pw}" y="{(i // cols) * ph}" width="{pw}" height="{ph}" fill="none" '
                   f'stroke="#ffffff" stroke-width="6"/>' +
                   text((i % cols) * pw + 12, (i // cols) * ph + 28, f"{it['Name']} (page {it['Page Number']})", 18,
                        "#5b2fbf", anchor="start") for i, it in enumerate(items))
    return svg.replace("</svg>", clip + "</svg>")


def splash_and_loading(root, W, H):
    s = Scene(root, W * 2, H)
    layer = Node()
    s2 = Scene(root, W, H)
    layer.add(s2.sprite("Splash/bg.png", (W / 2, H / 2), mode="Stretch"), 0)
    layer.add(s2.sprite("Splash/logo.png", s2.P(316, 480), mode="Average"), 0)
    layer.add(s2.sprite("Loading Scene/bg.png", (W + W / 2, H / 2), mode="Stretch540"), 0)
    n = layer.add(s2.sprite("Loading Scene/Loading1.png", (W + s2.P(320, 660)[0], s2.P(320, 660)[1]), mode="Average"), 1)
    return s.render_svg(layer)


def selection_scene(root, W, H, dialog=True):
    s = Scene(root, W, H)
    layer = Node()
    layer.add(s.sprite("MainMenu/bg.png", s.P(640, 480), (1, 0.5), "Stretch540"), 0)
    layer.add(s.sprite("Selection/text.png", s.P(640, 800), (1, 0.5), "Average"), 0)
    layer.add(s.sprite("Selection/1.png", s.P(200, 597), mode="Average"), 0)
    layer.add(s.sprite("Selection/2.png", s.P(370, 312), mode="Average"), 0)
    if dialog:
        layer.add(s.sprite("Dialogs/sheet.png", s.P(320, 480), mode="Stretch"), 30)
        layer.add(s.sprite("Dialogs/watchvideodialog.png", s.P(320, 568), mode="Average"), 31)
        layer.add(s.sprite("Dialogs/unlocknow.png", s.P(185, 335), mode="Average"), 31)
        layer.add(s.sprite("Dialogs/no.png", s.P(485, 335), mode="Average"), 31)
    b = s.sprite("Ad/banner.png", s.P(320, 960), (0.5, 1), "Min")
    b.scale = (s.rx, b.scale[1])
    layer.add(b, 1000)
    return s.render_svg(layer)


def bars_sheet(root):
    """Every bar page with its tools, bottles, shadows, erasers and hints, as laid out."""
    s = Scene(root, 640, 960)
    items = _load(root, "MakeupItemsList.plist") + _load(root, "DressingItemsList.plist")
    erasers = _load(root, "MakeupEraserList.plist")
    spa = [it for g in _load(root, "SpaBarItems.plist") for it in g]
    pages = [("Makeup/bottombar.png", p) for p in range(1, 15)] + [("Spa/bottombar.png", p) for p in range(1, 8)]
    H = 150 * len(pages)
    layer = Node()
    for row, (bar, p) in enumerate(pages):
        y = H - 150 * row - 75
        layer.add(Node(bar, (320, y), (0.5, 0.5), (1, 1), 0, s.size(bar)), 0)
        page = layer.add(Node(None, (320, y), (0.5, 0.5), (1, 1), 1, s.size(bar)), 1)
        if bar.startswith("Makeup"):
            for it in items:
                if it.get("Page Number") == p:
                    page.add(s.sprite(it["Applier Name"], _pt(it.get("Applier Position"))), 1)
                    if it.get("HasBottle"):
                        page.add(s.sprite(it["Bottle Name"], _pt(it.get("Bottle Position"))), 0)
                    if it.get("HasShadow"):
                        page.add(s.sprite(it["Shadow Name"], _pt(it.get("Shadow Position"))), 0)
            for e in erasers:
                if e.get("Page Number") == p:
                    page.add(s.sprite(e["Image Name"], _pt(e.get("Position"))), 1)
                    if e.get("HasBottle"):
                        page.add(s.sprite(e["Bottle Name"], _pt(e.get("Bottle Position")), scale=(0.85, 0.85)), 0)
        else:
            for it in spa:
                if it.get("Page Number") == p:
                    page.add(s.sprite(it["Image"], _pt(it.get("Position"))), it.get("ZOrder", 0))
                    if it.get("HasShadow"):
                        page.add(s.sprite(it["Shadow Name"], _pt(it.get("Shadow Position"))), 0)
        layer.add(Node(None, (0, 0)), 2)
    s.H = H
    svg = s.render_svg(layer)
    labels = "".join(text(8, 150 * row + 20, f"{'makeup' if bar.startswith('Makeup') else 'spa'} page {p}", 13, "#5b2fbf",
                          anchor="start") for row, (bar, p) in enumerate(pages))
    return svg.replace("</svg>", labels + "</svg>")


def _render(svg, png, width=None):
    tmp = png + ".svg"
    with open(tmp, "w") as f:
        f.write(svg)
    args = ["rsvg-convert", tmp, "-o", png]
    if width:
        args[1:1] = ["-w", str(width)]
    subprocess.run(args, check=True)
    os.remove(tmp)


def contact_sheet(root, review, shots):
    pics = []
    for d, _, files in os.walk(root):
        for f in files:
            if f.endswith(".png") or f.endswith(".jpg"):
                pics.append(os.path.relpath(os.path.join(d, f), root))
    pics.sort()
    cols, cw, ch = 14, 140, 168
    shot_w = 300
    rows = (len(pics) + cols - 1) // cols
    head = 60
    W = cols * cw + 20
    hh = 420
    rows_s, xx = 1, 10
    for _, p in shots:
        wpx, hpx = pngread.size(p)
        ww = hh * wpx / hpx
        if xx + ww > W - 10:
            rows_s, xx = rows_s + 1, 10
        xx += ww + 10
    shots_h = (hh + 40) * rows_s if shots else 0
    H = head + shots_h + rows * ch + 20
    body = [f'<rect width="{W}" height="{H}" fill="#f4eef6"/>',
            text(20, 40, f"Asset review: {len(pics)} pictures; the girls assembled as the game places them", 24,
                 "#5b2fbf", anchor="start")]
    y0 = head
    x = 10
    for label, path in shots:
        with open(path, "rb") as fh:
            data = base64.b64encode(fh.read()).decode()
        wpx, hpx = pngread.info(path)
        ww = hh * wpx / hpx
        if x + ww > W - 10:
            x, y0 = 10, y0 + hh + 40
        body.append(f'<image x="{x}" y="{y0}" width="{ww:.1f}" height="{hh}" xlink:href="data:image/png;base64,{data}"/>')
        body.append(text(x + ww / 2, y0 + hh + 20, label, 12, "#333333", weight="normal"))
        x += ww + 10
    y0 = head + shots_h
    for i, rel in enumerate(pics):
        cx = 10 + (i % cols) * cw
        cy = y0 + (i // cols) * ch
        body.append(f'<rect x="{cx + 4}" y="{cy + 4}" width="{cw - 8}" height="{cw - 8}" fill="url(#chk)"/>')
        with open(os.path.join(root, rel), "rb") as fh:
            data = base64.b64encode(fh.read()).decode()
        mime = "image/jpeg" if rel.endswith(".jpg") else "image/png"
        body.append(f'<image x="{cx + 6}" y="{cy + 6}" width="{cw - 12}" height="{cw - 12}" '
                    f'preserveAspectRatio="xMidYMid meet" xlink:href="data:{mime};base64,{data}"/>')
        name = rel if len(rel) <= 26 else "…" + rel[-25:]
        body.append(text(cx + cw / 2, cy + cw + 12, name, 9, "#333333", weight="normal"))
    defs = ('<pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#ffffff"/><rect width="8" height="8" fill="#e4e0e8"/>'
            '<rect x="8" y="8" width="8" height="8" fill="#e4e0e8"/></pattern>')
    # one element a line: the XML reader refuses a line of more than 10 MB
    return doc(W, H, "\n".join(body), defs)


def build(root, review, src_root, jobs, changed, cache_path=None):
    """Draws the review pictures again when an asset or this file changed."""
    import hashlib
    os.makedirs(review, exist_ok=True)
    sheet = os.path.join(review, "contact-sheet.png")
    stamp = os.path.join(review, ".made")
    h = hashlib.sha1()
    with open(__file__, "rb") as f:
        h.update(f.read())
    with open(cache_path or os.path.join(root, ".asset-cache.json"), "rb") as f:
        h.update(f.read())
    key = h.hexdigest()
    try:
        with open(stamp) as f:
            if f.read() == key and os.path.exists(sheet):
                return
    except OSError:
        pass
    tasks = []
    for c in (1, 2, 3):
        for W, H in SIZES:
            tasks.append((os.path.join(review, f"makeup-girl{c}-{W}x{H}.png"), lambda c=c, W=W, H=H: makeup_scene(root, c, W, H, True)))
            tasks.append((os.path.join(review, f"spa-girl{c}-{W}x{H}.png"), lambda c=c, W=W, H=H: spa_scene(root, c, W, H)))
        tasks.append((os.path.join(review, f"makeup-girl{c}-start-640x960.png"), lambda c=c: makeup_scene(root, c, 640, 960, False)))
    for W, H in SIZES:
        tasks.append((os.path.join(review, f"menu-{W}x{H}.png"), lambda W=W, H=H: menu_scene(root, W, H)))
        tasks.append((os.path.join(review, f"selection-{W}x{H}.png"),
                      lambda W=W, H=H: selection_scene(root, W, H, False)))
        tasks.append((os.path.join(review, f"splash-loading-{W}x{H}.png"),
                      lambda W=W, H=H: splash_and_loading(root, W, H)))
    tasks.append((os.path.join(review, "bar-pages.png"), lambda: bars_sheet(root)))
    for c in (1, 3):
        tasks.append((os.path.join(review, f"spa-overlays-girl{c}.png"), lambda c=c: spa_overlays(root, c)))
    tasks.append((os.path.join(review, "selection-dialog-640x960.png"), lambda: selection_scene(root, 640, 960)))
    with cf.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        list(pool.map(lambda t: _render(t[1](), t[0]), tasks))
    shots = []
    for c in (1, 2, 3):
        for W, H in SIZES:
            shots.append((f"girl {c} makeup {W}x{H}", os.path.join(review, f"makeup-girl{c}-{W}x{H}.png")))
    for c in (1, 2, 3):
        shots.append((f"girl {c} spa 640x960", os.path.join(review, f"spa-girl{c}-640x960.png")))
    for W, H in SIZES:
        shots.append((f"main menu {W}x{H}", os.path.join(review, f"menu-{W}x{H}.png")))
        shots.append((f"selection {W}x{H}", os.path.join(review, f"selection-{W}x{H}.png")))
        shots.append((f"splash and loading {W}x{H}", os.path.join(review, f"splash-loading-{W}x{H}.png")))
    shots.append(("selection with a dialog", os.path.join(review, "selection-dialog-640x960.png")))
    _render(contact_sheet(root, review, shots), sheet)
    with open(stamp, "w") as f:
        f.write(key)
