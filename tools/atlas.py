#!/usr/bin/env python3
"""Packs a folder of SVG frames into one sprite-sheet atlas and its property-list index.

    atlas.py pack SHEET_FOLDER ZOOM OUT.plist   rasterise, trim, pack; writes OUT.plist and OUT.png
    atlas.py check OUT.plist                    reads an index back and checks it against its PNG
    atlas.py list OUT.plist                     prints the frame names, one a line

Every *.svg directly inside SHEET_FOLDER is one frame, named after the file without ".svg".
The SVG's width and height are design units; ZOOM pixels per unit (xxhdpi 1, hdpi 0.5).
Each frame is trimmed to its visible pixels plus a transparent margin of MARGIN px, its
transparent pixels take the colour of their opaque neighbours (so straight-alpha bilinear
filtering does not darken edges), and it is stored with its edge pixels extruded by EXTRUDE px
and SPACING px of empty gutter to its neighbours. The index format is docs/content.md's.
The same input always gives byte-identical output.
"""

import argparse
import math
import os
import sys
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor

import numpy as np
from PIL import Image

from svgraster import ContentError, pixel_size, rasterise, svg_size

MAX_SIZE = 4096
MARGIN = 1
EXTRUDE = 1
SPACING = 1
BORDER = 1
BLEED_PASSES = 2


class Frame:
    """One trimmed frame: its pixels (with margin), where they sat in the source, where they go."""

    def __init__(self, name, source_w, source_h, image, left, top):
        self.name = name
        self.source_w = source_w
        self.source_h = source_h
        self.image = image
        self.left = left
        self.top = top
        self.x = 0
        self.y = 0

    @property
    def w(self):
        return self.image.size[0]

    @property
    def h(self):
        return self.image.size[1]

    def offset(self):
        """Centre of the trimmed rectangle minus the centre of the source, pixels, y up."""
        offset_x = (self.left + self.w / 2.0) - self.source_w / 2.0
        offset_y = self.source_h / 2.0 - (self.top + self.h / 2.0)
        return offset_x, offset_y


def bleed(image):
    """Gives fully transparent pixels the mean colour of their coloured neighbours, alpha kept 0."""
    pixels = np.array(image, dtype=np.uint8)
    alpha = pixels[:, :, 3]
    known = alpha > 0
    if known.all() or not known.any():
        return image
    colour = pixels[:, :, :3].astype(np.float64)
    for _ in range(BLEED_PASSES):
        padded_known = np.pad(known, 1)
        padded_colour = np.pad(colour, ((1, 1), (1, 1), (0, 0)))
        total = np.zeros_like(colour)
        count = np.zeros(known.shape, dtype=np.float64)
        height, width = known.shape
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if dx == 0 and dy == 0:
                    continue
                neighbour_known = padded_known[1 + dy:1 + dy + height, 1 + dx:1 + dx + width]
                neighbour_colour = padded_colour[1 + dy:1 + dy + height, 1 + dx:1 + dx + width]
                total += neighbour_colour * neighbour_known[:, :, None]
                count += neighbour_known
        fill = (~known) & (count > 0)
        if not fill.any():
            break
        colour[fill] = total[fill] / count[fill][:, None]
        known = known | fill
    pixels[:, :, :3] = np.rint(colour).astype(np.uint8)
    pixels[:, :, 3] = alpha
    return Image.fromarray(pixels, "RGBA")


def load_frame(path, zoom):
    name = os.path.basename(path)[:-len(".svg")]
    width_units, height_units = svg_size(path)
    source_w = pixel_size(width_units, zoom)
    source_h = pixel_size(height_units, zoom)
    image = rasterise(path, source_w, source_h)
    box = image.getchannel("A").getbbox()
    if box is None:
        # An empty frame still needs a rectangle to point at: one transparent pixel at its centre.
        left, top = source_w // 2, source_h // 2
        return Frame(name, source_w, source_h, Image.new("RGBA", (1, 1), (0, 0, 0, 0)), left, top)
    left = max(0, box[0] - MARGIN)
    top = max(0, box[1] - MARGIN)
    right = min(source_w, box[2] + MARGIN)
    bottom = min(source_h, box[3] + MARGIN)
    trimmed = bleed(image.crop((left, top, right, bottom)))
    return Frame(name, source_w, source_h, trimmed, left, top)


class MaxRects:
    """Max-rects bin packer (best short side fit) in a bin of fixed width and height."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.free = [(0, 0, width, height)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                short_side = min(fw - w, fh - h)
                long_side = max(fw - w, fh - h)
                score = (short_side, long_side, fy, fx)
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            return None
        x, y = best[1], best[2]
        self._split(x, y, w, h)
        return x, y

    def _split(self, x, y, w, h):
        pieces = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                pieces.append((fx, fy, fw, fh))
                continue
            if x > fx:
                pieces.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                pieces.append((x + w, fy, fx + fw - (x + w), fh))
            if y > fy:
                pieces.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                pieces.append((fx, y + h, fw, fy + fh - (y + h)))
        self.free = _prune(pieces)


def _prune(rects):
    """Drops free rectangles that lie inside another; keeps a stable order."""
    unique = sorted(set(rects), key=lambda r: (r[1], r[0], -r[2], -r[3]))
    if len(unique) < 2:
        return unique
    box = np.array(unique, dtype=np.int64)
    x0, y0 = box[:, 0], box[:, 1]
    x1, y1 = x0 + box[:, 2], y0 + box[:, 3]
    # inside[i, j]: rectangle i lies within rectangle j (distinct, since duplicates are gone)
    inside = ((x0[None, :] <= x0[:, None]) & (y0[None, :] <= y0[:, None])
              & (x1[:, None] <= x1[None, :]) & (y1[:, None] <= y1[None, :]))
    np.fill_diagonal(inside, False)
    contained = inside.any(axis=1)
    return [r for r, drop in zip(unique, contained) if not drop]


def _cell(frame):
    """The space a frame takes in the atlas: extruded edges plus the gutter to its neighbours."""
    return frame.w + 2 * EXTRUDE + SPACING, frame.h + 2 * EXTRUDE + SPACING


def _try_pack(frames, width):
    """Packs into a bin of the given width; returns (height used, positions) or None."""
    packer = MaxRects(width - 2 * BORDER + SPACING, MAX_SIZE - 2 * BORDER + SPACING)
    positions = []
    used = 0
    for frame in frames:
        cw, ch = _cell(frame)
        spot = packer.insert(cw, ch)
        if spot is None:
            return None
        positions.append(spot)
        used = max(used, spot[1] + ch)
    height = used - SPACING + 2 * BORDER
    return _round_up(height), positions


def _round_up(value, step=4):
    return max(step, (value + step - 1) // step * step)


def pack(frames):
    """Chooses the atlas size of least area (then the squarer one) and places every frame."""
    order = sorted(frames, key=lambda f: (-max(f.w, f.h), -f.w * f.h, f.name))
    widest = max(_cell(f)[0] for f in frames) - SPACING + 2 * BORDER
    if widest > MAX_SIZE or max(_cell(f)[1] for f in frames) - SPACING + 2 * BORDER > MAX_SIZE:
        big = max(frames, key=lambda f: max(f.w, f.h))
        raise ContentError(f"frame {big.name} ({big.w} x {big.h} px) does not fit in {MAX_SIZE} px")
    area = sum(_cell(f)[0] * _cell(f)[1] for f in frames)
    low = max(_round_up(widest), _round_up(int(math.sqrt(area) * 0.6)))
    high = min(MAX_SIZE, max(low, _round_up(int(math.sqrt(area) * 2.0) + 64)))
    step = max(4, _round_up((high - low) // 24))
    best = None
    width = low
    while True:
        result = _try_pack(order, width)
        if result is not None:
            height, positions = result
            if height <= MAX_SIZE:
                # Older GLES2 devices stop at 2048 px a side: stay within it when the frames allow.
                score = (max(width, height) > 2048, width * height, abs(width - height), width)
                if best is None or score < best[0]:
                    best = (score, width, height, positions)
        if width >= high:
            break
        width = min(high, width + step)
    if best is None:
        raise ContentError(f"the frames do not fit in one {MAX_SIZE} x {MAX_SIZE} atlas: split the sheet")
    _, width, height, positions = best
    for frame, (x, y) in zip(order, positions):
        frame.x = x + BORDER + EXTRUDE
        frame.y = y + BORDER + EXTRUDE
    return width, height


def compose(frames, width, height):
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for frame in frames:
        atlas.paste(frame.image, (frame.x, frame.y))
        _extrude(atlas, frame)
    return atlas


def _extrude(atlas, frame):
    x, y, w, h = frame.x, frame.y, frame.w, frame.h
    image = frame.image
    for i in range(1, EXTRUDE + 1):
        atlas.paste(image.crop((0, 0, w, 1)), (x, y - i))
        atlas.paste(image.crop((0, h - 1, w, h)), (x, y + h - 1 + i))
    for i in range(1, EXTRUDE + 1):
        atlas.paste(atlas.crop((x, y - EXTRUDE, x + 1, y + h + EXTRUDE)), (x - i, y - EXTRUDE))
        atlas.paste(atlas.crop((x + w - 1, y - EXTRUDE, x + w, y + h + EXTRUDE)), (x + w - 1 + i, y - EXTRUDE))


def _real(value):
    if float(value).is_integer():
        return str(int(value))
    return repr(float(value))


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def index_text(texture, width, height, frames):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<plist version="1.0"><dict>',
        f"  <key>texture</key><string>{_escape(texture)}</string>",
        f"  <key>width</key><integer>{width}</integer>",
        f"  <key>height</key><integer>{height}</integer>",
        "  <key>frames</key><dict>",
    ]
    for frame in sorted(frames, key=lambda f: f.name):
        offset_x, offset_y = frame.offset()
        lines += [
            f"    <key>{_escape(frame.name)}</key><dict>",
            f"      <key>x</key><integer>{frame.x}</integer>",
            f"      <key>y</key><integer>{frame.y}</integer>",
            f"      <key>w</key><integer>{frame.w}</integer>",
            f"      <key>h</key><integer>{frame.h}</integer>",
            "      <key>rotated</key><false/>",
            f"      <key>offsetX</key><real>{_real(offset_x)}</real>",
            f"      <key>offsetY</key><real>{_real(offset_y)}</real>",
            f"      <key>sourceW</key><integer>{frame.source_w}</integer>",
            f"      <key>sourceH</key><integer>{frame.source_h}</integer>",
            "    </dict>",
        ]
    lines += ["  </dict>", "</dict></plist>", ""]
    return "\n".join(lines)


def sheet_frames(folder):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".svg") and not n.startswith("."))
    if not names:
        raise ContentError(f"{folder}: holds no .svg frames")
    return [os.path.join(folder, n) for n in names]


def _write_atomically(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as stream:
        stream.write(data)
    os.replace(temporary, path)


def save_png(image, path):
    """PNG without time stamps or text chunks, so equal pixels give equal files."""
    temporary = path + ".tmp"
    image.save(temporary, format="PNG", optimize=False, compress_level=9)
    os.replace(temporary, path)


def build_sheet(folder, zoom, plist_path):
    paths = sheet_frames(folder)
    workers = max(1, min(8, os.cpu_count() or 1, len(paths)))
    with ThreadPoolExecutor(max_workers=workers) as pool:
        frames = list(pool.map(lambda path: load_frame(path, zoom), paths))
    try:
        width, height = pack(frames)
    except ContentError as error:
        raise ContentError(f"{folder}: {error}") from error
    atlas = compose(frames, width, height)
    png_path = plist_path[:-len(".plist")] + ".png"
    os.makedirs(os.path.dirname(os.path.abspath(plist_path)), exist_ok=True)
    save_png(atlas, png_path)
    text = index_text(os.path.basename(png_path), width, height, frames)
    _write_atomically(plist_path, text.encode("utf-8"))


# ---- reading an index back -------------------------------------------------------------

def _parse_value(element, path, depth=0):
    if depth > 16:
        raise ContentError(f"{path}: nested deeper than an index ever is")
    tag = element.tag
    if tag == "dict":
        children = list(element)
        if len(children) % 2:
            raise ContentError(f"{path}: a <dict> holds an odd number of elements")
        result = {}
        for key, value in zip(children[0::2], children[1::2]):
            if key.tag != "key":
                raise ContentError(f"{path}: <{key.tag}> where a <key> belongs")
            result[key.text or ""] = _parse_value(value, path, depth + 1)
        return result
    if tag == "integer":
        return int(element.text)
    if tag == "real":
        return float(element.text)
    if tag == "string":
        return element.text or ""
    if tag in ("true", "false"):
        return tag == "true"
    raise ContentError(f"{path}: unexpected <{tag}>")


FRAME_KEYS = {"x": int, "y": int, "w": int, "h": int, "rotated": bool,
              "offsetX": float, "offsetY": float, "sourceW": int, "sourceH": int}


def read_index(plist_path):
    """Reads a sheet index into {"texture", "width", "height", "frames": {name: {...}}}."""
    try:
        root = ET.parse(plist_path).getroot()
    except (ET.ParseError, OSError) as error:
        raise ContentError(f"{plist_path}: not a readable property list ({error})") from error
    if root.tag != "plist" or len(root) != 1:
        raise ContentError(f"{plist_path}: expected <plist> holding one <dict>")
    index = _parse_value(root[0], plist_path)
    for key, kind in (("texture", str), ("width", int), ("height", int), ("frames", dict)):
        if not isinstance(index.get(key), kind):
            raise ContentError(f"{plist_path}: key {key} missing or not a {kind.__name__}")
    for name, frame in index["frames"].items():
        for key, kind in FRAME_KEYS.items():
            value = frame.get(key)
            if kind is float and isinstance(value, int) and not isinstance(value, bool):
                value = float(value)
            if not isinstance(value, kind) or (kind is int and isinstance(value, bool)):
                raise ContentError(f"{plist_path}: frame {name}: key {key} missing or not {kind.__name__}")
    return index


def check_index(plist_path):
    """Checks an index against its atlas: sizes agree, rectangles lie inside and do not overlap."""
    index = read_index(plist_path)
    png_path = os.path.join(os.path.dirname(plist_path), index["texture"])
    with Image.open(png_path) as atlas:
        size = atlas.size
    if size != (index["width"], index["height"]):
        raise ContentError(f"{plist_path}: says {index['width']} x {index['height']}, {png_path} is {size}")
    rects = []
    for name, f in sorted(index["frames"].items()):
        w, h = (f["h"], f["w"]) if f["rotated"] else (f["w"], f["h"])
        if f["x"] < 0 or f["y"] < 0 or f["x"] + w > size[0] or f["y"] + h > size[1] or w <= 0 or h <= 0:
            raise ContentError(f"{plist_path}: frame {name} lies outside the atlas")
        if f["w"] > f["sourceW"] or f["h"] > f["sourceH"]:
            raise ContentError(f"{plist_path}: frame {name} is larger than its source")
        for other, (ox, oy, ow, oh) in rects:
            if f["x"] < ox + ow and ox < f["x"] + w and f["y"] < oy + oh and oy < f["y"] + h:
                raise ContentError(f"{plist_path}: frames {other} and {name} overlap")
        rects.append((name, (f["x"], f["y"], w, h)))
    return index


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    pack_command = commands.add_parser("pack")
    pack_command.add_argument("folder")
    pack_command.add_argument("zoom", type=float)
    pack_command.add_argument("plist")
    check_command = commands.add_parser("check")
    check_command.add_argument("plist")
    list_command = commands.add_parser("list")
    list_command.add_argument("plist")
    args = parser.parse_args(argv)
    try:
        if args.command == "pack":
            if not args.plist.endswith(".plist"):
                raise ContentError(f"{args.plist}: the index must end in .plist")
            if not args.zoom > 0:
                raise ContentError(f"zoom must be positive, is {args.zoom}")
            build_sheet(args.folder, args.zoom, args.plist)
        elif args.command == "check":
            check_index(args.plist)
        else:
            for name in sorted(read_index(args.plist)["frames"]):
                print(name)
    except ContentError as error:
        print(f"atlas.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
