#!/usr/bin/env bash
# Builds one sound effect: runs a recipe from assets/sounds/ and encodes its WAV to Ogg Vorbis.
#
#   tools/sound.sh RECIPE OUT.ogg
#
# RECIPE is NAME.sh (bash driving SoX through assets/sounds/lib/sox.sh) or NAME.py (run with the
# Python given in $PYTHON, default python3); either is called with the WAV path to write and runs
# in an empty scratch folder exported as $WORK. The Ogg stream serial number is fixed, so the same
# WAV always gives the same file.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RECIPE OUT.ogg" >&2
    exit 2
fi
recipe=$(realpath "$1")
out=$2
name=$(basename "$recipe")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export WORK
export SOUND_LIB="$(dirname "$recipe")/lib/sox.sh"

case "$recipe" in
    *.sh) (cd "$WORK" && bash "$recipe" "$WORK/out.wav") ;;
    *.py) (cd "$WORK" && "${PYTHON:-python3}" -B "$recipe" "$WORK/out.wav") ;;
    *) echo "$name: a sound recipe is a .sh or .py file" >&2; exit 1 ;;
esac

if [ ! -s "$WORK/out.wav" ]; then
    echo "$name: the recipe wrote no sound" >&2
    exit 1
fi
mkdir -p "$(dirname "$out")"
oggenc --quiet --serial 1 --quality 4 --output "$WORK/out.ogg" "$WORK/out.wav"
mv "$WORK/out.ogg" "$out"
