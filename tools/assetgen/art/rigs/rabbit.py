"""The rabbit: sitting and facing the child, tall ears that twitch."""

from artlib import svg
from artlib.skeleton import EASE
from . import features, motions

ROOT = (800, 770)
FUR, LIGHT, PINK, LINE = "#c9ccd4", "#eef0f4", "#f6a9bd", "#59606e"


def build(rig, idle_only=None):
    fur = rig.defs.linear([(0, LIGHT), (1, FUR)])
    st = {"stroke": LINE, "stroke_width": 6}
    rig.bone("root", None, *ROOT)
    rig.bone("body", "root", 800, 700, 200)
    rig.bone("head", "body", 800, 430, 150)
    rig.bone("earL", "head", 745, 240, 200)
    rig.bone("earR", "head", 855, 240, 200)
    rig.bone("nose", "head", 800, 365)
    rig.bone("pawL", "body", 740, 540, 60)
    rig.bone("pawR", "body", 860, 540, 60)
    rig.bone("footL", "root", 700, 750)
    rig.bone("footR", "root", 900, 750)

    rig.region("tail", "body", svg.circle(985, 690, 42, fill=LIGHT, **st))
    for slot, bone, x in (("foot L", "footL", 690), ("foot R", "footR", 910)):
        rig.region(slot, bone, svg.ellipse(x, 745, 85, 36, fill=fur, **st)
                   + svg.ellipse(x, 748, 40, 18, fill=PINK, opacity="0.7"))
    body = svg.ellipse(800, 612, 205, 160, fill=fur, **st)
    body += svg.ellipse(800, 630, 120, 120, fill=LIGHT)
    rig.region("body", "body", body)
    for slot, bone, x in (("paw L", "pawL", 745), ("paw R", "pawR", 855)):
        rig.region(slot, bone, svg.ellipse(x, 575, 40, 52, fill=LIGHT, **st))
    for slot, bone, x, tilt in (("ear L", "earL", 735, -8), ("ear R", "earR", 865, 8)):
        ear = svg.ellipse(x, 140, 48, 125, fill=fur, transform=f"rotate({tilt} {x} 240)", **st)
        ear += svg.ellipse(x, 150, 24, 95, fill=PINK, transform=f"rotate({tilt} {x} 240)")
        rig.region(slot, bone, ear)
    head = svg.ellipse(800, 335, 165, 140, fill=fur, **st)
    head += svg.ellipse(720, 380, 30, 20, fill=PINK, opacity="0.6") + svg.ellipse(880, 380, 30, 20, fill=PINK, opacity="0.6")
    head += svg.path("M800,375 L800,398 M800,398 Q780,418 760,405 M800,398 Q820,418 840,405", fill="none", stroke=LINE,
                     stroke_width=5, stroke_linecap="round")
    head += svg.rect(786, 402, 28, 26, rx=5, fill="#ffffff", stroke=LINE, stroke_width=3)
    for side in (-1, 1):
        for k in (-1, 0, 1):
            head += svg.path(f"M{800 + side * 50},{385 + k * 10} L{800 + side * 125},{375 + k * 22}", stroke=LINE,
                             stroke_width=3, opacity="0.7")
    rig.region("head", "head", head)
    rig.region("nose", "nose", svg.ellipse(800, 365, 20, 14, fill="#e86a8a", stroke=LINE, stroke_width=3))
    features.eyes(rig, "head", [(745, 310), (855, 310)], 20, 26, colour="#2b2b33")

    idle = idle_only or "defualt"
    d = 2.4
    motions.breathe(rig, idle, "body", d, 0.03)
    rig.rotate(idle, "earL", [(0, 0, EASE), (0.3, 8, EASE), (0.6, 0), (d, 0)])
    rig.rotate(idle, "earR", [(0, 0), (1.2, 0, EASE), (1.5, -8, EASE), (1.8, 0), (d, 0)])
    rig.scale_keys(idle, "nose", [(0, 1, 1), (0.2, 1.2, 0.85), (0.4, 1, 1), (0.6, 1.2, 0.85), (0.8, 1, 1), (d, 1, 1)])
    motions.blink(rig, idle, "eyes", "eyes_open", "eyes_closed", [1.9])
    if idle_only:
        return

    motions.pulse(rig, "body_tap", "body", 1.2, 0.07)
    motions.kick(rig, "body_tap", ["pawL", "pawR"], 1.2, [-30, 30])
    rig.translate("body_tap", "pawL", [(0, 0, 0, EASE), (0.3, 0, -60, EASE), (0.8, 0, -50, EASE), (1.2, 0, 0)])
    rig.translate("body_tap", "pawR", [(0, 0, 0, EASE), (0.3, 0, -60, EASE), (0.8, 0, -50, EASE), (1.2, 0, 0)])
    motions.swap(rig, "body_tap", "eyes", "eyes_open", "eyes_closed", 0.15, 0.8)

    motions.wobble(rig, "head_tap", "head", 1.3, 10)
    motions.kick(rig, "head_tap", ["earL", "earR"], 1.3, [45, -45])
    motions.swap(rig, "head_tap", "eyes", "eyes_open", "eyes_closed", 0.1, 0.9)

    motions.swipes(rig, "root", distance=200, lean=10, height=110)
    for name in ("left_swipe", "right_swipe", "top_swipe", "down_swipe"):
        motions.kick(rig, name, ["earL", "earR"], 1.2, [-20, 20] if name != "down_swipe" else [40, -40])
