"""Shared pieces of the art pipeline: SVG rasterising, image files, atlases,
skeleton files and the scramble rule."""
