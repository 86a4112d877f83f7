#!/usr/bin/python3
"""Cuts one jigsaw animal's picture into pieces, along both cutting patterns.

Usage: make_jigsaw.py --out ASSET_DIR --work DIR --scrambler TOOL --animal FOLDER [--stamp FILE]

Per pattern, under jigsaw/<Pattern>/<folder>/: the white silhouette (the board
layer), one PNG per piece and the layout <folder>.json (scrambled through the
game's tool) giving each layer's centre in board coordinates: origin at the
silhouette's lower-left corner, y up. Pieces cut from the same picture that
the silhouette is made from, so together they cover it exactly.

Cutting: a grid whose inner edges each carry a round tab (knob and socket) that
points to one side or the other; pattern 2 also bends its edges into waves.
Pieces are then clipped to the animal's outline; fragments too small to hold
are joined to the neighbour they share most edge with, and if the pieces would
not fit the board's four loose-piece columns the smallest are joined too.
"""

import argparse
import json
import math
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402
from scipy import ndimage  # noqa: E402

from artlib import imaging, jigsaw, paths, steps, svg  # noqa: E402

MARGIN = 6  # transparent border around the picture, room for the silhouette's rim
OVERLAP = 3  # pixels a piece reaches under its later neighbours (boards are shown down to 0.55x)
MIN_FRAGMENT = 0.28  # of a grid cell's area: smaller bits join a neighbour


def load_list():
    with open(paths.assets_source("jigsaw", "jigsaw.json"), encoding="utf-8") as handle:
        return json.load(handle)


def picture(code, box_w, box_h):
    """The animal as large as fits box_w x box_h pixels, with a margin, even sizes."""
    big = imaging.trim(svg.emoji_image(code, int(max(box_w, box_h) * 1.25)))
    s = min((box_w - 2 * MARGIN) / big.width, (box_h - 2 * MARGIN) / big.height)
    art = big.resize((max(1, round(big.width * s)), max(1, round(big.height * s))), Image.LANCZOS)
    w, h = art.width + 2 * MARGIN, art.height + 2 * MARGIN
    w, h = w + w % 2, h + h % 2
    canvas = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    canvas.paste(art, ((w - art.width) // 2, (h - art.height) // 2), art)
    return canvas


def cut_labels(w, h, cols, rows, edge, seed):
    """A cell label for every pixel: grid cells with tabs on every inner edge."""
    rnd = random.Random(seed)
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    cw, ch = w / cols, h / rows
    amp = 0.07 if edge == "wave" else 0.0
    phases_v = [rnd.uniform(0, 2 * math.pi) for _ in range(cols)]
    phases_h = [rnd.uniform(0, 2 * math.pi) for _ in range(rows)]

    def vline(k, y):
        return k * cw + amp * cw * np.sin(2 * math.pi * y / (1.3 * ch) + phases_v[k])

    def hline(k, x):
        return k * ch + amp * ch * np.sin(2 * math.pi * x / (1.3 * cw) + phases_h[k])

    col = np.zeros((h, w), np.int32)
    row = np.zeros((h, w), np.int32)
    for k in range(1, cols):
        col += (xs > vline(k, ys)).astype(np.int32)
    for k in range(1, rows):
        row += (ys > hline(k, xs)).astype(np.int32)
    labels = row * cols + col
    radius = 0.19 * min(cw, ch)
    # Tabs: a disc beyond the edge joined by a neck; it belongs to the cell it sticks out of.
    for j in range(rows):
        for k in range(1, cols):
            ym = (j + 0.5) * ch + rnd.uniform(-0.08, 0.08) * ch
            xm = float(vline(k, np.float32(ym)))
            side = rnd.choice((-1, 1))
            owner = j * cols + (k - 1 if side > 0 else k)
            cx = xm + side * radius * 0.95
            disc = (xs - cx) ** 2 + (ys - ym) ** 2 <= radius ** 2
            neck = (np.abs(ys - ym) <= radius * 0.55) & ((xs - xm) * side >= -1) & ((xs - xm) * side <= radius)
            labels[disc | neck] = owner
    for j in range(1, rows):
        for k in range(cols):
            xm = (k + 0.5) * cw + rnd.uniform(-0.08, 0.08) * cw
            ym = float(hline(j, np.float32(xm)))
            side = rnd.choice((-1, 1))
            owner = (j - 1 if side > 0 else j) * cols + k
            cy = ym + side * radius * 0.95
            disc = (xs - xm) ** 2 + (ys - cy) ** 2 <= radius ** 2
            neck = (np.abs(xs - xm) <= radius * 0.55) & ((ys - ym) * side >= -1) & ((ys - ym) * side <= radius)
            labels[disc | neck] = owner
    return labels, cw * ch


def _neighbour(pieces, k, solid):
    """The piece sharing the longest edge with piece k."""
    ring = ndimage.binary_dilation(pieces == k, iterations=2) & solid & (pieces != k)
    if not ring.any():
        return None
    values, counts = np.unique(pieces[ring], return_counts=True)
    return int(values[np.argmax(counts)])


def make_pieces(alpha, labels, cell_area, sizes_fit):
    """Piece index per pixel (-1 outside the animal): connected, not too small, few enough."""
    solid = alpha > 0
    pieces = np.full(alpha.shape, -1, np.int32)
    count = 0
    for value in np.unique(labels[solid]):
        parts, n = ndimage.label(solid & (labels == value))
        for p in range(1, n + 1):
            pieces[parts == p] = count
            count += 1
    changed = True
    while changed:
        changed = False
        areas = {k: int((pieces == k).sum()) for k in np.unique(pieces[solid])}
        for k, area in sorted(areas.items(), key=lambda kv: kv[1]):
            if area < MIN_FRAGMENT * cell_area:
                other = _neighbour(pieces, k, solid)
                if other is not None:
                    pieces[pieces == k] = other
                    changed = True
                    break
    while not sizes_fit(pieces):
        areas = {k: int((pieces == k).sum()) for k in np.unique(pieces[solid])}
        k = min(areas, key=areas.get)
        pieces[pieces == k] = _neighbour(pieces, k, solid)
    # Renumber in reading order (top to bottom, left to right) for tidy names.
    order = []
    for k in np.unique(pieces[solid]):
        ys, xs = np.nonzero(pieces == k)
        order.append((int(ys.mean() // 40), int(xs.mean()), int(k)))
    out = np.full(alpha.shape, -1, np.int32)
    for new, (_, _, k) in enumerate(sorted(order)):
        out[pieces == k] = new
    return out


def piece_masks(pieces):
    """Each piece's pixels, reaching OVERLAP pixels into every later neighbour:
    where two pieces meet one lies a little over the other, so a board scaled
    down and filtered shows no hairline of the silhouette between them."""
    masks = []
    for k in range(int(pieces.max()) + 1):
        own = pieces == k
        masks.append(own | (ndimage.binary_dilation(own, iterations=OVERLAP) & (pieces > k)))
    return masks


def piece_boxes(pieces):
    boxes = []
    for mask in piece_masks(pieces):
        ys, xs = np.nonzero(mask)
        x0, y0, x1, y1 = int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1
        if (x1 - x0) % 2:
            x1, x0 = (x1 + 1, x0) if x1 < pieces.shape[1] else (x1, x0 - 1)
        if (y1 - y0) % 2:
            y1, y0 = (y1 + 1, y0) if y1 < pieces.shape[0] else (y1, y0 - 1)
        boxes.append((x0, y0, x1, y1))
    return boxes


def piece_image(rgba, mask, box):
    """The picture inside one piece's mask. The cut edges are left as they are: the
    assembled pieces show the picture without seams."""
    out = rgba.copy()
    out[~mask, 3] = 0
    x0, y0, x1, y1 = box
    return Image.fromarray(out[y0:y1, x0:x1], "RGBA")


def silhouette(alpha):
    """White animal with a soft grey rim."""
    solid = alpha > 0
    rim = ndimage.binary_dilation(solid, iterations=4) & ~solid
    h, w = alpha.shape
    out = np.zeros((h, w, 4), np.uint8)
    out[solid] = (255, 255, 255, 255)
    out[solid, 3] = np.maximum(alpha[solid], 0)
    out[rim] = (176, 190, 204, 200)
    return Image.fromarray(out, "RGBA")


def layout_document(board_layer, size, layers):
    w, h = size
    default = {board_layer: {board_layer: {"x": w / 2, "y": h / 2, "width": w, "height": h}}}
    slots = [{"name": board_layer, "bone": "root", "attachment": board_layer}]
    for name, (x, y, pw, ph) in layers.items():
        default[name] = {name: {"x": x, "y": y, "width": pw, "height": ph}}
        slots.append({"name": name, "bone": "root", "attachment": name})
    return {"skeleton": {"width": w, "height": h}, "bones": [{"name": "root"}], "slots": slots,
            "skins": {"default": default}, "animations": {}}


def build_pattern(listing, animal, pattern, out, work, scrambler):
    board_layer, scale = animal[pattern]
    cut = listing["cut"][pattern]
    box = listing["board_points"]
    art = picture(animal["emoji"], round(box["width"] / scale), round(box["height"] / scale))
    rgba = np.array(art)
    alpha = rgba[:, :, 3]
    h, w = alpha.shape
    labels, cell_area = cut_labels(w, h, cut["cols"], cut["rows"], cut["edge"], cut["seed"])

    def sizes_fit(pieces):
        sizes = [(b[2] - b[0], b[3] - b[1]) for b in piece_boxes(_compact(pieces))]
        return jigsaw.columns_needed(sizes, trials=60) <= len(jigsaw.COLUMNS)

    pieces = make_pieces(alpha, labels, cell_area, sizes_fit)
    base = f"jigsaw/{pattern}/{animal['folder']}/"
    os.makedirs(os.path.join(out, base), exist_ok=True)
    written = []
    imaging.save(silhouette(alpha), os.path.join(out, base + board_layer + ".png"))
    written.append(base + board_layer + ".png")
    taken = {board_layer}
    layers = {}
    number = 0
    masks = piece_masks(pieces)
    for k, box in enumerate(piece_boxes(pieces)):
        while True:
            number += 1
            name = f"Layer {number}" if pattern == "Pattern1" else f"{animal['name']} {number}"
            if name not in taken:
                break
        taken.add(name)
        image = piece_image(rgba, masks[k], box)
        imaging.save(image, os.path.join(out, base + name + ".png"))
        written.append(base + name + ".png")
        x0, y0, x1, y1 = box
        layers[name] = ((x0 + x1) / 2, h - (y0 + y1) / 2, x1 - x0, y1 - y0)
    doc = layout_document(board_layer, (w, h), layers)
    plain = os.path.join(work, base + animal["folder"] + ".json")
    os.makedirs(os.path.dirname(plain), exist_ok=True)
    with open(plain, "w", encoding="utf-8") as handle:
        json.dump(doc, handle, indent=1)
    target = os.path.join(out, base + animal["folder"] + ".json")
    subprocess.run([scrambler, plain, target + ".tmp"], check=True)
    os.replace(target + ".tmp", target)
    written.append(base + animal["folder"] + ".json")
    return written, len(layers)


def _compact(pieces):
    out = np.full(pieces.shape, -1, np.int32)
    for new, k in enumerate(np.unique(pieces[pieces >= 0])):
        out[pieces == k] = new
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--scrambler", required=True)
    parser.add_argument("--animal", required=True, help="folder name of the animal")
    parser.add_argument("--stamp")
    args = parser.parse_args()

    started = time.time()
    listing = load_list()
    animal = next((a for a in listing["animals"] if a["folder"] == args.animal), None)
    if animal is None:
        raise SystemExit(f"make_jigsaw: no jigsaw animal with folder {args.animal}")
    written = []
    counts = []
    for pattern in ("Pattern1", "Pattern2"):
        files, n = build_pattern(listing, animal, pattern, args.out, args.work, args.scrambler)
        written += files
        counts.append(n)
    steps.finish(args.stamp, written, f"make_jigsaw: {args.animal}: {counts[0]} and {counts[1]} pieces", started)


if __name__ == "__main__":
    main()
