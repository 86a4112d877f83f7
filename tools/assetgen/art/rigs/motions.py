"""Reusable motions for the Animal Fun animals.

Every reaction starts and ends in the setup pose, so the default animation that
follows it begins without a jump; the idle loops end where they start.
"""

from artlib.skeleton import EASE, EASE_IN, EASE_OUT


def still(rig, anim, bone, duration):
    """A timeline that keeps a bone in place: marks the animation's length."""
    rig.rotate(anim, bone, [(0, 0), (duration, 0)])


def breathe(rig, anim, bone, duration, amount=0.03):
    half = duration / 2
    rig.scale_keys(anim, bone, [(0, 1, 1, EASE), (half, 1 + amount * 0.4, 1 + amount, EASE), (duration, 1, 1)])


def sway(rig, anim, bones, duration, angles, phase=0.0):
    """Bones swing around their joints, each a little later than the one before."""
    for k, (bone, angle) in enumerate(zip(bones, angles)):
        t0 = (phase + k * 0.08) * duration
        keys = [(0, 0, EASE), (duration * 0.25 + t0 * 0.2, angle, EASE), (duration * 0.5, 0, EASE),
                (duration * 0.75 + t0 * 0.2, -angle, EASE), (duration, 0)]
        rig.rotate(anim, bone, keys)


def tilt(rig, anim, bone, duration, angle):
    rig.rotate(anim, bone, [(0, 0, EASE), (duration * 0.5, angle, EASE), (duration, 0)])


def blink(rig, anim, slot, open_name, closed_name, times, length=0.14):
    keys = [(0, open_name)]
    for t in times:
        keys += [(t, closed_name), (t + length, open_name)]
    rig.attach(anim, slot, keys)


def swap(rig, anim, slot, normal, other, start, end):
    rig.attach(anim, slot, [(0, normal), (start, other), (end, normal)])


def wobble(rig, anim, bone, duration, angle, turns=3):
    keys = [(0, 0, EASE)]
    for k in range(turns):
        t = duration * (k + 0.5) / (turns + 0.5)
        a = angle * (1 - k / (turns + 0.5)) * (1 if k % 2 == 0 else -1)
        keys.append((t, a, EASE))
    keys.append((duration, 0))
    rig.rotate(anim, bone, keys)


def pulse(rig, anim, bone, duration, amount=0.14):
    rig.scale_keys(anim, bone, [(0, 1, 1, EASE_OUT), (duration * 0.25, 1 + amount, 1 + amount, EASE),
                                (duration * 0.5, 1 - amount * 0.4, 1 - amount * 0.4, EASE),
                                (duration * 0.75, 1 + amount * 0.2, 1 + amount * 0.2, EASE), (duration, 1, 1)])


def kick(rig, anim, bones, duration, angles):
    """A limb swings out and comes back; angles per bone of the limb, joint first."""
    for bone, angle in zip(bones, angles):
        rig.rotate(anim, bone, [(0, 0, EASE_OUT), (duration * 0.3, angle, EASE), (duration * 0.55, angle * 0.7, EASE),
                                (duration, 0)])


def slide(rig, anim, root, duration, dx, lean):
    """Follows a sideways swipe: the animal leans and hops towards it, then comes back."""
    rig.translate(anim, root, [(0, 0, 0, EASE_OUT), (duration * 0.35, dx, -abs(dx) * 0.25, EASE),
                               (duration * 0.6, dx * 0.8, 0, EASE), (duration, 0, 0)])
    rig.rotate(anim, root, [(0, 0, EASE_OUT), (duration * 0.3, lean, EASE), (duration * 0.65, -lean * 0.3, EASE),
                            (duration, 0)])


def jump(rig, anim, root, duration, height):
    """Follows an upward swipe: crouch, leap, land with a squash."""
    rig.translate(anim, root, [(0, 0, 0, EASE), (duration * 0.15, 0, height * 0.12, EASE_OUT),
                               (duration * 0.45, 0, -height, EASE_IN), (duration * 0.75, 0, 0, EASE_OUT),
                               (duration, 0, 0)])
    rig.scale_keys(anim, root, [(0, 1, 1, EASE), (duration * 0.15, 1.08, 0.9, EASE_OUT),
                                (duration * 0.4, 0.94, 1.08, EASE), (duration * 0.75, 1.1, 0.88, EASE_OUT),
                                (duration, 1, 1)])


def squash(rig, anim, root, duration, amount=0.22):
    """Follows a downward swipe: pressed flat, then springs back."""
    rig.scale_keys(anim, root, [(0, 1, 1, EASE_OUT), (duration * 0.3, 1 + amount * 0.6, 1 - amount, EASE),
                                (duration * 0.55, 1 - amount * 0.2, 1 + amount * 0.3, EASE),
                                (duration * 0.8, 1 + amount * 0.1, 1 - amount * 0.1, EASE), (duration, 1, 1)])


def swipes(rig, root, duration=1.2, distance=170, lean=9, height=190, names=None):
    """The four swipe reactions on the whole animal (names: which of them the animal has)."""
    names = names or ["left_swipe", "right_swipe", "top_swipe", "down_swipe"]
    if "left_swipe" in names:
        slide(rig, "left_swipe", root, duration, -distance, lean)
    if "right_swipe" in names:
        slide(rig, "right_swipe", root, duration, distance, -lean)
    if "top_swipe" in names:
        jump(rig, "top_swipe", root, duration, height)
    if "down_swipe" in names:
        squash(rig, "down_swipe", root, duration)
