#!/usr/bin/python3
"""Paints the picture and the thumbnail of every animal of one catalogue group.

Usage: make_animals.py --out ASSET_DIR --catalogue animals.json --group FOLDER [--stamp FILE]

picture:   textures/animals/<folder>/<stem>.webp, PICTURE_SIZE, the animal on
           its group's scene;
thumbnail: textures/animals/thumbnails/<folder>/<stem>.webp, THUMB_SIZE, the same
           on a rounded square.

The picture's height suits the quiz cards (shown at 0.36 to 0.45 of their
size, rows a quarter of the screen apart) as well as the group viewer, which
scales it to 717 points high.
"""

import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

from artlib import imaging, steps, svg  # noqa: E402
from painters import habitats  # noqa: E402

PICTURE_SIZE = (648, 540)
THUMB_SIZE = (240, 240)
# Animals that float or fly are centred; the others stand on the ground with a shadow.
FLOATING = {"birds", "sea_animals"}


def hue_rotate(image, degrees):
    r, g, b, a = image.split()
    hsv = Image.merge("RGB", (r, g, b)).convert("HSV")
    h, s, v = hsv.split()
    shift = int(round(degrees / 360.0 * 255))
    h = h.point(lambda x: (x + shift) % 256)
    out = Image.merge("HSV", (h, s, v)).convert("RGB")
    out.putalpha(a)
    return out


def animal_art(picture, size):
    art = svg.emoji_image(picture["emoji"], size)
    if picture.get("hue_rotate"):
        art = hue_rotate(art, picture["hue_rotate"])
    return art


def compose(background, art, floating):
    w, h = background.size
    canvas = background.convert("RGBA").copy()
    box = imaging.alpha_bbox(art) or (0, 0, art.width, art.height)
    art_h = box[3] - box[1]
    x = (w - art.width) // 2
    if floating:
        y = (h - art_h) // 2 - box[1]
    else:
        foot = int(h * 0.93)
        y = foot - box[3]
        shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(shadow).ellipse(
            (x + box[0] + (box[2] - box[0]) * 0.08, foot - h * 0.035, x + box[2] - (box[2] - box[0]) * 0.08,
             foot + h * 0.03), fill=(20, 40, 10, 70))
        canvas = Image.alpha_composite(canvas, shadow)
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    layer.paste(art, (x, y), art)
    layer = imaging.drop_shadow(layer, offset=(0, max(2, h // 90)), blur=max(2, h // 80), opacity=0.3)
    return Image.alpha_composite(canvas, layer)


def rounded(image, radius):
    mask = Image.new("L", image.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, image.width - 1, image.height - 1), radius, fill=255)
    out = image.copy()
    out.putalpha(mask)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--group", required=True, help="folder name of the group")
    parser.add_argument("--stamp")
    args = parser.parse_args()

    started = time.time()
    with open(args.catalogue, encoding="utf-8") as handle:
        groups = json.load(handle)["animal_gropus"]
    group = next((g for g in groups if g["folder_name"] == args.group), None)
    if group is None:
        raise SystemExit(f"make_animals: no group with folder {args.group} in {args.catalogue}")
    folder = group["folder_name"]
    floating = folder in FLOATING
    background = habitats.scene(folder, *PICTURE_SIZE)
    thumb_background = habitats.scene(folder, *THUMB_SIZE)
    written = []
    for animal in group["animals"]:
        stem = animal["image_file_name"]
        picture = animal.get("picture")
        if not picture or "emoji" not in picture:
            raise SystemExit(f"make_animals: {animal['name']} has no picture emoji")
        art = animal_art(picture, 430)
        image = compose(background, art, floating)
        thumb = rounded(compose(thumb_background, art.resize((196, 196), Image.LANCZOS), floating), 28)
        for rel, img in ((f"textures/animals/{folder}/{stem}.webp", image),
                         (f"textures/animals/thumbnails/{folder}/{stem}.webp", thumb)):
            imaging.save(img, os.path.join(args.out, rel))
            written.append(rel)
    steps.finish(args.stamp, written, f"make_animals: {folder}: {len(group['animals'])} animals", started)


if __name__ == "__main__":
    main()
