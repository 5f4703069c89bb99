#!/usr/bin/env python3
"""Writes the level-selection pictures "level-selection-<folder>.svg".

    level_pictures.py            (writes into ../interface/level-selection/level-selection/)

Each picture is a small illustrated top-down preview of a level (320 x 230 design units): its
ground, runways, a few aircraft and the level's hazard. The game lays the difficulty text and
stars over the lower left corner, a clock over the middle and a "coming soon" tag over the upper
right corner of inactive levels, so the lower part of every picture darkens towards the bottom
and the lower left stays free of aircraft. The pieces shared by all pictures (aircraft, runway,
trees, clouds) are the functions below; each level is one function that places them.
"""

import math
import os

W, H = 320, 230
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                   "..", "interface", "level-selection", "level-selection")

NAVY = "#123a66"


# ---------------------------------------------------------------- shared pieces

def airliner(x, y, angle, scale=1.0, body="#ffffff", stripe="#ff8a1c", ident=""):
    """Top-down airliner, nose along +x before rotation; about 44 units long at scale 1."""
    return f'''<g id="airliner{ident}" transform="translate({x} {y}) rotate({angle}) scale({scale})">
      <g fill="#000000" opacity="0.25" transform="translate(3 5)"><path d="M -20 -3 L 14 -3 C 20 -3 23 -1 24 0 C 23 1 20 3 14 3 L -20 3 Z M 5 -2 L -7 -21 L -12 -21 L -5 -2 Z M 5 2 L -7 21 L -12 21 L -5 2 Z M -15 -2 L -21 -10 L -24 -10 L -21 -2 Z M -15 2 L -21 10 L -24 10 L -21 2 Z"/></g>
      <g fill="{body}" stroke="{NAVY}" stroke-width="1.6" stroke-linejoin="round">
        <path d="M 5 -2 L -7 -21 L -12 -21 L -5 -2 Z M 5 2 L -7 21 L -12 21 L -5 2 Z"/>
        <path d="M -15 -2 L -21 -10 L -24 -10 L -21 -2 Z M -15 2 L -21 10 L -24 10 L -21 2 Z"/>
        <path d="M -20 -3 L 14 -3 C 20 -3 23 -1 24 0 C 23 1 20 3 14 3 L -20 3 C -22 3 -22 -3 -20 -3 Z"/>
      </g>
      <path d="M -17 0 L 15 0" stroke="{stripe}" stroke-width="1.8" stroke-linecap="round"/>
    </g>'''


def jet(x, y, angle, scale=1.0, body="#c9d3dc", accent="#2f7cc4", ident=""):
    """Top-down fighter jet, nose along +x; about 36 units long at scale 1."""
    return f'''<g id="jet{ident}" transform="translate({x} {y}) rotate({angle}) scale({scale})">
      <path d="M 18 0 L 2 -3 L -6 -16 L -11 -16 L -8 -3 L -14 -3 L -18 -9 L -20 -9 L -19 0 L -20 9 L -18 9 L -14 3 L -8 3 L -11 16 L -6 16 L 2 3 Z" fill="#000000" opacity="0.25" transform="translate(3 5)"/>
      <path d="M 18 0 L 2 -3 L -6 -16 L -11 -16 L -8 -3 L -14 -3 L -18 -9 L -20 -9 L -19 0 L -20 9 L -18 9 L -14 3 L -8 3 L -11 16 L -6 16 L 2 3 Z" fill="{body}" stroke="{NAVY}" stroke-width="1.5" stroke-linejoin="round"/>
      <path d="M 10 0 L 4 -1.6 L 4 1.6 Z" fill="{accent}"/>
      <path d="M -6 -11 L -9 -14 M -6 11 L -9 14" stroke="{accent}" stroke-width="2" stroke-linecap="round"/>
    </g>'''


def helicopter(x, y, angle, scale=1.0, body="#ffcf3a", ident=""):
    """Top-down helicopter with its two rotor blades; about 40 units across at scale 1."""
    return f'''<g id="helicopter{ident}" transform="translate({x} {y}) rotate({angle}) scale({scale})">
      <ellipse cx="3" cy="6" rx="13" ry="7" fill="#000000" opacity="0.25"/>
      <path d="M -8 0 L -26 0" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>
      <path d="M -8 0 L -26 0" stroke="{body}" stroke-width="2.6" stroke-linecap="round"/>
      <path d="M -26 -6 L -26 6" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>
      <ellipse cx="0" cy="0" rx="12" ry="7.5" fill="{body}" stroke="{NAVY}" stroke-width="1.8"/>
      <ellipse cx="6" cy="0" rx="4.5" ry="4.5" fill="#8fd3ff" stroke="{NAVY}" stroke-width="1.2"/>
      <circle cx="0" cy="0" r="19" fill="#ffffff" opacity="0.16"/>
      <path d="M -14 -13 L 14 13 M -14 13 L 14 -13" stroke="{NAVY}" stroke-width="2.6" stroke-linecap="round"/>
      <circle cx="0" cy="0" r="2.4" fill="{NAVY}"/>
    </g>'''


def runway(x, y, length, angle, width=16, surface="#5b6470", marker="#ff8a1c", ident=""):
    """Runway centred at (x, y); coloured marker bars at both ends show the runway's colour."""
    h = length / 2
    w = width / 2
    return f'''<g id="runway{ident}" transform="translate({x} {y}) rotate({angle})">
      <rect x="{-h - 2}" y="{-w - 2}" width="{length + 4}" height="{width + 4}" rx="3" fill="#000000" opacity="0.18"/>
      <rect x="{-h}" y="{-w}" width="{length}" height="{width}" rx="2" fill="{surface}"/>
      <path d="M {-h + 14} 0 L {h - 14} 0" stroke="#ffffff" stroke-width="1.6" stroke-dasharray="6 5"/>
      <path d="M {-h + 3} {-w + 3} L {-h + 3} {w - 3} M {h - 3} {-w + 3} L {h - 3} {w - 3}" stroke="{marker}" stroke-width="4"/>
    </g>'''


def helipad(x, y, r=12, marker="#ffcf3a", ident=""):
    return f'''<g id="helipad{ident}" transform="translate({x} {y})">
      <circle r="{r}" fill="#5b6470" stroke="{marker}" stroke-width="2.5"/>
      <path d="M {-r * 0.35} {-r * 0.45} L {-r * 0.35} {r * 0.45} M {r * 0.35} {-r * 0.45} L {r * 0.35} {r * 0.45} M {-r * 0.35} 0 L {r * 0.35} 0" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>
    </g>'''


def flight_path(d, colour="#ffffff"):
    return f'<path class="flight-path" d="{d}" fill="none" stroke="{colour}" stroke-width="2.6" stroke-linecap="round" stroke-dasharray="0.5 7" opacity="0.95"/>'


def trees(points, greens=("#3f8f3a", "#4fa544", "#2f7a34")):
    out = []
    for i, (x, y, r) in enumerate(points):
        g = greens[i % len(greens)]
        out.append(f'<circle cx="{x + 1.5}" cy="{y + 2.5}" r="{r}" fill="#000000" opacity="0.2"/>'
                   f'<circle cx="{x}" cy="{y}" r="{r}" fill="{g}"/>'
                   f'<circle cx="{x - r * 0.3}" cy="{y - r * 0.3}" r="{r * 0.45}" fill="#ffffff" opacity="0.18"/>')
    return "\n    ".join(out)


def palms(points):
    out = []
    for x, y in points:
        leaves = " ".join(f"M {x} {y} L {x + 8 * math.cos(a):.1f} {y + 8 * math.sin(a):.1f}"
                          for a in (0.3, 1.55, 2.8, 4.05, 5.3))
        out.append(f'<path d="{leaves}" stroke="#2f8f3a" stroke-width="3.2" stroke-linecap="round"/>'
                   f'<circle cx="{x}" cy="{y}" r="2" fill="#8a5a2b"/>')
    return "\n    ".join(out)


def cloud(x, y, s=1.0, fill="#ffffff", opacity=0.85, ident=""):
    return f'''<g id="cloud{ident}" transform="translate({x} {y}) scale({s})" opacity="{opacity}">
      <g fill="#000000" opacity="0.18" transform="translate(6 10)"><circle cx="-14" cy="4" r="13"/><circle cx="4" cy="-4" r="17"/><circle cx="20" cy="6" r="12"/><rect x="-26" y="4" width="56" height="12" rx="6"/></g>
      <g fill="{fill}"><circle cx="-14" cy="4" r="13"/><circle cx="4" cy="-4" r="17"/><circle cx="20" cy="6" r="12"/><rect x="-26" y="4" width="56" height="12" rx="6"/></g>
    </g>'''


def flame(x, y, s=1.0, ident=""):
    return f'''<g id="fire{ident}" transform="translate({x} {y}) scale({s})">
      <circle cx="0" cy="0" r="15" fill="#ff5a1a" opacity="0.35"/>
      <path d="M 0 -14 C 6 -6 11 -2 9 5 C 8 10 4 12 0 12 C -5 12 -9 9 -9 4 C -9 -2 -4 -3 -3 -8 C -1 -5 0 -4 0 -14 Z" fill="#ff6a1a" stroke="#a8320c" stroke-width="1.4" stroke-linejoin="round"/>
      <path d="M 0 -4 C 3 0 5 2 4 6 C 3 9 -3 9 -4 6 C -5 3 -2 1 0 -4 Z" fill="#ffd84a"/>
    </g>'''


def picture(folder, title, body):
    """Wraps a scene: rounded clip, bottom shade for the overlaid texts, light inner rim."""
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- Level-selection picture of the level "{folder}": {title}
     Written by generators-interface/level_pictures.py (edit the scene there and run it again).
     The lower left stays calm for the difficulty stars the game writes over it. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">
  <defs>
    <clipPath id="picture-clip"><rect x="0" y="0" width="{W}" height="{H}" rx="16"/></clipPath>
    <linearGradient id="bottom-shade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#0b2444" stop-opacity="0"/>
      <stop offset="1" stop-color="#0b2444" stop-opacity="0.62"/>
    </linearGradient>
    <linearGradient id="corner-shade" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#0b2444" stop-opacity="0.35"/>
      <stop offset="1" stop-color="#0b2444" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <g id="scene" clip-path="url(#picture-clip)">
    {body}
    <rect id="bottom-shade" x="0" y="120" width="{W}" height="{H - 120}" fill="url(#bottom-shade)"/>
    <rect id="corner-shade" x="0" y="140" width="220" height="{H - 140}" fill="url(#corner-shade)"/>
  </g>
  <rect id="rim" x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="15" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="3"/>
</svg>
'''


def waves(points, colour="#ffffff", opacity=0.35):
    return "\n    ".join(f'<path d="M {x} {y} q 5 -4 10 0 q 5 4 10 0" fill="none" stroke="{colour}" '
                         f'stroke-opacity="{opacity}" stroke-width="2" stroke-linecap="round"/>'
                         for x, y in points)


# ---------------------------------------------------------------- the levels

def harbour():
    return picture("harbour", "a coastal airport beside a harbour with boats.", f'''
    <rect id="sea" width="{W}" height="{H}" fill="#3aa0d8"/>
    {waves([(20, 30), (60, 70), (30, 120), (90, 160), (40, 200), (120, 210)])}
    <path id="beach" d="M 150 0 C 130 50 160 90 140 130 C 125 165 150 200 170 230 L 320 230 L 320 0 Z" fill="#f2dc9a"/>
    <path id="land" d="M 162 0 C 142 50 172 90 152 130 C 138 165 162 200 182 230 L 320 230 L 320 0 Z" fill="#8cc864"/>
    <path id="pier" d="M 150 112 L 92 112 M 150 140 L 104 148" stroke="#9a6a3c" stroke-width="6" stroke-linecap="round"/>
    <g id="boats" fill="#ffffff" stroke="{NAVY}" stroke-width="1.4">
      <path d="M 96 100 l 16 0 l 4 4 l -4 4 l -16 0 z"/><path d="M 112 152 l 14 -2 l 4 3 l -3 4 l -14 2 z"/>
      <path d="M 60 40 l 12 0 l 3 3 l -3 3 l -12 0 z"/>
    </g>
    <g id="terminal" fill="#e4e9ef" stroke="{NAVY}" stroke-width="1.4"><rect x="250" y="116" width="46" height="18" rx="3"/><rect x="206" y="170" width="22" height="16" rx="2"/></g>
    {trees([(300, 20, 8), (286, 190, 7), (302, 206, 9), (196, 210, 7), (270, 214, 6)])}
    {runway(238, 80, 140, -12, marker="#ff8a1c", ident="-main")}
    {helipad(262, 160, ident="-east")}
    {flight_path("M 74 66 C 110 60 150 70 175 90")}
    {airliner(62, 66, 10, 0.8, ident="-arriving")}
    {helicopter(214, 34, 140, 0.8, ident="-patrol")}
    ''')


def islands():
    return picture("islands", "two tropical islands, each with an airstrip.", f'''
    <rect id="sea" width="{W}" height="{H}" fill="#2bb5cf"/>
    <ellipse id="shallows-west" cx="100" cy="72" rx="96" ry="56" fill="#5fd3df"/>
    <ellipse id="shallows-east" cx="246" cy="156" rx="84" ry="62" fill="#5fd3df"/>
    {waves([(210, 28), (260, 50), (30, 170), (120, 200), (150, 140)])}
    <path id="island-west" d="M 24 78 C 20 40 70 26 120 30 C 170 34 184 70 160 96 C 136 120 60 122 36 104 C 28 98 25 90 24 78 Z" fill="#f2dc9a"/>
    <path id="island-west-grass" d="M 36 78 C 34 48 76 38 118 42 C 160 46 168 72 150 90 C 130 108 66 110 46 98 C 40 94 37 88 36 78 Z" fill="#7fc35a"/>
    <path id="island-east" d="M 186 150 C 184 116 236 104 276 114 C 310 122 312 170 290 192 C 266 214 208 208 194 186 C 188 176 186 164 186 150 Z" fill="#f2dc9a"/>
    <path id="island-east-grass" d="M 198 150 C 198 124 238 116 272 124 C 298 132 300 168 282 184 C 262 200 214 196 204 180 C 200 172 198 162 198 150 Z" fill="#7fc35a"/>
    {palms([(50, 60), (140, 58), (132, 96), (220, 134), (284, 140), (270, 184), (214, 178)])}
    {runway(94, 76, 100, -6, marker="#3fa7ff", ident="-west")}
    {runway(246, 160, 76, 24, marker="#ff8a1c", ident="-east")}
    {helipad(282, 120, 9, ident="-east")}
    {flight_path("M 278 40 C 250 70 200 90 150 82")}
    {airliner(290, 32, 150, 0.75, ident="-arriving")}
    {helicopter(176, 192, -40, 0.8, ident="-hopper")}
    ''')


def mountains():
    peaks = [(40, 40, 46, 30), (110, 22, 40, 26), (272, 44, 52, 34), (300, 150, 40, 28), (24, 150, 36, 24)]
    shapes = []
    for i, (x, y, rx, ry) in enumerate(peaks):
        shapes.append(f'<g id="peak-{i + 1}">'
                      f'<path d="M {x - rx} {y + ry * 0.6} L {x - rx * 0.4} {y - ry} L {x + rx * 0.2} {y - ry * 0.6} L {x + rx} {y + ry * 0.4} L {x + rx * 0.3} {y + ry} L {x - rx * 0.6} {y + ry} Z" fill="#8d7b68" stroke="#5e4e40" stroke-width="1.5" stroke-linejoin="round"/>'
                      f'<path d="M {x - rx * 0.4} {y - ry} L {x + rx * 0.2} {y - ry * 0.6} L {x + rx * 0.05} {y - ry * 0.1} L {x - rx * 0.25} {y + ry * 0.05} L {x - rx * 0.55} {y - ry * 0.35} Z" fill="#ffffff"/>'
                      f'<path d="M {x - rx * 0.4} {y - ry} L {x + rx * 0.3} {y + ry}" stroke="#5e4e40" stroke-width="1" opacity="0.5"/></g>')
    return picture("mountains", "an airport in a green valley between snowy peaks.", f'''
    <rect id="valley" width="{W}" height="{H}" fill="#7fbf5a"/>
    <path id="foothills" d="M 0 0 L 320 0 L 320 90 C 280 100 240 70 200 78 C 150 88 120 60 60 80 C 30 90 10 80 0 86 Z" fill="#6aa64a"/>
    <path id="river" d="M 0 196 C 60 180 90 210 150 196 C 210 182 240 214 320 200" fill="none" stroke="#3aa0d8" stroke-width="9" stroke-linecap="round"/>
    {"".join(shapes)}
    {trees([(150, 40, 6), (166, 52, 7), (200, 40, 6), (90, 110, 6), (230, 120, 7), (244, 108, 6), (60, 118, 5)])}
    {runway(176, 132, 150, -4, marker="#3fcf6a", ident="-valley")}
    <g id="hangar" fill="#e4e9ef" stroke="{NAVY}" stroke-width="1.4"><rect x="150" y="150" width="30" height="16" rx="3"/></g>
    {flight_path("M 238 82 C 210 96 140 104 118 122")}
    {airliner(250, 76, 160, 0.8, body="#ffffff", stripe="#3fcf6a", ident="-arriving")}
    ''')


def air_base():
    return picture("air-base", "a military air base with twin runways and parked jets.", f'''
    <rect id="ground" width="{W}" height="{H}" fill="#b7b07a"/>
    <path id="grass" d="M 0 0 L 320 0 L 320 40 C 240 52 120 30 0 46 Z M 0 170 C 120 160 220 184 320 168 L 320 230 L 0 230 Z" fill="#93a35e"/>
    <rect id="apron" x="196" y="124" width="104" height="40" rx="4" fill="#8a8e8f"/>
    {runway(160, 70, 280, 0, width=18, surface="#4c535c", marker="#ff8a1c", ident="-north")}
    {runway(150, 108, 240, 0, width=14, surface="#4c535c", marker="#3fa7ff", ident="-south")}
    <g id="hangars" fill="#9aa3a8" stroke="{NAVY}" stroke-width="1.4">
      <rect x="206" y="170" width="34" height="22" rx="8"/><rect x="250" y="170" width="34" height="22" rx="8"/>
    </g>
    <path id="hangar-ribs" d="M 214 170 L 214 192 M 223 170 L 223 192 M 232 170 L 232 192 M 258 170 L 258 192 M 267 170 L 267 192 M 276 170 L 276 192" stroke="#6d777d" stroke-width="1.2"/>
    {jet(216, 144, -90, 0.62, ident="-parked-1")}
    {jet(240, 144, -90, 0.62, ident="-parked-2")}
    {jet(264, 144, -90, 0.62, ident="-parked-3")}
    <g id="stealth-jet" transform="translate(96 30) rotate(14) scale(0.9)">
      <path d="M 20 0 L -14 -18 L -10 -6 L -16 0 L -10 6 L -14 18 Z" fill="#000000" opacity="0.25" transform="translate(3 5)"/>
      <path d="M 20 0 L -14 -18 L -10 -6 L -16 0 L -10 6 L -14 18 Z" fill="#3a3f47" stroke="#15181d" stroke-width="1.5" stroke-linejoin="round"/>
      <path d="M 20 0 L -10 -6 M 20 0 L -10 6 M 12 0 L -12 0" stroke="#5d646e" stroke-width="1"/>
    </g>
    {flight_path("M 110 36 C 140 44 160 60 190 66")}
    {jet(290, 28, 170, 0.8, ident="-returning")}
    ''')


def night_city():
    import random
    rnd = random.Random(5)
    blocks, lights = [], []
    for bx in range(0, 320, 34):
        for by in (0, 142, 176, 210):
            if by == 0 and 90 < bx < 250:
                continue
            blocks.append(f'<rect x="{bx + 4}" y="{by + 4}" width="26" height="{26 if by else 34}" rx="3"/>')
            for _ in range(4):
                lights.append(f'<rect x="{bx + 7 + rnd.randrange(18)}" y="{by + 7 + rnd.randrange(20 if by else 26)}" width="3" height="3"/>')
    return picture("night-city", "a runway lit up at night beside a glittering city.", f'''
    <rect id="ground" width="{W}" height="{H}" fill="#17213a"/>
    <g id="city-blocks" fill="#2b3a5c">{"".join(blocks)}</g>
    <g id="city-lights" fill="#ffd45a" opacity="0.9">{"".join(lights)}</g>
    <path id="avenue" d="M 0 138 L 320 138" stroke="#ffb347" stroke-width="2" stroke-dasharray="2 6" opacity="0.9"/>
    <rect id="airfield" x="0" y="44" width="320" height="88" fill="#1e2b45"/>
    {runway(170, 88, 250, -4, width=18, surface="#3a4354", marker="#ffd45a", ident="-lit")}
    <g id="edge-lights" fill="#8fd3ff">
      {"".join(f'<circle cx="{52 + i * 20}" cy="{98.5 - i * 1.4:.1f}" r="1.6"/><circle cx="{52 + i * 20}" cy="{80.5 - i * 1.4:.1f}" r="1.6"/>' for i in range(12))}
    </g>
    {flight_path("M 256 30 C 230 40 210 60 230 80", colour="#ffe9a0")}
    {airliner(268, 24, 150, 0.8, body="#dfe8f2", ident="-night")}
    <circle id="nav-light-red" cx="260" cy="14" r="2.4" fill="#ff4a4a"/>
    <circle id="nav-light-green" cx="282" cy="34" r="2.4" fill="#4aff7a"/>
    ''')


def forest_fire():
    import random
    rnd = random.Random(11)
    pts = [(rnd.randrange(0, 320), rnd.randrange(0, 230), rnd.randrange(6, 11)) for _ in range(70)]
    pts = [p for p in pts if not (60 < p[0] < 170 and 70 < p[1] < 150)]
    return picture("forest-fire", "fires in a thick forest and a water bomber on its way.", f'''
    <rect id="forest-floor" width="{W}" height="{H}" fill="#3b7a37"/>
    <path id="lake" d="M 60 96 C 70 66 130 62 160 82 C 184 100 170 142 130 146 C 90 150 52 128 60 96 Z" fill="#3aa0d8" stroke="#2f7ab8" stroke-width="2"/>
    {waves([(84, 96), (110, 118)], opacity=0.45)}
    {trees(pts, greens=("#2f6e31", "#3f8f3a", "#4fa544", "#276228"))}
    <g id="smoke" fill="#8a8a8a" opacity="0.55"><circle cx="238" cy="60" r="18"/><circle cx="254" cy="44" r="14"/><circle cx="268" cy="30" r="11"/><circle cx="206" cy="150" r="14"/><circle cx="220" cy="138" r="10"/></g>
    {flame(232, 72, 1.2, ident="-ridge")}
    {flame(258, 84, 0.9, ident="-ridge-2")}
    {flame(200, 160, 1.0, ident="-valley")}
    <path id="airstrip" d="M 10 30 L 130 18" stroke="#8a6a44" stroke-width="14" stroke-linecap="round"/>
    {runway(70, 24, 110, -6, width=12, surface="#6d6354", marker="#ff4a2a", ident="-strip")}
    <path id="water-drop" d="M 214 110 C 232 100 246 92 262 80" stroke="#8fd3ff" stroke-width="6" stroke-linecap="round" stroke-dasharray="2 6" opacity="0.9"/>
    {airliner(200, 118, -30, 0.85, body="#ffcf3a", stripe="#e53b2a", ident="-water-bomber")}
    ''')


def carrier_storm():
    return picture("carrier-storm", "an aircraft carrier on a rough sea under storm clouds.", f'''
    <rect id="sea" width="{W}" height="{H}" fill="#2a5878"/>
    {waves([(20, 20), (80, 40), (150, 20), (240, 30), (20, 190), (100, 170), (250, 190), (280, 120), (40, 110)], opacity=0.5)}
    <g id="carrier" transform="translate(170 118) rotate(-10)">
      <path d="M -110 -14 L 80 -18 C 110 -16 124 -6 128 0 C 124 8 110 20 80 22 L -110 18 Z" fill="#000000" opacity="0.3" transform="translate(4 7)"/>
      <path id="hull" d="M -110 -14 L 80 -18 C 110 -16 124 -6 128 0 C 124 8 110 20 80 22 L -110 18 Z" fill="#7d8790" stroke="#2c3238" stroke-width="2"/>
      <path id="angled-deck" d="M -104 -6 L 100 -12 M -104 8 L 40 18" stroke="#ffffff" stroke-width="1.6" stroke-dasharray="7 5"/>
      <path id="deck-marker" d="M -100 -10 L -100 14" stroke="#ff8a1c" stroke-width="4"/>
      <rect id="island" x="30" y="10" width="26" height="10" rx="2" fill="#b7c0c8" stroke="#2c3238" stroke-width="1.4"/>
    </g>
    {jet(110, 108, -12, 0.55, ident="-on-deck")}
    {flight_path("M 40 70 C 20 90 30 120 60 126")}
    {jet(52, 56, 40, 0.8, ident="-landing")}
    {cloud(256, 52, 1.6, fill="#59626d", opacity=0.9, ident="-storm-1")}
    {cloud(60, 190, 1.3, fill="#59626d", opacity=0.75, ident="-storm-2")}
    <path id="lightning" d="M 252 70 L 240 96 L 252 96 L 238 126 L 262 90 L 250 90 L 262 70 Z" fill="#ffe45a" stroke="#b8860b" stroke-width="1.5" stroke-linejoin="round"/>
    <g id="rain" stroke="#cfe6f7" stroke-width="1.4" stroke-linecap="round" opacity="0.55">
      {"".join(f'<path d="M {x} {y} l -5 10"/>' for x, y in [(200, 100), (222, 130), (280, 104), (300, 140), (170, 30), (130, 60), (300, 200), (180, 190), (150, 160)])}
    </g>
    ''')


def combat():
    return picture("combat", "blue and red fighters dogfight over a front-line airfield.", f'''
    <rect id="ground" width="{W}" height="{H}" fill="#9db56a"/>
    <path id="fields" d="M 0 0 L 120 0 L 90 80 L 0 100 Z M 220 150 L 320 130 L 320 230 L 240 230 Z" fill="#b5c27a"/>
    <path id="road" d="M 0 150 C 80 140 160 170 320 110" fill="none" stroke="#c9b98a" stroke-width="6"/>
    {trees([(140, 20, 7), (152, 30, 6), (300, 20, 7), (30, 200, 7), (200, 210, 6), (60, 120, 6)])}
    {runway(190, 180, 150, -16, marker="#3fa7ff", ident="-friendly")}
    <path id="missile-trail" d="M 120 96 C 150 80 180 70 214 58" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.75"/>
    <path id="missile" d="M 214 58 l 8 -3" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>
    <g id="explosion" transform="translate(250 40)">
      <path d="M 0 -20 L 6 -7 L 20 -10 L 10 0 L 20 10 L 6 7 L 0 20 L -6 7 L -20 10 L -10 0 L -20 -10 L -6 -7 Z" fill="#ff8a1c" stroke="#a8320c" stroke-width="1.5" stroke-linejoin="round"/>
      <circle r="7" fill="#ffe45a"/>
    </g>
    {jet(112, 100, -20, 0.95, body="#cfe0f0", accent="#2f7cc4", ident="-friendly")}
    {jet(280, 92, 160, 0.85, body="#e8b0a8", accent="#d23a2a", ident="-enemy")}
    ''')


def desert():
    return picture("desert", "a desert airport among dunes, with an oasis.", f'''
    <rect id="sand" width="{W}" height="{H}" fill="#ebcb82"/>
    <g id="dunes" fill="none" stroke="#d3a95c" stroke-width="5" stroke-linecap="round">
      <path d="M 10 30 C 40 10 70 40 100 20"/><path d="M 200 20 C 230 4 260 34 300 14"/><path d="M 230 200 C 260 180 290 210 316 190"/><path d="M 150 210 C 170 196 190 214 210 204"/>
    </g>
    <path id="oasis" d="M 40 150 C 40 132 70 124 90 134 C 106 142 100 166 80 170 C 60 174 40 166 40 150 Z" fill="#3aa0d8" stroke="#7fc35a" stroke-width="6"/>
    {palms([(36, 138), (98, 140), (64, 124), (92, 170)])}
    <g id="rocks" fill="#b98b56" stroke="#8a6436" stroke-width="1.2"><path d="M 270 150 l 10 -6 l 8 6 l -4 8 l -12 0 z"/><path d="M 150 40 l 7 -4 l 6 5 l -4 6 l -8 -1 z"/></g>
    {runway(190, 104, 200, 18, width=16, surface="#8a7f70", marker="#ff8a1c", ident="-main")}
    <rect id="terminal" x="230" y="52" width="40" height="18" rx="3" fill="#f6eedd" stroke="{NAVY}" stroke-width="1.4"/>
    {flight_path("M 136 40 C 130 60 110 70 100 76")}
    {airliner(140, 32, 110, 0.85, ident="-arriving")}
    {helicopter(284, 194, -150, 0.8, body="#e8e8e8", ident="-desert")}
    ''')


def alien_invasion():
    return picture("alien-invasion", "a flying saucer hovering over an airport beside a glowing portal.", f'''
    <rect id="ground" width="{W}" height="{H}" fill="#5f8a5a"/>
    <rect id="purple-haze" width="{W}" height="{H}" fill="#7a3fb0" opacity="0.28"/>
    {trees([(20, 20, 8), (40, 30, 6), (300, 200, 8), (280, 214, 6), (230, 20, 6), (150, 200, 7)], greens=("#3d6e47", "#4b7e52"))}
    {runway(150, 160, 200, -8, marker="#3fcf6a", ident="-besieged")}
    <g id="portal" transform="translate(260 150)">
      <ellipse rx="34" ry="34" fill="#c36bff" opacity="0.25"/>
      <ellipse rx="24" ry="24" fill="none" stroke="#e3a8ff" stroke-width="5"/>
      <path d="M 0 -16 C 12 -14 16 0 8 8 C 0 14 -10 8 -8 0 C -6 -6 2 -6 2 0" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>
    </g>
    <g id="saucer" transform="translate(160 74)">
      <circle r="50" fill="#9bff8a" opacity="0.18"/>
      <ellipse cx="5" cy="8" rx="44" ry="44" fill="#000000" opacity="0.25"/>
      <circle r="42" fill="#aab4c0" stroke="#3c4450" stroke-width="2.5"/>
      <circle r="32" fill="none" stroke="#7c8794" stroke-width="2"/>
      <circle r="16" fill="#9bff8a" stroke="#2c7a3a" stroke-width="2"/>
      <circle cx="-5" cy="-5" r="5" fill="#ffffff" opacity="0.7"/>
      <g fill="#ffe45a" stroke="#b8860b" stroke-width="1">{"".join(f'<circle cx="{37 * math.cos(a):.1f}" cy="{37 * math.sin(a):.1f}" r="3"/>' for a in [i * math.pi / 4 for i in range(8)])}</g>
    </g>
    {flight_path("M 282 40 C 250 60 240 110 220 140")}
    {airliner(292, 30, 140, 0.8, ident="-fleeing")}
    {jet(60, 58, 20, 0.8, body="#cfe0f0", ident="-defender")}
    ''')


def arctic():
    return picture("arctic", "an airstrip on the polar ice between dark water leads.", f'''
    <rect id="ice" width="{W}" height="{H}" fill="#e6f2fa"/>
    <path id="water-lead" d="M 0 40 C 40 50 70 30 110 42 C 140 50 166 30 182 0 L 200 0 C 184 40 150 66 104 58 C 70 50 40 68 0 58 Z" fill="#2a6f9e"/>
    <path id="water-pool" d="M 240 160 C 250 140 290 140 300 156 C 310 172 290 190 266 188 C 246 186 236 174 240 160 Z" fill="#2a6f9e"/>
    <g id="cracks" fill="none" stroke="#9cc4de" stroke-width="1.6" stroke-linecap="round">
      <path d="M 20 120 l 30 10 l 20 -8 l 24 14"/><path d="M 200 20 l 20 16 l 30 -4 l 20 20"/><path d="M 120 200 l 24 -10 l 20 8"/>
    </g>
    <g id="ice-floes" fill="#ffffff" stroke="#9cc4de" stroke-width="1.2"><path d="M 150 44 l 10 -4 l 8 5 l -6 6 l -10 0 z"/><path d="M 270 168 l 8 -3 l 6 4 l -5 4 z"/></g>
    {runway(200, 110, 190, 10, width=16, surface="#6f7e8c", marker="#3fa7ff", ident="-ice")}
    <g id="huts" fill="#e53b2a" stroke="{NAVY}" stroke-width="1.4"><rect x="120" y="140" width="18" height="12" rx="2"/><rect x="144" y="146" width="14" height="10" rx="2"/></g>
    <g id="penguins">
      {"".join(f'<g transform="translate({x} {y})"><ellipse rx="3.2" ry="4.2" fill="#1c2430"/><ellipse cy="1" rx="1.8" ry="2.8" fill="#ffffff"/></g>' for x, y in [(60, 150), (68, 156), (76, 148), (250, 200)])}
    </g>
    <g id="snowflakes" fill="#ffffff" opacity="0.9">{"".join(f'<circle cx="{x}" cy="{y}" r="1.8"/>' for x, y in [(30, 20), (90, 90), (160, 30), (230, 70), (300, 100), (200, 190), (40, 200), (130, 120)])}</g>
    {flight_path("M 270 40 C 280 70 270 90 250 104")}
    {airliner(262, 30, 70, 0.8, body="#ffffff", stripe="#3fa7ff", ident="-arriving")}
    {helicopter(296, 206, -130, 0.75, body="#e53b2a", ident="-rescue")}
    ''')


LEVELS = {
    "harbour": harbour, "islands": islands, "mountains": mountains, "air-base": air_base,
    "night-city": night_city, "forest-fire": forest_fire, "carrier-storm": carrier_storm,
    "combat": combat, "desert": desert, "alien-invasion": alien_invasion, "arctic": arctic,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for folder, scene in LEVELS.items():
        with open(os.path.join(OUT, f"level-selection-{folder}.svg"), "w", encoding="utf-8") as f:
            f.write(scene())


if __name__ == "__main__":
    main()
