"""The elephant: side view facing left, a trunk bent by three bones (weighted mesh)."""

from artlib import svg
from artlib.skeleton import EASE
from . import features, motions

ROOT = (860, 770)
PLAY_SCALE = 1.2
GREY, LIGHT, DARK, LINE = "#9aa7b4", "#c3ccd6", "#7d8a97", "#465260"


def _leg(x, top, bottom, width, fill):
    st = {"stroke": LINE, "stroke_width": 6}
    body = svg.rect(x - width / 2, top, width, bottom - top, rx=width * 0.35, fill=fill, **st)
    for k in (-1, 0, 1):
        body += svg.ellipse(x + k * width * 0.27, bottom - 10, width * 0.12, 10, fill="#f4ecdf", stroke=LINE,
                            stroke_width=3)
    return body


def build(rig, idle_only=None):
    skin = rig.defs.linear([(0, LIGHT), (1, GREY)])
    far = rig.defs.linear([(0, GREY), (1, DARK)])
    st = {"stroke": LINE, "stroke_width": 6}
    rig.bone("root", None, *ROOT)
    rig.bone("body", "root", 860, 470, 200)
    rig.bone("head", "body", 600, 380, 120)
    rig.bone("ear", "head", 650, 300, 150)
    rig.bone("trunk1", "head", 470, 440, 110)
    rig.bone("trunk2", "trunk1", 445, 545, 100)
    rig.bone("trunk3", "trunk2", 440, 650, 80)
    rig.bone("tail", "body", 1150, 430, 120)
    for k, x in enumerate((650, 735, 1000, 1085), 1):
        rig.bone(f"leg{k}", "body", x, 590, 170)

    tail = svg.path("M1150,430 Q1185,480 1180,560", fill="none", stroke=LINE, stroke_width=18, stroke_linecap="round")
    tail += svg.path("M1150,430 Q1185,480 1180,560", fill="none", stroke=GREY, stroke_width=8, stroke_linecap="round")
    tail += svg.path("M1168,555 L1180,600 L1195,556 Z", fill="#5b4a3a")
    rig.region("tail", "tail", tail)
    rig.region("Lage2", "leg2", _leg(735, 560, 765, 92, far))
    rig.region("Lage4", "leg4", _leg(1085, 560, 765, 92, far))
    rig.region("body", "body", svg.ellipse(860, 460, 310, 205, fill=skin, **st))
    rig.region("Lage1", "leg1", _leg(650, 570, 770, 100, skin))
    rig.region("Lage3", "leg3", _leg(1000, 570, 770, 100, skin))
    ear = svg.path("M650,250 C790,230 820,420 760,500 C720,550 640,520 620,470 Z", fill=skin, **st)
    ear += svg.path("M660,285 C760,280 775,420 735,470 C705,500 660,480 650,450 Z", fill="#f0b8c0", opacity="0.8")
    rig.region("ear", "ear", ear)
    trunk = svg.path("M500,400 C470,470 440,520 440,600 C440,650 430,690 405,700 C380,705 372,680 392,672 "
                     "C405,668 402,640 402,600 C400,520 415,460 440,400 Z", fill=skin, **st)
    for y in (470, 510, 550, 590, 630):
        trunk += svg.path(f"M{418 if y > 500 else 430},{y} q20,8 40,0", fill="none", stroke=DARK, stroke_width=4)
    rig.weighted("trunk", ["trunk1", "trunk2", "trunk3"], trunk, grid=(2, 8))
    rig.region("head", "head", svg.circle(560, 350, 140, fill=skin, **st)
               + svg.ellipse(600, 410, 40, 22, fill="#f0b8c0", opacity="0.6"))
    rig.region("tusk", "head", svg.path("M515,455 Q520,520 470,540 Q490,500 488,458 Z", fill="#fffaf0", **st))
    features.eyes(rig, "head", [(525, 320)], 16, 22, slot="eye", colour="#2b2b33")

    idle = idle_only or "default"
    d = 2.6
    motions.breathe(rig, idle, "body", d, 0.025)
    motions.sway(rig, idle, ["trunk1", "trunk2", "trunk3"], d, [3, 6, 9])
    motions.tilt(rig, idle, "ear", d, 7)
    motions.sway(rig, idle, ["tail"], d, [12], 0.2)
    motions.tilt(rig, idle, "head", d, 2)
    motions.blink(rig, idle, "eye", "eye_open", "eye_closed", [1.7])
    if idle_only:
        return

    raise_trunk = [-35, -45, -40]
    # The front leg stamps while the trunk trumpets.
    motions.kick(rig, "leg_tap", ["leg1"], 1.2, [-26])
    rig.translate("leg_tap", "leg1", [(0, 0, 0, EASE), (0.35, -10, -40, EASE), (0.6, 0, 0, EASE), (1.2, 0, 0)])
    motions.kick(rig, "leg_tap", ["trunk1", "trunk2", "trunk3"], 1.2, raise_trunk)
    motions.swap(rig, "leg_tap", "eye", "eye_open", "eye_closed", 0.2, 0.8)

    motions.wobble(rig, "head_tap", "head", 1.3, 9)
    motions.wobble(rig, "head_tap", "ear", 1.3, 22, turns=4)
    motions.kick(rig, "head_tap", ["trunk1", "trunk2", "trunk3"], 1.3, raise_trunk)
    motions.swap(rig, "head_tap", "eye", "eye_open", "eye_closed", 0.1, 0.9)

    motions.swipes(rig, "root", distance=150, lean=6, height=150)
    for name in ("top_swipe", "down_swipe"):
        motions.kick(rig, name, ["trunk1", "trunk2", "trunk3"], 1.2, raise_trunk if name == "top_swipe" else [10, 15, 20])
        motions.wobble(rig, name, "ear", 1.2, 15)
    for name, angle in (("left_swipe", -8), ("right_swipe", 8)):
        motions.kick(rig, name, ["trunk1", "trunk2", "trunk3"], 1.2, [angle, angle * 2, angle * 3])
