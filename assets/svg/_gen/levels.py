#!/usr/bin/env python3
"""Writes the level sheets assets/svg/levels/<folder>/*.svg: airport pictures, decorations and
obstacles, and assets/svg/levels/RUNWAYS.md with the numbers a level file needs for each
runway of each airport picture (landing point, runway angle and distance, light position).

Airport pictures are drawn in image coordinates (y down, origin top-left). The runway and
helipad lights are frames of sprites.plist (runwaylights.py), not of the level sheets.

Run: python3 assets/svg/_gen/levels.py
"""

import math
import os

from svgkit import (ROOT, Rng, circle, ellipse, f, line, linear, path, polygon, radial, rect,
                    smooth_closed, write)

RUNWAY_SIZES = {"runway": (220, 26), "runway-short": (150, 20)}
RECORDS = []          # (folder, airport, image size, runway records)


def svg(w, h, body, defs=(), title=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(w)} {f(h)}">\n')
    if title:
        head += f"  <title>{title}</title>\n"
    if defs:
        head += "  <defs>\n" + "\n".join("    " + d for d in defs) + "\n  </defs>\n"
    return head + "\n".join("  " + b for b in body) + "\n</svg>\n"


def save(folder, name, w, h, body, defs=(), title=""):
    write(f"levels/{folder}/{name}.svg", svg(w, h, body, defs, title or name))


def blob(cx, cy, rx, ry, seed, rough=0.18, n=28, harmonics=5):
    """A smooth irregular closed outline around (cx, cy)."""
    rng = Rng(seed)
    amps = [(rng.uniform(0, rough) / (k + 1) ** 0.6, rng.uniform(0, 6.28)) for k in range(harmonics)]
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 1 + sum(am * math.sin((k + 2) * a + ph) for k, (am, ph) in enumerate(amps))
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return smooth_closed(pts, 1.0)


# ---------------------------------------------------------------- airport kit


class Airport:
    def __init__(self, folder, name, w, h, title):
        self.folder, self.name, self.w, self.h, self.title = folder, name, w, h, title
        self.defs = [linear("asphalt", 0, 0, 0, 1, [(0, "#5b6067"), (1, "#474c53")]).replace(
            'gradientUnits="userSpaceOnUse" ', ""),
            linear("concrete", 0, 0, 1, 1, [(0, "#d5d8db"), (1, "#b3b8bd")]).replace(
            'gradientUnits="userSpaceOnUse" ', "")]
        self.body = []
        self.runways = []

    def add(self, *items):
        self.body.extend(items)

    def ground(self, d, fill, edge=None, width=3):
        self.add(path(d, fill=fill, stroke=edge or "none", stroke_width=width))

    def apron(self, points, rx=6, fill="url(#concrete)", edge="#9aa0a6"):
        self.add(path(smooth_closed(points, 0.25), fill=fill, stroke=edge, stroke_width=1))

    def taxiway(self, points, width=9):
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
        self.add(path(d, fill="none", stroke="#50555c", stroke_width=width, stroke_linejoin="round",
                      stroke_linecap="round"),
                 path(d, fill="none", stroke="#e8c547", stroke_width=0.8, stroke_dasharray="4 3",
                      stroke_linejoin="round"))

    def runway(self, kind, colour, cx, cy, travel_deg, runway_id=None):
        """A runway centred at (cx, cy) (image units, y down); travel_deg is the direction of
        the landing roll, clockwise from +x on the picture."""
        length, width = RUNWAY_SIZES[kind]
        hl, hw = length / 2, width / 2
        g = [f'<g id="{kind}-{colour}" transform="translate({f(cx)} {f(cy)}) rotate({f(travel_deg)})">',
             rect(-hl - 6, -hw - 4, length + 12, width + 8, rx=3, fill="#8f9499", opacity=0.55),
             rect(-hl, -hw, length, width, fill="url(#asphalt)", stroke="#383c42", stroke_width=0.8),
             rect(-hl + 2, -hw + 1.6, length - 4, 0.9, fill="#f2f2f2", opacity=0.85),
             rect(-hl + 2, hw - 2.5, length - 4, 0.9, fill="#f2f2f2", opacity=0.85)]
        # piano keys at both ends
        for end in (-1, 1):
            x0 = end * (hl - 3) - (5 if end == 1 else 0)
            for k in range(6):
                y = -hw + 3.5 + k * (width - 7) / 5.5
                g.append(rect(x0, y, 5, (width - 7) / 8, fill="#f2f2f2", opacity=0.9))
        # centre line
        n = int((length - 40) // 12)
        for k in range(n):
            g.append(rect(-hl + 20 + k * 12, -0.5, 6.5, 1, fill="#f2f2f2", opacity=0.85))
        # touchdown zone bars
        for end in (-1, 1):
            for k in range(2):
                x = end * (hl - 30 - k * 14) - (8 if end == 1 else 0)
                g.append(rect(x, -hw + 4, 8, 2, fill="#f2f2f2", opacity=0.8))
                g.append(rect(x, hw - 6, 8, 2, fill="#f2f2f2", opacity=0.8))
        # tyre marks near the threshold
        g.append(rect(-hl + 18, -2.8, 30, 5.6, fill="#2f3338", opacity=0.35, rx=2.5))
        g.append("</g>")
        self.add(*g)
        self.runways.append(("runway", kind, colour, cx, cy, travel_deg, length, runway_id))

    def helipad(self, colour, cx, cy, runway_id=None, r=20):
        self.add(f'<g id="helipad-{colour}" transform="translate({f(cx)} {f(cy)})">',
                 circle(0, 0, r + 3, fill="#8f9499", opacity=0.55),
                 circle(0, 0, r, fill="url(#asphalt)", stroke="#383c42", stroke_width=0.8),
                 circle(0, 0, r - 3, fill="none", stroke="#f2f2f2", stroke_width=1.2),
                 path("M-6,-8 L-6,8 M6,-8 L6,8 M-6,0 L6,0", stroke="#f2f2f2", stroke_width=2.6,
                      fill="none", stroke_linecap="square"),
                 "</g>")
        self.runways.append(("helipad", "helipad", colour, cx, cy, 0, 0, runway_id))

    def building(self, x, y, w, h, roof="#c9c2b8", rot=0, ridge=True, id_=None):
        self.add(building(x, y, w, h, roof, rot, ridge, id_))

    def tower(self, x, y):
        self.add(f'<g id="control-tower" transform="translate({f(x)} {f(y)})">',
                 circle(2, 2.5, 7, fill="#000", opacity=0.25),
                 circle(0, 0, 7, fill="#dfe3e7", stroke="#6d747b", stroke_width=0.8),
                 circle(0, 0, 5.2, fill="#3d5875", stroke="#9fc0dc", stroke_width=0.8),
                 circle(-1.4, -1.4, 2, fill="#ffffff", opacity=0.35),
                 circle(0, 0, 1.6, fill="#e6e9ec"),
                 "</g>")

    def hangar(self, x, y, w, h, rot=0):
        self.add(hangar(x, y, w, h, rot))

    def save(self):
        save(self.folder, self.name, self.w, self.h, self.body, self.defs, self.title)
        RECORDS.append((self.folder, self.name, self.w, self.h, self.runways))


def building(x, y, w, h, roof="#c9c2b8", rot=0, ridge=True, id_=None):
    out = [f'<g{" id=" + chr(34) + id_ + chr(34) if id_ else ""} transform="translate({f(x)} {f(y)}) rotate({f(rot)})">',
           rect(-w / 2 + 2, -h / 2 + 2.5, w, h, fill="#000", opacity=0.28, rx=1),
           rect(-w / 2, -h / 2, w, h, fill=roof, stroke="#6b655e", stroke_width=0.7, rx=1)]
    if ridge:
        if w >= h:
            out += [polygon([(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2 - h / 2, 0), (-w / 2 + h / 2, 0)],
                            fill="#ffffff", opacity=0.22),
                    polygon([(-w / 2, h / 2), (w / 2, h / 2), (w / 2 - h / 2, 0), (-w / 2 + h / 2, 0)],
                            fill="#000000", opacity=0.12)]
        else:
            out += [polygon([(-w / 2, -h / 2), (-w / 2, h / 2), (0, h / 2 - w / 2), (0, -h / 2 + w / 2)],
                            fill="#ffffff", opacity=0.22),
                    polygon([(w / 2, -h / 2), (w / 2, h / 2), (0, h / 2 - w / 2), (0, -h / 2 + w / 2)],
                            fill="#000000", opacity=0.12)]
    else:
        out += [rect(-w / 2 + 2, -h / 2 + 2, w - 4, h - 4, fill="none", stroke="#ffffff",
                     stroke_width=0.8, opacity=0.35),
                rect(-w / 4, -h / 4, w / 5, h / 5, fill="#8d949a", opacity=0.7)]
    out.append("</g>")
    return "\n".join(out)


def hangar(x, y, w, h, rot=0):
    out = [f'<g transform="translate({f(x)} {f(y)}) rotate({f(rot)})">',
           rect(-w / 2 + 2.5, -h / 2 + 3, w, h, fill="#000", opacity=0.28, rx=2)]
    gid = f"hangar-roof-{int(x)}-{int(y)}"
    out.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
               f'<stop offset="0" stop-color="#f1f3f5"/><stop offset="0.45" stop-color="#c6ccd2"/>'
               f'<stop offset="1" stop-color="#8d959d"/></linearGradient>')
    out.append(rect(-w / 2, -h / 2, w, h, rx=2, fill=f"url(#{gid})", stroke="#5d656d",
                    stroke_width=0.7))
    for k in range(1, int(w // 6)):
        out.append(line(-w / 2 + k * 6, -h / 2 + 1, -w / 2 + k * 6, h / 2 - 1, stroke="#7d858d",
                        stroke_width=0.4, opacity=0.6))
    out.append("</g>")
    return "\n".join(out)


# ---------------------------------------------------------------- decoration kit


def tree(x, y, r, colour="#4f7d3b", seed=0):
    return (f'<g><circle cx="{f(x + r * 0.35)}" cy="{f(y + r * 0.4)}" r="{f(r)}" fill="#000" opacity="0.25"/>'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{colour}"/>'
            f'<circle cx="{f(x - r * 0.3)}" cy="{f(y - r * 0.32)}" r="{f(r * 0.5)}" fill="#ffffff" opacity="0.15"/></g>')


def pine(x, y, r, colour="#2f5a3a"):
    pts = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        rr = r if k % 2 == 0 else r * 0.6
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    shadow = [(px + r * 0.35, py + r * 0.4) for px, py in pts]
    return (f'<g>{polygon(shadow, fill="#000", opacity=0.25)}{polygon(pts, fill=colour)}'
            f'{circle(x - r * 0.2, y - r * 0.2, r * 0.3, fill="#ffffff", opacity=0.12)}</g>')


def palm(x, y, r, rot=0):
    out = [f'<g transform="translate({f(x)} {f(y)}) rotate({f(rot)})">']
    for k in range(7):
        a = 2 * math.pi * k / 7
        tip = (r * math.cos(a), r * math.sin(a))
        side = (r * 0.35 * math.cos(a + 0.5), r * 0.35 * math.sin(a + 0.5))
        side2 = (r * 0.35 * math.cos(a - 0.5), r * 0.35 * math.sin(a - 0.5))
        out.append(polygon([(r * 0.35, r * 0.45), (tip[0] + r * 0.35, tip[1] + r * 0.45),
                            (side[0] + r * 0.35, side[1] + r * 0.45)], fill="#000", opacity=0.2))
        out.append(polygon([(0, 0), side, tip, side2], fill=("#5a9a3c", "#4a8a34")[k % 2],
                           stroke="#2f5a22", stroke_width=0.4))
    out.append(circle(0, 0, r * 0.15, fill="#8a6a3a"))
    out.append("</g>")
    return "\n".join(out)


def boat(x, y, length, rot, hull="#f4f6f8", deck="#c9a46c", wake=True, cabin="#e9edf1"):
    L, W = length, length * 0.32
    out = [f'<g transform="translate({f(x)} {f(y)}) rotate({f(rot)})">']
    if wake:
        out.append(path(f"M{f(-L * 0.45)},0 L{f(-L * 1.6)},{f(-W * 1.6)} M{f(-L * 0.45)},0 "
                        f"L{f(-L * 1.6)},{f(W * 1.6)}", stroke="#e8f6fa", stroke_width=1.4,
                        opacity=0.5, fill="none", stroke_linecap="round"))
        out.append(ellipse(-L * 0.6, 0, L * 0.25, W * 0.4, fill="#e8f6fa", opacity=0.35))
    hull_d = (f"M{f(L / 2)},0 Q{f(L * 0.3)},{f(-W / 2)} {f(0)},{f(-W / 2)} L{f(-L / 2)},{f(-W * 0.42)} "
              f"L{f(-L / 2)},{f(W * 0.42)} L0,{f(W / 2)} Q{f(L * 0.3)},{f(W / 2)} {f(L / 2)},0Z")
    out.append(path(hull_d, fill=hull, stroke="#4d5966", stroke_width=0.7,
                    transform="translate(1.2 1.6)", opacity=0.0))
    out.append(path(hull_d, fill="#000", opacity=0.22, transform="translate(1.5 2)"))
    out.append(path(hull_d, fill=hull, stroke="#4d5966", stroke_width=0.7))
    out.append(path(f"M{f(L * 0.36)},0 Q{f(L * 0.22)},{f(-W * 0.36)} 0,{f(-W * 0.36)} "
                    f"L{f(-L * 0.44)},{f(-W * 0.3)} L{f(-L * 0.44)},{f(W * 0.3)} L0,{f(W * 0.36)} "
                    f"Q{f(L * 0.22)},{f(W * 0.36)} {f(L * 0.36)},0Z", fill=deck))
    out.append(rect(-L * 0.3, -W * 0.22, L * 0.3, W * 0.44, fill=cabin, stroke="#4d5966",
                    stroke_width=0.5, rx=1))
    out.append(rect(-L * 0.05, -W * 0.18, L * 0.05, W * 0.36, fill="#3d5875"))
    out.append("</g>")
    return "\n".join(out)


def cargo_ship(x, y, length, rot):
    L, W = length, length * 0.16
    out = [f'<g transform="translate({f(x)} {f(y)}) rotate({f(rot)})">',
           path(f"M{f(-L * 0.5)},0 L{f(-L * 1.3)},{f(-W * 1.4)} M{f(-L * 0.5)},0 L{f(-L * 1.3)},{f(W * 1.4)}",
                stroke="#e8f6fa", stroke_width=1.6, opacity=0.45, fill="none")]
    hull_d = (f"M{f(L / 2)},0 Q{f(L * 0.42)},{f(-W / 2)} {f(L * 0.3)},{f(-W / 2)} L{f(-L / 2)},{f(-W / 2)} "
              f"L{f(-L / 2)},{f(W / 2)} L{f(L * 0.3)},{f(W / 2)} Q{f(L * 0.42)},{f(W / 2)} {f(L / 2)},0Z")
    out.append(path(hull_d, fill="#000", opacity=0.25, transform="translate(2 2.5)"))
    out.append(path(hull_d, fill="#b8423a", stroke="#3d2b28", stroke_width=0.8))
    out.append(rect(-L * 0.46, -W * 0.4, L * 0.84, W * 0.8, fill="#4a4f56"))
    cols = ("#3c78b5", "#d8a03a", "#5c9a55", "#c8523f", "#e6e6e6", "#6d5ba8")
    rng = Rng(int(length))
    for i in range(8):
        for j in range(2):
            out.append(rect(-L * 0.38 + i * L * 0.09, -W * 0.36 + j * W * 0.38, L * 0.085, W * 0.34,
                            fill=rng.choice(cols), stroke="#2d3136", stroke_width=0.3))
    out.append(rect(-L * 0.47, -W * 0.45, L * 0.09, W * 0.9, fill="#f0f2f4", stroke="#4d5966",
                    stroke_width=0.5))
    out.append("</g>")
    return "\n".join(out)


def lighthouse(x, y):
    return "\n".join([f'<g id="lighthouse" transform="translate({f(x)} {f(y)})">',
                      circle(3, 4, 11, fill="#000", opacity=0.25),
                      circle(0, 0, 11, fill="#f4f6f8", stroke="#59636e", stroke_width=0.8),
                      circle(0, 0, 8, fill="#d9453a"), circle(0, 0, 5.5, fill="#f4f6f8"),
                      circle(0, 0, 3.6, fill="#ffe27a", stroke="#59636e", stroke_width=0.6),
                      path("M0,0 L40,-14 L40,14Z", fill="#fff6c4", opacity=0.25),
                      "</g>"])


def crane(x, y, rot):
    out = [f'<g transform="translate({f(x)} {f(y)}) rotate({f(rot)})">',
           rect(-9, -9, 18, 18, fill="#000", opacity=0.25, transform="translate(3 4)"),
           rect(-9, -9, 18, 18, fill="none", stroke="#d9a23a", stroke_width=2.4),
           line(-9, -9, 9, 9, stroke="#d9a23a", stroke_width=1.2),
           line(9, -9, -9, 9, stroke="#d9a23a", stroke_width=1.2),
           rect(-4, -46, 8, 52, fill="#000", opacity=0.22, transform="translate(4 5)"),
           rect(-3, -46, 6, 52, fill="#f0b43a", stroke="#7a5a1a", stroke_width=0.6)]
    for k in range(8):
        out.append(line(-3, -44 + k * 6, 3, -41 + k * 6, stroke="#7a5a1a", stroke_width=0.5))
    out += [rect(-5, 0, 10, 8, fill="#3f4650"), "</g>"]
    return "\n".join(out)


def mountain(cx, cy, rx, ry, seed, snow=True, rock="#8d877a"):
    """A mountain seen from above: ridged massif lit from the top-left with a snow cap."""
    out = [path(blob(cx + 4, cy + 6, rx, ry, seed), fill="#000", opacity=0.25),
           path(blob(cx, cy, rx, ry, seed), fill=rock, stroke="#5e594f", stroke_width=0.8),
           path(blob(cx - rx * 0.12, cy - ry * 0.14, rx * 0.72, ry * 0.7, seed + 1, 0.25),
                fill="#a59e8f"),
           path(blob(cx + rx * 0.18, cy + ry * 0.2, rx * 0.55, ry * 0.5, seed + 2, 0.25),
                fill="#6f695e", opacity=0.8)]
    rng = Rng(seed)
    for k in range(7):
        a = 2 * math.pi * k / 7 + rng.uniform(-0.2, 0.2)
        out.append(path(f"M{f(cx)},{f(cy)} Q{f(cx + rx * 0.5 * math.cos(a + 0.2))},"
                        f"{f(cy + ry * 0.5 * math.sin(a + 0.2))} {f(cx + rx * 0.9 * math.cos(a))},"
                        f"{f(cy + ry * 0.9 * math.sin(a))}", fill="none", stroke="#5a554c",
                        stroke_width=1.2, opacity=0.55))
    if snow:
        out.append(path(blob(cx - rx * 0.05, cy - ry * 0.06, rx * 0.36, ry * 0.34, seed + 3, 0.35),
                        fill="#f4f8fb", stroke="#c9d6e0", stroke_width=0.6))
    return out


# ---------------------------------------------------------------- levels


def harbour():
    F = "harbour"
    # the land: the left part of the screen, with a beach and fields
    w, h = 620, 700
    land = blob(200, 350, 380, 420, 7, 0.08)
    body = [path(land, fill="#e6d39a", stroke="#cbb47a", stroke_width=2),
            path(blob(180, 350, 360, 400, 7, 0.08), fill="#7ea55a"),
            path(blob(120, 200, 120, 90, 3, 0.2), fill="#93b463", stroke="#5f8a44", stroke_width=2),
            path(blob(140, 520, 130, 100, 4, 0.2), fill="#a9bf6b", stroke="#5f8a44", stroke_width=2)]
    rng = Rng(11)
    for _ in range(40):
        body.append(tree(rng.uniform(30, 300), rng.uniform(60, 640), rng.uniform(5, 9)))
    save(F, "land", w, h, body, title="coastal land mass (anchor left, covers the west of the map)")
    # the harbour basin with quays
    body = [rect(0, 0, 200, 26, fill="#b6b1a6", stroke="#7f7a70", stroke_width=1),
            rect(0, 26, 200, 4, fill="#6f6a60"),
            rect(170, 0, 30, 160, fill="#b6b1a6", stroke="#7f7a70", stroke_width=1)]
    for k in range(8):
        body.append(rect(10 + k * 20, 4, 14, 16, fill=("#3c78b5", "#d8a03a", "#c8523f")[k % 3],
                         stroke="#2d3136", stroke_width=0.4))
    save(F, "pier", 200, 160, body, title="quay with containers")
    for name, (L, rot, hull, deck) in {"boat-1": (26, -20, "#f4f6f8", "#c9a46c"),
                                       "boat-2": (20, 160, "#d9453a", "#e9e2d0"),
                                       "boat-3": (32, 75, "#3f6fa8", "#d9d2c0")}.items():
        save(F, name, L * 3.4, L * 3.4, [f'<g transform="translate({f(L * 1.7)} {f(L * 1.7)})">',
                                         boat(0, 0, L, rot, hull, deck), "</g>"], title="boat")
    save(F, "cargo-ship", 150, 150, [cargo_ship(75, 75, 110, -10)], title="container ship")
    save(F, "lighthouse", 60, 40, [lighthouse(14, 20)], title="lighthouse with its beam")
    save(F, "crane", 70, 70, [crane(35, 45, 30)], title="harbour crane (obstacle)")
    save(F, "warehouse", 70, 40, [building(35, 20, 64, 34, "#a8b0b8", 0, True)], title="warehouse")
    a = Airport(F, "airport-harbour", 340, 220, "coastal airport: one runway and a helipad")
    a.ground(blob(170, 110, 165, 104, 21, 0.06), "#86aa5f", "#6f9450", 2)
    a.apron([(60, 130), (200, 130), (210, 200), (60, 205)])
    a.runway("runway", "red", 170, 70, 0)
    a.taxiway([(80, 70), (80, 140)])
    a.taxiway([(260, 70), (260, 150), (205, 160)])
    a.building(130, 178, 80, 26, "#dcd6cc", ridge=False)
    a.tower(215, 182)
    a.helipad("yellow", 290, 180)
    a.save()


def islands():
    F = "islands"
    for name, (w, h, seed) in {"island-1": (360, 300, 31), "island-2": (300, 260, 32),
                               "islet": (90, 70, 33)}.items():
        cx, cy = w / 2, h / 2
        body = [path(blob(cx, cy, w * 0.48, h * 0.47, seed, 0.1), fill="#7ccad0", opacity=0.7),
                path(blob(cx, cy, w * 0.43, h * 0.42, seed, 0.1), fill="#ecdcab", stroke="#d6c08a",
                     stroke_width=1.5),
                path(blob(cx - 4, cy - 4, w * 0.36, h * 0.34, seed + 5, 0.12), fill="#7fb05a")]
        rng = Rng(seed)
        for _ in range(int(w * h / 3000)):
            body.append(palm(cx + rng.uniform(-w * 0.3, w * 0.3), cy + rng.uniform(-h * 0.28, h * 0.28),
                             rng.uniform(6, 10), rng.uniform(0, 360)))
        save(F, name, w, h, body, title="tropical island with reef, beach and palms")
    save(F, "palm", 30, 30, [palm(15, 15, 11, 20)], title="palm tree")
    save(F, "sailboat", 60, 60, ['<g transform="translate(30 30)">', boat(0, 0, 18, -35, "#ffffff", "#d8c9a8"),
                                 path("M-2,-2 L-10,-18 L6,-4Z", fill="#fdfdfd", stroke="#6d747b",
                                      stroke_width=0.5, transform="rotate(-35)"), "</g>"],
         title="sailboat")
    save(F, "boat", 80, 80, ['<g transform="translate(40 40)">', boat(0, 0, 22, 120, "#f2c230", "#e9e2d0"), "</g>"],
         title="motor boat")
    a = Airport(F, "airport-west", 280, 120, "island airstrip with terminal")
    a.ground(blob(140, 60, 136, 56, 41, 0.05), "#e6d39a", None)
    a.runway("runway", "turquoise", 140, 44, 180)
    a.apron([(70, 66), (200, 66), (200, 100), (70, 100)])
    a.building(110, 86, 50, 18, "#e9d9c0", ridge=True)
    a.tower(180, 86)
    a.save()
    a = Airport(F, "airport-east", 220, 150, "short strip and helipad")
    a.ground(blob(110, 75, 106, 70, 42, 0.05), "#e6d39a", None)
    a.runway("runway-short", "yellow", 100, 50, -30)
    a.helipad("red", 170, 110)
    a.building(80, 115, 36, 16, "#e9d9c0")
    a.save()


def mountains():
    F = "mountains"
    for name, (w, h, seed) in {"mountain-1": (220, 180, 51), "mountain-2": (170, 150, 52),
                               "mountain-3": (130, 110, 53)}.items():
        save(F, name, w, h, mountain(w / 2 - 3, h / 2 - 3, w * 0.44, h * 0.42, seed),
             title="mountain (obstacle)")
    save(F, "lake", 200, 130, [path(blob(100, 65, 94, 60, 55, 0.15), fill="#d9e7c8"),
                               path(blob(100, 65, 88, 55, 55, 0.15), fill="#4f97b0"),
                               path(blob(92, 58, 60, 34, 56, 0.2), fill="#6fb3c6", opacity=0.6)],
         title="mountain lake")
    rng = Rng(57)
    save(F, "pines", 120, 100, [pine(rng.uniform(15, 105), rng.uniform(15, 85), rng.uniform(6, 10))
                                for _ in range(22)], title="pine wood")
    a = Airport(F, "airport-valley", 320, 300, "valley airport with crossing runways")
    a.ground(blob(160, 150, 155, 145, 61, 0.06), "#90ad68", "#6f8e50", 2)
    a.runway("runway", "red", 160, 120, 20)
    a.runway("runway-short", "yellow", 150, 200, -60)
    a.apron([(200, 200), (290, 200), (290, 260), (200, 260)])
    a.building(245, 245, 70, 18, "#d4cbbd")
    a.tower(280, 215)
    a.save()


def air_base():
    F = "air-base"
    a = Airport(F, "airport-air-base", 420, 300, "military air base: two parallel runways, helipad, hangars")
    a.ground(path_rect(4, 4, 412, 292, 24), "#9a9c60", "#7d7f4a", 2)
    a.runway("runway", "red", 190, 60, 0)
    a.runway("runway", "yellow", 230, 150, 180)
    a.helipad("turquoise", 370, 250)
    a.apron([(30, 200), (320, 200), (320, 280), (30, 280)])
    a.taxiway([(60, 60), (60, 200)])
    a.taxiway([(320, 150), (320, 200)])
    for k in range(4):
        a.hangar(60 + k * 62, 246, 50, 44)
    a.tower(340, 100)
    a.save()
    save(F, "radar", 60, 60, [circle(33, 34, 22, fill="#000", opacity=0.25),
                              circle(30, 30, 22, fill="#e4e8ec", stroke="#6d747b", stroke_width=1),
                              ellipse(30, 30, 18, 7, fill="#b9c1ca", stroke="#59636e",
                                      stroke_width=0.8, transform="rotate(-30 30 30)"),
                              circle(30, 30, 3, fill="#59636e")], title="radar (obstacle)")
    save(F, "fuel-tanks", 90, 50, [g for k in range(3) for g in
                                   (circle(18 + k * 27 + 2, 25 + 3, 12, fill="#000", opacity=0.25),
                                    circle(18 + k * 27, 25, 12, fill="#e9ecef", stroke="#7d858d",
                                           stroke_width=0.8),
                                    circle(18 + k * 27 - 3, 22, 4, fill="#ffffff", opacity=0.5))],
         title="fuel tanks")
    save(F, "barracks", 80, 60, [building(24, 18, 40, 16, "#8f9a6a"), building(56, 42, 40, 16, "#8f9a6a")],
         title="barracks")


def path_rect(x, y, w, h, r):
    return (f"M{f(x + r)},{f(y)} H{f(x + w - r)} Q{f(x + w)},{f(y)} {f(x + w)},{f(y + r)} V{f(y + h - r)} "
            f"Q{f(x + w)},{f(y + h)} {f(x + w - r)},{f(y + h)} H{f(x + r)} Q{f(x)},{f(y + h)} {f(x)},"
            f"{f(y + h - r)} V{f(y + r)} Q{f(x)},{f(y)} {f(x + r)},{f(y)}Z")


def night_city():
    F = "night-city"
    a = Airport(F, "airport-city", 360, 240, "city airport at night: runway, helipad, lit terminal")
    a.ground(path_rect(4, 4, 352, 232, 20), "#2f3540", "#1e232b", 2)
    a.runway("runway", "red", 180, 60, 0)
    # The apron under floodlights at night: darker than the day's concrete.
    a.apron([(40, 120), (300, 120), (300, 220), (40, 220)], fill="#5d636d", edge="#454b55")
    a.building(140, 190, 150, 34, "#4a5160", ridge=False)
    for k in range(12):
        a.add(rect(72 + k * 12, 178, 6, 3, fill="#ffd98a", opacity=0.9))
    a.tower(250, 150)
    a.helipad("yellow", 320, 180)
    a.save()
    for name, (w, h, hgt) in {"tower-1": (60, 60, 1), "tower-2": (50, 80, 2), "tower-3": (70, 50, 3)}.items():
        body = [rect(8, 8, w - 12, h - 12, fill="#000", opacity=0.4),
                rect(4, 4, w - 12, h - 12, fill="#3c4352", stroke="#1e232b", stroke_width=1),
                rect(8, 8, w - 20, h - 20, fill="none", stroke="#5b6578", stroke_width=1)]
        rng = Rng(hgt)
        for _ in range(int(w * h / 60)):
            body.append(rect(rng.uniform(8, w - 14), rng.uniform(8, h - 14), 2.4, 2.4,
                             fill=rng.choice(("#ffd98a", "#9fd3ff", "#ffe9b8")),
                             opacity=rng.uniform(0.4, 1)))
        body.append(circle(w / 2 - 4, h / 2 - 4, 3, fill="#ff3b30"))
        body.append(circle(w / 2 - 4, h / 2 - 4, 7, fill="#ff3b30", opacity=0.25))
        save(F, name, w, h, body, title="skyscraper with red warning light (obstacle)")
    save(F, "park", 160, 120, [path_rect(2, 2, 156, 116, 10).join(("<path d=\"", "\" fill=\"#26402a\"/>"))]
         + [tree(Rng(k).uniform(15, 145), Rng(k + 99).uniform(15, 105), 6, "#2f5a35") for k in range(24)],
         title="city park")


def forest_fire():
    F = "forest-fire"
    a = Airport(F, "airport-forest", 300, 200, "fire base: short strip and two helipads")
    a.ground(blob(150, 100, 145, 95, 71, 0.06), "#8aa860", "#6a8a48", 2)
    a.runway("runway-short", "red", 140, 60, 0)
    a.helipad("yellow", 70, 150)
    a.helipad("turquoise", 130, 150)
    a.apron([(170, 120), (270, 120), (270, 180), (170, 180)])
    a.building(215, 165, 60, 16, "#b84a3a")
    a.tower(255, 135)
    a.save()
    save(F, "lake", 220, 140, [path(blob(110, 70, 104, 64, 72, 0.15), fill="#c9d9a8"),
                               path(blob(110, 70, 98, 58, 72, 0.15), fill="#3f8aa5"),
                               path(blob(100, 62, 60, 30, 73, 0.2), fill="#5fa8c0", opacity=0.6)],
         title="forest lake")
    save(F, "ranger-tower", 40, 40, [rect(14, 14, 16, 16, fill="#000", opacity=0.3),
                                     rect(10, 10, 16, 16, fill="#9a6a3a", stroke="#4d3520", stroke_width=1),
                                     polygon([(10, 10), (26, 10), (18, 18)], fill="#ffffff", opacity=0.2)],
         title="ranger look-out (obstacle)")
    save(F, "burnt-patch", 120, 90, [path(blob(60, 45, 55, 40, 74, 0.25), fill="#3a302a", opacity=0.75),
                                     path(blob(56, 42, 34, 24, 75, 0.3), fill="#241d19", opacity=0.7)],
         title="burnt ground")


def carrier_storm():
    F = "carrier-storm"
    a = Airport(F, "carrier", 360, 120, "aircraft carrier: angled deck runway and a helicopter spot")
    hull = "M8,62 L40,22 L300,16 Q350,30 356,60 Q350,90 300,104 L40,100 Z"
    a.add(path(hull, fill="#000", opacity=0.3, transform="translate(4 6)"))
    a.add(path(hull, fill="#6f7882", stroke="#3a4048", stroke_width=1.2))
    a.add(path("M14,62 L44,28 L298,22 Q344,34 348,60 Q344,86 298,98 L44,94 Z", fill="#555c64"))
    a.runway("runway-short", "yellow", 170, 52, -8)
    a.helipad("red", 300, 84, r=15)
    a.add(rect(228, 92, 50, 10, fill="#8a939c", stroke="#3a4048", stroke_width=0.8),
          rect(238, 94, 14, 6, fill="#3d5875"))
    a.save()
    save(F, "destroyer", 180, 60, [path("M6,30 L30,16 L150,14 Q176,22 176,30 Q176,38 150,46 L30,44 Z",
                                        fill="#000", opacity=0.3, transform="translate(3 4)"),
                                   path("M6,30 L30,16 L150,14 Q176,22 176,30 Q176,38 150,46 L30,44 Z",
                                        fill="#7a838c", stroke="#3a4048", stroke_width=1),
                                   rect(70, 22, 40, 16, fill="#9aa3ac", stroke="#3a4048", stroke_width=0.7),
                                   circle(135, 30, 6, fill="#5f6870"), circle(40, 30, 5, fill="#5f6870")],
         title="escort ship (obstacle)")
    a = Airport(F, "oil-rig", 110, 110, "oil platform with a helipad")
    a.add(rect(12, 12, 90, 90, fill="#000", opacity=0.3))
    a.add(rect(6, 6, 90, 90, fill="#8a8f96", stroke="#3a4048", stroke_width=1.2))
    for k in range(4):
        a.add(line(6, 6 + k * 30, 96, 6 + k * 30, stroke="#5c6168", stroke_width=1))
    a.helipad("turquoise", 40, 40, r=18)
    a.add(rect(64, 60, 28, 30, fill="#d9a23a", stroke="#5c4a20", stroke_width=0.8))
    a.save()
    save(F, "waves", 160, 100, [path(f"M{10 + k * 12},{20 + (k % 4) * 18} q6,-4 12,0", stroke="#eef6f8",
                                     stroke_width=1.6, fill="none", opacity=0.7) for k in range(12)],
         title="white caps")


def combat():
    F = "combat"
    a = Airport(F, "airport-frontline", 380, 240, "forward air base: runway and helipad, camouflaged")
    a.ground(path_rect(4, 4, 372, 232, 30), "#7f8d52", "#5f6b3c", 2)
    a.runway("runway", "red", 190, 70, 180)
    a.helipad("yellow", 320, 175)
    a.apron([(40, 140), (250, 140), (250, 220), (40, 220)])
    for k in range(3):
        a.hangar(80 + k * 70, 185, 54, 46)
    a.save()
    save(F, "bunker", 60, 50, [path(blob(32, 28, 26, 20, 81, 0.1), fill="#000", opacity=0.3),
                               path(blob(30, 25, 26, 20, 81, 0.1), fill="#7d7b68", stroke="#4a4838", stroke_width=1),
                               rect(20, 22, 20, 5, fill="#2a2a22")], title="bunker (obstacle)")
    save(F, "sam-site", 70, 70, [circle(35, 35, 30, fill="#6f7a48", opacity=0.6)] +
         [g for k in range(3) for g in (rect(22 + k * 10, 20, 6, 30, fill="#9aa08a", stroke="#3a3d30",
                                             stroke_width=0.6, transform=f"rotate(-30 35 35)"),)],
         title="missile site")
    rng = Rng(83)
    save(F, "craters", 120, 90, [circle(rng.uniform(15, 105), rng.uniform(15, 75), rng.uniform(4, 9),
                                        fill="#4a3f30", opacity=0.7, stroke="#8a7a5a", stroke_width=1)
                                 for _ in range(9)], title="shell craters")


def desert():
    F = "desert"
    a = Airport(F, "airport-desert", 360, 320, "desert airport with crossing runways and a helipad")
    a.ground(blob(180, 160, 172, 152, 91, 0.05), "#d9bb84", "#c4a26a", 2)
    a.runway("runway", "orange", 170, 110, 30)
    a.runway("runway", "blue", 190, 200, -25)
    a.helipad("yellow", 300, 270)
    a.apron([(40, 240), (200, 240), (200, 300), (40, 300)])
    a.building(110, 285, 110, 22, "#e9dcc0", ridge=False)
    a.tower(220, 280)
    a.save()
    save(F, "pyramid", 120, 120, [polygon([(64, 64), (118, 118), (10, 118)], fill="#000", opacity=0.0),
                                  polygon([(10, 10), (110, 10), (60, 60)], fill="#f0d9a0"),
                                  polygon([(110, 10), (110, 110), (60, 60)], fill="#c9a868"),
                                  polygon([(10, 110), (110, 110), (60, 60)], fill="#b08f52"),
                                  polygon([(10, 10), (10, 110), (60, 60)], fill="#e2c482"),
                                  polygon([(10, 10), (110, 10), (110, 110), (10, 110)], fill="none",
                                          stroke="#8a6d3a", stroke_width=1)],
         title="pyramid (obstacle)")
    body = [path(blob(80, 60, 70, 48, 93, 0.15), fill="#c9c07a"), path(blob(80, 60, 40, 24, 94, 0.2), fill="#4f97b0")]
    body += [palm(80 + 55 * math.cos(a), 60 + 36 * math.sin(a), 8, a * 50) for a in
             [k * 0.7 for k in range(9)]]
    save(F, "oasis", 160, 120, body, title="oasis")
    save(F, "dunes", 200, 120, [path(f"M0,{30 + k * 22} q50,-22 100,0 t100,0", stroke="#b88f55",
                                     stroke_width=4, fill="none", opacity=0.35) for k in range(4)],
         title="dunes")


def alien_invasion():
    F = "alien-invasion"
    a = Airport(F, "airport-country", 340, 230, "country airfield: runway and helipad (the motherships aim at it)")
    a.ground(blob(170, 115, 165, 110, 101, 0.06), "#8db062", "#6a8a48", 2)
    a.runway("runway", "red", 170, 70, 0)
    a.helipad("yellow", 280, 170)
    a.apron([(60, 130), (200, 130), (200, 200), (60, 200)])
    a.hangar(100, 170, 60, 40)
    a.tower(180, 175)
    a.save()
    # The farm strip, open while a mothership sits on the airfield: a short runway and a pad
    # of their own colours, for the light aircraft.
    b = Airport(F, "airstrip-farm", 240, 150, "farm strip: short runway and helipad")
    b.ground(blob(120, 75, 116, 70, 102, 0.07), "#9cb86a", "#70904c", 2)
    b.runway("runway-short", "blue", 110, 45, 0)
    b.helipad("green", 195, 110)
    b.apron([(40, 85), (150, 85), (150, 135), (40, 135)])
    b.hangar(75, 112, 46, 34)
    b.save()
    save(F, "farm", 120, 90, [building(40, 30, 50, 30, "#b8423a"), building(90, 60, 30, 40, "#d9d2c0"),
                              circle(95, 22, 10, fill="#c9ced3", stroke="#6d747b", stroke_width=0.8)],
         title="farm")
    save(F, "crop-circle", 140, 140, [circle(70, 70, 60, fill="#c2b56b"),
                                      circle(70, 70, 44, fill="#9dbb66"), circle(70, 70, 30, fill="#c2b56b"),
                                      circle(70, 70, 12, fill="#9dbb66")] +
         [circle(70 + 52 * math.cos(k * 2.094), 70 + 52 * math.sin(k * 2.094), 8, fill="#9dbb66")
          for k in range(3)], title="crop circle")
    save(F, "silo", 40, 40, [circle(22, 23, 15, fill="#000", opacity=0.25),
                             circle(20, 20, 15, fill="#d9dde1", stroke="#6d747b", stroke_width=1),
                             circle(16, 16, 6, fill="#ffffff", opacity=0.5)], title="silo (obstacle)")


def arctic():
    F = "arctic"
    a = Airport(F, "airport-arctic", 320, 220, "polar station: ice runway and helipad")
    a.ground(blob(160, 110, 155, 105, 111, 0.05), "#dde8f0", "#b9cbd9", 2)
    a.runway("runway", "blue", 160, 70, 180)
    a.helipad("red", 260, 170)
    a.apron([(50, 130), (190, 130), (190, 195), (50, 195)])
    a.building(90, 170, 50, 22, "#d9453a", ridge=False)
    a.building(150, 170, 40, 22, "#f2c230", ridge=False)
    a.save()
    for name, (w, h, seed) in {"iceberg-1": (110, 90, 112), "iceberg-2": (80, 70, 113)}.items():
        save(F, name, w, h, [path(blob(w / 2 + 3, h / 2 + 4, w * 0.42, h * 0.4, seed), fill="#1f4a60", opacity=0.4),
                             path(blob(w / 2, h / 2, w * 0.42, h * 0.4, seed), fill="#e9f4fa", stroke="#9fc3d8",
                                  stroke_width=1.2),
                             path(blob(w / 2 + 6, h / 2 + 6, w * 0.26, h * 0.24, seed + 1, 0.3), fill="#b9d6e6")],
             title="iceberg (obstacle)")
    save(F, "ice-floe", 160, 110, [path(blob(80, 55, 74, 48, 114, 0.2), fill="#f4f9fc", stroke="#c9dbe6",
                                        stroke_width=1)], title="ice floe")
    save(F, "station", 80, 60, [building(30, 22, 40, 18, "#d9453a", ridge=False),
                                building(56, 42, 30, 16, "#e9ecef", ridge=False)], title="research huts")


def write_records():
    rows = ["# Runways of the airport pictures",
            "",
            "Generated by `_gen/levels.py`. All numbers in design units. For each airport picture:",
            "its size; for each runway, the values for the level file's runway entry:",
            "",
            "- `pos` x, y: the landing point relative to the airport's position (the picture's",
            "  centre with the default anchor), y up; pick the capture radius r (30 for runways,",
            "  22 for helipads suits these pictures).",
            "- `runwayAngle` (degrees) and `runwayDistance`: the aircraft touches down at `pos` and",
            "  rolls `runwayDistance` along the runway; the roll direction is `runwayAngle` + 180.",
            "- `runwayLights` x, y, name: the light frame's position, measured from the picture's",
            "  BOTTOM-LEFT corner, y up (children of the airport node are placed in its content",
            "  space), and the base name of the frames `<name>-on`, `-off`, `-light` (sprites.plist).",
            "- Runways may be approached only from the threshold end (the end where the",
            "  approach lights are).",
            ""]
    for folder, name, w, h, runways in RECORDS:
        rows.append(f"## levels/{folder}.plist: `{name}` ({f(w)} x {f(h)})")
        rows.append("")
        rows.append("| kind | colour | pos (x, y) | runwayAngle | runwayDistance | runwayLights |")
        rows.append("|---|---|---|---|---|---|")
        for (typ, kind, colour, cx, cy, travel, length, _) in runways:
            lx, ly = cx, h - cy
            if typ == "helipad":
                px, py = cx - w / 2, h / 2 - cy
                rows.append(f"| helipad | {colour.upper()} | {f(px)}, {f(py)} | 0 | 0 | "
                            f"{f(lx)},{f(ly)},helipad-{colour} |")
                continue
            a = math.radians(travel)
            dx, dy = math.cos(a), math.sin(a)           # picture coordinates, y down
            tx = cx + dx * (-length / 2 + 22)
            ty = cy + dy * (-length / 2 + 22)
            px, py = tx - w / 2, h / 2 - ty
            angle = (-travel + 180) % 360
            rows.append(f"| {kind} | {colour.upper()} | {f(px)}, {f(py)} | {f(angle)} | "
                        f"{f(length - 50)} | {f(lx)},{f(ly)},{kind}-{colour} |")
        rows.append("")
    write("levels/RUNWAYS.md", "\n".join(rows) + "\n")


def main():
    harbour()
    islands()
    mountains()
    air_base()
    night_city()
    forest_fire()
    carrier_storm()
    combat()
    desert()
    alien_invasion()
    arctic()
    write_records()


if __name__ == "__main__":
    main()
