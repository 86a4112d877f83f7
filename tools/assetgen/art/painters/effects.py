"""Celebration pictures (balloons, bursts, sparkler, stars) and the download bar."""

import math
import random

from artlib import svg

BALLOON = {"pink": "#ff5fa2", "yellow": "#ffd23f"}


def _p(entry):
    return entry.get("params", {})


def balloon(entry):
    w, h = entry["size"]
    colour = BALLOON[_p(entry)["colour"]]
    d = svg.Defs()
    cx, cy, rx, ry = w / 2, h * 0.36, w * 0.42, h * 0.33
    fill = d.radial([(0, svg.shade(colour, 1.45)), (0.6, colour), (1, svg.shade(colour, 0.75))],
                    cx=0.38, cy=0.32, r=0.75)
    body = svg.path(f"M{cx},{cy + ry} C{cx - 18},{h * 0.8} {cx + 22},{h * 0.85} {cx - 4},{h - 4}",
                    fill="none", stroke="#8a8f98", stroke_width=3)
    body += svg.polygon([(cx - 9, cy + ry + 9), (cx + 9, cy + ry + 9), (cx, cy + ry - 3)],
                        fill=svg.shade(colour, 0.8))
    body += svg.ellipse(cx, cy, rx, ry, fill=fill)
    body += svg.ellipse(cx - rx * 0.38, cy - ry * 0.45, rx * 0.18, ry * 0.26, fill="#ffffff", opacity="0.6",
                        transform=f"rotate(-25 {cx - rx * 0.38} {cy - ry * 0.45})")
    return svg.picture(w, h, body, d.text())


def balloon_blast(entry):
    w, h = entry["size"]
    colour = BALLOON[_p(entry)["colour"]]
    rnd = random.Random(7 if colour == "#ff5fa2" else 11)
    cx, cy = w / 2, h / 2
    body = ""
    for i in range(12):
        a = i * 30 + rnd.uniform(-8, 8)
        r0, r1 = w * 0.14, w * rnd.uniform(0.36, 0.47)
        x0, y0 = cx + r0 * math.cos(math.radians(a)), cy + r0 * math.sin(math.radians(a))
        x1, y1 = cx + r1 * math.cos(math.radians(a)), cy + r1 * math.sin(math.radians(a))
        body += svg.path(f"M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}", stroke=colour if i % 2 else "#ffffff",
                         stroke_width=8, stroke_linecap="round")
    for i in range(7):
        a = math.radians(i * 51 + 20)
        r = w * 0.27
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        body += svg.polygon([(x - 10, y - 6), (x + 12, y - 2), (x - 2, y + 12)], fill=colour,
                            transform=f"rotate({i * 40} {x} {y})")
    body += svg.polygon(svg.star_points(cx, cy, w * 0.17, w * 0.08, n=8), fill="#fff7c2")
    return svg.picture(w, h, body)


def sparkler(entry):
    w, h = entry["size"]
    d = svg.Defs()
    cx, cy = w / 2, h / 2
    body = svg.circle(cx, cy, w * 0.45, fill=d.radial([(0, "#fffbe0", 0.9), (1, "#ffd23f", 0)]))
    for i in range(16):
        a = math.radians(i * 22.5)
        r = w * (0.46 if i % 2 == 0 else 0.3)
        body += svg.path(f"M{cx},{cy} L{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}",
                         stroke="#ffffff" if i % 2 == 0 else "#ffe066", stroke_width=3 if i % 2 == 0 else 2,
                         stroke_linecap="round")
    body += svg.polygon(svg.star_points(cx, cy, w * 0.2, w * 0.07, n=4), fill="#ffffff")
    return svg.picture(w, h, body, d.text())


STAR = {"blue": "#3fa9f5", "yellow": "#ffc928"}


def star(entry):
    w, h = entry["size"]
    p = _p(entry)
    colour = STAR[p["colour"]]
    d = svg.Defs()
    cx, cy = w / 2, h / 2 + 2
    inner = 0.42 if p["variant"] == 0 else 0.5
    fill = d.radial([(0, svg.shade(colour, 1.5)), (1, colour)], cx=0.45, cy=0.4, r=0.6)
    body = svg.polygon(svg.star_points(cx, cy + 3, w * 0.46, w * 0.46 * inner), fill=svg.shade(colour, 0.65),
                       stroke=svg.shade(colour, 0.65), stroke_width=5, stroke_linejoin="round")
    body += svg.polygon(svg.star_points(cx, cy, w * 0.46, w * 0.46 * inner), fill=fill,
                        stroke=svg.shade(colour, 0.8), stroke_width=3, stroke_linejoin="round")
    if p["variant"] == 1:
        body += svg.circle(cx - w * 0.1, cy - w * 0.04, w * 0.04, fill="#ffffff", opacity="0.9")
        body += svg.circle(cx + w * 0.1, cy - w * 0.04, w * 0.04, fill="#ffffff", opacity="0.9")
    body += svg.ellipse(cx - w * 0.12, cy - w * 0.18, w * 0.07, w * 0.04, fill="#ffffff", opacity="0.55")
    return svg.picture(w, h, body, d.text())


def bar(entry):
    w, h = entry["size"]
    d = svg.Defs()
    if _p(entry)["colour"] == "red":
        fill = d.linear([(0, "#ff8a80"), (0.5, "#e53935"), (1, "#b71c1c")])
    else:
        fill = d.linear([(0, "#b9f6ca"), (0.5, "#2ecc71"), (1, "#1b8a4b")])
    body = svg.rect(0, 0, w, h, fill=fill)
    for x in range(-h, w + h, 34):
        body += svg.polygon([(x, h), (x + 14, h), (x + 14 + h, 0), (x + h, 0)], fill="#ffffff", opacity="0.12")
    body += svg.rect(0, 2, w, h * 0.3, fill="#ffffff", opacity="0.22")
    return svg.picture(w, h, body, d.text())


def train(entry):
    w, h = entry["size"]
    body = ""
    # A tiny steam engine pulling one wagon, sized to run inside the bar.
    body += svg.rect(6, 14, 40, 20, rx=4, fill="#3fa9f5") + svg.rect(10, 18, 12, 8, rx=2, fill="#dff3ff")
    body += svg.rect(24, 18, 12, 8, rx=2, fill="#dff3ff")
    body += svg.rect(48, 26, 6, 4, fill="#5b3a29")
    body += svg.rect(56, 16, 34, 18, rx=5, fill="#ff5a5f") + svg.rect(80, 6, 16, 28, rx=3, fill="#ff5a5f")
    body += svg.rect(82, 9, 12, 9, rx=2, fill="#fff3c4") + svg.rect(60, 8, 8, 9, fill="#5b3a29")
    body += svg.circle(64, 4, 4, fill="#ffffff", opacity="0.85") + svg.circle(72, 2, 3, fill="#ffffff", opacity="0.7")
    body += svg.polygon([(96, 30), (106, 38), (96, 38)], fill="#ffd23f")
    for x in (14, 38, 64, 86):
        body += svg.circle(x, 36, 6, fill="#3b2a20") + svg.circle(x, 36, 2.5, fill="#c9ced6")
    return svg.picture(w, h, body)


PAINTERS = {
    "balloon": balloon, "balloon_blast": balloon_blast, "sparkler": sparkler, "star": star,
    "bar": bar, "train": train,
}
