"""The parrot: perched on a branch that stays put while the bird moves."""

from artlib import svg
from artlib.skeleton import EASE
from . import features, motions

ROOT = (800, 700)
RED, RED_LIGHT, BLUE, YELLOW, GREEN, LINE = "#e53935", "#ff6f61", "#1e88e5", "#ffd23f", "#43a047", "#5a1f14"


def build(rig, idle_only=None):
    red = rig.defs.linear([(0, RED_LIGHT), (1, RED)])
    st = {"stroke": LINE, "stroke_width": 6}
    rig.bone("root", None, *ROOT)
    rig.bone("bird", "root", 800, 650)
    rig.bone("body", "bird", 800, 560, 180)
    rig.bone("head", "body", 780, 330, 120)
    rig.bone("beak", "head", 680, 250, 40)
    rig.bone("wing", "body", 880, 400, 180)
    rig.bone("tail", "body", 850, 610, 180)
    rig.bone("legL", "bird", 760, 600, 40)
    rig.bone("legR", "bird", 840, 600, 40)

    branch = svg.path("M240,690 Q800,650 1360,700 L1360,740 Q800,700 240,735 Z", fill="#8d5a2b", stroke="#4a2e17",
                      stroke_width=6)
    for x in (380, 1200):
        branch += svg.ellipse(x, 650, 60, 24, fill=GREEN, transform=f"rotate(-25 {x} 650)", stroke="#256b2a",
                              stroke_width=4)
    rig.region("branch", "root", branch)
    tail = svg.path("M820,560 L960,790 L1010,770 L900,560 Z", fill=BLUE, **st)
    tail += svg.path("M840,560 L930,790 L960,790 L870,560 Z", fill=YELLOW)
    rig.region("tail", "tail", tail)
    for slot, bone, x in (("Left Lage pic", "legL", 760), ("right Lage pic", "legR", 840)):
        leg = svg.rect(x - 10, 590, 20, 70, rx=8, fill="#8a8f98", stroke="#4b4f57", stroke_width=4)
        leg += svg.path(f"M{x - 30},672 Q{x - 20},650 {x},660 Q{x + 20},650 {x + 30},672", fill="none",
                        stroke="#4b4f57", stroke_width=12, stroke_linecap="round")
        rig.region(slot, bone, leg)
    body = svg.path("M800,320 C900,320 930,440 910,520 C890,600 840,640 790,640 C730,640 690,590 690,500 "
                    "C690,420 710,320 800,320 Z", fill=red, **st)
    body += svg.ellipse(770, 520, 60, 90, fill=RED_LIGHT, opacity="0.6")
    rig.region("Body", "body", body)
    wing = svg.path("M870,380 C960,400 980,520 950,600 C930,640 880,620 860,560 C840,500 840,420 870,380 Z",
                    fill=GREEN, **st)
    wing += svg.path("M880,470 C930,490 945,560 930,600 C905,590 880,540 880,470 Z", fill=BLUE)
    rig.region("wing", "wing", wing)
    head = svg.circle(790, 240, 115, fill=red, **st)
    head += svg.path("M720,300 Q790,350 860,300", fill="none", stroke=RED_LIGHT, stroke_width=10, opacity="0.7")
    head += svg.ellipse(735, 235, 45, 40, fill="#ffffff", opacity="0.95")
    rig.region("Head", "head", head)
    features.eyes(rig, "head", [(735, 232)], 17, 17, slot="eye", colour="#1b1b1b", line=6)
    beak = svg.path("M700,215 C640,200 600,250 625,310 C640,290 660,280 690,285 Z", fill="#f5f0e6", **st)
    beak += svg.path("M690,285 C665,290 650,300 648,318 C670,320 690,305 700,290 Z", fill="#3a3a3a", **st)
    beak_open = svg.path("M700,205 C640,185 600,230 618,285 C640,265 665,255 695,262 Z", fill="#f5f0e6", **st)
    beak_open += svg.path("M695,292 C665,300 650,318 652,345 C675,340 695,318 705,298 Z", fill="#3a3a3a", **st)
    rig.region("beak", "beak", beak, attachment="beak_closed")
    rig.region("beak", "beak", beak_open, attachment="beak_open", visible=False)

    idle = idle_only or "defualt"
    d = 2.2
    motions.breathe(rig, idle, "body", d, 0.03)
    rig.rotate(idle, "head", [(0, 0, EASE), (d * 0.3, 6, EASE), (d * 0.6, -3, EASE), (d, 0)])
    motions.sway(rig, idle, ["tail"], d, [4])
    motions.tilt(rig, idle, "wing", d, -3)
    motions.blink(rig, idle, "eye", "eye_open", "eye_closed", [1.1])
    if idle_only:
        return

    # Each leg lifts in turn, as if stepping along the branch.
    rig.translate("leg_tap", "legL", [(0, 0, 0, EASE), (0.25, 0, -40, EASE), (0.5, 0, 0), (1.2, 0, 0)])
    rig.translate("leg_tap", "legR", [(0, 0, 0), (0.5, 0, 0, EASE), (0.75, 0, -40, EASE), (1.0, 0, 0), (1.2, 0, 0)])
    rig.translate("leg_tap", "body", [(0, 0, 0, EASE), (0.3, -12, 0, EASE), (0.8, 12, 0, EASE), (1.2, 0, 0)])

    motions.wobble(rig, "head_tap", "head", 1.2, 16)
    motions.swap(rig, "head_tap", "beak", "beak_closed", "beak_open", 0.1, 0.9)
    motions.swap(rig, "head_tap", "eye", "eye_open", "eye_closed", 0.2, 0.7)

    motions.pulse(rig, "body_tap", "body", 1.2, 0.08)
    motions.wobble(rig, "body_tap", "wing", 1.2, -60, 4)
    motions.swap(rig, "body_tap", "beak", "beak_closed", "beak_open", 0.2, 0.8)

    motions.swipes(rig, "bird", distance=220, lean=12, height=110, names=["left_swipe", "right_swipe", "top_swipe"])
    for name in ("left_swipe", "right_swipe", "top_swipe"):
        motions.wobble(rig, name, "wing", 1.2, -45, 5)
