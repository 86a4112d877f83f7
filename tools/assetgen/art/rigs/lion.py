"""The lion: sitting and facing the child; its mane is a mesh on the head bone."""

import math

from artlib import svg
from artlib.skeleton import EASE
from . import features, motions

ROOT = (800, 770)
GOLD, LIGHT, MANE, BELLY, LINE = "#f0b43c", "#ffd27a", "#b8621b", "#fde7b5", "#5a3414"


def _mane_path(cx, cy, r, spikes=18):
    pts = []
    for k in range(spikes * 2):
        a = math.radians(k * 180.0 / spikes)
        rr = r if k % 2 == 0 else r * 0.82
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = f"M{pts[0][0]:.1f},{pts[0][1]:.1f} "
    for i in range(1, len(pts) + 1):
        p = pts[i % len(pts)]
        q = pts[(i - 1) % len(pts)]
        mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
        d += f"Q{q[0]:.1f},{q[1]:.1f} {mx:.1f},{my:.1f} "
    return d + "Z"


def build(rig, idle_only=None):
    gold = rig.defs.linear([(0, LIGHT), (1, GOLD)])
    mane = rig.defs.radial([(0, "#e08a2e"), (1, MANE)])
    st = {"stroke": LINE, "stroke_width": 6}
    rig.bone("root", None, *ROOT)
    rig.bone("body", "root", 800, 700, 200)
    rig.bone("belly", "body", 800, 525)
    rig.bone("head", "body", 800, 400, 150)
    rig.bone("jaw", "head", 800, 330)
    rig.bone("tail1", "body", 960, 700, 120)
    rig.bone("tail2", "tail1", 1090, 640, 110)
    rig.bone("tail3", "tail2", 1150, 520, 60)
    rig.bone("leg1", "body", 720, 610, 150)
    rig.bone("leg2", "body", 880, 610, 150)

    tail = svg.path("M960,700 C1040,720 1100,680 1120,600 C1130,560 1140,530 1150,520", fill="none", stroke=LINE,
                    stroke_width=26, stroke_linecap="round")
    tail += svg.path("M960,700 C1040,720 1100,680 1120,600 C1130,560 1140,530 1150,520", fill="none", stroke=GOLD,
                     stroke_width=14, stroke_linecap="round")
    tail += svg.ellipse(1155, 500, 30, 40, fill=MANE, transform="rotate(20 1155 500)", **st)
    rig.weighted("tail", ["tail1", "tail2", "tail3"], tail, grid=(3, 5))
    for x in (640, 960):
        rig.region("haunch L" if x < 800 else "haunch R", "body",
                   svg.ellipse(x, 690, 110, 85, fill=gold, **st) + svg.ellipse(x + (-40 if x < 800 else 40), 755, 70, 26,
                                                                               fill=LIGHT, **st))
    rig.region("body", "body", svg.path("M660,760 C640,600 680,450 800,450 C920,450 960,600 940,760 Z", fill=gold, **st))
    rig.region("Stomak", "belly", svg.ellipse(800, 525, 80, 66, fill=BELLY, **st))
    for slot, bone, x in (("Leag 1", "leg1", 720), ("Leag 2", "leg2", 880)):
        leg = svg.rect(x - 40, 604, 80, 146, rx=34, fill=gold, **st)
        leg += svg.ellipse(x, 752, 55, 28, fill=LIGHT, **st)
        for k in (-1, 0, 1):
            leg += svg.path(f"M{x + k * 18},740 L{x + k * 18},760", stroke=LINE, stroke_width=4)
        rig.region(slot, bone, leg)
    rig.mesh("Mane", "head", svg.path(_mane_path(800, 290, 230), fill=mane, **st), grid=(3, 3))
    face = svg.circle(680, 170, 42, fill=gold, **st) + svg.circle(680, 170, 22, fill="#f7a8a0")
    face += svg.circle(920, 170, 42, fill=gold, **st) + svg.circle(920, 170, 22, fill="#f7a8a0")
    face += svg.ellipse(800, 290, 150, 145, fill=gold, **st)
    face += svg.ellipse(800, 345, 80, 55, fill=BELLY)
    face += svg.path("M775,318 L825,318 L800,345 Z", fill="#6b3b1f", stroke=LINE, stroke_width=4, stroke_linejoin="round")
    for side in (-1, 1):
        for k in (0, 1, 2):
            face += svg.circle(800 + side * (30 + k * 14), 355 + k * 6, 4, fill=LINE, opacity="0.6")
    rig.region("Face", "head", face)
    features.eyes(rig, "head", [(745, 265), (855, 265)], 18, 24, colour="#3b2414")
    smile = svg.path("M770,368 Q800,392 830,368", fill="none", stroke=LINE, stroke_width=6, stroke_linecap="round")
    roar = svg.ellipse(800, 380, 42, 36, fill="#8e1f1f", stroke=LINE, stroke_width=6) + svg.ellipse(800, 398, 22, 12,
                                                                                                 fill="#ff8a80")
    roar += svg.path("M772,356 L778,372 L784,356 M816,356 L822,372 L828,356", fill="#ffffff", stroke="#ffffff",
                     stroke_width=2)
    rig.region("mouth", "jaw", smile, attachment="mouth_smile")
    rig.region("mouth", "jaw", roar, attachment="mouth_roar", visible=False)

    idle = idle_only or "defualt"
    d = 2.6
    motions.breathe(rig, idle, "body", d, 0.025)
    motions.tilt(rig, idle, "head", d, 3)
    motions.sway(rig, idle, ["tail1", "tail2", "tail3"], d, [6, 10, 16])
    motions.blink(rig, idle, "eyes", "eyes_open", "eyes_closed", [1.4])
    if idle_only:
        return

    motions.pulse(rig, "body_tap", "belly", 1.2, 0.15)
    motions.pulse(rig, "body_tap", "body", 1.2, 0.04)
    motions.swap(rig, "body_tap", "eyes", "eyes_open", "eyes_closed", 0.15, 0.8)
    motions.swap(rig, "body_tap", "mouth", "mouth_smile", "mouth_roar", 0.15, 0.8)

    # A roar: the head grows and shakes, the mouth opens wide.
    rig.scale_keys("head_tap", "head", [(0, 1, 1, EASE), (0.25, 1.15, 1.15, EASE), (1.0, 1.1, 1.1, EASE), (1.3, 1, 1)])
    motions.wobble(rig, "head_tap", "head", 1.3, 6, 4)
    motions.swap(rig, "head_tap", "mouth", "mouth_smile", "mouth_roar", 0.1, 1.1)

    # Both front paws lift in turn.
    rig.translate("leg_tap", "leg1", [(0, 0, 0, EASE), (0.25, 0, -70, EASE), (0.5, 0, 0), (1.2, 0, 0)])
    rig.translate("leg_tap", "leg2", [(0, 0, 0), (0.5, 0, 0, EASE), (0.75, 0, -70, EASE), (1.0, 0, 0), (1.2, 0, 0)])
    motions.wobble(rig, "leg_tap", "head", 1.2, 5)

    motions.swipes(rig, "root", distance=180, lean=8, height=120)
    for name in ("left_swipe", "right_swipe", "top_swipe", "down_swipe"):
        motions.swap(rig, name, "mouth", "mouth_smile", "mouth_roar", 0.2, 0.9)
