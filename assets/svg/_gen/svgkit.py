"""Small helpers shared by the playfield art generators.

The generators write plain, hand-editable SVG files (no embedded bitmaps); this module only
formats numbers, builds smooth outlines and wraps documents. Every drawing is made in a local
frame centred on the sprite (nose of an aircraft along +x), translated to the SVG centre.
"""

import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
TEXTURE_ROOT = os.path.abspath(os.path.join(ROOT, "..", "textures"))

# Palette of the playfield: light source top-left, cool neutral greys that take a runway tint well.
WHITE = "#ffffff"
PAPER = "#f3f5f7"
LIGHT = "#dfe4ea"
MID = "#b9c1ca"
DARK = "#8c96a1"
INK = "#4d5966"
GLASS = "#2c3d52"
GLASS_HI = "#6f8fb0"


def f(value):
    """A number written short: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def mirror(points):
    """The points of a port-side (y < 0) outline followed by their starboard mirror, reversed."""
    return list(points) + [(x, -y) for x, y in reversed(points)]


def polygon(points, **attrs):
    return f'<polygon points="{pts(points)}"{attrib(attrs)}/>'


def attrib(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = f(value)
        out.append(f' {name}="{value}"')
    return "".join(out)


def smooth_closed(points, tension=1.0):
    """A closed Catmull-Rom curve through the points, written as cubic Bezier segments."""
    n = len(points)
    d = [f"M{f(points[0][0])},{f(points[0][1])}"]
    for i in range(n):
        p0 = points[(i - 1) % n]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    return " ".join(d) + "Z"


def smooth_open(points, tension=1.0):
    n = len(points)
    d = [f"M{f(points[0][0])},{f(points[0][1])}"]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    return " ".join(d)


def body_outline(profile):
    """Closed outline of a body symmetric about y = 0.

    profile: [(x, half_width), ...] from the nose (largest x) to the tail. The first and the last
    half-width may be 0 for a pointed end. Returns path data.
    """
    top = [(x, -w) for x, w in profile]
    bottom = [(x, w) for x, w in reversed(profile)]
    # drop duplicated tips
    if profile[0][1] == 0:
        bottom = bottom[:-1]
    if profile[-1][1] == 0:
        bottom = bottom[1:]
    return smooth_closed(top + bottom, 1.0)


def ellipse(cx, cy, rx, ry, **attrs):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{attrib(attrs)}/>'


def circle(cx, cy, r, **attrs):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{attrib(attrs)}/>'


def rect(x, y, w, h, **attrs):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{attrib(attrs)}/>'


def path(d, **attrs):
    return f'<path d="{d}"{attrib(attrs)}/>'


def line(x1, y1, x2, y2, **attrs):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{attrib(attrs)}/>'


def linear(id_, x1, y1, x2, y2, stops):
    s = "".join(stop(o, c, a) for o, c, *a in stops)
    return (f'<linearGradient id="{id_}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')


def radial(id_, cx, cy, r, stops, fx=None, fy=None):
    s = "".join(stop(o, c, a) for o, c, *a in stops)
    focus = ""
    if fx is not None:
        focus = f' fx="{f(fx)}" fy="{f(fy)}"'
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}"{focus}>{s}</radialGradient>')


def stop(offset, colour, alpha=None):
    opacity = ""
    if alpha:
        opacity = f' stop-opacity="{f(alpha[0])}"'
    return f'<stop offset="{f(offset)}" stop-color="{colour}"{opacity}/>'


def blur(id_, deviation):
    return (f'<filter id="{id_}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{f(deviation)}"/></filter>')


def document(width, height, body, defs="", title="", centre=True):
    """A complete SVG: size in design units, content drawn around the centre when centre is set."""
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(width)}" height="{f(height)}" '
            f'viewBox="0 0 {f(width)} {f(height)}">\n')
    if title:
        head += f"  <title>{title}</title>\n"
    if defs:
        head += f"  <defs>\n    {defs}\n  </defs>\n"
    if centre:
        head += f'  <g id="art" transform="translate({f(width / 2)} {f(height / 2)})">\n'
    else:
        head += '  <g id="art">\n'
    lines = body if isinstance(body, str) else "\n".join(body)
    indented = "\n".join("    " + row for row in lines.split("\n") if row.strip())
    return head + indented + "\n  </g>\n</svg>\n"


def write(relative, text, root=ROOT):
    target = os.path.join(root, relative)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        out.write(text)
    return target


def group(id_, items, **attrs):
    inner = "\n".join("  " + row for it in items for row in it.split("\n"))
    return f'<g id="{id_}"{attrib(attrs)}>\n{inner}\n</g>'


def rotate_pts(points, angle_deg, cx=0.0, cy=0.0):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


class Rng:
    """A tiny deterministic generator so regenerating the art gives the same files."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, items):
        return items[int(self.next() * len(items)) % len(items)]
