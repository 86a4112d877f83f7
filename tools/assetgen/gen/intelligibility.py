"""How well a machine understands each English voice: every English line and
animal name is spoken by every candidate, finished as the game's clips are, and
transcribed by the offline recogniser (pocketsphinx, US English model). A clip
counts as understood when the transcript has exactly the words of its text.

The check fails when the voice the table gives English is not the candidate
understood best, or when it is understood less often than FLOOR.
"""

import concurrent.futures
import os
import re
import tempfile

import numpy as np
from scipy.signal import resample_poly

from . import audio, catalogue, common, speakers, voices

FLOOR = 0.40  # share of clips the English voice must have understood (espeak-ng: 5%, the HTS voice: 50%)
MODEL = "/usr/share/pocketsphinx/model/en-us"
RATE = 16000  # the recogniser's model rate


def words(text):
    """The words of a text as the recogniser writes them: lower case, no punctuation."""
    return re.sub(r"[^a-z' ]+", " ", text.lower().replace("-", " ")).split()


def word_errors(expected, heard):
    """Word edit distance (substitutions, insertions, deletions)."""
    row = list(range(len(heard) + 1))
    for i, want in enumerate(expected, 1):
        previous, row[0] = row[0], i
        for j, got in enumerate(heard, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (want != got))
    return row[len(heard)]


def recognise(clips):
    """Transcripts of [(samples, rate), ...], in order, by one pocketsphinx run."""
    with tempfile.TemporaryDirectory(prefix="moxalo-asr-") as folder:
        ids = []
        for i, (samples, rate) in enumerate(clips):
            if rate != RATE:
                divisor = np.gcd(RATE, rate)
                samples = resample_poly(samples, RATE // divisor, rate // divisor)
            ids.append(f"clip{i:04d}")
            with open(os.path.join(folder, ids[-1] + ".raw"), "wb") as f:
                f.write(audio.pcm16(np.concatenate([np.zeros(RATE // 4), samples, np.zeros(RATE // 4)])))
        control = os.path.join(folder, "clips.ctl")
        with open(control, "w") as f:
            f.write("\n".join(ids) + "\n")
        hypotheses = os.path.join(folder, "clips.hyp")
        common.run(["pocketsphinx_batch", "-adcin", "yes", "-cepdir", folder, "-cepext", ".raw",
                    "-ctl", control, "-hyp", hypotheses, "-samprate", str(RATE),
                    "-hmm", os.path.join(MODEL, "en-us"), "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                    "-dict", os.path.join(MODEL, "cmudict-en-us.dict")])
        heard = {}
        with open(hypotheses, encoding="utf-8", errors="replace") as f:
            for line in f:
                found = re.fullmatch(r"(.*?)\s*\((clip\d+)(?:\s+-?\d+)?\)\s*", line)
                if found:
                    heard[found.group(2)] = found.group(1)
        return [heard.get(i, "") for i in ids]


def score(voice, texts):
    """{"share": understood share, "wer": word errors per word of the texts, "clips": [...]}."""
    clips = speakers.speak_all(voice, texts)
    heard = recognise(clips)
    right, errors, total, detail = 0, 0, 0, []
    for text, transcript in zip(texts, heard):
        expected, got = words(text), words(transcript)
        wrong = word_errors(expected, got)
        right += wrong == 0
        errors += wrong
        total += len(expected)
        detail.append((text, transcript, wrong == 0))
    return {"share": right / len(texts), "wer": errors / max(1, total), "clips": detail}


def run(ctx, report_path=None):
    """Scores every candidate; returns the faults (none when the table's voice wins)."""
    groups = catalogue.load(ctx)
    _, spoken = voices.texts(ctx, "en", groups)
    texts = list(spoken.values())
    candidates = speakers.ENGLISH_CANDIDATES
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(len(candidates), len(os.sched_getaffinity(0)))) as pool:
        scores = dict(zip(candidates, pool.map(lambda v: score(v, texts), candidates.values())))

    lines = [f"{len(texts)} English clips; understood = transcript has exactly the words of the text"]
    for label, result in sorted(scores.items(), key=lambda item: -item[1]["share"]):
        lines.append(f"{label:24} {speakers.describe(candidates[label]):58} understood "
                     f"{result['share'] * 100:5.1f}%  word error rate {result['wer'] * 100:5.1f}%")
    for label, result in scores.items():
        missed = [f"  {label}: \"{t}\" heard as \"{h}\"" for t, h, ok in result["clips"] if not ok]
        lines.append(f"{label}: {len(missed)} clips not understood")
        lines += missed
    report = "\n".join(lines) + "\n"
    if report_path:
        common.write_text(report_path, report)

    chosen = [label for label, voice in candidates.items() if voice == speakers.VOICES["en"]]
    if not chosen:
        return report, [f"the English voice {speakers.describe(speakers.VOICES['en'])} is not a candidate"]
    rank = {label: (scores[label]["share"], -scores[label]["wer"]) for label in scores}
    best = max(rank, key=rank.get)
    faults = []
    mine = scores[chosen[0]]
    if rank[chosen[0]] < rank[best]:
        faults.append(f"{best} is understood better ({scores[best]['share'] * 100:.1f}%) than the English "
                      f"voice {chosen[0]} ({mine['share'] * 100:.1f}%)")
    if mine["share"] < FLOOR:
        faults.append(f"the English voice {chosen[0]} is understood in {mine['share'] * 100:.1f}% of the "
                      f"clips, fewer than {FLOOR * 100:.0f}%")
    return report, faults
