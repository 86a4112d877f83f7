"""Which synthesizer speaks each language: the one table of voices.

Every voice here is a Debian package that scripts/setup installs. A voice is
(engine, name, settings):
  espeak-ng  name is an espeak-ng voice and variant; "speed" (words a minute)
             and "pitch" (0-99) are its -s and -p.
  festival   name is a Festival voice (voice_<name>); "stretch" slows (above 1)
             or quickens (below 1) its speech (diphone voices only: HTS and
             unit-selection voices keep their own timing); "precomposed_nukta"
             writes a consonant and its nukta sign as the one precomposed letter
             (the Hindi voice reads only that form, and stops at the other).
  flite      name is one of flite's built-in voices.

English is chosen by ear of a machine: `assetgen.py intelligibility` speaks every
English name and line with each of ENGLISH_CANDIDATES, has the offline recogniser
transcribe them, and fails unless VOICES["en"] is the candidate it understands
best. For the other languages no recogniser is packaged; there the voice is the
packaged one of the best kind (HMM or unit selection over diphones over formant
synthesis), and KIND below says which kind each is.
"""

import os
import re
import tempfile

from . import audio, common

ESPEAK = {"speed": 135, "pitch": 62}

# Language -> (engine, voice, settings).
VOICES = {
    "ar": ("espeak-ng", "ar+f3", ESPEAK),
    "de": ("espeak-ng", "de+f3", ESPEAK),
    "en": ("festival", "cmu_us_slt_arctic_hts", {}),
    "es": ("espeak-ng", "es+f3", ESPEAK),
    "fr": ("espeak-ng", "fr-fr+f3", ESPEAK),
    "hi": ("festival", "hindi_NSK_diphone", {"stretch": 0.9, "precomposed_nukta": True}),
    "ja": ("espeak-ng", "ja+f3", ESPEAK),
    "ko": ("espeak-ng", "ko+f3", ESPEAK),
    "nl": ("espeak-ng", "nl+f3", ESPEAK),
    "pt": ("espeak-ng", "pt-br+f3", ESPEAK),
    "ru": ("festival", "msu_ru_nsh_clunits", {}),
    "th": ("espeak-ng", "th+f3", ESPEAK),
    "zh": ("espeak-ng", "cmn-latn-pinyin+f3", ESPEAK),  # reads characters and tone-numbered pinyin
}

# The English voices the intelligibility check compares, by a short label.
ENGLISH_CANDIDATES = {
    "espeak-ng en-us+f3": ("espeak-ng", "en-us+f3", ESPEAK),
    "festival slt HTS": ("festival", "cmu_us_slt_arctic_hts", {}),
    "festival kal diphone": ("festival", "kal_diphone", {"stretch": 1.0}),
    "flite slt": ("flite", "slt", {}),
}

# What kind of synthesis each engine and voice is, for the reasons in the notes.
KIND = {
    "espeak-ng": "formant",
    "cmu_us_slt_arctic_hts": "HMM (HTS)",
    "kal_diphone": "diphone",
    "hindi_NSK_diphone": "diphone",
    "msu_ru_nsh_clunits": "unit selection",
    "flite": "statistical parametric (clustergen)",
}


def _espeak(voice, settings, text):
    result = common.run(["espeak-ng", "-v", voice, "-s", str(settings.get("speed", 140)),
                         "-p", str(settings.get("pitch", 50)), "--stdout", text],
                        env=dict(os.environ, LC_ALL="C.UTF-8"))
    return audio.read_wav(result.stdout)


def _scheme_string(text):
    """A Scheme string literal of the text: the reader takes it as data, never as code."""
    flat = " ".join(text.split())
    return '"' + flat.replace("\\", "\\\\").replace('"', '\\"') + '"'


# Devanagari consonant + nukta sign -> the precomposed letter (which normalisation never makes).
NUKTA = {chr(base) + "\u093c": chr(precomposed) for base, precomposed in zip(
    (0x0915, 0x0916, 0x0917, 0x091C, 0x0921, 0x0922, 0x092B, 0x092F), range(0x0958, 0x0960))}


def _precompose_nukta(text):
    for pair, letter in NUKTA.items():
        text = text.replace(pair, letter)
    return text


def _festival_all(voice, settings, texts):
    """One Festival session for every text: the voice loads once, not once a clip.
    The texts reach Festival as string data read from a file, and the script
    itself names only the voice, the setting and the output files."""
    if not re.fullmatch(r"[A-Za-z0-9_]+", voice):
        raise common.ContentError(f"{voice} is not a Festival voice name")
    stretch = float(settings.get("stretch", 1.0))
    if settings.get("precomposed_nukta"):
        texts = [_precompose_nukta(t) for t in texts]
    with tempfile.TemporaryDirectory(prefix="moxalo-festival-") as folder:
        data = os.path.join(folder, "texts.dat")
        with open(data, "w", encoding="utf-8") as f:
            f.writelines(_scheme_string(t) + "\n" for t in texts)
        outputs = [os.path.join(folder, f"{i:04d}.wav") for i in range(len(texts))]
        script = [f"(voice_{voice})",
                  f"(Parameter.set 'Duration_Stretch {stretch:.3f})",
                  f"(set! moxalo_texts (fopen {_scheme_string(data)} \"r\"))",
                  "(define (moxalo_say path) (utt.save.wave (utt.synth "
                  "(eval (list 'Utterance 'Text (readfp moxalo_texts)))) path 'riff))"]
        script += [f"(moxalo_say {_scheme_string(path)})" for path in outputs]
        script_path = os.path.join(folder, "speak.scm")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write("\n".join(script) + "\n")
        try:
            common.run(["festival", "-b", script_path], env=dict(os.environ, LC_ALL="C.UTF-8"))
        except common.ContentError as error:
            done = sum(os.path.isfile(p) for p in outputs)
            where = f" at \"{texts[done]}\"" if done < len(texts) else ""
            raise common.ContentError(f"festival {voice} failed{where}: {error}") from error
        results = []
        for text, path in zip(texts, outputs):
            if not os.path.isfile(path):
                raise common.ContentError(f"festival {voice} wrote nothing for \"{text}\"")
            with open(path, "rb") as f:
                results.append(audio.read_wav(f.read()))
        return results


def _flite(voice, settings, text):
    with tempfile.TemporaryDirectory(prefix="moxalo-flite-") as folder:
        source, target = os.path.join(folder, "text.txt"), os.path.join(folder, "out.wav")
        with open(source, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        common.run(["flite", "-voice", voice, "-f", source, "-o", target])
        with open(target, "rb") as f:
            return audio.read_wav(f.read())


ENGINES = {"espeak-ng": _espeak, "flite": _flite}


def voice_of(code):
    if code not in VOICES:
        raise common.ContentError(f"no voice for the language {code}")
    return VOICES[code]


def describe(voice):
    engine, name, _ = voice
    return f"{engine} {name} ({KIND.get(name, KIND.get(engine, 'unknown'))})"


def raw_all(voice, texts):
    """The voice's own output for every text: (float samples, rate) each."""
    engine, name, settings = voice
    for text in texts:
        if not re.search(r"\w", text):
            raise common.ContentError(f"nothing to say in \"{text}\"")
    if engine == "festival":
        return _festival_all(name, settings, texts)
    return [ENGINES[engine](name, settings, text) for text in texts]


def finish(voice, text, samples, rate):
    """The finished clip: silence trimmed, brought to the speech loudness, faded."""
    samples = audio.trim(samples, rate)
    if samples.size < rate // 20:
        raise common.ContentError(f"{describe(voice)} said nothing for \"{text}\"")
    return audio.fade(audio.normalise_loudness(samples, rate), rate)


def speak_all(voice, texts):
    """Every text as a finished clip: [(samples, rate), ...] in the order given."""
    return [(finish(voice, text, samples, rate), rate)
            for text, (samples, rate) in zip(texts, raw_all(voice, texts))]
