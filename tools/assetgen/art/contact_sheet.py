#!/usr/bin/python3
"""Draws the whole art set on one picture, for a person to look at.

Usage: contact_sheet.py --assets ASSET_DIR --catalogue animals.json --key 0xNN --out FILE.png

Rows: the town map with its houses (the Animal Fun house as its three posed
skeletons); the Animal Fun menu as the game composes it, with each animal's
tap box; the seven play animals in their setup pose on their backgrounds; the
fourteen jigsaw screens with loose pieces in their columns; every texture; every
animal picture.
"""

import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

from artlib import jigsaw, paths, pose  # noqa: E402

WIDTH = 2400
BACK = (46, 52, 64, 255)


def font(size, bold=False):
    name = "Liberation Sans:bold" if bold else "Liberation Sans"
    try:
        file = subprocess.run(["fc-match", "-f", "%{file}", name], capture_output=True, text=True, check=True).stdout
        return ImageFont.truetype(file, size)
    except (OSError, subprocess.CalledProcessError):
        return ImageFont.load_default()


class Sheet:
    def __init__(self):
        self.rows = []
        self.small = font(13)
        self.title = font(30, True)

    def heading(self, text):
        row = Image.new("RGBA", (WIDTH, 54), BACK)
        ImageDraw.Draw(row).text((16, 12), text, fill=(255, 255, 255, 255), font=self.title)
        self.rows.append(row)

    def add(self, image):
        self.rows.append(image)

    def grid(self, items, cell, label_height=18):
        cols = WIDTH // cell[0]
        rows = (len(items) + cols - 1) // cols
        out = Image.new("RGBA", (WIDTH, rows * (cell[1] + label_height)), BACK)
        draw = ImageDraw.Draw(out)
        for i, (label, image) in enumerate(items):
            x, y = (i % cols) * cell[0], (i // cols) * (cell[1] + label_height)
            draw.rectangle((x + 3, y + 3, x + cell[0] - 3, y + cell[1] - 3), fill=(74, 82, 98, 255))
            if image is not None:
                im = image.copy()
                im.thumbnail((cell[0] - 10, cell[1] - 10))
                out.alpha_composite(im, (x + (cell[0] - im.width) // 2, y + (cell[1] - im.height) // 2))
            draw.text((x + 4, y + cell[1]), label[-30:], fill=(220, 225, 235, 255), font=self.small)
        self.add(out)

    def save(self, file):
        height = sum(r.height for r in self.rows)
        out = Image.new("RGBA", (WIDTH, height), BACK)
        y = 0
        for r in self.rows:
            out.alpha_composite(r, (0, y))
            y += r.height
        out.convert("RGB").save(file, optimize=True)


def load_skeleton(root, entry, key):
    data = open(os.path.join(root, entry["json"]), "rb").read()
    if entry["scrambled"]:
        data = bytes(b ^ key for b in data)
    text = open(os.path.join(root, entry["atlas"]), encoding="utf-8").read()
    atlas = pose.parse_atlas(text)
    page = Image.open(os.path.join(root, os.path.dirname(entry["atlas"]), atlas["page"])).convert("RGBA")
    return pose.Pose(json.loads(data)), atlas, page


def town(root, listing, key):
    with open(paths.assets_source("art", "town.json"), encoding="utf-8") as handle:
        layout = json.load(handle)
    slices = [Image.open(os.path.join(root, f"textures/home_screen/BG{i}.webp")).convert("RGBA") for i in (1, 2, 3)]
    w, h = sum(s.width for s in slices), slices[1].height
    canvas = Image.new("RGBA", (w, h))
    x = 0
    for s in slices:
        canvas.alpha_composite(s, (x, 0))
        x += s.width
    houses = [e for e in listing["skeletons"] if e["set"] == "house"]
    for house in layout["houses"]:
        if "picture" in house:
            im = Image.open(os.path.join(root, house["picture"])).convert("RGBA")
            canvas.alpha_composite(im, (int(house["x"] - im.width / 2), int(h - house["y"] - im.height / 2)))
            continue
        posed = [load_skeleton(root, e, key) for e in houses]
        p0 = posed[0][0]
        world, shown = p0.at(houses[0]["animations"][0], 0.1)
        x0, y0, x1, y1 = p0.bounds(world, shown)
        left, bottom = house["x"] - (x1 - x0) / 2, house["y"] - (y1 - y0) / 2
        for (p, atlas, page), e in zip(posed, houses):
            world, shown = p.at(e["animations"][0], 0.1)
            pose.draw(p, atlas, page, canvas, world, shown, origin=(left - 50, bottom - 200))
    return canvas.resize((WIDTH, int(h * WIDTH / w)), Image.LANCZOS)


def menu(root, listing, key):
    canvas = Image.open(os.path.join(root, "textures/animal_fun_screen/animalfunbg_elephant.webp")).convert("RGBA")
    draw = ImageDraw.Draw(canvas)
    entries = [e for e in listing["skeletons"] if e.get("role") in ("menu_bg", "menu")]
    for e in entries:
        p, atlas, page = load_skeleton(root, e, key)
        anim = e["animations"][0] if e["animations"] else None
        world, shown = p.at(anim, 0.05)
        mx, my = e.get("menu_position", (0, 0))
        pose.draw(p, atlas, page, canvas, world, shown, origin=(mx, my))
        if e.get("role") == "menu":
            x0, y0, x1, y1 = p.bounds(world, shown)
            H = canvas.height
            draw.rectangle((x0 + mx, H - (y1 + my), x1 + mx, H - (y0 + my)), outline=(255, 255, 255, 200), width=3)
    return canvas


def play(root, listing, key):
    bgs = {"monkey": "monkey", "elephant": "elephant", "kangaroo": "kangaroo", "parrot": "parrot",
           "rabbit": "rabbit", "lion": "lion", "giraffe": "giraffee"}
    out = []
    for e in listing["skeletons"]:
        if e.get("role") != "play":
            continue
        canvas = Image.open(os.path.join(root, f"textures/animal_fun_screen/animalfunbg_{bgs[e['set']]}.webp")).convert("RGBA")
        p, atlas, page = load_skeleton(root, e, key)
        world, shown = p.at()
        pose.draw(p, atlas, page, canvas, world, shown)
        out.append((e["json"].split("/")[-1], canvas))
    return out


def puzzles(root, key):
    with open(paths.assets_source("jigsaw", "jigsaw.json"), encoding="utf-8") as handle:
        listing = json.load(handle)
    back = Image.open(os.path.join(root, "textures/jigsaw_screen/jigsaw_bg.webp")).convert("RGBA")
    out = []
    for pattern in ("Pattern1", "Pattern2"):
        for animal in listing["animals"]:
            board_layer, scale = animal[pattern]
            base = os.path.join(root, f"jigsaw/{pattern}/{animal['folder']}/")
            layers = json.loads(bytes(b ^ key for b in open(base + animal["folder"] + ".json", "rb").read()))
            layers = layers["skins"]["default"]
            canvas = back.copy()
            W, H = canvas.size
            board = Image.open(base + board_layer + ".png").convert("RGBA")
            bw, bh = round(board.width * scale), round(board.height * scale)
            bx, by = (W - bw) // 2, (H - bh) // 2
            canvas.alpha_composite(board.resize((bw, bh)), (bx, by))
            names = sorted(n for n in layers if n != board_layer)
            images = {n: Image.open(base + n + ".png").convert("RGBA") for n in names}
            # Half the pieces in place, the rest loose in their columns, as during a game.
            placed, loose = names[::2], names[1::2]
            for n in placed:
                im = images[n].resize((max(1, round(images[n].width * scale)), max(1, round(images[n].height * scale))))
                cx, cy = bx + layers[n][n]["x"] * scale, by + (board.height - layers[n][n]["y"]) * scale
                canvas.alpha_composite(im, (int(cx - im.width / 2), int(cy - im.height / 2)))
            for n, (col, x, y, s) in zip(loose, jigsaw.arrange([images[n].size for n in loose], W, H)):
                im = images[n].resize((max(1, round(images[n].width * s)), max(1, round(images[n].height * s))))
                canvas.alpha_composite(im, (int(x - im.width / 2), int(H - y - im.height / 2)))
            out.append((f"{pattern}/{animal['folder']}: {len(names)} pieces", canvas))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    key = int(args.key, 16)
    root = args.assets
    with open(paths.assets_source("skeletons", "skeletons.json"), encoding="utf-8") as handle:
        listing = json.load(handle)

    sheet = Sheet()
    sheet.heading("Town map: BG1 + BG2 + BG3 with the twelve houses (Animal Fun house: home, light, monkey skeletons)")
    sheet.add(town(root, listing, key))
    sheet.heading("Animal Fun menu (bg skeleton and the seven menu skeletons, tap boxes outlined) and play animals")
    row = Image.new("RGBA", (WIDTH, 600), BACK)
    row.alpha_composite(menu(root, listing, key).resize((1200, 600), Image.LANCZOS), (0, 0))
    for i, (_, im) in enumerate(play(root, listing, key)):
        x, y = 1200 + (i % 3) * 400, (i // 3) * 200
        row.alpha_composite(im.resize((400, 200), Image.LANCZOS), (x, y))
    sheet.add(row)
    sheet.heading("Jigsaw screens: half of the pieces placed, the others loose in their columns")
    sheet.grid(puzzles(root, key), (400, 200))
    with open(paths.assets_source("art", "textures.json"), encoding="utf-8") as handle:
        textures = json.load(handle)["textures"]
    seen, items = set(), []
    for t in textures:
        if t["file"] not in seen:
            seen.add(t["file"])
            items.append((os.path.basename(t["file"]), Image.open(os.path.join(root, t["file"])).convert("RGBA")))
    sheet.heading(f"Textures ({len(items)} files)")
    sheet.grid(items, (150, 110))
    with open(args.catalogue, encoding="utf-8") as handle:
        groups = json.load(handle)["animal_gropus"]
    pictures = [(f"{g['folder_name']}/{a['image_file_name']}",
                 Image.open(os.path.join(root, f"textures/animals/{g['folder_name']}/{a['image_file_name']}.webp")).convert("RGBA"))
                for g in groups for a in g["animals"]]
    sheet.heading(f"Animal pictures ({len(pictures)})")
    sheet.grid(pictures, (150, 125))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    sheet.save(args.out)
    print(f"contact_sheet: {args.out}")


if __name__ == "__main__":
    main()
