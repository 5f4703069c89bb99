#!/usr/bin/env python3
"""Writes the numbered frame sequences: explosions and the mothership portal (sprites.plist)
and the forest fire (animations/forest-fire.plist).

The game plays them at 0.03 s a frame: "toon-smoke-puff-ring" 40 frames, "hit-ground-alpha"
48, "mothership-portal" 32 (looped), "forest-fire" 32 (looped). Frame k of a sequence is the
file "<base>-%04d.svg". Looping sequences use motions whose periods divide the frame count, so
the last frame runs smoothly into the first.

Run: python3 assets/svg/_gen/animations.py
"""

import math

from svgkit import Rng, blur, circle, document, ellipse, f, path, radial, smooth_closed, write


def ease_out(t):
    return 1 - (1 - t) ** 3


def clamp(x, a=0.0, b=1.0):
    return max(a, min(b, x))


def puff(x, y, r, light, shade, opacity, items):
    """A cartoon smoke puff: a shade disc offset bottom-right under a lit disc, faded as one."""
    if opacity <= 0.01:
        return
    items.append(f'<g opacity="{f(opacity)}">')
    items.append("  " + circle(x + r * 0.16, y + r * 0.2, r, fill=shade))
    items.append("  " + circle(x - r * 0.05, y - r * 0.06, r * 0.88, fill=light))
    items.append("  " + circle(x - r * 0.3, y - r * 0.32, r * 0.38, fill="#ffffff", opacity=0.55))
    items.append("</g>")


# ---------------------------------------------------------------- smoke puff ring


def smoke_puff_ring():
    base, count, size = "toon-smoke-puff-ring", 40, 128
    rng = Rng(40)
    puffs = [(2 * math.pi * k / 11 + rng.uniform(-0.15, 0.15), rng.uniform(0.85, 1.15),
              rng.uniform(0.85, 1.2)) for k in range(11)]
    inner = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.1, 0.5), rng.uniform(0.7, 1.1))
             for _ in range(5)]
    for k in range(count):
        t = k / (count - 1)
        items, defs = [], [blur("soft", 0.6)]
        # flash in the first frames
        if k < 6:
            a = 1 - k / 6
            defs.append(radial("flash", 0, 0, 30, [(0, "#ffffff", a), (0.35, "#fff2b0", a * 0.9),
                                                   (0.7, "#ffb347", a * 0.5), (1, "#ff7a2e", 0)]))
            items.append(circle(0, 0, 14 + 16 * k / 6, fill="url(#flash)"))
        spread = 10 + 42 * ease_out(t)
        fade = clamp(1 - (t - 0.45) / 0.55)
        grow = 5 + 9 * ease_out(clamp(t * 1.4))
        shrink = 1 - 0.45 * clamp((t - 0.6) / 0.4)
        items.append('<g id="ring" filter="url(#soft)">')
        for (ang, dist, scale) in puffs:
            x = math.cos(ang) * spread * dist
            y = math.sin(ang) * spread * dist
            puff(x, y, grow * scale * shrink, "#f2f0ec", "#b8b2aa", fade, items)
        # a few inner puffs that thin out faster
        inner_fade = clamp(1 - t / 0.6)
        for (ang, dist, scale) in inner:
            x = math.cos(ang) * spread * dist
            y = math.sin(ang) * spread * dist
            puff(x, y, grow * scale * 0.9, "#e6e2dc", "#a69f96", inner_fade, items)
        if k < 10:
            glow = 1 - k / 10
            items.append(circle(0, 0, spread * 0.6, fill="#ff9a3c", opacity=glow * 0.45))
        items.append("</g>")
        write(f"sprites/{base}-{k:04d}.svg",
              document(size, size, items, "\n    ".join(defs), f"{base} frame {k}"))


# ---------------------------------------------------------------- ground hit


def hit_ground():
    base, count, size = "hit-ground-alpha", 48, 128
    rng = Rng(48)
    debris = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.6, 1.0), rng.uniform(1.2, 2.4))
              for _ in range(14)]
    smoke = [(2 * math.pi * i / 13 + rng.uniform(-0.2, 0.2), rng.uniform(0.05, 0.75),
              rng.uniform(0.7, 1.25), rng.uniform(0, 0.25)) for i in range(13)]
    scorch = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 0.9), rng.uniform(0.5, 0.9))
              for _ in range(9)]
    for k in range(count):
        t = k / (count - 1)
        items = []
        defs = [blur("soft", 0.8), blur("softer", 2.5)]
        alpha = clamp(1 - (t - 0.7) / 0.3)          # the whole picture fades at the end
        # scorched ground
        sc = clamp(t * 6) * alpha
        items.append(f'<g id="scorch" filter="url(#softer)" opacity="{f(sc * 0.75)}">')
        for (ang, dist, r) in scorch:
            items.append(circle(math.cos(ang) * 14 * dist, math.sin(ang) * 14 * dist, 12 * r,
                                fill="#2d2521"))
        items.append("</g>")
        # fireball
        fb = clamp(1 - (t - 0.12) / 0.35)
        if fb > 0:
            rad = 10 + 34 * ease_out(clamp(t * 3.2))
            defs.append(radial("fire", 0, 0, rad, [(0, "#ffffff", fb), (0.25, "#fff2a8", fb),
                                                   (0.55, "#ffa23a", fb * 0.9),
                                                   (0.8, "#e8461e", fb * 0.6),
                                                   (1, "#8a1c0c", 0)]))
            items.append(circle(0, 0, rad, fill="url(#fire)", id_="fireball"))
        # debris streaks flying out
        if t < 0.4:
            d = ease_out(clamp(t / 0.4))
            o = 1 - clamp((t - 0.2) / 0.2)
            for (ang, sp, wid) in debris:
                r0 = 8 + 40 * d * sp
                r1 = r0 + 7 * (1 - d) + 2
                items.append(path(f"M{f(math.cos(ang) * r0)},{f(math.sin(ang) * r0)} "
                                  f"L{f(math.cos(ang) * r1)},{f(math.sin(ang) * r1)}",
                                  stroke="#3a2a22", stroke_width=wid, stroke_linecap="round",
                                  opacity=o))
        # smoke that billows out and darkens
        items.append(f'<g id="smoke" filter="url(#soft)" opacity="{f(alpha)}">')
        for (ang, dist, scale, delay) in smoke:
            s = clamp((t - 0.08 - delay) / 0.5)
            if s <= 0:
                continue
            rad = (6 + 12 * ease_out(s)) * scale
            spread = 6 + 28 * ease_out(s) * dist
            x, y = math.cos(ang) * spread, math.sin(ang) * spread
            heat = clamp(1 - s * 2.2)
            light = mix("#ffb25a", "#8d847c", 1 - heat)
            shade = mix("#c2461f", "#4f4841", 1 - heat)
            op = clamp(1 - (s - 0.7) / 0.3) * 0.92
            puff(x, y, rad, light, shade, op, items)
        items.append("</g>")
        write(f"sprites/{base}-{k:04d}.svg",
              document(size, size, items, "\n    ".join(defs), f"{base} frame {k}"))


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    c = [round(x + (y - x) * clamp(t)) for x, y in zip(ca, cb)]
    return "#" + "".join(f"{v:02x}" for v in c)


# ---------------------------------------------------------------- mothership portal


def portal():
    base, count, size = "mothership-portal", 32, 100
    arms = 4
    for k in range(count):
        t = k / count
        spin = 90 * t                       # a quarter turn per loop: the four arms repeat
        pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t * 2)
        defs = [radial("void", 0, 0, 46, [(0, "#0b0218"), (0.35, "#2a0b4f"),
                                           (0.7, "#6d2bb3", 0.75), (1, "#9d6bff", 0)]),
                radial("rim", 0, 0, 48, [(0, "#ffffff", 0), (0.78, "#b6ff9e", 0),
                                          (0.88, "#b6ff9e", 0.55 + 0.3 * pulse),
                                          (0.95, "#7dff6a", 0.25), (1, "#7dff6a", 0)]),
                blur("soft", 1.2)]
        items = [circle(0, 0, 46, fill="url(#void)", id_="void")]
        items.append(f'<g id="arms" filter="url(#soft)" transform="rotate({f(-spin)})">')
        for a in range(arms):
            pts_out, pts_in = [], []
            for i in range(25):
                u = i / 24
                ang = math.radians(a * 360 / arms + u * 200)
                rad = 4 + u * 40
                w = 1 + 7 * math.sin(math.pi * u)
                pts_out.append((rad * math.cos(ang), rad * math.sin(ang)))
                ang2 = ang - math.radians(14)
                pts_in.append(((rad - w) * math.cos(ang2), (rad - w) * math.sin(ang2)))
            d = smooth_closed(pts_out + list(reversed(pts_in)), 0.8)
            items.append("  " + path(d, fill=("#c9a7ff", "#8ef07a")[a % 2], opacity=0.7))
        items.append("</g>")
        items.append(circle(0, 0, 48, fill="url(#rim)", id_="rim"))
        items.append(circle(0, 0, 5 + 2 * pulse, fill="#f4ecff", opacity=0.85, id_="core"))
        write(f"sprites/{base}-{k:04d}.svg",
              document(size, size, items, "\n    ".join(defs), f"{base} frame {k}"))


# ---------------------------------------------------------------- forest fire


def forest_fire():
    """Burning trees from above and slightly south: flames rise up the picture from a base at
    (30, 80) of a 100 x 100 frame (the game anchors the sprite at (0.3, 0.05)); smoke drifts to
    the upper right."""
    base, count, w, h = "forest-fire", 32, 100, 100
    rng = Rng(32)
    tongues = [(rng.uniform(-17, 17), rng.uniform(0.7, 1.2), rng.choice((1, 2, 3)),
                rng.uniform(0, 2 * math.pi), rng.uniform(4.5, 7.5)) for _ in range(11)]
    tongues.sort(key=lambda x: -abs(x[0]))
    smoke = [(rng.uniform(0, 1), rng.uniform(-4, 4), rng.uniform(0.8, 1.2)) for _ in range(7)]
    embers = [(rng.uniform(-16, 16), rng.uniform(-6, 6), rng.uniform(0, 1)) for _ in range(10)]
    for k in range(count):
        t = k / count
        defs = [blur("soft", 0.7), blur("smoke-blur", 2.2), blur("glow-blur", 4),
                radial("ground-glow", 30, 80, 26, [(0, "#ffcf5a", 0.9), (0.5, "#ff6a1f", 0.55),
                                                   (1, "#c2250c", 0)])]
        items = ['<g id="fire" transform="translate(-50 -50)">']
        # charred patch with glowing embers
        items.append(ellipse(30, 82, 24, 10, fill="#2a1d17", opacity=0.8, filter="url(#soft)"))
        items.append(ellipse(30, 80, 26, 14, fill="url(#ground-glow)", filter="url(#glow-blur)"))
        for (ex, ey, ph) in embers:
            a = 0.5 + 0.5 * math.sin(2 * math.pi * (t * 2 + ph))
            items.append(circle(30 + ex, 82 + ey * 0.6, 1.1, fill="#ffd25a", opacity=0.4 + 0.6 * a))
        # smoke first, behind the flames: puffs rise and drift right in a loop
        items.append('<g id="smoke" filter="url(#smoke-blur)">')
        for (phase, dx, scale) in smoke:
            u = (t + phase) % 1.0
            x = 32 + dx + u * 44
            y = 58 - u * 46
            r = (7 + 12 * u) * scale
            op = 0.6 * math.sin(math.pi * min(1.0, u * 1.1))
            items.append(circle(x + 1.5, y + 2, r, fill="#4a413b", opacity=op))
            items.append(circle(x, y, r * 0.85, fill="#7b726a", opacity=op * 0.9))
        items.append("</g>")
        # flames
        items.append('<g id="flames" filter="url(#soft)">')
        for (dx, hs, n, ph, wid) in tongues:
            height = (24 + 20 * hs) * (0.82 + 0.18 * math.sin(2 * math.pi * n * t + ph))
            sway = 3 * math.sin(2 * math.pi * t * n + ph * 1.7)
            x0 = 30 + dx
            y0 = 82
            tip = (x0 + sway + height * 0.15, y0 - height)
            for (scale, colour, op) in ((1.0, "#e8461e", 0.9), (0.7, "#ffa23a", 0.95),
                                        (0.4, "#fff2a8", 0.95)):
                hw = wid * scale
                tx = x0 + (tip[0] - x0) * (0.7 + 0.3 * scale)
                ty = y0 - (y0 - tip[1]) * (0.45 + 0.55 * scale)
                items.append(path(f"M{f(x0 - hw)},{f(y0)} C{f(x0 - hw)},{f(y0 - height * 0.4)} "
                                  f"{f(tx - hw * 0.3)},{f(ty + height * 0.25)} {f(tx)},{f(ty)} "
                                  f"C{f(tx + hw * 0.4)},{f(ty + height * 0.25)} {f(x0 + hw)},"
                                  f"{f(y0 - height * 0.4)} {f(x0 + hw)},{f(y0)}Z",
                                  fill=colour, opacity=op))
        items.append("</g>")
        items.append("</g>")
        write(f"animations/forest-fire/{base}-{k:04d}.svg",
              document(w, h, items, "\n    ".join(defs), f"{base} frame {k}"))


def main():
    smoke_puff_ring()
    hit_ground()
    portal()
    forest_fire()


if __name__ == "__main__":
    main()
