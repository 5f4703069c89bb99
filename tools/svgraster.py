"""Reading an SVG's design size and rasterising it with rsvg-convert.

An SVG's width and height attributes are in design units (the game's 960 x 640
design resolution); a density's zoom says how many pixels one unit becomes
(xxhdpi 1, hdpi 0.5). Shared by the sprite-sheet packer and the texture builder.
"""

import io
import re
import shutil
import subprocess
import xml.etree.ElementTree as ET

from PIL import Image


class ContentError(Exception):
    """A source file the pipeline cannot use; the message names the file and why."""


_LENGTH = re.compile(r"^\s*([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*(px)?\s*$")


def _length(value, path, attribute):
    match = _LENGTH.match(value)
    if not match:
        raise ContentError(
            f"{path}: {attribute}=\"{value}\" is not a plain length in design units "
            "(write a number, optionally with px)")
    number = float(match.group(1))
    if number <= 0:
        raise ContentError(f"{path}: {attribute} must be positive, is {value}")
    return number


def svg_size(path):
    """Returns (width, height) of the SVG in design units, from width/height or the viewBox."""
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError) as error:
        raise ContentError(f"{path}: not a readable SVG file ({error})") from error
    if not root.tag.endswith("svg"):
        raise ContentError(f"{path}: the root element is <{root.tag}>, not <svg>")
    width = root.get("width")
    height = root.get("height")
    if width is not None and height is not None:
        return _length(width, path, "width"), _length(height, path, "height")
    view_box = root.get("viewBox")
    if view_box:
        parts = view_box.replace(",", " ").split()
        if len(parts) == 4:
            try:
                w, h = float(parts[2]), float(parts[3])
            except ValueError:
                w = h = 0.0
            if w > 0 and h > 0:
                return w, h
    raise ContentError(f"{path}: has neither width and height nor a usable viewBox")


def _rsvg():
    tool = shutil.which("rsvg-convert")
    if tool is None:
        raise ContentError("rsvg-convert is missing: run tools/install-deps.sh (package librsvg2-bin)")
    return tool


def rasterise(path, width_px, height_px):
    """Renders the whole SVG viewport into exactly width_px x height_px RGBA pixels."""
    command = [_rsvg(), "--format", "png", "--width", str(width_px), "--height", str(height_px), path]
    result = subprocess.run(command, capture_output=True, check=False)
    if result.returncode != 0:
        message = result.stderr.decode("utf-8", "replace").strip()
        raise ContentError(f"{path}: rsvg-convert failed: {message}")
    image = Image.open(io.BytesIO(result.stdout))
    image.load()
    image = image.convert("RGBA")
    if image.size != (width_px, height_px):
        raise ContentError(f"{path}: rsvg-convert produced {image.size}, expected {(width_px, height_px)}")
    return image


def pixel_size(units, zoom):
    """A length in design units at a zoom, in whole pixels: partial pixels are kept (rounded up)."""
    pixels = units * zoom
    whole = int(round(pixels))
    if abs(pixels - whole) < 1e-6:
        return max(1, whole)
    return max(1, int(pixels) + 1)
