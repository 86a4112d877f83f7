#!/usr/bin/python3
"""Checks a built asset tree and its voice packs the way the game will read them.

    validate_assets.py --source <repo> --assets <tree> --packs <dir> --scrambler <tool>

Prints every fault found (not only the first) and exits 1 when there is any.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys
import urllib.parse
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def resolved(manifest, path):
    """The manifest's addresses made absolute from the file it sits in."""
    base = "file://" + urllib.parse.quote(os.path.abspath(path))
    return {k: urllib.parse.urljoin(base, str(manifest.get(k, "")))
            for k in ("packageUrl", "remoteManifestUrl", "remoteVersionUrl")}


def main():
    parser = argparse.ArgumentParser()
    for option in ("--source", "--assets", "--packs", "--scrambler"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    sys.path.insert(0, os.path.join(args.source, "tools", "assetgen"))
    from gen import clipcheck, common, packlines, packs, recordings, strings

    faults = []
    tree = args.assets

    def exists(relative, what):
        if not os.path.isfile(os.path.join(tree, relative)):
            faults.append(f"missing {what}: {relative}")
            return False
        return True

    def is_mp3(relative, what):
        if exists(relative, what):
            with open(os.path.join(tree, relative), "rb") as f:
                head = f.read(3)
            if not (head == b"ID3" or (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)):
                faults.append(f"not an MP3 file: {relative}")

    # The catalogue, unscrambled by the game's own routine.
    groups = []
    catalogue_path = os.path.join(tree, "data", "animals_data.json")
    try:
        plain = subprocess.run([args.scrambler, catalogue_path, "-"], check=True, capture_output=True).stdout
        groups = json.loads(plain.decode("utf-8"))["animal_gropus"]
    except (subprocess.CalledProcessError, ValueError, KeyError) as error:
        faults.append(f"{catalogue_path} does not unscramble into the catalogue: {error}")
    wanted = [("Animal", 40), ("Birds", 12), ("Insects", 12), ("Reptiles", 7), ("Sea Animals", 12), ("Animal Babies", 8)]
    if [g.get("name") for g in groups] != [name for name, _ in wanted]:
        faults.append(f"catalogue groups are {[g.get('name') for g in groups]}")
    names = {a["name"]: g["name"] for g in groups for a in g.get("animals", [])}
    for group, (_, least) in zip(groups, wanted):
        if len(group.get("animals", [])) < least:
            faults.append(f"group {group['name']} has {len(group['animals'])} animals, fewer than {least}")
    for name in ("Elephant", "Giraffe", "Kangaroo", "Lion", "Monkey", "Parrot", "Rabbit"):
        if name not in names:
            faults.append(f"the catalogue lacks {name}")

    # Every file a catalogue path names, and the English voice pack.
    english = "sound/effects/sound_pack_en/"
    for group in groups:
        f = group["folder_name"]
        is_mp3(f"{english}animals/group_names/{f}_en.mp3", "English group name")
        for a in group["animals"]:
            if a["is_baby"] and names.get(a["parent_name"]) != a["parent_group_name"]:
                faults.append(f"{a['name']}: parent {a['parent_name']} is not in {a['parent_group_name']}")
            exists(f"textures/animals/{f}/{a['image_file_name']}.webp", "picture")
            exists(f"textures/animals/thumbnails/{f}/{a['image_file_name']}.webp", "thumbnail")
            is_mp3(f"sound/effects/animals/{f}/voice/{a['voice_file_name']}.mp3", "call")
            is_mp3(f"{english}animals/{f}/{a['sound_file_name']}.mp3", "English name")
    for relative in packlines.pack_line_paths("en"):
        is_mp3(english + relative, "English pack line")
    for relative in packlines.EFFECTS + [packlines.MUSIC]:
        is_mp3(relative, "effect")

    # String tables, by the game's reader rules, against the English one.
    reference = None
    titles = [a["translation_key"] for g in groups for a in g["animals"]]
    for code in common.LANGUAGES:
        path = os.path.join(tree, "localized", f"localized_{code}")
        if not os.path.isfile(path):
            faults.append(f"missing string table {path}")
            continue
        with open(path, "rb") as f:
            table, more = strings.check_file(path, f.read(), reference)
        faults += more
        if code == "en":
            reference = table
            faults += [f"{path}: no title \"{key}\"" for key in titles if key not in table]

    # Every downloadable pack: manifests, archive hash and size, archive contents.
    for code in common.PACK_LANGUAGES:
        n = packs.names(code)
        served = os.path.join(args.packs, code)
        try:
            with open(os.path.join(served, n["remote"]), encoding="utf-8") as f:
                remote = json.load(f)
            with open(os.path.join(served, n["version"]), encoding="utf-8") as f:
                version = json.load(f)
            with open(os.path.join(tree, "assets_manager", n["local"]), encoding="utf-8") as f:
                local = json.load(f)
        except (OSError, ValueError) as error:
            faults.append(f"{code}: manifest unreadable: {error}")
            continue
        head = {k: remote.get(k) for k in ("version", "packageUrl", "remoteManifestUrl", "remoteVersionUrl")}
        if version != head:
            faults.append(f"{code}: the version file {version} does not match the manifest {head}")
        # Addresses may be relative to the manifest naming them; the game resolves them so.
        served_at = os.path.join(served, n["remote"])
        local_at = os.path.join(tree, "assets_manager", n["local"])
        if resolved(local, local_at) != resolved(remote, served_at):
            faults.append(f"{code}: the local manifest points elsewhere than the served one: "
                          f"{resolved(local, local_at)} against {resolved(remote, served_at)}")
        if local.get("assets") != {} or local.get("version") == remote.get("version"):
            faults.append(f"{code}: the local manifest must name no assets and an older version")
        if not resolved(remote, served_at)["packageUrl"].endswith(f"/{code}/"):
            faults.append(f"{code}: packageUrl {remote.get('packageUrl')} is not the pack's folder")
        for asset_id, asset in remote.get("assets", {}).items():
            archive = os.path.join(served, asset.get("path", ""))
            try:
                with open(archive, "rb") as f:
                    data = f.read()
            except OSError as error:
                faults.append(f"{code}: {asset_id}: {error}")
                continue
            if len(data) != asset.get("size") or hashlib.sha256(data).hexdigest() != asset.get("sha256"):
                faults.append(f"{code}: {asset_id}: size or SHA-256 differs from the manifest")
            if asset.get("compressed") is not True:
                faults.append(f"{code}: {asset_id}: an archive must be marked compressed")
            with zipfile.ZipFile(archive) as zf:
                entries = zf.namelist()
                if zf.testzip() is not None:
                    faults.append(f"{code}: {asset_id}: a damaged entry")
            bad = [e for e in entries if e.startswith("/") or ".." in e.split("/") or "\\" in e]
            if bad:
                faults.append(f"{code}: unsafe archive entries {bad}")
            expected = {f"sound_pack_{code}/{p}" for p in packlines.pack_paths(code, groups)}
            if set(entries) != expected:
                faults.append(f"{code}: archive lacks {sorted(expected - set(entries))[:5]}, "
                              f"has extra {sorted(set(entries) - expected)[:5]}")
        if not remote.get("assets"):
            faults.append(f"{code}: the served manifest names no archive")

    # Every spoken clip as a listener hears it: audible, unclipped, short, and as
    # loud as the rest of its language, every language as loud as the others.
    clips = {}
    english_folder = os.path.join(tree, english)
    for relative in packlines.pack_paths("en", groups):
        if os.path.isfile(os.path.join(english_folder, relative)):
            with open(os.path.join(english_folder, relative), "rb") as f:
                clips[("en", relative)] = f.read()
    for code in common.PACK_LANGUAGES:
        archive = os.path.join(args.packs, code, packs.names(code)["archive"])
        if os.path.isfile(archive) and zipfile.is_zipfile(archive):
            with zipfile.ZipFile(archive) as zf:
                for entry in zf.namelist():
                    if entry.endswith(".mp3"):
                        clips[(code, entry.split("/", 1)[-1])] = zf.read(entry)

    def measured(item):
        key, data = item
        try:
            return key, clipcheck.measure(*clipcheck.decode_mp3(data))
        except common.ContentError as error:
            return key, error

    measures = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, len(os.sched_getaffinity(0)))) as pool:
        for (code, relative), result in pool.map(measured, clips.items()):
            if isinstance(result, Exception):
                faults.append(f"{code}: {relative} does not decode: {result}")
            else:
                measures.setdefault(code, {})[relative] = result
    for code in sorted(measures):
        faults += clipcheck.faults(code, measures[code])
        print("validate_assets:", clipcheck.summary(code, measures[code]))
    faults += clipcheck.across({code: clipcheck.median_loudness(m) for code, m in measures.items()})

    # Every animal's call: as loud as the other calls and the spoken lines; the
    # recorded ones 0.8-3 s long and matching their provenance table.
    ctx = common.Context(args.source, tree, tree)
    try:
        recorded = {row["voice_file_name"] for row in recordings.load(ctx)}
        faults += recordings.check(ctx)
    except common.ContentError as error:
        recorded = set()
        faults.append(str(error))
    calls = {}
    for group in groups:
        for a in group["animals"]:
            path = os.path.join(tree, f"sound/effects/animals/{group['folder_name']}/voice/{a['voice_file_name']}.mp3")
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    calls[a["voice_file_name"]] = f.read()
    call_measures = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        for stem, result in pool.map(measured, calls.items()):
            if isinstance(result, Exception):
                faults.append(f"calls: {stem} does not decode: {result}")
            else:
                call_measures[stem] = result
    faults += clipcheck.call_faults(call_measures, recorded, clipcheck.median_loudness(measures.get("en", {})))
    print("validate_assets:", clipcheck.summary("calls", call_measures))
    print(f"validate_assets: recorded calls ({len(recorded & set(call_measures))}):",
          " ".join(sorted(recorded & set(call_measures))))
    print(f"validate_assets: synthesised calls ({len(set(call_measures) - recorded)}):",
          " ".join(sorted(set(call_measures) - recorded)))

    for fault in faults:
        print("validate_assets:", fault)
    print(f"validate_assets: {len(faults)} faults in {tree}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
