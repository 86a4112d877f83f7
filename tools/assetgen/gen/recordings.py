"""Recorded animal calls taken from Debian packages.

The table assets/sounds/recorded/provenance.json names, for each recorded
call, the package and version it comes from, the file inside it (and the
member of a sound archive inside that file), the file's SHA-256, its licence
and authors, and where the call is cut. The cuts themselves are committed
beside the table as FLAC, so that a build never downloads anything; the
import step rebuilds them from the packages:

    assetgen.py ... import-recordings [--cache <dir>] [--check]

fetches each package with `apt-get download <package>=<version>` into the
cache, unpacks it with `dpkg-deb -x`, checks the version and the file's
SHA-256, opens the member (`catcodec -d` for a .cat, a zip read for a .zip),
decodes it with ffmpeg, makes it mono, cuts the table's span, brings it to
the spoken lines' loudness, fades its ends and writes the FLAC. With --check
nothing is written: each rebuilt cut is compared with the committed one.

Index: table · fetching · decoding · measuring · cutting · import · check.
"""

import hashlib
import os
import re
import shutil
import tempfile
import zipfile

import numpy as np

from . import audio, common

RATE = 44100
SHORTEST = 0.8           # seconds a recorded call may last, at least
LONGEST = 3.0            # and at most, as the game plays it
CODER_ROOM = 0.05        # the MP3 coder pads the last frame: a cut is this much shorter
FADE_IN = 0.01
FADE_OUT = 0.04
TABLE = ("sounds", "recorded", "provenance.json")
ROW_FIELDS = ("animal", "voice_file_name", "package", "version", "path", "sha256", "licence",
              "copyright", "author", "source", "start", "length", "changes", "file", "cut_sha256")
SPDX = re.compile(r"^[A-Za-z0-9.+-]+$")
HEX64 = re.compile(r"^[0-9a-f]{64}$")
SAFE_NAME = re.compile(r"^[a-z0-9_]+\.flac$")


# table -----------------------------------------------------------------------

def table_path(ctx):
    return ctx.src(*TABLE)


def cut_path(ctx, row):
    return ctx.src("sounds", "recorded", row["file"])


def load(ctx):
    """The table's rows, checked for form (not against the files: see check())."""
    path = table_path(ctx)
    if not os.path.isfile(path):
        return []
    rows = common.load_json(path).get("recordings")
    if not isinstance(rows, list):
        raise common.ContentError(f"{path}: \"recordings\" must be a list of rows")
    seen = set()
    for index, row in enumerate(rows):
        where = f"{path}: row {index + 1}"
        if not isinstance(row, dict):
            raise common.ContentError(f"{where}: not an object")
        missing = [field for field in ROW_FIELDS if field not in row]
        if missing:
            raise common.ContentError(f"{where}: lacks {', '.join(missing)}")
        if not SAFE_NAME.match(str(row["file"])):
            raise common.ContentError(f"{where}: file \"{row['file']}\" must be a plain lower-case .flac name")
        if not SPDX.match(str(row["licence"])):
            raise common.ContentError(f"{where}: licence \"{row['licence']}\" is not an SPDX identifier")
        for field in ("sha256", "cut_sha256"):
            if not HEX64.match(str(row[field])):
                raise common.ContentError(f"{where}: {field} is not 64 lower-case hex digits")
        if not str(row["path"]).startswith("/") or ".." in str(row["path"]).split("/"):
            raise common.ContentError(f"{where}: path must be absolute inside the package, without ..")
        try:
            start, length = float(row["start"]), float(row["length"])
        except (TypeError, ValueError) as error:
            raise common.ContentError(f"{where}: start and length must be seconds") from error
        if start < 0 or not SHORTEST <= length * row.get("repeat", 1) <= LONGEST - CODER_ROOM:
            raise common.ContentError(f"{where}: a cut of {length} s from {start} s is not "
                                      f"{SHORTEST}-{LONGEST - CODER_ROOM:g} s long")
        if row["voice_file_name"] in seen:
            raise common.ContentError(f"{where}: a second row for \"{row['voice_file_name']}\"")
        seen.add(row["voice_file_name"])
    return rows


def licence_faults(ctx, rows):
    """Rows whose licence has no text in LICENSES/."""
    folder = os.path.join(ctx.source, "LICENSES")
    return [f"{row['voice_file_name']}: no licence text LICENSES/{row['licence']}.txt"
            for row in rows if not os.path.isfile(os.path.join(folder, f"{row['licence']}.txt"))]


def check(ctx, rows=None):
    """Every fault between the table and the committed cuts (none: an empty list)."""
    rows = load(ctx) if rows is None else rows
    faults = licence_faults(ctx, rows) + reuse_faults(ctx, rows)
    for row in rows:
        path = cut_path(ctx, row)
        if not os.path.isfile(path):
            faults.append(f"{row['voice_file_name']}: the cut {row['file']} is missing")
            continue
        with open(path, "rb") as f:
            if hashlib.sha256(f.read()).hexdigest() != row["cut_sha256"]:
                faults.append(f"{row['voice_file_name']}: {row['file']} does not match its SHA-256 in the table")
    return faults


# fetching --------------------------------------------------------------------

def default_cache(ctx):
    return os.path.join(ctx.source, "build", "recordings-cache")


def fetch(package, version, cache):
    """The unpacked tree of package=version, downloaded and unpacked once into the cache."""
    tree = os.path.join(cache, "unpacked", f"{package}_{version}")
    if os.path.isdir(tree):
        return tree
    os.makedirs(cache, exist_ok=True)

    def downloaded():
        # apt-get names the file <package>_<version>_<arch>.deb, the epoch's colon as %3a.
        for name in sorted(os.listdir(cache)):
            if name.startswith(package + "_") and name.endswith(".deb"):
                deb = os.path.join(cache, name)
                fields = common.run(["dpkg-deb", "-f", deb, "Package", "Version"]).stdout.decode().split("\n")
                if fields[:2] == [f"Package: {package}", f"Version: {version}"]:
                    return deb
        return None

    deb = downloaded()
    if deb is None:
        common.run(["apt-get", "download", f"{package}={version}"], cwd=cache)
        deb = downloaded()
    if deb is None:
        raise common.ContentError(f"apt-get download {package}={version} left no such package in {cache}")
    partial = tree + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(os.path.dirname(partial), exist_ok=True)
    common.run(["dpkg-deb", "-x", deb, partial])
    os.replace(partial, tree)
    return tree


def original(row, cache):
    """The bytes of the row's original file, checked against its SHA-256."""
    tree = fetch(row["package"], row["version"], cache)
    path = os.path.join(tree, row["path"].lstrip("/"))
    if not os.path.isfile(path):
        raise common.ContentError(f"{row['package']} {row['version']} has no {row['path']}")
    member = row.get("member")
    if not member:
        with open(path, "rb") as f:
            data = f.read()
    elif path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            data = archive.read(member)
    elif path.endswith(".cat"):
        data = cat_member(path, member)
    else:
        raise common.ContentError(f"{row['path']}: no way to open a member of this kind of file")
    digest = hashlib.sha256(data).hexdigest()
    if digest != row["sha256"]:
        raise common.ContentError(f"{row['path']}{'#' + member if member else ''} has SHA-256 {digest}, "
                                  f"the table says {row['sha256']}")
    return data


def cat_member(path, member):
    """One sound of a .cat sound archive, unpacked by catcodec in a scratch folder
    (it writes each sound under the folder the archive names, src/wav/)."""
    if member.startswith("/") or ".." in member.split("/"):
        raise common.ContentError(f"{member}: a .cat member is a path inside the archive")
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copy(path, scratch)
        os.makedirs(os.path.join(scratch, os.path.dirname(member)), exist_ok=True)
        common.run(["catcodec", "-d", os.path.basename(path)], cwd=scratch)
        found = os.path.join(scratch, member)
        if not os.path.isfile(found):
            raise common.ContentError(f"{path} has no member {member}")
        with open(found, "rb") as f:
            return f.read()


# decoding --------------------------------------------------------------------

def decode(data, rate=RATE):
    """Mono float samples at the rate from any file ffmpeg reads (the channels averaged)."""
    with tempfile.NamedTemporaryFile(suffix=".in") as source:
        source.write(data)
        source.flush()
        result = common.run(["ffmpeg", "-nostdin", "-v", "error", "-i", source.name, "-map", "0:a:0",
                             "-ac", "1", "-ar", str(rate), "-f", "f32le", "-"])
    return np.frombuffer(result.stdout, dtype="<f4").astype(np.float64)


def read_flac(path):
    """Samples of a committed 16-bit mono cut."""
    result = common.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-L", "-"])
    return np.frombuffer(result.stdout, dtype="<i2").astype(np.float64) / 32768.0


def flac_bytes(samples, rate=RATE):
    """16-bit mono FLAC of the samples, by sox (no date or host in it: the same samples
    give the same bytes)."""
    pcm = (np.clip(np.round(samples * 32767.0), -32768, 32767)).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "cut.flac")
        common.run(["sox", "-t", "raw", "-r", str(rate), "-e", "signed", "-b", "16", "-c", "1", "-L", "-",
                    "--comment", "", out], input=pcm)
        with open(out, "rb") as f:
            return f.read()


def ebur128(data):
    """Integrated loudness (LUFS) of a sound file by ffmpeg's EBU R128 meter."""
    with tempfile.NamedTemporaryFile(suffix=".in") as source:
        source.write(data)
        source.flush()
        result = common.run(["ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-i", source.name,
                             "-af", "ebur128", "-f", "null", "-"])
    found = re.findall(r"I:\s+(-?[0-9.]+|-inf) LUFS", result.stderr.decode("utf-8", "replace"))
    if not found:
        raise common.ContentError("ffmpeg's ebur128 meter printed no integrated loudness")
    return float(found[-1])


# measuring -------------------------------------------------------------------

FRAME = 0.02        # seconds of one level frame
QUIET_DB = -35.0    # a frame this far below the loudest is taken for a pause
GAP = 0.25          # pauses shorter than this belong to the call around them


def frame_levels(samples, rate=RATE):
    size = int(FRAME * rate)
    count = samples.size // size
    if not count:
        return np.array([])
    frames = samples[:count * size].reshape(count, size)
    with np.errstate(divide="ignore"):
        return 10.0 * np.log10(np.mean(np.square(frames), axis=1))


def sounding_spans(samples, rate=RATE):
    """(start, end) seconds of the parts that sound, joined across short pauses."""
    levels = frame_levels(samples, rate)
    if not levels.size or not np.isfinite(levels.max()):
        return []
    loud = levels > levels.max() + QUIET_DB
    spans, start = [], None
    for index, on in enumerate(np.append(loud, False)):
        if on and start is None:
            start = index
        elif not on and start is not None:
            spans.append([start * FRAME, index * FRAME])
            start = None
    joined = []
    for span in spans:
        if joined and span[0] - joined[-1][1] < GAP:
            joined[-1][1] = span[1]
        else:
            joined.append(span)
    return [tuple(span) for span in joined]


def measure(samples, rate=RATE):
    """The figures a recording is chosen by: length, loudness, how much is silent,
    how long it sounds, its brightness (spectral centroid) and bandwidth (the
    frequency below which 95% of its energy lies)."""
    spans = sounding_spans(samples, rate)
    sounding = sum(end - start for start, end in spans)
    spectrum = np.abs(np.fft.rfft(samples)) ** 2 if samples.size else np.zeros(1)
    freqs = np.fft.rfftfreq(samples.size, 1.0 / rate) if samples.size else np.zeros(1)
    total = float(spectrum.sum())
    centroid = float((spectrum * freqs).sum() / total) if total > 0 else 0.0
    rolloff = float(freqs[np.searchsorted(np.cumsum(spectrum), 0.95 * total)]) if total > 0 else 0.0
    levels = frame_levels(samples, rate)
    silent = float(np.mean(levels < -45.0)) if levels.size else 1.0
    return {"seconds": samples.size / rate, "lufs": audio.loudness(samples, rate),
            "silent_share": silent, "sounding": sounding, "spans": spans,
            "centroid_hz": centroid, "rolloff_hz": rolloff}


def propose_cut(samples, rate=RATE):
    """Where to cut the call: the loudest run of whole sounding spans that fits in
    LONGEST seconds with a short margin, or, where one span is longer than that,
    its loudest LONGEST seconds. (start, length) in seconds; None when nothing sounds."""
    longest = LONGEST - CODER_ROOM
    spans = sounding_spans(samples, rate)
    energy = np.concatenate([[0.0], np.cumsum(np.square(samples))])
    total = samples.size / rate
    margin = 0.03
    candidates = []
    for first, (span_start, span_end) in enumerate(spans):
        if span_end - span_start + 2 * margin > longest:
            starts = np.arange(span_start, span_end - longest + 1e-9, 0.05)
            candidates += [(max(0.0, t), min(total, t + longest)) for t in starts]
            continue
        for last in range(first, len(spans)):
            start, end = max(0.0, span_start - margin), min(total, spans[last][1] + margin)
            if end - start > longest:
                break
            candidates.append((start, end))
    if not candidates:
        return None
    start, end = max(candidates, key=lambda c: energy[int(c[1] * rate)] - energy[int(c[0] * rate)])
    start = round(start, 3)
    return start, float(np.floor((end - start) * 1000.0) / 1000.0)


# cutting ---------------------------------------------------------------------

def cut(samples, row, rate=RATE):
    """The row's span, repeated if the row says so, brought to the spoken lines'
    loudness with short fades: the committed cut's samples."""
    start = int(round(float(row["start"]) * rate))
    length = int(round(float(row["length"]) * rate))
    if start + length > samples.size + rate // 1000:
        raise common.ContentError(f"{row['voice_file_name']}: the cut ends past the recording "
                                  f"({samples.size / rate:.2f} s)")
    # (a span's end rounded to the millisecond may pass the last sample by a little)
    piece = audio.fade(samples[start:min(start + length, samples.size)], rate, FADE_IN, FADE_OUT)
    piece = np.tile(piece, int(row.get("repeat", 1)))
    return audio.fade(audio.normalise_loudness(piece, rate), rate, FADE_IN, FADE_OUT)


# import ----------------------------------------------------------------------

def import_all(ctx, cache=None, only_check=False):
    """Rebuilds every cut from its package: writes it and records its SHA-256 in
    the table, or, only checking, compares it with the committed cut. Returns
    (report lines, faults)."""
    cache = os.path.abspath(cache or default_cache(ctx))
    rows = load(ctx)
    lines, faults = [], licence_faults(ctx, rows)
    changed = False
    for row in rows:
        name = row["voice_file_name"]
        try:
            data = flac_bytes(cut(decode(original(row, cache)), row))
            level = ebur128(data)
        except common.ContentError as error:
            faults.append(f"{name}: {error}")
            continue
        digest = hashlib.sha256(data).hexdigest()
        if abs(level - audio.TARGET_LUFS) > 1.0:
            faults.append(f"{name}: the cut reads {level:.1f} LUFS, not within 1 LU of {audio.TARGET_LUFS:g}")
        path = cut_path(ctx, row)
        if digest == row["cut_sha256"] and os.path.isfile(path):
            state = "the committed cut, byte for byte"
        elif only_check:
            state = "DIFFERS from the committed cut"
            if os.path.isfile(path):
                committed, rebuilt = read_flac(path), read_flac_bytes(data)
                if committed.size == rebuilt.size:
                    state += f" (largest sample difference {np.max(np.abs(committed - rebuilt)) * 32768:.0f} in 32768)"
            faults.append(f"{name}: the rebuilt cut differs from {row['file']}")
        else:
            common.write_bytes(path, data)
            row["cut_sha256"] = digest
            changed = True
            state = "written"
        repeat = f" x{row['repeat']}" if row.get("repeat", 1) != 1 else ""
        member = f"#{row['member']}" if row.get("member") else ""
        lines.append(f"{name}: {row['package']} {row['version']} {row['path']}{member}, "
                     f"{float(row['length']):.3f} s{repeat} from {float(row['start']):.3f} s, "
                     f"{level:.1f} LUFS by ffmpeg's ebur128: {state}")
    if changed:
        table = common.load_json(table_path(ctx))
        table["recordings"] = rows
        common.write_json(table_path(ctx), table)
    if not only_check:
        write_reuse(ctx, rows)
    faults += reuse_faults(ctx, rows)
    return lines, faults


def read_flac_bytes(data):
    with tempfile.NamedTemporaryFile(suffix=".flac") as f:
        f.write(data)
        f.flush()
        return read_flac(f.name)


def recorded_calls(ctx):
    """{voice_file_name: samples} of every committed cut."""
    return {row["voice_file_name"]: read_flac(cut_path(ctx, row)) for row in load(ctx)}


# the package's copyright file --------------------------------------------------

DEP5_NAMES = {"GPL-2.0-or-later": "GPL-2+"}  # where Debian's short name differs from SPDX's


def dep5_paragraphs(rows, fun_animals=()):
    """One machine-readable copyright paragraph per recorded call, naming the
    installed files made from it."""
    paragraphs = []
    for row in rows:
        stem = row["voice_file_name"]
        files = [f"usr/share/moxalo/assets/sound/effects/animals/*/voice/{stem}.mp3"]
        if stem in fun_animals:
            files.append(f"usr/share/moxalo/assets/sound/effects/animal_fun/{stem}/*")
        member = f" ({row['member']})" if row.get("member") else ""
        comment = (f"The call of the {row['animal'].lower()}: {row['path']}{member} of the Debian package "
                   f"{row['package']} {row['version']}, by {row['author']}; {row['source']}. "
                   f"Changes: {row['changes']}.")
        words, line, lines = comment.split(), "", []
        for word in words:
            if line and len(line) + 1 + len(word) > 76:
                lines.append(line)
                line = word
            else:
                line = f"{line} {word}" if line else word
        lines.append(line)
        paragraphs.append("\n".join([f"Files: {' '.join(files)}", f"Copyright: {row['copyright']}",
                                     f"License: {DEP5_NAMES.get(row['licence'], row['licence'])}", "Comment:"]
                                    + [f" {text}" for text in lines]) + "\n")
    return "\n".join(paragraphs)


def write_copyright(ctx, template, out):
    from . import packlines

    with open(template, encoding="utf-8") as f:
        text = f.read()
    if "@RECORDINGS@" not in text:
        raise common.ContentError(f"{template}: no @RECORDINGS@ line for the recorded calls")
    common.write_text(out, text.replace("@RECORDINGS@\n", dep5_paragraphs(load(ctx), packlines.FUN_REACTIONS)
                                        + "\n"))


# the repository's licence table (REUSE) -----------------------------------------

REUSE_TABLE = (".reuse", "dep5")
REUSE_MARK = "Files: assets/sounds/recorded/"


def reuse_paragraphs(rows):
    """The licence paragraphs of the committed cuts, SPDX identifiers and all."""
    return "\n".join(f"{REUSE_MARK}{row['file']}\nCopyright: {row['copyright']}\nLicense: {row['licence']}\n"
                     for row in rows)


def reuse_faults(ctx, rows):
    """Whether the repository's licence table declares every cut as its row does."""
    path = os.path.join(ctx.source, *REUSE_TABLE)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as error:
        return [f"{path}: {error}"]
    at = text.find(REUSE_MARK)
    if at < 0 or text[at:] != reuse_paragraphs(rows):
        return [f"{path}: the paragraphs of the recorded calls differ from the provenance table "
                f"(`assetgen.py ... import-recordings` writes them)"]
    return []


def write_reuse(ctx, rows):
    path = os.path.join(ctx.source, *REUSE_TABLE)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    at = text.find(REUSE_MARK)
    head = text if at < 0 else text[:at]
    common.write_text(path, head.rstrip("\n") + "\n\n" + reuse_paragraphs(rows))
