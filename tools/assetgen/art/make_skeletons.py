#!/usr/bin/python3
"""Builds the skeletons of one set listed in assets/skeletons/skeletons.json.

Usage: make_skeletons.py --out ASSET_DIR --work DIR --scrambler TOOL --set NAME [--stamp FILE]

For each skeleton of the set: the skeleton JSON (scrambled with the game's key
through the game's own scrambling tool when the list says so), its atlas and the
atlas page PNG. The rig code under rigs/ draws and animates; this script checks
that every slot and animation the game names is there, then writes the files.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import imaging, paths, skeleton, steps  # noqa: E402
import rigs  # noqa: E402


def load_list():
    with open(paths.assets_source("skeletons", "skeletons.json"), encoding="utf-8") as handle:
        return json.load(handle)


def check_names(entry, rig):
    slots = {s["name"] for s in rig.slots}
    missing = [s for s in entry["slots"] if s not in slots]
    missing += [a for a in entry["animations"] if a not in rig.animations]
    extra = [a for a in rig.animations if a not in entry["animations"]]
    if missing or extra:
        raise SystemExit(f"make_skeletons: {entry['json']}: missing {missing}, unexpected animations {extra}")


def write(entry, rig, out, work, scrambler):
    json_path = os.path.join(out, entry["json"])
    atlas_path = os.path.join(out, entry["atlas"])
    os.makedirs(os.path.dirname(json_path), exist_ok=True)
    page_name = os.path.splitext(os.path.basename(entry["atlas"]))[0] + ".png"
    page, atlas_text = skeleton.atlas(rig.images, page_name)
    imaging.save(page, os.path.join(os.path.dirname(atlas_path), page_name))
    with open(atlas_path + ".tmp", "w", encoding="utf-8") as handle:
        handle.write(atlas_text)
    os.replace(atlas_path + ".tmp", atlas_path)
    plain = os.path.join(work, entry["json"])
    os.makedirs(os.path.dirname(plain), exist_ok=True)
    with open(plain, "w", encoding="utf-8") as handle:
        handle.write(rig.json_text())
    if entry["scrambled"]:
        subprocess.run([scrambler, plain, json_path + ".tmp"], check=True)
        os.replace(json_path + ".tmp", json_path)
    else:
        shutil.copyfile(plain, json_path)
    return [entry["json"], entry["atlas"], os.path.join(os.path.dirname(entry["atlas"]), page_name)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--scrambler", required=True)
    parser.add_argument("--set", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()

    started = time.time()
    listing = load_list()
    entries = [e for e in listing["skeletons"] if e["set"] == args.set]
    if not entries:
        raise SystemExit(f"make_skeletons: no skeletons in set {args.set}")
    written = []
    for entry in entries:
        rig = rigs.build(entry, listing)
        check_names(entry, rig)
        written += write(entry, rig, args.out, args.work, args.scrambler)
    steps.finish(args.stamp, written, f"make_skeletons: {args.set}: {len(entries)} skeletons", started)


if __name__ == "__main__":
    main()
