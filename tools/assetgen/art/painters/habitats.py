"""Soft scenes behind the catalogue pictures, one per animal group.

Each scene is painted sharp and then blurred a little, so the animal in front
reads as the subject and the scene as its surroundings.
"""

import functools

from PIL import ImageFilter

from artlib import svg
from . import scenery


def _meadow(d, rnd, w, h):
    body = scenery.sky(d, w, h, "#7fd0ff", "#e6f7ff")
    body += scenery.sun(d, w * 0.85, h * 0.16, h * 0.08, rays=False)
    body += scenery.clouds(rnd, w, h * 0.08, h * 0.3, 3, (h * 0.05, h * 0.08))
    body += scenery.hills(d, w, h, [
        (h * 0.62, "#a8dca0", "#86c97e", (h * 0.03, h * 0.02), (1, 3), (0.4, 1.2)),
        (h * 0.72, "#8fd16a", "#5fb43a", (h * 0.025, h * 0.012), (2, 5), (1.5, 0.3)),
    ])
    body += scenery.round_tree(d, w * 0.08, h * 0.74, h * 0.36)
    body += scenery.round_tree(d, w * 0.94, h * 0.76, h * 0.3, "#5cbf3f")
    body += scenery.flowers(rnd, 0, w, h * 0.8, h, 26)
    return body


def _sky(d, rnd, w, h):
    body = scenery.sky(d, w, h, "#55b8ff", "#d9f2ff")
    body += scenery.clouds(rnd, w, h * 0.1, h * 0.75, 6, (h * 0.05, h * 0.09))
    # A branch along the bottom for the perching birds.
    body += svg.path(f"M0,{h * 0.86} Q{w * 0.5},{h * 0.8} {w},{h * 0.9} L{w},{h * 0.95} Q{w * 0.5},{h * 0.86} 0,{h * 0.92} Z",
                     fill="#8d5a2b")
    for x in (w * 0.15, w * 0.8):
        body += scenery.palm_leaf(x, h * 0.86, h * 0.12, -40, "#4caf50")
        body += scenery.palm_leaf(x, h * 0.86, h * 0.1, -140, "#5cbf3f")
    return body


def _garden(d, rnd, w, h):
    body = svg.rect(0, 0, w, h, fill=d.linear([(0, "#c9f0ff"), (0.6, "#e9fbd8"), (1, "#9ad66a")]))
    for i in range(7):
        x = (i + 0.5) * w / 7
        stem = h * rnd.uniform(0.35, 0.55)
        body += svg.path(f"M{x},{h} L{x},{h - stem}", stroke="#4f9d2d", stroke_width=w * 0.012)
        body += scenery.flower(x, h - stem, h * rnd.uniform(0.1, 0.15),
                               rnd.choice(["#ff6fa5", "#ffd23f", "#b388ff", "#ff8a65"]))
    body += scenery.grass_tufts(rnd, 0, w, h * 0.8, h, 40)
    return body


def _riverbank(d, rnd, w, h):
    body = scenery.sky(d, w, h, "#8fd3ff", "#fff3d6")
    body += svg.rect(0, h * 0.55, w, h * 0.2, fill=d.linear([(0, "#7fdcff"), (1, "#3aa9e0")]))
    body += svg.rect(0, h * 0.72, w, h * 0.28, fill=d.linear([(0, "#f2d38b"), (1, "#d8b062")]))
    body += scenery.rock(d, w * 0.1, h * 0.82, h * 0.22, "#b8a48a")
    body += scenery.rock(d, w * 0.9, h * 0.84, h * 0.18, "#a89478")
    for x in (w * 0.04, w * 0.96):
        for a in (-110, -80, -60):
            body += scenery.palm_leaf(x, h * 0.74, h * 0.2, a, "#5a9e3a")
    return body


def _underwater(d, rnd, w, h):
    body = svg.rect(0, 0, w, h, fill=d.linear([(0, "#5fd3ff"), (0.7, "#1f86c9"), (1, "#14609a")]))
    for i in range(5):
        x = w * (0.1 + 0.2 * i)
        body += svg.polygon([(x, 0), (x + w * 0.06, 0), (x + w * 0.16, h), (x + w * 0.1, h)], fill="#ffffff",
                            opacity="0.07")
    body += svg.path(f"M0,{h * 0.88} Q{w * 0.3},{h * 0.82} {w * 0.6},{h * 0.88} T{w},{h * 0.86} L{w},{h} L0,{h} Z",
                     fill="#e8cf8a")
    for x in (w * 0.06, w * 0.12, w * 0.9):
        body += svg.path(f"M{x},{h} Q{x - 20},{h * 0.75} {x + 8},{h * 0.6} Q{x + 30},{h * 0.45} {x + 6},{h * 0.35}",
                         fill="none", stroke="#2e9d6f", stroke_width=w * 0.02, stroke_linecap="round")
    for _ in range(14):
        r = rnd.uniform(4, 12)
        body += svg.circle(rnd.uniform(0, w), rnd.uniform(0, h * 0.8), r, fill="none", stroke="#ffffff",
                           stroke_width=2, opacity="0.55")
    return body


def _nursery(d, rnd, w, h):
    body = svg.rect(0, 0, w, h, fill=d.linear([(0, "#ffe3f1"), (1, "#e3f0ff")]))
    for _ in range(12):
        s = rnd.uniform(18, 34)
        body += svg.path(svg.heart_path(rnd.uniform(0, w), rnd.uniform(0, h * 0.6), s), fill="#ffffff",
                         opacity="0.6")
    body += scenery.hills(d, w, h, [(h * 0.74, "#c8f0b8", "#9ad88a", (h * 0.02, h * 0.015), (1, 3), (0.4, 2.0))])
    body += scenery.flowers(rnd, 0, w, h * 0.82, h, 20, ("#ffffff", "#ffd1e6", "#fff3a0"))
    return body


SCENES = {
    "animals": _meadow, "birds": _sky, "insects": _garden, "reptiles": _riverbank,
    "sea_animals": _underwater, "animal_babies": _nursery,
}


@functools.lru_cache(maxsize=None)
def scene(group, w, h):
    d = svg.Defs()
    rnd = scenery.seeded(group)
    image = svg.picture(w, h, SCENES[group](d, rnd, w, h), d.text())
    return image.filter(ImageFilter.GaussianBlur(max(2, w // 220)))
