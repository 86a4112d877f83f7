"""The eleven house pictures of the town map.

Each house tells what is inside it: the sign on its roof and the faces in its
windows are the animals of its group, a heart for the favourites, or the sign of
its game (ear and speaker, notes, puzzle piece, magnifier).
"""

from artlib import imaging, svg

# kind: (wall, roof, roof shape, sign emoji, left window, right window)
HOUSES = {
    "animals": ("#ffd89b", "#e4572e", "tri", "1f981", "1f418", "1f992"),
    "birds": ("#c8f08f", "#3c9d5d", "tall", "1f426", "1f99c", "1f989"),
    "insects": ("#ffe3e3", "#d1495b", "dome", "1f98b", "1f41e", "1f41d"),
    "reptiles": ("#f6e7b4", "#7d8f3c", "tri", "1f422", "1f98e", "1f40a"),
    "sea": ("#bfe9ff", "#1e6fb8", "dome", "1f42c", "1f420", "1f419"),
    "babies": ("#fde2ff", "#b57edc", "tri", "1f37c", "1f423", "1f424"),
    "favorite": ("#ffe0ec", "#ff4f81", "tall", "2764", "1f436", "1f431"),
    "identify": ("#fff1c1", "#f08a24", "tri", "1f442", "1f50a", "2753"),
    "soundboard": ("#e0f7f4", "#7b61ff", "dome", "1f3b6", "1f941", "1f3b9"),
    "jigsaw": ("#e8f4d9", "#2bb3a3", "tall", "1f9e9", "1f992", "1f9e9"),
    "find": ("#f3e6ff", "#ef6351", "tri", "1f50d", "1f440", "2753"),
}


def _roof(shape, colour, d):
    dark = svg.shade(colour, 0.75)
    fill = d.linear([(0, svg.shade(colour, 1.25)), (1, colour)])
    if shape == "dome":
        outline = "M8,128 Q8,30 110,28 Q212,30 212,128 Z"
    elif shape == "tall":
        outline = "M6,128 L110,14 L214,128 Z"
    else:
        outline = "M4,128 L110,38 L216,128 Z"
    body = svg.path(outline, fill=dark, transform="translate(0,5)")
    body += svg.path(outline, fill=fill)
    # Tiles: a few soft stripes across the roof.
    clip = d.clip(svg.path(outline))
    stripes = "".join(svg.rect(0, y, 220, 6, fill="#ffffff", opacity="0.16") for y in range(50, 128, 20))
    body += f'<g clip-path="{clip}">{stripes}</g>'
    return body


def _window(x, y, code, wall, d):
    frame = svg.shade(wall, 0.55)
    body = svg.rect(x - 4, y - 4, 56, 52, rx=12, fill=frame)
    body += svg.rect(x, y, 48, 44, rx=9, fill=d.linear([(0, "#fffbe8"), (1, "#d6f1ff")]))
    body += svg.emoji(code, x + 5, y + 3, 38)
    body += svg.rect(x - 6, y + 42, 60, 8, rx=4, fill=frame)
    return body


def house(entry):
    w, h = entry["size"]
    wall, roof, shape, sign, left, right = HOUSES[entry["params"]["kind"]]
    d = svg.Defs()
    body = svg.ellipse(110, 228, 100, 11, fill="#1d3b12", opacity="0.25")
    wall_fill = d.linear([(0, svg.shade(wall, 1.15)), (1, svg.shade(wall, 0.9))])
    body += svg.rect(24, 110, 172, 118, rx=12, fill=wall_fill, stroke=svg.shade(wall, 0.7), stroke_width=4)
    for y in (150, 190):
        body += svg.rect(28, y, 164, 3, fill=svg.shade(wall, 0.85))
    body += _roof(shape, roof, d)
    sign_y = 70 if shape != "tall" else 78
    body += svg.circle(110, sign_y + 3, 33, fill=svg.shade(roof, 0.6))
    body += svg.circle(110, sign_y, 33, fill="#ffffff")
    body += svg.circle(110, sign_y, 28, fill=d.radial([(0, "#ffffff"), (1, "#fff3c9")]))
    body += svg.emoji(sign, 86, sign_y - 24, 48)
    body += _window(36, 138, left, wall, d)
    body += _window(136, 138, right, wall, d)
    door = svg.shade(roof, 0.7)
    body += svg.path("M92,228 L92,182 Q110,162 128,182 L128,228 Z", fill=door)
    body += svg.circle(122, 206, 3.5, fill="#ffe066")
    body += svg.rect(84, 224, 52, 8, rx=3, fill="#b9a48a")
    # Flowers by the wall make every house a little garden.
    for x, code in ((16, "1f337"), (194, "1f33c")):
        body += svg.emoji(code, x - 14, 198, 28)
    return imaging.drop_shadow(svg.picture(w, h, body, d.text()), offset=(0, 2), blur=2, opacity=0.25)


PAINTERS = {"house": house}
