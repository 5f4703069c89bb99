#!/usr/bin/env python3
"""Writes the 29 achievement medals and their grey twins.

    achievement_icons.py

Coloured medals go to ../achievements/achievements/achievement-<id>.svg (shown in the banner
and, once earned, on the achievements page); their grey twins, made by greyscale.py, go to
../interface/achievements/achievements-page/achievement-bw-<id>.svg (the page's "not yet earned"
rows). Each medal is an 80 x 80 round badge: a metal ring (bronze, silver or gold for tiered
medals), an inner disc whose colour hints at the theme, and an emblem drawn in the middle.
Edit an emblem below and run the script again; the grey twins follow.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import greyscale  # noqa: E402

COLOUR_DIR = os.path.join(HERE, "..", "achievements", "achievements")
GREY_DIR = os.path.join(HERE, "..", "interface", "achievements", "achievements-page")

NAVY = "#123a66"
RINGS = {  # light, mid, dark
    "gold": ("#fff1a0", "#ffc93c", "#c77a0a"),
    "silver": ("#ffffff", "#c9d3dc", "#7f8c99"),
    "bronze": ("#ffd2a0", "#d68a4a", "#8a4e1c"),
}
DISCS = {  # top, bottom
    "sky": ("#8fd3ff", "#2f86c8"),
    "night": ("#3a4e8a", "#141d3a"),
    "fire": ("#ffb35a", "#d2421c"),
    "sea": ("#5fc3e8", "#1f5c9e"),
    "alien": ("#b07ae0", "#3e1f70"),
    "grass": ("#a6e07a", "#3f8f3a"),
    "storm": ("#9aa8b8", "#3c4a5c"),
    "dusk": ("#ffcf8a", "#e8620f"),
}


# ---------------------------------------------------------------- emblem pieces

def airliner(x, y, angle, s=1.0, body="#ffffff", stripe="#ff8a1c"):
    return f'''<g transform="translate({x} {y}) rotate({angle}) scale({s})">
      <g fill="{body}" stroke="{NAVY}" stroke-width="1.8" stroke-linejoin="round">
        <path d="M 5 -2 L -7 -21 L -12 -21 L -5 -2 Z M 5 2 L -7 21 L -12 21 L -5 2 Z"/>
        <path d="M -15 -2 L -21 -10 L -24 -10 L -21 -2 Z M -15 2 L -21 10 L -24 10 L -21 2 Z"/>
        <path d="M -20 -3.4 L 14 -3.4 C 20 -3.4 23 -1 24 0 C 23 1 20 3.4 14 3.4 L -20 3.4 C -22 3.4 -22 -3.4 -20 -3.4 Z"/>
      </g>
      <path d="M -17 0 L 15 0" stroke="{stripe}" stroke-width="2" stroke-linecap="round"/>
    </g>'''


def jet(x, y, angle, s=1.0, body="#dfe6ee", accent="#2f7cc4"):
    return f'''<g transform="translate({x} {y}) rotate({angle}) scale({s})">
      <path d="M 18 0 L 2 -3 L -6 -16 L -11 -16 L -8 -3 L -14 -3 L -18 -9 L -20 -9 L -19 0 L -20 9 L -18 9 L -14 3 L -8 3 L -11 16 L -6 16 L 2 3 Z" fill="{body}" stroke="{NAVY}" stroke-width="1.8" stroke-linejoin="round"/>
      <path d="M 11 0 L 4 -1.8 L 4 1.8 Z" fill="{accent}"/>
    </g>'''


def helicopter(x, y, angle, s=1.0, body="#ffcf3a"):
    return f'''<g transform="translate({x} {y}) rotate({angle}) scale({s})">
      <path d="M -8 0 L -26 0" stroke="{NAVY}" stroke-width="5.5" stroke-linecap="round"/>
      <path d="M -8 0 L -26 0" stroke="{body}" stroke-width="2.8" stroke-linecap="round"/>
      <path d="M -26 -6 L -26 6" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>
      <ellipse rx="12" ry="7.5" fill="{body}" stroke="{NAVY}" stroke-width="2"/>
      <ellipse cx="6" rx="4.5" ry="4.5" fill="#8fd3ff" stroke="{NAVY}" stroke-width="1.2"/>
      <circle r="19" fill="#ffffff" opacity="0.2"/>
      <path d="M -14 -13 L 14 13 M -14 13 L 14 -13" stroke="{NAVY}" stroke-width="1.8" stroke-linecap="round" opacity="0.45"/>
      <circle r="2.6" fill="{NAVY}"/>
    </g>'''


def star_path(cx, cy, ro, ri=None, n=5):
    ri = ri if ri is not None else ro * 0.45
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n
        r = ro if i % 2 == 0 else ri
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def star(cx, cy, r, fill="#ffd84a"):
    return f'<path d="{star_path(cx, cy, r)}" fill="{fill}" stroke="{NAVY}" stroke-width="1.8" stroke-linejoin="round"/>'


def heart(cx, cy, s=1.0, fill="#ff4d6d"):
    return (f'<path transform="translate({cx} {cy}) scale({s})" d="M 0 6 C -10 -1 -10 -9 -5 -9 C -2 -9 0 -7 0 -5 '
            f'C 0 -7 2 -9 5 -9 C 10 -9 10 -1 0 6 Z" fill="{fill}" stroke="{NAVY}" stroke-width="1.6" stroke-linejoin="round"/>')


def wings(cx, cy, s=1.0, fill="#ffffff"):
    """Pilot's wings badge: two feathered wings either side of a small shield."""
    one = "M -6 -4 C -14 -9 -24 -10 -32 -7 C -26 -5 -22 -4 -19 -3 C -24 -2 -28 0 -30 2 C -24 2 -20 2 -16 2 C -19 4 -21 6 -22 8 C -16 7 -10 5 -6 4 Z"
    return f'''<g transform="translate({cx} {cy}) scale({s})" stroke="{NAVY}" stroke-width="1.8" stroke-linejoin="round" fill="{fill}">
      <path d="{one}"/>
      <path d="{one}" transform="scale(-1 1)"/>
      <path d="M -7 -7 L 7 -7 L 7 2 C 7 7 3 9 0 11 C -3 9 -7 7 -7 2 Z" fill="#ff9a1f"/>
    </g>'''


def chevrons(cx, cy, n, fill="#ffffff"):
    out = []
    for i in range(n):
        y = cy + (i - (n - 1) / 2) * 9
        out.append(f'<path d="M {cx - 14} {y - 3} L {cx} {y + 5} L {cx + 14} {y - 3}" fill="none" stroke="{NAVY}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                   f'<path d="M {cx - 14} {y - 3} L {cx} {y + 5} L {cx + 14} {y - 3}" fill="none" stroke="{fill}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    return "".join(out)


def cloud(cx, cy, s=1.0, fill="#ffffff"):
    return f'''<g transform="translate({cx} {cy}) scale({s})" fill="{fill}" stroke="{NAVY}" stroke-width="1.8">
      <path d="M -16 8 C -24 8 -24 -2 -16 -2 C -16 -10 -6 -12 -2 -6 C 2 -14 16 -12 15 -2 C 23 -2 23 8 15 8 Z" stroke-linejoin="round"/>
    </g>'''


def bolt(cx, cy, s=1.0):
    return (f'<path transform="translate({cx} {cy}) scale({s})" d="M 2 -12 L -7 2 L 0 2 L -3 13 L 8 -3 L 1 -3 L 5 -12 Z" '
            f'fill="#ffe45a" stroke="{NAVY}" stroke-width="1.6" stroke-linejoin="round"/>')


def flame(cx, cy, s=1.0):
    return f'''<g transform="translate({cx} {cy}) scale({s})">
      <path d="M 0 -14 C 6 -6 11 -2 9 5 C 8 10 4 12 0 12 C -5 12 -9 9 -9 4 C -9 -2 -4 -3 -3 -8 C -1 -5 0 -4 0 -14 Z" fill="#ff6a1a" stroke="{NAVY}" stroke-width="1.6" stroke-linejoin="round"/>
      <path d="M 0 -3 C 3 1 5 3 4 6 C 3 9 -3 9 -4 6 C -5 3 -2 1 0 -3 Z" fill="#ffd84a"/>
    </g>'''


def drop(cx, cy, s=1.0, fill="#5fc3ff"):
    return (f'<path transform="translate({cx} {cy}) scale({s})" d="M 0 -11 C 4 -5 8 -1 8 3 C 8 8 4 10 0 10 C -4 10 -8 8 -8 3 C -8 -1 -4 -5 0 -11 Z" '
            f'fill="{fill}" stroke="{NAVY}" stroke-width="1.6"/><path transform="translate({cx} {cy}) scale({s})" d="M -4 2 C -4 0 -3 -2 -1 -4" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round"/>')


def saucer(cx, cy, s=1.0):
    return f'''<g transform="translate({cx} {cy}) scale({s})">
      <ellipse cy="-3" rx="8" ry="7" fill="#9bff8a" stroke="{NAVY}" stroke-width="1.6"/>
      <ellipse cy="3" rx="18" ry="6" fill="#aab4c0" stroke="{NAVY}" stroke-width="1.8"/>
      <g fill="#ffe45a"><circle cx="-10" cy="4" r="1.8"/><circle cx="0" cy="6" r="1.8"/><circle cx="10" cy="4" r="1.8"/></g>
    </g>'''


def crosshair(cx, cy, r=16, colour="#ff3b3b"):
    return (f'<g fill="none" stroke="{colour}" stroke-width="3" stroke-linecap="round">'
            f'<circle cx="{cx}" cy="{cy}" r="{r}"/>'
            f'<path d="M {cx} {cy - r - 5} L {cx} {cy - r + 6} M {cx} {cy + r - 6} L {cx} {cy + r + 5} '
            f'M {cx - r - 5} {cy} L {cx - r + 6} {cy} M {cx + r - 6} {cy} L {cx + r + 5} {cy}"/></g>')


def clock(cx, cy, r=15, hands=(0, 120)):
    h = "".join(f'<path d="M {cx} {cy} L {cx + L * math.sin(math.radians(a)):.1f} {cy - L * math.cos(math.radians(a)):.1f}" '
                f'stroke="{NAVY}" stroke-width="{w}" stroke-linecap="round"/>'
                for a, L, w in ((hands[0], r * 0.55, 3.2), (hands[1], r * 0.8, 2.4)))
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" stroke="{NAVY}" stroke-width="2.4"/>{h}'
            f'<circle cx="{cx}" cy="{cy}" r="2" fill="{NAVY}"/>')


# ---------------------------------------------------------------- the medals

def e(ring, disc, art, title):
    return ring, disc, art, title


MEDALS = {
    "novice": e("bronze", "sky", chevrons(40, 40, 1) + airliner(40, 27, -90, 0.55), "first 30 aircraft landed"),
    "veteran": e("silver", "sky", chevrons(40, 45, 2) + airliner(40, 24, -90, 0.5), "100 aircraft landed"),
    "expert": e("gold", "sky", chevrons(40, 47, 3) + airliner(40, 22, -90, 0.45), "300 aircraft landed"),
    "silver_wings": e("silver", "sky", wings(40, 40, 0.95, fill="#e6edf3"), "75 landings in one game"),
    "wings": e("gold", "sky", wings(40, 40, 0.95, fill="#ffe27a"), "150 landings in one game"),
    "hero": e("gold", "dusk", wings(40, 44, 0.9, fill="#ffe27a") + star(40, 22, 9), "300 landings in one game"),
    "night_wings": e("silver", "night",
                     '<path d="M 50 14 A 12 12 0 1 0 62 30 A 9 9 0 1 1 50 14 Z" fill="#ffe9a0" stroke="#123a66" stroke-width="1.6"/>'
                     + wings(38, 46, 0.85, fill="#cfe0f0") + star(24, 26, 3.5, "#ffffff"), "100 night landings"),
    "cag": e("gold", "sea",
             '<g transform="rotate(-30 40 40)"><path d="M 14 36 L 58 34 C 66 35 68 38 68 40 C 68 42 66 45 58 46 L 14 44 Z" fill="#8a949c" stroke="#123a66" stroke-width="1.8"/>'
             '<path d="M 18 40 L 60 40" stroke="#ffffff" stroke-width="1.4" stroke-dasharray="4 3"/></g>'
             + jet(40, 40, -30, 0.5) + star(25, 25, 5) + star(55, 55, 5), "200 landings on the carrier"),
    "master_chief": e("silver", "sea",
                      '<g fill="none" stroke="#123a66" stroke-width="6.5" stroke-linecap="round"><path d="M 40 20 L 40 58 M 28 30 L 52 30 M 24 46 C 26 56 34 60 40 60 C 46 60 54 56 56 46"/></g>'
                      '<g fill="none" stroke="#ffe27a" stroke-width="3" stroke-linecap="round"><path d="M 40 20 L 40 58 M 28 30 L 52 30 M 24 46 C 26 56 34 60 40 60 C 46 60 54 56 56 46"/></g>'
                      '<circle cx="40" cy="17" r="4.5" fill="none" stroke="#123a66" stroke-width="2.5"/>', "100 landings on the carrier"),
    "firefox": e("gold", "dusk",
                 '<g transform="translate(40 40) rotate(-90) scale(1.25)"><path d="M 20 0 L -14 -18 L -10 -6 L -16 0 L -10 6 L -14 18 Z" fill="#3a3f47" stroke="#123a66" stroke-width="1.8" stroke-linejoin="round"/>'
                 '<path d="M 20 0 L -10 -6 M 20 0 L -10 6" stroke="#6d7580" stroke-width="1.2"/></g>' + flame(40, 62, 0.55), "five F-117 landings"),
    "e3_lover": e("gold", "sky", airliner(40, 44, -90, 0.85, stripe="#2f7cc4")
                  + '<ellipse cx="40" cy="48" rx="11" ry="4" fill="#3a3f47" stroke="#123a66" stroke-width="1.6"/><path d="M 31 48 L 49 48" stroke="#ffffff" stroke-width="1.6"/>'
                  + heart(55, 26, 0.8), "five E-3 landings"),
    "blackbird": e("silver", "night",
                   '<g transform="translate(40 42) rotate(-90)"><path d="M 28 0 C 20 -2 10 -4 0 -6 L -14 -18 L -22 -18 L -24 -5 L -26 -5 L -26 5 L -24 5 L -22 18 L -14 18 L 0 6 C 10 4 20 2 28 0 Z" fill="#1c1f26" stroke="#8fa3b8" stroke-width="1.8" stroke-linejoin="round"/>'
                   '<path d="M -12 -10 L -20 -10 M -12 10 L -20 10" stroke="#ff6a1a" stroke-width="3" stroke-linecap="round"/></g>', "five SR-71 landings"),
    "heavy_lover": e("gold", "sky",
                     '<g transform="translate(40 42) rotate(-90) scale(0.8)"><g fill="#ffffff" stroke="#123a66" stroke-width="2" stroke-linejoin="round">'
                     '<path d="M 6 -3 L -8 -34 L -16 -34 L -6 -3 Z M 6 3 L -8 34 L -16 34 L -6 3 Z"/>'
                     '<path d="M -20 -3 L -28 -14 L -33 -14 L -30 -3 Z M -20 3 L -28 14 L -33 14 L -30 3 Z"/>'
                     '<path d="M -30 -5 L 20 -5 C 28 -5 32 -2 33 0 C 32 2 28 5 20 5 L -30 5 C -33 5 -33 -5 -30 -5 Z"/></g>'
                     '<g fill="#5b6470"><rect x="-4" y="-14" width="7" height="3.4" rx="1.5"/><rect x="-8" y="-22" width="7" height="3.4" rx="1.5"/><rect x="-12" y="-30" width="7" height="3.4" rx="1.5"/>'
                     '<rect x="-4" y="10.6" width="7" height="3.4" rx="1.5"/><rect x="-8" y="18.6" width="7" height="3.4" rx="1.5"/><rect x="-12" y="26.6" width="7" height="3.4" rx="1.5"/></g></g>'
                     + heart(56, 25, 0.8), "five An-225 landings"),
    "rush_hour": e("gold", "dusk", clock(40, 44, 17, (60, 300))
                   + '<path d="M 34 22 L 46 22 M 40 22 L 40 27" stroke="#123a66" stroke-width="3.5" stroke-linecap="round"/>'
                   + '<path d="M 14 34 L 6 34 M 16 42 L 4 42 M 14 50 L 8 50" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>', "five landings within five seconds"),
    "helicopter_lover": e("gold", "grass", helicopter(38, 46, -90, 1.15) + heart(56, 24, 0.8), "three helicopters in a row"),
    "jet_time": e("gold", "sky", jet(26, 48, -90, 0.55) + jet(54, 48, -90, 0.55) + jet(40, 30, -90, 0.7)
                  + '<path d="M 40 46 L 40 62 M 26 64 L 26 72 M 54 64 L 54 72" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" opacity="0.8"/>', "five F-14 landings in a row"),
    "simultaneous_landing": e("gold", "grass",
                              '<g stroke-width="7" stroke-linecap="round"><path d="M 22 62 L 22 34" stroke="#ff8a1c"/><path d="M 40 62 L 40 34" stroke="#3fa7ff"/><path d="M 58 62 L 58 34" stroke="#ff4d6d"/></g>'
                              '<g stroke="#ffffff" stroke-width="1.4" stroke-dasharray="3 3"><path d="M 22 60 L 22 36 M 40 60 L 40 36 M 58 60 L 58 36"/></g>'
                              + airliner(22, 24, -90, 0.4) + airliner(40, 24, -90, 0.4) + airliner(58, 24, -90, 0.4), "three runways within a second"),
    "storm_master": e("gold", "storm", cloud(40, 34, 1.15, "#dfe6ee") + bolt(44, 52, 0.9)
                      + airliner(22, 58, -45, 0.4), "ten landings that kept out of the clouds"),
    "land_on_fumes": e("silver", "dusk",
                       '<path d="M 16 50 A 24 24 0 0 1 64 50" fill="none" stroke="#123a66" stroke-width="8" stroke-linecap="round"/>'
                       '<path d="M 16 50 A 24 24 0 0 1 64 50" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
                       '<path d="M 16 50 A 24 24 0 0 1 22 36" fill="none" stroke="#ff3b3b" stroke-width="4" stroke-linecap="round"/>'
                       '<path d="M 40 50 L 20 44" stroke="#123a66" stroke-width="3.5" stroke-linecap="round"/><circle cx="40" cy="50" r="4" fill="#123a66"/>'
                       + drop(40, 28, 0.7, "#3a3f47"), "five landings on the last drops of fuel"),
    "crowded_skies": e("gold", "sky", "".join(airliner(x, y, a, 0.32) for x, y, a in
                                              [(24, 24, 20), (46, 20, 160), (60, 38, 100), (36, 40, -60), (20, 50, 45), (50, 56, -150), (34, 62, 0)]),
                       "fifteen aircraft in the air at once"),
    "survive_time": e("gold", "dusk",
                      '<path d="M 27 18 L 53 18 M 27 62 L 53 62" stroke="#123a66" stroke-width="5" stroke-linecap="round"/>'
                      '<path d="M 30 20 C 30 34 38 36 38 40 C 38 44 30 46 30 60 L 50 60 C 50 46 42 44 42 40 C 42 36 50 34 50 20 Z" fill="#e6f4ff" stroke="#123a66" stroke-width="2.2" stroke-linejoin="round"/>'
                      '<path d="M 34 28 L 46 28 C 44 34 41 36 40 38 C 39 36 36 34 34 28 Z M 33 58 C 35 50 40 48 40 46 C 40 48 45 50 47 58 Z" fill="#ffc93c"/>', "five minutes without a crash"),
    "hornet_patrol": e("gold", "sea",
                       '<path d="M 40 12 L 62 20 C 62 44 54 58 40 68 C 26 58 18 44 18 20 Z" fill="#2f7cc4" stroke="#123a66" stroke-width="2.2" stroke-linejoin="round"/>'
                       + jet(40, 40, -90, 0.85, body="#dfe6ee", accent="#ffc93c"), "an F-18 on patrol for three minutes"),
    "alien_hunter": e("gold", "alien", saucer(40, 40, 1.0) + crosshair(40, 40, 22, "#ff3b3b"), "ten alien fighters shot down"),
    "nuke_master": e("gold", "alien",
                     '<circle cx="40" cy="40" r="24" fill="#ffd84a" stroke="#123a66" stroke-width="2.2"/>'
                     + "".join(f'<path d="M 40 40 L {40 + 21 * math.cos(math.radians(a - 30)):.1f} {40 + 21 * math.sin(math.radians(a - 30)):.1f} A 21 21 0 0 1 {40 + 21 * math.cos(math.radians(a + 30)):.1f} {40 + 21 * math.sin(math.radians(a + 30)):.1f} Z" fill="#1c1c1c"/>' for a in (-90, 30, 150))
                     + '<circle cx="40" cy="40" r="7" fill="#ffd84a"/><circle cx="40" cy="40" r="4.5" fill="#1c1c1c"/>', "three motherships destroyed by nukes"),
    "top_gun": e("gold", "dusk", crosshair(40, 40, 20, "#ffffff") + jet(40, 40, -90, 0.9, body="#e8b0a8", accent="#d23a2a")
                 + star(57, 24, 5), "twenty enemies shot down"),
    "firefighter_master": e("gold", "fire",
                            '<path d="M 18 48 C 18 30 28 20 40 20 C 52 20 62 30 62 48 Z" fill="#e53b2a" stroke="#123a66" stroke-width="2.2" stroke-linejoin="round"/>'
                            '<path d="M 12 50 L 68 50 L 64 56 L 16 56 Z" fill="#e53b2a" stroke="#123a66" stroke-width="2.2" stroke-linejoin="round"/>'
                            '<path d="M 40 20 L 40 48" stroke="#ffc93c" stroke-width="4"/>'
                            '<path d="M 33 30 L 47 30 L 47 40 C 47 44 43 46 40 47 C 37 46 33 44 33 40 Z" fill="#ffc93c" stroke="#123a66" stroke-width="1.6"/>', "ten fires put out in one game"),
    "drop_master": e("gold", "fire", drop(26, 36, 1.0) + drop(54, 36, 1.0) + drop(40, 54, 1.2), "three fires put out by one aircraft"),
    "world_traveller": e("gold", "sea",
                         '<circle cx="40" cy="40" r="22" fill="#3aa0d8" stroke="#123a66" stroke-width="2.2"/>'
                         '<path d="M 24 30 C 30 26 34 30 38 28 C 42 34 34 38 36 44 C 30 46 26 40 22 40 C 20 36 22 32 24 30 Z M 46 22 C 52 24 58 30 60 38 C 54 40 54 46 48 48 C 44 42 48 36 44 30 C 44 26 44 24 46 22 Z M 40 54 C 44 52 50 54 52 58 C 48 62 42 62 38 60 Z" fill="#7fc35a" stroke="#123a66" stroke-width="1.2"/>'
                         '<path d="M 14 50 C 20 68 58 66 62 32" fill="none" stroke="#ffffff" stroke-width="2.2" stroke-dasharray="1 4" stroke-linecap="round"/>'
                         + airliner(60, 28, -60, 0.34), "a game on every level"),
    "tower_chief": e("gold", "sky",
                     '<path d="M 34 66 L 36 40 L 44 40 L 46 66 Z" fill="#e6edf3" stroke="#123a66" stroke-width="2" stroke-linejoin="round"/>'
                     '<path d="M 26 40 L 54 40 L 50 30 L 30 30 Z" fill="#e6edf3" stroke="#123a66" stroke-width="2" stroke-linejoin="round"/>'
                     '<path d="M 31 32 L 49 32 L 51 38 L 29 38 Z" fill="#2f7cc4"/>'
                     '<path d="M 28 30 L 52 30 L 48 24 L 32 24 Z" fill="#ff8a1c" stroke="#123a66" stroke-width="2" stroke-linejoin="round"/>'
                     '<path d="M 40 24 L 40 14" stroke="#123a66" stroke-width="2.4" stroke-linecap="round"/><circle cx="40" cy="13" r="2.6" fill="#ff3b3b"/>'
                     '<path d="M 30 50 L 50 50" stroke="#123a66" stroke-width="1.4"/>'
                     + star(22, 26, 4.5) + star(58, 26, 4.5), "more than 200 games finished"),
}


def medal(ident, ring, disc, art, title):
    light, mid, dark = RINGS[ring]
    top, bottom = DISCS[disc]
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- Achievement medal "{ident}": {title}.
     Written by generators-interface/achievement_icons.py (edit the emblem there and run it again). -->
<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <defs>
    <linearGradient id="ring-fill" x1="0" y1="0" x2="0.4" y2="1">
      <stop offset="0" stop-color="{light}"/>
      <stop offset="0.5" stop-color="{mid}"/>
      <stop offset="1" stop-color="{dark}"/>
    </linearGradient>
    <linearGradient id="disc-fill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
    <clipPath id="disc-clip"><circle cx="40" cy="40" r="30"/></clipPath>
  </defs>
  <circle id="shadow" cx="41.5" cy="42.5" r="37" fill="#000000" opacity="0.3"/>
  <circle id="outline" cx="40" cy="40" r="38" fill="{NAVY}"/>
  <circle id="ring" cx="40" cy="40" r="35.5" fill="url(#ring-fill)"/>
  <circle id="disc" cx="40" cy="40" r="30" fill="url(#disc-fill)" stroke="{dark}" stroke-width="2"/>
  <g id="emblem" clip-path="url(#disc-clip)">
    {art}
  </g>
  <path id="gloss" d="M 14 30 A 28 28 0 0 1 40 10" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.55"/>
</svg>
'''


def main():
    os.makedirs(COLOUR_DIR, exist_ok=True)
    os.makedirs(GREY_DIR, exist_ok=True)
    for ident, (ring, disc, art, title) in MEDALS.items():
        colour = os.path.join(COLOUR_DIR, f"achievement-{ident}.svg")
        with open(colour, "w", encoding="utf-8") as f:
            f.write(medal(ident, ring, disc, art, title))
        greyscale.main(["greyscale.py", colour, os.path.join(GREY_DIR, f"achievement-bw-{ident}.svg")])


if __name__ == "__main__":
    main()
