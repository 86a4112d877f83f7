"""Full-screen pictures: splash, settings and other-apps pages, the group popup,
the two quiz backgrounds, the seven Animal Fun habitats and the jigsaw table.

They are 1600 x 800, the design size, because the screens place their
controls in the picture's own coordinates.
"""

import math


from artlib import svg
from . import scenery

W, H = 1600, 800


def _meadow(d, rnd, horizon=520, colours=("#8fd16a", "#5fb43a")):
    body = scenery.sky(d, W, H)
    body += scenery.clouds(rnd, W, 50, 200, 6, (40, 64))
    body += scenery.hills(d, W, H, [
        (horizon - 40, "#9ed6a0", "#7cc47e", (22, 12), (2, 5), (0.6, 2.0)),
        (horizon, colours[0], colours[1], (18, 8), (3, 7), (1.3, 0.4)),
    ])
    return body


def splash(entry):
    rnd = scenery.seeded("splash")
    d = svg.Defs()
    body = _meadow(d, rnd, 560)
    body += scenery.sun(d, 1420, 120, 60)
    body += scenery.grass_tufts(rnd, 0, W, 580, H, 90)
    body += scenery.flowers(rnd, 0, W, 600, H - 10, 40)
    for x, foot, s in ((90, 600, 150), (1500, 620, 170), (260, 590, 110)):
        body += scenery.round_tree(d, x, foot, s)
    # The cast of the game standing in a row on the hill.
    cast = ["1f992", "1f418", "1f981", "1f412", "1f99c", "1f422", "1f407", "1f423"]
    for i, code in enumerate(cast):
        s = 210 if code in ("1f992", "1f418") else 170
        x = 250 + i * 157 - s / 2
        foot = 730 + (i % 2) * 26
        body += svg.ellipse(x + s / 2, foot, s * 0.36, 12, fill="#1d3b12", opacity="0.22")
        body += svg.emoji(code, x, foot - s + 8, s)
    # Title: one colour per letter, a white rim and a soft shadow.
    colours = ["#ff5a5f", "#ff9f1c", "#ffd23f", "#37c26b", "#3fa9f5", "#8c7ae6"]
    spans = "".join(f'<tspan fill="{c}">{ch}</tspan>' for c, ch in zip(colours, "Moxalo"))
    font = 'font-family="DejaVu Sans" font-weight="bold" font-size="230" text-anchor="middle"'
    body += f'<text x="808" y="352" {font} fill="#000000" opacity="0.2">Moxalo</text>'
    body += (f'<text x="800" y="340" {font} fill="#ffffff" stroke="#ffffff" stroke-width="30" '
             f'stroke-linejoin="round">Moxalo</text>')
    body += f'<text x="800" y="340" {font}>{spans}</text>'
    return svg.picture(W, H, body, d.text())


def settings_bg(entry):
    rnd = scenery.seeded("settings")
    d = svg.Defs()
    body = svg.rect(0, 0, W, H, fill=d.linear([(0, "#f7fbff"), (1, "#e8eef5")]))
    body += scenery.pattern(rnd, W, H, ["1f43e"], 40, (40, 70), 0.07)
    body += svg.rect(0, 0, W, 170, fill=d.linear([(0, "#cdeeff"), (1, "#f7fbff", 0)]))
    return svg.picture(W, H, body, d.text())


def more_apps_bg(entry):
    rnd = scenery.seeded("moreapps")
    d = svg.Defs()
    body = svg.rect(0, 0, W, H, fill=d.radial([(0, "#8fd8ff"), (1, "#2c8fd6")], cx=0.5, cy=0.45, r=0.75))
    for i in range(24):
        a0, a1 = math.radians(i * 15), math.radians(i * 15 + 7)
        r = 1400
        body += svg.polygon([(800, 380), (800 + r * math.cos(a0), 380 + r * math.sin(a0)),
                             (800 + r * math.cos(a1), 380 + r * math.sin(a1))], fill="#ffffff", opacity="0.08")
    body += scenery.confetti(rnd, W, H, 120)
    body += scenery.hills(d, W, H, [(740, "#8fd16a", "#5fb43a", (16, 8), (2, 5), (0.3, 1.2))])
    return svg.picture(W, H, body, d.text())


def popup_bg(entry):
    """The group viewer's card: a frame with room for the picture and the two rows of buttons."""
    d = svg.Defs()
    x0, y0, x1, y1 = 236, 8, 1352, 792
    body = svg.rect(x0 + 4, y0 + 12, x1 - x0, y1 - y0 - 6, rx=56, fill="#000000", opacity="0.3")
    body += svg.rect(x0, y0, x1 - x0, y1 - y0 - 8, rx=56, fill=d.linear([(0, "#ffd66b"), (1, "#ff9f1c")]))
    body += svg.rect(x0 + 18, y0 + 18, x1 - x0 - 36, y1 - y0 - 44, rx=42,
                     fill=d.linear([(0, "#fffdf4"), (1, "#ffeec4")]))
    for i in range(16):
        x = x0 + 60 + i * (x1 - x0 - 120) / 15
        body += svg.circle(x, y0 + 9, 4, fill="#ffffff", opacity="0.7")
        body += svg.circle(x, y1 - 17, 4, fill="#ffffff", opacity="0.7")
    rnd = scenery.seeded("popup")
    clip = d.clip(svg.rect(x0 + 18, y0 + 18, x1 - x0 - 36, y1 - y0 - 44, rx=42))
    body += f'<g clip-path="{clip}">' + scenery.pattern(rnd, W, H, ["1f43e"], 30, (40, 60), 0.08) + "</g>"
    return svg.picture(W, H, body, d.text())


def game_bg(entry):
    game = entry["params"]["game"]
    rnd = scenery.seeded(f"game{game}")
    d = svg.Defs()
    if game == 1:
        # Identify by sound: a soft evening-violet stage with notes in the air.
        body = svg.rect(0, 0, W, H, fill=d.linear([(0, "#b9a7ff"), (1, "#f3d9ff")]))
        body += scenery.pattern(rnd, W, H, ["1f3b5", "1f3b6", "1f50a"], 36, (40, 70), 0.16)
        body += scenery.hills(d, W, H, [(700, "#a3e07f", "#6fbf4a", (14, 8), (2, 5), (0.2, 1.0))])
    else:
        # Find the animal: a sunny meadow with a magnifier motif.
        body = _meadow(d, rnd, 640)
        body += scenery.sun(d, 120, 110, 46)
        body += scenery.grass_tufts(rnd, 0, W, 660, H, 60)
        body += scenery.pattern(rnd, W, 600, ["1f50d", "2753"], 14, (40, 60), 0.1)
    return svg.picture(W, H, body, d.text())


def _savanna(d, rnd, sky_top, sky_bottom, ground, sun_at):
    body = scenery.sky(d, W, H, sky_top, sky_bottom)
    body += scenery.sun(d, sun_at[0], sun_at[1], 70, rays=False)
    body += scenery.clouds(rnd, W, 60, 170, 4, (30, 50))
    body += scenery.hills(d, W, H, [
        (560, svg.shade(ground[0], 1.15), ground[0], (18, 10), (2, 5), (0.4, 1.3)),
        (620, ground[0], ground[1], (10, 6), (3, 7), (1.1, 0.3)),
    ])
    return body


def fun_bg(entry):
    """The play background of one Animal Fun animal: its habitat, calm in the middle
    where the animal stands."""
    animal = entry["params"]["animal"]
    rnd = scenery.seeded(animal)
    d = svg.Defs()
    if animal == "elephant":
        body = _savanna(d, rnd, "#7cc8ff", "#fff1c9", ("#e5c46a", "#c9a24a"), (1320, 170))
        for x, s in ((150, 330), (1450, 300), (1280, 180)):
            body += scenery.acacia(d, x, 600, s)
        body += scenery.grass_tufts(rnd, 0, W, 640, H, 80, "#a0862f")
    elif animal == "giraffe":
        body = _savanna(d, rnd, "#6ec3ff", "#e6f6ff", ("#d9c46a", "#b9a24a"), (200, 150))
        for x, s in ((120, 420), (1470, 460)):
            body += scenery.acacia(d, x, 610, s)
        body += scenery.grass_tufts(rnd, 0, W, 640, H, 70, "#8f7d2f")
    elif animal == "kangaroo":
        body = _savanna(d, rnd, "#59b7ff", "#ffe3c2", ("#e08a4a", "#b8612c"), (1380, 150))
        for x, foot, s in ((160, 640, 60), (1440, 660, 80), (1300, 600, 40)):
            body += scenery.rock(d, x, foot, s, "#b86b3c")
        for x, s in ((90, 300), (1520, 260)):
            body += scenery.round_tree(d, x, 600, s, "#7aa65a")
    elif animal == "lion":
        body = _savanna(d, rnd, "#ffb36b", "#ffe7b0", ("#e3b04b", "#b8862f"), (800, 520))
        body += scenery.rock(d, 1380, 640, 360, "#b59a7a")
        body += scenery.rock(d, 170, 650, 260, "#a98e6e")
        body += scenery.grass_tufts(rnd, 0, W, 640, H, 80, "#9a7424")
    elif animal == "monkey":
        body = svg.rect(0, 0, W, H, fill=d.linear([(0, "#6fd39a"), (1, "#2f8f5b")]))
        for i in range(9):
            x = rnd.uniform(0, W)
            body += svg.ellipse(x, rnd.uniform(0, 300), rnd.uniform(120, 220), rnd.uniform(60, 120),
                                fill="#2f7f4a", opacity="0.35")
        for x in (60, 240, 1360, 1540):
            body += scenery.vine(x, 0, rnd.uniform(380, 560), rnd)
        body += svg.rect(0, 640, W, 160, fill=d.linear([(0, "#5a9e3a"), (1, "#3d7a26")]))
        for x in (80, 1500):
            for a in range(-160, -20, 28):
                body += scenery.palm_leaf(x, 700, 180, a, "#3faa5a")
    elif animal == "parrot":
        body = svg.rect(0, 0, W, H, fill=d.linear([(0, "#4fd1c5"), (1, "#c6f6d5")]))
        for x, y in ((0, 120), (1600, 160), (0, 520), (1600, 560)):
            for a in range(0, 360, 36):
                body += scenery.palm_leaf(x, y, 240, a, "#2e9d6f")
        body += scenery.pattern(rnd, W, H, ["1f33a", "1f33c"], 10, (40, 60), 0.35)
    else:  # rabbit
        body = _meadow(d, rnd, 600)
        body += scenery.sun(d, 1400, 130, 55)
        body += scenery.flowers(rnd, 0, W, 640, H - 10, 70)
        for x in (100, 1500):
            body += scenery.bush(d, x, 660, 170)
        body += svg.emoji("1f955", 1420, 660, 80) + svg.emoji("1f955", 130, 680, 70)
    return svg.picture(W, H, body, d.text())


def jigsaw_bg(entry):
    """A calm teal table with faint puzzle pieces, so the white silhouette stands out."""
    rnd = scenery.seeded("jigsaw")
    d = svg.Defs()
    body = svg.rect(0, 0, W, H, fill=d.radial([(0, "#7fd6e8"), (1, "#3a9ab8")], cx=0.5, cy=0.5, r=0.8))
    body += scenery.pattern(rnd, W, H, ["1f9e9"], 30, (50, 80), 0.1)
    # A darker board area in the middle where the puzzle is assembled.
    body += svg.rect(470, 70, 660, 660, rx=40, fill="#2f7f98", opacity="0.35")
    return svg.picture(W, H, body, d.text())


PAINTERS = {
    "splash": splash, "settings_bg": settings_bg, "more_apps_bg": more_apps_bg, "popup_bg": popup_bg,
    "game_bg": game_bg, "fun_bg": fun_bg, "jigsaw_bg": jigsaw_bg,
}

