#!/usr/bin/env python3
"""Builds the game's font: Comic Neue Bold, renamed, with the game's own symbols merged in.

    build_font.py BASE.otf GLYPH_FOLDER OUT.ttf

Every SVG in GLYPH_FOLDER is one symbol. Its name starts with the code points it goes to,
each as "u" and 4 to 6 hex digits, then a word for people: "u2206-fuel.svg",
"u00ab-u2211-plane.svg" (one drawing at two code points). Its coordinates are font units:
viewBox "0 0 ADVANCE 1000", y 800 is the baseline, y 125 the height of capitals, y 306 that of
small letters. A symbol replaces whatever the base font had at its code points.

Comic Neue is under the SIL Open Font License 1.1 and reserves no font name; the result is
still renamed ("Komika Wexmoor") because it is a modified version, and its licence text must
ship beside it (fonts/OFL.txt). Needs the fontforge Python module (python3-fontforge).
"""

import os
import re
import sys

FAMILY = "Komika Wexmoor"
POSTSCRIPT = "KomikaWexmoor-Bold"
VERSION = "1.000"
REQUIRED_TEXT = "äöüßÄÖÜ ñÑáéíóúÁÉÍÓÚ¿¡ 0123456789 %:.,!?'\"()-+"
_CODE_POINT = re.compile(r"^u([0-9a-fA-F]{4,6})$")


class FontError(Exception):
    pass


def code_points(file_name):
    points = []
    for token in file_name[:-len(".svg")].split("-"):
        match = _CODE_POINT.match(token)
        if not match:
            break
        points.append(int(match.group(1), 16))
    if not points:
        raise FontError(f"{file_name}: the name must start with a code point, e.g. u2206-fuel.svg")
    return points


def advance_of(path):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    box = (root.get("viewBox") or "").replace(",", " ").split()
    if len(box) != 4 or float(box[3]) != 1000 or float(box[0]) != 0 or float(box[1]) != 0:
        raise FontError(f"{path}: needs viewBox=\"0 0 ADVANCE 1000\" (font units)")
    return int(round(float(box[2])))


def glyph_name(point):
    return f"uni{point:04X}" if point <= 0xFFFF else f"u{point:06X}"


def merge_symbols(font, folder):
    files = sorted(n for n in os.listdir(folder) if n.endswith(".svg"))
    if not files:
        raise FontError(f"{folder}: holds no glyph drawings")
    seen = {}
    for file_name in files:
        path = os.path.join(folder, file_name)
        advance = advance_of(path)
        for point in code_points(file_name):
            if point in seen:
                raise FontError(f"{file_name}: U+{point:04X} is drawn by {seen[point]} already")
            seen[point] = file_name
            if point in font:
                font.removeGlyph(point)
            glyph = font.createChar(point, glyph_name(point))
            glyph.clear()
            glyph.importOutlines(path)
            # Nesting decides what is a hole (even levels fill), then overlaps are merged.
            glyph.correctDirection()
            glyph.removeOverlap()
            glyph.round()
            glyph.width = advance
            if glyph.foreground.isEmpty():
                raise FontError(f"{file_name}: imported no outline")
    return seen


def rename(font):
    base_copyright = font.copyright
    font.fontname = POSTSCRIPT
    font.familyname = FAMILY
    font.fullname = f"{FAMILY} Bold"
    font.weight = "Bold"
    font.version = VERSION
    font.copyright = base_copyright + "; symbols and changes for Wexmoor"
    language = "English (US)"
    names = {
        "Copyright": font.copyright,
        "Family": FAMILY,
        "SubFamily": "Bold",
        "UniqueID": f"{VERSION};{POSTSCRIPT}",
        "Fullname": f"{FAMILY} Bold",
        "Version": f"Version {VERSION}",
        "PostScriptName": POSTSCRIPT,
        "Preferred Family": FAMILY,
        "Preferred Styles": "Bold",
        "Descriptor": "Comic Neue Bold (SIL OFL 1.1), renamed, with the game's symbols merged in.",
    }
    kept = [entry for entry in font.sfnt_names if entry[0] != language or entry[1] not in names]
    font.sfnt_names = tuple(kept)
    for key, value in names.items():
        font.appendSFNTName(language, key, value)


def check_coverage(font, symbols):
    missing = [ch for ch in REQUIRED_TEXT if ch != " " and ord(ch) not in font]
    if missing:
        raise FontError("the base font lacks " + " ".join(missing))
    for point in symbols:
        if point not in font:
            raise FontError(f"U+{point:04X} did not make it into the font")


def build(base_path, folder, out_path):
    # No time stamps in the head table: the same sources give the same bytes.
    os.environ["SOURCE_DATE_EPOCH"] = "0"
    import fontforge

    font = fontforge.open(base_path)
    try:
        symbols = merge_symbols(font, folder)
        rename(font)
        check_coverage(font, symbols)
        os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
        temporary = out_path + ".tmp.ttf"
        font.generate(temporary, flags=("opentype", "omit-instructions", "no-FFTM-table"))
        os.replace(temporary, out_path)
    finally:
        font.close()


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        build(*argv)
    except (FontError, OSError, EnvironmentError) as error:
        print(f"build_font.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
