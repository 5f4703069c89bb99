#!/usr/bin/env python3
"""Writes the desktop icon: one of the game's own aircraft climbing over a sea-blue tile, with the
dotted flight path the start page's logo draws behind its airliner.

The aircraft's drawing is copied in whole (as a nested <svg>), so the icon is one self-contained
file that any icon theme can scale, and a change to the aircraft's art shows in the icon too.

Usage: make_icon.py AIRCRAFT.svg OUT.svg
"""

import os
import sys
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
SIZE = 512
# Degrees the aircraft (drawn nose to the right) turns to climb towards the top right corner.
CLIMB = -38


def aircraft(path):
    root = ET.parse(path).getroot()
    if root.tag != f"{{{SVG}}}svg":
        raise SystemExit(f"{path}: not an SVG drawing")
    view = root.get("viewBox")
    if not view:
        raise SystemExit(f"{path}: has no viewBox")
    _, _, width, height = (float(v) for v in view.replace(",", " ").split())
    return root, width, height


def tile():
    # Rounded square, lit from the top left; a thin darker rim keeps it apart from a light panel.
    return f"""
  <defs>
    <linearGradient id="icon-sea" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#4d8fb3"/>
      <stop offset="1" stop-color="#23506d"/>
    </linearGradient>
    <radialGradient id="icon-light" cx="0.3" cy="0.25" r="0.7">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.28"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect x="16" y="16" width="480" height="480" rx="96" fill="url(#icon-sea)" stroke="#183a50" stroke-width="8"/>
  <rect x="16" y="16" width="480" height="480" rx="96" fill="url(#icon-light)"/>
  <path d="M 62 452 C 80 400 110 400 140 352" fill="none" stroke="#ffffff" stroke-width="18"
        stroke-linecap="round" stroke-dasharray="0.1 38" opacity="0.9"/>"""


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    plane, width, height = aircraft(sys.argv[1])
    ET.register_namespace("", SVG)
    ET.register_namespace("xlink", XLINK)

    # The aircraft fills about two thirds of the tile along its longer side, centred a little
    # up and to the right so the flight path has room behind it.
    span = 350.0
    scale = span / max(width, height)
    w, h = width * scale, height * scale
    cx, cy = 292.0, 222.0
    plane.set("x", f"{-w / 2:.2f}")
    plane.set("y", f"{-h / 2:.2f}")
    plane.set("width", f"{w:.2f}")
    plane.set("height", f"{h:.2f}")
    plane_text = ET.tostring(plane, encoding="unicode")

    out = f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Built by packaging/make_icon.py from {sys.argv[1].rsplit('/', 1)[-1]}: edit those, not this. -->
<svg xmlns="{SVG}" xmlns:xlink="{XLINK}" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <title>Wexmoor</title>{tile()}
  <g transform="translate({cx} {cy}) rotate({CLIMB})">
    {plane_text}
  </g>
</svg>
"""
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[2])), exist_ok=True)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
