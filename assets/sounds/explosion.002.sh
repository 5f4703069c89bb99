# An aircraft shot down (the other of two): a slightly darker, heavier explosion.
. "$SOUND_LIB"
. "$(dirname "$SOUND_LIB")/explosion.sh"
explosion bang.wav 1.5 1.35 75
finish bang.wav "$1" -1 pad 0 0.35 reverb 40 60 60 100 15
