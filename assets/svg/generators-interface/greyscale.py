#!/usr/bin/env python3
"""Writes the grey twin of a coloured interface picture.

    greyscale.py SOURCE.svg TARGET.svg

Every colour written in the source (#rgb, #rrggbb, rgb(r,g,b) and the few colour names the
interface SVGs use) becomes a grey of the same brightness, pulled a little towards a middle grey
so that "not yet earned" and "not yet open" pictures look faded rather than just black and white.
Shapes, gradients and opacities are kept, so the twin lines up with the source pixel for pixel.
Run it again whenever the coloured picture changes; never edit the grey file by hand.
"""

import re
import sys

NAMED = {"white": (255, 255, 255), "black": (0, 0, 0), "red": (255, 0, 0), "yellow": (255, 255, 0),
         "orange": (255, 165, 0), "gold": (255, 215, 0), "green": (0, 128, 0), "blue": (0, 0, 255)}

# Softening: 0 keeps the plain luminance, 1 flattens everything to MID.
SOFTEN = 0.22
MID = 150


def grey(r, g, b):
    y = 0.299 * r + 0.587 * g + 0.114 * b
    y = y + (MID - y) * SOFTEN
    v = max(0, min(255, int(round(y))))
    return "#%02x%02x%02x" % (v, v, v)


def convert(text):
    def hex_colour(match):
        h = match.group(1)
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        return grey(int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16))

    def rgb_colour(match):
        return grey(*(int(v) for v in match.groups()))

    def named_colour(match):
        return match.group(1) + grey(*NAMED[match.group(2)]) + match.group(3)

    text = re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", hex_colour, text)
    text = re.sub(r"rgb\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)", rgb_colour, text)
    names = "|".join(NAMED)
    text = re.sub(r'((?:fill|stroke|stop-color|flood-color)\s*[=:]\s*"?)(%s)(["; ])' % names, named_colour, text)
    return text


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source, target = argv[1], argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    text = convert(text)
    note = "<!-- Grey twin of %s, written by generators-interface/greyscale.py: do not edit. -->\n" % (
        source.split("/")[-1])
    if text.startswith("<?xml"):
        end = text.index("?>") + 2
        text = text[:end] + "\n" + note + text[end:].lstrip("\n")
    else:
        text = note + text
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
