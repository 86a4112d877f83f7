#!/usr/bin/env python3
"""Puts the web site together beside the compiled game (scripts/web runs it).

- the asset tree and the fonts the game draws with, packed into moxalo.data (loaded
  by assets.js): the fonts at the places the desktop finds them, the CJK face cut
  down to the characters the game's own texts use;
- the voice packs, served beside the game as voice_packs/;
- the icons of the web app manifest, made from the home screen's Animals house;
- sw.js, the service worker, with the list of files it keeps for offline play and a
  version that changes with any of them.
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

FONT_DIR = "/usr/share/fonts"
FONTS = [
    "truetype/liberation2/LiberationSans-Regular.ttf",
    "truetype/liberation2/LiberationSans-Bold.ttf",
    "truetype/liberation2/LiberationSans-Italic.ttf",
    "truetype/liberation2/LiberationSans-BoldItalic.ttf",
    "truetype/noto/NotoSans-Regular.ttf",
    "truetype/noto/NotoSansArabic-Regular.ttf",
    "truetype/noto/NotoSansDevanagari-Regular.ttf",
    "truetype/noto/NotoSansThai-Regular.ttf",
    "truetype/noto/NotoSansSymbols-Regular.ttf",
    "truetype/noto/NotoSansSymbols2-Regular.ttf",
]
CJK = "opentype/noto/NotoSansCJK-Regular.ttc"
TEXT_SUFFIXES = (".json", ".txt", ".plist", ".strings", ".csv", ".xml")


def game_characters(assets):
    """Every character in the asset tree's texts (strings, names, catalogue)."""
    chars = set()
    for folder, _, files in os.walk(assets):
        for name in files:
            path = os.path.join(folder, name)
            if not name.endswith(TEXT_SUFFIXES) and "localized" not in path:
                continue
            try:
                with open(path, encoding="utf-8") as f:
                    chars.update(f.read())
            except (UnicodeDecodeError, OSError):
                continue
    return chars


def subset_cjk(source, target, chars):
    """The faces of the collection, each cut down to `chars`, as a collection again."""
    from fontTools import subset
    from fontTools.ttLib import TTCollection

    collection = TTCollection(source)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    faces = []
    text = "".join(sorted(c for c in chars if ord(c) > 0x2E7F))
    for font in collection.fonts:
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        faces.append(font)
    out = TTCollection()
    out.fonts = faces
    out.save(target)


def make_icons(assets, site):
    from PIL import Image

    picture = Image.open(os.path.join(assets, "textures/home_screen/houses/Animals.png")).convert("RGBA")
    for side in (192, 512):
        icon = Image.new("RGBA", (side, side), (124, 196, 239, 255))
        inner = int(side * 0.84)
        scale = min(inner / picture.width, inner / picture.height)
        size = (max(1, int(picture.width * scale)), max(1, int(picture.height * scale)))
        fitted = picture.resize(size, Image.LANCZOS)
        icon.alpha_composite(fitted, ((side - size[0]) // 2, (side - size[1]) // 2))
        icon.save(os.path.join(site, f"icon-{side}.png"))


def pack_assets(assets, site, fonts_root):
    packager = "/usr/share/emscripten/tools/file_packager.py"
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run(
        [sys.executable, packager, os.path.join(site, "moxalo.data"), "--preload",
         f"{assets}@/assets", f"{fonts_root}@{FONT_DIR}", "--js-output=" + os.path.join(site, "assets.js"),
         "--no-node"],
        check=True, env=env, stdout=subprocess.DEVNULL)


def write_service_worker(site, page):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), site)
            if rel.startswith("voice_packs/") or rel == "sw.js":
                continue
            files.append(rel)
    files.sort()
    digest = hashlib.sha256()
    for rel in files:
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(rel.encode() + b"\0" + f.read())
    with open(os.path.join(page, "sw.js"), encoding="utf-8") as f:
        text = f.read()
    text = text.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    text = text.replace("['@FILES@']", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--packs", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--page", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as fonts_root:
        for rel in FONTS:
            source = os.path.join(FONT_DIR, rel)
            if os.path.isfile(source):
                os.makedirs(os.path.dirname(os.path.join(fonts_root, rel)), exist_ok=True)
                shutil.copyfile(source, os.path.join(fonts_root, rel))
            else:
                print(f"site: font {source} is missing; its texts fall back", file=sys.stderr)
        cjk = os.path.join(FONT_DIR, CJK)
        if os.path.isfile(cjk):
            os.makedirs(os.path.dirname(os.path.join(fonts_root, CJK)), exist_ok=True)
            subset_cjk(cjk, os.path.join(fonts_root, CJK), game_characters(args.assets))
        pack_assets(os.path.abspath(args.assets), args.site, fonts_root)

    if os.path.isdir(args.packs):
        shutil.copytree(args.packs, os.path.join(args.site, "voice_packs"))
    make_icons(args.assets, args.site)
    write_service_worker(args.site, args.page)


if __name__ == "__main__":
    main()
