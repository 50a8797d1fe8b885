"""Button icons, each drawn in a 100 x 100 box (SVG y down), white with a soft outline."""
from svgkit import *

W = "#ffffff"
OUT = 'stroke="#7a2357" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def note():
    return (path("M38,72 L38,26 L74,18 L74,62", "none", f'stroke="{W}" stroke-width="9" stroke-linejoin="round"') +
            ellipse(30, 74, 12, 9, W) + ellipse(66, 66, 12, 9, W))


def speaker():
    return (path("M18,40 L34,40 L54,22 L54,78 L34,60 L18,60 Z", W) +
            path("M64,36 Q74,50 64,64", "none", f'stroke="{W}" stroke-width="7" stroke-linecap="round"') +
            path("M72,26 Q90,50 72,74", "none", f'stroke="{W}" stroke-width="7" stroke-linecap="round"'))


def slash():
    return path("M18,18 L82,82", "none", 'stroke="#ff3b3b" stroke-width="11" stroke-linecap="round"') + \
        path("M18,18 L82,82", "none", 'stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.6"')


def home():
    return (path("M50,16 L86,48 L76,48 L76,82 L58,82 L58,62 L42,62 L42,82 L24,82 L24,48 L14,48 Z", W))


def star():
    return path(star_path(50, 52, 40, 17), W)


def camera():
    return (rrect(12, 32, 76, 50, 10, W) + rrect(34, 22, 30, 16, 5, W) +
            circle(50, 57, 17, PINK_DARK) + circle(50, 57, 11, W) + circle(76, 42, 4, PINK_DARK))


def thumb():
    return (rrect(14, 46, 18, 38, 4, W) +
            path("M38,84 L38,48 L52,20 C58,14 66,18 64,28 L60,42 L80,42 C88,42 90,50 86,56 "
                 "C90,60 88,68 82,70 C86,76 80,84 72,84 Z", W))


def arrow_right():
    return path("M20,40 L52,40 L52,22 L84,50 L52,78 L52,60 L20,60 Z", W)


def arrow_back():
    return (path("M40,20 L12,46 L40,72 L40,56 C60,54 74,60 82,80 C84,54 70,36 40,36 Z", W))


def gear():
    teeth = ""
    for i in range(8):
        teeth += f'<rect x="43" y="8" width="14" height="20" rx="3" fill="{W}" transform="rotate({i * 45} 50 50)"/>'
    return teeth + circle(50, 50, 30, W) + circle(50, 50, 12, PINK_DARK)


def cross():
    return path("M26,26 L74,74 M74,26 L26,74", "none", f'stroke="{W}" stroke-width="14" stroke-linecap="round"')


def play():
    return path("M36,22 L80,50 L36,78 Z", W, 'stroke="#ffffff" stroke-width="8" stroke-linejoin="round"')


def grid():
    cols = ["#ffd25a", "#5fd4ff", "#9dff7a", "#ffffff"]
    return "".join(rrect(16 + (i % 2) * 36, 16 + (i // 2) * 36, 30, 30, 8, cols[i]) for i in range(4))


def shield():
    return (path("M50,12 L82,24 C82,54 72,74 50,88 C28,74 18,54 18,24 Z", W) +
            path("M34,50 L46,62 L68,38", "none", f'stroke="{PURPLE_DARK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"'))


def zoom(plus=True):
    s = circle(42, 42, 26, "none", f'stroke="{W}" stroke-width="9"') + \
        path("M62,62 L84,84", "none", f'stroke="{W}" stroke-width="12" stroke-linecap="round"') + \
        path("M30,42 L54,42", "none", f'stroke="{W}" stroke-width="7" stroke-linecap="round"')
    if plus:
        s += path("M42,30 L42,54", "none", f'stroke="{W}" stroke-width="7" stroke-linecap="round"')
    return s


def rotate(left=True):
    if left:
        return (path("M70,30 A28,28 0 1 0 78,56", "none", f'stroke="{W}" stroke-width="9" stroke-linecap="round"') +
                path("M56,14 L78,30 L54,42 Z", W))
    return (path("M30,30 A28,28 0 1 1 22,56", "none", f'stroke="{W}" stroke-width="9" stroke-linecap="round"') +
            path("M44,14 L22,30 L46,42 Z", W))


def heart():
    return path(heart_path(50, 52, 30), W)
