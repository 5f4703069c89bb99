#!/usr/bin/env python3
"""Writes the aircraft frames of sprites.plist (top-down, nose along +x, centre = sprite centre).

The game tints a whole aircraft picture multiplicatively with its runway colour until a runway
is assigned, so bodies are near-white with cool grey shading and only small accents of colour.
No shadows are drawn here: the game draws the same frame in black below the aircraft.
Helicopter rotors are separate frames (see rotors.py).

Run: python3 assets/svg/_gen/aircraft.py  (rewrites assets/svg/sprites/<model>.svg)
"""

import math

from svgkit import (GLASS, GLASS_HI, INK, circle, document, ellipse, f, line, linear, mirror, path,
                    polygon, pts, rect, smooth_closed, write, body_outline, radial)

SHEET = "sprites"


class Plane:
    """Collects the defs and shapes of one aircraft drawing in its local frame."""

    def __init__(self, name, width, height, stroke=0.8, skin=("#ffffff", "#eef1f4", "#c3cbd4"),
                 ink=INK):
        self.name = name
        self.width = width
        self.height = height
        self.stroke = stroke
        self.ink = ink
        self.defs = []
        self.items = []
        hw, hh = width / 2, height / 2
        # wings and flat surfaces: lit from the top-left
        self.defs.append(linear("skin", -hw, -hh, hw * 0.6, hh,
                                [(0, skin[0]), (0.45, skin[1]), (1, skin[2])]))

    def body_gradient(self, id_, half_width, colours=("#ffffff", "#f1f4f7", "#c0c8d1"), x=0):
        """A gradient across a body of the given half-width: highlight on the port (upper) side."""
        self.defs.append(linear(id_, x, -half_width, x, half_width,
                                [(0, colours[1]), (0.22, colours[0]), (0.5, colours[1]),
                                 (1, colours[2])]))
        return f"url(#{id_})"

    def add(self, item):
        self.items.append(item)

    def shape(self, points, fill="url(#skin)", id_=None, stroke=None, width=None, opacity=None):
        self.add(polygon(points, id_=id_, fill=fill, stroke=stroke or self.ink,
                         stroke_width=width or self.stroke, stroke_linejoin="round",
                         opacity=opacity))

    def outline(self, d, fill, id_=None, stroke=None, width=None, opacity=None):
        self.add(path(d, id_=id_, fill=fill, stroke=stroke or self.ink,
                      stroke_width=width or self.stroke, stroke_linejoin="round", opacity=opacity))

    def detail(self, d, colour="#9aa4af", width=0.45, opacity=None, cap="round"):
        self.add(path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap=cap,
                      opacity=opacity))

    def svg(self, title):
        return document(self.width, self.height, self.items, "\n    ".join(self.defs), title)

    def save(self, title):
        write(f"{SHEET}/{self.name}.svg", self.svg(title))


# ---------------------------------------------------------------- building blocks


def fuselage(p, profile, id_="fuselage", colours=("#ffffff", "#f1f4f7", "#c0c8d1"), width=None):
    half = max(w for _, w in profile)
    fill = p.body_gradient(id_ + "-shade", half, colours)
    p.outline(body_outline(profile), fill, id_=id_, width=width)


def windscreen(p, x_front, x_back, half_width, id_="cockpit", bulge=0.0):
    """A dark windscreen band across the nose, curved forwards."""
    xm = (x_front + x_back) / 2
    d = (f"M{f(x_back)},{f(-half_width)} Q{f(x_front + bulge)},{f(-half_width * 0.9)} "
         f"{f(x_front)},0 Q{f(x_front + bulge)},{f(half_width * 0.9)} {f(x_back)},{f(half_width)} "
         f"Q{f(xm)},0 {f(x_back)},{f(-half_width)}Z")
    p.add(path(d, id_=id_, fill=GLASS, stroke="none"))
    p.add(path(f"M{f(x_back + 0.4)},{f(-half_width * 0.7)} Q{f(xm + 0.3)},{f(-half_width * 0.45)} "
               f"{f(x_front - 0.3)},{f(-half_width * 0.12)}", fill="none", stroke=GLASS_HI,
               stroke_width=0.5, stroke_linecap="round"))


def canopy(p, x_front, x_back, half_width, id_="canopy"):
    """A bubble canopy of a fighter or a light aircraft."""
    d = body_outline([(x_front, 0), (x_front - (x_front - x_back) * 0.25, half_width * 0.85),
                      ((x_front + x_back) / 2, half_width), (x_back, half_width * 0.7),
                      (x_back - 0.6, 0)])
    p.defs.append(linear(id_ + "-glass", 0, -half_width, 0, half_width,
                         [(0, "#7e9dbd"), (0.35, "#3d5673"), (1, "#1f2c3b")]))
    p.outline(d, f"url(#{id_}-glass)", id_=id_, width=p.stroke * 0.8)
    p.add(path(f"M{f(x_back + 1)},{f(-half_width * 0.45)} Q{f((x_front + x_back) / 2)},"
               f"{f(-half_width * 0.75)} {f(x_front - (x_front - x_back) * 0.2)},{f(-half_width * 0.3)}",
               fill="none", stroke="#d5e4f2", stroke_width=0.55, stroke_linecap="round",
               opacity=0.85))


def nacelle(p, x_front, x_back, y, half_width, id_, intake=True):
    """A podded jet engine seen from above."""
    fill = p.body_gradient(id_ + "-shade", half_width, ("#ffffff", "#e9edf1", "#aeb7c1"))
    d = body_outline([(x_front, half_width * 0.9), (x_front - 0.6, half_width),
                      ((x_front + x_back) / 2, half_width), (x_back + 1.2, half_width * 0.72),
                      (x_back, half_width * 0.4)])
    p.add(f'<g id="{id_}" transform="translate(0 {f(y)})">')
    p.outline(d, fill)
    if intake:
        p.add(rect(x_front - 1.1, -half_width * 0.82, 1.1, half_width * 1.64, rx=0.5,
                   fill="#59636e"))
    p.add(rect(x_back - 0.2, -half_width * 0.35, 1.4, half_width * 0.7, rx=0.3, fill="#6b7580"))
    p.add("</g>")


def propeller(p, x, y, diameter, id_, blades=3):
    """A spinning propeller disc (a thin ellipse across the flight direction) and its spinner."""
    r = diameter / 2
    p.add(f'<g id="{id_}" transform="translate({f(x)} {f(y)})">')
    p.add(ellipse(0.6, 0, 1.6, r, fill="#d7dde3", opacity=0.45, stroke="#7c8792",
                  stroke_width=0.3))
    for k in range(blades):
        a = -r + (k + 0.5) * diameter / blades
        p.add(line(0.6, 0, 0.9, a * 0.92, stroke="#5d6772", stroke_width=0.8, opacity=0.55,
                   stroke_linecap="round"))
    p.add(ellipse(1.3, 0, 1.6, 1.3, fill="#eceff2", stroke=INK, stroke_width=0.45))
    p.add("</g>")


def flap_line(p, a, b, colour="#a7b0ba"):
    p.detail(f"M{f(a[0])},{f(a[1])} L{f(b[0])},{f(b[1])}", colour, 0.4)


def both(fn, *args):
    """Calls a one-sided detail function for the port side and the mirrored starboard side."""
    fn(*args, 1)
    fn(*args, -1)


# ---------------------------------------------------------------- airliners


def airliner(name, length, span, half, root_le, root_chord, sweep, tip_chord, engines,
             accent, tail_span=None, t_tail=False, rear_engines=None, high_wing=False,
             props=None, hump=None, title="", extra=None):
    """Builds a transport aircraft from a few numbers (all in design units).

    engines: list of (y, x_front, x_back, half_width) for podded engines on the port wing
    (mirrored to starboard); props: list of (y, x, diameter) for propellers.
    """
    w = length + 8
    h = span + 6
    p = Plane(name, w, h)
    nose = length / 2
    tail = -length / 2
    semi = span / 2
    tip_le = root_le - semi * math.tan(math.radians(sweep))
    tip_te = tip_le - tip_chord
    root_te = root_le - root_chord
    kink_y = semi * 0.32
    kink_te = root_te + 0.0
    wing_port = [(root_le, 0), (tip_le + 0.8, -semi + 0.6), (tip_le, -semi), (tip_te, -semi),
                 (kink_te - 0.5, -kink_y), (root_te, 0)]
    if high_wing:
        wing_port = [(root_le, 0), (tip_le, -semi + 0.4), (tip_le - 0.4, -semi), (tip_te, -semi),
                     (root_te, 0)]
    ts = tail_span or span * 0.34
    st_root_le = tail + length * 0.16
    st_tip_le = st_root_le - ts / 2 * math.tan(math.radians(sweep + 5))
    tail_port = [(st_root_le, 0), (st_tip_le, -ts / 2), (st_tip_le - length * 0.045, -ts / 2),
                 (tail + 0.8, 0)]
    if t_tail:
        tail_port = [(tail + length * 0.1, 0), (tail + length * 0.06 - ts * 0.2, -ts / 2),
                     (tail + length * 0.02 - ts * 0.2, -ts / 2), (tail - 0.5, 0)]

    def wing():
        p.shape(mirror(wing_port), id_="wing")
        # flap hinge lines
        for s in (1, -1):
            a = (root_te + root_chord * 0.22, -s * half * 1.2)
            b = (tip_te + tip_chord * 0.3, -s * (semi - 2))
            flap_line(p, (a[0], a[1]), (b[0], b[1]))

    def jets():
        for i, (ey, xf, xb, hwid) in enumerate(engines):
            nacelle(p, xf, xb, -ey, hwid, f"engine-port-{i + 1}")
            nacelle(p, xf, xb, ey, hwid, f"engine-starboard-{i + 1}")

    def props_():
        for i, (py, px, dia) in enumerate(props or []):
            nacelle(p, px - 1.5, px - 11, -py, 2.2, f"nacelle-port-{i + 1}", intake=False)
            nacelle(p, px - 1.5, px - 11, py, 2.2, f"nacelle-starboard-{i + 1}", intake=False)
            propeller(p, px - 1.8, -py, dia, f"propeller-port-{i + 1}")
            propeller(p, px - 1.8, py, dia, f"propeller-starboard-{i + 1}")

    # podded jets hang below the wing: from above only their intakes stick out ahead of it
    jets()
    if not high_wing:
        wing()
        props_()
    if not t_tail:
        p.shape(mirror(tail_port), id_="tailplane")
    profile = [(nose, 0), (nose - 1.2, half * 0.55), (nose - 3.5, half * 0.86),
               (nose - 8, half), (tail + length * 0.3, half), (tail + length * 0.12, half * 0.72),
               (tail + 1.2, half * 0.3), (tail, 0)]
    if rear_engines:
        ry, rxf, rxb, rhw = rear_engines
        nacelle(p, rxf, rxb, -ry, rhw, "engine-port-1")
        nacelle(p, rxf, rxb, ry, rhw, "engine-starboard-1")
        for s in (1, -1):
            p.shape([(rxf - 3, -s * (half * 0.7)), (rxf - 3, -s * (ry - rhw + 0.5)),
                     (rxb + 4, -s * (ry - rhw + 0.5)), (rxb + 3, -s * (half * 0.7))],
                    id_="pylon-port" if s == 1 else "pylon-starboard")
    fuselage(p, profile)
    if hump:
        hx0, hx1, hhw = hump
        p.outline(body_outline([(hx0, 0), (hx0 - 2, hhw * 0.8), (hx0 - 6, hhw),
                                (hx1 + 3, hhw * 0.9), (hx1, hhw * 0.3), (hx1 - 0.5, 0)]),
                  p.body_gradient("hump-shade", hhw, ("#ffffff", "#f6f8fa", "#cfd6dd")),
                  id_="upper-deck", width=0.5)
    if high_wing:
        wing()
        props_()
    if t_tail:
        p.shape(mirror(tail_port), id_="tailplane")
    # vertical fin seen from above: a slim coloured blade on the centre line
    fin_front = tail + length * (0.2 if not t_tail else 0.17)
    p.outline(body_outline([(fin_front, 0), (fin_front - 3, 0.9), (tail + 2, 1.1), (tail + 0.2, 0.5),
                            (tail - 0.6, 0)]), accent, id_="fin", width=0.5)
    windscreen(p, nose - 1.9, nose - 4.4, half * 0.72)
    # a thin accent line along the spine (livery)
    p.detail(f"M{f(nose - 7)},0 L{f(fin_front + 1)},0", accent, 0.9, opacity=0.55)
    if extra:
        extra(p)
    p.save(title or name)
    return p


def e3_rotodome(p):
    p.defs.append(radial("dome", -14, -4, 16, [(0, "#ffffff"), (0.7, "#e6eaee"), (1, "#b6bfc9")]))
    p.add('<g id="rotodome">')
    p.add(circle(-12, 0, 13, fill="url(#dome)", stroke=INK, stroke_width=0.8))
    p.add(path("M-25,0 A13,13 0 0 1 1,0 L-3,0 A9,9 0 0 0 -21,0Z", fill="#3b4552", opacity=0.85))
    p.add(path("M-21,0 A9,9 0 0 0 -3,0Z", fill="#3b4552", opacity=0.25))
    p.add(line(-25, 0, 1, 0, stroke="#2b3440", stroke_width=1.2))
    p.add(circle(-12, 0, 2.2, fill="#eef1f4", stroke=INK, stroke_width=0.5))
    p.add("</g>")


def an225_twin_tail(p):
    # the H-tail: endplate fins at the tips of the stabiliser, seen from above as slim blades
    for s, name in ((1, "fin-port"), (-1, "fin-starboard")):
        y = -s * 17.6
        p.outline(body_outline([(-41, 0), (-44, 0.9), (-50, 1.0), (-52, 0.4), (-52.6, 0)]),
                  "#6d8fb3", id_=name, width=0.5)
        p.items[-1] = p.items[-1].replace("<path", f'<path transform="translate(0 {f(y)})"', 1)


def build_airliners():
    airliner("B737", 72, 68, 4.1, root_le=7, root_chord=20, sweep=27, tip_chord=4.5,
             engines=[(11.5, 9, -2, 3.0)], accent="#3a78c2", title="narrow-body twin jet")
    airliner("A330", 86, 86, 5.2, root_le=9, root_chord=25, sweep=30, tip_chord=5,
             engines=[(15, 12, -2, 3.8)], accent="#2e9c94", title="wide-body twin jet")
    airliner("B747", 92, 86, 5.6, root_le=8, root_chord=27, sweep=37, tip_chord=5,
             engines=[(13.5, 8.5, -4, 3.1), (26, 0.5, -10, 2.8)], accent="#c8473d",
             hump=(38, 14, 4.6), title="quad-engined jumbo")
    airliner("ATR-72", 56, 62, 3.4, root_le=4, root_chord=8, sweep=0, tip_chord=4.5,
             engines=[], props=[(9, 6.5, 11)], accent="#4aa45a", high_wing=True, t_tail=True,
             tail_span=20, title="regional turboprop")
    airliner("CRJ-200", 58, 46, 3.2, root_le=4, root_chord=13, sweep=26, tip_chord=3.2,
             engines=[], rear_engines=(6, -12, -21, 2.6), accent="#e08a2f", t_tail=True,
             tail_span=18, title="regional jet, rear engines")
    airliner("E3", 80, 76, 4.6, root_le=10, root_chord=22, sweep=35, tip_chord=4.5,
             engines=[(12, 10, -1, 2.6), (23, 3.5, -6.5, 2.4)], accent="#7b8896",
             extra=e3_rotodome, title="airborne early warning jet with rotodome")
    build_an225()


def build_an225():
    def extra(p):
        an225_twin_tail(p)
    airliner("An-225", 106, 106, 6.0, root_le=12, root_chord=24, sweep=22, tip_chord=6,
             engines=[(14, 17, 4, 3.1), (23.5, 13.5, 0.5, 3.0), (33, 9.8, -3, 2.9)],
             accent="#e7c24a", high_wing=True, tail_span=36, extra=extra,
             title="six-engined heavy transport with twin tail")


# ---------------------------------------------------------------- fighters


def build_f14(name="F-14"):
    p = Plane(name, 62, 58, stroke=0.7)
    # swept outer wings from the fixed glove, a flat "pancake" body between widely spaced
    # nacelles, twin fins, all-moving tailplanes and a long nose
    wing = [(4, -8), (-9, -27.5), (-12.5, -27.5), (-11, -22), (-8, -9)]
    p.shape(wing, id_="wing-port")
    p.shape([(x, -y) for x, y in wing], id_="wing-starboard")
    stab = [(-17, -7), (-26.5, -15.5), (-30, -15), (-29, -7)]
    p.shape(stab, id_="stabiliser-port")
    p.shape([(x, -y) for x, y in stab], id_="stabiliser-starboard")
    body = smooth_closed([(29, 0), (24, -2.3), (16, -3.3), (10, -5.2), (3, -8.6), (-8, -9.3),
                          (-21, -8.4), (-27, -7.4), (-29.5, -6.2), (-29.5, -2.6), (-27.5, -1.4),
                          (-27.5, 1.4), (-29.5, 2.6), (-29.5, 6.2), (-27, 7.4), (-21, 8.4),
                          (-8, 9.3), (3, 8.6), (10, 5.2), (16, 3.3), (24, 2.3)], 0.55)
    p.outline(body, p.body_gradient("body-shade", 9.3, ("#ffffff", "#eef1f4", "#bcc5ce")),
              id_="body")
    for s_, n in ((1, "port"), (-1, "starboard")):
        y = -s_ * 4.8
        # raised engine nacelle ridge and exhaust nozzle
        p.add(path(f"M6,{f(y - s_ * 1.6)} C-4,{f(y - s_ * 2.4)} -20,{f(y - s_ * 2.4)} -29,{f(y - s_ * 1.5)}",
                   fill="none", stroke="#a7b0ba", stroke_width=0.5, id_=f"nacelle-{n}"))
        p.add(rect(-30.6, y - 1.5, 1.4, 3.0, rx=0.5, fill="#59636e"))
        p.add(f'<g id="fin-{n}" transform="translate(0 {f(y)})">')
        p.outline(body_outline([(-13, 0), (-16, 0.9), (-25, 1.0), (-26.5, 0)]), "#cfd6dd",
                  width=0.45)
        p.add("</g>")
    p.add(path("M24,0 L-24,0", fill="none", stroke="#ffffff", stroke_width=1.6, opacity=0.7))
    canopy(p, 18.5, 10.5, 2.1)
    p.add(path("M28.5,0 L25.5,-0.9 L25.5,0.9Z", fill="#d3d9df"))
    p.save("twin-tailed swing-wing fighter")


def build_f18(name="F-18"):
    p = Plane(name, 54, 40, stroke=0.7)
    wing = [(3, -3), (-6, -17.5), (-8.5, -17.5), (-11, -4)]
    p.shape(mirror([(3, -0.1)] + wing[1:3] + [(-11, -0.1)]), id_="wing")
    stab = [(-13, -2), (-20, -10), (-23, -10), (-23, -2)]
    p.shape(mirror([(-13, -0.1), (-20, -10), (-23, -10), (-23, -0.1)]), id_="stabiliser")
    # leading edge root extensions blend the wing into the nose
    p.shape(mirror([(16, -1.5), (6, -4.5), (-2, -5), (-2, -0.1), (16, -0.1)]), id_="lerx",
            fill=p.body_gradient("lerx-shade", 5, ("#ffffff", "#eef1f4", "#c3cbd4")))
    fuselage(p, [(26, 0), (24.5, 1.2), (19, 2.4), (10, 3.0), (-4, 3.6), (-16, 3.6),
                 (-22, 3.0), (-23.5, 0)])
    for s, n in ((1, "port"), (-1, "starboard")):
        p.outline(body_outline([(-6, 0), (-9, 0.7), (-17, 0.8), (-18.5, 0)]), "#cfd6dd",
                  id_=f"fin-{n}", width=0.45)
        p.items[-1] = p.items[-1].replace("<path", f'<path transform="translate(0 {f(-s * 3.2)}) rotate({f(s * 6)})"', 1)
        p.add(rect(-24.6, -s * 1.8 - 1.3, 1.4, 2.6, rx=0.4, fill="#59636e"))
    canopy(p, 16.5, 9.5, 1.8)
    p.save("twin-engined strike fighter")


def build_f117():
    p = Plane("F-117", 50, 42, stroke=0.6, skin=("#a9b1ba", "#8d96a0", "#626b75"), ink="#343b43")
    # faceted arrowhead in medium greys (lighter than the real aircraft so a runway tint shows)
    out = [(22, 0), (-8, -19), (-12, -19), (-9, -7), (-18, -5), (-18, 5), (-9, 7), (-12, 19),
           (-8, 19)]
    p.shape(out, id_="planform")
    p.add(polygon([(22, 0), (-8, -19), (-9, -7), (2, -2.5)], fill="#bcc3cb", opacity=0.75))
    p.add(polygon([(22, 0), (2, -2.5), (-14, -3), (-9, 0)], fill="#c9cfd6", opacity=0.8))
    p.add(polygon([(22, 0), (-9, 0), (-14, 3), (2, 2.5)], fill="#7f8892", opacity=0.8))
    p.add(polygon([(22, 0), (2, 2.5), (-9, 7), (-8, 19)], fill="#6f7882", opacity=0.6))
    # V-tail
    for s, n in ((1, "port"), (-1, "starboard")):
        p.shape([(-10, -s * 2), (-19, -s * 9.5), (-21.5, -s * 9.5), (-16, -s * 2)], id_=f"tail-{n}",
                fill="#8d96a0")
    p.add(polygon([(-17.8, -4.6), (-16.6, -0.8), (-16.6, 0.8), (-17.8, 4.6)], fill="#3f474f"))
    p.add(polygon([(15.5, 0), (11, -1.9), (8.5, -1.6), (8.5, 1.6), (11, 1.9)], fill=GLASS,
                  stroke="#343b43", stroke_width=0.4))
    p.add(line(14, -0.5, 10.5, -1.2, stroke=GLASS_HI, stroke_width=0.4))
    p.save("faceted stealth attack aircraft")


def build_sr71():
    p = Plane("SR-71-Blackbird", 78, 42, stroke=0.65, skin=("#9aa3ad", "#7b8590", "#4f5862"),
              ink="#2c333b")
    # long chined body, delta wing, nacelles with spikes and canted fins
    d = smooth_closed([(36, 0), (24, -2.5), (8, -4.5), (-4, -8), (-14, -19), (-22, -19.5),
                       (-24, -12), (-33, -5), (-37, -2), (-37, 2), (-33, 5), (-24, 12),
                       (-22, 19.5), (-14, 19), (-4, 8), (8, 4.5), (24, 2.5)], 0.25)
    p.outline(d, "url(#skin)", id_="planform")
    p.add(path("M34,0 C22,-1.4 10,-2 -30,-1.8 L-30,1.8 C10,2 22,1.4 34,0Z", fill="#b3bbc4",
               opacity=0.6))
    for s, n in ((1, "port"), (-1, "starboard")):
        y = -s * 11.5
        p.add(f'<g id="nacelle-{n}" transform="translate(0 {f(y)})">')
        p.outline(body_outline([(6, 0), (2, 1.8), (-8, 2.8), (-30, 2.6), (-33, 1.6), (-33.5, 0)]),
                  p.body_gradient(f"nacelle-{n}-shade", 2.8, ("#a8b0b9", "#8a939d", "#57606a")),
                  width=0.5)
        p.add(path("M6,0 L1,-1.3 L1,1.3Z", fill="#d2d7dc", stroke="#2c333b", stroke_width=0.35))
        p.outline(body_outline([(-18, 0), (-21, 0.8), (-28, 0.9), (-29.5, 0)]), "#6b747e",
                  width=0.4)
        p.add("</g>")
    canopy(p, 22, 17, 1.5)
    p.add(path("M14,0 L-26,0", fill="none", stroke="#c8ced5", stroke_width=0.5, opacity=0.5))
    p.save("long-range reconnaissance jet")


def build_enemy_mig29():
    p = Plane("MiG-29-enemy", 52, 40, stroke=0.7, skin=("#b6b79a", "#8d8f6e", "#5d6049"),
              ink="#2f3226")
    p.shape(mirror([(2, -0.1), (-7, -17.5), (-10, -17.5), (-13, -0.1)]), id_="wing")
    p.shape(mirror([(-14, -0.1), (-20, -10), (-23.5, -10), (-24, -0.1)]), id_="stabiliser")
    p.shape(mirror([(15, -0.1), (5, -4.8), (-3, -6.5), (-3, -0.1)]), id_="lerx",
            fill=p.body_gradient("lerx-shade", 6, ("#b9ba9c", "#909273", "#62654d")))
    # camouflage blotches
    for (x, y, rx, ry, c) in ((-6, -10, 4, 2.5, "#6b5a3e"), (-9, 12, 3.5, 2.2, "#6b5a3e"),
                              (-19, -6, 2.5, 1.6, "#4f553c"), (-19, 7, 2.6, 1.5, "#4f553c"),
                              (-2, 6, 3, 1.8, "#4f553c")):
        p.add(ellipse(x, y, rx, ry, fill=c, opacity=0.75))
    fuselage(p, [(25, 0), (23, 1.3), (17, 2.4), (8, 3.0), (-6, 3.4), (-18, 3.4), (-23, 2.8),
                 (-24.5, 0)], colours=("#c4c5a7", "#9c9e7c", "#64674f"))
    for s, n in ((1, "port"), (-1, "starboard")):
        p.outline(body_outline([(-9, 0), (-12, 0.7), (-19, 0.8), (-20.5, 0)]), "#7e8063",
                  id_=f"fin-{n}", width=0.45)
        p.items[-1] = p.items[-1].replace("<path", f'<path transform="translate(0 {f(-s * 5.5)})"', 1)
        p.add(rect(-25.4, -s * 2.6 - 1.2, 1.4, 2.4, rx=0.4, fill="#3a3d30"))
    p.add(path("M24,0 L19.5,-1.2 L19.5,1.2Z", fill="#e9e3cf", opacity=0.8))
    canopy(p, 15.5, 9, 1.8)
    p.add(circle(-8, -13, 1.6, fill="#c8322b", stroke="#f3e9d2", stroke_width=0.5))
    p.add(circle(-8, 13, 1.6, fill="#c8322b", stroke="#f3e9d2", stroke_width=0.5))
    p.save("enemy twin-engined fighter, olive camouflage")


def build_enemy_su27():
    p = Plane("Su-27-enemy", 60, 44, stroke=0.7, skin=("#c7d3de", "#93a7ba", "#5d7287"),
              ink="#27323d")
    p.shape(mirror([(3, -0.1), (-9, -19.5), (-12.5, -19.5), (-15, -0.1)]), id_="wing")
    p.shape(mirror([(-17, -0.1), (-24, -11), (-28, -11), (-28, -0.1)]), id_="stabiliser")
    p.shape(mirror([(17, -0.1), (6, -5.2), (-3, -7), (-3, -0.1)]), id_="lerx",
            fill=p.body_gradient("lerx-shade", 7, ("#c9d4de", "#9aadbf", "#62778b")))
    for (pts_, c) in (([(-2, -6), (-8, -16), (-12, -13), (-6, -6)], "#4b6580"),
                      ([(-2, 6), (-9, 11), (-13, 15), (-8, 6)], "#4b6580"),
                      ([(-19, -2), (-25, -9), (-27, -6), (-22, -2)], "#394f66")):
        p.add(polygon(pts_, fill=c, opacity=0.8))
    fuselage(p, [(29, 0), (27, 1.4), (20, 2.5), (10, 3.1), (-8, 3.6), (-22, 3.6), (-27, 3.0),
                 (-29, 0)], colours=("#d3dde6", "#a7b8c8", "#687d91"))
    for s, n in ((1, "port"), (-1, "starboard")):
        p.outline(body_outline([(-11, 0), (-14, 0.7), (-23, 0.8), (-24.5, 0)]), "#7f93a7",
                  id_=f"fin-{n}", width=0.45)
        p.items[-1] = p.items[-1].replace("<path", f'<path transform="translate(0 {f(-s * 6.5)})"', 1)
        p.add(rect(-30, -s * 2.8 - 1.3, 1.4, 2.6, rx=0.4, fill="#2d3844"))
    canopy(p, 19, 11, 1.9)
    p.add(circle(-9, -15, 1.7, fill="#c8322b", stroke="#f3e9d2", stroke_width=0.5))
    p.add(circle(-9, 15, 1.7, fill="#c8322b", stroke="#f3e9d2", stroke_width=0.5))
    p.save("enemy long-range fighter, blue splinter camouflage")


# ---------------------------------------------------------------- light aircraft


def light_plane(name, length, span, accent, high_wing, twin=False, title="", tail_span=14,
                chord=6.5, nose_prop=True, extra=None, fus_half=2.4):
    w, h = length + 6, span + 6
    p = Plane(name, w, h, stroke=0.65)
    nose, tail = length / 2, -length / 2
    semi = span / 2
    wing_x = nose - length * 0.3

    def wing():
        taper = 0.3 if not high_wing else 0.12
        tip = chord * (1 - taper)
        le_tip = wing_x - chord * taper * 0.4
        half_wing = [(wing_x, -0.1), (wing_x, -semi * 0.35), (le_tip, -semi + 1.0),
                     (le_tip - 0.8, -semi), (le_tip - tip + 0.6, -semi),
                     (le_tip - tip, -semi + 0.8), (wing_x - chord, -semi * 0.35),
                     (wing_x - chord, -0.1)]
        p.shape(mirror(half_wing), id_="wing")
        for s in (1, -1):
            # coloured wing tips and the aileron hinge
            tip_pts = [(le_tip - 0.8, -semi), (le_tip - tip + 0.6, -semi),
                       (le_tip - tip + 0.1, -semi + 2.6), (le_tip - 0.2, -semi + 2.6)]
            p.add(polygon([(x, y * s) for x, y in tip_pts], fill=accent, opacity=0.9))
            flap_line(p, (wing_x - chord * 0.74, -s * 3.2),
                      (le_tip - tip * 0.74, -s * (semi - 1.2)))

    stab = [(tail + 5, -0.1), (tail + 4.2, -tail_span / 2), (tail + 1.2, -tail_span / 2),
            (tail + 0.5, -0.1)]
    p.shape(mirror(stab), id_="tailplane")
    if not high_wing:
        wing()
    if twin:
        for s, n in ((1, "port"), (-1, "starboard")):
            y = -s * semi * 0.34
            nacelle(p, wing_x + 5, wing_x - chord - 1, y, 1.9, f"nacelle-{n}", intake=False)
            propeller(p, wing_x + 5.3, y, 9, f"propeller-{n}", blades=2)
    fuselage(p, [(nose - 1, 0), (nose - 2, fus_half * 0.75), (nose - 5, fus_half),
                 (wing_x - chord, fus_half * 0.9), (tail + 5, fus_half * 0.45), (tail + 0.8, 0.6),
                 (tail + 0.2, 0)])
    p.outline(body_outline([(tail + 9, 0), (tail + 6, 0.55), (tail + 1, 0.6), (tail + 0.2, 0)]),
              accent, id_="fin", width=0.4)
    if high_wing:
        canopy(p, wing_x + 3.5, wing_x - 2, fus_half * 0.8)
        wing()
    else:
        canopy(p, wing_x + 1.5, wing_x - 6, fus_half * 0.85)
    # livery stripe along the fuselage
    p.detail(f"M{f(nose - 3)},{f(-fus_half * 0.55)} L{f(tail + 6)},{f(-fus_half * 0.3)}", accent, 0.7,
             opacity=0.8)
    p.detail(f"M{f(nose - 3)},{f(fus_half * 0.55)} L{f(tail + 6)},{f(fus_half * 0.3)}", accent, 0.7,
             opacity=0.8)
    if nose_prop:
        propeller(p, nose - 1.6, 0, 11, "propeller", blades=2)
    if extra:
        extra(p)
    p.save(title or name)


def build_light():
    light_plane("Cessna-orange", 32, 42, "#ef8a2a", high_wing=True, chord=7,
                title="high-winged four-seater, orange trim")
    light_plane("Piper-Cub", 29, 40, "#e8c23a", high_wing=True, chord=6.8,
                title="two-seat tail-dragger, yellow trim")
    light_plane("Beech-Baron", 36, 42, "#4b83c4", high_wing=False, twin=True, nose_prop=False, chord=8,
                title="light twin, blue trim")

    def hopper(p):
        p.add(rect(4, -2.2, 5, 4.4, rx=1.2, fill="#f0c340", stroke=INK, stroke_width=0.45,
                   id_="hopper"))
    light_plane("AT-802", 40, 54, "#d9452f", high_wing=False, chord=9, tail_span=16,
                fus_half=2.8, extra=hopper, title="single-engined air tanker, red trim")


def build_cl415():
    p = Plane("CL-415", 64, 66, stroke=0.7)
    # boat hull, high straight wing, two turboprops, wing-tip floats, T-tail
    p.shape(mirror([(-24, -0.1), (-27.5, -11), (-30.5, -11), (-31, -0.1)]), id_="tailplane")
    fuselage(p, [(30, 0), (29, 1.8), (26, 3.4), (18, 4.0), (-10, 4.0), (-22, 2.6), (-30, 1.2),
                 (-31, 0)], colours=("#ffffff", "#f2f4f6", "#c4ccd4"))
    p.add(path("M29,0 L-6,0", stroke="#d6403a", stroke_width=2.4, fill="none", opacity=0.85,
               id_="hull-stripe"))
    p.outline(smooth_closed([(7, -0.1), (7, -31), (6, -32.5), (-1.5, -32.5), (-2.5, -31),
                             (-2.5, 31), (-1.5, 32.5), (6, 32.5), (7, 31)], 0.15), "url(#skin)",
              id_="wing")
    for s, n in ((1, "port"), (-1, "starboard")):
        p.add(rect(-2.5, -s * 32.5 - (0 if s == -1 else 0) if s == -1 else -32.5, 9.5, 3.2,
                   fill="#f2c230", rx=1.0, opacity=0.95) if s == 1 else
              rect(-2.5, 29.3, 9.5, 3.2, fill="#f2c230", rx=1.0, opacity=0.95))
        p.add(ellipse(1.5, -s * 27.5, 4.2, 1.3, fill="#f2c230", stroke=INK, stroke_width=0.45,
                      id_=f"float-{n}"))
        nacelle(p, 9.5, -6, -s * 10, 2.6, f"nacelle-{n}", intake=False)
        propeller(p, 9.8, -s * 10, 15, f"propeller-{n}", blades=4)
        flap_line(p, (0.5, -s * 5), (0.5, -s * 30))
    p.outline(body_outline([(-19, 0), (-22, 1.0), (-30, 1.1), (-31.5, 0)]), "#d6403a", id_="fin",
              width=0.5)
    p.shape(mirror([(-26, -0.1), (-29, -11.5), (-31.5, -11.5), (-31.8, -0.1)]), id_="t-tail")
    windscreen(p, 27.8, 24.8, 2.8)
    p.save("amphibious water bomber")


# ---------------------------------------------------------------- helicopters


def helicopter(name, length, half, accent, title, skids=True, tail_len=None, stub_wings=False,
               colours=("#ffffff", "#eef1f4", "#bcc5ce"), ink=INK, extra=None, height=None,
               camo=None, width=None):
    """Fuselage, tail boom, tail rotor and skids; the main rotor is a separate frame."""
    w = width or length + 6
    h = height or max(half * 2 + 14, 24)
    p = Plane(name, w, h, stroke=0.65, skin=colours, ink=ink)
    nose = length / 2
    tail = -length / 2
    cab_back = nose - length * 0.5
    if skids:
        for s, n in ((1, "port"), (-1, "starboard")):
            y = -s * (half + 1.6)
            p.add(path(f"M{f(nose - 6)},{f(y)} L{f(cab_back - 1)},{f(y)}", fill="none", stroke=ink,
                       stroke_width=1.0, stroke_linecap="round", id_=f"skid-{n}"))
            for x in (nose - 8, cab_back + 1.5):
                p.add(line(x, y, x, -s * (half - 1), stroke=ink, stroke_width=0.6))
    # tail boom
    p.outline(body_outline([(cab_back + 3, 0), (cab_back + 2, half * 0.45), (tail + 6, 1.1),
                            (tail + 1, 0.9), (tail, 0)]),
              p.body_gradient("boom-shade", half * 0.45, colours), id_="tail-boom", width=0.55)
    p.shape(mirror([(tail + 9, -0.1), (tail + 7.5, -5.5), (tail + 5.5, -5.5), (tail + 5, -0.1)]),
            id_="tail-stabiliser")
    # tail rotor: seen edge-on from above, a short blurred bar at the end of the boom
    p.add(f'<g id="tail-rotor" transform="translate({f(tail + 2.8)} {f(-1.8)})">')
    p.add(ellipse(0, 0, 3.8, 0.9, fill="#c5ccd3", opacity=0.6, stroke="#6f7a85", stroke_width=0.3))
    p.add(circle(0, 0, 0.7, fill="#6f7a85"))
    p.add("</g>")
    if stub_wings:
        p.shape(mirror([(cab_back + 4, -0.1), (cab_back + 3, -half - 7), (cab_back - 1.5, -half - 7),
                        (cab_back - 1.5, -0.1)]), id_="stub-wings")
        for s in (1, -1):
            p.add(rect(cab_back - 1, -s * (half + 5) - 1.2, 6.5, 2.4, rx=1, fill="#545a48",
                       stroke=ink, stroke_width=0.4))
    fill = p.body_gradient("cabin-shade", half, colours)
    p.outline(body_outline([(nose, 0), (nose - 1.5, half * 0.65), (nose - 5, half * 0.95),
                            (cab_back + 6, half), (cab_back, half * 0.8), (cab_back - 2, half * 0.45),
                            (cab_back - 3, 0)]), fill, id_="cabin")
    if camo:
        camo(p)
    p.add(path(f"M{f(nose - 5.5)},{f(-half * 0.85)} Q{f(nose + 0.2)},0 {f(nose - 5.5)},"
               f"{f(half * 0.85)} Q{f(nose - 3.2)},0 {f(nose - 5.5)},{f(-half * 0.85)}Z",
               fill=GLASS, id_="windscreen"))
    p.add(path(f"M{f(nose - 4.8)},{f(-half * 0.6)} Q{f(nose - 1.4)},{f(-half * 0.3)} "
               f"{f(nose - 1.3)},{f(-half * 0.05)}", fill="none", stroke=GLASS_HI, stroke_width=0.5))
    # engine cowling on the cabin roof
    p.outline(body_outline([(cab_back + 9, 0), (cab_back + 8, half * 0.42), (cab_back + 1, half * 0.46),
                            (cab_back - 1, 0)]),
              p.body_gradient("cowling-shade", half * 0.46, ("#f7f9fa", "#dfe4e9", "#a9b2bc")),
              id_="engine-cowling", width=0.45)
    p.detail(f"M{f(nose - 7)},0 L{f(tail + 8)},0", accent, 1.0, opacity=0.75)
    if extra:
        extra(p)
    p.save(title)
    return p


def build_helicopters():
    helicopter("Seaking", 50, 5.5, "#d9a23a", "large maritime helicopter", skids=False,
               extra=lambda p: [p.add(ellipse(6, s * 6.6, 4.5, 1.6, fill="#e7ebef", stroke=INK,
                                                stroke_width=0.45)) for s in (1, -1)])
    helicopter("Bell-206", 38, 3.6, "#3f7fc1", "light utility helicopter")

    def tank(p):
        p.add(rect(-3, -5.2, 9, 10.4, rx=2, fill="#e23b2e", stroke=INK, stroke_width=0.5,
                   opacity=0.92, id_="water-tank"))
        p.add(path("M-1.5,-3.6 L4.5,-3.6", stroke="#f7b0a6", stroke_width=0.7, fill="none"))
    helicopter("Firehawk", 46, 4.8, "#e23b2e", "fire-fighting helicopter with belly tank",
               skids=False, extra=tank)

    def camo(p):
        for (x, y, rx, ry) in ((6, -2.5, 3.5, 1.8), (-1, 2.5, 3.2, 1.7), (-9, -1, 2.5, 1.0)):
            p.add(ellipse(x, y, rx, ry, fill="#5f5a3c", opacity=0.7))
    helicopter("Mi-24-enemy", 50, 4.6, "#a43a2f", "enemy attack helicopter", skids=False,
               stub_wings=True, colours=("#b3b492", "#8f9070", "#5d5f48"), ink="#2f3226", camo=camo)
    build_chinook()


def build_chinook():
    p = Plane("Chinook", 64, 22, stroke=0.7)
    fill = p.body_gradient("cabin-shade", 4.6)
    p.outline(body_outline([(29, 0), (28, 3), (25, 4.5), (-22, 4.6), (-26, 4.2), (-29, 2.4),
                            (-30, 0)]), fill, id_="fuselage")
    for x in (18, -22):
        p.outline(body_outline([(x + 5, 0), (x + 4, 2.0), (x - 4, 2.2), (x - 5, 0)]),
                  p.body_gradient(f"pylon-{x}-shade", 2.2, ("#f7f9fa", "#dfe4e9", "#a9b2bc")),
                  id_=f"rotor-pylon-{'front' if x > 0 else 'rear'}", width=0.45)
    for s in (1, -1):
        p.add(rect(-20, -s * 4.6 - (2.2 if s == 1 else -0.0) if s == 1 else 4.4, 12, 2.2, rx=1,
                   fill="#e3e7eb", stroke=INK, stroke_width=0.4))
    p.add(path("M28.2,-3.6 Q30.6,0 28.2,3.6 Q29.2,0 28.2,-3.6Z", fill=GLASS))
    p.add(path("M26.8,-3.9 L24.8,-3.9 L24.8,3.9 L26.8,3.9 Q28.6,0 26.8,-3.9Z", fill=GLASS,
               opacity=0.9))
    p.detail("M22,0 L-26,0", "#6f8a4f", 1.0, opacity=0.6)
    p.save("tandem-rotor transport helicopter")


# ---------------------------------------------------------------- aliens


def build_alien_viper():
    p = Plane("alien-viper", 40, 36, stroke=0.6, skin=("#c9b8e6", "#8f73c2", "#4e3a7a"),
              ink="#22183a")
    d = smooth_closed([(18, 0), (8, -3), (0, -6), (-6, -15), (-10, -16), (-9, -8), (-16, -4),
                       (-14, 0), (-16, 4), (-9, 8), (-10, 16), (-6, 15), (0, 6), (8, 3)], 0.5)
    p.outline(d, "url(#skin)", id_="hull")
    p.defs.append(radial("core", 2, 0, 7, [(0, "#e8ffd9"), (0.4, "#7dff6a"), (1, "#1f7a2a")]))
    p.add(ellipse(3, 0, 6, 2.6, fill="url(#core)", stroke="#22183a", stroke_width=0.5,
                  id_="cockpit"))
    for s in (1, -1):
        p.add(path(f"M-2,{f(-s * 6)} Q-5,{f(-s * 11)} -8,{f(-s * 14.5)}", fill="none",
                   stroke="#b6ff9e", stroke_width=0.8, opacity=0.9, stroke_linecap="round"))
        p.add(circle(-8.5, -s * 14.8, 1.2, fill="#b6ff9e"))
    p.add(path("M-12,-2.5 L-15.5,0 L-12,2.5Z", fill="#7dff6a", opacity=0.9))
    p.save("alien fighter")


def build_alien_stinger():
    p = Plane("alien-stinger", 36, 34, stroke=0.6, skin=("#f1c6c9", "#c76a7d", "#6e2a45"),
              ink="#2c1020")
    d = smooth_closed([(16, 0), (6, -4), (-4, -15), (-8, -14), (-6, -5), (-14, -2), (-14, 2),
                       (-6, 5), (-8, 14), (-4, 15), (6, 4)], 0.4)
    p.outline(d, "url(#skin)", id_="hull")
    p.defs.append(radial("core", 2, 0, 6, [(0, "#fff6c9"), (0.4, "#ffd24a"), (1, "#9c5b10")]))
    p.add(circle(2, 0, 3.4, fill="url(#core)", stroke="#2c1020", stroke_width=0.5, id_="cockpit"))
    for s in (1, -1):
        p.add(circle(-5.5, -s * 13, 1.3, fill="#ffd24a"))
    p.save("alien interceptor")


def main():
    build_airliners()
    build_f14()
    build_f18()
    build_f117()
    build_sr71()
    build_enemy_mig29()
    build_enemy_su27()
    build_light()
    build_cl415()
    build_helicopters()
    build_alien_viper()
    build_alien_stinger()


if __name__ == "__main__":
    main()
