#!/usr/bin/env python3
"""Writes the tutorial pictures and the first-time tutorial picture.

    tutorial_pictures.py

- ../interface/tutorial/tutorial/tutorial-page-<n>.svg (600 x 300): one picture per page of
  the tutorial (the data file names them with the frame format "tutorial-page-%d").
- ../../textures/game-interface/first-time-tutorial.svg (520 x 260): the picture of the
  one-time overlay before the very first game ("game-interface/first-time-tutorial.png").
- ../../textures/game-interface/first-time-tutorial-landing.svg (520 x 260): its second card,
  planes landing from the approach-lights end and helicopters on their pads
  ("game-interface/first-time-tutorial-landing.png").

Every picture is a little framed playfield with the same aircraft, runways and the cartoon glove
the player is meant to copy. The words are the game's (localised texts around the picture).
"""

import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from level_pictures import airliner, jet, helicopter, runway, helipad, flight_path, trees, cloud, flame  # noqa: E402

TUTORIAL_DIR = os.path.join(HERE, "..", "interface", "tutorial", "tutorial")
FIRST_TIME = os.path.join(HERE, "..", "..", "textures", "game-interface", "first-time-tutorial.svg")
FIRST_TIME_LANDING = os.path.join(HERE, "..", "..", "textures", "game-interface", "first-time-tutorial-landing.svg")
NAVY = "#123a66"


def hand(x, y, angle=-20, s=1.0, ident=""):
    """Cartoon glove whose index fingertip is at (x, y)."""
    return f'''<g id="hand{ident}" transform="translate({x} {y}) rotate({angle}) scale({s})">
      <g transform="translate(4 6)" fill="#000000" opacity="0.25">
        <rect x="-7" y="0" width="14" height="36" rx="7"/><rect x="-9" y="24" width="40" height="36" rx="13"/><rect x="-5" y="56" width="38" height="13" rx="5"/>
      </g>
      <g fill="#ffffff" stroke="{NAVY}" stroke-width="2.6" stroke-linejoin="round">
        <rect id="cuff" x="-5" y="56" width="38" height="13" rx="5" fill="#dfe9f2"/>
        <rect id="palm" x="-9" y="24" width="40" height="36" rx="13"/>
        <rect id="index-finger" x="-7" y="0" width="14" height="38" rx="7"/>
        <path id="curled-fingers" d="M 8 30 C 8 24 18 24 18 30 M 18 32 C 18 26 28 26 28 33" fill="none"/>
        <ellipse id="thumb" cx="-9" cy="44" rx="7" ry="11" transform="rotate(-25 -9 44)"/>
      </g>
      <path d="M 2 60 L 26 60" stroke="{NAVY}" stroke-width="1.6" opacity="0.4"/>
    </g>'''


def ripple(x, y, ident=""):
    return (f'<g id="touch{ident}" fill="none" stroke="#ffffff" stroke-width="3">'
            f'<circle cx="{x}" cy="{y}" r="10" opacity="0.9"/><circle cx="{x}" cy="{y}" r="18" opacity="0.5"/>'
            f'<circle cx="{x}" cy="{y}" r="26" opacity="0.25"/></g>')


def warning_ring(x, y, r=30):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ff3b3b" fill-opacity="0.18" stroke="#ff3b3b" stroke-width="3.5" '
            f'stroke-dasharray="8 6"/>')


def framed(width, height, title, body, ground="#6fbf55", overlay=""):
    """A framed little playfield; overlay (the glove) is drawn over the frame, unclipped."""
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- {title}
     Written by generators-interface/tutorial_pictures.py (edit the scene there and run it again). -->
<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <defs>
    <clipPath id="field-clip"><rect x="14" y="12" width="{width - 28}" height="{height - 28}" rx="22"/></clipPath>
    <linearGradient id="field-light" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.18"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <rect id="shadow" x="12" y="18" width="{width - 20}" height="{height - 22}" rx="30" fill="#000000" opacity="0.35"/>
  <rect id="frame-rim" x="6" y="4" width="{width - 12}" height="{height - 12}" rx="30" fill="{NAVY}"/>
  <rect id="frame" x="10" y="8" width="{width - 20}" height="{height - 20}" rx="26" fill="#fffaf0"/>
  <g id="field" clip-path="url(#field-clip)">
    <rect width="{width}" height="{height}" fill="{ground}"/>
    {body}
    <rect id="field-light" x="0" y="0" width="{width}" height="{height * 0.5}" fill="url(#field-light)"/>
  </g>
  {overlay}
</svg>
'''


SVG_ROOT = os.path.join(HERE, "..")
_embedded = [0]


def game_art(path, x, y, angle=0.0, s=1.0, tint=None, opacity=1.0):
    """One of the game's own frames (assets/svg/<path>.svg) centred at (x, y), turned clockwise by
    angle degrees and scaled by s; tint multiplies its colours as the game tints aircraft by the
    colour of their runway. Ids are made unique so several copies can share a picture."""
    _embedded[0] += 1
    prefix = f"art{_embedded[0]}-"
    with open(os.path.join(SVG_ROOT, path + ".svg"), encoding="utf-8") as f:
        art = f.read()
    art = re.sub(r"<\?xml[^>]*\?>", "", art)
    art = re.sub(r"<!--.*?-->", "", art, flags=re.S)
    art = re.sub(r"<title>.*?</title>", "", art, flags=re.S)
    art = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', art)
    art = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", art)
    art = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', art)
    width = float(re.search(r'<svg[^>]*\bwidth="([\d.]+)"', art).group(1))
    height = float(re.search(r'<svg[^>]*\bheight="([\d.]+)"', art).group(1))
    tint_filter = ""
    filter_ref = ""
    if tint:
        r, g, b = (int(tint[i:i + 2], 16) / 255 for i in (1, 3, 5))
        tint_filter = (f'<filter id="{prefix}tint" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                       f'values="{r:.3f} 0 0 0 0  0 {g:.3f} 0 0 0  0 0 {b:.3f} 0 0  0 0 0 1 0"/></filter>')
        filter_ref = f' filter="url(#{prefix}tint)"'
    return (f'<g transform="translate({x} {y}) rotate({angle}) scale({s}) translate({-width / 2} {-height / 2})" '
            f'opacity="{opacity}">{tint_filter}<g{filter_ref}>{art}</g></g>')


# The game's runway colours, as the aircraft that need them are tinted.
TINT = {"red": "#ff8080", "yellow": "#ffe066", "turquoise": "#66e8e0", "blue": "#7fb0ff", "green": "#8ce68c",
        "orange": "#ffb066"}


def strip(x, y, angle, colour, short=False, lights="on"):
    """A runway as the game draws it: asphalt under the game's own light frame of that colour
    (approach lights at the -x end, where aircraft come in; +x is the landing roll)."""
    length, width = (214, 30) if short else (304, 34)
    name = f"runway-short-{colour}-{lights}" if short else f"runway-{colour}-{lights}"
    return (f'<g transform="translate({x} {y}) rotate({angle})">'
            f'<rect x="{-length / 2 + 22}" y="{-width / 2}" width="{length - 22}" height="{width}" rx="4" fill="#4e535a"/>'
            f'<rect x="{-length / 2 + 22}" y="{-width / 2}" width="{length - 22}" height="{width}" rx="4" fill="none" '
            f'stroke="#d9dde2" stroke-width="1.5" opacity="0.5"/></g>'
            + game_art(f"sprites/{name}", x, y, angle))


def pad(x, y, colour, s=1.0):
    return (f'<circle cx="{x}" cy="{y}" r="{34 * s}" fill="#6b7077"/>'
            f'<circle cx="{x}" cy="{y}" r="{34 * s}" fill="none" stroke="#d9dde2" stroke-width="2" opacity="0.6"/>'
            + game_art(f"sprites/helipad-{colour}-on", x, y, 0, s))


def drawn(d, ident="", colour="#ffffff"):
    return (f'<path id="drawn-path{ident}" d="{d}" fill="none" stroke="{colour}" stroke-width="5" '
            f'stroke-linecap="round" stroke-dasharray="2 11"/>')


def cross(x, y, r=16):
    return (f'<g id="refused" transform="translate({x} {y})"><circle r="{r + 6}" fill="#ffffff" opacity="0.85"/>'
            f'<path d="M {-r / 2} {-r / 2} L {r / 2} {r / 2} M {r / 2} {-r / 2} L {-r / 2} {r / 2}" stroke="#e0322c" '
            f'stroke-width="6" stroke-linecap="round"/></g>')


def tick(x, y, r=16):
    return (f'<g id="accepted" transform="translate({x} {y})"><circle r="{r + 6}" fill="#ffffff" opacity="0.85"/>'
            f'<path d="M {-r / 2} 0 L {-r / 8} {r / 2} L {r / 2} {-r / 2}" fill="none" stroke="#2f9e44" '
            f'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/></g>')


WATER = "#2f7f9a"
GRASS = "#6fae4f"


def page_draw_path():
    # The harbour's own airport: its red runway is landed on from the west.
    return framed(600, 300, "Tutorial 1: touch an aircraft and draw its path; it follows the line.", f"""
    {game_art("levels/harbour/land", 520, 150, 0, 0.75)}
    {game_art("levels/harbour/airport-harbour", 420, 150)}
    {game_art("sprites/runway-red-on", 420, 150 - 40)}
    {game_art("levels/harbour/boat-1", 150, 250, -20)}
    {drawn("M 112 92 C 170 100 190 150 230 140 C 270 130 290 110 332 110")}
    {game_art("sprites/B737", 84, 86, 12, 1.15, tint=TINT["red"])}
    {ripple(332, 110)}
    """, ground=WATER, overlay=hand(332, 110, -40, 1.1))


def page_colours():
    return framed(600, 300, "Tutorial 2: each aircraft is tinted in the colour of its runway.", f"""
    {strip(400, 80, 0, "turquoise")}
    {strip(410, 220, 0, "yellow", short=True)}
    {drawn("M 96 120 C 150 100 200 80 262 80", "-turquoise")}
    {drawn("M 110 222 C 170 240 240 222 316 220", "-yellow")}
    {game_art("sprites/A330", 70, 128, -15, 1.0, tint=TINT["turquoise"])}
    {game_art("sprites/ATR-72", 86, 218, 15, 1.0, tint=TINT["yellow"])}
    {tick(560, 80)}{tick(560, 220)}
    """, ground=GRASS)


def page_threshold():
    return framed(600, 300, "Tutorial 3: planes land from the threshold end, where the approach lights are.", f"""
    {strip(330, 150, 0, "red")}
    {drawn("M 110 220 C 130 170 150 150 190 150", "-good")}
    {game_art("sprites/CRJ-200", 96, 236, -60, 1.1, tint=TINT["red"])}
    {tick(150, 100)}
    {drawn("M 540 64 C 530 100 515 130 470 150", "-wrong", colour="#ffd0d0")}
    {game_art("sprites/CRJ-200", 548, 52, 115, 1.0, tint=TINT["red"])}
    {cross(520, 70)}
    """, ground=GRASS)


def page_helicopter():
    return framed(600, 300, "Tutorial 4: helicopters land on the helipad of their colour, from any side.", f"""
    <rect id="apron" x="330" y="40" width="220" height="220" rx="24" fill="#8a8e8f"/>
    {pad(400, 110, "yellow")}
    {pad(480, 200, "green")}
    {drawn("M 150 160 C 220 140 300 110 370 110", "-yellow")}
    {drawn("M 150 250 C 260 260 400 250 460 214", "-green")}
    {game_art("sprites/Seaking", 122, 168, -15, 1.6, tint=TINT["yellow"])}
    {game_art("sprites/rotor-seaking", 128, 166, 0, 1.6)}
    {game_art("sprites/Bell-206", 120, 248, 5, 1.6, tint=TINT["green"])}
    {game_art("sprites/rotor-bell", 126, 249, 0, 1.6)}
    {ripple(370, 110)}
    """, ground=GRASS, overlay=hand(370, 110, -40, 1.05))


def page_keep_apart():
    return framed(600, 300, "Tutorial 5: aircraft that come too close warn; if they touch, the game is over.", f"""
    {game_art("sprites/planeWarning", 250, 140, 0, 2.2, tint="#ff4040")}
    {game_art("sprites/planeWarning", 350, 160, 0, 2.2, tint="#ff4040")}
    {drawn("M 90 100 C 150 110 200 125 222 133", "-east")}
    {drawn("M 520 200 C 460 190 410 175 380 168", "-west")}
    {game_art("sprites/B737", 250, 140, 15, 1.2, tint=TINT["blue"])}
    {game_art("sprites/B747", 350, 160, 195, 1.2, tint=TINT["orange"])}
    """, ground=WATER)


def page_speed():
    cx, cy = 86, 236
    return framed(600, 300, "Tutorial 6: the lower left corner doubles the speed, the lower right pauses.", f"""
    {strip(400, 90, 0, "red")}
    <path id="speed-trail" d="M 200 150 L 280 140 M 212 166 L 276 158" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
    {game_art("sprites/F-18", 330, 140, -8, 1.4, tint=TINT["red"])}
    <rect id="speed-corner" x="0" y="176" width="180" height="124" fill="#0b2444" opacity="0.25"/>
    {game_art("speed-interface/speed-interface-fast-forward", cx, cy, 0, 0.5)}
    <rect id="pause-corner" x="480" y="196" width="120" height="104" fill="#0b2444" opacity="0.25"/>
    <g id="pause-glyph" transform="translate(548 246)" fill="#ffffff" stroke="{NAVY}" stroke-width="4">
      <rect x="-20" y="-24" width="14" height="48" rx="4"/><rect x="6" y="-24" width="14" height="48" rx="4"/>
    </g>
    {ripple(cx + 6, cy, "-tap")}
    """, ground=GRASS, overlay=hand(cx + 6, cy, -40, 1.0))


def page_weather():
    return framed(600, 300, "Tutorial 7: clouds slow aircraft, tornadoes spin them off, obstacles are fatal.", f"""
    {game_art("levels/mountains/mountain-1", 520, 230, 0, 0.8)}
    {game_art("sprites/B737", 130, 130, 10, 1.0, tint=TINT["green"])}
    {game_art("sprites/cloud-02", 150, 120, 0, 1.1, opacity=0.85)}
    {game_art("sprites/tornado", 400, 110, 0, 0.9)}
    {drawn("M 230 240 C 300 250 360 240 420 200", "-thrown")}
    {game_art("sprites/Cessna-orange", 200, 236, 0, 1.3, tint=TINT["yellow"])}
    <g id="low-fuel" transform="translate(200 196)">
      <rect x="-30" y="-17" width="60" height="32" rx="16" fill="#0b2444" opacity="0.75"/>
      <path d="M -18 -9 L -6 -9 L -1 -4 L -1 10 L -18 10 Z" fill="#ff3b3b" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>
      <circle cx="14" cy="0" r="10" fill="none" stroke="#ffffff" stroke-width="2.5" opacity="0.5"/>
      <path d="M 14 -10 A 10 10 0 0 1 24 0" fill="none" stroke="#ff3b3b" stroke-width="3.5" stroke-linecap="round"/>
    </g>
    """, ground=GRASS)


def first_time():
    return framed(520, 260, "First-time tutorial: touch the aircraft and draw a path to the runway of its colour.", f'''
    <path id="sea" d="M 0 0 L 150 0 C 120 90 170 170 110 260 L 0 260 Z" fill="#3aa0d8"/>
    {trees([(480, 40, 12), (460, 230, 11), (220, 30, 9)])}
    {runway(370, 170, 210, -16, width=26, marker="#ff8a1c", ident="-orange")}
    <path id="drawn-path" d="M 116 96 C 180 90 200 170 250 192 C 270 200 280 198 290 194" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-dasharray="2 11"/>
    {airliner(96, 98, 0, 1.7, stripe="#ff8a1c", ident="-orange")}
    {ripple(290, 194)}
    ''', overlay=hand(290, 194, -40, 1.1))


def first_time_landing():
    return framed(520, 260, "First-time tutorial, second card: planes land from the approach lights, helicopters on their pad.", f"""
    {strip(196, 96, 0, "red", short=True)}
    {drawn("M 40 200 C 50 140 60 100 100 96", "-good")}
    {game_art("sprites/CRJ-200", 38, 214, -70, 0.95, tint=TINT["red"])}
    {tick(66, 60)}
    {drawn("M 330 200 C 320 150 310 110 280 100", "-wrong", colour="#ffd0d0")}
    {game_art("sprites/CRJ-200", 334, 214, -110, 0.95, tint=TINT["red"])}
    {cross(312, 150)}
    <rect id="apron" x="380" y="40" width="120" height="200" rx="20" fill="#8a8e8f"/>
    {pad(440, 100, "yellow", 0.9)}
    {drawn("M 440 214 C 440 180 440 150 440 128", "-yellow")}
    {game_art("sprites/Bell-206", 440, 220, -90, 1.3, tint=TINT["yellow"])}
    {game_art("sprites/rotor-bell", 440, 220, 0, 1.3)}
    """, ground=GRASS)


PAGES = [page_draw_path, page_colours, page_threshold, page_helicopter, page_keep_apart, page_speed, page_weather]


def main():
    os.makedirs(TUTORIAL_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(FIRST_TIME), exist_ok=True)
    for n, page in enumerate(PAGES, start=1):
        with open(os.path.join(TUTORIAL_DIR, f"tutorial-page-{n}.svg"), "w", encoding="utf-8") as f:
            f.write(page())
    with open(FIRST_TIME, "w", encoding="utf-8") as f:
        f.write(first_time())
    with open(FIRST_TIME_LANDING, "w", encoding="utf-8") as f:
        f.write(first_time_landing())


if __name__ == "__main__":
    main()
