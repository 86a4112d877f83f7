"""The town map: one panorama three screens wide, cut into BG1, BG2 and BG3.

The houses are separate pictures placed by the game at the points listed in
assets/art/town.json; this painter leaves their boxes free of trees, runs the
road in front of or behind each house (never through its middle) and lays a
footpath from every door to the road or to the bottom edge.
"""

import functools
import json

from artlib import paths, svg
from . import scenery

ROAD = [(0, 640), (250, 640), (460, 600), (640, 560), (860, 540), (1000, 520), (1190, 470), (1400, 480),
        (1600, 500), (1750, 600), (1850, 640), (2000, 620), (2150, 520), (2300, 440), (2450, 425),
        (2650, 440), (2830, 462), (3000, 466), (3200, 470)]
PONDS = [(1420, 690, 92, 40), (2200, 700, 125, 46)]


def load_town():
    with open(paths.assets_source("art", "town.json"), encoding="utf-8") as handle:
        return json.load(handle)


def house_boxes(town):
    """Boxes (x0, y0, x1, y1) in image coordinates, with the foot y of each house."""
    W, H = town["size"]
    out = []
    for house in town["houses"]:
        w, h = house.get("size", town["house_size"])
        x, y = house["x"], house["y"]
        out.append({"type": house["type"], "x0": x - w / 2, "x1": x + w / 2, "y0": H - y - h / 2,
                    "y1": H - y + h / 2, "x": x})
    return out


def _catmull(points, samples=12):
    out = []
    for i in range(len(points) - 1):
        p0 = points[max(0, i - 1)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(len(points) - 1, i + 2)]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(points[-1])
    return out


def road_y(x, road):
    for (x0, y0), (x1, y1) in zip(road, road[1:]):
        if x0 <= x <= x1 and x1 > x0:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return road[-1][1]


def _polyline(points):
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points)


def _way(points, width, edge="#c9a66b", fill="#f3dca4"):
    d = _polyline(points)
    return (svg.path(d, fill="none", stroke=edge, stroke_width=width + 10, stroke_linecap="round",
                     stroke_linejoin="round")
            + svg.path(d, fill="none", stroke=fill, stroke_width=width, stroke_linecap="round",
                       stroke_linejoin="round")
            + svg.path(d, fill="none", stroke="#fff3cf", stroke_width=width * 0.12, stroke_linecap="round",
                       stroke_dasharray=f"{width * 0.5:.0f} {width * 0.7:.0f}", opacity="0.8"))


def _spurs(boxes, road):
    out = []
    for b in boxes:
        door = (b["x"], b["y1"] - 10)
        ry = road_y(b["x"], road)
        if ry < door[1] - 40:
            # The road passes behind this house: its door opens towards the viewer.
            out.append([door, (b["x"] + 8, (door[1] + 800) / 2), (b["x"] - 6, 812)])
        else:
            sx = b["x"] + (40 if b["type"] == "SeaAnimals" else 0)
            mid = (sx, (door[1] + ry) / 2)
            out.append([door, mid, (sx, ry)])
    return [_catmull(p, 8) for p in out]


def _free(box, boxes, road, ponds, spurs, margin=12):
    x0, y0, x1, y1 = box
    for b in boxes:
        if x0 < b["x1"] + margin and x1 > b["x0"] - margin and y0 < b["y1"] + margin and y1 > b["y0"] - margin:
            return False
    foot_x, foot_y = (x0 + x1) / 2, y1
    for px, py in road[::2]:
        if abs(px - foot_x) < (x1 - x0) / 2 + 30 and py - 34 < y1 + 6 and py + 30 > y1 - (y1 - y0) * 0.3:
            return False
    for cx, cy, rx, ry in ponds:
        if ((foot_x - cx) / (rx + (x1 - x0) / 2)) ** 2 + ((foot_y - cy) / (ry + 30)) ** 2 < 1.0:
            return False
    for spur in spurs:
        for px, py in spur:
            if abs(px - foot_x) < (x1 - x0) / 2 + 20 and y0 - 10 < py < y1 + 20:
                return False
    return True


@functools.lru_cache(maxsize=1)
def panorama():
    town = load_town()
    W, H = town["size"]
    boxes = house_boxes(town)
    road = _catmull(ROAD)
    spurs = _spurs(boxes, road)
    rnd = scenery.seeded("town")
    d = svg.Defs()
    body = scenery.sky(d, W, H, "#5bbcff", "#c9ecff")
    body += scenery.sun(d, 150, 95, 52)
    body += scenery.clouds(rnd, W, 40, 150, 11)
    body += scenery.hills(d, W, H, [
        (250, "#9ed6a0", "#7cc47e", (24, 14), (3, 7), (0.3, 1.1)),
        (300, "#8fd16a", "#6fbf4a", (20, 9), (5, 11), (1.7, 0.2)),
    ])
    body += svg.rect(0, 318, W, H - 318, fill=d.linear([(0, "#86cf57"), (1, "#5fb43a")]))
    body += scenery.grass_tufts(rnd, 0, W, 330, H, 260)
    for cx, cy, rx, ry in PONDS:
        body += svg.ellipse(cx, cy + 4, rx + 8, ry + 6, fill="#6b8f3a", opacity="0.5")
        body += svg.ellipse(cx, cy, rx, ry, fill=d.linear([(0, "#7fdcff"), (1, "#2f9fe0")]))
        body += svg.ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.35, ry * 0.15, fill="#ffffff", opacity="0.45")
        body += svg.emoji("1f986", cx + rx * 0.15, cy - ry * 0.9, 44)
    for spur in spurs:
        body += _way(spur, 30)
    body += _way(road, 46)

    # Trees, bushes, rocks and flower beds wherever a house, the road and the paths leave room,
    # drawn from the back to the front.
    things = []
    attempts = 0
    while len(things) < 70 and attempts < 6000:
        attempts += 1
        kind = rnd.choice(["round", "round", "pine", "bush", "bush", "rock", "flowers"])
        x = rnd.uniform(10, W - 10)
        foot = rnd.uniform(300, H - 8)
        size = {"round": rnd.uniform(110, 170), "pine": rnd.uniform(110, 160), "bush": rnd.uniform(50, 80),
                "rock": rnd.uniform(30, 50), "flowers": 60}[kind] * (0.75 + 0.35 * (foot - 300) / 500)
        half = size * (0.42 if kind in ("round", "bush", "flowers") else 0.3)
        box = (x - half, foot - size, x + half, foot)
        if not _free(box, boxes, road, PONDS, spurs):
            continue
        if any(abs(x - t[1]) < half + t[3] * 0.35 and abs(foot - t[2]) < 40 for t in things):
            continue
        things.append((kind, x, foot, size))
    for kind, x, foot, size in sorted(things, key=lambda t: t[2]):
        if kind == "round":
            body += scenery.round_tree(d, x, foot, size, rnd.choice(["#4caf50", "#5cbf3f", "#3f9d4a"]))
        elif kind == "pine":
            body += scenery.pine_tree(d, x, foot, size)
        elif kind == "bush":
            body += scenery.bush(d, x, foot, size, rnd.choice(["#5cb85c", "#71c04f"]))
        elif kind == "rock":
            body += scenery.rock(d, x, foot, size)
        else:
            body += scenery.flowers(rnd, x - 28, x + 28, foot - 16, foot, 6)
    return svg.picture(W, H, body, d.text())


def town(entry):
    """One of the three slices; together they are the panorama, so they join without a seam."""
    image = panorama()
    widths = [1067, 1067, 1066]
    i = entry["params"]["slice"]
    x0 = sum(widths[:i])
    return image.crop((x0, 0, x0 + widths[i], image.height))


PAINTERS = {"town": town}

