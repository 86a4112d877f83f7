"""A small synthesiser for the calls and effects: recipes of timed parts mixed
into one mono signal.

A recipe is {"parts": [part, ...], "repeat": n, "gap": seconds}. A part is one of
  {"say": text, "voice": v, "pitch": p, "speed": s, "sox": [effects...]}
      speech by espeak-ng, shaped by sox effects (pitch, tremolo, reverb, ...);
  {"wave": "sine"|"saw"|"square"|"tri"|"noise", "dur": seconds,
   "f": [[t, hz], ...], "a": [[t, level], ...]}
      a tone (or noise) whose frequency and level follow the breakpoints, t
      running from 0 to 1 over the part; optional "vib": [hz, depth] (vibrato,
      depth as a fraction of the frequency), "trem": [hz, depth], "band": [lo, hi]
      (a band-pass, for noise above all), "rep": n and "every": seconds (the part
      repeated), "jitter": fraction (repeats vary in pitch and timing);
and every part may carry "at" (start, seconds) and "gain".
"""

import os
import random

import numpy as np

from . import audio, common

RATE = 44100


def _curve(points, n, default):
    if not points:
        return np.full(n, float(default))
    pts = sorted((float(t), float(v)) for t, v in points)
    return np.interp(np.linspace(0.0, 1.0, n), [p[0] for p in pts], [p[1] for p in pts])


def band(signal, lo, hi, rate=RATE):
    """Band-pass by zeroing the spectrum outside lo..hi, with soft edges."""
    if signal.size == 0:
        return signal
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(signal.size, 1.0 / rate)
    width_lo, width_hi = max(lo * 0.25, 20.0), max(hi * 0.25, 20.0)
    mask = np.clip((freqs - (lo - width_lo)) / width_lo, 0, 1) * np.clip(((hi + width_hi) - freqs) / width_hi, 0, 1)
    return np.fft.irfft(spectrum * mask, signal.size)


def oscillator(wave, freq, rng):
    """One tone following the per-sample frequency; band-limited by building
    saw, square and triangle from harmonics below the Nyquist frequency."""
    if wave == "noise":
        return rng.uniform(-1.0, 1.0, freq.size)
    phase = 2.0 * np.pi * np.cumsum(freq) / RATE
    if wave == "sine":
        return np.sin(phase)
    top = max(float(freq.max()), 20.0)
    count = int(min(40, (RATE / 2 * 0.9) // top))
    out = np.zeros(freq.size)
    for k in range(1, max(count, 1) + 1):
        if wave == "saw":
            out += np.sin(k * phase) / k
        elif k % 2 == 1:
            if wave == "square":
                out += np.sin(k * phase) / k
            else:  # triangle
                out += ((-1) ** ((k - 1) // 2)) * np.sin(k * phase) / (k * k)
    scale = {"saw": 0.6, "square": 0.8, "tri": 0.85}.get(wave, 1.0)
    return out * scale


def tone(part, rng, shift=1.0):
    n = max(1, int(float(part["dur"]) * RATE))
    freq = _curve(part.get("f"), n, 440.0) * shift
    if "vib" in part:
        rate_hz, depth = part["vib"]
        freq = freq * (1.0 + depth * np.sin(2 * np.pi * rate_hz * np.arange(n) / RATE))
    signal = oscillator(part.get("wave", "sine"), freq, rng)
    level = _curve(part.get("a"), n, 1.0)
    if "trem" in part:
        rate_hz, depth = part["trem"]
        level = level * (1.0 - depth * 0.5 * (1.0 + np.sin(2 * np.pi * rate_hz * np.arange(n) / RATE)))
    signal = signal * level
    if "band" in part:
        signal = band(signal, *part["band"])
    return signal


def speech(part):
    """espeak-ng speech run through sox, resampled to the synthesiser's rate."""
    spoken = common.run(["espeak-ng", "-v", part.get("voice", "en-us"), "-s", str(part.get("speed", 140)),
                         "-p", str(part.get("pitch", 50)), "--stdout", part["say"]],
                        env=dict(os.environ, LC_ALL="C.UTF-8"))
    shaped = common.run(["sox", "-t", "wav", "-", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16",
                         "-c", "1", "-", *map(str, part.get("sox", []))], input=spoken.stdout)
    signal = np.frombuffer(shaped.stdout, dtype="<i2").astype(np.float64) / 32768.0
    return audio.trim(signal, RATE)


def place(out, signal, start):
    end = start + signal.size
    if end > out.size:
        out = np.concatenate([out, np.zeros(end - out.size)])
    out[start:end] += signal
    return out


def render_once(recipe, seed):
    rng = np.random.default_rng(seed)
    jitter_rng = random.Random(seed)
    out = np.zeros(1)
    for part in recipe["parts"]:
        start = float(part.get("at", 0.0))
        gain = float(part.get("gain", 1.0))
        if "say" in part:
            out = place(out, speech(part) * gain, int(start * RATE))
            continue
        for i in range(int(part.get("rep", 1))):
            jitter = float(part.get("jitter", 0.0))
            shift = 1.0 + jitter_rng.uniform(-jitter, jitter)
            at = start + i * float(part.get("every", part["dur"])) + jitter_rng.uniform(0, jitter) * 0.1
            out = place(out, tone(part, rng, shift) * gain, int(at * RATE))
    return out


def render(recipe, seed=1):
    """The whole recipe, repeated as it asks, at RATE, not yet levelled."""
    once = render_once(recipe, seed)
    repeat = int(recipe.get("repeat", 1))
    gap = int(float(recipe.get("gap", 0.0)) * RATE)
    out = np.zeros(0)
    for i in range(repeat):
        out = np.concatenate([out, once, np.zeros(gap if i < repeat - 1 else 0)])
    return out


def loop(signal, length):
    """Folds a signal into a cyclic buffer of the given length, so that what
    runs past the end sounds at the start and the loop has no seam."""
    out = np.zeros(length)
    for start in range(0, signal.size, length):
        piece = signal[start:start + length]
        out[:piece.size] += piece
    return out
