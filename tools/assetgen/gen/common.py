"""Shared pieces of the pipeline steps: locations, languages, atomic writes."""

import json
import os
import subprocess
import tempfile

# Every supported language in the game's fixed order. English ships inside the
# assets; the others are downloadable packs.
LANGUAGES = ["ar", "de", "en", "es", "fr", "hi", "ja", "ko", "nl", "pt", "ru", "th", "zh"]
PACK_LANGUAGES = [code for code in LANGUAGES if code != "en"]


class ContentError(Exception):
    """A source file is wrong; the message says which and how."""


class Context:
    def __init__(self, source, assets, work):
        self.source = os.path.abspath(source)
        self.assets = os.path.abspath(assets)
        self.work = os.path.abspath(work)

    def src(self, *parts):
        return os.path.join(self.source, "assets", *parts)

    def out(self, *parts):
        return os.path.join(self.assets, *parts)

    def tmp(self, *parts):
        return os.path.join(self.work, *parts)


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        raise ContentError(f"{path}: {error}") from error


def write_bytes(path, data):
    """Writes through a temporary file in the same folder, then renames."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, partial = tempfile.mkstemp(prefix=".partial-", dir=os.path.dirname(path))
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(partial, 0o644)  # temporary files start private; the tree is for everyone
        os.replace(partial, path)
    except BaseException:
        if os.path.exists(partial):
            os.unlink(partial)
        raise


def write_text(path, text):
    write_bytes(path, text.encode("utf-8"))


def write_json(path, value, indent=2):
    write_text(path, json.dumps(value, indent=indent, ensure_ascii=False) + "\n")


def run(command, **kwargs):
    """Runs a tool; a failure raises ContentError with the tool's own message."""
    try:
        return subprocess.run(command, check=True, capture_output=True, **kwargs)
    except FileNotFoundError as error:
        raise ContentError(f"{command[0]} is not installed (scripts/setup installs it)") from error
    except subprocess.CalledProcessError as error:
        detail = (error.stderr or b"").decode("utf-8", "replace").strip()
        raise ContentError(f"{' '.join(map(str, command))} failed: {detail}") from error
