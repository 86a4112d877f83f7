"""White pictograms drawn in a 100 x 100 box, centred on (50, 50).

Icon buttons, social tiles and a few other controls put one of these on a
coloured base; the pressed forms are derived from the finished normal image.
"""

import math

from artlib import svg

W = "#ffffff"


def _stroke(d, width=13, colour=W):
    return svg.path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                    stroke_linejoin="round")


def close(_c):
    return _stroke("M31,31 L69,69 M69,31 L31,69", 15)


def home(c):
    return (svg.polygon([(50, 16), (88, 50), (77, 50), (77, 84), (23, 84), (23, 50), (12, 50)], fill=W,
                        stroke=W, stroke_width=4, stroke_linejoin="round")
            + svg.rect(42, 58, 16, 26, rx=4, fill=c))


def next_(_c):
    return _stroke("M38,22 L68,50 L38,78", 16)


def previous(_c):
    return _stroke("M62,22 L32,50 L62,78", 16)


def replay(_c):
    r = 27
    a0, a1 = math.radians(-60), math.radians(220)
    x0, y0 = 50 + r * math.cos(a0), 52 + r * math.sin(a0)
    x1, y1 = 50 + r * math.cos(a1), 52 + r * math.sin(a1)
    arc = f"M{x0:.1f},{y0:.1f} A{r},{r} 0 1 1 {x1:.1f},{y1:.1f}"
    head = svg.polygon([(x0 - 16, y0 - 14), (x0 + 14, y0 - 8), (x0 - 2, y0 + 16)], fill=W,
                       stroke=W, stroke_width=4, stroke_linejoin="round")
    return _stroke(arc, 12) + head


def settings(c):
    teeth = ""
    for i in range(8):
        teeth += svg.rect(42, 12, 16, 22, rx=4, fill=W, transform=f"rotate({i * 45} 50 50)")
    return teeth + svg.circle(50, 50, 27, fill=W) + svg.circle(50, 50, 11, fill=c)


def favorite(_c):
    return svg.path(svg.heart_path(50, 53, 66), fill=W, stroke=W, stroke_width=4, stroke_linejoin="round")


def notfavorite(_c):
    return svg.path(svg.heart_path(50, 53, 60), fill="none", stroke=W, stroke_width=9,
                    stroke_linejoin="round")


def _speaker():
    return svg.polygon([(18, 40), (34, 40), (54, 22), (54, 78), (34, 60), (18, 60)], fill=W,
                       stroke=W, stroke_width=5, stroke_linejoin="round")


def audio(_c):
    return (_speaker() + _stroke("M64,38 Q72,50 64,62", 8) + _stroke("M72,28 Q88,50 72,72", 8))


def volumestop(_c):
    return _speaker() + _stroke("M65,38 L85,62 M85,38 L65,62", 9)


def _padlock(c, open_):
    shackle = "M34,46 L34,33 A16,16 0 0 1 66,33 L66,46" if not open_ else "M34,46 L34,30 A16,16 0 0 1 66,30 L66,26"
    body = svg.rect(24, 44, 52, 40, rx=9, fill=W)
    hole = svg.circle(50, 60, 6, fill=c) + svg.rect(47, 60, 6, 13, rx=3, fill=c)
    move = "translate(0,-4)" if open_ else None
    return svg.group(_stroke(shackle, 10), transform=move) + body + hole


def lock(c):
    return _padlock(c, False)


def unlock(c):
    return _padlock(c, True)


def _slides(c):
    return (svg.rect(26, 22, 50, 38, rx=6, fill="none", stroke=W, stroke_width=6, opacity="0.7")
            + svg.rect(18, 32, 56, 44, rx=7, fill=W))


def slideshowon(c):
    return _slides(c) + svg.polygon([(38, 43), (38, 66), (58, 54)], fill=c)


def slideshowoff(c):
    return _slides(c) + svg.rect(36, 44, 7, 22, rx=2, fill=c) + svg.rect(50, 44, 7, 22, rx=2, fill=c)


def _bulb(glass, rays):
    out = ""
    if rays:
        for i in range(7):
            a = -180 + i * 30
            out += svg.rect(47, 4, 6, 13, rx=3, fill=W, transform=f"rotate({a + 90} 50 42)")
    out += svg.circle(50, 42, 22, fill=glass)
    out += svg.rect(40, 58, 20, 10, rx=3, fill=glass)
    out += svg.rect(40, 70, 20, 7, rx=3, fill="#e6e6e6") + svg.rect(43, 79, 14, 6, rx=3, fill="#d0d0d0")
    return out


def hinton(_c):
    return _bulb("#fffbe0", True)


def hintoff(_c):
    return _bulb("#eef1f4", False)


def envelope(c):
    return (svg.rect(16, 28, 68, 46, rx=7, fill=W)
            + _stroke("M20,33 L50,55 L80,33", 6, c))


def star(_c):
    return svg.polygon(svg.star_points(50, 53, 40, 18), fill=W, stroke=W, stroke_width=5, stroke_linejoin="round")


def share(_c):
    return (_stroke("M32,50 L68,28 M32,50 L68,72", 7)
            + svg.circle(32, 50, 12, fill=W) + svg.circle(68, 28, 12, fill=W) + svg.circle(68, 72, 12, fill=W))


def globe(c):
    return (svg.circle(50, 50, 34, fill=W)
            + svg.ellipse(50, 50, 14, 34, fill="none", stroke=c, stroke_width=5)
            + _stroke("M16,50 L84,50 M22,33 L78,33 M22,67 L78,67", 5, c))


def bird(_c):
    return svg.path(
        "M84,28 C80,31 76,32 72,32 C76,29 79,25 80,21 C76,24 71,26 67,27 C60,19 46,20 42,31 "
        "C41,34 41,37 42,40 C30,39 20,34 12,25 C8,33 11,43 18,48 C15,48 12,47 10,46 C10,54 16,61 24,62 "
        "C21,64 18,64 15,63 C17,70 24,74 31,74 C24,80 14,82 6,81 C45,100 86,76 80,38 C80,35 83,31 84,28 Z",
        fill=W)


def letter(ch, size=76, colour=W, y=78):
    return svg.text(50, y, ch, size, fill=colour, family="DejaVu Sans")


GLYPHS = {
    "close": close, "home": home, "next": next_, "previous": previous, "replay": replay,
    "settings": settings, "favorite": favorite, "notfavorite": notfavorite, "audio": audio,
    "volumestop": volumestop, "lock": lock, "unlock": unlock, "slideshowon": slideshowon,
    "slideshowoff": slideshowoff, "hinton": hinton, "hintoff": hintoff,
}


def place(body, cx, cy, size):
    """A glyph drawn in its 100-unit box, scaled to size and centred at (cx, cy)."""
    s = size / 100.0
    return svg.group(body, transform=f"translate({cx - 50 * s:.2f},{cy - 50 * s:.2f}) scale({s:.4f})")
