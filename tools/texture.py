#!/usr/bin/env python3
"""Builds one standalone texture at one density.

    texture.py SOURCE ZOOM OUT.png

SOURCE is either an SVG (its width and height in design units; rendered so that the whole
viewport fills a whole number of pixels, which keeps a tileable picture tileable) or a Python
generator script, run as `python3 SCRIPT OUT.png ZOOM` with the same interpreter, which must
write OUT.png itself. Output is deterministic for a deterministic source.
"""

import os
import subprocess
import sys

from PIL import Image

from atlas import save_png
from svgraster import ContentError, rasterise, svg_size


def _exact_pixels(units, zoom, path, axis):
    pixels = units * zoom
    whole = int(round(pixels))
    if whole < 1:
        raise ContentError(f"{path}: {axis} {units} units is less than a pixel at zoom {zoom}")
    return whole


def build_svg(source, zoom, out_path):
    width_units, height_units = svg_size(source)
    width = _exact_pixels(width_units, zoom, source, "width")
    height = _exact_pixels(height_units, zoom, source, "height")
    save_png(rasterise(source, width, height), out_path)


def build_generated(source, zoom, out_path):
    temporary = out_path + ".gen.png"
    if os.path.exists(temporary):
        os.remove(temporary)
    result = subprocess.run([sys.executable, "-B", source, temporary, repr(zoom)], check=False)
    if result.returncode != 0 or not os.path.exists(temporary):
        raise ContentError(f"{source}: the generator failed (exit status {result.returncode})")
    # Re-save so every texture is stored the same way whatever the generator wrote.
    with Image.open(temporary) as image:
        image.load()
        rgba = image.convert("RGBA")
    os.remove(temporary)
    save_png(rgba, out_path)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, zoom_text, out_path = argv
    try:
        zoom = float(zoom_text)
        if not zoom > 0:
            raise ContentError(f"zoom must be positive, is {zoom_text}")
        os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
        if source.endswith(".svg"):
            build_svg(source, zoom, out_path)
        elif source.endswith(".py"):
            build_generated(source, zoom, out_path)
        else:
            raise ContentError(f"{source}: a texture source is an .svg or a .py generator")
    except (ContentError, ValueError, OSError) as error:
        print(f"texture.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
