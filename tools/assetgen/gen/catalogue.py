"""The animal catalogue: checks the source, writes data/animals_data.json scrambled.

The source (assets/catalogue/animals.json) carries, beside the game's keys, a
"picture" object per animal for the art step; the game's file holds the game's
keys only.
"""

import json
import os

from . import common

SOURCE = ("catalogue", "animals.json")
GROUPS = ["Animal", "Birds", "Insects", "Reptiles", "Sea Animals", "Animal Babies"]
ANIMAL_KEYS = {
    "name": str, "translation_key": str, "image_file_name": str, "sound_file_name": str,
    "voice_file_name": str, "is_baby": bool, "parent_group_name": str, "parent_name": str,
    "sequence": int,
}
STEM_CHARS = set("abcdefghijklmnopqrstuvwxyz0123456789_")


def load(ctx):
    """The checked catalogue source; raises ContentError on the first fault."""
    path = ctx.src(*SOURCE)
    data = common.load_json(path)
    groups = data.get("animal_gropus")
    if not isinstance(groups, list) or [g.get("name") for g in groups] != GROUPS:
        raise common.ContentError(f"{path}: \"animal_gropus\" must hold the groups {GROUPS} in this order")
    names = {}
    for group in groups:
        folder = group.get("folder_name")
        if not isinstance(folder, str) or not folder or set(folder) - STEM_CHARS:
            raise common.ContentError(f"{path}: group {group['name']} needs a lower-case \"folder_name\"")
        stems = set()
        for animal in group.get("animals", []):
            where = f"{path}: {group['name']}/{animal.get('name')}"
            for key, kind in ANIMAL_KEYS.items():
                if not isinstance(animal.get(key), kind):
                    raise common.ContentError(f"{where}: \"{key}\" must be a {kind.__name__}")
            for key in ("image_file_name", "sound_file_name", "voice_file_name"):
                if not animal[key] or set(animal[key]) - STEM_CHARS:
                    raise common.ContentError(f"{where}: \"{key}\" must be a lower-case file stem")
            if animal["name"] in names:
                raise common.ContentError(f"{where}: the name is used twice")
            if animal["image_file_name"] in stems:
                raise common.ContentError(f"{where}: the picture stem is used twice in the group")
            stems.add(animal["image_file_name"])
            if not isinstance(animal.get("picture", {}).get("emoji"), str):
                raise common.ContentError(f"{where}: \"picture\" needs the \"emoji\" it is drawn from")
            names[animal["name"]] = group["name"]
    for group in groups:
        for animal in group["animals"]:
            if animal["is_baby"] and names.get(animal["parent_name"]) != animal["parent_group_name"]:
                raise common.ContentError(
                    f"{path}: baby {animal['name']} names a parent that is not in group {animal['parent_group_name']}")
    return groups


def game_catalogue(groups):
    """The document the game reads: its own keys only, groups and animals in order."""
    return {"animal_gropus": [
        {"name": g["name"], "folder_name": g["folder_name"],
         "animals": [{key: a[key] for key in ANIMAL_KEYS} for a in g["animals"]]}
        for g in groups]}


def build(ctx, scrambler):
    groups = load(ctx)
    plain = ctx.tmp("catalogue", "animals_data.plain.json")
    common.write_text(plain, json.dumps(game_catalogue(groups), indent=1, ensure_ascii=False) + "\n")
    target = ctx.out("data", "animals_data.json")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    common.run([scrambler, plain, target])
