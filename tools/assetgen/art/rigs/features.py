"""Parts every animal has in its own size: eyes that can close."""

from artlib import svg


def eyes(rig, bone, points, rx, ry, slot="eyes", colour="#2b1a10", line=7):
    """Open and closed eyes at points (centres), as the attachments <slot>_open and <slot>_closed."""
    opened = closed = ""
    for x, y in points:
        opened += svg.ellipse(x, y, rx, ry, fill=colour) + svg.circle(x + rx * 0.3, y - ry * 0.38, rx * 0.36, fill="#ffffff")
        closed += svg.path(f"M{x - rx * 1.05:.1f},{y + 2:.1f} Q{x:.1f},{y + ry * 0.7:.1f} {x + rx * 1.05:.1f},{y + 2:.1f}",
                           fill="none", stroke=colour, stroke_width=line, stroke_linecap="round")
    rig.region(slot, bone, opened, attachment=slot + "_open")
    rig.region(slot, bone, closed, attachment=slot + "_closed", visible=False)
