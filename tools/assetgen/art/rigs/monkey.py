"""The monkey: sitting up, long curly tail (a weighted mesh over three bones)."""

from artlib import svg
from artlib.skeleton import EASE
from . import features, motions

FUR, FUR_LIGHT, SKIN, LINE = "#8b5a2b", "#b07a45", "#f3cf9f", "#4a2e17"
ROOT = (800, 770)
ANIMS = ["default", "head_tap", "body_tap", "leg_tap", "left_swipe", "right_swipe", "top_swipe", "down_swipe"]


def _fur(rig):
    return rig.defs.linear([(0, FUR_LIGHT), (1, FUR)])


def _limb(rig, x0, y0, x1, y1, width):
    return svg.path(f"M{x0},{y0} L{x1},{y1}", stroke=LINE, stroke_width=width + 12, stroke_linecap="round") + \
        svg.path(f"M{x0},{y0} L{x1},{y1}", stroke=FUR, stroke_width=width, stroke_linecap="round")


def build(rig, idle_only=None):
    fur = _fur(rig)
    st = {"stroke": LINE, "stroke_width": 6}
    rig.bone("root", None, 800, 770)
    rig.bone("hips", "root", 800, 600, 60)
    rig.bone("body", "hips", 800, 560, 180)
    rig.bone("belly", "body", 800, 560)
    rig.bone("head", "body", 800, 380, 150)
    rig.bone("tail1", "hips", 910, 640, 110)
    rig.bone("tail2", "tail1", 1030, 600, 110)
    rig.bone("tail3", "tail2", 1090, 480, 100)
    rig.bone("armL", "body", 690, 440, 90)
    rig.bone("handL", "armL", 640, 540, 70)
    rig.bone("armR", "body", 910, 440, 90)
    rig.bone("handR", "armR", 960, 540, 70)
    rig.bone("legL", "hips", 730, 640, 70)
    rig.bone("footL", "legL", 690, 700, 60)
    rig.bone("legR", "hips", 870, 640, 70)
    rig.bone("footR", "legR", 910, 700, 60)

    # Draw order: tail, far limbs, body, belly, near limbs, head, face, eyes, mouth.
    tail = svg.path("M900,650 C980,660 1040,640 1060,560 C1080,490 1110,430 1070,390 C1040,360 1000,380 1010,410 "
                    "C1020,440 1050,430 1045,410", fill="none", stroke=LINE, stroke_width=36, stroke_linecap="round")
    tail += svg.path("M900,650 C980,660 1040,640 1060,560 C1080,490 1110,430 1070,390 C1040,360 1000,380 1010,410 "
                     "C1020,440 1050,430 1045,410", fill="none", stroke=FUR, stroke_width=24, stroke_linecap="round")
    rig.weighted("tail", ["tail1", "tail2", "tail3"], tail, grid=(4, 6))
    rig.region("armR", "armR", _limb(rig, 910, 440, 960, 540, 50))
    rig.region("handR", "handR", _limb(rig, 960, 540, 950, 610, 46) + svg.ellipse(950, 622, 34, 28, fill=SKIN, **st))
    rig.region("rightlageU", "legR", _limb(rig, 870, 640, 910, 700, 60))
    rig.region("rightlageB", "footR", _limb(rig, 910, 700, 925, 740, 52) + svg.ellipse(945, 752, 52, 26, fill=SKIN, **st))
    rig.region("body", "body", svg.ellipse(800, 540, 150, 165, fill=fur, **st))
    rig.region("Stomach", "belly", svg.ellipse(800, 540, 90, 96, fill=SKIN, **st))
    rig.region("leftlageU", "legL", _limb(rig, 730, 640, 690, 700, 60))
    rig.region("leftlageB", "footL", _limb(rig, 690, 700, 675, 740, 52) + svg.ellipse(655, 752, 52, 26, fill=SKIN, **st))
    rig.region("armL", "armL", _limb(rig, 690, 440, 640, 540, 50))
    rig.region("handL", "handL", _limb(rig, 640, 540, 650, 610, 46) + svg.ellipse(650, 622, 34, 28, fill=SKIN, **st))
    head = (svg.circle(650, 235, 58, fill=fur, **st) + svg.circle(650, 235, 32, fill=SKIN)
            + svg.circle(950, 235, 58, fill=fur, **st) + svg.circle(950, 235, 32, fill=SKIN)
            + svg.circle(800, 230, 150, fill=fur, **st)
            + svg.path("M760,90 Q790,60 800,82 Q812,55 840,88", fill="none", stroke=FUR, stroke_width=14,
                       stroke_linecap="round"))
    rig.region("Head", "head", head)
    face = (svg.path("M800,170 C760,120 680,140 690,215 C695,260 720,270 735,285 C700,320 720,380 800,382 "
                     "C880,380 900,320 865,285 C880,270 905,260 910,215 C920,140 840,120 800,170 Z", fill=SKIN, **st)
            + svg.ellipse(785, 300, 7, 9, fill=LINE) + svg.ellipse(815, 300, 7, 9, fill=LINE))
    rig.region("Face", "head", face)
    features.eyes(rig, "head", [(752, 225), (848, 225)], 22, 28)
    smile = svg.path("M755,330 Q800,368 845,330", fill="none", stroke=LINE, stroke_width=8, stroke_linecap="round")
    laugh = svg.path("M750,322 Q800,400 850,322 Z", fill="#c0392b", stroke=LINE, stroke_width=6) + \
        svg.ellipse(800, 352, 20, 10, fill="#ff8a80")
    rig.region("mouth", "head", smile, attachment="mouth_smile")
    rig.region("mouth", "head", laugh, attachment="mouth_open", visible=False)

    idle = idle_only or "default"
    d = 2.4
    motions.breathe(rig, idle, "body", d)
    motions.tilt(rig, idle, "head", d, 4)
    motions.sway(rig, idle, ["tail1", "tail2", "tail3"], d, [5, 9, 14])
    motions.sway(rig, idle, ["armL", "armR"], d, [3, -3], 0.3)
    motions.blink(rig, idle, "eyes", "eyes_open", "eyes_closed", [1.5])
    if idle_only:
        return

    motions.wobble(rig, "head_tap", "head", 1.2, 14)
    rig.scale_keys("head_tap", "head", [(0, 1, 1, EASE), (0.2, 1.1, 1.1, EASE), (0.9, 1.05, 1.05, EASE), (1.2, 1, 1)])
    motions.swap(rig, "head_tap", "eyes", "eyes_open", "eyes_closed", 0.1, 0.7)
    motions.swap(rig, "head_tap", "mouth", "mouth_smile", "mouth_open", 0.1, 1.0)

    motions.pulse(rig, "body_tap", "belly", 1.2, 0.16)
    motions.pulse(rig, "body_tap", "body", 1.2, 0.05)
    motions.kick(rig, "body_tap", ["armL", "armR"], 1.2, [-35, 35])
    motions.swap(rig, "body_tap", "mouth", "mouth_smile", "mouth_open", 0.1, 1.0)
    motions.swap(rig, "body_tap", "eyes", "eyes_open", "eyes_closed", 0.15, 0.9)

    motions.kick(rig, "leg_tap", ["legL", "footL"], 1.0, [-38, 25])
    motions.swap(rig, "leg_tap", "mouth", "mouth_smile", "mouth_open", 0.15, 0.8)
    rig.rotate("leg_tap", "head", [(0, 0, EASE), (0.3, -8, EASE), (1.0, 0)])

    motions.swipes(rig, "root", height=100)
    for name, arms in (("top_swipe", [-60, 60]), ("down_swipe", [20, -20])):
        motions.kick(rig, name, ["armL", "armR"], 1.2, arms)
        motions.swap(rig, name, "mouth", "mouth_smile", "mouth_open", 0.15, 1.0)
    for name, angle in (("left_swipe", 12), ("right_swipe", -12)):
        rig.rotate(name, "head", [(0, 0, EASE), (0.4, angle, EASE), (1.2, 0)])
