"""Controls: icon buttons, social tiles, switches, flags, frames, the little
pictures of the home screen and the jigsaw and sound-board screens.

Every painter takes the texture entry (size and params from textures.json) and
returns an RGBA image of exactly that size.
"""

import math

from PIL import Image

from artlib import imaging, svg
from . import glyphs

OUTLINE = "#5b3a29"


def _params(entry):
    return entry.get("params", {})


def _size(entry):
    return entry["size"]


def with_state(image, params):
    return imaging.pressed(image) if params.get("state") == "pressed" else image


# ---------------------------------------------------------------- misc

def white(entry):
    return Image.new("RGBA", tuple(_size(entry)), (255, 255, 255, 255))


def error(entry):
    w, h = _size(entry)
    d = svg.Defs()
    body = (svg.circle(32, 32, 30, fill=d.linear([(0, "#ff6b6b"), (1, "#d62828")]), stroke="#7a0d0d",
                       stroke_width=3)
            + svg.path("M20,20 L44,44 M44,20 L20,44", stroke="#ffffff", stroke_width=9, stroke_linecap="round"))
    return svg.picture(w, h, body, d.text())


def spinner_top(entry):
    w, h = _size(entry)
    cx, cy, r = w / 2, h / 2, w * 0.40
    body = ""
    # A ring of dots growing in size and opacity: a spinning ring reads well at any speed.
    for i in range(12):
        a = math.radians(i * 30 - 90)
        t = (i + 1) / 12.0
        body += svg.circle(cx + r * math.cos(a), cy + r * math.sin(a), 5 + 7 * t, fill="#ffffff",
                           opacity=f"{0.25 + 0.75 * t:.2f}")
    return svg.picture(w, h, body)


def spinner_bg(entry):
    w, h = _size(entry)
    d = svg.Defs()
    body = (svg.circle(w / 2, h / 2 + 3, w / 2 - 4, fill="#000000", opacity="0.25")
            + svg.circle(w / 2, h / 2, w / 2 - 6, fill=d.linear([(0, "#5ec8ff"), (1, "#2a7fd4")]))
            + svg.circle(w / 2, h / 2, w / 2 - 18, fill="#1f5fa8", opacity="0.45"))
    return svg.picture(w, h, body, d.text())


# ---------------------------------------------------------------- buttons

def round_base(d, w, h, colour, ring=True):
    cx, cy, r = w / 2, h / 2 - 2, min(w, h) / 2 - 5
    top = svg.shade(colour, 1.35)
    out = svg.circle(cx, cy + 4, r, fill=svg.shade(colour, 0.62))
    out += svg.circle(cx, cy, r, fill=d.linear([(0, top), (0.55, colour), (1, svg.shade(colour, 0.85))]))
    if ring:
        out += svg.circle(cx, cy, r - 3, fill="none", stroke="#ffffff", stroke_width=3, opacity="0.55")
    out += svg.ellipse(cx, cy - r * 0.55, r * 0.55, r * 0.22, fill="#ffffff", opacity="0.25")
    return out


def icon(entry):
    w, h = _size(entry)
    p = _params(entry)
    colour = p["colour"]
    d = svg.Defs()
    glyph = glyphs.GLYPHS[p["glyph"]](colour)
    shadow = glyphs.place(svg.group(glyph, opacity="0.25"), w / 2, h / 2 + 1, w * 0.56)
    body = round_base(d, w, h, colour) + svg.group(shadow, transform="translate(0,3)")
    body += glyphs.place(glyph, w / 2, h / 2 - 2, w * 0.56)
    return with_state(svg.picture(w, h, body, d.text()), p)


def _tile(d, w, h, colour):
    dark = svg.shade(colour, 0.7)
    return (svg.rect(3, 6, w - 6, h - 8, rx=w * 0.22, fill=dark)
            + svg.rect(3, 2, w - 6, h - 8, rx=w * 0.22,
                       fill=d.linear([(0, svg.shade(colour, 1.25)), (1, colour)]))
            + svg.rect(9, 7, w - 18, (h - 8) * 0.35, rx=w * 0.16, fill="#ffffff", opacity="0.18"))


def social(entry):
    w, h = _size(entry)
    p = _params(entry)
    colour, kind = p["colour"], p["kind"]
    d = svg.Defs()
    body = _tile(d, w, h, colour)
    box = w * 0.62
    cx, cy = w / 2, h / 2 - 2
    if kind == "email":
        body += glyphs.place(glyphs.envelope(colour), cx, cy, box)
    elif kind == "facebook":
        body += glyphs.place(glyphs.letter("f", 86, y=84), cx + 2, cy, box)
    elif kind == "google":
        body = (svg.rect(3, 6, w - 6, h - 8, rx=w * 0.22, fill="#c9ced6")
                + svg.rect(3, 2, w - 6, h - 8, rx=w * 0.22, fill="#ffffff"))
        ring = ""
        for i, c in enumerate(["#ea4335", "#fbbc05", "#34a853", "#4285f4"]):
            a0, a1 = math.radians(-45 + i * 90 - 90), math.radians(45 + i * 90 - 90)
            r = 30
            ring += svg.path(
                f"M{50 + r * math.cos(a0):.1f},{50 + r * math.sin(a0):.1f} A{r},{r} 0 0 1 "
                f"{50 + r * math.cos(a1):.1f},{50 + r * math.sin(a1):.1f}",
                fill="none", stroke=c, stroke_width=14)
        ring += svg.rect(50, 43, 32, 13, fill="#4285f4")
        body += glyphs.place(ring, cx, cy, box)
    elif kind == "rate":
        body += glyphs.place(glyphs.star(colour), cx, cy, box)
    elif kind == "share":
        body += glyphs.place(glyphs.share(colour), cx, cy, box)
    elif kind == "twitter":
        body += glyphs.place(glyphs.bird(colour), cx, cy, box)
    elif kind == "website":
        body += glyphs.place(glyphs.globe(colour), cx, cy, box)
    return with_state(svg.picture(w, h, body, d.text()), p)


def raised(d, x, y, w, h, rx, colour, drop=5, **kw):
    """A rounded face in colour over its darker edge, as a pressable thing looks."""
    return (svg.rect(x, y + drop, w, h, rx=rx, fill=svg.shade(colour, 0.65))
            + svg.rect(x, y, w, h, rx=rx, fill=d.linear([(0, svg.shade(colour, 1.3)), (1, colour)]), **kw))


def pill(entry):
    w, h = _size(entry)
    p = _params(entry)
    d = svg.Defs()
    r = (h - 8) / 2
    body = raised(d, 3, 2, w - 6, h - 9, r, p["colour"])
    body += svg.rect(r, 6, w - 2 * r, (h - 9) * 0.3, rx=(h - 9) * 0.15, fill="#ffffff", opacity="0.3")
    return with_state(svg.picture(w, h, body, d.text()), p)


def jpg_button(entry):
    """A button picture without transparency; its corners match the panel it sits on
    (white fading to #f4f7fb downwards; the rating popup's buttons sit low on it)."""
    w, h = _size(entry)
    d = svg.Defs()
    body = svg.rect(0, 0, w, h, fill="#f6f8fc") + raised(d, 2, 2, w - 4, h - 8, h * 0.42, _params(entry)["colour"], 4)
    return svg.picture(w, h, body, d.text())


def next_category(entry):
    w, h = _size(entry)
    p = _params(entry)
    d = svg.Defs()
    colour = "#ffb020"
    body = round_base(d, w, h, colour)
    # Two cards behind an arrow: "the next group of pictures".
    card = (svg.rect(22, 26, 40, 46, rx=7, fill="#ffffff", opacity="0.6", transform="rotate(-12 42 49)")
            + svg.rect(30, 24, 40, 46, rx=7, fill="#ffffff"))
    card += svg.emoji("1f43e", 36, 32, 28)
    arrow = svg.path("M60,58 L86,58 M76,46 L88,58 L76,70", fill="none", stroke="#ffffff", stroke_width=9,
                     stroke_linecap="round", stroke_linejoin="round")
    arrow_dark = svg.path("M60,58 L86,58 M76,46 L88,58 L76,70", fill="none", stroke=svg.shade(colour, 0.6),
                          stroke_width=15, stroke_linecap="round", stroke_linejoin="round")
    body += glyphs.place(card + arrow_dark + arrow, w / 2, h / 2 - 2, w * 0.7)
    return with_state(svg.picture(w, h, body, d.text()), p)


def speaker(entry):
    """The big replay-the-sound button of the identify game."""
    w, h = _size(entry)
    p = _params(entry)
    d = svg.Defs()
    colour = "#ff7a59"
    body = round_base(d, w, h, colour)
    body += glyphs.place(glyphs.audio(colour), w / 2 - 4, h / 2 - 2, w * 0.62)
    # Musical notes around the speaker make it friendlier for a child.
    body += svg.emoji("1f3b5", w * 0.66, h * 0.12, w * 0.2)
    return with_state(svg.picture(w, h, body, d.text()), p)


# ---------------------------------------------------------------- settings

def settings_language(entry):
    w, h = _size(entry)
    d = svg.Defs()
    body = round_base(d, w, h, "#3fa9f5")
    body += svg.emoji("1f310", w * 0.2, h * 0.18, w * 0.6)
    body += svg.rect(w * 0.52, h * 0.52, w * 0.36, h * 0.26, rx=10, fill="#ffffff")
    body += svg.polygon([(w * 0.6, h * 0.78), (w * 0.58, h * 0.9), (w * 0.7, h * 0.78)], fill="#ffffff")
    body += svg.text(w * 0.7, h * 0.72, "Aa", h * 0.2, fill="#3fa9f5")
    return svg.picture(w, h, body, d.text())


def switch(entry):
    """The on/off picture of a settings switch (on: green tick, off: grey cross)."""
    w, h = _size(entry)
    on = _params(entry)["on"]
    d = svg.Defs()
    colour = "#37c26b" if on else "#aab3bd"
    body = _tile(d, w, h, colour)
    if on:
        mark = svg.path("M24,52 L42,70 L76,32", fill="none", stroke="#ffffff", stroke_width=14,
                        stroke_linecap="round", stroke_linejoin="round")
    else:
        mark = svg.path("M32,32 L68,68 M68,32 L32,68", fill="none", stroke="#ffffff", stroke_width=12,
                        stroke_linecap="round")
    body += glyphs.place(mark, w / 2, h / 2 - 2, w * 0.7)
    return svg.picture(w, h, body, d.text())


def radio(entry):
    w, h = _size(entry)
    on = _params(entry)["on"]
    d = svg.Defs()
    cx, cy, r = w / 2, h / 2, w / 2 - 4
    body = svg.circle(cx, cy + 2, r, fill="#9aa5b1")
    body += svg.circle(cx, cy, r, fill=d.linear([(0, "#ffffff"), (1, "#e3e8ee")]), stroke="#8a96a3", stroke_width=3)
    if on:
        body += svg.circle(cx, cy, r * 0.55, fill=d.linear([(0, "#6fe39a"), (1, "#1f9e4f")]))
    return svg.picture(w, h, body, d.text())


FLAG_EMOJI = {
    "ar": "1f1f8-1f1e6", "en": "1f1ec-1f1e7", "es": "1f1ea-1f1f8", "fr": "1f1eb-1f1f7",
    "ja": "1f1ef-1f1f5", "ko": "1f1f0-1f1f7", "pt": "1f1f5-1f1f9", "ru": "1f1f7-1f1fa",
    "th": "1f1f9-1f1ed", "zh": "1f1e8-1f1f3", "hi": "1f1ee-1f1f3", "de": "1f1e9-1f1ea",
    "nl": "1f1f3-1f1f1",
}


def flag(entry):
    w, h = _size(entry)
    code = FLAG_EMOJI[_params(entry)["code"]]
    big = svg.emoji_image(code, 360)
    art = imaging.trim(big)
    art = art.resize((w - 6, h - 8), Image.LANCZOS)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.paste(art, (3, 3), art)
    return imaging.drop_shadow(out, offset=(0, 2), blur=2, opacity=0.35)


def bubble(entry):
    """The feedback speech bubble; its left end runs past the window edge on purpose."""
    w, h = _size(entry)
    d = svg.Defs()
    body = (svg.path(f"M0,14 L{w - 60},14 Q{w - 14},14 {w - 14},56 L{w - 14},{h - 50} "
                     f"Q{w - 14},{h - 6} {w - 60},{h - 6} L0,{h - 6} Z", fill="#d9dee4")
            + svg.path(f"M0,8 L{w - 60},8 Q{w - 18},8 {w - 18},50 L{w - 18},{h - 56} "
                       f"Q{w - 18},{h - 12} {w - 60},{h - 12} L0,{h - 12} Z",
                       fill=d.linear([(0, "#ffffff"), (1, "#f3f6fa")]), stroke="#b9c3ce", stroke_width=3))
    body += svg.emoji("1f4ac", w - 120, h / 2 - 40, 80, opacity="0.9")
    return svg.picture(w, h, body, d.text())


# ---------------------------------------------------------------- home screen

def newgame(entry):
    w, h = _size(entry)
    frame = _params(entry)["frame"]
    d = svg.Defs()
    colour = "#ff7a1a" if frame == 1 else "#ff9a2e"
    glow = "" if frame == 1 else svg.rect(1, 1, w - 2, h - 6, rx=(h - 6) / 2, fill="#fff2a8", opacity="0.7")
    body = glow + (svg.rect(5, 10, w - 10, h - 14, rx=(h - 14) / 2, fill=svg.shade(colour, 0.6))
                   + svg.rect(5, 5, w - 10, h - 14, rx=(h - 14) / 2,
                              fill=d.linear([(0, svg.shade(colour, 1.35)), (1, colour)]),
                              stroke="#ffffff", stroke_width=4))
    for i, (x, y) in enumerate([(18, 18), (w - 22, 22), (24, h - 22), (w - 26, h - 20)]):
        big = (i + frame) % 2 == 0
        body += svg.polygon(svg.star_points(x, y, 9 if big else 6, 4 if big else 2.5, n=4), fill="#fff6c2")
    return svg.picture(w, h, body, d.text())


def sparrow(entry):
    w, h = _size(entry)
    frame = _params(entry)["frame"]
    d = svg.Defs()
    brown, light, dark = "#b07a4a", "#f3dcc0", "#6e4528"
    wing_up = frame == 1
    body = svg.ellipse(60, 100, 34, 6, fill="#000000", opacity="0.18")
    body += svg.path("M18,58 L2,48 L4,64 Z", fill=dark)  # tail
    body += svg.ellipse(58, 64, 40, 30, fill=d.linear([(0, brown), (1, svg.shade(brown, 0.8))]))
    body += svg.ellipse(66, 74, 26, 17, fill=light)
    if wing_up:
        body += svg.path("M40,54 Q48,14 80,22 Q70,44 62,60 Z", fill=dark)
    else:
        body += svg.path("M36,58 Q54,90 84,70 Q64,58 52,50 Z", fill=dark)
    body += svg.circle(94, 42, 22, fill=brown)
    body += svg.ellipse(98, 50, 13, 10, fill=light)
    body += svg.circle(100, 38, 5.5, fill="#2b1a10") + svg.circle(101.8, 36.3, 1.8, fill="#ffffff")
    body += svg.polygon([(113, 42), (128, 46), (113, 50)], fill="#f6a623")
    body += svg.path("M52,92 L50,104 M66,92 L68,104", stroke="#e08a2b", stroke_width=4, stroke_linecap="round")
    return svg.picture(w, h, body, d.text())


def tap(entry):
    """A pointing hand pressing down with ripples; eight frames make one tap."""
    w, h = _size(entry)
    i = _params(entry)["frame"]
    t = (i - 1) / 7.0
    press = math.sin(t * math.pi)  # 0 -> 1 -> 0
    body = ""
    cx, cy = w * 0.42, h * 0.34
    for k in range(2):
        rr = 14 + (t * 60 + k * 22) % 60
        op = max(0.0, 0.8 - rr / 75.0)
        body += svg.circle(cx, cy, rr, fill="none", stroke="#ffffff", stroke_width=6, opacity=f"{op:.2f}")
        body += svg.circle(cx, cy, rr, fill="none", stroke="#ff9f1c", stroke_width=3, opacity=f"{op:.2f}")
    s = 1.0 - 0.12 * press
    dy = 10 * press
    hand = svg.emoji("1f446", 0, 0, 100)
    body += (f'<g transform="translate({cx - 34 * s:.1f},{cy - 6 + dy:.1f}) scale({s:.3f})">'
             f'{hand}</g>')
    return imaging.drop_shadow(svg.picture(w, h, body), offset=(0, 3), blur=3, opacity=0.3)


# ---------------------------------------------------------------- sound board

def scrollbar(entry):
    w, h = _size(entry)
    return svg.picture(w, h, svg.rect(1, 1, w - 2, h - 2, rx=(w - 2) / 2, fill="#ffffff"))


def frame(entry):
    w, h = _size(entry)
    p = _params(entry)
    colour = p["colour"]
    d = svg.Defs()
    body = svg.rect(4, 8, w - 8, h - 10, rx=30, fill=svg.shade(colour, 0.6))
    body += svg.rect(4, 4, w - 8, h - 10, rx=30, fill=d.linear([(0, svg.shade(colour, 1.3)), (1, colour)]))
    body += svg.rect(20, 19, w - 40, h - 40, rx=18, fill="#ffffff")
    if p["active"]:
        for k in range(8):
            a = k * 45
            body += svg.polygon(svg.star_points(w / 2, 14, 11, 4.5), fill="#ffffff",
                                transform=f"rotate({a} {w / 2} {h / 2 - 2})")
    else:
        for x, y in [(14, 14), (w - 14, 14), (14, h - 18), (w - 14, h - 18)]:
            body += svg.circle(x, y, 5, fill="#ffffff", opacity="0.7")
    return svg.picture(w, h, body, d.text())


CATEGORY = {
    "animal": ("1f981", "#37c26b"), "birds": ("1f426", "#7fbf1f"), "insect": ("1f41e", "#ff7a59"),
    "reptiles": ("1f422", "#e8a317"), "seaanimals": ("1f42c", "#1e9fd6"), "animalbabies": ("1f423", "#c9a0dc"),
}


def category(entry):
    w, h = _size(entry)
    p = _params(entry)
    code, colour = CATEGORY[p["group"]]
    active = p["active"]
    d = svg.Defs()
    base = colour if active else svg.shade(colour, 1.55)
    body = ""
    if active:
        body += svg.rect(0, 0, w, h - 2, rx=(h - 2) / 2, fill="#fff3a0")
    body += svg.rect(6, 10, w - 12, h - 14, rx=(h - 14) / 2, fill=svg.shade(colour, 0.6))
    body += svg.rect(6, 5, w - 12, h - 14, rx=(h - 14) / 2,
                     fill=d.linear([(0, svg.shade(base, 1.2)), (1, base)]),
                     stroke="#ffffff", stroke_width=4)
    size = h * (0.8 if active else 0.72)
    body += svg.emoji(code, w / 2 - size / 2, (h - 9) / 2 - size / 2 + 1, size)
    for x in (34, w - 34):
        body += svg.circle(x, (h - 9) / 2, 10, fill="#ffffff", opacity="0.8" if active else "0.5")
    return svg.picture(w, h, body, d.text())


# ---------------------------------------------------------------- jigsaw screen

JIGSAW_ANIMAL = {
    "elephant": "1f418", "giraffe": "1f992", "kangaroo": "1f998", "lion": "1f981",
    "monkey": "1f412", "parrot": "1f99c", "rabbit": "1f407",
}


def jigsaw_thumb(entry):
    w, h = _size(entry)
    code = JIGSAW_ANIMAL[_params(entry)["animal"]]
    d = svg.Defs()
    body = svg.ellipse(w / 2, h - 14, w * 0.36, 10, fill="#000000", opacity="0.2")
    body += svg.circle(w / 2, h / 2 - 6, w / 2 - 12, fill=d.radial([(0, "#ffffff"), (1, "#cfeefe")]),
                       stroke="#ffffff", stroke_width=6)
    # A small puzzle piece badge says "this is a jigsaw".
    body += svg.emoji(code, w * 0.17, h * 0.12, w * 0.66)
    body += svg.emoji("1f9e9", w * 0.66, h * 0.62, w * 0.28)
    return svg.picture(w, h, body, d.text())


def mode_button(entry):
    w, h = _size(entry)
    d = svg.Defs()
    colour = "#3fa9f5"
    body = raised(d, 3, 3, w - 6, h - 10, (h - 10) / 2, colour, stroke="#ffffff", stroke_width=3)
    # The marker's place: a soft round well at the left where the tick appears.
    body += svg.circle(45, (h - 5) / 2, 27, fill=svg.shade(colour, 0.8))
    return svg.picture(w, h, body, d.text())


def marker(entry):
    w, h = _size(entry)
    d = svg.Defs()
    body = svg.circle(w / 2, h / 2, w / 2 - 2, fill=d.linear([(0, "#fff27a"), (1, "#ffc400")]),
                      stroke="#ffffff", stroke_width=3)
    body += svg.path(f"M{w * 0.27},{h * 0.52} L{w * 0.44},{h * 0.68} L{w * 0.74},{h * 0.34}", fill="none",
                     stroke="#5b3a29", stroke_width=6, stroke_linecap="round", stroke_linejoin="round")
    return svg.picture(w, h, body, d.text())


def stage(entry):
    """A two-step wooden stage: the upper row of thumbnails stands on the back step."""
    w, h = _size(entry)
    d = svg.Defs()
    wood = d.linear([(0, "#e9b77a"), (1, "#b97a3f")])
    front = d.linear([(0, "#c98b4f"), (1, "#8d5a2b")])
    body = svg.ellipse(w / 2, h - 16, w * 0.48, 14, fill="#000000", opacity="0.2")
    # Back step (top of it near y = 60 of 300: where the upper row's feet are).
    body += svg.rect(150, 52, w - 300, 36, rx=18, fill=wood)
    body += svg.rect(150, 84, w - 300, 70, rx=8, fill=front)
    # Front step (top near y = 170).
    body += svg.rect(20, 160, w - 40, 44, rx=22, fill=wood)
    body += svg.rect(20, 198, w - 40, 80, rx=10, fill=front)
    for x in range(60, w - 40, 90):
        body += svg.rect(x, 206, 4, 64, fill="#7a4b22", opacity="0.45")
    for x in range(190, w - 160, 90):
        body += svg.rect(x, 92, 4, 54, fill="#7a4b22", opacity="0.45")
    # Bunting along the back.
    for i, x in enumerate(range(170, w - 160, 46)):
        c = ["#ff5a5f", "#ffd23f", "#37c26b", "#3fa9f5"][i % 4]
        body += svg.polygon([(x, 110), (x + 40, 110), (x + 20, 134)], fill=c)
    return svg.picture(w, h, body, d.text())


PAINTERS = {
    "white": white, "error": error, "spinner_top": spinner_top, "spinner_bg": spinner_bg,
    "icon": icon, "social": social, "pill": pill, "jpg_button": jpg_button,
    "next_category": next_category, "speaker": speaker, "settings_language": settings_language,
    "switch": switch, "radio": radio, "flag": flag, "bubble": bubble, "newgame": newgame,
    "sparrow": sparrow, "tap": tap, "scrollbar": scrollbar, "frame": frame, "category": category,
    "jigsaw_thumb": jigsaw_thumb, "mode_button": mode_button, "marker": marker, "stage": stage,
}
