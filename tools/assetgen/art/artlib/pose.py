"""Reading skeleton files back: atlas parsing, posing at a time of an animation,
attachment outlines and a software drawing of the pose.

The checks use it to prove that files parse, that attachments name existing atlas
regions and that reactions move what they should; the contact sheet draws poses
with it. It follows the same format rules as artlib.skeleton writes.
"""

import json
import math

from PIL import Image, ImageDraw


# ---------------------------------------------------------------- atlas

def parse_atlas(text):
    """{'page': name, 'size': (w, h), 'regions': {name: (x, y, w, h)}}"""
    lines = [l.rstrip("\n") for l in text.splitlines()]
    i = 0
    while i < len(lines) and not lines[i].strip():
        i += 1
    if i >= len(lines):
        raise ValueError("empty atlas")
    page = lines[i].strip()
    i += 1
    header = {}
    while i < len(lines) and ":" in lines[i] and not lines[i].startswith(" "):
        key, value = lines[i].split(":", 1)
        header[key.strip()] = value.strip()
        i += 1
    for key in ("size", "format", "filter", "repeat"):
        if key not in header:
            raise ValueError(f"atlas page {page} has no {key} line")
    size = tuple(int(v) for v in header["size"].split(","))
    regions = {}
    while i < len(lines):
        name = lines[i].strip()
        i += 1
        if not name:
            continue
        fields = {}
        while i < len(lines) and lines[i].startswith(" "):
            key, value = lines[i].split(":", 1)
            fields[key.strip()] = value.strip()
            i += 1
        for key in ("rotate", "xy", "size", "orig", "offset", "index"):
            if key not in fields:
                raise ValueError(f"atlas region {name} has no {key}")
        x, y = (int(v) for v in fields["xy"].split(","))
        w, h = (int(v) for v in fields["size"].split(","))
        if x < 0 or y < 0 or x + w > size[0] or y + h > size[1]:
            raise ValueError(f"atlas region {name} lies outside its page")
        regions[name] = (x, y, w, h)
    return {"page": page, "size": size, "regions": regions}


# ---------------------------------------------------------------- timelines

def _bezier(curve, t):
    cx1, cy1, cx2, cy2 = curve
    lo, hi = 0.0, 1.0
    for _ in range(30):
        s = (lo + hi) / 2
        x = 3 * (1 - s) ** 2 * s * cx1 + 3 * (1 - s) * s * s * cx2 + s ** 3
        if x < t:
            lo = s
        else:
            hi = s
    s = (lo + hi) / 2
    return 3 * (1 - s) ** 2 * s * cy1 + 3 * (1 - s) * s * s * cy2 + s ** 3


def sample(keys, time, fields):
    """Values of a numeric timeline at time (holding the ends)."""
    if not keys:
        return None
    if time <= keys[0]["time"]:
        return [keys[0].get(f, 0.0) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= time < b["time"]:
            t = (time - a["time"]) / (b["time"] - a["time"])
            curve = a.get("curve", "linear")
            if curve == "stepped":
                t = 0.0
            elif isinstance(curve, list):
                t = _bezier(curve, t)
            return [a.get(f, 0.0) + (b.get(f, 0.0) - a.get(f, 0.0)) * t for f in fields]
    return [keys[-1].get(f, 0.0) for f in fields]


def duration(animation):
    end = 0.0
    for group in ("bones", "slots"):
        for timelines in animation.get(group, {}).values():
            for keys in timelines.values():
                if keys:
                    end = max(end, keys[-1]["time"])
    return end


# ---------------------------------------------------------------- pose

class Pose:
    def __init__(self, doc):
        self.doc = doc
        self.bones = doc["bones"]
        self.index = {b["name"]: i for i, b in enumerate(self.bones)}
        self.slots = doc["slots"]
        self.skin = doc["skins"]["default"]

    def at(self, animation=None, time=0.0):
        """World transforms {bone: (a, b, c, d, x, y)} and {slot: attachment name}."""
        anim = self.doc.get("animations", {}).get(animation, {}) if animation else {}
        bone_tl = anim.get("bones", {})
        world = {}
        for bone in self.bones:
            name = bone["name"]
            x, y = bone.get("x", 0.0), bone.get("y", 0.0)
            rot = bone.get("rotation", 0.0)
            sx, sy = bone.get("scaleX", 1.0), bone.get("scaleY", 1.0)
            tl = bone_tl.get(name, {})
            r = sample(tl.get("rotate"), time, ["angle"])
            if r:
                rot += r[0]
            t = sample(tl.get("translate"), time, ["x", "y"])
            if t:
                x, y = x + t[0], y + t[1]
            s = sample(tl.get("scale"), time, ["x", "y"])
            if s:
                sx, sy = sx * s[0], sy * s[1]
            c, si = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            la, lb, lc, ld = c * sx, -si * sy, si * sx, c * sy
            parent = bone.get("parent")
            if parent is None:
                world[name] = (la, lb, lc, ld, x, y)
            else:
                pa, pb, pc, pd, px, py = world[parent]
                world[name] = (pa * la + pb * lc, pa * lb + pb * ld, pc * la + pd * lc, pc * lb + pd * ld,
                               pa * x + pb * y + px, pc * x + pd * y + py)
        shown = {}
        slot_tl = anim.get("slots", {})
        for slot in self.slots:
            name = slot.get("attachment")
            keys = slot_tl.get(slot["name"], {}).get("attachment")
            if keys:
                chosen = keys[0]["name"] if time >= keys[0]["time"] else name
                for k in keys:
                    if k["time"] <= time:
                        chosen = k["name"]
                name = chosen
            shown[slot["name"]] = name
        return world, shown

    def vertices(self, world, slot_name, attachment_name):
        """World vertices of an attachment as [(x, y)], and the texture coordinates (u, v) or None."""
        slot = next(s for s in self.slots if s["name"] == slot_name)
        att = self.skin[slot_name][attachment_name]
        kind = att.get("type", "region")
        if kind == "region":
            a, b, c, d, wx, wy = world[slot["bone"]]
            w, h = att["width"] * att.get("scaleX", 1), att["height"] * att.get("scaleY", 1)
            r = math.radians(att.get("rotation", 0))
            cr, sr = math.cos(r), math.sin(r)
            out = []
            for lx, ly in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
                x = att["x"] + lx * cr - ly * sr
                y = att["y"] + lx * sr + ly * cr
                out.append((a * x + b * y + wx, c * x + d * y + wy))
            return out, [(0, 1), (1, 1), (1, 0), (0, 0)]
        uv = att["uvs"]
        uvs = [(uv[i], uv[i + 1]) for i in range(0, len(uv), 2)]
        if kind == "mesh":
            a, b, c, d, wx, wy = world[slot["bone"]]
            v = att["vertices"]
            return [(a * v[i] + b * v[i + 1] + wx, c * v[i] + d * v[i + 1] + wy) for i in range(0, len(v), 2)], uvs
        if kind == "skinnedmesh":
            v = att["vertices"]
            out = []
            i = 0
            while i < len(v):
                count = int(v[i])
                i += 1
                x = y = 0.0
                for _ in range(count):
                    bone = self.bones[int(v[i])]["name"]
                    bx, by, weight = v[i + 1], v[i + 2], v[i + 3]
                    a, b, c, d, wx, wy = world[bone]
                    x += (a * bx + b * by + wx) * weight
                    y += (c * bx + d * by + wy) * weight
                    i += 4
                out.append((x, y))
            return out, uvs
        return [], None

    def slot_box(self, world, shown, slot_name):
        name = shown.get(slot_name)
        if not name:
            return None
        pts, _ = self.vertices(world, slot_name, name)
        if not pts:
            return None
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)

    def bounds(self, world, shown):
        boxes = [self.slot_box(world, shown, s["name"]) for s in self.slots]
        boxes = [b for b in boxes if b]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def load(json_text, atlas_text, page_image):
    doc = json.loads(json_text)
    atlas = parse_atlas(atlas_text)
    return Pose(doc), atlas, page_image


# ---------------------------------------------------------------- drawing

def _warp_triangle(canvas, src, src_tri, dst_tri, masked=True, extent=None):
    """Paint the triangle src_tri of src onto canvas at dst_tri (affine); unmasked, the whole
    picture follows the same affine map (a region is one parallelogram)."""
    (x0, y0), (x1, y1), (x2, y2) = dst_tri
    (u0, v0), (u1, v1), (u2, v2) = src_tri
    det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(det) < 1e-6:
        return
    xs = [x0, x1, x2] + ([p[0] for p in extent] if extent else [])
    ys = [y0, y1, y2] + ([p[1] for p in extent] if extent else [])
    minx, miny = int(math.floor(min(xs))), int(math.floor(min(ys)))
    maxx, maxy = int(math.ceil(max(xs))), int(math.ceil(max(ys)))
    if maxx <= minx or maxy <= miny:
        return
    # Inverse map: destination pixel -> source pixel.
    ia = ((u1 - u0) * (y2 - y0) - (u2 - u0) * (y1 - y0)) / det
    ib = ((u2 - u0) * (x1 - x0) - (u1 - u0) * (x2 - x0)) / det
    id_ = ((v1 - v0) * (y2 - y0) - (v2 - v0) * (y1 - y0)) / det
    ie = ((v2 - v0) * (x1 - x0) - (v1 - v0) * (x2 - x0)) / det
    ic = u0 - ia * (x0 - minx) - ib * (y0 - miny)
    if_ = v0 - id_ * (x0 - minx) - ie * (y0 - miny)
    w, h = maxx - minx, maxy - miny
    patch = src.transform((w, h), Image.AFFINE, (ia, ib, ic, id_, ie, if_), resample=Image.BILINEAR)
    if masked:
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).polygon([(x0 - minx, y0 - miny), (x1 - minx, y1 - miny), (x2 - minx, y2 - miny)],
                                     fill=255)
        patch.putalpha(Image.composite(patch.split()[3], Image.new("L", (w, h), 0), mask))
    _paste_clipped(canvas, patch, minx, miny)


def _paste_clipped(canvas, patch, x, y):
    cx0, cy0 = max(0, -x), max(0, -y)
    cx1, cy1 = min(patch.width, canvas.width - x), min(patch.height, canvas.height - y)
    if cx0 >= cx1 or cy0 >= cy1:
        return
    canvas.alpha_composite(patch.crop((cx0, cy0, cx1, cy1)), (max(0, x), max(0, y)))


def draw(pose, atlas, page, canvas, world, shown, origin=(0, 0), height=None, scale=1.0):
    """Draw a posed skeleton onto canvas; skeleton (0, 0) goes to origin (y up from canvas bottom)."""
    height = canvas.height if height is None else height
    ox, oy = origin

    def to_canvas(p):
        return (ox + p[0] * scale, height - (oy + p[1] * scale))

    for slot in pose.slots:
        name = shown.get(slot["name"])
        if not name:
            continue
        att = pose.skin[slot["name"]][name]
        region = atlas["regions"].get(att.get("path") or att.get("name") or name)
        if region is None:
            continue
        rx, ry, rw, rh = region
        src = page.crop((rx, ry, rx + rw, ry + rh))
        pts, uvs = pose.vertices(world, slot["name"], name)
        if not pts:
            continue
        dst = [to_canvas(p) for p in pts]
        src_pts = [(u * rw, v * rh) for u, v in uvs]
        kind = att.get("type", "region")
        if kind == "region":
            _warp_triangle(canvas, src, (src_pts[0], src_pts[1], src_pts[2]), (dst[0], dst[1], dst[2]),
                           masked=False, extent=dst)
            continue
        tris = att["triangles"]
        for i in range(0, len(tris), 3):
            a, b, c = tris[i], tris[i + 1], tris[i + 2]
            _warp_triangle(canvas, src, (src_pts[a], src_pts[b], src_pts[c]), (dst[a], dst[b], dst[c]))
