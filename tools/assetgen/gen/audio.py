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
