"""Landscape pieces shared by the backgrounds: sky, sun, clouds, hills, grass,
trees, flowers. All take a Defs for their gradients and return SVG text in
image coordinates (y grows downwards)."""

import math
import random

from artlib import svg


def sky(d, w, h, top="#6cc6ff", bottom="#d8f3ff"):
    return svg.rect(0, 0, w, h, fill=d.linear([(0, top), (1, bottom)]))


def sun(d, x, y, r, rays=True):
    body = svg.circle(x, y, r * 1.9, fill=d.radial([(0, "#fff6b0", 0.9), (1, "#fff6b0", 0)]))
    if rays:
        for i in range(12):
            body += svg.rect(x - 5, y - r * 1.6, 10, r * 0.45, rx=5, fill="#ffe066", opacity="0.8",
                             transform=f"rotate({i * 30} {x} {y})")
    body += svg.circle(x, y, r, fill=d.radial([(0, "#fff7a8"), (1, "#ffc928")]))
    return body


def cloud(x, y, s, opacity=0.95):
    parts = [(0, 0, 1.0), (-0.9, 0.25, 0.7), (0.95, 0.2, 0.75), (0.35, -0.45, 0.75), (-0.4, -0.3, 0.6)]
    body = svg.ellipse(x, y + 0.55 * s, 1.75 * s, 0.35 * s, fill="#ffffff")
    for dx, dy, r in parts:
        body += svg.circle(x + dx * s, y + dy * s, r * s, fill="#ffffff")
    return svg.group(body, opacity=f"{opacity}")


def clouds(rnd, w, y0, y1, count, size=(40, 70)):
    out = ""
    for i in range(count):
        x = (i + rnd.uniform(0.1, 0.9)) * w / count
        out += cloud(x, rnd.uniform(y0, y1), rnd.uniform(*size), rnd.uniform(0.8, 0.97))
    return out


def hill_path(w, h, base, amp, waves, phase, step=20):
    pts = [f"M0,{h}"]
    x = 0
    while x <= w:
        y = base
        for k, (a, f, p) in enumerate(zip(amp, waves, phase)):
            y -= a * math.sin(2 * math.pi * f * x / w + p)
        pts.append(f"L{x:.1f},{y:.1f}")
        x += step
    pts.append(f"L{w},{h} Z")
    return " ".join(pts)


def hills(d, w, h, layers):
    """layers: list of (base y, colour top, colour bottom, amplitudes, frequencies, phases)."""
    out = ""
    for base, c0, c1, amp, freq, phase in layers:
        out += svg.path(hill_path(w, h, base, amp, freq, phase), fill=d.linear([(0, c0), (1, c1)]))
    return out


def grass_tufts(rnd, x0, x1, y0, y1, count, colour="#4f9d2d"):
    out = ""
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        s = 0.6 + (y - y0) / max(1.0, (y1 - y0)) * 0.8
        out += svg.path(f"M{x - 6 * s:.1f},{y:.1f} Q{x - 4 * s:.1f},{y - 10 * s:.1f} {x - 9 * s:.1f},{y - 16 * s:.1f} "
                        f"M{x:.1f},{y:.1f} Q{x:.1f},{y - 12 * s:.1f} {x + 1 * s:.1f},{y - 20 * s:.1f} "
                        f"M{x + 6 * s:.1f},{y:.1f} Q{x + 5 * s:.1f},{y - 10 * s:.1f} {x + 10 * s:.1f},{y - 15 * s:.1f}",
                        fill="none", stroke=colour, stroke_width=2.5 * s, stroke_linecap="round", opacity="0.7")
    return out


def round_tree(d, x, foot, size, leaf="#4caf50"):
    """A round-crowned tree standing on (x, foot); size is its height."""
    trunk_w, trunk_h = size * 0.13, size * 0.42
    r = size * 0.3
    body = svg.ellipse(x, foot, size * 0.3, size * 0.05, fill="#1d3b12", opacity="0.25")
    body += svg.rect(x - trunk_w / 2, foot - trunk_h, trunk_w, trunk_h, rx=trunk_w / 3, fill="#8d5a2b")
    cy = foot - trunk_h - r * 0.6
    fill = d.radial([(0, svg.shade(leaf, 1.35)), (1, svg.shade(leaf, 0.85))], cx=0.4, cy=0.35, r=0.7)
    for dx, dy, rr in ((-0.55, 0.25, 0.75), (0.55, 0.25, 0.75), (0, -0.25, 0.95)):
        body += svg.circle(x + dx * r, cy + dy * r, rr * r, fill=fill)
    body += svg.circle(x - r * 0.3, cy - r * 0.45, r * 0.2, fill="#ffffff", opacity="0.15")
    return body


def pine_tree(d, x, foot, size, leaf="#2e8b57"):
    body = svg.ellipse(x, foot, size * 0.22, size * 0.04, fill="#1d3b12", opacity="0.25")
    body += svg.rect(x - size * 0.05, foot - size * 0.2, size * 0.1, size * 0.2, fill="#7a4b22")
    fill = d.linear([(0, svg.shade(leaf, 1.3)), (1, leaf)], x1=0, y1=0, x2=1, y2=0)
    for k in range(3):
        top = foot - size * (1.0 - k * 0.22)
        bottom = foot - size * (0.45 - k * 0.12)
        half = size * (0.2 + k * 0.07)
        body += svg.polygon([(x, top), (x + half, bottom), (x - half, bottom)], fill=fill)
    return body


def bush(d, x, foot, size, colour="#5cb85c"):
    fill = d.radial([(0, svg.shade(colour, 1.3)), (1, svg.shade(colour, 0.85))], cx=0.4, cy=0.3, r=0.8)
    body = svg.ellipse(x, foot, size * 0.6, size * 0.08, fill="#1d3b12", opacity="0.2")
    for dx, dy, r in ((-0.35, -0.25, 0.32), (0.35, -0.25, 0.32), (0, -0.42, 0.38)):
        body += svg.circle(x + dx * size, foot + dy * size, r * size, fill=fill)
    return body


def flower(x, y, size, colour):
    body = ""
    for i in range(5):
        a = math.radians(i * 72)
        body += svg.circle(x + size * 0.35 * math.cos(a), y + size * 0.35 * math.sin(a), size * 0.3, fill=colour)
    body += svg.circle(x, y, size * 0.25, fill="#ffe066")
    return body


def flowers(rnd, x0, x1, y0, y1, count, colours=("#ff6fa5", "#ffffff", "#ffd23f", "#b388ff")):
    out = ""
    for _ in range(count):
        out += flower(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(7, 12), rnd.choice(colours))
    return out


def rock(d, x, foot, size, colour="#a7a29a"):
    fill = d.linear([(0, svg.shade(colour, 1.25)), (1, svg.shade(colour, 0.8))])
    return (svg.ellipse(x, foot, size * 0.7, size * 0.1, fill="#000000", opacity="0.15")
            + svg.path(f"M{x - size * 0.6},{foot} Q{x - size * 0.55},{foot - size * 0.7} {x},{foot - size * 0.75} "
                       f"Q{x + size * 0.6},{foot - size * 0.7} {x + size * 0.65},{foot} Z", fill=fill))


def acacia(d, x, foot, size, leaf="#6b8e23", trunk="#6d4c2f"):
    body = svg.ellipse(x, foot, size * 0.5, size * 0.05, fill="#3b2a10", opacity="0.2")
    body += svg.path(f"M{x - size * 0.04},{foot} L{x - size * 0.02},{foot - size * 0.45} L{x - size * 0.25},{foot - size * 0.7} "
                     f"M{x + size * 0.03},{foot} L{x + size * 0.02},{foot - size * 0.5} L{x + size * 0.3},{foot - size * 0.72}",
                     fill="none", stroke=trunk, stroke_width=size * 0.05, stroke_linecap="round")
    fill = d.linear([(0, svg.shade(leaf, 1.3)), (1, leaf)])
    body += svg.ellipse(x, foot - size * 0.78, size * 0.55, size * 0.12, fill=fill)
    body += svg.ellipse(x - size * 0.2, foot - size * 0.86, size * 0.3, size * 0.09, fill=fill)
    body += svg.ellipse(x + size * 0.22, foot - size * 0.85, size * 0.28, size * 0.08, fill=fill)
    return body


def palm_leaf(x, y, length, angle, colour="#2e9d4f"):
    a = math.radians(angle)
    ex, ey = x + length * math.cos(a), y + length * math.sin(a)
    nx, ny = -math.sin(a) * length * 0.18, math.cos(a) * length * 0.18
    mx, my = (x + ex) / 2, (y + ey) / 2
    return svg.path(f"M{x:.1f},{y:.1f} Q{mx + nx:.1f},{my + ny:.1f} {ex:.1f},{ey:.1f} "
                    f"Q{mx - nx:.1f},{my - ny:.1f} {x:.1f},{y:.1f} Z", fill=colour)


def vine(x, y0, y1, rnd, colour="#3b8f3b"):
    body = svg.path(f"M{x},{y0} Q{x + 25},{(y0 + y1) / 2} {x},{y1}", fill="none", stroke=colour, stroke_width=6)
    y = y0 + 30
    while y < y1 - 10:
        side = 1 if rnd.random() > 0.5 else -1
        body += svg.ellipse(x + side * 14, y, 14, 7, fill=svg.shade(colour, 1.2),
                            transform=f"rotate({side * 30} {x + side * 14} {y})")
        y += rnd.uniform(28, 42)
    return body


def confetti(rnd, w, h, count, colours=("#ff5a5f", "#ffd23f", "#37c26b", "#3fa9f5", "#b388ff", "#ff9f1c")):
    out = ""
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        c = rnd.choice(colours)
        if rnd.random() < 0.5:
            out += svg.rect(x, y, rnd.uniform(8, 16), rnd.uniform(4, 8), rx=2, fill=c, opacity="0.8",
                            transform=f"rotate({rnd.uniform(0, 180):.0f} {x:.0f} {y:.0f})")
        else:
            out += svg.circle(x, y, rnd.uniform(3, 7), fill=c, opacity="0.75")
    return out


def pattern(rnd, w, h, codes, count, size=(50, 90), opacity=0.18):
    """Scattered emoji at low opacity: a calm wallpaper for screens with content on top."""
    out = ""
    cols = int(math.sqrt(count * w / h)) or 1
    rows = max(1, count // cols)
    for r in range(rows):
        for c in range(cols):
            s = rnd.uniform(*size)
            x = (c + 0.5 + rnd.uniform(-0.3, 0.3)) * w / cols - s / 2
            y = (r + 0.5 + rnd.uniform(-0.3, 0.3)) * h / rows - s / 2
            rot = rnd.uniform(-25, 25)
            out += svg.emoji(rnd.choice(codes), x, y, s, opacity=f"{opacity}",
                             transform=f"rotate({rot:.0f} {x + s / 2:.0f} {y + s / 2:.0f})")
    return out


def seeded(name):
    return random.Random(sum(ord(ch) * (i + 1) for i, ch in enumerate(name)))
