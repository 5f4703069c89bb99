#!/usr/bin/env python3
"""Writes the runway and helipad light frames of sprites.plist, one set per runway colour.

Each set is "<kind>-<colour>-on" (lights lit), "-off" (runway closed: lights dark, red crosses)
and "-light" (a glow in the colour, faded in by the game while an aircraft of that colour is
steered, and flashed when a landing is assigned). Kinds: "runway" (220 x 26 runway),
"runway-short" (150 x 20) and "helipad" (44 across).

Frame geometry (local, centre = frame centre = runway centre): +x is the direction the landing
aircraft rolls; the threshold is at the left end of the runway, the approach lights extend
further left. The game turns the frame by 180 - runwayAngle degrees.

Run: python3 assets/svg/_gen/runwaylights.py
"""

from svgkit import blur, circle, document, f, path, polygon, radial, rect, write

# the game's runway colours (the aircraft are tinted with the same values)
COLOURS = {
    "red": "#ff7878",
    "yellow": "#ffff64",
    "turquoise": "#66b5b0",
    "blue": "#3ca0f0",
    "green": "#8cff64",
    "orange": "#e19664",
}

KINDS = {
    "runway": (220, 26),
    "runway-short": (150, 20),
}


def lamp(x, y, r, colour, lit):
    if lit:
        return [circle(x, y, r * 2.3, fill=colour, opacity=0.35),
                circle(x, y, r, fill="#ffffff"),
                circle(x, y, r * 0.65, fill=colour, opacity=0.55)]
    return [circle(x, y, r, fill="#4a4f55", stroke="#2d3136", stroke_width=0.3)]


def runway_set(kind, length, width, name, colour):
    half_l, half_w = length / 2, width / 2
    approach = 36 if kind == "runway" else 26
    fw = length + 2 * approach + 12
    fh = width + 14
    for state in ("on", "off"):
        lit = state == "on"
        items = []
        # approach light bar: a centre row of lamps and two cross bars
        items.append('<g id="approach-lights">')
        for i in range(1, 7):
            x = -half_l - approach + (i - 1) * approach / 6
            for it in lamp(x, 0, 1.1, colour, lit):
                items.append("  " + it)
        for x in (-half_l - approach * 0.55, -half_l - approach * 0.2):
            for y in (-half_w * 0.55, -half_w * 0.3, half_w * 0.3, half_w * 0.55):
                for it in lamp(x, y, 0.9, colour, lit):
                    items.append("  " + it)
        items.append("</g>")
        # threshold bar
        items.append('<g id="threshold-lights">')
        for k in range(7):
            y = -half_w + 1.5 + k * (width - 3) / 6
            for it in lamp(-half_l + 1, y, 1.3, colour, lit):
                items.append("  " + it)
        items.append("</g>")
        # painted touchdown arrows in the runway colour, pointing the way of the roll
        paint = colour if lit else "#8a8f96"
        items.append(f'<g id="touchdown-arrows" opacity="{0.9 if lit else 0.6}">')
        for k in range(3):
            x = -half_l + 12 + k * 13
            items.append("  " + polygon([(x, -half_w * 0.62), (x + 9, 0), (x, half_w * 0.62),
                                         (x + 4, 0)], fill=paint))
        items.append("</g>")
        # coloured edge stripes: the runway's colour must read at a glance
        stripe = colour if lit else "#7d8288"
        items.append(f'<g id="edge-stripes" opacity="{0.85 if lit else 0.55}">')
        for y in (-half_w + 0.4, half_w - 2.9):
            items.append("  " + rect(-half_l + 2, y, length - 4, 2.5, fill=stripe, rx=1.2))
        items.append("</g>")
        # edge lights
        items.append('<g id="edge-lights">')
        n = int(length // 20)
        for k in range(n + 1):
            x = -half_l + k * length / n
            for y in (-half_w - 1.2, half_w + 1.2):
                for it in lamp(x, y, 1.1, colour, lit):
                    items.append("  " + it)
        items.append("</g>")
        if not lit:
            # closed: two large crosses on the runway
            items.append('<g id="closed-crosses">')
            for x in (-half_l * 0.45, half_l * 0.45):
                s = half_w * 0.75
                items.append("  " + path(f"M{f(x - s)},{f(-s)} L{f(x + s)},{f(s)} M{f(x - s)},"
                                         f"{f(s)} L{f(x + s)},{f(-s)}", stroke="#e0312b",
                                         stroke_width=3.2, stroke_linecap="round", fill="none"))
            items.append("</g>")
        write(f"sprites/{name}-{state}.svg",
              document(fw, fh, items, "", f"{name} lights {state}; +x is the landing roll"))
    # glow
    defs = [blur("glow-blur", 3.5)]
    items = [f'<g id="glow" filter="url(#glow-blur)">',
             rect(-half_l - approach * 0.8, -half_w - 1, length + approach * 0.8, width + 2,
                  rx=half_w, fill=colour, opacity=0.75),
             rect(-half_l, -half_w * 0.6, length * 0.3, width * 0.6 * 2 / 2, rx=3,
                  fill="#ffffff", opacity=0.45, transform=f"translate(0 {f(half_w * 0.3)})"),
             "</g>"]
    write(f"sprites/{name}-light.svg",
          document(fw, fh, items, "\n    ".join(defs), f"{name} glow"))


def helipad_set(name, colour):
    size = 60
    r = 22
    import math
    for state in ("on", "off"):
        lit = state == "on"
        items = ['<g id="ring-lights">']
        for k in range(12):
            a = 2 * math.pi * k / 12
            for it in lamp(r * math.cos(a), r * math.sin(a), 1.0, colour, lit):
                items.append("  " + it)
        items.append("</g>")
        paint = colour if lit else "#8a8f96"
        items.append(circle(0, 0, r - 4, fill="none", stroke=paint, stroke_width=1.6,
                            opacity=0.9 if lit else 0.6, id_="painted-ring"))
        if not lit:
            s = 10
            items.append(path(f"M{-s},{-s} L{s},{s} M{-s},{s} L{s},{-s}", stroke="#e0312b",
                              stroke_width=3.2, stroke_linecap="round", fill="none",
                              id_="closed-cross"))
        write(f"sprites/{name}-{state}.svg",
              document(size, size, items, "", f"{name} lights {state}"))
    defs = [radial("glow", 0, 0, 28, [(0, colour, 0.55), (0.7, colour, 0.8), (1, colour, 0)])]
    write(f"sprites/{name}-light.svg",
          document(size, size, [circle(0, 0, 28, fill="url(#glow)")], "\n    ".join(defs),
                   f"{name} glow"))


def main():
    for cname, colour in COLOURS.items():
        for kind, (length, width) in KINDS.items():
            runway_set(kind, length, width, f"{kind}-{cname}", colour)
        helipad_set(f"helipad-{cname}", colour)


if __name__ == "__main__":
    main()
