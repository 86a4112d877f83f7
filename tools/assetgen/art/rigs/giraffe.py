"""The giraffe: side view facing left, the long neck a weighted mesh over three bones,
four legs in two parts each."""

from artlib import svg
from artlib.skeleton import EASE
from . import features, motions

ROOT = (880, 770)
COAT, LIGHT, SPOT, LINE = "#f2b63d", "#ffd77a", "#b86a22", "#5a3414"
LEGS = {1: (700, True), 2: (770, False), 3: (1010, False), 4: (1080, True)}  # x, near side


def _spots(points, r):
    return "".join(svg.ellipse(x, y, r * (1 + (k % 3) * 0.2), r * 0.8, fill=SPOT, opacity="0.9",
                               transform=f"rotate({(k * 37) % 90 - 45} {x} {y})") for k, (x, y) in enumerate(points))


def build(rig, idle_only=None):
    coat = rig.defs.linear([(0, LIGHT), (1, COAT)])
    far = rig.defs.linear([(0, COAT), (1, "#d99a2b")])
    st = {"stroke": LINE, "stroke_width": 6}
    rig.bone("root", None, *ROOT)
    rig.bone("body", "root", 890, 440, 220)
    rig.bone("neck1", "body", 760, 380, 120)
    rig.bone("neck2", "neck1", 690, 250, 120)
    rig.bone("neck3", "neck2", 630, 130, 60)
    rig.bone("head", "neck3", 600, 110, 100)
    rig.bone("tail", "body", 1110, 380, 140)
    for k, (x, near) in LEGS.items():
        rig.bone(f"leg{k}", "body", x, 500, 130)
        rig.bone(f"shin{k}", f"leg{k}", x, 640, 130)

    tail = svg.path("M1110,380 Q1150,440 1145,520", fill="none", stroke=LINE, stroke_width=16, stroke_linecap="round")
    tail += svg.path("M1110,380 Q1150,440 1145,520", fill="none", stroke=COAT, stroke_width=7, stroke_linecap="round")
    tail += svg.ellipse(1146, 535, 14, 24, fill="#5a3414")
    rig.region("tail", "tail", tail)

    def leg(k):
        x, near = LEGS[k]
        fill = coat if near else far
        upper = svg.rect(x - 26, 490, 52, 160, rx=22, fill=fill, **st) + svg.ellipse(x, 560, 12, 9, fill=SPOT)
        lower = svg.rect(x - 20, 630, 40, 130, rx=16, fill=fill, **st) + svg.rect(x - 24, 748, 48, 22, rx=6,
                                                                                 fill="#5a3414")
        rig.region(f"leg{k} upper", f"leg{k}", upper)
        rig.region(f"leg{k} down", f"shin{k}", lower)

    leg(2)
    leg(3)
    body = svg.ellipse(900, 430, 230, 125, fill=coat, **st)
    body += _spots([(780, 400), (860, 360), (950, 380), (1040, 420), (830, 470), (920, 470), (1010, 490), (1090, 370)], 26)
    rig.region("stomach", "body", body)
    leg(1)
    leg(4)
    neck = svg.path("M650,120 C690,110 720,130 730,170 L820,380 C800,420 740,430 700,400 L610,170 C600,140 620,125 650,120 Z",
                    fill=coat, **st)
    neck += _spots([(650, 170), (680, 230), (705, 290), (735, 350), (770, 380), (690, 330)], 15)
    neck += svg.path("M640,118 C660,180 700,270 742,360", fill="none", stroke="#8a4a1a", stroke_width=14,
                     stroke_linecap="round", opacity="0.8")
    rig.weighted("neck", ["neck1", "neck2", "neck3"], neck, grid=(3, 6))
    head = svg.ellipse(570, 105, 90, 55, fill=coat, transform="rotate(-15 570 105)", **st)
    head += svg.ellipse(505, 128, 40, 30, fill=LIGHT, transform="rotate(-15 505 128)")
    head += svg.ellipse(492, 125, 6, 4, fill=LINE)
    for x in (590, 625):
        head += svg.path(f"M{x},60 L{x + 5},22", stroke=LINE, stroke_width=16, stroke_linecap="round")
        head += svg.circle(x + 5, 20, 12, fill="#8a4a1a", **st)
    head += svg.ellipse(655, 78, 34, 16, fill=coat, transform="rotate(-30 655 78)", **st)
    rig.region("head", "head", head)
    features.eyes(rig, "head", [(565, 90)], 13, 16, slot="eye", line=6)

    idle = idle_only or "defualt"
    d = 3.0
    motions.breathe(rig, idle, "body", d, 0.02)
    motions.sway(rig, idle, ["neck1", "neck2", "neck3"], d, [-2, -3, -4])
    motions.sway(rig, idle, ["tail"], d, [14], 0.3)
    motions.tilt(rig, idle, "head", d, 5)
    motions.blink(rig, idle, "eye", "eye_open", "eye_closed", [2.1])
    if idle_only:
        return

    motions.pulse(rig, "body_tap", "body", 1.2, 0.06)
    motions.kick(rig, "body_tap", ["neck1", "neck2", "neck3"], 1.2, [8, 10, 12])
    motions.swap(rig, "body_tap", "eye", "eye_open", "eye_closed", 0.15, 0.8)

    # A little dance: each leg lifts in turn, so the touched one always moves.
    for k, start in ((1, 0.0), (3, 0.25), (2, 0.5), (4, 0.75)):
        keys = [(0, 0)] if start > 0 else []
        keys += [(start, 0, EASE), (start + 0.2, -22, EASE), (start + 0.4, 0)]
        if start + 0.4 < 1.4:
            keys.append((1.4, 0))
        rig.rotate("leg_tap", f"leg{k}", keys)
        rig.rotate("leg_tap", f"shin{k}", [(0, 0)] * (start > 0) + [(start, 0, EASE), (start + 0.2, 35, EASE),
                                                                   (start + 0.4, 0), (1.4, 0)])
    motions.kick(rig, "leg_tap", ["neck1"], 1.4, [-6])

    motions.swipes(rig, "root", distance=170, lean=5, height=60)
    for name, angles in (("left_swipe", [6, 8, 10]), ("right_swipe", [-6, -8, -10]), ("top_swipe", [-8, -8, -8]),
                         ("down_swipe", [12, 12, 12])):
        motions.kick(rig, name, ["neck1", "neck2", "neck3"], 1.2, angles)
