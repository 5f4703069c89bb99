#!/usr/bin/env python3
"""Writes the small playfield frames of sprites.plist: rotors, lights, markers, exhaust flames,
projectiles, muzzle flash, clouds and the tornado.

Run: python3 assets/svg/_gen/dressing.py
"""

import math

from svgkit import (INK, Rng, blur, circle, document, ellipse, f, line, linear, path, polygon,
                    radial, rect, smooth_closed, write)

SHEET = "sprites"


def save(name, w, h, items, defs=(), title=""):
    write(f"{SHEET}/{name}.svg", document(w, h, items, "\n    ".join(defs), title or name))


# ---------------------------------------------------------------- rotors


def rotor(name, diameter, blades, chord, title):
    """A spinning main rotor: faint disc, blades with a motion smear behind each.

    The game turns the frame counter-clockwise on screen, so each smear trails clockwise.
    """
    r = diameter / 2
    size = diameter + 4
    defs = [radial("disc", 0, 0, r, [(0, "#ffffff", 0.05), (0.75, "#ffffff", 0.16),
                                      (1, "#ffffff", 0.28)]),
            linear("blade", 0, -chord, 0, chord, [(0, "#ffffff"), (0.5, "#e3e8ed"),
                                                   (1, "#a9b3bd")])]
    items = [circle(0, 0, r, fill="url(#disc)", stroke="#ffffff", stroke_width=0.5,
                    stroke_opacity=0.35, id_="disc")]
    for k in range(blades):
        a = 360 * k / blades
        smear = []
        for j, (span, alpha) in enumerate(((9, 0.10), (18, 0.07), (28, 0.04))):
            a0, a1 = math.radians(a), math.radians(a + span)
            smear.append(path(
                f"M0,0 L{f(r * math.cos(a0))},{f(r * math.sin(a0))} A{f(r)},{f(r)} 0 0 1 "
                f"{f(r * math.cos(a1))},{f(r * math.sin(a1))}Z", fill="#f5f7fa", opacity=alpha))
        items.append(f'<g id="smear-{k + 1}">')
        items.extend("  " + s for s in smear)
        items.append("</g>")
        items.append(f'<g id="blade-{k + 1}" transform="rotate({f(a)})">')
        items.append(path(f"M2,{f(-chord / 2)} L{f(r - 1.5)},{f(-chord / 2)} Q{f(r)},0 "
                          f"{f(r - 1.5)},{f(chord / 2)} L2,{f(chord / 2)}Z", fill="url(#blade)",
                          stroke="#5b6672", stroke_width=0.35, opacity=0.9))
        items.append(rect(r - 5, -chord / 2, 3, chord, fill="#f0c93a", opacity=0.85))
        items.append("</g>")
    items.append(circle(0, 0, 2.6, fill="#dfe4e9", stroke=INK, stroke_width=0.5, id_="hub"))
    items.append(circle(0, 0, 1.0, fill="#6b7580"))
    save(name, size, size, items, defs, title)


def build_rotors():
    rotor("rotor-seaking", 58, 5, 2.6, "main rotor, five blades (Seaking)")
    rotor("rotor-bell", 36, 2, 2.0, "main rotor, two blades (Bell-206)")
    rotor("rotor-firehawk", 50, 4, 2.4, "main rotor, four blades (Firehawk)")
    rotor("rotor-chinook", 48, 3, 2.6, "main rotor, three blades (Chinook, front and rear)")
    rotor("rotor-hind", 54, 5, 2.4, "main rotor, five blades (Mi-24)")


# ---------------------------------------------------------------- lights


def glow(id_, colour, core="#ffffff"):
    return radial(id_, 0, 0, 1, [(0, core), (0.18, core, 0.95), (0.35, colour, 0.85),
                                 (1, colour, 0)])


def glow_dot(x, y, r, grad):
    return f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="url(#{grad})" transform="" />'.replace(
        ' transform=""', "")


def light_spot(x, y, r, colour, core="#ffffff", id_=None):
    """A glow with its own gradient placed at (x, y)."""
    gid = id_ or f"g{abs(hash((x, y, r, colour))) % 100000}"
    return (radial(gid, x, y, r, [(0, core), (0.16, core, 0.95), (0.34, colour, 0.8),
                                  (1, colour, 0)]),
            circle(x, y, r, fill=f"url(#{gid})"))


def build_lights():
    # aircraft: red on the port wing tip (top), green starboard (bottom), white tail light
    for prefix, size, tip, tail, r in (("", 100, 44, 46, 6.5), ("helo-", 44, 16, 19, 4.5)):
        defs, items = [], []
        for (x, y, c, n) in ((0, -tip, "#ff3b30", "port"), (0, tip, "#35e06a", "starboard"),
                             (-tail, 0, "#fff6d8", "tail")):
            d, it = light_spot(x, y, r, c, id_=f"nav-{n}")
            defs.append(d)
            items.append(it)
        save(prefix + "navigation-lights", size, size, items, defs,
             f"navigation lights: red port tip at (0,-{tip}), green starboard at (0,{tip}), "
             f"white tail at (-{tail},0) from the centre")
        defs, items = [], []
        for (x, y, n) in ((0, -tip, "port"), (0, tip, "starboard"), (-tail, 0, "tail")):
            d, it = light_spot(x, y, r * 1.7, "#e9f3ff", id_=f"strobe-{n}")
            defs.append(d)
            items.append(it)
            items.append(path(f"M{f(x - r * 1.5)},{f(y)} L{f(x + r * 1.5)},{f(y)} M{f(x)},"
                              f"{f(y - r * 1.5)} L{f(x)},{f(y + r * 1.5)}", stroke="#ffffff",
                              stroke_width=0.8, opacity=0.8, stroke_linecap="round"))
        if prefix:
            d, it = light_spot(2, 0, r * 1.6, "#ff4b3a", id_="beacon")
            defs.append(d)
            items.append(it)
        save(prefix + "strobe-lights", size, size, items, defs, "strobe flashes at the light positions")
    # landing lights: two beams from the left edge forwards (+x); place the frame centre ahead
    # of the nose by half its width times the scale
    w, h = 120, 64
    defs = [linear("beam", -60, 0, 60, 0, [(0, "#fffbe6", 0.85), (0.35, "#fff3c4", 0.45),
                                            (1, "#fff3c4", 0)]),
            blur("soft", 2.2)]
    items = [f'<g id="beams" filter="url(#soft)">',
             path("M-58,-3 L58,-28 L58,-6 L-58,-1Z", fill="url(#beam)"),
             path("M-58,3 L58,28 L58,6 L-58,1Z", fill="url(#beam)"),
             path("M-58,-1.5 L58,-14 L58,14 L-58,1.5Z", fill="url(#beam)", opacity=0.6),
             "</g>"]
    save("landing-lights", w, h, items, defs, "landing light beams, apex at the left edge")
    w, h = 64, 44
    defs = [radial("spot", 10, 0, 20, [(0, "#fffbe6", 0.8), (0.5, "#fff3c4", 0.35),
                                        (1, "#fff3c4", 0)]),
            linear("beam", -30, 0, 10, 0, [(0, "#fffbe6", 0.55), (1, "#fff3c4", 0.15)])]
    items = [path("M-30,-1.5 L8,-12 L8,12 L-30,1.5Z", fill="url(#beam)"),
             ellipse(10, 0, 20, 18, fill="url(#spot)")]
    save("helo-landing-lights", w, h, items, defs, "helicopter search light pool ahead")


# ---------------------------------------------------------------- markers


def build_markers():
    # the proximity and incoming-traffic marker, white so the game's tint decides its colour
    items = [circle(0, 0, 27, fill="#ffffff", opacity=0.14),
             circle(0, 0, 27, fill="none", stroke="#ffffff", stroke_width=3.2),
             circle(0, 0, 22.5, fill="none", stroke="#ffffff", stroke_width=1.0, opacity=0.6)]
    for k in range(4):
        a = 45 + 90 * k
        items.append(f'<g transform="rotate({a})">' +
                     polygon([(30.5, 0), (24, -4.2), (24, 4.2)], fill="#ffffff") + "</g>")
    save("planeWarning", 64, 64, [f'<g id="marker">'] + ["  " + i for i in items] + ["</g>"],
         title="proximity / incoming marker (white, tinted by the game)")
    defs = [blur("soft", 0.8)]
    items = [circle(0, 0, 20, fill="none", stroke="#ffffff", stroke_width=3.5, filter="url(#soft)"),
             circle(0, 0, 20, fill="none", stroke="#ffffff", stroke_width=1.4)]
    save("planeWarningAnimation", 48, 48, items, defs, "warning ring (white, tinted red)")
    defs = [radial("glow", 0, 0, 31, [(0, "#ffffff", 0.0), (0.55, "#ffffff", 0.35),
                                       (0.8, "#ffffff", 0.9), (0.88, "#ffffff", 0.6),
                                       (1, "#ffffff", 0)])]
    items = [circle(0, 0, 31, fill="url(#glow)")]
    save("planeSelected", 64, 64, items, defs, "selection flash: a soft white halo")


# ---------------------------------------------------------------- exhaust and weapons


def build_exhaust():
    # flames point backwards (-x); the game anchors them at their right edge (1, 0.5)
    def flame(name, w, h, colours, title, core_len=0.45):
        hw, hh = w / 2, h / 2
        defs = [linear("outer", hw, 0, -hw, 0, [(0, colours[0], 0.95), (0.4, colours[1], 0.8),
                                                 (1, colours[2], 0)]),
                linear("core", hw, 0, hw - w * core_len, 0, [(0, "#ffffff"), (1, colours[0], 0)]),
                blur("soft", h * 0.08)]
        items = [f'<g id="flame" filter="url(#soft)">',
                 path(f"M{f(hw)},{f(-hh * 0.8)} C{f(hw - w * 0.3)},{f(-hh)} {f(-hw * 0.4)},"
                      f"{f(-hh * 0.4)} {f(-hw)},0 C{f(-hw * 0.4)},{f(hh * 0.4)} {f(hw - w * 0.3)},"
                      f"{f(hh)} {f(hw)},{f(hh * 0.8)}Z", fill="url(#outer)"),
                 path(f"M{f(hw)},{f(-hh * 0.45)} Q{f(hw - w * 0.3)},0 {f(hw)},{f(hh * 0.45)}Z",
                      fill="url(#core)"),
                 "</g>"]
        save(name, w, h, items, defs, title)
    flame("exhaust-afterburner", 30, 9, ("#fff2b0", "#ff9a3c", "#ff4d2e"),
          "afterburner flame (fighters), anchored at its right edge")
    flame("exhaust-jet", 20, 6, ("#f4f8ff", "#c9d8ea", "#9fb3c9"), "jet heat haze, anchored right",
          core_len=0.3)
    flame("exhaust-alien", 26, 10, ("#eaffd9", "#7dff6a", "#2bd1a0"),
          "alien plasma exhaust, anchored right")


def trefoil(cx, cy, r):
    """The three blades of a radiation sign as path data."""
    d = []
    for k in range(3):
        a0 = math.radians(-90 + 120 * k - 30)
        a1 = math.radians(-90 + 120 * k + 30)
        r0 = r * 0.3
        d.append(f"M{f(cx + r0 * math.cos(a0))},{f(cy + r0 * math.sin(a0))} "
                 f"L{f(cx + r * math.cos(a0))},{f(cy + r * math.sin(a0))} "
                 f"A{f(r)},{f(r)} 0 0 1 {f(cx + r * math.cos(a1))},{f(cy + r * math.sin(a1))} "
                 f"L{f(cx + r0 * math.cos(a1))},{f(cy + r0 * math.sin(a1))} "
                 f"A{f(r0)},{f(r0)} 0 0 0 {f(cx + r0 * math.cos(a0))},{f(cy + r0 * math.sin(a0))}Z")
    return " ".join(d)


def build_projectiles():
    # bullet and laser: 40 x 6, tip at +18 (the collision circle sits at +17)
    defs = [linear("trace", -18, 0, 18, 0, [(0, "#ffd36b", 0), (0.7, "#ffe08a", 0.7),
                                             (1, "#fffbe8")])]
    items = [path("M-18,-0.8 L16,-1.3 Q18.6,0 16,1.3 L-18,0.8Z", fill="url(#trace)"),
             circle(16.5, 0, 1.6, fill="#ffffff")]
    save("bullet", 40, 6, items, defs, "tracer round, tip at +18")
    defs = [linear("beam", -19, 0, 19, 0, [(0, "#ff2d6f", 0), (0.25, "#ff2d6f", 0.8),
                                            (1, "#ff7fa6")]), blur("soft", 0.9)]
    items = [rect(-19, -2.2, 38, 4.4, rx=2.2, fill="url(#beam)", filter="url(#soft)"),
             rect(-15, -0.7, 33, 1.4, rx=0.7, fill="#ffffff", opacity=0.95)]
    save("laser", 40, 6, items, defs, "laser bolt segment, tip at +18")
    defs = [linear("rocket-body", 0, -2, 0, 2, [(0, "#ffffff"), (0.5, "#d8dde2"), (1, "#8f99a3")]),
            linear("rocket-flame", -10, 0, -16, 0, [(0, "#fff2b0"), (0.5, "#ff9a3c", 0.8),
                                                     (1, "#ff4d2e", 0)])]
    items = [path("M-10,-1.6 L-16,0 L-10,1.6Z", fill="url(#rocket-flame)"),
             polygon([(-9.5, -1.6), (-11.5, -4), (-7, -1.6)], fill="#8f99a3", stroke=INK,
                     stroke_width=0.3),
             polygon([(-9.5, 1.6), (-11.5, 4), (-7, 1.6)], fill="#8f99a3", stroke=INK,
                     stroke_width=0.3),
             path("M-10,-1.7 L12,-1.7 Q16,0 12,1.7 L-10,1.7Z", fill="url(#rocket-body)",
                  stroke=INK, stroke_width=0.4),
             path("M12,-1.7 Q16,0 12,1.7Z", fill="#d9452f")]
    save("rocket", 32, 10, items, defs, "unguided rocket, nose at +16")
    defs = [linear("missile-body", 0, -4, 0, 4, [(0, "#ffffff"), (0.45, "#e6eaee"),
                                                  (1, "#96a0aa")])]
    items = [polygon([(-15, -3.4), (-20, -8), (-12, -3.4)], fill="#c7ced5", stroke=INK,
                     stroke_width=0.5),
             polygon([(-15, 3.4), (-20, 8), (-12, 3.4)], fill="#9aa4ae", stroke=INK,
                     stroke_width=0.5),
             path("M-19,-3.4 L12,-3.4 Q21,-2.6 22,0 Q21,2.6 12,3.4 L-19,3.4Z",
                  fill="url(#missile-body)", stroke=INK, stroke_width=0.6),
             rect(-4, -3.4, 6, 6.8, fill="#f2c230"),
             path(trefoil(-1, 0, 2.9), fill="#2b2b2b"),
             path("M12,-3.4 Q21,-2.6 22,0 Q21,2.6 12,3.4Z", fill="#4d5966"),
             polygon([(1, -3.4), (-2, -6.5), (4, -3.4)], fill="#c7ced5", stroke=INK,
                     stroke_width=0.4),
             polygon([(1, 3.4), (-2, 6.5), (4, 3.4)], fill="#9aa4ae", stroke=INK,
                     stroke_width=0.4)]
    save("nuke-missile", 48, 18, items, defs,
         "missile (game scales it 0.25) and nuke (scale 1); tail at -19")
    defs = [radial("flare", 0, 0, 8, [(0, "#ffffff"), (0.25, "#fff2b0"), (0.55, "#ff9a3c", 0.7),
                                       (1, "#ff4d2e", 0)])]
    save("missile-flare", 16, 16, [circle(0, 0, 8, fill="url(#flare)")], defs,
         "missile motor glow")
    defs = [radial("flash", 2, 0, 9, [(0, "#ffffff"), (0.3, "#fff2b0"), (0.7, "#ffb347", 0.7),
                                       (1, "#ff7a2e", 0)])]
    star = []
    for k in range(7):
        a = math.radians(-75 + 25 * k)
        length = 9.5 if k == 3 else (6.5 if k in (2, 4) else 4.5)
        star += [(length * math.cos(a), length * math.sin(a)),
                 (2.2 * math.cos(a + 0.22), 2.2 * math.sin(a + 0.22))]
    star = [(-1.5, -2)] + star + [(-1.5, 2)]
    items = [polygon(star, fill="url(#flash)", transform="translate(1 0)"),
             circle(1, 0, 2, fill="#ffffff")]
    save("gun-fire", 22, 16, items, defs, "muzzle flash, pointing +x, centre on the muzzle")


# ---------------------------------------------------------------- clouds


def cloud(name, w, h, blobs, seed):
    """A soft cumulus seen from above: merged puffs, lit from the top-left, shaded bottom-right."""
    defs = [blur("soften", 2.4), blur("soften-more", 5),
            linear("lit", -w / 2, -h / 2, w / 2, h / 2, [(0, "#ffffff"), (0.55, "#f7f9fb"),
                                                         (1, "#dfe6ed")])]
    items = ['<g id="cloud">',
             '  <g id="shade" filter="url(#soften-more)">']
    for (x, y, r) in blobs:
        items.append("    " + circle(x + r * 0.1 + 1.5, y + r * 0.12 + 2, r, fill="#bfc9d3"))
    items.append("  </g>")
    items.append('  <g id="body" filter="url(#soften)">')
    for (x, y, r) in blobs:
        items.append("    " + circle(x, y, r * 0.96, fill="url(#lit)"))
    items.append("  </g>")
    items.append('  <g id="highlights" filter="url(#soften-more)" opacity="0.9">')
    for (x, y, r) in blobs:
        items.append("    " + circle(x - r * 0.22, y - r * 0.25, r * 0.55, fill="#ffffff"))
    items.append("  </g>")
    items.append("</g>")
    save(name, w, h, items, defs, f"cloud {w}x{h}")


def build_clouds():
    cloud("cloud-01", 150, 100, [(-40, 6, 24), (-14, -12, 28), (18, -6, 28), (44, 8, 20),
                                 (6, 16, 24), (-22, 18, 18)], 1)
    cloud("cloud-02", 190, 116, [(-62, 12, 24), (-36, -10, 30), (-4, -22, 30), (28, -8, 34),
                                 (62, 8, 24), (34, 24, 24), (0, 18, 32), (-34, 26, 22)], 2)
    cloud("cloud-03", 116, 88, [(-24, 6, 24), (2, -14, 24), (22, 6, 24), (-2, 18, 20)], 3)
    cloud("cloud-04", 240, 100, [(-92, 10, 18), (-66, -4, 24), (-36, -14, 26), (-6, -6, 28),
                                 (26, -14, 24), (56, -2, 26), (88, 10, 18), (40, 18, 22),
                                 (-20, 20, 22), (8, 20, 20), (-56, 18, 20)], 4)
    cloud("cloud-05", 160, 140, [(-38, -26, 26), (-6, -40, 24), (28, -24, 30), (40, 12, 26),
                                 (10, 36, 26), (-26, 30, 24), (-44, 4, 24), (0, 0, 34)], 5)


# ---------------------------------------------------------------- tornado


def build_tornado():
    """A funnel seen from above: dust spiral arms around a dark eye (the game spins it)."""
    size = 184
    r = 80
    defs = [radial("eye", 0, 0, 26, [(0, "#2e2a27", 0.9), (0.6, "#5a514a", 0.75),
                                      (1, "#8a8076", 0)]),
            radial("haze", 0, 0, r, [(0, "#8f877e", 0.7), (0.6, "#a49b90", 0.45),
                                      (1, "#a49b90", 0)]),
            blur("soft", 2.2), blur("softer", 4.0)]
    items = [circle(0, 0, r, fill="url(#haze)", filter="url(#softer)", id_="dust-haze")]
    arms = 4
    for k in range(arms):
        base = 360 * k / arms
        pts_out, pts_in = [], []
        for i in range(0, 31):
            t = i / 30
            ang = math.radians(base + t * 250)
            rad = 12 + t * (r - 14)
            width = 3 + 19 * math.sin(math.pi * min(t * 1.1, 1))
            pts_out.append((rad * math.cos(ang), rad * math.sin(ang)))
            ang2 = ang - math.radians(18 * (1 - t) + 6)
            rad2 = rad - width
            pts_in.append((rad2 * math.cos(ang2), rad2 * math.sin(ang2)))
        d = smooth_closed(pts_out + list(reversed(pts_in)), 0.8)
        shade = ("#d9d4cc", "#aaa197", "#c4bcb1", "#938a80")[k]
        items.append(path(d, fill=shade, opacity=0.82, filter="url(#soft)", id_=f"arm-{k + 1}"))
        items.append(path(d, fill="none", stroke="#f4f0ea", stroke_width=1.2, opacity=0.5,
                          filter="url(#soft)"))
    rng = Rng(13)
    for i in range(26):
        ang = rng.uniform(0, 2 * math.pi)
        rad = rng.uniform(20, r - 6)
        items.append(ellipse(rad * math.cos(ang), rad * math.sin(ang), rng.uniform(1, 2.6),
                             rng.uniform(0.6, 1.4), fill="#6d6055", opacity=0.6,
                             transform=f"rotate({f(math.degrees(ang) + 90)} "
                                       f"{f(rad * math.cos(ang))} {f(rad * math.sin(ang))})"))
    items.append(circle(0, 0, 26, fill="url(#eye)", id_="eye"))
    save("tornado", size, size, items, defs, "tornado funnel from above")


def main():
    build_rotors()
    build_lights()
    build_markers()
    build_exhaust()
    build_projectiles()
    build_clouds()
    build_tornado()


if __name__ == "__main__":
    main()
