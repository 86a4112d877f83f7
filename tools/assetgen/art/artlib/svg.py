"""SVG building and rasterising.

Every picture of the art set is described as SVG text and turned into pixels by
rsvg-convert; composition, trimming and encoding happen afterwards in PIL. The
helpers here only produce strings, so painters stay short and readable.
"""

import functools
import io
import os
import re
import subprocess

from PIL import Image

from . import paths

FONT = "Liberation Sans"


def document(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" '
        f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>'
    )


def render(svg_text, width, height):
    """Rasterise an SVG document to an RGBA image of exactly width x height."""
    proc = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
        input=svg_text.encode("utf-8"),
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        check=False,
    )
    if proc.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + proc.stderr.decode("utf-8", "replace"))
    image = Image.open(io.BytesIO(proc.stdout))
    return image.convert("RGBA")


def picture(width, height, body, defs=""):
    return render(document(width, height, body, defs), width, height)


# ---------------------------------------------------------------- gradients

_gradient_counter = [0]


def _next_id(prefix):
    _gradient_counter[0] += 1
    return f"{prefix}{_gradient_counter[0]}"


class Defs:
    """Collects gradient and filter definitions for one document."""

    def __init__(self):
        self.items = []

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = _next_id("lg")
        s = "".join(
            f'<stop offset="{o}" stop-color="{c}"{_opacity(a)}/>' for o, c, a in _stops(stops)
        )
        self.items.append(
            f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = _next_id("rg")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        s = "".join(
            f'<stop offset="{o}" stop-color="{c}"{_opacity(a)}/>' for o, c, a in _stops(stops)
        )
        self.items.append(
            f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">{s}</radialGradient>'
        )
        return f"url(#{gid})"

    def blur(self, deviation):
        fid = _next_id("bl")
        self.items.append(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{deviation}"/></filter>'
        )
        return f"url(#{fid})"

    def clip(self, body):
        cid = _next_id("cp")
        self.items.append(f'<clipPath id="{cid}">{body}</clipPath>')
        return f"url(#{cid})"

    def text(self):
        return "".join(self.items)


def _opacity(a):
    return "" if a is None else f' stop-opacity="{a}"'


def _stops(stops):
    for item in stops:
        if len(item) == 2:
            yield item[0], item[1], None
        else:
            yield item


# ---------------------------------------------------------------- colours

def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i : i + 2], 16) for i in (0, 2, 4))


def hexcolour(r, g, b):
    return "#%02x%02x%02x" % (max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b))))


def shade(colour, factor):
    """factor < 1 darkens towards black, > 1 lightens towards white."""
    r, g, b = rgb(colour)
    if factor <= 1:
        return hexcolour(r * factor, g * factor, b * factor)
    t = min(1.0, factor - 1)
    return hexcolour(r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t)


# ---------------------------------------------------------------- shapes

def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{v}"')
    return " ".join(out)


def rect(x, y, w, h, rx=0, **kw):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def polygon(points, **kw):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def group(body, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {attrs(**kw)}>{body}</g>"


def text(x, y, string, size, fill="#ffffff", weight="bold", anchor="middle", stroke=None,
         stroke_width=0, family=FONT):
    string = string.replace("&", "&amp;").replace("<", "&lt;")
    outline = ""
    if stroke:
        outline = (
            f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{stroke}" stroke="{stroke}" stroke-width="{stroke_width}" '
            f'stroke-linejoin="round">{string}</text>'
        )
    return outline + (
        f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
        f'text-anchor="{anchor}" fill="{fill}">{string}</text>'
    )


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    import math

    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, size):
    """A heart centred at (cx, cy) roughly size wide."""
    s = size / 2.0
    return (
        f"M{cx},{cy + s * 0.85} "
        f"C{cx - s * 1.2},{cy + s * 0.05} {cx - s * 1.0},{cy - s * 0.95} {cx},{cy - s * 0.45} "
        f"C{cx + s * 1.0},{cy - s * 0.95} {cx + s * 1.2},{cy + s * 0.05} {cx},{cy + s * 0.85} Z"
    )


# ---------------------------------------------------------------- emoji

@functools.lru_cache(maxsize=None)
def _emoji_body(code):
    file = os.path.join(paths.twemoji_dir(), code + ".svg")
    with open(file, encoding="utf-8") as handle:
        data = handle.read()
    match = re.search(r"<svg[^>]*>(.*)</svg>", data, re.S)
    if not match:
        raise ValueError("emoji file without svg element: " + file)
    return match.group(1)


def emoji(code, x, y, size, opacity=None, transform=None):
    """An emoji of the shared artwork placed in the box (x, y, size, size)."""
    op = f' opacity="{opacity}"' if opacity is not None else ""
    inner = (
        f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="0 0 36 36"{op}>'
        f"{_emoji_body(code)}</svg>"
    )
    if transform:
        return f'<g transform="{transform}">{inner}</g>'
    return inner


def emoji_image(code, size):
    return picture(size, size, emoji(code, 0, 0, size))
