#!/usr/bin/env bash
# Builds one music track: runs a Python recipe from assets/music/ that writes a WAV, and encodes
# it to MP3 (constant 128 kbit/s, no ID3 tag), so the same recipe always gives the same file.
#
#   tools/music.sh RECIPE.py OUT.mp3        (the Python in $PYTHON, default python3)
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RECIPE.py OUT.mp3" >&2
    exit 2
fi
recipe=$1
out=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

"${PYTHON:-python3}" -B "$recipe" "$WORK/track.wav"
if [ ! -s "$WORK/track.wav" ]; then
    echo "$(basename "$recipe"): the recipe wrote no sound" >&2
    exit 1
fi
mkdir -p "$(dirname "$out")"
lame --quiet --nohist -q 2 -b 128 "$WORK/track.wav" "$WORK/track.mp3"
mv "$WORK/track.mp3" "$out"
