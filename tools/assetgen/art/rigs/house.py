"""The Animal Fun house of the town map: a tree house (home), a string of lights
along its roof (light) and a monkey waving from its window (monkey).

The town map places all three at (-50, -200) inside the house node and sizes the
node to the tree house's bounds, so the tree house is drawn with its lower-left
corner at (50, 200) of skeleton space: then the picture covers the node exactly.
The three share one canvas: skeleton x = canvas x + SHIFT_X, skeleton y = TOP - canvas y.
"""

from artlib import svg
from artlib.skeleton import EASE, Rig
from . import motions

# Skeleton y of canvas row 0, and the shift of every canvas x: together they put the drawing's
# lower-left corner (its crop margin included) at (50, 200).
TOP = 588
SHIFT_X = 6
CANVAS = (420, 600)
LINE = "#4a2e17"


def _home(rig, anim):
    st = {"stroke": LINE, "stroke_width": 4}
    wood = rig.defs.linear([(0, "#b07a45"), (1, "#7a4b22")])
    leaf = rig.defs.radial([(0, "#7ed957"), (1, "#3f9d4a")], cx=0.4, cy=0.35, r=0.7)
    rig.bone("root", None, 210, 380)
    rig.bone("leavesL", "root", 95, 200)
    rig.bone("leavesR", "root", 330, 180)
    rig.bone("flag", "root", 210, 18)
    rig.bone("balloons", "root", 345, 95)
    rig.region("leaves back", "root", svg.circle(150, 70, 70, fill=leaf) + svg.circle(270, 60, 75, fill=leaf))
    rig.region("leaves left", "leavesL", svg.circle(90, 130, 40, fill=leaf) + svg.circle(75, 175, 28, fill=leaf))
    rig.region("trunk", "root", svg.path("M185,380 Q195,300 190,200 L250,200 Q245,300 258,380 Z", fill=wood, **st)
               + svg.path("M160,380 Q185,370 195,350 M280,380 Q255,370 245,350", fill="none", stroke="#7a4b22",
                          stroke_width=10, stroke_linecap="round"))
    ladder = svg.path("M145,215 L145,378 M178,215 L178,378", stroke="#e0b07a", stroke_width=8, stroke_linecap="round")
    for y in range(235, 375, 28):
        ladder += svg.path(f"M145,{y} L178,{y}", stroke="#e0b07a", stroke_width=6)
    rig.region("ladder", "root", ladder)
    rig.region("platform", "root", svg.rect(62, 190, 296, 26, rx=8, fill=wood, **st))
    hut = svg.rect(100, 82, 220, 112, rx=6, fill="#f5d08a", **st)
    for y in (110, 138, 166):
        hut += svg.path(f"M102,{y} L318,{y}", stroke="#d9ad62", stroke_width=3)
    hut += svg.path("M138,194 L138,132 Q160,112 182,132 L182,194 Z", fill="#8d5a2b", **st)
    hut += svg.rect(222, 104, 76, 60, rx=8, fill="#3b2414", **st)
    hut += svg.path("M82,92 L210,22 L338,92 Z", fill="#e4572e", stroke=LINE, stroke_width=4, stroke_linejoin="round")
    hut += svg.path("M82,92 L338,92", stroke="#b23a1a", stroke_width=8, stroke_linecap="round")
    rig.region("hut", "root", hut)
    rig.region("flag", "flag", svg.path("M210,22 L210,0 L250,10 L210,20", fill="#ffd23f", stroke=LINE, stroke_width=3))
    balloons = svg.path("M345,95 Q340,60 332,38 M345,95 Q352,62 362,44", fill="none", stroke="#8a8f98", stroke_width=2)
    balloons += svg.ellipse(330, 26, 16, 20, fill="#ff5fa2") + svg.ellipse(362, 32, 15, 19, fill="#3fa9f5")
    rig.region("balloons", "balloons", balloons)
    rig.region("leaves right", "leavesR", svg.circle(335, 150, 35, fill=leaf) + svg.circle(352, 190, 22, fill=leaf))
    d = 2.0
    motions.sway(rig, anim, ["leavesL", "leavesR"], d, [3, -3])
    rig.scale_keys(anim, "flag", [(0, 1, 1, EASE), (d * 0.25, 0.75, 1, EASE), (d * 0.5, 1, 1, EASE),
                                  (d * 0.75, 0.8, 1, EASE), (d, 1, 1)])
    rig.translate(anim, "balloons", [(0, 0, 0, EASE), (d * 0.5, 0, -6, EASE), (d, 0, 0)])


def _light(rig, anim):
    rig.bone("root", None, 210, 380)
    colours = ["#ff5a5f", "#ffd23f", "#37c26b", "#3fa9f5", "#b388ff", "#ff9f1c"]
    wire = svg.path("M92,96 Q150,112 210,100 Q270,112 328,96", fill="none", stroke="#5b4a3a", stroke_width=3)
    rig.region("wire", "root", wire)
    for k, c in enumerate(colours):
        x = 100 + k * 44
        y = 104 + (6 if k % 2 else 2)
        rig.region(f"bulb{k + 1}", "root", svg.ellipse(x, y + 8, 8, 11, fill=c, stroke="#ffffff", stroke_width=2)
                   + svg.rect(x - 4, y - 4, 8, 6, fill="#5b4a3a"))
    d = 1.2
    for k in range(6):
        dim, lit = "8c8c8cff", "ffffffff"
        first, second = (lit, dim) if k % 2 == 0 else (dim, lit)
        rig.colour(anim, f"bulb{k + 1}", [(0, first, "stepped"), (d / 2, second, "stepped"), (d, first)])


def _monkey(rig, anim):
    st = {"stroke": LINE, "stroke_width": 3}
    fur, skin = "#8b5a2b", "#f3cf9f"
    rig.bone("root", None, 260, 165)
    rig.bone("head", "root", 260, 150)
    rig.bone("arm", "root", 292, 150)
    rig.region("arm", "arm", svg.path("M292,150 Q318,130 326,104", fill="none", stroke=LINE, stroke_width=16,
                                      stroke_linecap="round")
               + svg.path("M292,150 Q318,130 326,104", fill="none", stroke=fur, stroke_width=10, stroke_linecap="round")
               + svg.circle(327, 100, 9, fill=skin, **st))
    head = svg.circle(236, 128, 10, fill=fur, **st) + svg.circle(284, 128, 10, fill=fur, **st)
    head += svg.circle(260, 130, 26, fill=fur, **st)
    head += svg.ellipse(260, 138, 17, 14, fill=skin)
    head += svg.circle(252, 126, 3.5, fill="#2b1a10") + svg.circle(268, 126, 3.5, fill="#2b1a10")
    head += svg.path("M252,143 Q260,149 268,143", fill="none", stroke=LINE, stroke_width=2.5, stroke_linecap="round")
    rig.region("head", "head", head)
    d = 1.6
    rig.rotate(anim, "arm", [(0, 0, EASE), (d * 0.25, 25, EASE), (d * 0.5, -5, EASE), (d * 0.75, 25, EASE), (d, 0)])
    motions.tilt(rig, anim, "head", d, 8)


def build(name, anim):
    rig = Rig(name, canvas=CANVAS, offset=(SHIFT_X, 0), height=TOP)
    {"home.json": _home, "light.json": _light, "monkey.json": _monkey}[name](rig, anim)
    return rig
