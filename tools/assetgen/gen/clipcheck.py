"""Checks of finished speech clips as a listener gets them: decoded from MP3,
then measured for silence, clipping, length and loudness against the other
clips of the same language (and each language against the others)."""

import statistics

import numpy as np

from . import audio, common

LONGEST = 6.0        # seconds a spoken clip may last
SPREAD_LU = 2.0      # how far a clip may sit from its language's median loudness
CALL_SPREAD_LU = 1.5  # how far an animal's call may sit from the calls' median
CALLS_TO_SPEECH_LU = 1.0  # and how far that median from the spoken lines'
RECORDED_SECONDS = (0.8, 3.0)  # how long a recorded call lasts
SILENT_LUFS = -50.0  # quieter than this is taken for silence
CLIPPED_DB = -0.1    # a sample this close to full scale is taken for clipping


def decode_mp3(data):
    """Mono float samples and their rate from MP3 bytes, by lame's decoder."""
    result = common.run(["lame", "--quiet", "--mp3input", "--decode", "-", "-"], input=data)
    samples, rate = audio.read_wav(result.stdout)
    channels = int.from_bytes(result.stdout[22:24], "little")
    if channels == 2:
        samples = samples[:samples.size // 2 * 2].reshape(-1, 2).mean(axis=1)
    return samples, rate


def measure(samples, rate):
    peak = float(np.max(np.abs(samples))) if samples.size else 0.0
    return {"seconds": samples.size / float(rate),
            "lufs": audio.loudness(samples, rate),
            "true_peak": audio.true_peak(samples),
            "sample_peak": 20.0 * np.log10(peak) if peak > 0.0 else float("-inf")}


def median_loudness(measures):
    levels = [m["lufs"] for m in measures.values() if np.isfinite(m["lufs"]) and m["lufs"] > SILENT_LUFS]
    return statistics.median(levels) if levels else float("-inf")


def faults(language, measures):
    """Every fault of one language's clips, given {clip name: measure(...)}."""
    found = []
    median = median_loudness(measures)
    for name, m in sorted(measures.items()):
        if not np.isfinite(m["lufs"]) or m["lufs"] < SILENT_LUFS:
            found.append(f"{language}: {name} is silent ({m['lufs']:.1f} LUFS)")
            continue
        if m["sample_peak"] >= CLIPPED_DB:
            found.append(f"{language}: {name} is clipped (peak {m['sample_peak']:.2f} dBFS)")
        if m["seconds"] > LONGEST:
            found.append(f"{language}: {name} lasts {m['seconds']:.2f} s, longer than {LONGEST:g} s")
        if abs(m["lufs"] - median) > SPREAD_LU:
            found.append(f"{language}: {name} is {m['lufs']:.1f} LUFS, more than {SPREAD_LU:g} LU "
                         f"from the language's median {median:.1f}")
    return found


def across(medians):
    """Faults where one language's median is more than SPREAD_LU from the median of all."""
    finite = [v for v in medians.values() if np.isfinite(v)]
    if not finite:
        return []
    middle = statistics.median(finite)
    return [f"{code}: its clips sit at {level:.1f} LUFS, more than {SPREAD_LU:g} LU from the "
            f"other languages' {middle:.1f}" for code, level in sorted(medians.items())
            if not np.isfinite(level) or abs(level - middle) > SPREAD_LU]


def summary(language, measures):
    """One line of figures for a language's clips."""
    levels = [m["lufs"] for m in measures.values() if np.isfinite(m["lufs"])]
    peaks = [m["true_peak"] for m in measures.values() if np.isfinite(m["true_peak"])]
    lengths = [m["seconds"] for m in measures.values()]
    if not levels:
        return f"{language}: {len(measures)} clips, none audible"
    return (f"{language}: {len(measures)} clips, loudness median {median_loudness(measures):.1f} LUFS "
            f"(range {min(levels):.1f} to {max(levels):.1f}), highest true peak {max(peaks):.1f} dBTP, "
            f"{min(lengths):.2f}-{max(lengths):.2f} s")


def call_faults(measures, recorded, spoken_median):
    """Faults of the animals' calls, given {stem: measure(...)}, the stems that are
    recordings and the spoken lines' median loudness."""
    found = []
    median = median_loudness(measures)
    if abs(median - spoken_median) > CALLS_TO_SPEECH_LU:
        found.append(f"calls: their median {median:.1f} LUFS is more than {CALLS_TO_SPEECH_LU:g} LU from "
                     f"the spoken lines' {spoken_median:.1f}")
    shortest, longest = RECORDED_SECONDS
    for stem, m in sorted(measures.items()):
        if not np.isfinite(m["lufs"]) or m["lufs"] < SILENT_LUFS:
            found.append(f"calls: {stem} is silent")
            continue
        if abs(m["lufs"] - median) > CALL_SPREAD_LU:
            found.append(f"calls: {stem} is {m['lufs']:.1f} LUFS, more than {CALL_SPREAD_LU:g} LU from "
                         f"the calls' median {median:.1f}")
        if m["sample_peak"] >= CLIPPED_DB:
            found.append(f"calls: {stem} is clipped (peak {m['sample_peak']:.2f} dBFS)")
        if stem in recorded and not shortest <= m["seconds"] <= longest:
            found.append(f"calls: the recorded {stem} lasts {m['seconds']:.2f} s, not {shortest:g}-{longest:g} s")
    return found
