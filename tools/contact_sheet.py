#!/usr/bin/env python3
"""Renders every sprite sheet of a density folder into one labelled PNG, for review.

    contact_sheet.py DENSITY_FOLDER OUT.png [--width PX] [--scale S]

Each sheet gets a heading with its name and atlas size; under it every frame is drawn at its
untrimmed size (so trimming offsets show as they will in the game) on a checkerboard, with the
frame's name below it. Frames are laid out in name order, left to right.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from atlas import read_index, save_png
from svgraster import ContentError

PAD = 8
LABEL_SIZE = 11
HEADING_SIZE = 16
BACKGROUND = (236, 236, 232, 255)
INK = (30, 30, 30, 255)


def _font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                 "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def checkerboard(width, height, cell=6):
    board = Image.new("RGBA", (width, height), (204, 204, 204, 255))
    draw = ImageDraw.Draw(board)
    for y in range(0, height, cell):
        for x in range((y // cell) % 2 * cell, width, 2 * cell):
            draw.rectangle((x, y, x + cell - 1, y + cell - 1), fill=(250, 250, 250, 255))
    return board


def frame_image(atlas, frame):
    """The frame as the game shows it: trimmed pixels placed back at their offset in the source."""
    w, h = frame["w"], frame["h"]
    if frame["rotated"]:
        piece = atlas.crop((frame["x"], frame["y"], frame["x"] + h, frame["y"] + w)).transpose(Image.Transpose.ROTATE_90)
    else:
        piece = atlas.crop((frame["x"], frame["y"], frame["x"] + w, frame["y"] + h))
    source = Image.new("RGBA", (frame["sourceW"], frame["sourceH"]), (0, 0, 0, 0))
    left = int(round(frame["sourceW"] / 2.0 + frame["offsetX"] - w / 2.0))
    top = int(round(frame["sourceH"] / 2.0 - frame["offsetY"] - h / 2.0))
    source.paste(piece, (left, top))
    return source


def find_sheets(folder):
    sheets = []
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".plist"):
                path = os.path.join(root, name)
                try:
                    index = read_index(path)
                except ContentError:
                    continue  # a data file, not a sprite-sheet index
                sheets.append((os.path.relpath(path, folder), path, index))
    return sorted(sheets)


def layout_sheet(title, plist_path, index, width, scale, label_font, heading_font):
    atlas = Image.open(os.path.join(os.path.dirname(plist_path), index["texture"])).convert("RGBA")
    tiles = []
    for name in sorted(index["frames"]):
        image = frame_image(atlas, index["frames"][name])
        if scale != 1:
            image = image.resize((max(1, round(image.width * scale)), max(1, round(image.height * scale))),
                                 Image.Resampling.LANCZOS)
        label_width = int(label_font.getlength(name)) + 2
        tiles.append((name, image, max(image.width, label_width)))
    rows, row, row_width = [], [], PAD
    for tile in tiles:
        if row and row_width + tile[2] + PAD > width:
            rows.append(row)
            row, row_width = [], PAD
        row.append(tile)
        row_width += tile[2] + PAD
    if row:
        rows.append(row)
    heading = HEADING_SIZE + 2 * PAD
    height = heading + sum(max(t[1].height for t in r) + LABEL_SIZE + 3 * PAD for r in rows)
    page = Image.new("RGBA", (width, height), BACKGROUND)
    draw = ImageDraw.Draw(page)
    draw.text((PAD, PAD), f"{title}  ({index['width']} x {index['height']} px, {len(tiles)} frames)",
              font=heading_font, fill=INK)
    y = heading
    for r in rows:
        tallest = max(t[1].height for t in r)
        x = PAD
        for name, image, cell in r:
            board = checkerboard(image.width, image.height)
            board.alpha_composite(image)
            page.paste(board, (x + (cell - image.width) // 2, y + tallest - image.height))
            draw.text((x, y + tallest + PAD // 2), name, font=label_font, fill=INK)
            x += cell + PAD
        y += tallest + LABEL_SIZE + 3 * PAD
    return page


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("out")
    parser.add_argument("--width", type=int, default=1600)
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args(argv)
    sheets = find_sheets(args.folder)
    if not sheets:
        print(f"contact_sheet.py: no sprite-sheet index under {args.folder}", file=sys.stderr)
        return 1
    label_font, heading_font = _font(LABEL_SIZE), _font(HEADING_SIZE)
    pages = [layout_sheet(title, path, index, args.width, args.scale, label_font, heading_font)
             for title, path, index in sheets]
    out = Image.new("RGBA", (args.width, sum(p.height for p in pages)), BACKGROUND)
    y = 0
    for page in pages:
        out.paste(page, (0, y))
        y += page.height
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    save_png(out.convert("RGB"), args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
