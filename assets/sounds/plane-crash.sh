# Two aircraft collide and the game is lost: a metallic crunch, then a big explosion.
. "$SOUND_LIB"
. "$(dirname "$SOUND_LIB")/explosion.sh"
mono crunch.wav synth 0.25 square 97 synth 0.25 sawtooth fmod 143/61 synth 0.25 whitenoise amod fade l 0 0.25 0.23 bandpass 1400 0.9q overdrive 12
explosion bang.wav 2.4 1.2 85
sx bang.wav bang-late.wav pad 0.05
mix both.wav 0.6 crunch.wav 1.0 bang-late.wav
finish both.wav "$1" -1 pad 0 0.5 reverb 45 55 70 100 20
