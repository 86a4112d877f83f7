"""The Animal Fun menu background: two grassy ledges the animals stand on, a stump
under the parrot's branch and a garland of flags. Setup pose only."""

from artlib import svg
from artlib.skeleton import Rig


def build(layout):
    rig = Rig("bg.json")
    grass = rig.defs.linear([(0, "#9be36b"), (1, "#5fb43a")])
    earth = rig.defs.linear([(0, "#b98a55"), (1, "#8a5f33")])
    rig.bone("root", None, 0, 800)
    back_y = layout["giraffe"]["feet"][1]
    front_y = layout["rabbit"]["feet"][1]
    ledge = svg.path(f"M40,{back_y - 18} Q800,{back_y - 40} 1460,{back_y - 18} L1460,{back_y + 24} "
                     f"Q800,{back_y + 8} 40,{back_y + 24} Z", fill=earth)
    ledge += svg.path(f"M30,{back_y - 12} Q800,{back_y - 46} 1470,{back_y - 12} Q1480,{back_y + 4} 1460,{back_y + 6} "
                      f"Q800,{back_y - 18} 40,{back_y + 6} Q20,{back_y + 2} 30,{back_y - 12} Z", fill=grass)
    rig.region("ledge", "root", ledge)
    rig.region("ground", "root", svg.path(f"M0,{front_y - 30} Q400,{front_y - 50} 800,{front_y - 34} "
                                          f"Q1200,{front_y - 20} 1600,{front_y - 44} L1600,800 L0,800 Z", fill=grass))
    px, py = layout["parrot"]["feet"]
    stump = svg.path(f"M{px - 40},800 L{px - 28},{py - 4} L{px + 28},{py - 4} L{px + 40},800 Z", fill=earth,
                     stroke="#5a3414", stroke_width=4)
    stump += svg.ellipse(px, py - 4, 28, 8, fill="#d9b07a", stroke="#5a3414", stroke_width=3)
    rig.region("stump", "root", stump)
    garland = svg.path("M0,30 Q350,80 700,40 Q1050,80 1400,36", fill="none", stroke="#5b4a3a", stroke_width=3)
    colours = ["#ff5a5f", "#ffd23f", "#37c26b", "#3fa9f5", "#b388ff"]
    for k in range(28):
        x = 20 + k * 49
        t = x / 700.0 if x < 700 else (x - 700) / 700.0
        y = 30 + 40 * 4 * t * (1 - t) + 2
        garland += svg.polygon([(x - 16, y), (x + 16, y), (x, y + 34)], fill=colours[k % 5])
    rig.region("garland", "root", garland)
    for x, code in ((90, "1f33c"), (470, "1f337"), (1010, "1f33b"), (1500, "1f33c")):
        rig.region(f"flowers {x}", "root", svg.emoji(code, x - 28, front_y - 40, 56))
    return rig
