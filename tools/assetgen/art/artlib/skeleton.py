"""Skeleton files: bones, slots, region / mesh / weighted-mesh attachments drawn
as SVG, animations, and the atlas that holds the attachment pictures.

A rig is authored on a canvas in image coordinates (x right, y down), the way
SVG is written; `place` maps that canvas onto the skeleton's space (y up), with
an optional scale and offset so one rig serves at two sizes (the play screen and
the menu). Every bone of a rig has rotation 0 in the setup pose: joints are
bone origins, so rotations pivot there and attachments stay upright.

Written format (read by the engine's skeleton runtime):
  bones   name, parent, length, x, y (parent-relative), rotation, scaleX, scaleY
  slots   name, bone, attachment, color "RRGGBBAA", in draw order
  skins   default: slot -> attachment name -> {type region|mesh|skinnedmesh, ...}
          region: x, y, rotation, scaleX, scaleY, width, height (bone-relative centre)
          mesh: uvs (0..1 in the region), triangles, vertices (bone-relative x, y), hull
          skinnedmesh: uvs, triangles, vertices as [count, (bone index, x, y, weight) * count]
                       per vertex, hull
  animations  name -> bones: {bone: {rotate: [{time, angle}], translate/scale: [{time, x, y}]}}
                      slots: {slot: {attachment: [{time, name}], color: [{time, color}]}}
              angles add to the setup rotation, translations to the setup position,
              scales multiply the setup scale; "curve" is "stepped" or [cx1, cy1, cx2, cy2].
"""

import json
import math

from PIL import Image

from . import imaging, svg

EASE = [0.25, 0.0, 0.75, 1.0]
EASE_OUT = [0.2, 0.6, 0.4, 1.0]
EASE_IN = [0.6, 0.0, 0.8, 0.4]


class Rig:
    def __init__(self, name, canvas=(1600, 800), scale=1.0, offset=(0.0, 0.0), height=800):
        self.name = name
        self.canvas = canvas
        self.scale = scale
        self.offset = offset
        self.height = height  # skeleton y = height - canvas y
        self.bones = []
        self._bone_index = {}
        self.slots = []
        self.skin = {}
        self.images = {}
        self.animations = {}
        self.defs = svg.Defs()  # gradients shared by the parts' SVG

    # ------------------------------------------------------------ geometry
    def place(self, x, y):
        """Canvas point of the authored rig -> skeleton point."""
        cx = self.offset[0] + x * self.scale
        cy = self.offset[1] + y * self.scale
        return cx, self.height - cy

    def world(self, bone):
        return self.bones[self._bone_index[bone]]["_world"]

    def bone(self, name, parent, x, y, length=0):
        """A bone whose origin (joint) is the canvas point (x, y)."""
        wx, wy = self.place(x, y)
        entry = {"name": name, "_world": (wx, wy)}
        if parent is None:
            entry.update(x=round(wx, 2), y=round(wy, 2))
        else:
            px, py = self.world(parent)
            entry.update(parent=parent, x=round(wx - px, 2), y=round(wy - py, 2))
        if length:
            entry["length"] = round(length * self.scale, 2)
        self._bone_index[name] = len(self.bones)
        self.bones.append(entry)
        return name

    # ------------------------------------------------------------ pictures
    def _render(self, body):
        s, (ox, oy) = self.scale, self.offset
        w, h = self.canvas
        doc_body = f'<g transform="translate({ox:.2f},{oy:.2f}) scale({s:.4f})">{body}</g>'
        image = svg.picture(w, h, doc_body, self.defs.text())
        box = imaging.alpha_bbox(image, threshold=2)
        if box is None:
            raise ValueError(f"{self.name}: a part draws nothing")
        x0, y0, x1, y1 = box
        x0, y0 = max(0, x0 - 2), max(0, y0 - 2)
        x1, y1 = min(w, x1 + 2), min(h, y1 + 2)
        # Even sizes keep the region's centre on whole pixels.
        if (x1 - x0) % 2:
            x1, x0 = (x1 + 1, x0) if x1 < w else (x1, x0 - 1)
        if (y1 - y0) % 2:
            y1, y0 = (y1 + 1, y0) if y1 < h else (y1, y0 - 1)
        return image.crop((x0, y0, x1, y1)), (x0, y0, x1, y1)

    def _claim(self, name):
        # Attachment names double as atlas region names, so they are unique in a skeleton.
        if name in self.images:
            raise ValueError(f"{self.name}: two attachments named {name}")

    def _add_slot(self, slot, bone, attachment):
        if not any(s["name"] == slot for s in self.slots):
            self.slots.append({"name": slot, "bone": bone, "attachment": attachment, "color": "ffffffff"})
        self.skin.setdefault(slot, {})

    def region(self, slot, bone, body, attachment=None, visible=True):
        """A picture drawn on the canvas, attached to bone; returns the attachment name."""
        name = attachment or slot
        self._claim(name)
        image, (x0, y0, x1, y1) = self._render(body)
        cx, cy = (x0 + x1) / 2.0, self.height - (y0 + y1) / 2.0
        bx, by = self.world(bone)
        self._add_slot(slot, bone, name if visible else None)
        self.skin[slot][name] = {
            "x": round(cx - bx, 2), "y": round(cy - by, 2), "rotation": 0, "scaleX": 1, "scaleY": 1,
            "width": image.width, "height": image.height,
        }
        self.images[name] = image
        return name

    def _grid(self, x0, y0, x1, y1, cols, rows):
        """Grid vertices over a canvas box: the hull (outer loop) first, then the inside."""
        loop = [(i, 0) for i in range(cols + 1)]
        loop += [(cols, j) for j in range(1, rows + 1)]
        loop += [(i, rows) for i in range(cols - 1, -1, -1)]
        loop += [(0, j) for j in range(rows - 1, 0, -1)]
        inner = [(i, j) for j in range(1, rows) for i in range(1, cols)]
        order = loop + inner
        index = {p: k for k, p in enumerate(order)}
        tris = []
        for j in range(rows):
            for i in range(cols):
                a, b = index[(i, j)], index[(i + 1, j)]
                c, d = index[(i + 1, j + 1)], index[(i, j + 1)]
                tris += [a, b, c, a, c, d]
        verts = []
        uvs = []
        for i, j in order:
            u, v = i / cols, j / rows
            uvs += [round(u, 5), round(v, 5)]
            verts.append((x0 + (x1 - x0) * u, y0 + (y1 - y0) * v))
        return verts, uvs, tris, len(loop)

    def mesh(self, slot, bone, body, grid=(2, 2), attachment=None):
        name = attachment or slot
        self._claim(name)
        image, (x0, y0, x1, y1) = self._render(body)
        verts, uvs, tris, hull = self._grid(x0, y0, x1, y1, *grid)
        bx, by = self.world(bone)
        flat = []
        for x, y in verts:
            flat += [round(x - bx, 2), round((self.height - y) - by, 2)]
        self._add_slot(slot, bone, name)
        self.skin[slot][name] = {"type": "mesh", "uvs": uvs, "triangles": tris, "vertices": flat, "hull": hull,
                                 "width": image.width, "height": image.height}
        self.images[name] = image
        return name

    def weighted(self, slot, bones, body, grid=(6, 2), attachment=None):
        """A mesh bent by a chain of bones; each vertex follows the two nearest joints."""
        name = attachment or slot
        self._claim(name)
        image, (x0, y0, x1, y1) = self._render(body)
        verts, uvs, tris, hull = self._grid(x0, y0, x1, y1, *grid)
        joints = [self.world(b) for b in bones]
        data = []
        for x, y in verts:
            sx, sy = x, self.height - y
            d = [math.hypot(sx - jx, sy - jy) for jx, jy in joints]
            order = sorted(range(len(bones)), key=lambda k: d[k])[:2]
            if len(order) == 1:
                weights = [1.0]
            else:
                a, b = d[order[0]], d[order[1]]
                wa = b / (a + b) if a + b > 0 else 1.0
                weights = [wa, 1.0 - wa]
            data.append(len(order))
            for k, wgt in zip(order, weights):
                jx, jy = joints[k]
                data += [self._bone_index[bones[k]], round(sx - jx, 2), round(sy - jy, 2), round(wgt, 4)]
        self._add_slot(slot, bones[0], name)
        self.skin[slot][name] = {"type": "skinnedmesh", "uvs": uvs, "triangles": tris, "vertices": data,
                                 "hull": hull, "width": image.width, "height": image.height}
        self.images[name] = image
        return name

    # ------------------------------------------------------------ animations
    def animation(self, name):
        return self.animations.setdefault(name, {"bones": {}, "slots": {}})

    def rotate(self, anim, bone, keys):
        """keys: [(time, angle[, curve])]; angles in degrees, positive turns anticlockwise."""
        tl = self.animation(anim)["bones"].setdefault(bone, {}).setdefault("rotate", [])
        for k in keys:
            tl.append(_key(k[0], k[2] if len(k) > 2 else None, angle=round(k[1], 3)))

    def translate(self, anim, bone, keys):
        """keys: [(time, x, y[, curve])]; distances in authored canvas units (y down)."""
        tl = self.animation(anim)["bones"].setdefault(bone, {}).setdefault("translate", [])
        for k in keys:
            tl.append(_key(k[0], k[3] if len(k) > 3 else None,
                           x=round(k[1] * self.scale, 3), y=round(-k[2] * self.scale, 3)))

    def scale_keys(self, anim, bone, keys):
        """keys: [(time, scaleX, scaleY[, curve])]"""
        tl = self.animation(anim)["bones"].setdefault(bone, {}).setdefault("scale", [])
        for k in keys:
            tl.append(_key(k[0], k[3] if len(k) > 3 else None, x=round(k[1], 4), y=round(k[2], 4)))

    def attach(self, anim, slot, keys):
        """keys: [(time, attachment name or None)]"""
        tl = self.animation(anim)["slots"].setdefault(slot, {}).setdefault("attachment", [])
        for t, name in keys:
            tl.append({"time": round(t, 4), "name": name})

    def colour(self, anim, slot, keys):
        """keys: [(time, "RRGGBBAA"[, curve])]"""
        tl = self.animation(anim)["slots"].setdefault(slot, {}).setdefault("color", [])
        for k in keys:
            tl.append(_key(k[0], k[2] if len(k) > 2 else None, color=k[1]))

    def keep_only(self, names):
        self.animations = {k: v for k, v in self.animations.items() if k in names}

    def rename_animation(self, old, new):
        self.animations[new] = self.animations.pop(old)

    # ------------------------------------------------------------ output
    def document(self):
        anims = {}
        for name, a in self.animations.items():
            out = {}
            if a["bones"]:
                out["bones"] = a["bones"]
            if a["slots"]:
                out["slots"] = a["slots"]
            anims[name] = out
        bones = [{k: v for k, v in b.items() if not k.startswith("_")} for b in self.bones]
        return {
            "skeleton": {"hash": self.name, "width": self.canvas[0] * self.scale, "height": self.canvas[1] * self.scale},
            "bones": bones,
            "slots": self.slots,
            "skins": {"default": self.skin},
            "animations": anims,
        }

    def json_text(self):
        return json.dumps(self.document(), separators=(",", ":"))


def _key(time, curve, **values):
    key = {"time": round(time, 4)}
    key.update(values)
    if curve is not None:
        key["curve"] = curve
    return key


# ---------------------------------------------------------------- atlas

def pack(images, padding=2, max_width=2048):
    """Shelf packing, tallest first. Returns (page size, {name: (x, y)})."""
    names = sorted(images, key=lambda n: (-images[n].height, -images[n].width, n))
    widest = max(images[n].width for n in names) + 2 * padding
    width = 256
    total = sum((images[n].width + padding) * (images[n].height + padding) for n in names)
    while width < max_width and (width < widest or width * width < total * 1.15):
        width *= 2
    places = {}
    x = y = padding
    shelf = 0
    for n in names:
        im = images[n]
        if x + im.width + padding > width:
            x = padding
            y += shelf + padding
            shelf = 0
        places[n] = (x, y)
        x += im.width + padding
        shelf = max(shelf, im.height)
    height = 1
    while height < y + shelf + padding:
        height *= 2
    return (width, height), places


def atlas(images, page_name):
    """The page image and the text of its atlas."""
    (w, h), places = pack(images)
    page = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    lines = ["", page_name, f"size: {w},{h}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name in sorted(places):
        im = images[name]
        x, y = places[name]
        page.paste(im, (x, y))
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {im.width}, {im.height}",
                  f"  orig: {im.width}, {im.height}", "  offset: 0, 0", "  index: -1"]
    return page, "\n".join(lines) + "\n"
