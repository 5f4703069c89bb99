# Aircraft picked up: a quick, bright two-note blip going up a fifth (A5 then E6).
. "$SOUND_LIB"
mono a.wav synth 0.07 triangle 880 synth 0.07 sine mix 1760 fade q 0.004 0.07 0.05
mono b.wav synth 0.11 triangle 1318.5 synth 0.11 sine mix 2637 fade q 0.004 0.11 0.09 pad 0.055
mix mixed.wav 0.8 a.wav 0.8 b.wav
finish mixed.wav "$1" -4 pad 0 0.08 lowpass 5000 reverb 20 50 30 100 0
