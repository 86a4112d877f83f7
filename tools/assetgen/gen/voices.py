"""Spoken lines and names of one language, in the voice speakers.VOICES gives it.

Source: assets/voices/<code>.json with the text of every pack line ("lines"), of every group name ("groups", by folder) and, in
"names", spoken names that differ from the animal's title in the string table
(a spelling the speech engine reads better). English is written into the asset
tree; every other language into a staging folder that the pack step archives.
"""

import os

from . import audio, catalogue, common, packlines, speakers, strings


def source_path(ctx, code):
    return ctx.src("voices", f"{code}.json")


def pack_folder(ctx, code):
    """Where the files of sound_pack_<code>/ are written."""
    if code == "en":
        return ctx.out("sound", "effects", "sound_pack_en")
    return ctx.tmp("voices", code, f"sound_pack_{code}")


def texts(ctx, code, groups):
    """Relative path inside the pack -> text to speak, for every pack file."""
    source = common.load_json(source_path(ctx, code))
    table = strings.load_table(ctx, code)
    lines = source.get("lines", {})
    spoken = {}
    for folder, stem in packlines.PACK_LINES:
        if not lines.get(stem):
            raise common.ContentError(f"{source_path(ctx, code)}: no text for the line \"{stem}\"")
        spoken[f"{folder}{stem}_{code}.mp3"] = lines[stem]
    names = source.get("names", {})
    for group in groups:
        folder = group["folder_name"]
        name = source.get("groups", {}).get(folder)
        if not name:
            raise common.ContentError(f"{source_path(ctx, code)}: no spoken name for the group \"{folder}\"")
        spoken[f"animals/group_names/{folder}_{code}.mp3"] = name
        for animal in group["animals"]:
            text = names.get(animal["sound_file_name"]) or table.get(animal["translation_key"])
            if not text:
                raise common.ContentError(f"{source_path(ctx, code)}: no spoken name for {animal['name']}")
            spoken[f"animals/{folder}/{animal['sound_file_name']}.mp3"] = text
    return source, spoken


def build(ctx, code):
    groups = catalogue.load(ctx)
    _, spoken = texts(ctx, code, groups)
    folder = pack_folder(ctx, code)
    voice = speakers.voice_of(code)
    clips = speakers.speak_all(voice, list(spoken.values()))
    for relative, (samples, rate) in zip(spoken, clips):
        audio.encode_mp3(os.path.join(folder, relative), samples, rate, bitrate=48)
