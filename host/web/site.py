#!/usr/bin/env python3
"""Puts the web site together beside the compiled game (scripts/web runs it).

- what the first screens need, packed into moxalo.data (loaded by assets.js before
  the game starts): the splash's, the home screen's and the settings' files and the
  fonts of Latin script, at the places the desktop finds them;
- the rest in parts under more/ (more/index.json lists each part's files with
  their places in it and their SHA-256), which the page fetches once the home
  screen is up: the other screens' pictures, sounds and skeletons, and one part
  per script's fonts (the page fetches its language's before the game starts), the
  CJK face cut down to the characters the game's own texts use;
- the voice packs, served beside the game as voice_packs/;
- the icons of the web app manifest, made from the home screen's Animals house;
- sw.js, the service worker, with the list of files it keeps for offline play and a
  version that changes with any of them.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

FONT_DIR = "/usr/share/fonts"
# The game's own list of the system fonts it draws with (engine/text/FontLibrary.cpp).
FONT_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../engine/text/SystemFonts.def")
# Folders of the asset tree that no screen before the houses uses: they come later.
LATER = (
    "textures/animals/", "textures/animal_group_screen/", "textures/animal_fun_screen/",
    "textures/jigsaw_screen/", "textures/soundboard_screen/", "textures/games_house_screen/",
    "textures/completion_effect/", "animations/animal_fun_screen/", "jigsaw/",
    "sound/effects/animals/", "sound/effects/animal_fun/", "sound/effects/jigsaw/",
    "sound/effects/level_completion_effects/",
)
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


def system_fonts():
    """(role, path, script) of every line of the game's font list."""
    with open(FONT_LIST, encoding="utf-8") as f:
        text = f.read()
    found = re.findall(r'^MOXALO_SYSTEM_FONT\((\w+), "([^"]+)", (\w+)\)', text, re.M)
    if not found:
        sys.exit(f"site: no fonts listed in {FONT_LIST}")
    return found


def write_parts(site, parts):
    """Each part's files, one after another, in more/<name>.bin; more/index.json says
    where each file lies in it, where it goes and its SHA-256."""
    os.makedirs(os.path.join(site, "more"), exist_ok=True)
    index = {"parts": []}
    for name, files in parts:
        data = f"more/{name}.bin"
        entries, offset = [], 0
        with open(os.path.join(site, data), "wb") as out:
            for source, target in sorted(files, key=lambda f: f[1]):
                with open(source, "rb") as f:
                    body = f.read()
                out.write(body)
                entries.append([target, offset, len(body), hashlib.sha256(body).hexdigest()])
                offset += len(body)
        index["parts"].append({"name": name, "data": data, "size": offset, "files": entries})
    with open(os.path.join(site, "more", "index.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, separators=(",", ":"))


def split_assets(assets, first_root):
    """Links the files of the first screens into `first_root`; the rest, as
    (source, place in the page's file system)."""
    later = []
    for folder, _, names in os.walk(assets):
        for name in names:
            source = os.path.join(folder, name)
            rel = os.path.relpath(source, assets).replace(os.sep, "/")
            if rel.startswith(LATER):
                later.append((source, "/assets/" + rel))
                continue
            target = os.path.join(first_root, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            try:
                os.link(source, target)
            except OSError:
                shutil.copyfile(source, target)
    return later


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


def pack_first(assets, site, fonts_root):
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

    with tempfile.TemporaryDirectory() as scratch:
        first_assets = os.path.join(scratch, "assets")
        fonts_root = os.path.join(scratch, "fonts")
        cut = os.path.join(scratch, "cut")
        for folder in (first_assets, fonts_root, cut):
            os.makedirs(folder)
        parts = {"more": split_assets(args.assets, first_assets)}
        for role, rel, script in system_fonts():
            source = os.path.join(FONT_DIR, rel)
            if role == "Spare":
                continue
            if not os.path.isfile(source):
                print(f"site: font {source} is missing; its texts fall back", file=sys.stderr)
                continue
            if role == "Cjk":
                subset = os.path.join(cut, os.path.basename(rel))
                subset_cjk(source, subset, game_characters(args.assets))
                source = subset
            if script == "latin":
                os.makedirs(os.path.dirname(os.path.join(fonts_root, rel)), exist_ok=True)
                shutil.copyfile(source, os.path.join(fonts_root, rel))
            else:
                part = "more" if script in ("extra", "symbols") else f"fonts-{script}"
                parts.setdefault(part, []).append((source, f"{FONT_DIR}/{rel}"))
        pack_first(first_assets, args.site, fonts_root)
        # The screens' files first, then the fonts of other languages.
        write_parts(args.site, sorted(parts.items(), key=lambda p: (p[0] != "more", p[0])))

    if os.path.isdir(args.packs):
        shutil.copytree(args.packs, os.path.join(args.site, "voice_packs"))
    make_icons(args.assets, args.site)
    write_service_worker(args.site, args.page)


if __name__ == "__main__":
    main()
