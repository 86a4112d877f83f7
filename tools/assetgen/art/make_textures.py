#!/usr/bin/python3
"""Paints the textures of one family listed in assets/art/textures.json.

Usage: make_textures.py --out ASSET_DIR --family NAME [--stamp FILE]

Files shared by two names are painted once. A stamp file listing what was
written lets the build know the family is complete.
"""

import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import imaging, paths, steps  # noqa: E402
from painters import RECIPES  # noqa: E402


def load_entries():
    with open(paths.assets_source("art", "textures.json"), encoding="utf-8") as handle:
        return json.load(handle)["textures"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--family", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()

    started = time.time()
    written = []
    seen = set()
    for entry in load_entries():
        if entry["family"] != args.family or entry["file"] in seen:
            continue
        seen.add(entry["file"])
        painter = RECIPES[entry["recipe"]]
        image = painter(entry)
        if list(image.size) != entry["size"]:
            raise SystemExit(f"make_textures: {entry['file']} painted at {image.size}, expected {entry['size']}")
        imaging.save(image, os.path.join(args.out, entry["file"]))
        written.append(entry["file"])
    if not written:
        raise SystemExit(f"make_textures: no textures in family {args.family}")
    steps.finish(args.stamp, written, f"make_textures: {args.family}: {len(written)} files", started)


if __name__ == "__main__":
    main()
