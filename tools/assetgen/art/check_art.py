#!/usr/bin/python3
"""Checks the art of a built asset tree against what the game loads.

Usage: check_art.py --assets ASSET_DIR --catalogue animals.json --key 0xNN

- every texture the game registers exists at its path, decodes, has the format
  its name says and its listed size; pressed buttons differ from normal ones;
  the error mark and the white pixel are what their names say; the town slices
  join without a seam;
- every catalogue animal has its picture and thumbnail;
- every skeleton parses (through the key when scrambled), names only atlas
  regions that exist, carries the slot and animation names of its row; a play
  animal fills the screen, loops its default animation, moves each touched part
  and follows each swipe; the menu animals stand apart;
- every jigsaw layout unscrambles and parses, names images that exist, fits the
  board's loose-piece columns, and its pieces cover the silhouette.

Prints one line per problem and a closing count; exits non-zero on any problem.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

from artlib import jigsaw, paths, pose  # noqa: E402

FORMATS = {".png": "PNG", ".webp": "WEBP", ".jpg": "JPEG", ".jpeg": "JPEG"}
DESIGN = (1600.0, 800.0)


class Report:
    def __init__(self):
        self.problems = []
        self.checks = 0

    def ok(self, condition, message):
        self.checks += 1
        if not condition:
            self.problems.append(message)
        return condition


def open_image(report, root, rel, size=None):
    file = os.path.join(root, rel)
    if not report.ok(os.path.isfile(file), f"missing image {rel}"):
        return None
    try:
        image = Image.open(file)
        fmt = image.format
        image.load()
    except Exception as error:  # noqa: BLE001 - any decoder failure is a finding
        report.ok(False, f"{rel} does not decode: {error}")
        return None
    ext = os.path.splitext(rel)[1].lower()
    report.ok(fmt == FORMATS.get(ext), f"{rel} is {fmt}, its name says {FORMATS.get(ext)}")
    if size is not None:
        report.ok(list(image.size) == list(size), f"{rel} is {image.size[0]}x{image.size[1]}, expected {size[0]}x{size[1]}")
    return image.convert("RGBA")


# ---------------------------------------------------------------- textures

def _looks(image):
    a = np.asarray(image, dtype=np.float32)
    opaque = a[:, :, 3] > 128
    lum = (a[:, :, :3] @ np.array([0.299, 0.587, 0.114], np.float32))[opaque]
    return float(lum.mean()) if lum.size else 0.0, int(opaque.sum())


def check_textures(report, root):
    with open(paths.assets_source("art", "textures.json"), encoding="utf-8") as handle:
        entries = json.load(handle)["textures"]
    report.ok(len(entries) == 170 and len({e["name"] for e in entries}) == 170,
              f"the texture list has {len(entries)} entries, the game registers 170 names")
    images = {}
    for e in entries:
        if e["file"] not in images:
            images[e["file"]] = open_image(report, root, e["file"], e["size"])
    by_name = {e["name"]: images.get(e["file"]) for e in entries}
    for name, image in by_name.items():
        if name.endswith("Pressed") and image is not None:
            normal = by_name.get(name[: -len("Pressed")] + "Normal")
            if normal is not None:
                (ln, an), (lp, ap) = _looks(normal), _looks(image)
                report.ok(lp < ln * 0.95 or ap < an * 0.95, f"{name} is neither darker nor smaller than its normal form")
    error = by_name.get("MiscError")
    if error is not None:
        a = np.asarray(error)
        centre = a[16:48, 16:48]
        red = (centre[:, :, 0] > 150) & (centre[:, :, 1] < 120) & (centre[:, :, 3] > 200)
        report.ok(red.mean() > 0.3, "error.png shows no red error mark")
    white = by_name.get("MiscWhitePixel")
    if white is not None:
        report.ok(bool((np.asarray(white) == 255).all()), "white_pixel.png is not plain opaque white")
    slices = [by_name.get(n) for n in ("HomeBg1", "HomeBg2", "HomeBg3")]
    if all(s is not None for s in slices):
        inner = np.abs(np.diff(np.asarray(slices[1], np.float32)[:, :, :3], axis=1)).mean(axis=(0, 2))
        typical = float(np.median(inner))
        for left, right, label in ((slices[0], slices[1], "BG1|BG2"), (slices[1], slices[2], "BG2|BG3")):
            seam = float(np.abs(np.asarray(left, np.float32)[:, -1, :3] - np.asarray(right, np.float32)[:, 0, :3]).mean())
            report.ok(seam <= 3 * typical + 3, f"town map seam {label} shows: {seam:.1f} against {typical:.1f} inside")
        report.ok(all(s.height == slices[1].height for s in slices), "town slices differ in height")
    return images


# ---------------------------------------------------------------- animals

def check_animals(report, root, catalogue):
    with open(catalogue, encoding="utf-8") as handle:
        groups = json.load(handle)["animal_gropus"]
    count = 0
    for g in groups:
        for a in g["animals"]:
            count += 1
            for rel, square in ((f"textures/animals/{g['folder_name']}/{a['image_file_name']}.webp", False),
                                (f"textures/animals/thumbnails/{g['folder_name']}/{a['image_file_name']}.webp", True)):
                image = open_image(report, root, rel)
                if image is None:
                    continue
                w, h = image.size
                if square:
                    report.ok(w == h and w >= 200, f"{rel} is {w}x{h}, a thumbnail is square and at least 200")
                else:
                    report.ok(500 <= h <= 760 and w >= h, f"{rel} is {w}x{h}, a picture is 500 to 760 high, landscape")
                report.ok(float(np.asarray(image)[:, :, :3].std()) > 20, f"{rel} is nearly blank")
    return count


# ---------------------------------------------------------------- skeletons

def read_skeleton(report, root, entry, key):
    file = os.path.join(root, entry["json"])
    if not report.ok(os.path.isfile(file), f"missing skeleton {entry['json']}"):
        return None
    data = open(file, "rb").read()
    if entry["scrambled"]:
        try:
            json.loads(data)
            report.ok(False, f"{entry['json']} is plain JSON, the game reads it through the key")
            return None
        except ValueError:
            pass
        data = bytes(b ^ key for b in data)
    try:
        doc = json.loads(data)
    except ValueError as error:
        report.ok(False, f"{entry['json']} does not parse: {error}")
        return None
    atlas_file = os.path.join(root, entry["atlas"])
    if not report.ok(os.path.isfile(atlas_file), f"missing atlas {entry['atlas']}"):
        return None
    try:
        atlas = pose.parse_atlas(open(atlas_file, encoding="utf-8").read())
    except ValueError as error:
        report.ok(False, f"{entry['atlas']}: {error}")
        return None
    page_rel = os.path.join(os.path.dirname(entry["atlas"]), atlas["page"])
    page = open_image(report, root, page_rel, atlas["size"])
    return doc, atlas, page


def check_structure(report, label, doc, atlas):
    bones = [b["name"] for b in doc.get("bones", [])]
    report.ok(len(bones) == len(set(bones)) and bones, f"{label}: bone names missing or repeated")
    for i, b in enumerate(doc.get("bones", [])):
        if "parent" in b:
            report.ok(b["parent"] in bones[:i], f"{label}: bone {b['name']} comes before its parent")
    skin = doc.get("skins", {}).get("default", {})
    slot_names = [s["name"] for s in doc.get("slots", [])]
    for s in doc.get("slots", []):
        report.ok(s.get("bone") in bones, f"{label}: slot {s['name']} on unknown bone")
        if s.get("attachment"):
            report.ok(s["attachment"] in skin.get(s["name"], {}), f"{label}: slot {s['name']} shows a missing attachment")
    kinds = set()
    for slot, atts in skin.items():
        report.ok(slot in slot_names, f"{label}: skin names unknown slot {slot}")
        for name, att in atts.items():
            kind = att.get("type", "region")
            kinds.add(kind)
            region = atlas["regions"].get(att.get("path") or att.get("name") or name)
            if not report.ok(region is not None, f"{label}: attachment {slot}/{name} has no atlas region"):
                continue
            if kind == "region":
                report.ok((att["width"], att["height"]) == region[2:], f"{label}: {slot}/{name} size differs from its region")
                continue
            uvs, tris = att.get("uvs", []), att.get("triangles", [])
            n = len(uvs) // 2
            report.ok(tris and max(tris) < n and len(tris) % 3 == 0, f"{label}: {slot}/{name} has bad triangles")
            report.ok(0 < att.get("hull", 0) <= n, f"{label}: {slot}/{name} has a bad hull")
            if kind == "mesh":
                report.ok(len(att["vertices"]) == len(uvs), f"{label}: {slot}/{name} vertices and uvs differ")
            elif kind == "skinnedmesh":
                v, i, count = att["vertices"], 0, 0
                good = True
                while i < len(v):
                    k = int(v[i])
                    weights = [v[i + 1 + 4 * j + 3] for j in range(k)]
                    good &= all(0 <= int(v[i + 1 + 4 * j]) < len(bones) for j in range(k))
                    good &= abs(sum(weights) - 1.0) < 0.01
                    i += 1 + 4 * k
                    count += 1
                report.ok(good and count == n, f"{label}: {slot}/{name} has bad weights or vertex count")
    for aname, anim in doc.get("animations", {}).items():
        for bone, tls in anim.get("bones", {}).items():
            report.ok(bone in bones, f"{label}: animation {aname} moves unknown bone {bone}")
            for keys in tls.values():
                times = [k["time"] for k in keys]
                report.ok(times == sorted(times), f"{label}: {aname}/{bone} keys out of order")
        for slot, tls in anim.get("slots", {}).items():
            report.ok(slot in slot_names, f"{label}: animation {aname} names unknown slot {slot}")
            for k in tls.get("attachment", []):
                report.ok(k["name"] is None or k["name"] in skin.get(slot, {}),
                          f"{label}: {aname} switches {slot} to a missing attachment")
    return kinds


def _frames(p, anim, steps=24):
    end = pose.duration(p.doc["animations"][anim])
    return [p.at(anim, end * k / steps) for k in range(steps + 1)], end


def check_play(report, label, entry, p):
    world, shown = p.at()
    x0, y0, x1, y1 = p.bounds(world, shown)
    W, H = DESIGN
    fill = ((x1 - x0) / W, (y1 - y0) / H)
    report.ok(max(fill) >= 0.8 and min(fill) >= 0.25, f"{label}: the animal covers only {x1 - x0:.0f}x{y1 - y0:.0f}")
    report.ok(x0 >= -5 and x1 <= W + 5 and y0 >= -5 and y1 <= H + 5, f"{label}: the animal leaves the screen at rest")
    default = entry["animations"][0]
    (first, last), _ = (lambda f: ((f[0][0], f[0][-1]), f[1]))(_frames(p, default, 1))
    report.ok(all(max(abs(a - b) for a, b in zip(first[0][bone], last[0][bone])) < 0.05 for bone in first[0]),
              f"{label}: {default} does not end where it starts, so its loop jumps")
    moving = max(max(abs(a - b) for a, b in zip(f[0][bone], first[0][bone])) for f in _frames(p, default, 12)[0]
                 for bone in first[0])
    report.ok(moving > 0.01, f"{label}: {default} does not move")
    for reaction, slots in entry.get("taps", {}).items():
        frames, end = _frames(p, reaction)
        report.ok(0.3 <= end <= 2.5, f"{label}: {reaction} lasts {end:.2f} s")
        for slot in slots:
            start = p.slot_box(world, shown, slot)
            if not report.ok(start is not None, f"{label}: slot {slot} shows nothing at rest"):
                continue
            moved = max(max(abs(a - b) for a, b in zip(p.slot_box(w, s, slot) or start, start)) for w, s in frames)
            report.ok(moved >= 10, f"{label}: {reaction} moves the touched slot {slot} by only {moved:.1f}")
    for reaction, direction in entry.get("swipes", {}).items():
        frames, end = _frames(p, reaction)
        report.ok(0.3 <= end <= 2.5, f"{label}: {reaction} lasts {end:.2f} s")
        # Follow what the reaction moves (a perch may stay where it is).
        names = [s["name"] for s in p.slots if p.slot_box(world, shown, s["name"])]
        moving = [n for n in names if any(max(abs(a - b) for a, b in zip(p.slot_box(w, s, n) or (0, 0, 0, 0),
                                                                           p.slot_box(world, shown, n))) > 1
                                          for w, s in frames)]
        if not report.ok(moving, f"{label}: {reaction} moves nothing"):
            continue

        def box(w, s):
            bs = [p.slot_box(w, s, n) for n in moving]
            bs = [b for b in bs if b]
            return min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs)

        x0, y0, x1, y1 = box(world, shown)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        boxes = [box(w, s) for w, s in frames]
        if direction == "left":
            good = min((b[0] + b[2]) / 2 for b in boxes) <= cx - 40
        elif direction == "right":
            good = max((b[0] + b[2]) / 2 for b in boxes) >= cx + 40
        elif direction == "up":
            good = max(b[3] for b in boxes) >= y1 + 40
        else:
            good = min(b[3] - b[1] for b in boxes) <= (y1 - y0) * 0.92 or min((b[1] + b[3]) / 2 for b in boxes) <= cy - 30
        report.ok(good, f"{label}: {reaction} does not follow the swipe {direction}")


def check_skeletons(report, root, key):
    with open(paths.assets_source("skeletons", "skeletons.json"), encoding="utf-8") as handle:
        listing = json.load(handle)
    kinds = set()
    menu_boxes = []
    for entry in listing["skeletons"]:
        label = entry["json"]
        loaded = read_skeleton(report, root, entry, key)
        if loaded is None:
            continue
        doc, atlas, _page = loaded
        found = check_structure(report, label, doc, atlas)
        slots = {s["name"] for s in doc.get("slots", [])}
        for s in entry["slots"]:
            report.ok(s in slots, f"{label}: no slot named '{s}'")
        for a in entry["animations"]:
            report.ok(a in doc.get("animations", {}), f"{label}: no animation named '{a}'")
        if any(a not in doc.get("animations", {}) for a in entry["animations"]):
            continue
        p = pose.Pose(doc)
        if entry.get("role") == "play":
            kinds |= found
            check_play(report, label, entry, p)
        elif entry.get("role") == "menu":
            world, shown = p.at(entry["animations"][0], 0.05)
            x0, y0, x1, y1 = p.bounds(world, shown)
            mx, my = entry["menu_position"]
            menu_boxes.append((label, (x0 + mx, y0 + my, x1 + mx, y1 + my)))
        elif label.endswith("home.json"):
            world, shown = p.at(entry["animations"][0], 0.1)
            x0, y0, _, _ = p.bounds(world, shown)
            report.ok(abs(x0 - 50) <= 6 and abs(y0 - 200) <= 6,
                      f"{label}: the house starts at ({x0:.0f}, {y0:.0f}); the map draws it from (50, 200)")
    report.ok("skinnedmesh" in kinds and "mesh" in kinds and "region" in kinds,
              f"the Animal Fun animals use only {sorted(kinds)}; regions, meshes and weighted meshes all belong")
    W, H = DESIGN
    for i, (label, (x0, y0, x1, y1)) in enumerate(menu_boxes):
        report.ok(x0 >= 0 and y0 >= 0 and x1 <= W and y1 <= H, f"{label}: leaves the menu picture")
        # The menu is scaled by the window's height: a 4:3 window shows only the
        # middle H * 4 / 3 points of the picture's width.
        report.ok(x0 >= (W - H * 4 / 3) / 2 and x1 <= (W + H * 4 / 3) / 2,
                  f"{label}: cut off in a 4:3 window ({x0:.0f} to {x1:.0f})")
        report.ok(not (x1 > W - 150 and y1 > H - 150), f"{label}: reaches under the close button")
        report.ok((x1 - x0) * (y1 - y0) >= 120 * 120, f"{label}: too small to tap")
        for other, (a0, b0, a1, b1) in menu_boxes[:i]:
            overlap = max(0, min(x1, a1) - max(x0, a0)) * max(0, min(y1, b1) - max(y0, b0))
            report.ok(overlap == 0, f"{label} and {other} overlap on the menu")
    return len(listing["skeletons"])


# ---------------------------------------------------------------- jigsaw

def check_jigsaw(report, root, key):
    with open(paths.assets_source("jigsaw", "jigsaw.json"), encoding="utf-8") as handle:
        listing = json.load(handle)
    W, H = DESIGN
    count = 0
    for animal in listing["animals"]:
        for pattern in ("Pattern1", "Pattern2"):
            count += 1
            board_layer, scale = animal[pattern]
            base = f"jigsaw/{pattern}/{animal['folder']}/"
            file = os.path.join(root, base + animal["folder"] + ".json")
            if not report.ok(os.path.isfile(file), f"missing layout {base}{animal['folder']}.json"):
                continue
            try:
                doc = json.loads(bytes(b ^ key for b in open(file, "rb").read()))
                layers = doc["skins"]["default"]
            except (ValueError, KeyError, TypeError) as error:
                report.ok(False, f"{base}: layout does not unscramble and parse: {error}")
                continue
            if not report.ok(board_layer in layers, f"{base}: no board layer '{board_layer}'"):
                continue
            images = {}
            for name in layers:
                att = layers[name].get(name, {})
                report.ok(isinstance(att.get("x"), (int, float)) and isinstance(att.get("y"), (int, float)),
                          f"{base}{name}: no numeric centre")
                images[name] = open_image(report, root, base + name + ".png")
            board = images.get(board_layer)
            if board is None or any(v is None for v in images.values()):
                continue
            bw, bh = board.size
            centre = layers[board_layer][board_layer]
            report.ok(abs(centre["x"] - bw / 2) < 0.01 and abs(centre["y"] - bh / 2) < 0.01,
                      f"{base}: the silhouette is not at the board's centre")
            # The board's width follows the window (W / g design points): the narrowest
            # window the game is laid out for is 4:3.
            narrowest = H * 4 / 3
            report.ok(bw * scale <= 0.5 * narrowest - 150 and bh * scale <= 0.8 * H,
                      f"{base}: the board ({bw * scale:.0f}x{bh * scale:.0f}) does not fit between the inner columns")
            pieces = [n for n in layers if n != board_layer]
            report.ok(4 <= len(pieces), f"{base}: only {len(pieces)} pieces")
            sizes = [images[n].size for n in pieces]
            report.ok(jigsaw.columns_needed(sizes) <= 4, f"{base}: the loose pieces need more than four columns")
            cover = np.zeros((bh, bw), np.int32)
            for n in pieces:
                a = np.asarray(images[n])[:, :, 3] > 0
                ph, pw = a.shape
                x = int(round(layers[n][n]["x"] - pw / 2))
                y = int(round(bh - layers[n][n]["y"] - ph / 2))
                if not report.ok(0 <= x and 0 <= y and x + pw <= bw and y + ph <= bh, f"{base}{n}: lies off the board"):
                    continue
                cover[y:y + ph, x:x + pw] += a
            sil = np.asarray(board)
            white = (sil[:, :, 3] > 200) & (sil[:, :, :3].min(axis=2) > 250)
            covered = float((cover[white] > 0).mean()) if white.any() else 0.0
            overlap = float((cover > 1).sum()) / max(1, int((cover > 0).sum()))
            report.ok(covered >= 0.995, f"{base}: the pieces cover {covered * 100:.1f}% of the silhouette")
            # Neighbours overlap by a few pixels along their cuts, and no more.
            report.ok(overlap <= 0.12, f"{base}: {overlap * 100:.1f}% of the pieces overlap")
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--key", required=True, help="the scramble key, 0xNN")
    args = parser.parse_args()
    key = int(args.key, 16)
    report = Report()
    textures = check_textures(report, args.assets)
    animals = check_animals(report, args.assets, args.catalogue)
    skeletons = check_skeletons(report, args.assets, key)
    puzzles = check_jigsaw(report, args.assets, key)
    for problem in report.problems:
        print("check_art: " + problem)
    print(f"check_art: {len(textures)} texture files, {animals} animals, {skeletons} skeletons, {puzzles} puzzles; "
          f"{report.checks} checks, {len(report.problems)} problems")
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main())

