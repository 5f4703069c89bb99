#!/bin/sh
# Draws one picture of every playable classic level in play, as the README's gallery shows
# them: the bot plays each level offscreen for a while with a fixed seed and the last frame
# is saved as docs/screenshots/classic-level-N.png.
#
#   tools/level_gallery.sh [build folder] [output folder]
#
# The levels are those of the catalogue marked active whose number is not one of the
# fire-fighting, combat or alien levels (6, 8, 10). The seed and the time played are fixed,
# so the same content draws the same pictures.
set -eu
BUILD=${1:-build}
OUT=${2:-docs/screenshots}
SEED=3
SECONDS_PLAYED=45
CATALOGUE=assets/data/levels/levels.xml

mkdir -p "$OUT"
STORE=$(mktemp -d)
trap 'rm -rf "$STORE"' EXIT

levels=$(/usr/bin/python3 - "$CATALOGUE" <<'PY'
import sys
import xml.etree.ElementTree as ET
for entry in ET.parse(sys.argv[1]).getroot().find("array"):
    items = list(entry)
    values = {items[i].text: items[i + 1] for i in range(0, len(items), 2)}
    number = int(values["id"].text)
    if values["active"].tag == "true" and number not in (6, 8, 10):
        print(number)
PY
)

for level in $levels; do
    "$BUILD/wexmoor" --headless --autoplay --level "$level" --seed "$SEED" \
        --seconds "$SECONDS_PLAYED" --frames 1000000 --mute --store "$STORE/level-$level.db" \
        --screenshot "$OUT/classic-level-$level.png" 2>/dev/null
done
