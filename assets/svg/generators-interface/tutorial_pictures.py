#!/usr/bin/env python3
"""Writes the tutorial pictures and the first-time tutorial picture.

    tutorial_pictures.py

- ../interface/tutorial/tutorial/tutorial-page-<n>.svg (600 x 300): one picture per page of
  the tutorial (the data file names them with the frame format "tutorial-page-%d").
- ../../textures/game-interface/first-time-tutorial.svg (520 x 260): the picture of the
  one-time overlay before the very first game ("game-interface/first-time-tutorial.png").

Every picture is a little framed playfield with the same aircraft, runways and the cartoon glove
the player is meant to copy. The words are the game's (localised texts around the picture).
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from level_pictures import airliner, jet, helicopter, runway, helipad, flight_path, trees, cloud, flame  # noqa: E402

TUTORIAL_DIR = os.path.join(HERE, "..", "interface", "tutorial", "tutorial")
FIRST_TIME = os.path.join(HERE, "..", "..", "textures", "game-interface", "first-time-tutorial.svg")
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


def page_draw_path():
    return framed(600, 300, "Tutorial 1: touch an aircraft and draw its path to a runway of its colour.", f'''
    <path id="sea" d="M 0 0 L 210 0 C 180 90 230 180 160 300 L 0 300 Z" fill="#3aa0d8"/>
    {trees([(560, 40, 14), (530, 260, 12), (570, 230, 10), (250, 30, 10)])}
    {runway(430, 180, 230, -18, width=26, marker="#ff8a1c", ident="-orange")}
    {runway(400, 70, 170, 8, width=22, marker="#3fa7ff", ident="-blue")}
    <path id="drawn-path" d="M 126 120 C 190 110 220 200 280 220 C 310 230 320 222 334 212" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-dasharray="2 11"/>
    {airliner(110, 122, 0, 1.7, stripe="#ff8a1c", ident="-orange")}
    {airliner(520, 110, 200, 1.3, stripe="#3fa7ff", ident="-blue")}
    {ripple(334, 212)}
    ''', overlay=hand(334, 212, -40, 1.15))


def page_helicopter():
    return framed(600, 300, "Tutorial 2: helicopters land on the helipad of their colour.", f'''
    <rect id="apron" x="300" y="40" width="250" height="210" rx="20" fill="#8a8e8f"/>
    {helipad(380, 110, 34, marker="#ffcf3a", ident="-yellow")}
    {helipad(480, 190, 34, marker="#3fcf6a", ident="-green")}
    {trees([(60, 250, 14), (90, 270, 10), (250, 40, 12), (40, 40, 10)])}
    <path id="drawn-path" d="M 150 150 C 220 120 300 100 380 110" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-dasharray="2 11"/>
    {helicopter(130, 160, -20, 2.0, body="#ffcf3a", ident="-yellow")}
    {ripple(380, 110)}
    ''', overlay=hand(380, 110, -40, 1.15))


def page_keep_apart():
    return framed(600, 300, "Tutorial 3: aircraft that come too close flash a warning; if they touch, the game is over.", f'''
    <path id="sea" d="M 0 220 C 150 190 350 260 600 210 L 600 300 L 0 300 Z" fill="#3aa0d8"/>
    {warning_ring(230, 130, 62)}
    {warning_ring(330, 150, 62)}
    {airliner(230, 130, 15, 1.6, ident="-east")}
    {airliner(330, 150, 195, 1.6, stripe="#3fa7ff", ident="-west")}
    <g id="crash-star" transform="translate(480 90)">
      <path d="M 0 -34 L 10 -12 L 34 -16 L 16 0 L 34 16 L 10 12 L 0 34 L -10 12 L -34 16 L -16 0 L -34 -16 L -10 -12 Z" fill="#ff8a1c" stroke="#a8320c" stroke-width="3" stroke-linejoin="round"/>
      <circle r="12" fill="#ffe45a"/>
    </g>
    ''', ground="#7fbf5a")


def page_speed():
    cx, cy = 84, 232
    return framed(600, 300, "Tutorial 4: tap the lower left corner to fly at double speed, tap twice to keep it.", f'''
    <path id="sea" d="M 340 0 L 600 0 L 600 300 L 420 300 C 380 200 420 100 340 0 Z" fill="#3aa0d8"/>
    {runway(230, 80, 220, -6, width=24, marker="#ff8a1c", ident="-main")}
    <path id="speed-trail" d="M 380 180 L 470 168 M 392 196 L 466 186" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
    {airliner(500, 170, -8, 1.5, ident="-fast")}
    <rect id="corner-area" x="0" y="180" width="190" height="120" fill="#0b2444" opacity="0.22"/>
    <g id="speed-glyph" transform="translate({cx} {cy})" fill="#ffffff" stroke="{NAVY}" stroke-width="5" stroke-linejoin="round">
      <path d="M -44 -26 L 0 0 L -44 26 Z"/><path d="M 0 -26 L 44 0 L 0 26 Z"/>
    </g>
    {ripple(cx + 6, cy, "-tap")}
    <g id="double-tap-marks" stroke="#ffffff" stroke-width="4" stroke-linecap="round">
      <path d="M 118 196 L 130 184 M 128 210 L 146 204"/>
    </g>
    ''', overlay=hand(cx + 6, cy, -40, 1.05))


def page_weather():
    spiral = " ".join(f"{'M' if i == 0 else 'L'} {470 + (4 + i * 1.1) * math.cos(i * 0.45):.1f} {150 + (4 + i * 1.1) * math.sin(i * 0.45) * 0.8:.1f}"
                      for i in range(48))
    return framed(600, 300, "Tutorial 5: clouds slow aircraft down and tornadoes throw them off their paths.", f'''
    <path id="sea" d="M 0 0 L 600 0 L 600 70 C 400 100 200 40 0 90 Z" fill="#3aa0d8"/>
    {cloud(170, 150, 2.6, opacity=0.92, ident="-slow")}
    {airliner(120, 160, 0, 1.4, ident="-in-cloud")}
    <g id="tornado" opacity="0.9">
      <ellipse cx="470" cy="150" rx="70" ry="56" fill="#9aa8b8" opacity="0.35"/>
      <path d="{spiral}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>
    </g>
    <path id="thrown-path" d="M 380 240 C 420 220 440 200 450 180" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-dasharray="2 10"/>
    {airliner(372, 246, 150, 1.3, stripe="#3fa7ff", ident="-spun")}
    ''', ground="#7fbf5a")


def page_fuel():
    return framed(600, 300, "Tutorial 6: aircraft low on fuel show their seconds left; land them first.", f'''
    {runway(400, 200, 260, -10, width=26, marker="#3fcf6a", ident="-green")}
    {trees([(60, 260, 14), (100, 40, 12), (540, 60, 12), (560, 270, 10)])}
    <path id="drawn-path" d="M 200 110 C 260 130 260 200 290 214" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-dasharray="2 11"/>
    {airliner(180, 106, 15, 1.6, stripe="#3fcf6a", ident="-thirsty")}
    <g id="fuel-label" transform="translate(180 52)">
      <rect x="-50" y="-20" width="100" height="38" rx="19" fill="#0b2444" opacity="0.75"/>
      <path d="M -30 -10 C -26 -4 -22 0 -22 4 C -22 9 -26 11 -30 11 C -34 11 -38 9 -38 4 C -38 0 -34 -4 -30 -10 Z" fill="#ff3b3b" stroke="#ffffff" stroke-width="2"/>
      <g fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round">
        <path d="M -10 -8 L 0 -8 L -6 0 C 0 0 4 2 4 6 C 4 12 -6 12 -10 8"/>
        <path d="M 22 -8 C 14 -8 12 -2 12 3 C 12 9 15 11 19 11 C 24 11 26 8 26 4 C 26 0 23 -2 19 -2 C 16 -2 13 0 12 3"/>
      </g>
    </g>
    ''', ground="#8cc864")


def page_missions():
    return framed(600, 300, "Tutorial 7: special missions: air combat, fire fighting and an alien invasion.", f'''
    <rect id="combat-ground" x="0" y="0" width="200" height="300" fill="#9db56a"/>
    <rect id="fire-ground" x="200" y="0" width="200" height="300" fill="#3b7a37"/>
    <rect id="alien-ground" x="400" y="0" width="200" height="300" fill="#6a5a8a"/>
    <path id="dividers" d="M 200 0 L 200 300 M 400 0 L 400 300" stroke="#fffaf0" stroke-width="6"/>
    <path id="missile-trail" d="M 50 210 C 80 170 110 140 140 110" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>
    {jet(60, 220, -60, 1.5, ident="-friendly")}
    {jet(150, 90, 120, 1.3, body="#e8b0a8", accent="#d23a2a", ident="-enemy")}
    {trees([(230, 40, 12), (370, 60, 13), (250, 250, 12), (360, 250, 14), (220, 150, 10), (380, 160, 10)], greens=("#2f6e31", "#4fa544"))}
    {flame(300, 200, 2.0, ident="-blaze")}
    <path id="water-drop" d="M 250 120 C 280 140 300 160 320 190" stroke="#8fd3ff" stroke-width="9" stroke-linecap="round" stroke-dasharray="3 10"/>
    {airliner(240, 110, 40, 1.4, body="#ffcf3a", stripe="#e53b2a", ident="-water-bomber")}
    <g id="saucer" transform="translate(500 140)">
      <circle r="62" fill="#9bff8a" opacity="0.18"/>
      <circle r="50" fill="#aab4c0" stroke="#3c4450" stroke-width="3"/>
      <circle r="38" fill="none" stroke="#7c8794" stroke-width="2.5"/>
      <circle r="19" fill="#9bff8a" stroke="#2c7a3a" stroke-width="2.5"/>
      <g fill="#ffe45a" stroke="#b8860b" stroke-width="1.2">{"".join(f'<circle cx="{44 * math.cos(a):.1f}" cy="{44 * math.sin(a):.1f}" r="4"/>' for a in [i * math.pi / 4 for i in range(8)])}</g>
    </g>
    {jet(540, 250, -130, 1.1, ident="-defender")}
    ''')


def first_time():
    return framed(520, 260, "First-time tutorial: touch the aircraft and draw a path to the runway of its colour.", f'''
    <path id="sea" d="M 0 0 L 150 0 C 120 90 170 170 110 260 L 0 260 Z" fill="#3aa0d8"/>
    {trees([(480, 40, 12), (460, 230, 11), (220, 30, 9)])}
    {runway(370, 170, 210, -16, width=26, marker="#ff8a1c", ident="-orange")}
    <path id="drawn-path" d="M 116 96 C 180 90 200 170 250 192 C 270 200 280 198 290 194" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-dasharray="2 11"/>
    {airliner(96, 98, 0, 1.7, stripe="#ff8a1c", ident="-orange")}
    {ripple(290, 194)}
    ''', overlay=hand(290, 194, -40, 1.1))


PAGES = [page_draw_path, page_helicopter, page_keep_apart, page_speed, page_weather, page_fuel, page_missions]


def main():
    os.makedirs(TUTORIAL_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(FIRST_TIME), exist_ok=True)
    for n, page in enumerate(PAGES, start=1):
        with open(os.path.join(TUTORIAL_DIR, f"tutorial-page-{n}.svg"), "w", encoding="utf-8") as f:
            f.write(page())
    with open(FIRST_TIME, "w", encoding="utf-8") as f:
        f.write(first_time())


if __name__ == "__main__":
    main()
