"""Sound helpers shared by the speech and synthesis steps: levels, trimming,
fades and MP3 encoding. Signals are float numpy arrays in -1..1, mono or
(frames, 2) stereo."""

import numpy as np

from . import common

TARGET_RMS_DB = -18.0  # loudness every spoken line and call is brought to
PEAK_DB = -1.0         # and never louder than this at its peak


def db(value):
    return 10.0 ** (value / 20.0)


def rms(signal):
    return float(np.sqrt(np.mean(np.square(signal)))) if signal.size else 0.0


def normalise(signal, target_db=TARGET_RMS_DB, peak_db=PEAK_DB):
    """Brings the signal to the target loudness (RMS over its louder half, so
    pauses do not count), lowering the gain where the peak would clip."""
    if not signal.size:
        return signal
    frames = np.abs(signal if signal.ndim == 1 else signal.mean(axis=1))
    block = 512
    usable = len(frames) // block * block
    if usable:
        levels = np.sqrt(np.mean(np.square(frames[:usable].reshape(-1, block)), axis=1))
        loud = np.sort(levels)[len(levels) // 2:]
        level = float(np.sqrt(np.mean(np.square(loud))))
    else:
        level = rms(frames)
    peak = float(np.max(np.abs(signal)))
    if level <= 0.0 or peak <= 0.0:
        return signal
    gain = min(db(target_db) / level, db(peak_db) / peak)
    return signal * gain


def trim(signal, rate, threshold_db=-45.0, keep=0.03):
    """Cuts the silence at both ends, keeping a short margin."""
    mono = np.abs(signal if signal.ndim == 1 else signal.mean(axis=1))
    peak = float(mono.max()) if mono.size else 0.0
    if peak <= 0.0:
        return signal
    loud = np.nonzero(mono > peak * db(threshold_db))[0]
    margin = int(keep * rate)
    return signal[max(0, loud[0] - margin):min(len(signal), loud[-1] + margin)]


def fade(signal, rate, fade_in=0.01, fade_out=0.03):
    """Short fades so that no file starts or ends with a click."""
    out = signal.copy()
    for length, ramp_up in ((int(fade_in * rate), True), (int(fade_out * rate), False)):
        length = min(length, len(out))
        if length <= 0:
            continue
        ramp = np.linspace(0.0, 1.0, length) if ramp_up else np.linspace(1.0, 0.0, length)
        if out.ndim == 2:
            ramp = ramp[:, None]
        if ramp_up:
            out[:length] *= ramp
        else:
            out[len(out) - length:] *= ramp
    return out


def pcm16(signal):
    return (np.clip(signal, -1.0, 1.0) * 32767.0).astype("<i2").tobytes()


def encode_mp3(path, signal, rate, bitrate=64):
    """Encodes to MP3 with lame, written atomically."""
    channels = 1 if signal.ndim == 1 else 2
    result = common.run(["lame", "--quiet", "-r", "-s", str(rate / 1000.0), "--bitwidth", "16", "--signed",
                         "--little-endian", "-m", "m" if channels == 1 else "j", "-b", str(bitrate),
                         "--noreplaygain", "-", "-"], input=pcm16(signal))
    common.write_bytes(path, result.stdout)


def read_wav(data):
    """Mono 16-bit PCM from a WAV stream whose size fields may be unset (a pipe)."""
    at = data.find(b"data")
    if data[:4] != b"RIFF" or at < 0:
        raise common.ContentError("speech output is not a WAV stream")
    rate = int.from_bytes(data[24:28], "little")
    samples = np.frombuffer(data[at + 8:len(data) - (len(data) - at - 8) % 2], dtype="<i2")
    return samples.astype(np.float64) / 32768.0, rate


# Speech loudness, by the broadcast loudness measure (K-weighted, gated; LUFS).
TARGET_LUFS = -20.0      # every spoken line and name is brought to this
TRUE_PEAK_DB = -1.5      # and its peak (4x oversampled) kept below this, with room for the MP3 coder
SHORT_BLOCK = 0.4        # seconds of one gating block; a shorter clip is measured as one block


def _k_filters(rate):
    """The two K-weighting stages (a high shelf, then a high pass) as (b, a) pairs for this rate."""
    k = np.tan(np.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10.0 ** (3.999843853973347 / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    k = np.tan(np.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1.0 + k / q + k * k
    high_pass = ([1.0, -2.0, 1.0], [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    return shelf, high_pass


def loudness(signal, rate):
    """Integrated loudness in LUFS of a mono signal: 400 ms blocks every 100 ms,
    gated at -70 LUFS and then 10 LU below their mean. -inf for silence."""
    from scipy.signal import lfilter

    if not signal.size:
        return float("-inf")
    mono = signal if signal.ndim == 1 else signal.mean(axis=1)
    weighted = mono
    for b, a in _k_filters(rate):
        weighted = lfilter(b, a, weighted)
    power = np.square(weighted)
    size = int(SHORT_BLOCK * rate)
    if power.size <= size:
        blocks = np.array([float(np.mean(power))])
    else:
        step = size // 4
        sums = np.concatenate([[0.0], np.cumsum(power)])
        starts = np.arange(0, power.size - size + 1, step)
        blocks = (sums[starts + size] - sums[starts]) / size
    with np.errstate(divide="ignore"):
        levels = -0.691 + 10.0 * np.log10(blocks)
    kept = blocks[levels > -70.0]
    if not kept.size:
        return float("-inf")
    relative = -0.691 + 10.0 * np.log10(float(np.mean(kept))) - 10.0
    with np.errstate(divide="ignore"):
        kept = kept[-0.691 + 10.0 * np.log10(kept) > relative]
    return -0.691 + 10.0 * np.log10(float(np.mean(kept)))


def true_peak(signal):
    """The peak in dBFS of the signal oversampled four times (the peaks between samples count)."""
    from scipy.signal import resample_poly

    if not signal.size:
        return float("-inf")
    mono = signal if signal.ndim == 1 else signal.mean(axis=1)
    peak = float(np.max(np.abs(resample_poly(mono, 4, 1))))
    peak = max(peak, float(np.max(np.abs(mono))))
    return 20.0 * np.log10(peak) if peak > 0.0 else float("-inf")


def normalise_loudness(signal, rate, target=TARGET_LUFS, ceiling=TRUE_PEAK_DB):
    """Brings speech to the target loudness; where that would push its peak over
    the ceiling, the loudest peaks are rounded off by a smooth limiter instead of
    turning the whole clip down."""
    level = loudness(signal, rate)
    if not np.isfinite(level):
        return signal
    out = signal * db(target - level)
    limit = db(ceiling)
    for _ in range(4):
        if true_peak(out) <= ceiling:
            break
        out = limit_peaks(out, rate, limit * 0.97)
        out = out * db(target - loudness(out, rate))
    if true_peak(out) > ceiling:
        out = out * db(ceiling - true_peak(out))
    return out


def limit_peaks(signal, rate, limit, attack=0.002, release=0.05):
    """A look-ahead limiter: the gain falls smoothly ahead of each sample that
    would pass the limit and recovers over the release time."""
    from scipy.ndimage import maximum_filter1d
    from scipy.signal import lfilter

    need = np.maximum(np.abs(signal) / limit, 1.0)
    span = max(1, int(attack * rate))
    need = maximum_filter1d(need, size=2 * span + 1)
    coefficient = np.exp(-1.0 / max(1.0, release * rate))
    smooth = lfilter([1.0 - coefficient], [1.0, -coefficient], need[::-1])[::-1]
    smooth = np.maximum(smooth, need)
    window = np.hanning(2 * span + 1)
    gain = 1.0 / np.convolve(np.pad(smooth, span, mode="edge"), window / window.sum(), mode="valid")
    return signal * np.minimum(gain, 1.0 / need)
