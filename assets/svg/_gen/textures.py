#!/usr/bin/env python3
"""Writes the standalone textures under assets/textures/ (each SVG becomes "<path>.png").

Backgrounds are tileable: the game repeats them over the screen, so every feature that crosses
an edge is drawn again on the opposite side, noise comes from feTurbulence with stitched tiles,
and sizes are powers of two (the hdpi build halves them, GLES2 repeats only such sizes).
Trail textures are strips: image x runs ACROSS the strip (u), image y ALONG it (v).

Run: python3 assets/svg/_gen/textures.py
"""

import math

from svgkit import TEXTURE_ROOT, Rng, circle, ellipse, f, path, polygon, rect, write


def doc(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <defs>\n{defs}\n  </defs>\n{body}\n</svg>\n')


def blotches(id_, w, h, seed, count, radius, colours, opacity, sigma, stretch=(0.5, 1.0),
             angle=None):
    """A periodic noise layer: soft ellipses (radial gradients fading to nothing), each drawn
    again across the tile edges. No filters: librsvg's stitched turbulence is not seamless and
    its blur leaves a line at the canvas edge. sigma widens the soft rim. Returns (defs, group)."""
    rng = Rng(seed)
    margin = radius[1] * 1.3
    grads = []
    for k, col in enumerate(colours):
        inner = max(0.0, 0.35 - sigma / 60)
        grads.append(f'    <radialGradient id="{id_}-{k}"><stop offset="{f(inner)}" stop-color="{col}"/>'
                     f'<stop offset="{f(inner + (1 - inner) * 0.35)}" stop-color="{col}" stop-opacity="0.6"/>'
                     f'<stop offset="{f(inner + (1 - inner) * 0.7)}" stop-color="{col}" stop-opacity="0.18"/>'
                     f'<stop offset="1" stop-color="{col}" stop-opacity="0"/></radialGradient>')
    shapes = []
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        rx = rng.uniform(*radius) * 1.3
        ry = rx * rng.uniform(*stretch)
        rot = rng.uniform(0, 180) if angle is None else angle + rng.uniform(-12, 12)
        k = int(rng.next() * len(colours)) % len(colours)
        op = rng.uniform(*opacity)
        shapes += wrapped(w, h, x, y, margin, lambda px, py, rx=rx, ry=ry, rot=rot, k=k, op=op:
                          ellipse(px, py, rx, ry, fill=f"url(#{id_}-{k})", opacity=op,
                                  transform=f"rotate({f(rot)} {f(px)} {f(py)})"))
    group = f'  <g id="{id_}-layer">\n' + "\n".join("    " + x for x in shapes) + "\n  </g>"
    return "\n".join(grads), group


def wrapped(w, h, x, y, margin, draw):
    """Draws a feature at (x, y) and again shifted by the tile size where it crosses an edge."""
    out = []
    for dx in (-w, 0, w):
        for dy in (-h, 0, h):
            px, py = x + dx, y + dy
            if -margin <= px <= w + margin and -margin <= py <= h + margin:
                out.append(draw(px, py))
    return out


def periodic_curve(w, y0, amp, phase, harmonics=2, vertical=False, length=None):
    """A curve across the tile that ends where it starts (period = tile size)."""
    n = 64
    L = length or w
    pts = []
    for i in range(-2, n + 3):
        t = i / n
        off = sum(amp / (k + 1) * math.sin(2 * math.pi * (k + 1) * t + phase * (k + 1))
                  for k in range(harmonics))
        if vertical:
            pts.append((y0 + off, t * L))
        else:
            pts.append((t * L, y0 + off))
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)


# ---------------------------------------------------------------- water


def water(name, size, base, light, dark, glint, seed, caps=False):
    d1, g1 = blotches("swell", size, size, seed, 70, (30, 80), (dark,), (0.3, 0.6), 14,
                      stretch=(0.35, 0.6), angle=-8)
    d2, g2 = blotches("ripples", size, size, seed + 1, 260, (6, 18), (light, dark), (0.1, 0.25), 6,
                      stretch=(0.2, 0.4), angle=-8)
    defs = [d1, d2]
    body = [f'  <rect width="{size}" height="{size}" fill="{base}"/>', g1, g2]
    rng = Rng(seed)
    # short wave crests, lit on their upper-left side
    items = []
    for _ in range(int(size * size / 2600)):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        L = rng.uniform(6, 14)
        op = rng.uniform(0.25, 0.55) if not caps else rng.uniform(0.4, 0.8)

        def crest(px, py, L=L, op=op):
            return path(f"M{f(px - L / 2)},{f(py)} Q{f(px)},{f(py - L * 0.22)} {f(px + L / 2)},{f(py)}",
                        fill="none", stroke=glint, stroke_width=1.1 if not caps else 1.6,
                        stroke_linecap="round", opacity=op)
        items += wrapped(size, size, x, y, 10, crest)
    body += ["  " + i for i in items]
    write(f"textures/{name}.svg", doc(size, size, "\n".join(body), "\n".join(defs)), TEXTURE_ROOT)


# ---------------------------------------------------------------- patchwork land


def patchwork(name, size, base, field_colours, hedge, seed, cell=128, jitter=28, trees=0,
              tree_colours=("#4f7d3b", "#3f6a30"), roads=(), rivers=(), noise=("#000000", 0.0),
              rows=True, dots=None):
    rng = Rng(seed)
    n = size // cell
    corner = {}
    for i in range(n):
        for j in range(n):
            corner[(i, j)] = (rng.uniform(-jitter, jitter), rng.uniform(-jitter, jitter))

    def c(i, j):
        dx, dy = corner[(i % n, j % n)]
        return (i * cell + dx, j * cell + dy)

    grain_def, grain = blotches("grain", size, size, seed, 90, (25, 70), (noise[0],),
                                (0.2, 0.5), 12)
    defs = [grain_def]
    body = [f'  <rect width="{size}" height="{size}" fill="{base}"/>']
    fields = []
    for i in range(-1, n + 1):
        for j in range(-1, n + 1):
            quad = [c(i, j), c(i + 1, j), c(i + 1, j + 1), c(i, j + 1)]
            colour = field_colours[(hash((i % n, j % n, seed)) % len(field_colours))]
            fields.append(polygon(quad, fill=colour, stroke=hedge, stroke_width=3,
                                  stroke_linejoin="round"))
            if rows and (i + j) % 2 == 0:
                # crop rows: parallel stripes clipped to the field
                cx = sum(p[0] for p in quad) / 4
                cy = sum(p[1] for p in quad) / 4
                ang = rng.uniform(0, 180)
                cid = f"field-{i}-{j}"
                defs.append(f'    <clipPath id="{cid}"><polygon points="'
                            + " ".join(f"{f(x)},{f(y)}" for x, y in quad) + '"/></clipPath>')
                stripes = []
                for k in range(-12, 13):
                    stripes.append(f"M{f(cx - 100)},{f(cy + k * 7)} L{f(cx + 100)},{f(cy + k * 7)}")
                fields.append(f'<path d="{" ".join(stripes)}" stroke="#000" stroke-opacity="0.07" '
                              f'stroke-width="2.5" fill="none" clip-path="url(#{cid})" '
                              f'transform="rotate({f(ang)} {f(cx)} {f(cy)})"/>')
    body += ["  " + x for x in fields]
    body.append(grain.replace("-layer\"", f"-layer\" opacity=\"{f(noise[1])}\"", 1))
    for (y0, amp, phase, colour, width, vertical) in rivers:
        d = periodic_curve(size, y0, amp, phase, vertical=vertical, length=size)
        body.append("  " + path(d, fill="none", stroke="#3c7f8c", stroke_width=width + 4,
                                stroke_linecap="round", opacity=0.55))
        body.append("  " + path(d, fill="none", stroke=colour, stroke_width=width,
                                stroke_linecap="round"))
    for (y0, amp, phase, colour, width, vertical) in roads:
        d = periodic_curve(size, y0, amp, phase, vertical=vertical, length=size)
        body.append("  " + path(d, fill="none", stroke="#00000022", stroke_width=width + 2.5))
        body.append("  " + path(d, fill="none", stroke=colour, stroke_width=width))
    for _ in range(trees):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(4, 9)
        col = rng.choice(tree_colours)

        def tree(px, py, r=r, col=col):
            return (f'<g><circle cx="{f(px + r * 0.3)}" cy="{f(py + r * 0.35)}" r="{f(r)}" '
                    f'fill="#1e2e17" opacity="0.35"/><circle cx="{f(px)}" cy="{f(py)}" r="{f(r)}" '
                    f'fill="{col}"/><circle cx="{f(px - r * 0.3)}" cy="{f(py - r * 0.3)}" '
                    f'r="{f(r * 0.45)}" fill="#ffffff" opacity="0.14"/></g>')
        body += ["  " + t for t in wrapped(size, size, x, y, 12, tree)]
    if dots:
        colour, count, rmin, rmax, op = dots
        for _ in range(count):
            x, y = rng.uniform(0, size), rng.uniform(0, size)
            r = rng.uniform(rmin, rmax)
            body += ["  " + t for t in wrapped(size, size, x, y, 10,
                                                lambda px, py, r=r: circle(px, py, r, fill=colour,
                                                                           opacity=op))]
    write(f"textures/{name}.svg", doc(size, size, "\n".join(body), "\n".join(defs)), TEXTURE_ROOT)


# ---------------------------------------------------------------- noise-only ground


def ground(name, size, base, layers, seed, extra=None):
    """Plain ground: layers of blotches (count, radius range, colours, opacity range, blur)."""
    defs, body = [], [f'  <rect width="{size}" height="{size}" fill="{base}"/>']
    for k, (count, radius, colours, opacity, sigma) in enumerate(layers):
        d, g = blotches(f"layer-{k}", size, size, seed + k, count, radius, colours, opacity, sigma)
        defs.append(d)
        body.append(g)
    if extra:
        body += extra(Rng(seed), size)
    write(f"textures/{name}.svg", doc(size, size, "\n".join(body), "\n".join(defs)), TEXTURE_ROOT)


def dunes(rng, size):
    out = []
    for k in range(14):
        y0 = k * size / 14 + rng.uniform(-10, 10)
        d = periodic_curve(size, y0, rng.uniform(8, 22), rng.uniform(0, 6.28), harmonics=3,
                           length=size)
        for dy in (-size, 0, size):
            out.append("  " + path(d, fill="none", stroke="#b88f55", stroke_width=3.5, opacity=0.35,
                                   transform=f"translate(0 {dy})"))
            out.append("  " + path(d, fill="none", stroke="#fff1d0", stroke_width=1.6, opacity=0.45,
                                   transform=f"translate(-1.5 {f(dy - 2.5)})"))
    for _ in range(40):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(1.5, 4)
        out += ["  " + t for t in wrapped(size, size, x, y, 8, lambda px, py, r=r:
                                           f'<g><circle cx="{f(px + 1)}" cy="{f(py + 1)}" r="{f(r)}" '
                                           f'fill="#6b5a3a" opacity="0.3"/><circle cx="{f(px)}" '
                                           f'cy="{f(py)}" r="{f(r)}" fill="#8d8a52"/></g>')]
    return out


def snow_marks(rng, size):
    out = []
    for k in range(10):
        y0 = rng.uniform(0, size)
        d = periodic_curve(size, y0, rng.uniform(10, 30), rng.uniform(0, 6.28), harmonics=3,
                           length=size)
        for dy in (-size, 0, size):
            out.append("  " + path(d, fill="none", stroke="#b7cde0", stroke_width=1.4, opacity=0.5,
                                   transform=f"translate(0 {dy})"))
    for _ in range(24):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(6, 16)
        out += ["  " + t for t in wrapped(size, size, x, y, 20, lambda px, py, r=r:
                                           f'<g><ellipse cx="{f(px + 2)}" cy="{f(py + 2)}" '
                                           f'rx="{f(r)}" ry="{f(r * 0.6)}" fill="#9fb8cf" '
                                           f'opacity="0.35"/><ellipse cx="{f(px)}" cy="{f(py)}" '
                                           f'rx="{f(r)}" ry="{f(r * 0.6)}" fill="#f7fbff"/></g>')]
    return out


def forest_canopy(rng, size):
    out = []
    greens = ("#3f6b34", "#4d7d3c", "#35602f", "#5a8a44", "#2f5529")
    # clearings first
    for _ in range(5):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(30, 60)
        out += ["  " + t for t in wrapped(size, size, x, y, 70, lambda px, py, r=r:
                                           ellipse(px, py, r, r * 0.7, fill="#8aa860"))]
    for _ in range(2600):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(7, 13)
        col = rng.choice(greens)
        out += ["  " + t for t in wrapped(size, size, x, y, 12, lambda px, py, r=r, col=col:
                                           f'<g><circle cx="{f(px + r * 0.3)}" cy="{f(py + r * 0.3)}" '
                                           f'r="{f(r)}" fill="#142211" opacity="0.3"/><circle '
                                           f'cx="{f(px)}" cy="{f(py)}" r="{f(r)}" fill="{col}"/>'
                                           f'<circle cx="{f(px - r * 0.35)}" cy="{f(py - r * 0.35)}" '
                                           f'r="{f(r * 0.4)}" fill="#ffffff" opacity="0.12"/></g>')]
    return out


def highland_marks(rng, size):
    out = []
    for _ in range(70):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(3, 9)
        out += ["  " + t for t in wrapped(size, size, x, y, 12, lambda px, py, r=r:
                                           f'<g><ellipse cx="{f(px + r * 0.3)}" cy="{f(py + r * 0.35)}" '
                                           f'rx="{f(r)}" ry="{f(r * 0.75)}" fill="#3d3a30" opacity="0.35"/>'
                                           f'<ellipse cx="{f(px)}" cy="{f(py)}" rx="{f(r)}" '
                                           f'ry="{f(r * 0.75)}" fill="#a9a796"/><ellipse '
                                           f'cx="{f(px - r * 0.3)}" cy="{f(py - r * 0.25)}" rx="{f(r * 0.5)}" '
                                           f'ry="{f(r * 0.35)}" fill="#d8d6c8" opacity="0.7"/></g>')]
    for _ in range(180):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(3, 6)
        out += ["  " + t for t in wrapped(size, size, x, y, 10, lambda px, py, r=r:
                                           f'<g><circle cx="{f(px + r * 0.3)}" cy="{f(py + r * 0.3)}" '
                                           f'r="{f(r)}" fill="#1d2e18" opacity="0.35"/><circle '
                                           f'cx="{f(px)}" cy="{f(py)}" r="{f(r)}" fill="#3f6834"/></g>')]
    return out


def battlefield_marks(rng, size):
    """The front: vehicle tracks wandering across the tile, scorch marks and small shell holes."""
    out = []
    for k in range(5):
        y0 = rng.uniform(0, size)
        d = periodic_curve(size, y0, rng.uniform(20, 60), rng.uniform(0, 6.28), harmonics=3,
                           length=size, vertical=k % 2 == 1)
        for shift in (-size, 0, size):
            move = f"translate({shift} 0)" if k % 2 == 1 else f"translate(0 {shift})"
            for side in (-4.5, 4.5):
                off = f"translate({side} 0)" if k % 2 == 1 else f"translate(0 {side})"
                out.append("  " + path(d, fill="none", stroke="#5a5236", stroke_width=3,
                                       stroke_dasharray="5 2", opacity=0.45,
                                       transform=f"{move} {off}"))
    for _ in range(26):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(14, 34)
        out += ["  " + t for t in wrapped(size, size, x, y, r * 1.6, lambda px, py, r=r:
                                           ellipse(px, py, r * 1.5, r * 1.2, fill="#2e2a1c",
                                                   opacity=0.22))]
    for _ in range(70):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(2.5, 7)
        out += ["  " + t for t in wrapped(size, size, x, y, r * 2, lambda px, py, r=r:
                                           f'<g><circle cx="{f(px)}" cy="{f(py)}" r="{f(r * 1.45)}" '
                                           f'fill="#b9a978" opacity="0.45"/><circle cx="{f(px)}" '
                                           f'cy="{f(py)}" r="{f(r)}" fill="#3b3524" opacity="0.8"/></g>')]
    return out


def city_night(name, size, seed):
    rng = Rng(seed)
    cell = 128
    n = size // cell
    # Deep night: dark roofs and streets, so the windows, the street lights and the aircraft's
    # own lights are what the eye finds.
    grain_def, grain = blotches("grain", size, size, seed, 60, (30, 80), ("#000000", "#242d44"),
                                (0.15, 0.35), 16)
    defs = [grain_def]
    body = [f'  <rect width="{size}" height="{size}" fill="#14171e"/>']
    items = []
    for i in range(n):
        for j in range(n):
            x0, y0 = i * cell + 10, j * cell + 10
            # one block split into a few buildings
            split = rng.choice((1, 2, 2, 3))
            bw = (cell - 20) / split
            for k in range(split):
                bx = x0 + k * bw + 2
                by = y0 + 2
                w, h = bw - 4, cell - 24
                roof = rng.choice(("#1f232c", "#242935", "#1b1f27", "#282c37"))
                items.append(rect(bx + 2, by + 3, w, h, fill="#0e1016", opacity=0.6))
                items.append(rect(bx, by, w, h, fill=roof, stroke="#1a1d25", stroke_width=1))
                for _ in range(int(w * h / 220)):
                    wx, wy = rng.uniform(bx + 3, bx + w - 3), rng.uniform(by + 3, by + h - 3)
                    col = rng.choice(("#ffd98a", "#ffe9b8", "#9fd3ff", "#ffc36b"))
                    items.append(rect(wx, wy, 2.2, 2.2, fill=col, opacity=rng.uniform(0.4, 0.95)))
            # street lights along the block edges
            for k in range(8):
                lx = i * cell + k * cell / 8
                for ly in (j * cell + 4,):
                    items.append(circle(lx, ly, 5, fill="#ffb347", opacity=0.16))
                    items.append(circle(lx, ly, 1.3, fill="#ffe3a0"))
                lyy = j * cell + k * cell / 8
                items.append(circle(i * cell + 4, lyy, 5, fill="#ffb347", opacity=0.16))
                items.append(circle(i * cell + 4, lyy, 1.3, fill="#ffe3a0"))
    body += ["  " + x for x in items]
    body.append(grain)
    write(f"textures/{name}.svg", doc(size, size, "\n".join(body), "\n".join(defs)), TEXTURE_ROOT)


# ---------------------------------------------------------------- rain and trails


def rain():
    size = 128
    rng = Rng(77)
    defs = ('    <linearGradient id="streak" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.75" stop-color="#eaf3ff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0.8"/></linearGradient>')
    body = []
    for _ in range(7):
        x = rng.uniform(12, size - 12)
        y = rng.uniform(4, 50)
        L = rng.uniform(40, 70)
        body.append("  " + rect(x, y, 1.3, L, rx=0.65, fill="url(#streak)"))
    write("textures/rain.svg", doc(size, size, "\n".join(body), defs), TEXTURE_ROOT)


def trails():
    # dash: one dash per texture period along y (the game repeats it every 30 units of path)
    defs = ('    <linearGradient id="across" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="0.25" stop-color="#fff" stop-opacity="0.95"/>'
            '<stop offset="0.75" stop-color="#fff" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    body = '  <rect x="0" y="4" width="16" height="18" rx="4" fill="url(#across)"/>'
    write("textures-trails/path-dash.svg", doc(16, 32, body, defs), TEXTURE_ROOT)
    body = '  <rect x="0" y="0" width="8" height="8" fill="url(#across)"/>'
    write("textures-trails/path-line.svg", doc(8, 8, body, defs), TEXTURE_ROOT)
    defs = ('    <linearGradient id="smoke" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.3" stop-color="#f1f1f1" stop-opacity="0.55"/>'
            '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.8"/>'
            '<stop offset="0.7" stop-color="#e6e6e6" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    body = '  <rect width="32" height="32" fill="url(#smoke)"/>'
    write("textures-trails/missile-trail.svg", doc(32, 32, body, defs), TEXTURE_ROOT)
    # water: a sheet of falling water seen from above, strong enough to read over the dark
    # forest: a foaming white rim, a bright blue body and a white core, streaks along the fall
    # and spray thrown out at the sides. The vertex colour fades it with the water's life.
    rng = Rng(5)
    defs = ('    <linearGradient id="spray" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#dff3ff" stop-opacity="0"/>'
            '<stop offset="0.1" stop-color="#f2faff" stop-opacity="0.7"/>'
            '<stop offset="0.2" stop-color="#7cc4ff" stop-opacity="0.9"/>'
            '<stop offset="0.36" stop-color="#2f8ff0" stop-opacity="0.92"/>'
            '<stop offset="0.5" stop-color="#d4eeff" stop-opacity="0.97"/>'
            '<stop offset="0.64" stop-color="#2f8ff0" stop-opacity="0.92"/>'
            '<stop offset="0.8" stop-color="#7cc4ff" stop-opacity="0.9"/>'
            '<stop offset="0.9" stop-color="#f2faff" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#dff3ff" stop-opacity="0"/></linearGradient>')
    body = ['  <rect width="64" height="128" fill="url(#spray)"/>']
    for _ in range(14):
        x = rng.uniform(14, 50)
        y = rng.uniform(-20, 110)
        body.append("  " + rect(x, y, rng.uniform(1.0, 2.2), rng.uniform(18, 40), rx=1,
                                fill=("#ffffff" if rng.next() < 0.6 else "#1f6fd0"),
                                opacity=rng.uniform(0.45, 0.8)))
    for _ in range(90):
        side = -1 if rng.next() < 0.5 else 1
        x = 32 + side * rng.uniform(6, 30)
        y = rng.uniform(2, 126)
        body.append("  " + circle(x, y, rng.uniform(0.9, 2.4),
                                  fill=("#ffffff" if rng.next() < 0.7 else "#9fd6ff"),
                                  opacity=rng.uniform(0.6, 1.0)))
    write("textures-trails/water-drop.svg", doc(64, 128, "\n".join(body), defs), TEXTURE_ROOT)


def main():
    water("water", 512, "#3a8aa3", "#7fc4d4", "#1f5f78", "#d9f3f7", 11)
    water("sea-storm", 512, "#2f5565", "#6f96a3", "#15303c", "#e8f1f3", 21, caps=True)
    patchwork("grass", 1024, "#7ea55a",
              ("#88ad5d", "#9dbb66", "#7aa152", "#b2c06e", "#6e9a4c", "#a6b35f"),
              "#58803f", 31, trees=160, noise=("#2d4a1e", 0.35),
              roads=((300, 40, 0.7, "#d9cfae", 5, False),),
              rivers=((700, 60, 2.1, "#5aa7b8", 8, True),))
    patchwork("airbase", 1024, "#a2a464",
              ("#a7a868", "#9b9d5e", "#b2ae6f", "#97a060"), "#8a8c54", 41, cell=256, jitter=10,
              rows=False, trees=40, tree_colours=("#6c7a45", "#5d6b3c"),
              noise=("#4a4a26", 0.4), dots=("#7d7f4a", 300, 1.5, 4, 0.6))
    ground("sand", 1024, "#e3c58f", [(90, (30, 80), ("#c9a46c", "#f0d9a8"), (0.3, 0.6), 16),
                                     (300, (5, 14), ("#fff2d6", "#caa36b"), (0.15, 0.35), 3)],
           51, extra=dunes)
    ground("snow", 1024, "#edf3f8", [(80, (30, 80), ("#c9d9e8", "#ffffff"), (0.4, 0.8), 16),
                                     (260, (5, 14), ("#ffffff", "#d5e2ee"), (0.3, 0.6), 3)],
           61, extra=snow_marks)
    ground("forest", 1024, "#2f5a2a", [(70, (30, 80), ("#1f3a1a", "#4a7a3a"), (0.3, 0.6), 16)],
           71, extra=forest_canopy)
    ground("highland", 1024, "#8aa166", [(90, (30, 90), ("#77765f", "#9fb374", "#6e8a52"),
                                          (0.35, 0.7), 16),
                                         (320, (6, 16), ("#c3cf9a", "#6e6a5a"), (0.15, 0.35), 3)],
           81, extra=highland_marks)
    ground("battlefield", 1024, "#8c8a58", [(90, (30, 90), ("#6f6c45", "#a19d68", "#5d5f3b"),
                                             (0.35, 0.7), 16),
                                            (320, (6, 16), ("#b3ab7c", "#4f4b33"), (0.15, 0.35), 3)],
           101, extra=battlefield_marks)
    city_night("city-night", 1024, 91)
    rain()
    trails()


if __name__ == "__main__":
    main()
