"""Where the art pipeline finds its sources and writes its results.

The build passes every location on the command line or through the environment
(MOXALO_SOURCE_DIR, MOXALO_TWEMOJI_DIR); the defaults suit a run from a checkout.
"""

import os

_HERE = os.path.dirname(os.path.abspath(__file__))


def source_dir():
    return os.environ.get("MOXALO_SOURCE_DIR") or os.path.normpath(os.path.join(_HERE, "..", "..", "..", ".."))


def assets_source(*parts):
    return os.path.join(source_dir(), "assets", *parts)


def twemoji_dir():
    found = os.environ.get("MOXALO_TWEMOJI_DIR")
    if found:
        return found
    return os.path.join(source_dir(), "build", "npm", "node_modules", "@twemoji", "svg")
