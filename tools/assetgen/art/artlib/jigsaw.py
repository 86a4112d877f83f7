"""The jigsaw board's loose-piece arrangement, as the game lays it out: each
piece shrunk into a 150 x 150 cell, stacked upwards in the columns 0.1 W, 0.9 W,
0.25 W, 0.75 W from 0.2 H with 15-point gaps, a new column when a piece would
pass 0.9 H. The pipeline uses it to keep every puzzle within four columns."""

import random

CELL = 150.0
GAP = 15.0
COLUMNS = (0.1, 0.9, 0.25, 0.75)


def free_scale(width, height, cell=CELL):
    s = 1.0
    if width > cell:
        s = cell / width
    if s * height > cell:
        s = cell / height
    return s


def arrange(sizes, W=1600.0, H=800.0):
    """Home positions [(column index, x, y, scale)] for pieces of sizes [(w, h)] in this order."""
    out = []
    column = 0
    y = 0.2 * H
    for w, h in sizes:
        s = free_scale(w, h)
        sh = s * h
        y += sh / 2
        if y + sh / 2 > 0.9 * H:
            column += 1
            y = 0.2 * H
        x = COLUMNS[column] * W if column < len(COLUMNS) else float("nan")
        out.append((column, x, y, s))
        y += sh / 2 + GAP
    return out


def columns_needed(sizes, W=1600.0, H=800.0, trials=300, seed=5):
    """The most columns any order of the pieces needs: sorted orders and many shuffles."""
    orders = [list(sizes), sorted(sizes, key=lambda s: s[1] * free_scale(*s)),
              sorted(sizes, key=lambda s: -s[1] * free_scale(*s))]
    rnd = random.Random(seed)
    for _ in range(trials):
        order = list(sizes)
        rnd.shuffle(order)
        orders.append(order)
    return max(arrange(o, W, H)[-1][0] + 1 for o in orders) if sizes else 0
