"""Animal calls, the game's effects and the music track.

Sources: assets/sounds/calls.json (one synthesiser recipe per "voice_file_name",
see synth.py), the recorded calls that replace some of them
(assets/sounds/recorded/, see recordings.py) and assets/sounds/music.json (the
tune: tempo, chords, melody). Every call, recorded or synthesised, is brought to
the spoken lines' loudness.
The Animal Fun effects are built from the animals' own calls, so each animal
sounds like itself when it is tapped or swiped.

Index: calls · Animal Fun effects · other effects · music.
"""

import os

import numpy as np

from . import audio, catalogue, common, packlines, recordings, synth

RATE = synth.RATE


def load_calls(ctx):
    path = ctx.src("sounds", "calls.json")
    calls = common.load_json(path).get("calls", {})
    if not isinstance(calls, dict):
        raise common.ContentError(f"{path}: \"calls\" must map each voice_file_name to a recipe")
    return path, calls


def finish(signal, target_db=audio.TARGET_RMS_DB):
    return audio.fade(audio.normalise(signal, target_db), RATE)


def write(ctx, relative, signal, bitrate=96):
    audio.encode_mp3(ctx.out(relative), signal, RATE, bitrate)


# calls ---------------------------------------------------------------------

def synthesised_call(recipe, stem):
    signal = synth.render(recipe, seed=sum(map(ord, stem)))
    return audio.fade(audio.normalise_loudness(signal, RATE), RATE)


def build_calls(ctx):
    path, calls = load_calls(ctx)
    faults = recordings.check(ctx)
    if faults:
        raise common.ContentError("; ".join(faults))
    recorded = recordings.recorded_calls(ctx)
    for group in catalogue.load(ctx):
        for animal in group["animals"]:
            stem = animal["voice_file_name"]
            if stem in recorded:
                signal = recorded[stem]
            elif stem in calls:
                signal = synthesised_call(calls[stem], stem)
            else:
                raise common.ContentError(f"{path}: no recipe for the call of {animal['name']} (\"{stem}\")")
            write(ctx, f"sound/effects/animals/{group['folder_name']}/voice/{stem}.mp3", signal)


# Animal Fun effects ------------------------------------------------------------

PLUCK = [[0, 0], [0.02, 1], [0.3, 0.35], [1, 0]]
SOFT = [[0, 0], [0.3, 1], [0.7, 0.8], [1, 0]]

# The playful sound that starts each reaction, before the animal's own voice.
REACTION_CUES = {
    "head_tap": [{"wave": "sine", "dur": 0.45, "f": [[0, 260], [0.15, 620], [1, 420]], "a": PLUCK, "vib": [14, 0.06]}],
    "body_tap": [{"wave": "tri", "dur": 0.3, "f": [[0, 220], [1, 120]], "a": PLUCK},
                 {"wave": "tri", "dur": 0.25, "f": [[0, 330], [1, 180]], "a": PLUCK, "at": 0.12, "gain": 0.6}],
    "leg_tap": [{"wave": "noise", "dur": 0.06, "f": [], "a": PLUCK, "band": [700, 2500], "rep": 2, "every": 0.16},
                {"wave": "sine", "dur": 0.12, "f": [[0, 900], [1, 850]], "a": PLUCK, "rep": 2, "every": 0.16, "gain": 0.5}],
    "left_swipe": [{"wave": "noise", "dur": 0.45, "f": [], "a": SOFT, "band": [400, 2200], "gain": 0.8},
                   {"wave": "sine", "dur": 0.45, "f": [[0, 900], [1, 500]], "a": SOFT, "gain": 0.25}],
    "right_swipe": [{"wave": "noise", "dur": 0.45, "f": [], "a": SOFT, "band": [700, 3500], "gain": 0.8},
                    {"wave": "sine", "dur": 0.45, "f": [[0, 500], [1, 900]], "a": SOFT, "gain": 0.25}],
    "top_swipe": [{"wave": "sine", "dur": 0.5, "f": [[0, 450], [1, 1500]], "a": SOFT, "vib": [7, 0.01]}],
    "down_swipe": [{"wave": "sine", "dur": 0.5, "f": [[0, 1500], [1, 450]], "a": SOFT, "vib": [7, 0.01]}],
}

# The gentle idle loop of each Animal Fun animal: breathing in its size, and a
# little sound of its own.
IDLE_LOOPS = {
    "elephant": {"breath": [150, 900], "parts": [{"wave": "sine", "dur": 1.6, "f": [[0, 55], [1, 52]], "a": SOFT, "at": 0.6, "gain": 0.5}]},
    "giraffe": {"breath": [250, 1400], "parts": [{"wave": "sine", "dur": 1.2, "f": [[0, 98], [1, 96]], "a": SOFT, "at": 2.4, "gain": 0.35}]},
    "kangaroo": {"breath": [300, 1600], "parts": [{"wave": "sine", "dur": 0.18, "f": [[0, 110], [1, 50]], "a": PLUCK, "at": 1.2, "rep": 2, "every": 0.5}]},
    "lion": {"breath": [120, 800], "parts": [{"wave": "noise", "dur": 2.0, "f": [], "a": SOFT, "band": [60, 400], "trem": [22, 0.7], "at": 1.0, "gain": 0.5}]},
    "parrot": {"breath": [600, 2500], "parts": [{"wave": "sine", "dur": 0.12, "f": [[0, 2400], [1, 3000]], "a": SOFT, "at": 1.4, "rep": 2, "every": 0.16, "gain": 0.35}]},
    "rabbit": {"breath": [800, 3000], "parts": [{"wave": "noise", "dur": 0.07, "f": [], "a": SOFT, "band": [2500, 7000], "at": 1.0, "rep": 4, "every": 0.13, "gain": 0.4}]},
    "monkey": {"breath": [300, 1800], "parts": [{"wave": "sine", "dur": 0.4, "f": [[0, 320], [0.5, 420], [1, 360]], "a": SOFT, "at": 2.2, "gain": 0.3}]},
}
IDLE_SECONDS = 4.0
IDLE_LEVEL_DB = -26.0  # quieter than the calls: it plays on and on


def voice_snippet(recipe, stem, longest=1.3, recorded=None):
    """The start of the animal's call: its recording where it has one."""
    signal = recorded if recorded is not None else synth.render(recipe, seed=sum(map(ord, stem)))
    return audio.fade(audio.normalise(signal[: int(longest * RATE)]), RATE, 0.005, 0.15)


def reaction(cue, voice):
    cue_signal = audio.normalise(synth.render({"parts": cue}), -20.0)
    start = int(cue_signal.size * 0.6)
    out = np.zeros(max(cue_signal.size, start + voice.size))
    out[:cue_signal.size] += cue_signal
    out[start:start + voice.size] += voice
    return finish(out)


def idle_loop(idle):
    lo, hi = idle["breath"]
    breaths = [{"wave": "noise", "dur": 1.3, "f": [], "a": [[0, 0], [0.45, 1], [0.6, 0.7], [1, 0]],
                "band": [lo, hi], "at": at, "gain": 0.6} for at in (0.0, IDLE_SECONDS / 2)]
    signal = synth.render({"parts": breaths + idle["parts"]})
    looped = synth.loop(signal, int(IDLE_SECONDS * RATE))
    # No fades: the loop is cyclic, so its end runs straight into its start.
    return audio.normalise(looped, IDLE_LEVEL_DB)


def build_animal_fun(ctx, calls):
    recorded = recordings.recorded_calls(ctx)
    for animal, reactions in packlines.FUN_REACTIONS.items():
        folder = f"sound/effects/animal_fun/{animal}"
        write(ctx, f"{folder}/default.mp3", idle_loop(IDLE_LOOPS[animal]))
        voice = voice_snippet(calls[animal], animal, recorded=recorded.get(animal))
        for name in reactions:
            write(ctx, f"{folder}/{name}.mp3", reaction(REACTION_CUES[name], voice))


# other effects -------------------------------------------------------------

def clapping(seconds=2.4, clappers=6, seed=7):
    rng = np.random.default_rng(seed)
    out = np.zeros(int(seconds * RATE) + RATE // 4)
    for _ in range(clappers):
        t = rng.uniform(0, 0.1)
        rate = rng.uniform(3.6, 4.8)
        while t < seconds:
            n = int(0.05 * RATE)
            clap = rng.uniform(-1, 1, n) * np.exp(-np.arange(n) / (0.007 * RATE))
            clap = synth.band(clap, rng.uniform(700, 1200), rng.uniform(4000, 6500)) * rng.uniform(0.6, 1.0)
            start = int(t * RATE)
            out[start:start + n] += clap
            t += 1.0 / rate * rng.uniform(0.85, 1.15)
    envelope = np.interp(np.arange(out.size) / RATE, [0, 0.15, seconds * 0.7, seconds + 0.25], [0.3, 1.0, 1.0, 0.0])
    return finish(out * envelope)


OTHER_EFFECTS = {
    "sound/effects/misc/error.mp3": {"parts": [
        {"wave": "tri", "dur": 0.22, "f": [[0, 440], [1, 415]], "a": PLUCK},
        {"wave": "tri", "dur": 0.38, "f": [[0, 330], [1, 294]], "a": PLUCK, "at": 0.2}]},
    "sound/effects/level_completion_effects/Balloon_blast.mp3": {"parts": [
        {"wave": "noise", "dur": 0.3, "f": [], "a": [[0, 0], [0.01, 1], [0.15, 0.25], [1, 0]], "band": [250, 9000]},
        {"wave": "sine", "dur": 0.2, "f": [[0, 140], [1, 45]], "a": PLUCK, "gain": 0.7}]},
    "sound/effects/jigsaw/piece_add1.mp3": {"parts": [
        {"wave": "noise", "dur": 0.04, "f": [], "a": PLUCK, "band": [900, 3500]},
        {"wave": "sine", "dur": 0.35, "f": [[0, 880], [1, 880]], "a": PLUCK, "at": 0.02, "gain": 0.6}]},
    "sound/effects/jigsaw/piece_add2.mp3": {"parts": [
        {"wave": "noise", "dur": 0.04, "f": [], "a": PLUCK, "band": [900, 3500]},
        {"wave": "sine", "dur": 0.2, "f": [[0, 1047], [1, 1047]], "a": PLUCK, "at": 0.02, "gain": 0.6},
        {"wave": "sine", "dur": 0.4, "f": [[0, 1568], [1, 1568]], "a": PLUCK, "at": 0.12, "gain": 0.6}]},
}


def build_effects(ctx):
    path, calls = load_calls(ctx)
    missing = [a for a in packlines.FUN_REACTIONS if a not in calls]
    if missing:
        raise common.ContentError(f"{path}: the Animal Fun animals {missing} need a call")
    build_animal_fun(ctx, calls)
    for relative, recipe in OTHER_EFFECTS.items():
        write(ctx, relative, finish(synth.render(recipe)))
    write(ctx, "sound/effects/level_completion_effects/clapping.mp3", clapping())


# music ---------------------------------------------------------------------

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_hz(name):
    semitone = NOTE_STEPS[name[0]] + (1 if "#" in name else 0) - (1 if name[1:2] == "b" else 0)
    octave = int(name.lstrip("ABCDEFG#b"))
    return 440.0 * 2.0 ** ((semitone + 12 * (octave + 1) - 69) / 12.0)


def decaying(freq, seconds, decay, partials):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for multiple, level in partials:
        out += level * np.sin(2 * np.pi * freq * multiple * t)
    attack = np.minimum(1.0, t / 0.004)
    return out * attack * np.exp(-t / decay)


def build_music(ctx):
    path = ctx.src("sounds", "music.json")
    score = common.load_json(path)
    beat = 60.0 / float(score["tempo"])
    per_bar = int(score["beats_per_bar"])
    bars = len(score["chords"])
    length = int(bars * per_bar * beat * RATE)
    tail = int(2 * RATE)
    left, right = np.zeros(length + tail), np.zeros(length + tail)
    rng = np.random.default_rng(3)

    def add(signal, seconds, pan, gain):
        start = int(seconds * RATE)
        end = min(start + signal.size, left.size)
        left[start:end] += signal[:end - start] * gain * (1.0 - pan)
        right[start:end] += signal[:end - start] * gain * pan

    try:
        for bar, beat_in_bar, note, beats in score["melody"]:
            at = ((bar - 1) * per_bar + (beat_in_bar - 1)) * beat
            tone = decaying(note_hz(note), beats * beat + 0.6, 0.35 + 0.15 * beats,
                            [(1, 1.0), (2, 0.15), (4, 0.25), (9.2, 0.04)])
            add(tone, at, 0.58, 0.32)
        for index, chord in enumerate(score["chords"]):
            bar_start = index * per_bar * beat
            root = note_hz(score["bass"][chord])
            for b in (0, 2):
                add(decaying(root, beat * 2, 0.35, [(1, 1.0), (2, 0.35), (3, 0.1)]), bar_start + b * beat, 0.5, 0.34)
            for b in (1, 3):
                for i, name in enumerate(score["chord_notes"][chord]):
                    add(decaying(note_hz(name), beat, 0.18, [(1, 1.0), (2, 0.3), (3, 0.12)]),
                        bar_start + b * beat + i * 0.012, 0.38, 0.11)
            for b in range(per_bar):
                if b in (0, 2):
                    n = int(0.25 * RATE)
                    kick = np.sin(2 * np.pi * np.cumsum(np.linspace(110, 45, n)) / RATE) * np.exp(-np.arange(n) / (0.07 * RATE))
                    add(kick, bar_start + b * beat, 0.5, 0.3)
                for half in (0.0, 0.5):
                    n = int(0.06 * RATE)
                    shake = synth.band(rng.uniform(-1, 1, n) * np.exp(-np.arange(n) / (0.015 * RATE)), 5000, 11000)
                    add(shake, bar_start + (b + half) * beat, 0.65, 0.09 if half else 0.14)
    except (KeyError, TypeError, ValueError) as error:
        raise common.ContentError(f"{path}: {error}") from error

    # Fold the ringing past the last bar into the first, so the track loops with no seam.
    stereo = np.stack([synth.loop(left, length), synth.loop(right, length)], axis=1)
    stereo = audio.fade(audio.normalise(stereo, -17.0), RATE, 0.003, 0.003)
    audio.encode_mp3(ctx.out(packlines.MUSIC), stereo, RATE, bitrate=128)
