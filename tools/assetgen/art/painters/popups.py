"""Popup panels and the other-apps artwork (icons and strip cards)."""

from artlib import svg

PRODUCTS = {
    "letter_racer": ("Letter Racer", "#ff5a5f", "#ffb199", ["1f3ce", "1f3c1"], "ABC"),
    "little_word_gallery": ("Little Word Gallery", "#8c7ae6", "#d6cdfc", ["1f5bc", "1f3a8"], "word"),
    "brightblocks": ("Brightblocks", "#ffb020", "#ffe08a", ["1f7e5", "1f7e6", "1f7e9", "1f7e8"], None),
    "hop_n_spell": ("Hop'N'Spell", "#37c26b", "#b8f0c8", ["1f438"], "a b c"),
    "moving_letters": ("Hop'N'Spell", "#37c26b", "#b8f0c8", ["1f438"], "a b c"),
    "tiny_tune_parade": ("Tiny Tune Parade", "#1e9fd6", "#a8e3ff", ["1f941", "1f3ba", "1f3b5"], None),
}


# The card titles, broken where they fit the card's right half.
CARD_LINES = {
    "letter_racer": ["Letter", "Racer"], "little_word_gallery": ["Little Word", "Gallery"],
    "brightblocks": ["Bright", "blocks"], "hop_n_spell": ["Hop'N'Spell"],
    "tiny_tune_parade": ["Tiny Tune", "Parade"],
}


def _product_art(key, x, y, size):
    """The picture of one product inside the square (x, y, size)."""
    _, colour, light, emojis, letters = PRODUCTS[key]
    body = ""
    if key == "brightblocks":
        s = size * 0.3
        for i, code in enumerate(emojis):
            cx = x + size * (0.2 + 0.32 * (i % 2)) + (size * 0.14 if i >= 2 else 0)
            cy = y + size * (0.52 - 0.3 * (i // 2))
            body += svg.emoji(code, cx, cy, s)
        return body
    if key == "tiny_tune_parade":
        body += svg.emoji(emojis[0], x + size * 0.08, y + size * 0.38, size * 0.44)
        body += svg.emoji(emojis[1], x + size * 0.5, y + size * 0.3, size * 0.44)
        body += svg.emoji(emojis[2], x + size * 0.36, y + size * 0.02, size * 0.3)
        return body
    main = emojis[0]
    body += svg.emoji(main, x + size * 0.18, y + size * 0.08, size * 0.64)
    if len(emojis) > 1:
        body += svg.emoji(emojis[1], x + size * 0.62, y + size * 0.02, size * 0.3)
    if letters:
        body += svg.text(x + size / 2, y + size * 0.93, letters, size * 0.2, fill="#ffffff", stroke=colour,
                         stroke_width=size * 0.04)
    return body


def app_icon(entry):
    w, h = entry["size"]
    key = entry["params"]["product"]
    _, colour, light, _, _ = PRODUCTS[key]
    d = svg.Defs()
    body = svg.rect(10, 22, w - 20, h - 30, rx=w * 0.2, fill="#000000", opacity="0.25")
    body += svg.rect(10, 10, w - 20, h - 30, rx=w * 0.2, fill=d.linear([(0, light), (1, colour)]),
                     stroke="#ffffff", stroke_width=10)
    body += _product_art(key, 60, 50, w - 120)
    return svg.picture(w, h, body, d.text())


def app_card(entry):
    w, h = entry["size"]
    key = entry["params"]["product"]
    name, colour, light, _, _ = PRODUCTS[key]
    d = svg.Defs()
    body = svg.rect(0, 0, w, h, fill=d.linear([(0, light), (1, colour)]))
    for i in range(6):
        body += svg.circle(30 + i * 62, h - 20 - (i % 2) * 14, 26, fill="#ffffff", opacity="0.18")
    body += svg.rect(0, 0, w, h, fill="none", stroke="#ffffff", stroke_width=8)
    body += _product_art(key, 16, 24, 170)
    lines = CARD_LINES.get(key, [name])
    # The settings screen lets the strip reach 40 points past the window's right
    # edge: the title and the play pill keep to the card's left 320 points.
    for i, line in enumerate(lines):
        y = 112 + i * 34 - (len(lines) - 1) * 17
        body += svg.text(250, y, line, 25, fill="#ffffff", stroke=svg.shade(colour, 0.6), stroke_width=6)
    body += svg.rect(190, 160, 120, 44, rx=22, fill="#ffffff")
    body += svg.polygon([(240, 170), (240, 194), (260, 182)], fill=colour)
    return svg.picture(w, h, body, d.text())


def panel(entry):
    """The rate-us and review popups' background: a white card with a gold rim."""
    w, h = entry["size"]
    kind = entry["params"]["kind"]
    d = svg.Defs()
    body = svg.rect(14, 22, w - 28, h - 30, rx=40, fill="#000000", opacity="0.22")
    body += svg.rect(14, 14, w - 28, h - 30, rx=40, fill="#ffc928")
    body += svg.rect(26, 26, w - 52, h - 54, rx=30, fill=d.linear([(0, "#ffffff"), (1, "#f4f7fb")]))
    if kind == "rate":
        for i in range(5):
            x = w / 2 - 2 * 70 + i * 70
            body += svg.polygon(svg.star_points(x, 96, 30, 13), fill="#ffc928", stroke="#e79c00",
                                stroke_width=3, stroke_linejoin="round")
    else:
        # Bullets beside the three lines of the review prompt (rows at 408, 299, 189 from the bottom).
        for code, y in (("2b50", h - 408), ("2764", h - 299), ("1f4a1", h - 189)):
            body += svg.emoji(code, 36, y - 24, 48)
    return svg.picture(w, h, body, d.text())


PAINTERS = {"app_icon": app_icon, "app_card": app_card, "panel": panel}


