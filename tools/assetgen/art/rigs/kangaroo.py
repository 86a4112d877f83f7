"""The kangaroo: standing on its big feet, a joey in the pouch, the heavy tail a
weighted mesh over three bones."""

from artlib import svg
from artlib.skeleton import EASE
from . import features, motions

ROOT = (800, 770)
FUR, LIGHT, BELLY, LINE = "#c8834a", "#e0a56b", "#f2d2a9", "#5a3519"
ANIMS = ["defualt", "head_tap", "leg_tap", "body_tap", "left_swipe", "right_swipe", "down_swipe", "top_tap"]


def build(rig, idle_only=None):
    fur = rig.defs.linear([(0, LIGHT), (1, FUR)])
    st = {"stroke": LINE, "stroke_width": 6}
    rig.bone("root", None, *ROOT)
    rig.bone("hips", "root", 840, 620, 80)
    rig.bone("body", "hips", 820, 560, 200)
    rig.bone("joey", "body", 770, 520)
    rig.bone("head", "body", 760, 300, 140)
    rig.bone("earL", "head", 720, 150, 80)
    rig.bone("earR", "head", 790, 140, 80)
    rig.bone("arms", "body", 715, 360, 80)
    rig.bone("tail1", "hips", 930, 650, 110)
    rig.bone("tail2", "tail1", 1040, 700, 110)
    rig.bone("tail3", "tail2", 1150, 740, 80)
    rig.bone("legL", "hips", 800, 640, 80)
    rig.bone("footL", "legL", 760, 730, 120)
    rig.bone("legR", "hips", 880, 640, 80)
    rig.bone("footR", "legR", 860, 730, 120)

    tail = svg.path("M900,600 C980,650 1080,700 1190,750 C1200,755 1196,770 1180,768 C1080,760 960,720 880,690 Z",
                    fill=fur, **st)
    rig.weighted("tail", ["tail1", "tail2", "tail3"], tail, grid=(8, 2))
    rig.region("leg R", "legR", svg.ellipse(880, 650, 85, 110, fill=rig.defs.linear([(0, FUR), (1, "#a86a38")]), **st))
    rig.region("foot R", "footR", svg.path("M880,720 L900,760 L760,772 Q740,770 745,755 L830,725 Z", fill="#a86a38", **st))
    rig.region("body", "body", svg.ellipse(820, 500, 150, 225, fill=fur, transform="rotate(12 820 500)", **st)
               + svg.ellipse(790, 540, 92, 150, fill=BELLY, transform="rotate(12 790 540)"))
    joey = (svg.circle(760, 505, 42, fill=fur, **st) + svg.ellipse(735, 470, 14, 26, fill=fur, **st)
            + svg.circle(748, 500, 6, fill="#2b1a10") + svg.circle(772, 500, 6, fill="#2b1a10")
            + svg.ellipse(760, 522, 9, 6, fill="#3b2414"))
    rig.region("joey", "joey", joey)
    rig.region("pouch", "body", svg.path("M700,520 Q780,560 860,520 Q860,640 780,650 Q700,640 700,520 Z",
                                         fill=BELLY, **st))
    rig.region("leg L", "legL", svg.ellipse(800, 650, 90, 115, fill=fur, **st))
    rig.region("foot L", "footL", svg.path("M800,720 L820,762 L640,774 Q615,772 622,755 L740,722 Z", fill=fur, **st))
    rig.region("arms", "arms", svg.path("M715,345 Q675,385 665,425 Q675,445 690,430 Q705,395 735,370 Z", fill=fur, **st)
               + svg.path("M765,355 Q735,395 725,435 Q735,453 747,437 Q762,400 785,375 Z", fill=fur, **st))
    for slot, bone, x in (("ear L", "earL", 720), ("ear R", "earR", 790)):
        rig.region(slot, bone, svg.ellipse(x, 130, 30, 70, fill=fur, transform=f"rotate({-15 if x < 750 else 12} {x} 160)",
                                            **st)
                   + svg.ellipse(x, 138, 15, 46, fill="#f0b8a8", transform=f"rotate({-15 if x < 750 else 12} {x} 160)"))
    head = svg.path("M700,230 C700,170 820,160 830,230 C840,290 800,330 740,345 C690,358 640,345 640,320 "
                    "C640,300 690,290 700,230 Z", fill=fur, **st)
    head += svg.ellipse(650, 318, 14, 10, fill="#3b2414")
    rig.region("head", "head", head)
    features.eyes(rig, "head", [(750, 240)], 15, 19, slot="eye", line=6)
    rig.region("mouth", "head", svg.path("M660,332 Q690,346 712,330", fill="none", stroke=LINE, stroke_width=5,
                                        stroke_linecap="round"))

    idle = idle_only or "defualt"
    d = 2.4
    motions.breathe(rig, idle, "body", d, 0.03)
    motions.sway(rig, idle, ["tail1", "tail2", "tail3"], d, [2, 4, 6])
    motions.sway(rig, idle, ["earL", "earR"], d, [6, -6], 0.4)
    motions.tilt(rig, idle, "head", d, 3)
    motions.blink(rig, idle, "eye", "eye_open", "eye_closed", [1.3])
    rig.translate(idle, "joey", [(0, 0, 0, EASE), (d * 0.5, 0, -6, EASE), (d, 0, 0)])
    if idle_only:
        return

    motions.wobble(rig, "head_tap", "head", 1.2, 12)
    motions.wobble(rig, "head_tap", "earL", 1.2, 25, 4)
    motions.wobble(rig, "head_tap", "earR", 1.2, -25, 4)
    motions.swap(rig, "head_tap", "eye", "eye_open", "eye_closed", 0.1, 0.8)

    # A thump of the big left foot.
    motions.kick(rig, "leg_tap", ["legL", "footL"], 1.0, [-20, 28])
    rig.translate("leg_tap", "legL", [(0, 0, 0, EASE), (0.3, 0, -30, EASE), (0.55, 0, 0, EASE), (1.0, 0, 0)])

    motions.pulse(rig, "body_tap", "body", 1.2, 0.08)
    rig.translate("body_tap", "joey", [(0, 0, 0, EASE), (0.3, 0, -70, EASE), (0.8, 0, -60, EASE), (1.2, 0, 0)])
    motions.swap(rig, "body_tap", "eye", "eye_open", "eye_closed", 0.2, 0.6)

    motions.swipes(rig, "root", distance=200, lean=10, names=["left_swipe", "right_swipe", "down_swipe"])
    # The upward swipe is one big hop, tail swinging for balance.
    motions.jump(rig, "top_tap", "root", 1.3, 120)
    motions.kick(rig, "top_tap", ["tail1", "tail2"], 1.3, [-12, -10])
    motions.kick(rig, "top_tap", ["footL", "footR"], 1.3, [-20, -20])
    for name in ("left_swipe", "right_swipe"):
        motions.kick(rig, name, ["tail1"], 1.2, [-10])
