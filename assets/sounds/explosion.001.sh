# An aircraft shot down, or a missile's hit: a medium explosion.
. "$SOUND_LIB"
. "$(dirname "$SOUND_LIB")/explosion.sh"
explosion bang.wav 1.3 1.0 95
finish bang.wav "$1" -1 pad 0 0.3 reverb 30 60 50 100 10
