"""Spoken lines and names of one language, by espeak-ng in that language's voice.

Source: assets/voices/<code>.json with the voice, its speed and pitch, the text
of every pack line ("lines"), of every group name ("groups", by folder) and, in
"names", spoken names that differ from the animal's title in the string table
(a spelling the speech engine reads better). English is written into the asset
tree; every other language into a staging folder that the pack step archives.
"""

import os

from . import audio, catalogue, common, packlines, strings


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


def speak(source, text):
    result = common.run(["espeak-ng", "-v", source["voice"], "-s", str(source.get("speed", 140)),
                         "-p", str(source.get("pitch", 50)), "--stdout", text],
                        env=dict(os.environ, LC_ALL="C.UTF-8"))
    samples, rate = audio.read_wav(result.stdout)
    samples = audio.trim(samples, rate)
    if samples.size < rate // 20:
        raise common.ContentError(f"voice {source['voice']} said nothing for \"{text}\"")
    return audio.fade(audio.normalise(samples), rate), rate


def build(ctx, code):
    groups = catalogue.load(ctx)
    source, spoken = texts(ctx, code, groups)
    folder = pack_folder(ctx, code)
    for relative, text in spoken.items():
        samples, rate = speak(source, text)
        audio.encode_mp3(os.path.join(folder, relative), samples, rate, bitrate=48)
