#!/usr/bin/env python3
"""Writes the alien mothership frames of sprites.plist.

"alien-base" (200 x 200) is the spinning disc; the hangar bay lies on its +x side between
radius 60 (0.3 x the width, the game's hangar offset) and the rim. "alien-base-hangar" and
"alien-base-light" (40 x 30, anchored at their left edge) fill that bay; "alien-base-door"
(36 x 30, anchored left) closes it and slides inwards under "alien-mask" (the central dome,
124 x 124, drawn above the aircraft so fighters seem to come out of the ship).
"alien-mothership" is the whole ship with the bay closed, for pictures of it.

Run: python3 assets/svg/_gen/mothership.py
"""

import math

from svgkit import blur, circle, document, f, line, linear, path, polygon, radial, rect, write

HULL = "#6c6388"


def base_items():
    items = [circle(0, 0, 97, fill="url(#hull)", stroke="#241d36", stroke_width=1.5, id_="hull"),
             circle(0, 0, 88, fill="none", stroke="#8d84ab", stroke_width=1.2, opacity=0.8),
             circle(0, 0, 66, fill="url(#inner)", stroke="#241d36", stroke_width=1.0)]
    # radial panel seams
    for k in range(24):
        a = math.radians(k * 15 + 7.5)
        if abs(math.degrees(a) % 360) < 14 or abs(math.degrees(a) % 360 - 360) < 14:
            continue
        items.append(line(68 * math.cos(a), 68 * math.sin(a), 95 * math.cos(a), 95 * math.sin(a),
                          stroke="#3a3152", stroke_width=0.9, opacity=0.8))
    # rim lights (not where the bay is)
    for k in range(16):
        a = math.radians(k * 22.5 + 11.25)
        x, y = 92 * math.cos(a), 92 * math.sin(a)
        if x > 55 and abs(y) < 22:
            continue
        items.append(circle(x, y, 4.2, fill="#7dff6a", opacity=0.3))
        items.append(circle(x, y, 2.0, fill="#dfffd2"))
    # engine pods
    for k in range(3):
        a = math.radians(60 + k * 120)
        x, y = 78 * math.cos(a), 78 * math.sin(a)
        items.append(circle(x, y, 9, fill="#4a4262", stroke="#241d36", stroke_width=0.8))
        items.append(circle(x, y, 5, fill="#2bd1a0", opacity=0.8))
    # the bay slot on +x
    items.append(rect(60, -15, 37, 30, fill="#1a1428", stroke="#241d36", stroke_width=0.8,
                      id_="bay-slot"))
    return items


def defs_common():
    return [radial("hull", -30, -34, 140, [(0, "#b3aacb"), (0.5, HULL), (1, "#3a3152")]),
            radial("inner", -18, -22, 90, [(0, "#9a91b8"), (0.6, "#5d5479"), (1, "#3a3152")]),
            radial("dome", -18, -20, 70, [(0, "#e9fff0"), (0.25, "#9fe8c8"), (0.6, "#3e8f86"),
                                           (1, "#1c3a44")]),
            linear("door", 0, -15, 0, 15, [(0, "#a89fc5"), (0.5, "#7a7098"), (1, "#4a4262")]),
            blur("soft", 1.5)]


def mask_items():
    items = [circle(0, 0, 61, fill="#3a3152", stroke="#241d36", stroke_width=1.2),
             circle(0, 0, 58, fill="url(#inner)"),
             circle(0, 0, 38, fill="url(#dome)", stroke="#1c3a44", stroke_width=1.0, id_="dome")]
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        items.append(circle(49 * math.cos(a), 49 * math.sin(a), 3.2, fill="#ffd24a", opacity=0.9))
        items.append(circle(49 * math.cos(a), 49 * math.sin(a), 6, fill="#ffd24a", opacity=0.25))
    items.append(path("M-24,-14 Q-14,-28 4,-30", fill="none", stroke="#ffffff", stroke_width=3,
                      opacity=0.55, stroke_linecap="round"))
    return items


def door_items(x0):
    return [rect(x0, -15, 36, 30, fill="url(#door)", stroke="#241d36", stroke_width=0.8, rx=1.5),
            path(f"M{f(x0 + 8)},-9 L{f(x0 + 16)},0 L{f(x0 + 8)},9 M{f(x0 + 18)},-9 L{f(x0 + 26)},0 "
                 f"L{f(x0 + 18)},9", fill="none", stroke="#ffd24a", stroke_width=2.2, opacity=0.85),
            line(x0 + 2, -13, x0 + 34, -13, stroke="#d5cfe6", stroke_width=0.8, opacity=0.6)]


def main():
    write("sprites/alien-base.svg", document(200, 200, base_items(), "\n    ".join(defs_common()),
                                             "mothership disc; bay on +x from radius 60"))
    hangar = [rect(-20, -15, 40, 30, fill="#120d1e"),
              rect(-20, -15, 40, 3, fill="#3a3152"), rect(-20, 12, 40, 3, fill="#3a3152")]
    for k in range(4):
        hangar.append(circle(-14 + k * 10, -10, 1.2, fill="#7dff6a"))
        hangar.append(circle(-14 + k * 10, 10, 1.2, fill="#7dff6a"))
    write("sprites/alien-base-hangar.svg", document(40, 30, hangar, "", "open hangar bay"))
    light = [rect(-20, -15, 40, 30, fill="url(#bay-glow)", filter="url(#soft)")]
    write("sprites/alien-base-light.svg", document(
        40, 30, light, "\n    ".join([linear("bay-glow", -20, 0, 20, 0, [(0, "#7dff6a", 0.2),
                                                                        (1, "#b6ff9e", 0.75)]),
                                       blur("soft", 1.5)]), "hangar light"))
    write("sprites/alien-base-door.svg", document(36, 30, door_items(-18), "\n    ".join(defs_common()),
                                                  "hangar door"))
    write("sprites/alien-mask.svg", document(124, 124, mask_items(), "\n    ".join(defs_common()),
                                             "central dome, drawn above the aircraft"))
    whole = base_items() + door_items(60) + mask_items()
    write("sprites/alien-mothership.svg", document(200, 200, whole, "\n    ".join(defs_common()),
                                                   "alien mothership, bay closed"))


if __name__ == "__main__":
    main()
