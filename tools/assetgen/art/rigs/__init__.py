"""Rig code: one module per animal (play and menu size from the same drawing),
the Animal Fun house and the menu background."""

import importlib

from artlib.skeleton import Rig

ANIMALS = ("monkey", "elephant", "kangaroo", "parrot", "rabbit", "lion", "giraffe")


def _module(name):
    # Imported on demand: each build step loads only the rig it draws.
    return importlib.import_module(f"{__name__}.{name}")


def build(entry, listing):
    """The rig of one entry of assets/skeletons/skeletons.json."""
    name = entry["json"].rsplit("/", 1)[-1]
    role = entry.get("role")
    if entry["set"] == "house":
        return _module("house").build(name, entry["animations"][0])
    if role == "menu_bg":
        return _module("menu_bg").build(listing["menu_layout"])
    if entry["set"] not in ANIMALS:
        raise ValueError(f"no rig for the set {entry['set']}")
    module = _module(entry["set"])
    if role == "play":
        # A rig may be drawn a little smaller than the screen wants; it grows about its feet.
        grow = getattr(module, "PLAY_SCALE", 1.0)
        rx, ry = module.ROOT
        rig = Rig(name, scale=grow, offset=(rx - grow * rx, ry - grow * ry))
        module.build(rig)
        return rig
    layout = listing["menu_layout"][entry["set"]]
    s = layout["scale"]
    fx, fy = layout["feet"]
    px, py = entry["menu_position"]
    rx, ry = module.ROOT
    rig = Rig(name, scale=s, offset=(fx - s * rx - px, fy - s * ry + py))
    module.build(rig, idle_only=entry["animations"][0])
    return rig
