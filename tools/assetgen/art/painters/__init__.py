"""Painters of the texture set, one module per kind of picture.

RECIPES maps the recipe name used in assets/art/textures.json to its painter.
"""

from . import effects, houses, popups, scenes, town, ui

RECIPES = {}
for _module in (ui, effects, houses, popups, scenes, town):
    RECIPES.update(_module.PAINTERS)
