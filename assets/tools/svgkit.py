"""Small helpers for writing the SVG art.

Every picture is an SVG document rendered by rsvg-convert at the size the 640 x 960
reference screen implies (1 SVG unit = 1 reference pixel). The helpers only build
strings; nothing here touches the file system.
"""
import itertools
import math

FONT = "DejaVu Sans"

_ids = itertools.count(1)


def uid(prefix="g"):
    return f"{prefix}_{next(_ids)}"


def doc(w, h, body, defs="", view=None):
    vb = view if view is not None else (0, 0, w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{w:g}" height="{h:g}" '
            f'viewBox="{vb[0]:g} {vb[1]:g} {vb[2]:g} {vb[3]:g}">'
            f'<defs>{defs}</defs>{body}</svg>')


def shade(hexcol, f):
    """Lighten (f > 0) or darken (f < 0) a #rrggbb colour by fraction f."""
    h = hexcol.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f >= 0:
        r, g, b = (round(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + f)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def mix(a, b, t):
    a = a.lstrip("#"); b = b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                (f' stop-opacity="{op}"' if op is not None else "") + "/>"
                for o, c, op in _stops(stops))
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    f = ""
    if fx is not None:
        f = f' fx="{fx}" fy="{fy}"'
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                (f' stop-opacity="{op}"' if op is not None else "") + "/>"
                for o, c, op in _stops(stops))
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}{u}>{s}</radialGradient>'


def _stops(stops):
    for st in stops:
        if len(st) == 2:
            yield st[0], st[1], None
        else:
            yield st


def blur_filter(id_, sd):
    return (f'<filter id="{id_}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{sd}"/></filter>')


def shadow_filter(id_, dx=0, dy=4, sd=4, opacity=0.35):
    return (f'<filter id="{id_}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{sd}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="o"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def text(x, y, s, size, fill="#ffffff", weight="bold", anchor="middle", stroke=None,
         sw=0, extra="", family=FONT, style=""):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" paint-order="stroke"' if stroke else ""
    fs = f' font-style="{style}"' if style else ""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x:g}" y="{y:g}" font-family="{family}" font-size="{size:g}" '
            f'font-weight="{weight}" text-anchor="{anchor}" fill="{fill}"{st}{fs} {extra}>{s}</text>')


def star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    """A heart of width about 2s centred at (cx, cy), point down (SVG y-down)."""
    return (f"M{cx},{cy + s * 0.9} C{cx - s * 1.4},{cy - s * 0.1} {cx - s * 0.9},{cy - s * 1.2} {cx},{cy - s * 0.45} "
            f"C{cx + s * 0.9},{cy - s * 1.2} {cx + s * 1.4},{cy - s * 0.1} {cx},{cy + s * 0.9} Z")


def sparkle_path(cx, cy, r, thin=0.18):
    t = r * thin
    return (f"M{cx},{cy - r} Q{cx + t},{cy - t} {cx + r},{cy} Q{cx + t},{cy + t} {cx},{cy + r} "
            f"Q{cx - t},{cy + t} {cx - r},{cy} Q{cx - t},{cy - t} {cx},{cy - r} Z")


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" ry="{r:g}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}" {extra}/>'


def path(d, fill="none", extra=""):
    if ' fill="' in " " + extra:
        return f'<path d="{d}" {extra}/>'
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def group(body, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"


# ---------------------------------------------------------------- shared UI look

PINK = "#ff5fa2"
PINK_DARK = "#d12f7a"
PURPLE = "#8f5cff"
PURPLE_DARK = "#5b2fbf"
GOLD = "#ffd25a"
WHITE = "#ffffff"
CREAM = "#fff4fa"


def round_button(size, icon, base=PINK, pressed=False, ring=WHITE):
    """A glossy round button of diameter `size` with `icon` drawn in a 100x100 box."""
    g = uid("b")
    c = size / 2
    top = shade(base, 0.35) if not pressed else shade(base, -0.15)
    bot = shade(base, -0.2) if not pressed else shade(base, -0.4)
    defs = (lin(g + "f", [(0, top), (1, bot)]) +
            lin(g + "s", [(0, "#ffffff", 0.75), (1, "#ffffff", 0)]) +
            shadow_filter(g + "d", 0, size * 0.04, size * 0.03, 0.35))
    r = c * 0.9
    sh = 0 if not pressed else size * 0.02
    body = (f'<g filter="url(#{g}d)" transform="translate(0,{sh})">' +
            circle(c, c, r, ring) +
            circle(c, c, r * 0.86, f"url(#{g}f)") +
            ellipse(c, c - r * 0.38, r * 0.6, r * 0.34, f"url(#{g}s)") +
            f'<g transform="translate({c - r * 0.55},{c - r * 0.55}) scale({r * 1.1 / 100})">{icon}</g>' +
            '</g>')
    return doc(size, size, body, defs)


def pill_button(w, h, label, base=PINK, pressed=False, font=None, icon=""):
    g = uid("p")
    top = shade(base, 0.35) if not pressed else shade(base, -0.15)
    bot = shade(base, -0.25) if not pressed else shade(base, -0.45)
    defs = (lin(g + "f", [(0, top), (1, bot)]) +
            lin(g + "s", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)]) +
            shadow_filter(g + "d", 0, 3, 3, 0.35))
    m = 6
    r = (h - 2 * m) / 2
    fs = font or h * 0.42
    sh = 0 if not pressed else 2
    body = (f'<g filter="url(#{g}d)" transform="translate(0,{sh})">' +
            rrect(m, m, w - 2 * m, h - 2 * m, r, WHITE) +
            rrect(m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, r - 4, f"url(#{g}f)") +
            rrect(m + 14, m + 7, w - 2 * m - 28, (h - 2 * m) * 0.36, r * 0.5, f"url(#{g}s)") +
            icon +
            text(w / 2, h / 2 + fs * 0.36, label, fs, WHITE, stroke=shade(base, -0.45), sw=3) +
            '</g>')
    return doc(w, h, body, defs)
